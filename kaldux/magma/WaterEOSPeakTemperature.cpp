// Peak state of water heated by magma until water, magma and the wet sediment share one
// temperature: at constant volume, at constant pressure, and with a constant heat capacity of
// the water (the Wohletz artifice); the table of isochoric peak temperatures over the mass
// ratio; and the common temperature of magma and water that the heating-decompression path
// solves at each step.
//
// Per kilogram of magma (m kg of water, M the molar mass), the balance at the peak T3 is
//   (heat taken up by the water) + m Cs (T3 - Ts) + cm (T3 - Tm) + Lambda(Tm, T3) = 0
// with Lambda the latent heat of the magma, negative on cooling.
#include <cmath>
#include <cstdio>
#include <string>

#include "kaldux/magma/FlashPoint.h"
#include "kaldux/magma/LowestTrialTemperature.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

// Isobaric outcomes of a cycle's heating (the record's isobaricType).
enum : char {
  kMetastableLiquid = 1,
  kTwoPhaseAtFlash = 2,
  kVapourOutcome = 3,
  kOnePhaseAtP2 = 4,  // at or above the critical pressure, or steam at state 2
};

// Values of fl4 for the single-phase outcomes.
constexpr double kVapourFraction = 0;
constexpr double kMetastableFraction = -2;

// One peak solve: a new secant on the residual from (x0, x1), tolerance 1e-10, the growth
// check as given, the status flag cleared just before. The solution is the model's state.
bool solvePeak(WaterEOS& w, Solver::Member residual, void* data, double x0, double x1,
               bool growthCheck)
{
  Secant solver;
  solver._setEquationToSolve(&w, residual, data);
  solver.set_epsilon(1e-10);
  solver.set_printing_flag(0);
  solver.set_oscillationflag(growthCheck ? 1 : 0);
  solver.set_initial_values(x0, x1);
  w.errorflag = 0;
  solver.solve();
  return solver.good();
}

// A peak of the isobaric heat balance is held only where the balance closes to this many J
// per kg of water (0.1 mJ/g).
constexpr double kIsobaricBalanceTolerance = 0.1;

// Whether the model's state at t closes the isobaric heat balance (J per kg of magma) within
// kIsobaricBalanceTolerance per kg of water; the model is left at t.
bool closesIsobaricBalance(WaterEOS& w, Solver::Member residual, void* data, double t)
{
  Equation& e = w;
  e.evaluationError = 0;
  w.errorflag = 0;
  const double f = (e.*residual)(t, data);
  const bool closed = !e.evaluationError && !w.errorflag && std::isfinite(f) &&
                      std::fabs(f) <= kIsobaricBalanceTolerance * w.magmaMassRatio;
  e.evaluationError = 0;
  return closed;
}

// The isobaric peak where the secant from its start (x0, x1) settles on a balanced state; else
// in the bracket [lo, hi] of a sign change, by bisection with inverse quadratic steps. Next to
// the critical point cp grows without bound: the balance falls almost vertically over
// hundredths of a kelvin, and secant steps from far away do not settle within their count.
bool solveIsobaricPeak(WaterEOS& w, Solver::Member residual, void* data, double x0, double x1,
                       double lo, double hi)
{
  if (solvePeak(w, residual, data, x0, x1, true) &&
      closesIsobaricBalance(w, residual, data, w.T))
    return true;
  // no state beyond the model's published range
  if (w.rangeTmax > 0 && hi > w.rangeTmax)
    hi = w.rangeTmax;
  Muller solver;
  solver._setEquationToSolve(&w, residual, data);
  solver.set_epsilon(1e-13);
  solver.set_printing_flag(0);
  solver.set_initial_values(lo, hi);
  w.errorflag = 0;
  const double t = solver.solve();
  return solver.good() && closesIsobaricBalance(w, residual, data, t);
}

