// Decompression end states of water: the end of an irreversible adiabatic expansion against a
// constant pressure (optionally with the heat of magma fragments that stay in contact with the
// water), the single-phase end of an isentropic decompression to the external pressure, and the
// two-phase state that water reaches when cooling magma gives it entropy. Each operation leaves
// its result as the state of the model.
#include <cmath>
#include <cstdio>

#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

// Data of the irreversible residual, the five doubles of the plain fluid's balance in its order.
struct IrreversibleData {
  double P;   // external pressure, Pa
  double V0;  // initial molar volume, m3/mol
  double U0;  // initial internal energy, J/mol
  double C;   // heat capacity of the magma fragments per mole of water, J/(mol K)
  double T0;  // initial temperature, K
};

// Above this pressure (Pa) the second search starts on the dense side of the critical region.
constexpr double kRetryPressure = 2.2e7;
// Below this temperature (K) a state beyond the fitted spinodals is rejected.
constexpr double kSpinodalTestTemperature = 647.1;

// Start of the isentropic search at 1 bar from the entropy s (J/(mol K)): T (K), V (cm3/mol).
void decompressionStartFromS(double s, double& T0, double& V0)
{
  const double s2 = s * s, s3 = s2 * s, s4 = s3 * s;
  if (s < 80) {
    T0 = 273.659806462177 + 3.67342651147889 * s + 0.00874583949770701 * s2 +
         0.000819847818261005 * s3 - 9.83392297672252e-06 * s4;
    V0 = 17.9544407528188 - 0.0200811804440964 * s + 0.00475808652754809 * s2 -
         0.000134674798574998 * s3 + 1.68220654519188e-06 * s4;
  } else if (s < 120) {
    T0 = 5452.38245114357 - 233.76137800964 * s + 4.13209783808221 * s2 -
         0.0313405540910668 * s3 + 8.53479043859908e-05 * s4;
    V0 = 1.5 * std::exp(-4.34574556245161 - 0.0429686162063548 * s + 0.00233307262688447 * s2 -
                        1.14421092321056e-05 * s3 + 1.95004167959864e-08 * s4);
  } else {
    T0 = 373.15;
    V0 = 373.15 * 8.31434 * 10;  // the ideal gas at 1 bar
  }
}

}  // namespace

// ---- Irreversible expansion against a constant pressure ----------------------------------------

double WaterEOS::equationForIrreversibleDecompression(double t, void* data)
{
  // the fluid's balance (U - U0) + C (T - T0) + Pex (V - V0) at the liquid-kind state
  // (T, Pex); its data block has the same five doubles
  const double startVolume = Vl0;
  const double balance = FluidPhase::equationForIrreversibleDecompression(t, data);
  if (evaluationError)
    return 0;
  const bool beyondSpinodal =
      t < kSpinodalTestTemperature && (V < kCriticalVolume ? V > getLiquidSpinodalVolume(t)
                                                           : V < getVapourSpinodalVolume(t));
  if (U < 0 || beyondSpinodal) {
    Vl0 = startVolume;  // no start from a state that is no water
    errorflag = 1;
    evaluationError = 1;
    return 0;
  }
  // the latent heat of the magma fragments cooled from T0 to T, per mole of water
  const IrreversibleData& d = *static_cast<const IrreversibleData*>(data);
  const double latent = d.C != 0 ? calculateLatentHeatTerm(d.T0, t) : 0;  // J per kg of magma
  return latent != 0 ? balance + latent * M / magmaMassRatio : balance;
}

void WaterEOS::calculate_irreversible_decompression_point_at_fixed_p(double T0, double V0,
                                                                     double Pex, double C,
                                                                     double Tstart)
{
  temperature(T0);
  volume(V0);
  calculate_state_functions();
  calculateIrreversibleDecompressionFromEnergy(T0, V0, U, Pex, C, Tstart);
}

void WaterEOS::calculateIrreversibleDecompressionFromEnergy(double T0, double V0, double U0,
                                                            double Pex, double C, double Tstart)
{
  Secant solver;
  IrreversibleData data{Pex, V0, U0, C, T0};
  solver._setEquationToSolve(
      this, equationMember(&WaterEOS::equationForIrreversibleDecompression), &data);
  solver.set_maximum_number_of_iterations(50);
  solver.set_initial_value(Tstart);
  solver.set_epsilon(1e-13);
  solver.set_oscillationflag(1);
  // errorflag tells a failed solve or a last trial that was no water
  auto solve = [&] {
    solver.set_bounds(270, 5000);
    errorflag = 0;
    solver.solve();
    if (!solver.good())
      errorflag = 1;
  };
  solve();
  if (!errorflag)
    return;

  // once more, from the dense side above 220 bar, else from a vapour-like liquid start volume
  if (Pex > kRetryPressure) {
    solver.set_initial_value(640);
  } else {
    solver.set_initial_value(590);
    Vl0 = 0.00026;
  }
  solver.set_variations_limit(10);
  solve();
}

// ---- Isentropic end state at the external pressure ---------------------------------------------

void WaterEOS::calculateAtmosphericDecompressionPoint(double s, double PexBar)
{
  double T0, V0;
  decompressionStartFromS(s, T0, V0);
  V0 *= 1e-6;
  const double starts[][2] = {
      {T0, V0},       {T0 + 50, V0},  {T0 + 100, V0},       {T0 + 150, V0}, {T0 + 200, V0},
      {T0 + 250, V0}, {T0 + 300, V0}, {T0 - 5, V0 + 1e-5}, {650, 5.6e-5},
  };
  for (const auto& start : starts) {
    calculate_isentropic_point_at_fixed_P(PexBar, s, start[0], start[1]);
    if (!errorflag)
      return;
  }
  CNumericLocale c;
  std::fprintf(stderr, "Failed to find decompression point %f\n", printable(magmaMassRatio));
}

// ---- Two-phase state of an entropy raised by cooling magma -------------------------------------

double WaterEOS::calculateIsentropicMixtureState(double S0, double T0, double t)
{
  // the entropy that 1/m kg of magma gives up from T0 to T, per mole of water
  const double dS = M * magmaHeatCapacity / magmaMassRatio * std::log(T0 / t);
  calculateTheSaturationPressure(t);
  if (errorflag) {
    CNumericLocale c;
    std::printf("Error calculation %lf\n\n", printable(T));
    return 1.0;
  }
  const double Vls = Vl, Vvs = Vv;
  volume(Vls);
  calculate_state_functions();
  const double Hl = H, Sl = S, Ul = U;
  volume(Vvs);
  calculate_state_functions();
  const double Hv = H, Sv = S, Uv = U;

  const double s = S0 + dS;
  if (s > Sv) {
    calculate_isentropic_point_at_fixed_T(t, s, Vvs);
    return 0;
  }
  const double x = (s - Sv) / (Sl - Sv);
  V = x * Vls + (1 - x) * Vvs;
  H = x * Hl + (1 - x) * Hv;
  U = x * Ul + (1 - x) * Uv;
  S = s;
  return x;
}

}  // namespace kaldux
