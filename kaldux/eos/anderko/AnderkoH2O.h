#pragma once
// AnderkoH2O: pure water by the Anderko-Pitzer equation of state (Anderko and Pitzer 1993),
// the sum of three terms for one component of covolume b = 2.84959143e-5 m3/mol:
//
//   a = -ln V + A_hs(eta) + A_dip(T, eta) + A_disp(T, V),   eta = b / (4V)
//
// the hard-sphere repulsion Boublik (which carries -ln V), the Dipole term with a dipole
// moment of 1.85 debye, and the water dispersion H2ODisp. T in K, V in m3/mol.
//
// The model has no ideal-gas term. Z, P, the fugacities and every equilibrium at one
// temperature (saturation, spinodals, the critical point, isotherms) are those of the complete
// equation; A, U, H, S, G, Cv and Cp lack the ideal-gas part that depends on temperature
// alone, so only their differences between states at one temperature are exact.
//
// Below about 350 K it departs from water: its saturation pressure is 11 % high at 350 K and
// its saturation solve fails at 300 K. The equation is kept as it is.
//
// Range: up to 5000 bar, the pressures Anderko and Pitzer fitted, and 1273.15 K, as far as its
// states were measured against IAPWS-95 (density within 4.6 % from 700 K, 2.9 % from 750 K);
// beyond, no state (errorflag 1, FluidPhase::setPublishedRange).
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

class AnderkoH2O : public WaterEOS {
public:
  static constexpr double kCovolume = 2.84959143e-05;  // m3/mol
  static constexpr double kDipoleMoment = 1.85;        // debye
  // The range it serves: K, bar.
  static constexpr double kTmax = 1273.15, kPmax = 5000;
  // The critical point of the equation (K, bar, m3/mol), refined to its last digits.
  static constexpr double kCriticalT = 648.61933074978253;
  static constexpr double kCriticalP = 223.2445140112365;
  static constexpr double kCriticalV = 6.1745601741292115e-5;

  // kind: 1 vapour, 2 liquid, 5 vapour whose volume solve starts from its start volume.
  // Start volumes 2e-5 (liquid) and 2e-4 m3/mol (vapour); critical-point search from 648.6 K
  // and 6.174e-5 m3/mol.
  explicit AnderkoH2O(int kind);
  ~AnderkoH2O() override;
  double saturationPressureStart(double T) override { return waterSaturationPressureStart(T); }
};

}  // namespace kaldux