// Peak temperature (K) for a constant water heat capacity of 4200 J/(kg K) and no sediment,
// from the start temperature T: repeated until two estimates lie within 0.1 K.
double approximatePeakTemperature(const WaterEOS& w, double T)
{
  const double cm = w.magmaHeatCapacity, Tm = w.magmaTemperature;
  const double c = 4200 * w.magmaMassRatio;
  double Ta = (c * T + cm * Tm) / (cm + c);
  double lambda = w.calculateLatentHeatTerm(Tm, T);
  // a fixed point that a latent heat concentrated on a narrow interval can keep from settling
  for (int pass = 0; pass < 1000; ++pass) {
    const double previous = Ta;
    Ta = (c * T + cm * Tm - lambda) / (cm + c);
    lambda = w.calculateLatentHeatTerm(Tm, Ta);
    if (!(std::fabs(Ta - previous) > 0.1))
      break;
  }
  return Ta;
}

}  // namespace

// ---- Residuals ---------------------------------------------------------------------------------

double WaterEOS::equationForIsochorHeating(double t, void* data)
{
  if (t < lowestTrialTemperature(*this) || !data) {
    evaluationError = 1;
    return 0;
  }
  const double* d = static_cast<const double*>(data);
  const double Cs = d[0], Ts = d[1];
  const double m = magmaMassRatio;
  temperature(t);  // at the volume the model holds
  calculate_state_functions();
  return m * U / M + magmaHeatCapacity * (t - magmaTemperature) + m * Cs * (t - Ts) +
         calculateLatentHeatTerm(magmaTemperature, t) - initialWaterEnergy;
}

double WaterEOS::equationForWohletzHeating(double t, void* data)
{
  if (t < lowestTrialTemperature(*this) || !data) {
    evaluationError = 1;
    return 0;
  }
  const double* d = static_cast<const double*>(data);
  const double cw = d[0], T2 = d[1], Cs = d[2], Ts = d[3];
  const double m = magmaMassRatio;
  // the model follows the trial temperature; the balance takes nothing of the water's state
  // (its state at the start volume there, which a model may refuse, is no state of the cycle)
  temperature(t);
  return m * cw * (t - T2) / M + m * Cs * (t - Ts) + magmaHeatCapacity * (t - magmaTemperature) +
         calculateLatentHeatTerm(magmaTemperature, t);
}

double WaterEOS::equationForHeatingDecompressionEquilibriumTemperature(double t, void* data)
{
  if (t < lowestTrialTemperature(*this) || !data) {
    evaluationError = 1;
    return 0;
  }
  const double* d = static_cast<const double*>(data);
  const double magmaStart = d[0], waterStartEnergy = d[1];
  temperature(t);  // at the volume the model holds
  calculate_state_functions();
  if (!std::isfinite(U)) {
    evaluationError = 1;
    return 0;
  }
  return magmaMassRatio * (U - waterStartEnergy) / M + magmaHeatCapacity * (t - magmaStart) +
         calculateLatentHeatTerm(magmaStart, t);
}

// ---- Isochoric and Wohletz peaks ---------------------------------------------------------------

namespace {

// The water's start state: (T, V), or the liquid at (T, P bar) when V is 0; then
// initialWaterEnergy = m U / M.
void startHeating(WaterEOS& w, double T, double V, double Pbar)
{
  w.temperature(T);
  if (V != 0) {
    w.volume(V);
  } else {
    w.set_the_phase_as(kLiquid);
    w.Vl0 = 1.8e-5;
    w.pressure(Pbar);
    w.calculate_molar_volume();
  }
  w.calculate_state_functions();
  w.initialWaterEnergy = w.magmaMassRatio * w.U / w.M;
}

}  // namespace

