/*
 * Provides the pair-indexed linking, diagnostics and printing of the quadratic mixing sum, and
 * shortens the two highest kernels. The inherited drivers reach these kernels through virtual
 * calls, after select has set the storage pointers they read.
 */
#include "kaldux/expression/SumX2.h"

namespace kaldux {

SumX2::SumX2() = default;

SumX2::~SumX2() = default;

const char* SumX2::getType()
{
  return "SumX2";
}

void SumX2::tie_ij(int i, int j, Expression* e)
{
  const int index[2] = {i, j};
  tieAt(index, e);
}

void SumX2::check_pointers(FILE* out)
{
  checkEachEntry(out, false, [&](const int* index) {
    std::fprintf(out, "Node %s  %p i1 %d i2 %d  : Null pointer assignment on the expression\n",
                 getType(), static_cast<void*>(this), index[0], index[1]);
  });
}

void SumX2::printFormula(FILE* out)
{
  printMargin(out);
  std::fprintf(out, "%s = ", getName());
  // Walks the pairs with j <= i; the factor 2 stands for the mirrored pair. For m = 2 the pairs
  // are (0,0), (1,0) and (1,1).
  for (int i = 0; i < m; ++i)
    for (int j = 0; j <= i; ++j) {
      const int index[2] = {i, j};
      Expression* e = entry(index);
      if (!e)
        std::fprintf(out, "+ ??? x%d x%d ", i, j);
      else if (i != j)
        std::fprintf(out, "+ 2 %s x%d x%d ", e->getName(), i, j);
      else
        std::fprintf(out, i > 0 ? "+ %s x%d x%d " : "%s x%d x%d ", e->getName(), i, i);
    }
  std::fprintf(out, "\n");
}

void SumX2::calculate_d3(double w, int a, int b, int c)
{
  const double M = monomialValue;
  const int abc = at3(a, b, c);
  // The monomial is quadratic, so its third derivatives vanish and the product E M_abc is left
  // out: seven products instead of eight.
  d3[abc] += w * (E3[abc] * M + E1[c] * M2[at2(a, b)] + E1[b] * M2[at2(a, c)] +
                  E2[at2(b, c)] * M1[a] + E1[a] * M2[at2(b, c)] + E2[at2(a, c)] * M1[b] +
                  E2[at2(a, b)] * M1[c]);
}

void SumX2::calculate_d4(double w, int a, int b, int c, int d)
{
  const double M = monomialValue;
  const int abcd = at4(a, b, c, d);
  // Drops E M_abcd and the four products with a third derivative of the monomial, leaving eleven
  // of sixteen.
  d4[abcd] += w * (E4[abcd] * M + E2[at2(c, d)] * M2[at2(a, b)] + E2[at2(b, d)] * M2[at2(a, c)] +
                   E2[at2(b, c)] * M2[at2(a, d)] + E3[at3(b, c, d)] * M1[a] +
                   E2[at2(a, d)] * M2[at2(b, c)] + E2[at2(a, c)] * M2[at2(b, d)] +
                   E3[at3(a, c, d)] * M1[b] + E2[at2(a, b)] * M2[at2(c, d)] +
                   E3[at3(a, b, d)] * M1[c] + E3[at3(a, b, c)] * M1[d]);
}

}  // namespace kaldux
