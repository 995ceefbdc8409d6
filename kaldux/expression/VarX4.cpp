/*
 * Packs a sorted index quadruple and its coincidence code for the shared monomial base.
 */
#include "kaldux/expression/VarX4.h"

namespace kaldux {

VarX4::~VarX4() = default;

const char* VarX4::getType()
{
  return "VarX4";
}

void VarX4::components(int i, int j, int k, int l, short code)
{
  const int tuple[4] = {i, j, k, l};
  setTuple(tuple, code);
}

}  // namespace kaldux
