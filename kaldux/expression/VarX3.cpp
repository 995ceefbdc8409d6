/*
 * Packs a sorted index triple and its coincidence code for the shared monomial base.
 */
#include "kaldux/expression/VarX3.h"

namespace kaldux {

VarX3::~VarX3() = default;

const char* VarX3::getType()
{
  return "VarX3";
}

void VarX3::components(int i, int j, int k, short code)
{
  const int tuple[3] = {i, j, k};
  setTuple(tuple, code);
}

}  // namespace kaldux
