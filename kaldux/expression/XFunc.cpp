/*
 * Prints a node as one line made of its margin, name and index.
 */
#include "kaldux/expression/XFunc.h"

#include <cstdio>

namespace kaldux {

XFunc::~XFunc() = default;

const char* XFunc::getType()
{
  return "XFunc";
}

void XFunc::printFormula(FILE* out)
{
  printMargin(out);
  std::fprintf(out, "%s (XFunc %d)\n", getName(), index);
}

}  // namespace kaldux
