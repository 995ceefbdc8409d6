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
  if (!getCoefficients() && m > 0)
    std::fprintf(out, "Error : \"%s\" has no coefficient array.\n", getName());
  forEachSlot([&](const int* index, Expression*& e) {
    if (e) {
      e->check_pointers(out);
      return true;
    }
    std::fprintf(out, "Error : \"%s\" (%d,%d,%d,%d) is not linked.\n", getName(), index[0],
                 index[1], index[2], index[3]);
    return false;
  });
}

void SumX4::printFormula(FILE* out)
{
  printMargin(out);
  std::fprintf(out, "%s = ", getName());
  printTupleTerms(out, "%d");
  std::fprintf(out, "\n");
}

}  // namespace kaldux
