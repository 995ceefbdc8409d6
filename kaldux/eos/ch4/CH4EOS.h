#pragma once
// CH4EOS: the base of the models of pure methane, a FluidPhase that adds five correlations of
// the saturated states of methane, two homogenization-temperature solves seeded from them, a
// self-test, a printed comparison of any model with fourteen molar volumes of methane
// measured by Vennix, and the grid of deviations of another model from this one. Units: T in
// K, V in m3/mol, densities in kg/m3 (those of the correlations formed with their own molar
// mass 0.016 kg/mol, kCorrelationMolarMass), pressures in bar.
//
// calculateLiquidTh and calculateGasTh hide the FluidPhase members of the same name (which
// are not virtual): they are reached only through a CH4EOS or a subclass; a FluidPhase& to the
// same object runs the unseeded solves.
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/MolarMasses.h"

namespace kaldux {

class CH4EOS : public FluidPhase {
public:
  // Molar mass of methane in every model (kg/mol).
  static constexpr double kMolarMass = kMolarMassCH4;
  // The correlations were fitted to densities 0.016 kg/mol over the molar volume of an
  // equation of methane: they turn a molar volume into their density with that value.
  static constexpr double kCorrelationMolarMass = 0.016;

  // Number of terms, phase kind and dynamic-pressure flag as for FluidPhase; the lowest curve
  // temperature is 100 K.
  CH4EOS(int numberOfTerms, int phaseKind, char withVenturi);
  ~CH4EOS() override;

  // 3R: methane's molecule is non-linear.
  LeastHeatCapacity leastHeatCapacityOfMolecules() const override;

  // ==== Saturation correlations (no range check; the formulas as they are) =================
  // Saturation temperature (K) from the saturated liquid density (kg/m3).
  static double get_saturation_temperature_from_liquid_density(double rho);
  // Saturated liquid density (kg/m3) at T (K).
  static double get_saturation_liquid_density_from_temperature(double T);
  // Saturated vapour density (kg/m3) at T (K); negative at low temperatures.
  static double get_saturation_vapour_density_from_temperature(double T);
  // Saturation pressure (bar) at T (K).
  static double get_saturation_pressure_from_temperature(double T);
  // Saturation temperature (K) from the saturated vapour density (kg/m3).
  static double get_saturation_temperature_from_vapour_density(double rho);

  // ==== Homogenization temperatures ============================================================
  // The saturation state whose liquid (vapour) has the molar volume V: the start temperature
  // from the correlation of that density, the start volume of the other phase from the linear
  // relation v_l = 0.0023175 + 1.7294e-5 rho_v (m3/kg, kg/m3), then the FluidPhase solve. The
  // phase holds T, Vl and Vv, and errorflag 1 when the solve failed. Where the solve fails
  // from the correlations' seed, it is made again from the model's own saturation state of
  // that phase volume, reached along its saturation curve from the seed temperature (the
  // correlations were fitted to an earlier set of IUPAC coefficients). A liquid denser than
  // 1/0.0023175 = 431.5 kg/m3 has no vapour seed: errorflag 1 with a message, no solve.
  void calculateLiquidTh(double V);
  void calculateGasTh(double V);

  // Runs calculateLiquidTh at 350 kg/m3 and calculateGasTh at 150 kg/m3 for flag 0; any other
  // flag does nothing.
  void test(int flag);

  // T, P, calculated and measured molar volume and deviation of each of Vennix's fourteen
  // points, then the mean absolute deviation "AADP", on the standard output ("C" locale). The
  // phase is set to each point's T and P and its volume solved; a failed solve (a state outside
  // the model's range among them) prints "failed" and "-" in place of the volume and the
  // deviation and is left out of the mean ("AADP -" when no point is solved).
  static void compareVennixData(FluidPhase* phase);

  // The grid of deviations of another methane model from this one: the header
  // "P(bar)\ T(degrees C)" with the 10 temperatures, then for each of the 43 pressures (bar) a
  // line of the pressure and, for each temperature, the deviations (%) of the molar volume and
  // of the fugacity coefficient, each model's volume solved at the grid point; on the standard
  // output ("C" locale; the degree sign is the byte 0xA1). Failed solves print what the
  // models hold; both are left at the last point.
  void compareWithIUPAC(FluidPhase* other);

private:
  // The homogenization solve of the liquid (vapour) volume v made again from the model's own
  // saturation state of that volume, reached from T0 (K); the seeds Vl0, Vv0 stay, and so do
  // T, Vl and Vv of the failed solve unless the retry succeeds.
  void retryFromTheSaturationCurve(double T0, double v, bool liquid);
  // Residual of the walk along the saturation curve: at T = t (K) the saturated liquid's
  // (vapour's) density less the one asked; datum points to a SaturatedDensity. Each solve
  // starts from the pair of the one before.
  double equationForSaturatedDensity(double t, void* datum);
  struct SaturatedDensity {
    double rho;  // mol/m3
    bool liquid;
  };
};

}  // namespace kaldux
