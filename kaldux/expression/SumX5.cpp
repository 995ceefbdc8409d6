/*
 * Packs five indices into one array for the shared base, which does the index check, the row-wise
 * pointer check and printing.
 */
#include "kaldux/expression/SumX5.h"

namespace kaldux {

SumX5::SumX5() = default;

SumX5::~SumX5() = default;

void SumX5::tie_ijklm(int i, int j, int k, int l, int p, Expression* e)
{
  const int index[5] = {i, j, k, l, p};
  tieAt(index, e);
}

void SumX5::check_pointers(FILE* out)
{
  checkPointersByRow(out);
}

void SumX5::printFormula(FILE* out)
{
  printTupleFormula(out, "%2d");
}

}  // namespace kaldux
