#pragma once
// Jacobsen: pure nitrogen "N2" with the reference equation of state of R. Span, E. W. Lemmon,
// R. T. Jacobsen, W. Wagner and A. Yokozeki (J. Phys. Chem. Ref. Data 29 (2000) 1361):
//
//   A/(RT) = alpha0(tau, delta) + alpha_r(tau, delta),  tau = 126.192/T, delta = Vc/V
//
// from the residual term JacobsenRes1 and the ideal-gas term JacobsenId. Pressure, state
// functions, fugacities, saturation, spinodal and critical points and curves are those of
// FluidPhase. The gas constant of the library, 8.31434 J/(mol K) (the publication uses
// 8.31451), puts pressures about 2e-5 below the publication's at the same T and V.
#include "kaldux/eos/n2/N2EOS.h"

namespace kaldux {

class Jacobsen : public N2EOS {
public:
  // kind: 1 vapour, 2 liquid, 5 vapour whose volume solve starts from its start volume.
  explicit Jacobsen(int kind);
  ~Jacobsen() override;

  static constexpr double kMolarMass = 0.02801348;  // kg/mol
};

}  // namespace kaldux
