/*
 * Fixes the tuple length of the cubic mixing sum at three and leaves storing, checking and
 * printing its coefficients to the shared base, supplying only the message for an untied entry.
 */
#include "kaldux/expression/SumX3.h"

namespace kaldux {

SumX3::SumX3() = default;

SumX3::~SumX3() = default;

const char* SumX3::getType()
{
  return "SumX3";
}

void SumX3::tie_ijk(int i, int j, int k, Expression* e)
{
  const int index[3] = {i, j, k};
  tieAt(index, e);
}

void SumX3::check_pointers(FILE* out)
{
  checkEachEntry(out, false, [&](const int* index) {
    std::fprintf(out,
                 "Node %s  %p  i1 %d i2 %d i3 %d : Null pointer assignment on the expression\n",
                 getType(), static_cast<void*>(this), index[0], index[1], index[2]);
  });
}

void SumX3::printFormula(FILE* out)
{
  printTupleFormula(out, "%d");
}

}  // namespace kaldux
