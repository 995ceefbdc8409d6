#pragma once
// VarX5: the monomial node of the quintic mixing sum, x_i x_j x_k x_l x_p
// (i >= j >= k >= l >= p), for the sixteen coincidence codes 0 (i, i, i, i, i) to
// 15 (i, j, k, l, p) of Monomial.h. Its fifth derivatives are not kept.

#include "kaldux/expression/Monomial.h"

namespace kaldux {

class VarX5 : public Monomial<5> {
public:
  VarX5() = default;
  ~VarX5() override;

  const char* getType() override;
  // Points the node at the tuple (i, j, k, l, p) with its coincidence code.
  void components(int i, int j, int k, int l, int p, short code);
};

}  // namespace kaldux
