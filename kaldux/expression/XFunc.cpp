#include "kaldux/expression/XFunc.h"

#include <cstdio>

#include "kaldux/expression/VectFunc.h"

namespace kaldux {

XFunc::~XFunc() = default;

const char* XFunc::getType()
{
  return "XFunc";
}

bool XFunc::ownerMissing()
{
  if (owner)
    return false;
  std::fprintf(stderr, "Error : \"%s\" has no equation system to compute it.\n", getName());
  return true;
}

void XFunc::initialize_the_graph()
{
  if (!calculated)
    return;
  calculated = 0;
  if (owner)
    owner->initialize_the_graph();
}

void XFunc::set_variable_values(double* x)
{
  if (owner)
    owner->set_variable_values(x);
}

void XFunc::calculate(int order)
{
  if (calculated || ownerMissing())
    return;
  owner->calculate(order);
  calculated = 1;
}

void XFunc::calculate(int order, int index_)
{
  if (calculated || ownerMissing())
    return;
  owner->calculate(order, index_);
  calculated = 1;
}

void XFunc::printFormula(FILE* out)
{
  printMargin(out);
  std::fprintf(out, "%s (XFunc %d)\n", getName(), index);
}

}  // namespace kaldux
