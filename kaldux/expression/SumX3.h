#pragma once
// SumX3: the cubic mixing sum over a block of m mole fractions,
//     S = sum_ijk E_ijk x_i x_j x_k
//       = sum_i E_iii x_i^3 + 3 sum_(i>j) (E_iij x_i^2 x_j + E_ijj x_i x_j^2)
//         + 6 sum_(i>j>k) E_ijk x_i x_j x_k,
// E symmetric, one coefficient expression per sorted triple (the three-body composition
// terms of the water-salt-gas models). Set-up, evaluation and ownership as MixingSum.h says;
// tiex takes an array of expression_sym3alloc.

#include "kaldux/expression/MixingSum.h"
#include "kaldux/expression/VarX3.h"

namespace kaldux {

class SumX3 : public MixingSum<3, VarX3> {
public:
  SumX3();
  ~SumX3() override;

  const char* getType() override;
  // E_ijk = e for 0 <= k <= j <= i < m, not retained; other indices are refused with a
  // message.
  void tie_ijk(int i, int j, int k, Expression* e);
  // Every tied coefficient's own check; a line for each untied entry.
  void check_pointers(FILE* out) override;
  // "bm =  b000 x0 x0 x0 +  b111 x1 x1 x1 + 3 b110 x1 x1 x0 + 3 b100 x1 x0 x0 " in tuple
  // order (block indices).
  void printFormula(FILE* out) override;
};

}  // namespace kaldux
