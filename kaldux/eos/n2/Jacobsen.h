#pragma once
// Jacobsen: pure nitrogen "N2" with the reference equation of state of R. Span, E. W. Lemmon,
// R. T. Jacobsen, W. Wagner and A. Yokozeki (J. Phys. Chem. Ref. Data 29 (2000) 1361):
//
//   A/(RT) = alpha0(tau, delta) + alpha_r(tau, delta),  tau = 126.192/T, delta = Vc/V
//
// from the residual term JacobsenRes1 and the ideal-gas term JacobsenId. Pressure, state
// functions, fugacities, saturation, spinodal and critical points and curves are those of
// FluidPhase. Both terms carry the publication's gas constant, 8.31451 J/(mol K), as the
// factor R/R_library = JacobsenRes1::kGasConstantRatio of their roots: A = R T alpha with the
// publication's R, and the phase's Z = P V/(R_library T) is that factor times P V/(R T).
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
