#pragma once
// SumX5: the quintic mixing sum over a block of m mole fractions,
//     S = sum_ijklp E_ijklp x_i x_j x_k x_l x_p,
// E symmetric, one coefficient expression per sorted quintuple, each weighted by the number
// of orderings of its indices (1, 5, 10, 20, 30, 60 or 120; the composition terms of the
// dispersion term of the water-salt-gas models and of the Duan-Moller-Weare mixture term).
// Set-up, evaluation and ownership as MixingSum.h says; tiex takes an array of
// expression_sym5alloc. Its type answers "SumF".

#include "kaldux/expression/MixingSum.h"
#include "kaldux/expression/VarX5.h"

namespace kaldux {

class SumX5 : public MixingSum<5, VarX5> {
public:
  SumX5();
  ~SumX5() override;

  // E_ijklp = e for 0 <= p <= l <= k <= j <= i < m, not retained; other indices are refused
  // with a message.
  void tie_ijklm(int i, int j, int k, int l, int p, Expression* e);
  // Every tied coefficient's own check; for an untied entry a line, and the rest of its row
  // [i][j][k][l] is skipped.
  void check_pointers(FILE* out) override;
  // "am =  a00000 x0 x0 x0 x0 x0 +  a11111 x1 x1 x1 x1 x1 +  5 a11110 x1 x1 x1 x1 x0 + ..."
  // in tuple order (block indices), weights right-aligned in two places.
  void printFormula(FILE* out) override;
};

}  // namespace kaldux
