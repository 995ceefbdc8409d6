/*
 * Packs an index pair and its coincidence code for the shared monomial base.
 */
#include "kaldux/expression/VarX2.h"

namespace kaldux {

VarX2::~VarX2() = default;

const char* VarX2::getType()
{
  return "VarX2";
}

void VarX2::components(int i, int j, short code)
{
  const int tuple[2] = {i, j};
  setTuple(tuple, code);
}

}  // namespace kaldux
