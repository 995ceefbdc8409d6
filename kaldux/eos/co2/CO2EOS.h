#pragma once
// CO2EOS: the base of the models of pure carbon dioxide, a FluidPhase that sets the start
// estimates every carbon dioxide model shares (the critical-point search from 305 K and
// 9.4e-5 m3/mol, curves down to 80 K) and prints the comparison of any fluid model with the
// correlation of the high-pressure molar volumes of carbon dioxide measured by Shmonov (1500 to
// 8000 bar at 408.2 and 610.2 degrees C). T in K, V in m3/mol.
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/MolarMasses.h"

namespace kaldux {

class CO2EOS : public FluidPhase {
public:
  // Molar mass of carbon dioxide in every model (kg/mol).
  static constexpr double kMolarMass = kMolarMassCO2;

  // Number of terms, phase kind and dynamic-pressure flag as for FluidPhase.
  CO2EOS(short numberOfTerms, short phaseKind, char withVenturi);
  ~CO2EOS() override;

  // 5R/2: carbon dioxide's molecule is linear.
  LeastHeatCapacity leastHeatCapacityOfMolecules() const override;

  // The molar volume (m3/mol) of the correlation at P (Pa) and T (K):
  //   V = 5.912e-5 (1 - 0.18555 ln((P - 1.233e8) / 7.67e7))
  //       + 5.0718e-8 (T - 773.15) (1 - 0.3035 ln((P - 144700) / 1.998553e8))
  // Infinite at 1233 bar and NaN below, where the first logarithm has no argument.
  static double shmonovVolume(double P, double T);

  // For T = 408.2 and 610.2 degrees C and P = 1500 to 8000 bar in steps of 500 bar: sets the
  // phase to (T, P), solves its molar volume and prints T (degrees C), P (bar), the
  // calculated and the correlation's volume (cm3/mol) and the deviation (%); then the mean
  // absolute deviation "AADP" over all 28 points, on the standard output ("C" locale; the
  // degree sign is the byte 0xA1). A failed solve prints the volume the phase holds.
  static void compareShmonovData(FluidPhase* phase);
};

}  // namespace kaldux
