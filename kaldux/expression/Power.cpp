/*
 * Evaluates power-law functions of one operand together with their first four derivatives. Each
 * calculate hands a lambda to the base class's evaluateFunction or evaluateFunctionAlong, which
 * checks the link and the mark, computes the operand, calls the lambda with the operand's value
 * and applies the chain rule to the factors it filled in. The lambda returns the node's value with
 * the multiplier included, so the factors must carry the same multiplier.
 */
#include "kaldux/expression/Power.h"

#include <cmath>
#include <cstdio>

#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

double powe(double x, double p)
{
  // Negating a negative x keeps the base positive, so a non-integer p gives no NaN there: powe(-4,
  // 0.5) is 2.
  return x < 0 ? std::pow(-x, p) : std::pow(x, p);
}

double powo(double x, double p)
{
  // The sign is put back after the power is taken, so powo(-4, 0.5) is -2.
  return x < 0 ? -std::pow(-x, p) : std::pow(x, p);
}

// --- Square: k u^2 ------------------------------------------------------------------------

Square::~Square() = default;

const char* Square::getType()
{
  return "square";
}

void Square::factors(double uv, int, double f[4])
{
  // All four factors are filled whatever the order, which is why that parameter has no name. With
  // k = 1 and uv = 3 the value is 9 and the factors are 6, 2, 0, 0.
  f[0] = 2 * k * uv;
  f[1] = 2 * k;
  f[2] = 0;
  f[3] = 0;
}

void Square::calculate(int order)
{
  evaluateFunction(order, true, [&](double uv, int o, double f[4]) {
    factors(uv, o, f);
    return k * uv * uv;
  });
}

void Square::calculate(int order, int index)
{
  // Here o arrives as 0 when order is below 1 or the node does not depend on index; the value is
  // still computed, but the chain rule is skipped.
  evaluateFunctionAlong(order, index, true, [&](double uv, int o, double f[4]) {
    factors(uv, o, f);
    return k * uv * uv;
  });
}

void Square::set_scalars1(double k_)
{
  // Only the scalar is stored: a node already marked as calculated keeps its old value and
  // derivatives until the mark is cleared.
  k = k_;
}

void Square::printFormula(FILE* out)
{
  CNumericLocale locale;
  printMargin(out);
  if (k == 1)
    std::fprintf(out, "%s = %s^2\n", getName(), nameOf(u));
  else
    std::fprintf(out, "%s = %lg * %s^2\n", getName(), printable(k), nameOf(u));
}

// --- Cube: k u^3 --------------------------------------------------------------------------

Cube::~Cube() = default;

const char* Cube::getType()
{
  return "cube";
}

void Cube::factors(double uv, int, double f[4])
{
  // With k = 1 and uv = 2 the value is 8 and the factors are 12, 12, 6, 0.
  f[0] = 3 * k * uv * uv;
  f[1] = 6 * k * uv;
  f[2] = 6 * k;
  f[3] = 0;
}

void Cube::calculate(int order)
{
  evaluateFunction(order, true, [&](double uv, int o, double f[4]) {
    factors(uv, o, f);
    return k * uv * uv * uv;
  });
}

void Cube::calculate(int order, int index)
{
  evaluateFunctionAlong(order, index, true, [&](double uv, int o, double f[4]) {
    factors(uv, o, f);
    return k * uv * uv * uv;
  });
}

void Cube::set_scalars1(double k_)
{
  k = k_;
}

void Cube::printFormula(FILE* out)
{
  CNumericLocale locale;
  printMargin(out);
  if (k == 1)
    std::fprintf(out, "%s = %s^3\n", getName(), nameOf(u));
  else
    std::fprintf(out, "%s = %lg * %s^3\n", getName(), printable(k), nameOf(u));
}

// --- Inverse: k / u -----------------------------------------------------------------------

Inverse::~Inverse() = default;

const char* Inverse::getType()
{
  return "inverse";
}

void Inverse::factors(double uv, int, double f[4])
{
  // One division serves all four factors, the rest being products of r. With k = 1 and uv = 2, r
  // is 0.5 and the factors are -0.25, 0.25, -0.375, 0.75.
  const double r = 1.0 / uv;
  const double r2 = r * r;
  f[0] = -k * r2;
  f[1] = 2 * k * r2 * r;
  f[2] = -6 * k * r2 * r2;
  f[3] = 24 * k * r2 * r2 * r;
}

void Inverse::calculate(int order)
{
  evaluateFunction(order, true, [&](double uv, int o, double f[4]) {
    factors(uv, o, f);
    // Multiplying by the rounded reciprocal can differ in the last bit from k / uv, so rewriting
    // it as one division may change results slightly.
    return k * (1.0 / uv);
  });
}