void WaterEOS::calculateIsochoricPeakTemperature(double T, double V, double Pbar, double Cs,
                                                 double Ts, std::FILE* table)
{
  startHeating(*this, T, V, Pbar);
  double data[2] = {Cs, Ts};
  const double Tm = magmaTemperature;
  // the peak is the last trial; a solve that did not converge leaves errorflag set. A trial
  // the model refused (outside its published range) is no failure of a peak it holds; a peak
  // outside that range says so in cycleFailure
  if (!solvePeak(*this, equationMember(&WaterEOS::equationForIsochorHeating), data, Tm,
                 0.99 * Tm, false)) {
    errorflag = 1;
  } else {
    errorflag = 0;
    calculate_state_functions();
    if (errorflag && outsidePublishedRange())
      cycleFailure = "it lies outside the model's " + std::string(rangeKind()) + ": " +
                     publishedRangeText();
  }
  if (table && !errorflag) {
    CNumericLocale c;
    std::fprintf(table, "%12f %12.4lf %12.4lf\n", printable(magmaMassRatio), printable(this->T),
                 printable(approximatePeakTemperature(*this, T)));
  }
}

void WaterEOS::calculateWohletzPeakTemperature(double T, double V, double Pbar, double cw,
                                               double Cs, double Ts)
{
  startHeating(*this, T, V, Pbar);
  double data[4] = {cw, T, Cs, Ts};
  const double Tm = magmaTemperature;
  if (!solvePeak(*this, equationMember(&WaterEOS::equationForWohletzHeating), data, Tm,
                 0.99 * Tm, false))
    errorflag = 1;
}

// ---- Isobaric peak -----------------------------------------------------------------------------

namespace {

// State 3 from the model's state.
void storePeakState(const WaterEOS& w, WaterMagmaCalculationResult& r)
{
  r.t3 = w.T;
  r.p3 = w.P * 1e-5;
  r.u3 = w.U;
  r.h3 = w.H;
  r.v3 = 1e6 * w.V;
  r.s3 = w.S;
  r.a3 = w.A;
}

// State 3 = state 4 on the flash point as the mixture of liquid fraction fl4.
void storeTwoPhasePeak(WaterMagmaCalculationResult& r, double fl4)
{
  auto mix = [fl4](double liquid, double vapour) { return fl4 * liquid + (1 - fl4) * vapour; };
  r.fl4 = fl4;
  r.t3 = r.t4 = r.tspi1;
  r.p3 = r.p4 = r.pspi;
  r.s3 = mix(r.slspi, r.svspi);
  r.v3 = 1e6 * mix(r.vlspi, r.vvspi);
  r.u3 = mix(r.ulspi, r.uvspi);
  r.h3 = mix(r.hlspi, r.hvspi);
  r.a3 = mix(r.alspi, r.avspi);
  r.s4 = r.s3;
  r.u4 = r.u3;
  r.v4 = r.v3;
}

// Just below the critical pressure, water heated at p2 as one phase boils there: where the
// magma's heat ends within the latent heat at p2, the peak is the two-phase water at the
// boiling point, the outcome of a flash point at p2 (the saturated liquid standing for the
// spinodal). False, with the status flag set, where the heat ends outside it.
bool boilsAtP2(WaterEOS& w, WaterMagmaCalculationResult& r)
{
  const double m = w.magmaMassRatio, cm = w.magmaHeatCapacity, Tm = w.magmaTemperature;
  const double M = w.M;
  w.errorflag = 0;
  const SaturatedPair b = w.calculateSaturatedPairAtP(r.p2);
  if (w.errorflag || !(b.Vl < b.Vv) || !std::isfinite(b.Hl) || !std::isfinite(b.Hv)) {
    w.errorflag = 1;
    return false;
  }
  // per kg of magma, the heat left at the boiling point once the liquid is saturated (g1)
  // and once it is all vapour (g2)
  const double Q = cm * (Tm - b.T) - w.calculateLatentHeatTerm(Tm, b.T) -
                   m * r.sediTerm * (b.T - r.Ts);
  const double g1 = Q - m * (b.Hl - r.h2) / M;
  const double g2 = Q - m * (b.Hv - r.h2) / M;
  if (!(g1 >= 0 && g2 <= 0)) {
    w.errorflag = 1;
    return false;
  }
  // the saturated liquid at p2 stands for the spinodal and the boiling point for the flash
  // point
  r.tsat = b.T;
  r.vsat = b.Vl;
  r.usat = b.Ul;
  r.hsat = b.Hl;
  r.tspi = b.T;
  r.vspi = b.Vl;
  r.sspi = b.Sl;
  r.hspi = b.Hl;
  storeFlashPoint(r, b, 1e5 * r.p2);
  r.isobaricType = kTwoPhaseAtFlash;
  storeTwoPhasePeak(r, 1 - g1 / (m * (b.Hv - b.Hl) / M));
  w.errorflag = 0;
  return true;
}

}  // namespace

