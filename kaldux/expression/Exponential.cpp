/*
 * Evaluates two one-operand nodes, c0 + c1 exp(c2 u) and c + a ln(u + b), and prints their
 * formulas. An evaluation turns the operand's value into the node's value and the outer
 * derivatives f1..f4, which the chain rule combines with the operand's derivatives. The
 * exponential passes its function to inherited evaluation code, while the logarithm runs the steps
 * itself and stops at a domain error before writing any result.
 */
#include "kaldux/expression/Exponential.h"

#include <cmath>
#include <cstdio>

#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

// --- Exponential: c0 + c1 exp(c2 u) -------------------------------------------------------

Exponential::~Exponential() = default;

const char* Exponential::getType()
{
  return "Exponential";
}

double Exponential::function(double uv, int, double f[4]) const
{
  // Each differentiation brings out one more factor c2, so a single exp call serves the value and
  // all four derivatives, whatever the order asked. With c1 = 3, c2 = 2 and uv = 0, E is 1 and f
  // becomes 6, 12, 24, 48.
  const double E = std::exp(c2 * uv);
  f[0] = c2 * c1 * E;
  f[1] = c2 * f[0];
  f[2] = c2 * f[1];
  f[3] = c2 * f[2];
  return c0 + c1 * E;
}

void Exponential::calculate(int order)
{
  evaluateFunction(order, false,
                   [&](double uv, int o, double f[4]) { return function(uv, o, f); });
}

void Exponential::calculate(int order, int index)
{
  evaluateFunctionAlong(order, index, false,
                        [&](double uv, int o, double f[4]) { return function(uv, o, f); });
}

void Exponential::set_scalars3(double c0_, double c1_, double c2_)
{
  c0 = c0_;
  c1 = c1_;
  c2 = c2_;
}

void Exponential::printFormula(FILE* out)
{
  CNumericLocale locale;
  printMargin(out);
  std::fprintf(out, "%s = ", getName());
  if (c0 != 0)
    std::fprintf(out, "%lg ", printable(c0));
  // The plus sign is needed only after a printed c0, and a multiplier of 1 or -1 shows as its sign
  // alone.
  if (c1 > 0 && c0 != 0) {
    if (c1 == 1)
      std::fprintf(out, "+ ");
    else
      std::fprintf(out, "+ %lg ", c1);
  } else if (c1 > 0) {
    if (c1 == 1)
      std::fprintf(out, " ");
    else
      std::fprintf(out, "%lg ", c1);
  } else if (c1 < 0) {
    if (c1 == -1)
      std::fprintf(out, "- ");
    else
      std::fprintf(out, "- %lg ", -c1);
  }
  std::fprintf(out, "exp ( ");
  if (c2 == -1)
    std::fprintf(out, "- ");
  else if (c2 != 1)
    std::fprintf(out, "%lg * ", printable(c2));
  std::fprintf(out, "%s ) \n", nameOf(u));
}

// --- Logarithm: c + a ln(u + b) -----------------------------------------------------------

Logarithm::~Logarithm() = default;

const char* Logarithm::getType()
{
  return "logarithm";
}

void Logarithm::calculate(int order)
{
  if (unlinked() || calculated)
    return;
  order = clampOrder(order);
  u->calculate(order);
  const double uv = valueOf(u);
  // Set before the domain test, so a failed node also counts as computed and later calls return at
  // once while the flag stays set.
  calculated = 1;
  if (uv <= -b) {
    sError = 1;
    return;
  }
  const double w = 1.0 / (uv + b);
  value = c + a * std::log(uv + b);
  if (order >= 1) {
    // With a = 1 and uv + b = 2, w is 0.5 and f is 0.5, -0.25, 0.25, -0.375.
    const double f[4] = {a * w, -a * w * w, 2 * a * w * w * w, -6 * a * w * w * w * w};
    applyChainRule(order, f);
  }
}

void Logarithm::calculate(int order, int index)
{
  if (unlinked() || calculated)
    return;
  u->calculate(order, index);
  const double uv = valueOf(u);
  calculated = 1;
  if (uv <= -b) {
    sError = 1;
    return;
  }
  const double w = 1.0 / (uv + b);
  value = c + a * std::log(uv + b);
  // A node that does not depend on the variable gets along = 0: its value is written, its
  // derivative entries stay untouched.
  const int along = order >= 1 && dependsOn(index) ? clampOrder(order) : 0;
  if (along >= 1) {
    const double f[4] = {a * w, -a * w * w, 2 * a * w * w * w, -6 * a * w * w * w * w};
    applyChainRuleAlong(along, index, f);
  }
}

void Logarithm::set_scalars3(double a_, double b_, double c_)
{
  a = a_;
  b = b_;
  c = c_;
}

void Logarithm::printFormula(FILE* out)
{
  CNumericLocale locale;
  printMargin(out);
  std::fprintf(out, "%s = ", getName());
  if (a == -1)
    std::fprintf(out, "- ");
  else if (a != 1)
    std::fprintf(out, "%lg * ", printable(a));
  std::fprintf(out, "ln ( %s", nameOf(u));
  if (b != 0)
    std::fprintf(out, " + %lg ) ", printable(b));
  else
    std::fprintf(out, " ) ");
  if (c > 0)
    std::fprintf(out, " + %lg", c);
  else if (c < 0)
    std::fprintf(out, " - %lg", -c);
  std::fprintf(out, "\n");
}

}  // namespace kaldux
