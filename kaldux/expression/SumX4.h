#pragma once
// SumX4: the quartic mixing sum over a block of m mole fractions,
//     S = sum_ijkl E_ijkl x_i x_j x_k x_l
//       = sum_i E_iiii x_i^4 + sum_(i>j) (4 E_iiij x_i^3 x_j + 6 E_iijj x_i^2 x_j^2
//         + 4 E_ijjj x_i x_j^3) + 12 sum_(i>j>k) (E_iijk x_i^2 x_j x_k + E_ijjk x_i x_j^2 x_k
//         + E_ijkk x_i x_j x_k^2) + 24 sum_(i>j>k>l) E_ijkl x_i x_j x_k x_l,
// E symmetric, one coefficient expression per sorted quadruple (the composition terms of the
// dispersion term of the water-salt-gas models). Set-up, evaluation and ownership as
// MixingSum.h says; tiex takes an array of expression_sym4alloc. An evaluation cleans all
// four orders whatever order it is asked for.

#include "kaldux/expression/MixingSum.h"
#include "kaldux/expression/VarX4.h"

namespace kaldux {

class SumX4 : public MixingSum<4, VarX4> {
public:
  SumX4();
  ~SumX4() override;

  const char* getType() override;
  // E_ijkl = e for 0 <= l <= k <= j <= i < m, not retained; other indices are refused with a
  // message.
  void tie_ijkl(int i, int j, int k, int l, Expression* e);
  // Every tied coefficient's own check; for an untied entry a line, and the rest of its row
  // [i][j][k] is skipped.
  void check_pointers(FILE* out) override;
  // "am =  a0000 x0 x0 x0 x0 +  a1111 x1 x1 x1 x1 + 4 a1110 x1 x1 x1 x0 + ..." in tuple
  // order (block indices).
  void printFormula(FILE* out) override;
};

}  // namespace kaldux
