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
  if (!getCoefficients() && m > 0)
    std::fprintf(out, "Error : \"%s\" has no coefficient array.\n", getName());
  forEachSlot([&](const int* index, Expression*& e) {
    if (e)
      e->check_pointers(out);
    else
      std::fprintf(out,
                   "Node %s  %p  i1 %d i2 %d i3 %d : Null pointer assignment on the expression\n",
                   getType(), static_cast<void*>(this), index[0], index[1], index[2]);
    return true;
  });
}

void SumX3::printFormula(FILE* out)
{
  printMargin(out);
  std::fprintf(out, "%s = ", getName());
  printTupleTerms(out, "%d");
  std::fprintf(out, "\n");
}

}  // namespace kaldux
