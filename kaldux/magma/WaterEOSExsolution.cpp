// Exsolution work of water dissolved in a magma: the work P (V - Vdiss) that the water does
// when it leaves the melt, where it took the partial molar volume Vdiss, and expands to the
// molar volume V of free water at (T, P), vapour below the critical temperature; the temperature at which that work reaches a given
// value at a given pressure, and the iso-work curves T(P) built from it. Runs on any water
// model through the FluidPhase operations.
#include <cmath>
#include <cstdio>
#include <string>

#include "kaldux/magma/StateJudge.h"
#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/IceStability.h"
#include "kaldux/water/VapourOfWater.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

// Magma heat capacity (J/(kg K)) and exsolution enthalpy of water (J/mol) of the printed
// coolings.
constexpr double kMagmaHeatCapacity = 1200.0;
constexpr double kExsolutionEnthalpy = 1e4;

// Pressures of one iso-work curve at most, so that no step keeps a curve going for ever.
constexpr double kMaximumIsoWorkPressures = 1e6;

// The data block of the residual, in this order.
struct ExsolutionWorkTarget {
  double P;      // bar
  double Vdiss;  // m3/mol
  double W;      // J/g
};

}  // namespace

double WaterEOS::equationForExsolutionWork(double t, void* data)
{
  const auto* target = static_cast<const ExsolutionWorkTarget*>(data);
  set_the_phase_as(kVapour);
  calculateFromTP(t, target->P, 0);
  if (errorflag) {
    evaluationError = 1;
    return 0;
  }
  // We = P (V - Vdiss) 0.001 / M, J/g
  const double We = 1e5 * target->P * (V - target->Vdiss) * 0.001 / M;
  if (!std::isfinite(We)) {
    evaluationError = 1;
    return 0;
  }
  return We - target->W;
}

bool WaterEOS::exsolvedWaterIsLiquid(double t, double p, double& boilingPressure)
{
  boilingPressure = std::nan("");
  if (!(t < criticalTemperature))
    return false;  // one fluid above the critical temperature
  solveSaturationAtT(t);
  if (holdsSaturationAtT(t)) {
    boilingPressure = 1e-5 * P;
    return p > boilingPressure;
  }
  // no saturation solved at t: the root of the lower Gibbs energy, a liquid where no distinct
  // vapour root exists
  errorflag = 0;
  const KindRoots r = rootsOfBothKindsAtTP(t, p);
  if (!std::isfinite(r.gl))
    return false;
  return !std::isfinite(r.gv) || (std::fabs(r.vl - r.vv) > 1e-9 * r.vl && r.gl <= r.gv);
}