void WaterEOS::calculateIsobaricPeakTemperature(WaterMagmaCalculationResult& r)
{
  const double m = magmaMassRatio, cm = magmaHeatCapacity, Tm = magmaTemperature;
  const auto residual = equationMember(&WaterEOS::equationForIsobaricHeating);

  if (r.isobaricType == kOnePhaseAtP2) {
    // steam at state 2 heated at p2 stays steam
    // the balance falls from the magma's whole heat at t2 to below zero at Tm
    const bool solved = solveIsobaricPeak(*this, residual, &r, r.t2 + 1, r.t2 + 1.001, r.t2, Tm);
    if (!solved && !(r.s2 > Sc) && r.p2 < 1e-5 * criticalPressure && boilsAtP2(*this, r))
      return;
    if (!solved || (r.s2 > Sc && !(S > Sc)))
      errorflag = 1;
    r.fl4 = kVapourFraction;
    storePeakState(*this, r);
    return;
  }

  // heat left at the flash temperature per kg of magma, after bringing the liquid to its
  // spinodal (g1) and after vaporising it completely (g2)
  const double Q = cm * (Tm - r.tspi1) - calculateLatentHeatTerm(Tm, r.tspi1) -
                   m * r.sediTerm * (r.tspi1 - r.Ts);
  const double g1 = Q - m * (r.hspi - r.h2) / M;
  const double g2 = Q - m * r.dqspi / M;

  if (g1 >= 0 && g2 <= 0) {
    r.isobaricType = kTwoPhaseAtFlash;
    storeTwoPhasePeak(r, 1 - g1 / (m * (r.hvspi - r.hlspi) / M));
    return;
  }
  if (g1 > 0 && g2 > 0) {
    r.isobaricType = kVapourOutcome;
    r.fl4 = kVapourFraction;
    // the balance falls from g2 just past the flash point to below zero at Tm
    if (!solveIsobaricPeak(*this, residual, &r, Tm, 0.99 * Tm,
                           std::nextafter(r.tspi1, 2 * r.tspi1), Tm))
      errorflag = 1;
  } else if (g1 < 0 && g2 < 0) {
    r.isobaricType = kMetastableLiquid;
    r.fl4 = kMetastableFraction;
    // Per kg of magma, the heat left once the liquid is at its spinodal is A - m B with the
    // magma at the spinodal's temperature and A' - m B' with it at the flash point's. Above
    // zero at the spinodal, the liquid takes all the heat it can hold while the magma is still
    // hotter, and flashes to the saturated liquid of its entropy, hotter than the spinodal;
    // below zero at the flash point (g1 < 0), the magma is colder than that water before it
    // has given it that heat. Between the two mass ratios where these terms vanish, no
    // temperature is common to both. The same terms decide the case and name the window, so
    // that no solve within its tolerance of the spinodal takes a mass ratio the message refuses.
    const double water = (r.hspi - r.h2) / M;
    const double atSpinodal = cm * (Tm - r.tspi) - calculateLatentHeatTerm(Tm, r.tspi);
    const double atFlash = cm * (Tm - r.tspi1) - calculateLatentHeatTerm(Tm, r.tspi1);
    if (atSpinodal - m * (r.sediTerm * (r.tspi - r.Ts) + water) > 0) {
      errorflag = 1;
      const double mSpinodal = atSpinodal / (r.sediTerm * (r.tspi - r.Ts) + water);
      const double mFlash = atFlash / (r.sediTerm * (r.tspi1 - r.Ts) + water);
      // the window named by ratios inside it, and the nearest ratios of those digits that run
      const IntervalEnds window = formatIntervalEnds(mFlash, mSpinodal);
      CNumericLocale c;
      cycleFailure = formatC(
          "the magma brings the liquid to its spinodal (%.2f K at %.2f bar) while still "
          "hotter than it, and the liquid then flashes to %.2f K (the saturated liquid of its "
          "entropy, at %.2f bar), hotter than the magma has become: water and magma share no "
          "temperature for mass ratios from %s to %s with these inputs (at and below %s, the "
          "water boils at the flash point; at and above %s, it stays liquid)",
          printable(r.tspi), printable(r.p2), printable(r.tspi1), printable(r.pspi),
          window.insideLo.c_str(), window.insideHi.c_str(), window.outsideLo.c_str(),
          window.outsideHi.c_str());
      return;
    }
    // the start of a liquid of 4000 J/(kg K), kept between state 2 and the spinodal
    double T0 = (cm * Tm + m * (4000 * M * r.t2 + r.h2) / M) / (4000 * m + cm);
    if (T0 > r.tspi)
      T0 = r.tspi - 1;
    if (r.t2 > T0)
      T0 = r.t2;
    const double starts[][2] = {
        {T0, T0 - 1}, {r.tspi - 1, r.tspi - 1.001}, {r.t2 + 1, r.t2 + 1.001}};
    bool found = false;
    for (const auto& start : starts)
      if ((found = solvePeak(*this, residual, &r, start[0], start[1], true)))
        break;
    if (!found) {
      errorflag = 1;
      CNumericLocale c;
      cycleFailure = formatC("the peak temperature of the liquid at %.2f bar was not found",
                             printable(r.p2));
      return;
    }
  } else {
    // no outcome (a value that is no number): nothing solved
    errorflag = 1;
    return;
  }
  storePeakState(*this, r);
}

