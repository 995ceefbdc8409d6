#pragma once
// IUPAC1ID: the zero-density offset term of the IUPAC methane model, an Ideal in the model's
// ideal-gas slot. In fugacity mode it is 5.92995 - sum over k = 0 .. 5 of y_k D_2k(tau), where
// y_k is the zero-density value of the product Y_2k Y0 of the IUPAC1 term (y0 = 1/(2 gamma),
// y_k = y_(k-1) (-k/gamma)), so that with IUPAC1 (whose constant -5.92995 it cancels) the
// model tends to -ln V at zero density and ln phi to 0; outside fugacity mode it is 0 with every
// derivative 0, and the model's A, U, S ... keep the zero-density value (a function of T alone,
// which P and Z do not see). One component only.
#include <array>

#include "kaldux/eos/ch4/IUPAC1.h"
#include "kaldux/fluid/Ideal.h"

namespace kaldux {

class IUPAC1ID : public Ideal {
public:
  // The constant of the term in fugacity mode.
  static constexpr double kFugacityConstant = 5.92995;

  IUPAC1ID();
  ~IUPAC1ID() override;

  // One component: the graph over [T, V, x_0]. Any other count is refused
  // (takesComponentCount: a message, the failure flag, the term unsized).
  void number_of_components(int n) override;
  // The weights of the root for the mode the term is in, and tau with its T derivatives.
  void calculate_fixed_parameters() override;

  // y_0 .. y_5.
  const std::array<double, 6>& zeroDensityValues() const { return y_; }

private:
  IUPAC1Temperature t;
  std::array<double, 6> y_;
  Sum* A = nullptr;  // the root: sum of the weights times D_2k, plus a constant
};

}  // namespace kaldux
