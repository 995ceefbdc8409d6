/*
 * Packs four indices into one array for the shared base, whose row-wise pointer check and tuple
 * printing serve this sum unchanged.
 */
#include "kaldux/expression/SumX4.h"

namespace kaldux {

SumX4::SumX4() : MixingSum(true) {}

SumX4::~SumX4() = default;

const char* SumX4::getType()
{
  return "SumX4";
}

void SumX4::tie_ijkl(int i, int j, int k, int l, Expression* e)
{
  const int index[4] = {i, j, k, l};
  tieAt(index, e);
}

void SumX4::check_pointers(FILE* out)
{
  checkPointersByRow(out);
}

void SumX4::printFormula(FILE* out)
{
  printTupleFormula(out, "%d");
}

}  // namespace kaldux
