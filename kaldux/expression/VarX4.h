#pragma once
// VarX4: the monomial node of the quartic mixing sum, x_i x_j x_k x_l (i >= j >= k >= l), for
// the eight coincidence codes 0 (i, i, i, i) to 7 (i, j, k, l) of Monomial.h.

#include "kaldux/expression/Monomial.h"

namespace kaldux {

class VarX4 : public Monomial<4> {
public:
  VarX4() = default;
  ~VarX4() override;

  const char* getType() override;
  // Points the node at the tuple (i, j, k, l) with its coincidence code.
  void components(int i, int j, int k, int l, short code);
};

}  // namespace kaldux
