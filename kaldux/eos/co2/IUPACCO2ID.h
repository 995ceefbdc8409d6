#pragma once
// IUPACCO2ID: the zero-density offset term of the IUPAC carbon dioxide model, an Ideal in the
// model's ideal-gas slot. In fugacity mode it is -(c0 + c1 Y + ... + c6 Y^6), Y = 304.2/T - 1,
// the negative of what the double sum of the IUPAC term keeps at zero density, so that the
// two terms together tend to -ln V there and ln phi to 0; outside fugacity mode it is 0 with
// every derivative 0, and the model's A, U, S ... keep the zero-density value (a function of
// T alone, which P and Z do not see). One component only.
#include <array>

#include "kaldux/eos/co2/IUPAC.h"
#include "kaldux/fluid/Ideal.h"

namespace kaldux {

class IUPACCO2ID : public Ideal {
public:
  IUPACCO2ID();
  ~IUPACCO2ID() override;

  // One component: the graph over [T, V, x_0]. Any other count is refused
  // (takesComponentCount: a message, the failure flag, the term unsized).
  void number_of_components(int n) override;
  // The weights of the root for the mode the term is in, and Y with its T derivatives.
  void calculate_fixed_parameters() override;

  // c_0 .. c_6.
  const std::array<double, 7>& zeroDensityCoefficients() const { return c_; }

private:
  IUPACTemperaturePowers Y;
  std::array<double, 7> c_;
  Sum* A = nullptr;  // the root: sum of the weights times Y^j, plus a constant
};

}  // namespace kaldux
