#pragma once
// SumX2: the quadratic mixing sum over a block of m mole fractions,
//     S = sum_ij E_ij x_i x_j = sum_i E_ii x_i^2 + 2 sum_(i>j) E_ij x_i x_j,
// E symmetric, one coefficient expression per pair i >= j (the quadratic mixing rules of
// the mixture models, e.g. a_m = sum_ij a_ij x_i x_j). Set-up, evaluation and ownership as
// MixingSum.h says; tiex takes an array of expression_sym2alloc.

#include "kaldux/expression/MixingSum.h"
#include "kaldux/expression/VarX2.h"

namespace kaldux {

class SumX2 : public MixingSum<2, VarX2> {
public:
  SumX2();
  ~SumX2() override;

  const char* getType() override;
  // E_ij = e for 0 <= j <= i < m, not retained; other indices are refused with a message.
  void tie_ij(int i, int j, Expression* e);
  // Every tied coefficient's own check; a line for each untied entry.
  void check_pointers(FILE* out) override;
  // "am = a00 x0 x0 + 2 a10 x1 x0 + a11 x1 x1 " in array order (block indices).
  void printFormula(FILE* out) override;

  // A quadratic monomial has no third or fourth derivatives: the kernels leave out the
  // products with them.
  void calculate_d3(double w, int a, int b, int c) override;
  void calculate_d4(double w, int a, int b, int c, int d) override;
};

}  // namespace kaldux
