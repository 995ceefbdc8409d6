/*
 * Packs a sorted index quintuple and its coincidence code for the shared monomial base's
 * evaluation.
 */
#include "kaldux/expression/VarX5.h"

namespace kaldux {

VarX5::~VarX5() = default;

const char* VarX5::getType()
{
  return "VarX5";
}

void VarX5::components(int i, int j, int k, int l, int p, short code)
{
  const int tuple[5] = {i, j, k, l, p};
  setTuple(tuple, code);
}

}  // namespace kaldux