// ---- Heating-curve table -----------------------------------------------------------------------

void WaterEOS::calculateEquilibriumCurve(double Tm, double, double, double, double, char format,
                                         const char* suffix)
{
  constexpr double T0 = 293.15;  // K, water at the surface
  constexpr double P0 = 1.0;     // bar
  std::string name;
  std::FILE* file = openFileWithSuffix("heat", std::string(suffix ? suffix : "") + ".txt", "wt",
                                       name);
  if (!file)
    return;  // refused or unopened: said on stderr

  set_the_phase_as(kLiquid);
  temperature(T0);
  pressure(P0);
  calculate_molar_volume();
  const double V0 = V;

  CNumericLocale c;
  const char* sfx = suffix ? suffix : "";
  if (format == 1) {
    std::fprintf(file, "IGOR\nWAVES %11s%s %11s%s %11s%s\nBEGIN\n", "m", sfx, "T", sfx, "Ta",
                 sfx);
  } else {
    std::fprintf(file, "# Magma temperature : %lf\n", printable(Tm));
    std::fprintf(file, "# T0                : %lf\n", T0);
    std::fprintf(file, "# P0                : %lf\n", P0);
    std::fprintf(file, "#%11s %12s %12s\n", "water(1)", "Te(2)", "Tapprox(3)");
  }
  auto row = [&](double x) {
    magmaMassRatio = x;
    calculateIsochoricPeakTemperature(T0, V0, 0, 0, 0, file);
  };
  // the steps are added to a running value
  for (double x = 0.01; x < 0.1; x += 0.005)
    row(x);
  for (double x = 0.1; x < 10.1; x += 0.01)
    row(x);
  if (format == 1)
    std::fprintf(file, "END\n");
  closeWrittenFile(file, name);
}

}  // namespace kaldux
