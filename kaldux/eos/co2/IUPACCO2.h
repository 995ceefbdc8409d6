#pragma once
// IUPACCO2: carbon dioxide by the IUPAC equation of state (Angus, Armstrong and de Reuck
// 1976), the term IUPAC and, in the ideal-gas slot, its zero-density offset IUPACCO2ID, for
// one component "CO2" of molar mass 0.0440095 kg/mol. T in K, V in m3/mol.
//
// Z, P, the fugacities and every equilibrium at one temperature are those of the equation.
// The model has no ideal-gas heat capacity: outside fugacity mode its A, U, S ... are those of
// the IUPAC term, which keeps its zero-density value (a function of T alone) in them.
//
// Range: 216.58 K (the triple point) to 1100 K and up to 1000 bar, the range of the
// equation's publication; outside it no state is returned (errorflag 1, see
// FluidPhase::setPublishedRange).
//
// It prints the deviations of the fugacity coefficient of any other carbon dioxide model from
// its own over a grid of 43 pressures and 10 temperatures.
#include "kaldux/eos/co2/CO2EOS.h"

namespace kaldux {

class IUPACCO2 : public CO2EOS {
public:
  // kind: 1 vapour, 2 liquid, 5 vapour whose volume solve starts from its start volume.
  // Start volumes 3.5e-5 (liquid) and 2e-4 m3/mol (vapour); critical-point search from 305 K
  // and 9.4e-5 m3/mol.
  explicit IUPACCO2(int kind);

  // The published range: K, K, bar.
  static constexpr double kTmin = 216.58, kTmax = 1100.0, kPmax = 1000.0;
  ~IUPACCO2() override;

  // The header "P(bar)\ T(degrees C)" with the 10 temperatures, then for each of the 43
  // pressures (bar) a line of the pressure and the 10 deviations
  // 100 (phi_other - phi_this) / phi_this of the fugacity coefficient, each model's volume
  // solved at the grid point, on the standard output ("C" locale; the degree sign is the byte
  // 0xA1). Failed solves print what the models hold; both are left at the last point.
  void compareWithIUPAC(FluidPhase* other);
};

}  // namespace kaldux
