/*
 * Implements the graph nodes that take their input from the variable vector or a constant instead
 * of from operands. set_variable_values first stores the inputs in the node, then calculate turns
 * them into a value and derivatives and marks the node. A further calculate does nothing until the
 * mark is cleared. An index of -1 stands for a node not linked to a variable.
 */
#include "kaldux/expression/Function.h"

#include <algorithm>
#include <cstdio>

#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

// --- Function ---------------------------------------------------------------------------

Function::~Function() = default;

const char* Function::getType()
{
  return "Function";
}

// --- MonoVar ----------------------------------------------------------------------------

MonoVar::~MonoVar() = default;

void MonoVar::check_pointers(FILE* out)
{
  if (index == -1)
    std::fprintf(out, "Error : \"%s\" is not linked to a variable.\n", getName());
}

// Only -1 is tested here, so any other index must be a valid position in values.
void MonoVar::set_variable_values(double* values)
{
  if (index != -1)
    x = values[index];
}

// --- FVar -------------------------------------------------------------------------------

FVar::~FVar() = default;

const char* FVar::getType()
{
  return "FVar";
}

int FVar::isDependent(int i)
{
  return i == index ? 1 : 0;
}

// The order is ignored: the function is linear, so its one nonzero derivative is a, and the other
// entries stay at the zeros of the allocation. With a = 2, b = 1 and x = 3 the value is 7 and
// d1[index] is 2. An unlinked node reports an error and stays unmarked.
void FVar::calculate(int)
{
  if (index == -1) {
    std::fprintf(stderr, "Error : \"%s\" is not linked to a variable.\n", getName());
    return;
  }
  if (calculated)
    return;
  value = b + a * x;
  if (index >= 0 && index < n)
    d1[index] = a;
  calculated = 1;
}

void FVar::calculate(int, int t)
{
  if (index == -1) {
    std::fprintf(stderr, "Error : \"%s\" is not linked to a variable.\n", getName());
    return;
  }
  if (calculated)
    return;
  value = b + a * x;
  // For another variable t the derivative is not written, yet the node is marked, so a full
  // calculate needs the marks cleared first.
  if (t == index && index >= 0 && index < n)
    d1[index] = a;
  calculated = 1;
}

// The slope comes first, then the constant. The mark is not cleared, so a calculated node keeps
// its old value until the next pass.
void FVar::set_scalars2(double a_, double b_)
{
  a = a_;
  b = b_;
}

void FVar::printFormula(FILE* out)
{
  CNumericLocale locale;
  printMargin(out);
  // A negative b brings its own minus sign. In the tests below b == 0 precedes a == 0, so two
  // zeros print as "0 var(i)".
  const char* sign = b >= 0 ? "+" : "";
  if (a == 1 && b == 0)
    std::fprintf(out, "%s = var(%d)\n", getName(), index);
  else if (a == 1)
    std::fprintf(out, "%s = var(%d) %1s %lg\n", getName(), index, sign, printable(b));
  else if (b == 0)
    std::fprintf(out, "%s = %lg var(%d)\n", getName(), printable(a), index);
  else if (a == 0)
    std::fprintf(out, "%s = %lg\n", getName(), printable(b));
  else
    std::fprintf(out, "%s = %lg var(%d) %1s %lg\n", getName(), printable(a), index, sign,
                 printable(b));
}

// --- KVar -------------------------------------------------------------------------------

KVar::~KVar() = default;

const char* KVar::getType()
{
  return "KVar";
}

int KVar::isDependent(int)
{
  return 0;
}

// A constant needs no variable, so there is nothing to report.
void KVar::check_pointers(FILE*) {}

void KVar::calculate(int)
{
  if (calculated)
    return;
  value = K;
  calculated = 1;
}

void KVar::calculate(int order, int)
{
  calculate(order);
}

void KVar::set_scalars1(double K_)
{
  K = K_;
}

void KVar::printFormula(FILE* out)
{
  CNumericLocale locale;
  printMargin(out);
  std::fprintf(out, "%s = %lg\n", getName(), printable(K));
}

// --- PolyVar ----------------------------------------------------------------------------

PolyVar::~PolyVar() = default;

void PolyVar::number_of_variables(int count)
{
  // Repeats the base test so that an unchanged count keeps the stored variables.
  if (count == n || count < 0)
    return;
  Expression::number_of_variables(count);
  // Must follow the base call, which updates n. The new array is uninitialized until
  // set_variable_values fills it.
  variables.reset(new double[static_cast<size_t>(n)]);
}

void PolyVar::set_variable_values(double* values)
{
  if (variables)
    std::copy(values, values + n, variables.get());
}

}  // namespace kaldux
