/*
 * Tests the component count of a phase and reports a mismatch by name.
 */
#include "kaldux/fluid/BinaryPhase.h"

#include <cstdio>

namespace kaldux {

bool isBinary(const FluidPhase& p, const char* what)
{
  if (p.n == 2)
    return true;
  std::fprintf(stderr, "%s: not a binary mixture (N = %d)\n", what, p.n);
  return false;
}

}  // namespace kaldux
