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
  if (!getCoefficients() && m > 0)
    std::fprintf(out, "Error : \"%s\" has no coefficient array.\n", getName());
  forEachSlot([&](const int* index, Expression*& e) {
    if (e) {
      e->check_pointers(out);
      return true;
    }
    std::fprintf(out, "Error : \"%s\" (%d,%d,%d,%d,%d) is not linked.\n", getName(), index[0],
                 index[1], index[2], index[3], index[4]);
    return false;
  });
}

void SumX5::printFormula(FILE* out)
{
  printMargin(out);
  std::fprintf(out, "%s = ", getName());
  printTupleTerms(out, "%2d");
  std::fprintf(out, "\n");
}

}  // namespace kaldux
