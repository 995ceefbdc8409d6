#pragma once
// VarX2: the monomial node of the quadratic mixing sum,
// x_i x_j (i >= j): code 0 for (i, i), 1 for i > j.

#include "kaldux/expression/Monomial.h"

namespace kaldux {

class VarX2 : public Monomial<2> {
public:
  VarX2() = default;
  ~VarX2() override;

  const char* getType() override;
  // Points the node at the tuple (i, j) with its coincidence code.
  void components(int i, int j, short code);
};

}  // namespace kaldux
