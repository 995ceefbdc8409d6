/*
 * Keeps a block of mole fractions and its place in the variable vector, so that evaluation copies
 * just that slice.
 */
#include "kaldux/expression/VarF.h"

#include <algorithm>

namespace kaldux {

VarF::~VarF() = default;

const char* VarF::getType()
{
  return "VarF";
}

int VarF::isDependent(int v)
{
  return inBlock(v) ? 1 : 0;
}

void VarF::set_variable_values(double* v)
{
  if (blockFits())
    std::copy(v + start, v + end, xv.get());
}

void VarF::number_of_terms(int count)
{
  m = std::max(0, count);
  xv.reset(new double[static_cast<size_t>(m)]());
  if (start >= 0)
    end = start + m;
}

void VarF::starting_index(int first)
{
  start = first;
  // end is one past the block: with m = 3, start 2 gives end 5.
  end = first >= 0 ? first + m : -1;
}

void VarF::set_xvariables(double* x)
{
  if (xv)
    std::copy(x, x + m, xv.get());
  calculated = 0;
}

}  // namespace kaldux