void WaterEOS::calculateExsolutionWork(double t, double p, double Vdiss)
{
  CNumericLocale c;
  // exsolved water is free vapour, the one fluid above the critical temperature: where the
  // stable water at (T, P) is liquid, a vapour root of the model there is metastable, or there
  // is none
  double boiling = 0;
  const bool liquid = exsolvedWaterIsLiquid(t, p, boiling);
  errorflag = 0;
  if (liquid) {
    // the model's liquid where water is vapour is refused as TP refuses it, with its reason
    set_the_phase_as(kLiquid);
    calculateFromTP(t, p, 0);
    const double v = V;
    const std::string why =
        errorflag || !(v > 0) ? std::string() : refusalOfStateAtTP(*this, t, p, v);
    errorflag = 1;
    if (!why.empty())
      std::fprintf(stderr, "Exsolution: the liquid of the model at %g K and %g bar (%.10g "
                           "cm3/mol) %s; nothing is calculated.\n",
                   printable(t), printable(p), printable(1e6 * v), why.c_str());
    else if (std::isfinite(boiling))
      std::fprintf(stderr, "Exsolution: water is liquid at %.2f deg. C and %s bar (it boils below "
                           "%s bar): no vapour exsolves there; nothing is calculated.\n",
                   printable(t - 273.15), formatBoundBeside(p, boiling, 6).c_str(),
                   formatBoundBeside(boiling, p).c_str());
    else
      std::fprintf(stderr, "Exsolution: water is liquid at %.2f deg. C and %g bar: no vapour "
                           "exsolves there; nothing is calculated.\n",
                   printable(t - 273.15), printable(p));
    return;
  }
  set_the_phase_as(kVapour);
  std::printf("\n");
  calculateFromTP(t, p, 0);
  if (errorflag || !(V > 0) || !std::isfinite(V)) {
    // no free water at (T, P): no work to report
    errorflag = 1;
    const std::string dilute = whyNoVapourThatDilute(*this, t, p);
    if (!dilute.empty())
      std::fprintf(stderr, "Exsolution: no vapour at %g K: %s; nothing is calculated.\n",
                   printable(t), dilute.c_str());
    else {
      // why, as TP says it: the stable-state search names what the model refuses there
      std::string why;
      if (stableKindAtTP(t, p) == kPhaseUnset)
        why = refusal;
      std::fprintf(stderr, "Exsolution: no state of water at %g K and %g bar%s%s; nothing is "
                           "calculated.\n",
                   printable(t), printable(p), why.empty() ? "" : ": ", why.c_str());
    }
    return;
  }
  // the vapour judged as TP judges it; the judge leaves the phase at its own state
  if (const std::string why = refusalOfStateAtTP(*this, t, p, V); !why.empty()) {
    std::fprintf(stderr, "Exsolution: the vapour at %g K and %g bar (%.10g cm3/mol) %s; nothing "
                         "is calculated.\n",
                 printable(t), printable(p), printable(1e6 * V), why.c_str());
    errorflag = 1;
    return;
  }
  set_the_phase_as(kVapour);
  calculateFromTP(t, p, 0);
  dump();
  // vapour above the sublimation pressure of ice is metastable there
  if (const std::string ice = iceNote(*this, t, p, V); !ice.empty())
    std::printf("\n%s\n", ice.c_str());
  std::printf("\n");
  // e = P (V - Vdiss), J/mol
  const double e = 1e5 * p * (V - Vdiss);
  std::printf("Exsolution work : %8.2f J/g of water\n", printable(e * 0.001 / M));
  std::printf("Cooling (1)     : %8.2f deg. C by percent of exsolved H2O\n",
              printable(0.01 * e / (kMagmaHeatCapacity * M)));
  std::printf("        (2)     : %8.2f deg. C by percent of exsolved H2O\n",
              printable(0.01 * (kExsolutionEnthalpy + e) / (kMagmaHeatCapacity * M)));
  std::printf("(1) by ignoring the enthalpy of exsolution of water.\n");
  std::printf("(2) by assuming an enthalpy of exsolution of 10 kJ/mole of water.\n\n");
}

void WaterEOS::calculateTemperatureForGivenExsolutionWorkAndPressure(double W, double p,
                                                                     double Vdiss)
{
  pressure(p);
  ExsolutionWorkTarget target{p, Vdiss, W};
  Secant solver;
  solver._setEquationToSolve(this, equationMember(&WaterEOS::equationForExsolutionWork),
                             &target);
  solver.set_oscillationflag(0);
  solver.set_initial_values(T, T + 1);
  solver.solve();
  // the model stays at the last evaluated temperature; a secant that ends on a state the model
  // could not compute has found nothing
  errorflag = solver.good() && errorflag == 0 ? 0 : 1;
  if (errorflag)
    return;
  // nor has one that ends on a supersaturated vapour, where the stable water is liquid
  const double t = T;
  double boiling = 0;
  const bool liquid = exsolvedWaterIsLiquid(t, p, boiling);
  set_the_phase_as(kVapour);
  calculateFromTP(t, p, 0);
  errorflag = liquid || errorflag ? 1 : 0;
  // nor one that TP refuses (a temperature the model refuses, a vapour water has not there)
  if (errorflag == 0 && !refusalOfStateAtTP(*this, t, p, V).empty())
    errorflag = 1;
}

IsoWorkCurve WaterEOS::calculateExsolutionWorkIsoCurve(double W, double T0, double P0, double P1,
                                                       double dP, double Vdiss)
{
  IsoWorkCurve curve;
  errorflag = 0;
  if (P1 < P0)
    return curve;
  const double steps = (P1 - P0) / dP;
  if (!(dP > 0) || !(steps < kMaximumIsoWorkPressures)) {
    std::fprintf(stderr, "calculateExsolutionWorkIsoCurve: the pressure step must be positive "
                         "and give at most %g pressures\n",
                 kMaximumIsoWorkPressures);
    errorflag = 1;
    return curve;
  }
  curve.reserve(50);
  temperature(T0);
  // the last pressure counts when a step that does not divide the range exactly misses it by
  // rounding only
  const long last = static_cast<long>(std::floor(steps + 1e-9));
  for (long k = 0; k <= last; ++k) {
    const double p = P0 + static_cast<double>(k) * dP;
    calculateTemperatureForGivenExsolutionWorkAndPressure(W, p, Vdiss);
    if (errorflag)
      break;
    curve.push_back({T, p});
  }
  return curve;
}

}  // namespace kaldux
