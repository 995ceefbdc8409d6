#pragma once
// VarX3: the monomial node of the cubic mixing sum,
// x_i x_j x_k (i >= j >= k): code 0 (i, i, i), 1 (i, i, k), 2 (i, j, j), 3 (i, j, k).

#include "kaldux/expression/Monomial.h"

namespace kaldux {

class VarX3 : public Monomial<3> {
public:
  VarX3() = default;
  ~VarX3() override;

  const char* getType() override;
  // Points the node at the tuple (i, j, k) with its coincidence code.
  void components(int i, int j, int k, short code);
};

}  // namespace kaldux
