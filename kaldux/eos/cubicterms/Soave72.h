#pragma once
// Soave72: the alpha function of G. Soave (Chem. Eng. Sci. 27, 1197, 1972) as a node,
//
//   a(T) = ac [1 + m (1 - sqrt(T/Tc))]^2,
//
// with its temperature derivatives to fourth order (the only nonzero entries, all in
// variable 0). For the Soave-Redlich-Kwong model m = 0.48 + 1.574 omega - 0.176 omega^2.
#include "kaldux/eos/cubicterms/Alpha.h"

namespace kaldux {

class Soave72 : public Alpha {
public:
  Soave72() = default;
  ~Soave72() override;

  const char* getType() override;
  // Value and the T derivatives up to the order.
  void calculate(int order) override;
  // The same along T (index 0); along another variable the value alone, the derivative
  // entries untouched.
  void calculate(int order, int index) override;
};

}  // namespace kaldux
