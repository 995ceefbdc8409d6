#include "kaldux/expression/XFunc0.h"

#include <cstdio>

#include "kaldux/expression/MonoFunc.h"

namespace kaldux {

XFunc0::~XFunc0() = default;

bool XFunc0::ownerMissing()
{
  if (owner)
    return false;
  std::fprintf(stderr, "Error : \"%s\" has no equation to compute it.\n", getName());
  return true;
}

void XFunc0::initialize_the_graph()
{
  if (!calculated)
    return;
  calculated = 0;
  if (owner)
    owner->initialize_the_graph();
}

void XFunc0::set_variable_values(double* x)
{
  if (owner)
    owner->set_variable_values(x);
}

void XFunc0::calculate(int order)
{
  if (calculated || ownerMissing())
    return;
  owner->calculate(order);
  calculated = 1;
}

void XFunc0::calculate(int order, int index)
{
  if (calculated || ownerMissing())
    return;
  owner->calculate(order, index);
  calculated = 1;
}

void XFunc0::printFormula(FILE* out)
{
  printMargin(out);
  std::fprintf(out, "%s (XFunc0)\n", getName());
}

}  // namespace kaldux