void Inverse::calculate(int order, int index)
{
  evaluateFunctionAlong(order, index, true, [&](double uv, int o, double f[4]) {
    factors(uv, o, f);
    return k * (1.0 / uv);
  });
}

void Inverse::set_scalars1(double k_)
{
  k = k_;
}

void Inverse::printFormula(FILE* out)
{
  CNumericLocale locale;
  printMargin(out);
  std::fprintf(out, "%s = %lg / %s\n", getName(), printable(k), nameOf(u));
}

// --- Inverse2: k / u^2 --------------------------------------------------------------------

Inverse2::~Inverse2() = default;

const char* Inverse2::getType()
{
  return "inverse2";
}

void Inverse2::factors(double uv, int, double f[4])
{
  // With k = 1 and uv = 2, r3 is 0.125 and the factors are -0.25, 0.375, -0.75, 1.875, beside a
  // value of 0.25.
  const double r = 1.0 / uv;
  const double r3 = r * r * r;
  f[0] = -2 * k * r3;
  f[1] = 6 * k * r3 * r;
  f[2] = -24 * k * r3 * r * r;
  f[3] = 120 * k * r3 * r3;
}

void Inverse2::calculate(int order)
{
  evaluateFunction(order, true, [&](double uv, int o, double f[4]) {
    factors(uv, o, f);
    const double r = 1.0 / uv;
    return k * r * r;
  });
}

void Inverse2::calculate(int order, int index)
{
  evaluateFunctionAlong(order, index, true, [&](double uv, int o, double f[4]) {
    factors(uv, o, f);
    const double r = 1.0 / uv;
    return k * r * r;
  });
}

void Inverse2::printFormula(FILE* out)
{
  CNumericLocale locale;
  printMargin(out);
  std::fprintf(out, "%s = %lg / %s^2\n", getName(), printable(k), nameOf(u));
}

// --- Power: c + a u^p ---------------------------------------------------------------------

Power::~Power() = default;

const char* Power::getType()
{
  return "power";
}

void Power::calculate(int order)
{
  evaluateFunction(order, true, [&](double uv, int o, double f[4]) {
    // The power is taken once and shared by the value and the derivatives. The constant c enters
    // only the value, since it vanishes on differentiation: a = 3, p = 2, c = 1 and uv = 2 give up
    // = 4 and a value of 13.
    const double up = std::pow(uv, p);
    powerDerivatives(a, uv, p, up, o, f);
    return c + a * up;
  });
}

void Power::calculate(int order, int index)
{
  evaluateFunctionAlong(order, index, true, [&](double uv, int o, double f[4]) {
    const double up = std::pow(uv, p);
    powerDerivatives(a, uv, p, up, o, f);
    return c + a * up;
  });
}

void Power::set_scalars3(double a_, double p_, double c_)
{
  a = a_;
  p = p_;
  c = c_;
}

void Power::printFormula(FILE* out)
{
  CNumericLocale locale;
  printMargin(out);
  std::fprintf(out, "%s = ", getName());
  if (a != 1)
    std::fprintf(out, "%lg * ", printable(a));
  std::fprintf(out, "%s^%lg ", nameOf(u), printable(p));
  if (c != 0)
    std::fprintf(out, "+ %lg", printable(c));
  std::fprintf(out, "\n");
}

// --- Powo: c + a powo(u, p) ---------------------------------------------------------------

Powo::~Powo() = default;

const char* Powo::getType()
{
  return "powo";
}

void Powo::calculate(int order)
{
  evaluateFunction(order, true, [&](double uv, int o, double f[4]) {
    powoDerivatives(a, uv, p, o, f);
    // The sign-keeping power applies before a and c: a = 2, p = 2, c = 1 and uv = -3 give powo =
    // -9 and a value of -17.
    return c + a * powo(uv, p);
  });
}

void Powo::calculate(int order, int index)
{
  evaluateFunctionAlong(order, index, true, [&](double uv, int o, double f[4]) {
    powoDerivatives(a, uv, p, o, f);
    return c + a * powo(uv, p);
  });
}

void Powo::set_scalars3(double a_, double p_, double c_)
{
  a = a_;
  p = p_;
  c = c_;
}

void Powo::printFormula(FILE* out)
{
  CNumericLocale locale;
  printMargin(out);
  std::fprintf(out, "%s = ", getName());
  if (a != 1)
    std::fprintf(out, "%lg * ", printable(a));
  std::fprintf(out, "%s^%lg ", nameOf(u), printable(p));
  if (c != 0)
    std::fprintf(out, "+ %lg", printable(c));
  std::fprintf(out, "\n");
}

}  // namespace kaldux
