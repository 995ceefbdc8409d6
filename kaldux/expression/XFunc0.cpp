/*
 * Prints a MonoFunc output node as one line after its margin.
 */
#include "kaldux/expression/XFunc0.h"

#include <cstdio>

namespace kaldux {

XFunc0::~XFunc0() = default;

void XFunc0::printFormula(FILE* out)
{
  printMargin(out);
  std::fprintf(out, "%s (XFunc0)\n", getName());
}

}  // namespace kaldux
