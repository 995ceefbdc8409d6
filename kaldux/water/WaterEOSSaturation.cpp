// WaterEOS: single points of the phase diagram of water. Each routine seeds a general
// FluidPhase solve with start values fitted on the reference model, in T (K) and volumes in
// cm3/mol, and leaves the outcome in errorflag.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/fluid/KeptState.h"
#include "kaldux/fluid/SaturationRefusal.h"
#include "kaldux/numeric/Gauss10.h"
#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/water/VapourOfWater.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

// Start values of a saturation solve: temperature (K), liquid and vapour volumes (cm3/mol).
struct StartValues {
  double T, Vl, Vv;
};

// P (Pa) of the model at T as set and V (m3/mol).
double pressureAt(WaterEOS& w, double v)
{
  w.volume(v);
  w.calculate_pressure();
  return w.P;
}

// P(V) - p of the model at its temperature: the integrand of the loop's area.
struct PressureAbove : Equation {
  WaterEOS* w = nullptr;
  double p = 0;  // Pa
  double at(double v, void*) { return pressureAt(*w, v) - p; }
};

// The area of P(V) - p (Pa m3/mol) of w at its temperature from vl to vv (m3/mol), by
// Gauss-Legendre on 32 panels; in size, where given, the sum of the panels' absolute areas.
double loopArea(WaterEOS& w, double vl, double vv, double p, double* size = nullptr)
{
  PressureAbove excess;
  excess.w = &w;
  excess.p = p;
  Gauss10 rule(&excess, equationMember(&PressureAbove::at), 0, 0);
  constexpr int kPanels = 32;
  const double step = (vv - vl) / kPanels;
  double sum = 0, total = 0;
  for (int k = 0; k < kPanels; ++k) {
    rule.a = vl + k * step;
    rule.b = vl + (k + 1) * step;
    const double panel = rule.calculate();
    sum += panel;
    total += std::fabs(panel);
  }
  if (size)
    *size = total;
  return sum;
}

// Maxwell's equal areas on the isotherm of w at T (set, with its fixed parameters): the
// unstable stretch by a coarse scan of A_VV about Vc, narrowed about its least A_VV while no
// point falls inside; the spinodals by bisection on the sign of A_VV; then the pressure p (Pa)
// whose liquid and vapour roots vl and vv (m3/mol) bound an area of P(V) - p of nought
// (Gauss-Legendre), by Newton steps (the area falls by vv - vl per unit of p) kept within a
// bracket. False where no loop shows, no root holds or the two roots lie within their
// rounding of each other.
bool equalAreasOf(WaterEOS& w, double& vl, double& vv, double& p)
{
  const double vc = w.Vc;
  // a volume of the unstable stretch and a stable one on either side of it
  constexpr int kScan = 64, kNarrowings = 8;
  double a = 0.97 * vc, b = 1.03 * vc;
  double liquidOut = 0, liquidIn = 0, vapourIn = 0, vapourOut = 0;
  for (int level = 0; level < kNarrowings && !(liquidIn > 0); ++level) {
    const double h = (b - a) / kScan;
    int first = -1, last = -1, least = -1;
    double leastAvv = 0;
    for (int i = 0; i <= kScan; ++i) {
      const double avv = avvOf(w, a + i * h);
      if (std::isnan(avv))
        return false;
      if (!(avv > 0)) {
        if (first < 0)
          first = i;
        last = i;
      }
      if (least < 0 || avv < leastAvv) {
        least = i;
        leastAvv = avv;
      }
    }
    if (first >= 0) {
      if (first < 1 || last >= kScan)
        return false;
      liquidOut = a + (first - 1) * h;
      liquidIn = a + first * h;
      vapourIn = a + last * h;
      vapourOut = a + (last + 1) * h;
    } else {
      // no loop in sight: about the least A_VV, between its neighbours
      if (least < 1 || least >= kScan)
        return false;
      b = a + (least + 1) * h;
      a += (least - 1) * h;
    }
  }
  if (!(liquidIn > 0))
    return false;
  // the spinodals, where P is least (liquid side) and greatest (vapour side) on the loop
  if (std::isnan(spinodalPressureFrom(w, liquidOut, 2, liquidIn)))
    return false;
  const double vsl = w.V;
  if (std::isnan(spinodalPressureFrom(w, vapourOut, 0.5, vapourIn)))
    return false;
  const double vsv = w.V;
  const double pLow = pressureAt(w, vsl), pHigh = pressureAt(w, vsv);
  if (!(vsl < vsv) || !(pHigh > pLow))
    return false;
  // the root of P(V) = p on a falling branch [lo, hi], to the last digit of V
  auto root = [&w](double lo, double hi, double p) {
    double flo = pressureAt(w, lo) - p;
    for (int i = 0; i < 200; ++i) {
      const double m = 0.5 * (lo + hi);
      if (!(m > lo && m < hi))
        break;
      const double fm = pressureAt(w, m) - p;
      if ((fm > 0) == (flo > 0)) {
        lo = m;
        flo = fm;
      } else {
        hi = m;
      }
    }
    return 0.5 * (lo + hi);
  };
  auto area = [&w](double vl, double vv, double p) { return loopArea(w, vl, vv, p); };
  double lo = pLow, hi = pHigh;
  p = 0.5 * (lo + hi);
  for (int i = 0; i < 100; ++i) {
    vl = root(0.7 * vc, vsl, p);
    vv = root(vsv, 1.6 * vc, p);
    const double s = area(vl, vv, p);
    (s > 0 ? lo : hi) = p;
    double next = p + s / (vv - vl);
    if (!(next > lo && next < hi))
      next = 0.5 * (lo + hi);
    if (s == 0 || std::fabs(next - p) <= 1e-15 * p || hi - lo <= 1e-15 * hi)
      break;
    p = next;
  }
  // two roots of that pressure on the falling branches, either side of the loop
  if (!(vl < vsl && vv > vsv) || !(vl > 0.7 * vc && vv < 1.6 * vc))
    return false;
  for (double v : {vl, vv})
    if (!(std::fabs(pressureAt(w, v) - p) <= 1e-12 * p))
      return false;
  // a pair resolved: its volumes, each to the digits the rounding of P over dP/dV leaves
  // (roundingOfVolumeAtP, digitsHeld), a unit of the last of those apart at least, so that they
  // print apart (IAPWS-95 1e-7 K below its Tc: 55.94 and 55.96 cm3/mol, 0.019 apart; 1e-8 K
  // below 0.007 apart, held to three digits)
  int digits = 17;
  for (double v : {vl, vv}) {
    w.volume(v);
    w.calculate_state_functions();
    digits = std::min(digits, digitsHeld(roundingOfVolumeAtP(w), 17));
  }
  return vv - vl >= std::pow(10.0, std::floor(std::log10(vv)) - digits + 1);
}

// w left holding the saturated pair (vl, vv) at its temperature: at volume v, P the pair's
// pressure p (Pa, not the pressure at v), its state functions those at v, the flag clear.
void holdSaturatedPair(WaterEOS& w, double vl, double vv, double v, double p)
{
  w.Vl = vl;
  w.Vv = vv;
  w.volume(v);
  w.calculate_state_functions();
  w.P = p;
  w.errorflag = 0;
}

// The saturation at T next to the critical point by Maxwell's equal areas (equalAreasOf), for
// the few microkelvin below it where the two phases' Gibbs energies differ by less than their
// rounding (1e-12 J/mol 1e-5 K below HGK's Tc) but the loop of the isotherm stands above the
// rounding of P. Vl, Vv and P of the phase; false where none holds. The last outcome is kept
// per thread for callers that ask again at the same T (each saturated side in turn, a
// bisection's last temperature), for the same equation: the model's kind, name, components,
// composition and critical point.
bool equalAreasNextToTheCriticalPoint(WaterEOS& w, double t)
{
  if (!(w.Vc > 0) || !(t > 0) || !(t < w.criticalTemperature))
    return false;
  struct Outcome {
    const std::type_info* kind = nullptr;
    std::string equation;
    std::vector<double> x;
    double t = 0, tc = 0, vc = 0;
    bool found = false;
    double vl = 0, vv = 0, p = 0;
  };
  thread_local Outcome last;
  std::string equation = w.model_name ? w.model_name : "";
  for (int i = 0; i < w.n && w.componentName; ++i)
    equation += std::string("|") + (w.componentName[i] ? w.componentName[i] : "");
  const std::vector<double> x = w.x ? std::vector<double>(w.x, w.x + std::max(w.n, 0))
                                     : std::vector<double>();
  w.temperature(t);
  w.calculate_fixed_parameters();
  if (!(last.kind && *last.kind == typeid(w) && last.equation == equation && last.x == x &&
        last.t == t && last.tc == w.criticalTemperature && last.vc == w.Vc)) {
    last = Outcome{&typeid(w), equation, x, t, w.criticalTemperature, w.Vc};
    last.found = equalAreasOf(w, last.vl, last.vv, last.p);
  }
  if (!last.found)
    return false;
  holdSaturatedPair(w, last.vl, last.vv, last.vv, last.p);
  return true;
}

// Within this (K) below the model's critical temperature the Newton solve of the saturation
// can stop on a pair of equal pressures whose Gibbs energies agree only to their rounding, off
// the equilibrium (Anderko's equation 3e-5 K below its Tc: a pair leaving 6 % of the loop's
// area unbalanced); there the pair must also bound equal areas.
constexpr double kAreasCheckedBelowTc = 0.1;


// Along the saturation curve, from the entropy of the saturated liquid.
StartValues boilingStartFromS(double s)
{
  const double s2 = s * s, s3 = s2 * s, s4 = s3 * s, s5 = s4 * s, s6 = s5 * s, s7 = s6 * s;
  if (s < 75)
    return {272.809435639882 + 3.61657409435044 * s + 0.0358798509493856 * s2 -
                0.000716369397836898 * s3 + 1.96926029311812e-5 * s4 -
                1.77614513495698e-7 * s5,
            17.9500519187534 - 0.0116717867408128 * s + 0.00420681665257632 * s2 -
                6.46664628501754e-5 * s3 - 6.0741575953088e-6 * s4 + 3.19751238017353e-7 * s5 -
                5.32504485402132e-9 * s6 + 3.07047531925185e-11 * s7,
            std::exp(15.0632965977561 - 0.241334038378774 * s + 0.0019215671889041 * s2 -
                     7.82407081410107e-6 * s3)};
  return {-8162.16910307568 + 327.931167518129 * s - 4.06728487448141 * s2 +
              0.0168072835108196 * s3,
          5923.04953720138 - 221.898890199353 * s + 2.74960362345052 * s2 -
              0.0111529653048284 * s3,
          -11646.5800860348 + 498.890537425223 * s - 6.95143730640958 * s2 +
              0.031793914208601 * s3};
}

// Along the saturation curve, from the entropy of the saturated vapour.
StartValues condensationStartFromS(double s)
{
  const double s2 = s * s, s3 = s2 * s, s4 = s3 * s, s5 = s4 * s, s6 = s5 * s, s7 = s6 * s;
  if (s > 100)
    return {67050.9607499825 - 3930.6319119258 * s + 96.9607424595208 * s2 -
                1.29242031505048 * s3 + 0.0100716278986271 * s4 - 4.60319681514262e-5 * s5 +
                1.14586979094807e-7 * s6 - 1.2013985726709e-10 * s7,
            6067.81008947628 - 298.939842886778 * s + 6.39347559402213 * s2 -
                0.0762721969385503 * s3 + 0.000545847609681267 * s4 -
                2.33656985229852e-6 * s5 + 5.52826958659407e-9 * s6 -
                5.56931827412391e-12 * s7,
            std::exp(-583.455663841018 + 32.1835495154806 * s - 0.739677756230716 * s2 +
                     0.00922636561450297 * s3 - 6.74919800944211e-5 * s4 +
                     2.90664747041139e-7 * s5 - 6.84406316491518e-10 * s6 +
                     6.812170821675e-13 * s7)};
  // a polynomial, not an exponential, in this range
  return {8616.70768919304 - 366.754736361379 * s + 6.22155669998808 * s2 -
              0.0458878624662881 * s3 + 0.000123227303791319 * s4,
          9810.34936892436 - 406.879187074155 * s + 6.39912405979372 * s2 -
              0.0450014030740732 * s3 + 0.000119146538621841 * s4,
          47399.2744549282 - 2250.43030208195 * s + 40.1641427914553 * s2 -
              0.319576845383153 * s3 + 0.000958647753314745 * s4};
}

// Start of the spinodal of entropy s: temperature (K) and volume (cm3/mol) on the liquid
// branch (s below the critical entropy) or the vapour branch.
void spinodalStartFromS(double s, bool liquid, double& T0, double& V0)
{
  const double s2 = s * s, s3 = s2 * s, s4 = s3 * s;
  if (liquid) {
    T0 = s < 70 ? 273.31 + 2.9752 * s + 0.029106 * s2 : -994.82 + 41.32 * s - 0.25985 * s2;
    V0 = s < 72 ? 19.45 + 0.070541 * s + 0.0028145 * s2 - 1.1875e-4 * s3 + 1.5629e-6 * s4
                : 2.5352 * s - 147.05;
    return;
  }
  if (s < 88)
    T0 = 18787 - 682.65 * s + 8.5655 * s2 - 0.035835 * s3;
  else if (s < 113)
    T0 = 2760.5 - 34.068 * s + 0.11269 * s2;
  else
    T0 = 270;
  if (s < 114)
    V0 = std::exp(104.47 - 3.2079 * s + 0.03284 * s2 - 1.0531e-4 * s3);
  else if (s < 124)
    V0 = -5.1551e8 + 14230000 * s - 131250 * s2 + 404.76 * s3;
  else
    V0 = 7.0893e8 - 11697000 * s + 48393 * s2;
}

// The critical volume and temperature of the model of w (those of water for a model without
// its own).
double ownCriticalVolume(const WaterEOS& w)
{
  return w.Vc > 0 ? w.Vc : WaterEOS::kCriticalVolume;
}

double ownCriticalTemperature(const WaterEOS& w)
{
  return w.criticalTemperature > 0 ? w.criticalTemperature : WaterEOS::kTc;
}

// Whether the state of w is a liquid-side point at p (bar): denser than the model's critical
// volume, its pressure within 1e-6 of p.
bool onTheLiquidSideAt(const WaterEOS& w, double p)
{
  // near the fitted liquid spinodal of its temperature (about the model's own critical point):
  // far denser, the equation's turns are no spinodal of water (IAPWS-95 has one at 248.7 K,
  // 6.4 cm3/mol and 215.74 bar)
  const double vc = ownCriticalVolume(w);
  const double fitted = getLiquidSpinodalVolume(w.T + WaterEOS::kTc - ownCriticalTemperature(w));
  return w.V > 0 && w.V < vc && fitted > 0 &&
         w.V > 0.9 * std::fmin(fitted, fitted * vc / WaterEOS::kCriticalVolume) &&
         std::fabs(1e-5 * w.P - p) <= 1e-6 * std::fmax(1.0, std::fabs(p));
}

// The liquid spinodal of w at p (bar) by halving a bracket of temperatures about T0 (K), each
// point solved at its temperature in V alone from the fitted spinodal volume: the liquid
// spinodal's pressure rises with T up to the critical point. errorflag is set when no bracket
// is found or the point found is not at p on the liquid side; the state functions are those
// of the point.
void liquidSpinodalByBisection(WaterEOS& w, double p, double T0)
{
  // each model about its own critical point: water's fitted spinodal volume taken as far below
  // water's critical temperature, then (where a model's isotherm has more than one extremum
  // there, as HGK's within a kelvin of its critical point) scaled by the critical volumes
  const double tc = ownCriticalTemperature(w), vc = ownCriticalVolume(w);
  const double shift = WaterEOS::kTc - tc;
  // A_VV at (t, v), NaN where it is not evaluated
  auto curvature = [&w](double t, double v) {
    w.temperature(t);
    double f = 0, dfdV = 0;
    w.evaluationError = 0;
    w.equationForCalculatingSpinodal0(v, f, dfdV);
    const bool ok = w.evaluationError == 0 && std::isfinite(f);
    w.evaluationError = 0;
    return ok ? f : std::nan("");
  };
  // the liquid spinodal's pressure (bar) at t, NaN where it is not found on the liquid branch;
  // within a few microkelvin of tc the fitted starts can miss it where the last spinodal
  // found, a neighbour, does not
  double lastFound = 0;
  auto spinodalPressure = [&](double t) {
    const double v0 = getLiquidSpinodalVolume(t + shift);
    for (double start : {v0, v0 * vc / WaterEOS::kCriticalVolume, lastFound}) {
      if (!(start > 0))
        continue;
      w.errorflag = 0;
      w.calculateSpinodalPoint(t, start);
      if (!w.errorflag && std::isfinite(w.P) && w.V > 0 && w.V < vc && w.A_VVV < 0) {
        lastFound = w.V;
        return 1e-5 * w.P;
      }
    }
    // within a few millikelvins of tc the Newton solve of A_VV = 0 stalls where A_VVV vanishes
    // too: the spinodal is halved between the stable liquid (A_VV > 0) and the critical volume,
    // which lies inside the spinodals below tc (A_VV < 0)
    double dense = 0.8 * vc, light = vc;
    if (!(t < tc) || !(curvature(t, dense) > 0) || !(curvature(t, light) < 0))
      return std::nan("");
    for (int k = 0; k < 200 && light - dense > 1e-14 * vc; ++k) {
      const double mid = 0.5 * (dense + light);
      const double f = curvature(t, mid);
      if (std::isnan(f))
        return std::nan("");
      (f > 0 ? dense : light) = mid;
    }
    w.errorflag = 0;
    w.temperature(t);
    w.volume(dense);
    w.calculate_pressure();
    return !w.errorflag && std::isfinite(w.P) ? 1e-5 * w.P : std::nan("");
  };
  // the model's critical point, the liquid spinodal's end: its pressure (bar) as the model
  // gives it, a few 1e-8 bar off the critical pressure it quotes
  w.errorflag = 0;
  w.temperature(tc);
  w.volume(vc);
  w.calculate_pressure();
  const double pCritical = w.errorflag ? std::nan("") : 1e-5 * w.P;
  const double pQuoted = 1e-5 * w.criticalPressure;
  if (std::isfinite(pCritical) && p >= std::fmin(pCritical, pQuoted) - 1e-9 * p &&
      p <= std::fmax(pCritical, pQuoted) + 1e-9 * p) {
    // at the critical pressure the liquid spinodal is the critical point
    w.temperature(tc);
    w.volume(vc);
    w.calculate_pressure();
    w.calculate_state_functions();
    w.errorflag = 0;
    return;
  }
  // the bracket ends just below the model's critical point, where the liquid spinodal ends
  const double top = tc - 1e-3;
  double hi = std::fmin(T0 - shift + 2, top), lo = hi - 2;
  double pHi = spinodalPressure(hi), pLo = spinodalPressure(lo);
  for (int k = 0; k < 8 && pHi < p && hi < top; ++k) {
    lo = hi;
    pLo = pHi;
    hi = std::fmin(hi + 2, top);
    pHi = spinodalPressure(hi);
  }
  // the last millikelvin below tc holds the last few thousandths of a bar below the critical
  // pressure (the spinodal rises some 2.6 bar/K there): the top moves closer to tc, down to
  // 1e-9 K (a few 1e-9 bar below the critical pressure)
  for (double gap = 1e-4; pHi < p && hi >= top && gap >= 1e-9; gap *= 0.1) {
    const double closer = tc - gap;
    const double pCloser = spinodalPressure(closer);
    if (std::isnan(pCloser))
      break;
    lo = hi;
    pLo = pHi;
    hi = closer;
    pHi = pCloser;
  }
  if (pHi < p && hi >= top && pCritical >= p) {
    // closer still: the critical point closes the bracket
    lo = hi;
    pLo = pHi;
    hi = tc;
    pHi = pCritical;
  }
  for (int k = 0; k < 8 && pLo > p; ++k) {
    hi = lo;
    pHi = pLo;
    lo -= 4 << k;
    pLo = spinodalPressure(lo);
  }
  if (!(pLo <= p) || !(pHi >= p)) {
    w.errorflag = 1;
    return;
  }
  for (int k = 0; k < 100 && hi - lo > 1e-10 * hi; ++k) {
    const double t = 0.5 * (lo + hi);
    const double pt = spinodalPressure(t);
    if (std::isnan(pt)) {
      w.errorflag = 1;
      return;
    }
    (pt < p ? lo : hi) = t;
  }
  spinodalPressure(0.5 * (lo + hi));
  if (w.errorflag || !onTheLiquidSideAt(w, p)) {
    w.errorflag = 1;
    return;
  }
  w.calculate_state_functions();
  w.errorflag = 0;
}

bool saturationBelowTheCriticalPointAtP(WaterEOS& w, double p)
{
  // within a bar of the model's critical pressure the pressure solves lose the two phases that
  // the solve at T still holds (IAPWS-95 up to 1e-5 K below Tc, 220.639973 bar, 55.86 and
  // 56.04 cm3/mol): the temperature whose saturation pressure is p, by bisection below Tc, or
  // below the highest temperature whose pair the model resolves where it states one
  // (IAPWS-95's 7e-8 K below its Tc, 1.9e-7 bar below its Pc). Without that the critical
  // pressure itself (to 1e-9) is the critical point; a pressure between the last resolved
  // saturation and it has none (that saturation, 1e-7 of P off, stood for it: HGK 3e-7 bar
  // below its Pc held the pair of 1.3e-7 bar lower)
  const double pc = 1e-5 * w.criticalPressure;
  const bool stated = w.highestResolvedSaturationT > 0;
  const double tc = stated ? w.highestResolvedSaturationT : w.criticalTemperature;
  if (!(p < pc * (stated ? 1 : 1 - 1e-9)) || !(p > pc - 1) || !(tc > 0))
    return false;
  // both saturated phases mechanically stable, A_VV > 0 (next to HGK's and Keenan's critical
  // points a pair of equal areas can end on a rising stretch of a twice-looped isotherm); the
  // state is kept
  const auto stable = [&w] {
    const double v = w.V, pressure = w.P;
    const bool both = avvOf(w, w.Vl) > 0 && avvOf(w, w.Vv) > 0;
    w.volume(v);
    w.calculate_state_functions();
    w.P = pressure;
    return both;
  };
  const auto held = [&w, p, &stable] { return w.holdsSaturationAtP(p) && stable(); };
  // the model's pair at t; one refused as none of water's still places its pressure on the
  // model's curve for the bisection (its flag cleared), and says so
  const auto solveAt = [&w](double t) {
    w.pairRefusal.clear();
    w.solveSaturationAtT(t);
    const bool refused = w.errorflag != 0 && !w.pairRefusal.empty() && w.pairRefusedT == t;
    if (refused)
      w.errorflag = 0;
    return refused;
  };
  // the pair found at p: served, or refused with its reason kept
  const auto found = [&w, &held](bool refused) {
    if (!refused)
      return held();
    if (held())
      w.errorflag = 1;
    return false;
  };
  double lo = tc - 1, hi = tc;
  solveAt(lo);
  if (!w.holdsSaturationAtT(lo) || !(1e-5 * w.P < p))
    return false;
  for (int k = 0; k < 200 && hi - lo > 1e-13 * tc; ++k) {
    const double t = 0.5 * (lo + hi);
    const bool refused = solveAt(t);
    // P to 1e-12 (T to some 1e-10 K): 1e-9 left T 4e-8 K off and the liquid 1.4e-6 of its
    // volume off the saturation at T (Anderko's equation 3e-5 K below its Tc)
    if (w.holdsSaturationAtT(t) && std::fabs(1e-5 * w.P - p) <= 1e-12 * p)
      return found(refused);
    // a temperature whose two phases are not resolved counts as above
    (w.holdsSaturationAtT(t) && 1e-5 * w.P < p ? lo : hi) = t;
  }
  bool refused = solveAt(lo);
  if (std::fabs(1e-5 * w.P - p) <= 1e-12 * p)
    return found(refused);
  // the highest resolved temperature itself, whose pressure printed (rounded down) is served
  if (!stated)
    return false;
  refused = solveAt(tc);
  return w.holdsSaturationAtT(tc) && std::fabs(1e-5 * w.P - p) <= 1e-12 * p && found(refused);
}

}  // namespace

bool WaterEOS::holdsTwoPhases() const
{
  // the liquid denser and the vapour lighter than the critical fluid: a pair of nearly equal
  // volumes on one side is no coexistence
  return std::isfinite(Vl) && Vl > 0 && std::isfinite(Vv) && Vv > Vl * (1 + 1e-9) &&
         (!(Vc > 0) || (Vl <= Vc && Vv >= Vc));
}

bool WaterEOS::holdsSaturationAtP(double p) const
{
  return errorflag == 0 && std::isfinite(T) && T > 0 && holdsTwoPhases() &&
         std::fabs(1e-5 * P - p) <= 1e-7 * p;
}

bool WaterEOS::boundsEqualAreas(double t)
{
  if (!(t < criticalTemperature) || !(criticalTemperature - t < kAreasCheckedBelowTc))
    return true;
  // to the rounding of P: 1e-12 of p (Vv - Vl) (HGK's and Keenan's loops 1e-5 K below their Tc
  // are a few 1e-10 J/mol, their imbalance at best some 1e-12)
  const double v = V, t0 = T, p = P;
  temperature(t);
  double size = 0;
  const double net = loopArea(*this, Vl, Vv, p, &size);
  temperature(t0);
  volume(v);
  calculate_state_functions();
  P = p;
  return std::fabs(net) <= 1e-4 * size + 1e-12 * p * (Vv - Vl);
}

namespace {

// Within this (K) below the model's critical temperature the saturated pair is taken from the
// loop's equal areas, from P alone: the two phases' Gibbs energies, some RT each, agree to
// their rounding (1e-12 J/mol) over a loop of a few 1e-8 J/mol (IAPWS-95 1e-4 K below its
// Tc), which leaves their pair off by some 1e-7 of V (Vl 55.65579151 for 55.65579660
// cm3/mol); the areas of P(V) - p hold two digits more.
constexpr double kAreasSolvedBelowTc = 0.01;

// Within this (K) below the model's critical temperature, beyond kAreasSolvedBelowTc, the pair
// found by the Gibbs energies is moved onto the loop's equal areas: the Gibbs energies, some
// RT each, agree to 4e-15 RT, which over a loop of Vv - Vl leaves the pressure off by
// 4e-15 RT / (Vv - Vl) (IAPWS-95 0.05 K below Tc: its volumes 1.6e-10 off, 8 times what P's
// rounding leaves); 1 K below, 3e-13 off, near P's rounding.
constexpr double kAreasPolishedBelowTc = 1.0;

// The saturated pair of w at t moved by Newton steps on the loop's area of P(V) - p (it falls
// by Vv - Vl per unit of p), each volume the root of the new p next to the last; kept where
// the steps close in and the pair stays within 1e-8 of the one found. Whether it was moved.
bool polishTheSaturatedPairByAreas(WaterEOS& w, double t)
{
  const double gap = w.criticalTemperature - t;
  if (!(gap >= kAreasSolvedBelowTc && gap < kAreasPolishedBelowTc) || !w.holdsSaturationAtT(t))
    return false;
  const double vl0 = w.Vl, vv0 = w.Vv, v0 = w.V, p0 = w.P;
  w.temperature(t);
  w.calculate_fixed_parameters();
  // the root of P(V) = p next to v, by Newton steps on a centred slope
  const auto rootNear = [&w](double v, double p) {
    for (int k = 0; k < 20; ++k) {
      const double f = pressureAt(w, v) - p, h = 1e-7 * v;
      const double slope = (pressureAt(w, v + h) - pressureAt(w, v - h)) / (2 * h);
      if (f == 0 || !(slope < 0))
        break;
      const double step = f / slope;
      v -= step;
      if (std::fabs(step) <= 1e-16 * v)
        break;
    }
    return v;
  };
  double vl = vl0, vv = vv0, p = p0;
  bool closed = false;
  for (int i = 0; i < 8 && !closed; ++i) {
    const double step = loopArea(w, vl, vv, p) / (vv - vl);
    if (!std::isfinite(step))
      break;
    p += step;
    vl = rootNear(vl, p);
    vv = rootNear(vv, p);
    closed = std::fabs(step) <= 1e-15 * p;
  }
  const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-8 * std::fabs(b); };
  if (closed && near(vl, vl0) && near(vv, vv0) && near(p, p0) && vl < vv) {
    holdSaturatedPair(w, vl, vv, vv, p);
    return true;
  }
  holdSaturatedPair(w, vl0, vv0, v0, p0);
  return false;
}

// The saturated pair of w at t, found by its Gibbs energies, taken again from the loop's
// equal areas next to the critical point (kAreasSolvedBelowTc), where these hold a pair of
// the same pressure to 1e-9; the pair found is kept otherwise. Whether the areas' pair holds.
bool takeEqualAreasNextToTheCriticalPoint(WaterEOS& w, double t)
{
  if (!(t < w.criticalTemperature) || !(w.criticalTemperature - t < kAreasSolvedBelowTc))
    return false;
  const double vl = w.Vl, vv = w.Vv, v = w.V, p = w.P;
  if (equalAreasNextToTheCriticalPoint(w, t) && w.holdsSaturationAtT(t) &&
      std::fabs(w.P - p) <= 1e-9 * p)
    return true;
  w.temperature(t);
  holdSaturatedPair(w, vl, vv, v, p);
  return false;
}

// The saturation of w at p (bar) as solved at P, its pair taken again from the loop's equal
// areas next to the critical point (takeEqualAreasNextToTheCriticalPoint) at a temperature
// moved until that pair's pressure is p: a solve that holds p to 1e-7 (holdsSaturationAtP)
// leaves T some 1e-8 K off there (dP/dT 2.7 bar/K), the volumes off in their fourth digit 1e-7
// K below IAPWS-95's Tc. Secant steps on T from the Clapeyron slope (Sv - Sl) / (Vv - Vl), the
// closest pair kept. Whether the areas' pair holds.
bool takeEqualAreasAtP(WaterEOS& w, double p)
{
  if (!takeEqualAreasNextToTheCriticalPoint(w, w.T))
    return false;
  struct Pair {
    double t, vl, vv, p;
  };
  const double target = 1e5 * p;
  const auto now = [&w] { return Pair{w.T, w.Vl, w.Vv, w.P}; };
  Pair best = now(), last = best;
  const double v = w.V;
  w.volume(best.vl);
  w.calculate_state_functions();
  const double sl = w.S;
  w.volume(best.vv);
  w.calculate_state_functions();
  double slope = (w.S - sl) / (best.vv - best.vl);
  w.volume(v);
  // P to its last few binary digits (the areas' pressure is resolved to about that)
  const double enough = 4 * (std::nextafter(target, HUGE_VAL) - target);
  for (int k = 0, worse = 0; k < 40 && worse < 3 && std::fabs(best.p - target) > enough; ++k) {
    if (!(slope > 0) || !std::isfinite(slope))
      break;
    double t = last.t - (last.p - target) / slope;
    if (!(t < w.criticalTemperature))
      t = 0.5 * (last.t + w.criticalTemperature);
    if (t == last.t)
      break;
    w.solveSaturationAtT(t);
    if (!w.holdsSaturationAtT(t) || !w.holdsSaturationAtP(p))
      break;
    const Pair next = now();
    if (next.p != last.p)
      slope = (next.p - last.p) / (next.t - last.t);
    if (std::fabs(next.p - target) < std::fabs(best.p - target)) {
      best = next;
      worse = 0;
    } else {
      ++worse;
    }
    last = next;
  }
  w.temperature(best.t);
  holdSaturatedPair(w, best.vl, best.vv, best.vv, best.p);
  return true;
}

// The relative rounding of a saturation pressure as printed (ten significant digits, half a
// unit of the last), with a margin.
constexpr double kPrintedPressureRounding = 1e-9;

// The model's lowest saturated state (lowestSaturationTemperature) held by w for p (bar) from
// its own pressure down by the rounding of that pressure printed (kPrintedPressureRounding):
// such a p, typed back from psat at that temperature, solves to a temperature just below it,
// where the model has no saturation (Anderko's 2.052585965 bar, 4e-11 K below 394.81 K).
// Whether it holds; where it does not, w is left as it was, with its refusal.
bool lowestSaturationAtP(WaterEOS& w, double p)
{
  const double t = w.lowestSaturationTemperature;
  if (!(t > 0) || !(p > 0))
    return false;
  const double t0 = w.T, v0 = w.V, vl0 = w.Vl, vv0 = w.Vv, p0 = w.P;
  const int flag = w.errorflag;
  const std::string why = w.refusal;
  w.errorflag = 0;
  w.solveSaturationAtT(t);
  if (w.holdsSaturationAtT(t) && p >= 1e-5 * w.P * (1 - kPrintedPressureRounding) &&
      w.holdsSaturationAtP(p))
    return true;
  w.temperature(t0);
  holdSaturatedPair(w, vl0, vv0, v0, p0);
  w.errorflag = flag;
  w.refusal = why;
  return false;
}

// Why a saturation solve at p (bar) failed just below the model's critical pressure, within
// 1e-3 of it (the saturated volumes close in there), with the highest pressure served (bar,
// NaN where unstated); empty elsewhere.
std::string unresolvedBelowTheCriticalPressure(const WaterEOS& w, double p, double highest)
{
  // the saturated volumes close in towards the critical point: a solve that fails that close
  // below it has met two phases it cannot tell apart
  const double Pc = 1e-5 * w.criticalPressure;
  if (!(p < Pc) || !(Pc - p < 1e-3 * Pc))
    return "";
  CNumericLocale c;
  const std::string why =
      formatC("at %.12g bar, %.2g bar below the critical pressure of %s (%.12g bar), its "
              "saturated water and steam lie too close together for the saturation solve "
              "to tell them apart",
              printable(p), Pc - p, w.model_name ? w.model_name : "the model", Pc);
  // the highest pressure served, which typed back is served
  return !(highest < p) ? why : why + formatC(" (it gives them up to %.10g bar)", highest);
}

// Why a saturation at p (bar), at or above the critical pressure of a model whose own critical
// point lies no higher than water's, is refused: none there, with the hottest pair the model
// serves; empty where that pair is not found. The phase's state is kept.
std::string noSaturationAboveTheCriticalPressure(WaterEOS& w, double p)
{
  const double served = w.hottestServedSaturationOfWater();
  if (!std::isfinite(served))
    return "";
  double top = std::nan("");
  {
    const KeptState kept(w);
    w.errorflag = 0;
    w.solveSaturationAtT(served);
    if (w.holdsSaturationAtT(served))
      top = 1e-5 * w.P;
  }
  if (!std::isfinite(top))
    return "";
  CNumericLocale c;
  const double Pc = 1e-5 * w.criticalPressure;
  return formatC("%s has no saturation at or above its critical pressure, %.10g bar: it serves "
                 "saturated pairs up to %.10g K, where it boils at %.10g bar; none at %s bar",
                 w.model_name ? w.model_name : "the model", Pc, served, top,
                 numberBeyondBound("%.*g", 10, p, Pc).c_str());
}

}  // namespace

bool WaterEOS::heldSaturationAtP(double p)
{
  // a pair at P whose loop's areas do not cancel is no equilibrium, as at T; next to the
  // critical point the pair is the one the areas give at its T, as at T
  if (!holdsSaturationAtP(p) || beyondResolvedSaturation(T) || !boundsEqualAreas(T))
    return false;
  takeEqualAreasAtP(*this, p);
  return true;
}

bool WaterEOS::solveSaturationFromPAt(double p, const SaturationStart& start)
{
  Vl0 = start.Vl;
  Vv0 = start.Vv;
  calculate_saturation_temperature(1e5 * p, start.T);
  if (heldSaturationAtP(p))
    return true;
  errorflag = 1;
  return false;
}

void WaterEOS::solveSaturationFromP(double p)
{
  pairRefusal.clear();
  solvePairFromP(p);
  if (errorflag == 0 && refusesSaturatedPair())
    errorflag = 1;
  // a pair at p refused as none of water's is the reason, and says where pairs are served; a
  // pair at or above the model's critical temperature is none
  if (errorflag != 0 && !pairRefusal.empty() && std::fabs(1e-5 * pairRefusedP - p) <= 1e-6 * p &&
      pairRefusedT < criticalTemperature)
    refusal = saturatedPairRefusalAt(pairRefusedT);
  // else above the hottest pair served, next to water's critical temperature
  else if (errorflag != 0 && highestSaturationTemperature() > 0) {
    if (std::string why = waterHasNoSaturationAtP(p); !why.empty())
      refusal = std::move(why);
  }
  // else at or above the model's own critical pressure
  else if (errorflag != 0 && !(p < 1e-5 * criticalPressure))
    if (std::string why = noSaturationAboveTheCriticalPressure(*this, p); !why.empty())
      refusal = std::move(why);
}

std::string WaterEOS::waterHasNoSaturationAtP(double p)
{
  const double highest = highestSaturationTemperature();
  if (!(highest > 0) || !(p > 0) || !std::isfinite(p))
    return "";
  // the model's pair at water's critical temperature, solved on its own; the phase's state and
  // status stay
  double top = 0, served = 0;
  // a hottest pair below water's critical temperature: the pressure (bar) of the model's own
  // pair at 647.096 K, which it refuses; above it the model boils above water's Tc, below it
  // between its hottest pair and water's Tc
  double atWatersTc = std::nan("");
  {
    const KeptState kept(*this);
    top = highestResolvedSaturationPressure();
    served = hottestServedSaturationOfWater();
    if (std::isfinite(served) && served < kTc && p > top) {
      errorflag = 0;
      pairRefusal.clear();
      solveSaturationAtT(kTc);
      if (!pairRefusal.empty())
        atWatersTc = 1e-5 * pairRefusedP;
      else if (errorflag == 0)
        atWatersTc = 1e-5 * P;
    }
  }
  if (!(p > top))
    return "";
  CNumericLocale c;
  const char* model = model_name ? model_name : "the model";
  const std::string none = numberBeyondBound("%.*g", 10, p, top);
  // where the model boils below 647.096 K at p, or water boils at p (up to its critical
  // pressure, 220.64 bar), its saturation ends at its hottest pair, for its pairs are none of
  // water's there, not for water's critical temperature
  if (std::isfinite(served) && served < kTc && (!(p > atWatersTc) || !(p > 1e-5 * kPc)))
    return formatC("%s serves saturated pairs up to %.10g K, where it boils at %.10g bar: its "
                   "saturation ends at that hottest pair, above which each pair it gives is none "
                   "of water's; none at %s bar",
                   model, served, top, none.c_str());
  return formatC("water has no saturation above its critical temperature, 647.096 K: %s serves "
                 "saturated pairs up to %.10g K, where it boils at %.10g bar; none at %s bar",
                 model, served, top, none.c_str());
}

void WaterEOS::solvePairFromP(double p)
{
  const SolveInProgress solving;  // its start values and trials say nothing of their own
  // the first pair at p refused as none of water's, kept through the trials that follow (at
  // other temperatures and pressures: the model's Tc, its highest resolved pair)
  struct PairAtP {
    std::string why;
    double t = 0, p = 0;
  } refusedAtP;
  const auto keepRefusalAtP = [this, p, &refusedAtP] {
    if (refusedAtP.why.empty() && !pairRefusal.empty() &&
        std::fabs(1e-5 * pairRefusedP - p) <= 1e-6 * p)
      refusedAtP = {pairRefusal, pairRefusedT, pairRefusedP};
  };
  const auto held = [this, p, &keepRefusalAtP] {
    const bool h = heldSaturationAtP(p);
    keepRefusalAtP();
    return h;
  };
  // the trials in turn, until one holds
  [&] {
    initializeSaturationVolumesFromP("H2O", p);
    const double T0 = T;
    calculate_saturation_temperature(1e5 * p, T0);
    if (held() || !(p > 0) || !std::isfinite(p))
      return;
    // the fitted vapour volume (ten times too large below 8 bar) can mislead the solve
    initializeSaturationVolumesFromP("H2O", p);
    Vv0 = kGasConstant * T0 / (1e5 * p);
    calculate_saturation_temperature(1e5 * p, T0);
    if (held())
      return;
    // from the auxiliary equations: of water, and about the model's own critical point, where
    // the fits of the reference water end
    std::vector<SaturationStart> starts;
    if (p < 1e-5 * kPc)
      starts.push_back(saturationStartOfWaterAtP(p));
    if (p < 1e-5 * criticalPressure)
      starts.push_back(saturationStartAboutTheCriticalPointAtP(p));
    for (const SaturationStart& start : starts) {
      const bool solved = solveSaturationFromPAt(p, start);
      keepRefusalAtP();
      if (solved)
        return;
    }
    // an isotherm the Newton solve cannot cross (two unstable parts next to the critical
    // point): the temperature at which the stable root changes side
    if (!starts.empty() && saturationFromStableRootsAtP(p, starts.back().T) && held())
      return;
    const bool below = saturationBelowTheCriticalPointAtP(*this, p);
    keepRefusalAtP();
    if (below) {
      takeEqualAreasAtP(*this, p);
      return;
    }
    if (lowestSaturationAtP(*this, p))
      return;
    keepRefusalAtP();
    const double highest = 1e-5 * criticalPressure - p < 1e-3 * criticalPressure * 1e-5
                               ? highestResolvedSaturationPressure()
                               : std::nan("");
    errorflag = 1;
    if (std::string why = unresolvedBelowTheCriticalPressure(*this, p, highest); !why.empty())
      refusal = std::move(why);
  }();
  if (errorflag != 0 && !refusedAtP.why.empty()) {
    pairRefusal = refusedAtP.why;
    pairRefusedT = refusedAtP.t;
    pairRefusedP = refusedAtP.p;
  }
}

bool WaterEOS::holdsSaturationAtT(double t) const
{
  return errorflag == 0 && T == t && std::isfinite(P) && P > 0 && holdsTwoPhases();
}

bool WaterEOS::holdsSaturatedPairAtT(double t)
{
  return holdsSaturationAtT(t) && boundsEqualAreas(t) && FluidPhase::holdsSaturatedPairAtT(t);
}

double WaterEOS::saturationPressureStart(double t)
{
  return saturationPressureAboutTheCriticalPoint(t);
}

double WaterEOS::waterSaturationPressureStart(double t) const
{
  // water's own pressure below its critical point
  return t < kTc - 10 ? saturationPressureWagnerPruss(t)
                      : saturationPressureAboutTheCriticalPoint(t);
}

void WaterEOS::solveSaturationAtT(double t)
{
  solvePairAtT(t);
  if (errorflag == 0 && refusesSaturatedPair())
    errorflag = 1;
}

void WaterEOS::solvePairAtT(double t)
{
  const SolveInProgress solving;  // its start values and trials say nothing of their own
  if (refusesSaturation(*this, t)) {
    temperature(t);
    errorflag = 1;
    return;
  }
  // above the highest temperature whose pair it resolves, no saturation (FluidPhase's solve
  // can stop on a pair there)
  if (beyondResolvedSaturation(t)) {
    temperature(t);
    errorflag = 1;
    return;
  }
  FluidPhase::solveSaturationAtT(t);
  if (!(t > 0) || !(t < criticalTemperature))
    return;
  // a pair of the right pressure whose areas do not cancel is no equilibrium: the isotherm's
  // loop has it
  const auto held = [this, t] { return holdsSaturatedPairAtT(t); };
  // a pair of cancelling areas refused as none of water's is the model's pair at t, which the
  // other starts would only find and refuse again
  if (errorflag != 0 && !pairRefusal.empty() && pairRefusedT == t) {
    errorflag = 0;
    const bool pair = held();
    errorflag = 1;
    if (pair)
      return;
  }
  if (holdsSaturationAtT(t)) {
    if (held()) {
      if (!takeEqualAreasNextToTheCriticalPoint(*this, t))
        polishTheSaturatedPairByAreas(*this, t);
      return;
    }
  } else {
    // from the auxiliary equations about the model's own critical point, then by the stable
    // roots from that start's pressure
    const SaturationStart start = saturationStartAboutTheCriticalPoint(t);
    Vl0 = start.Vl;
    Vv0 = start.Vv;
    temperature(t);
    calculate_saturation_pressure();
    if (held() || (saturationFromStableRootsAtT(t, 1e-5 * saturationPressureStart(t)) && held())) {
      if (!takeEqualAreasNextToTheCriticalPoint(*this, t))
        polishTheSaturatedPairByAreas(*this, t);
      return;
    }
  }
  // next to the critical point, by the isotherm's own loop
  if (criticalTemperature - t < std::fmax(kUnresolvedBelowTc, kAreasCheckedBelowTc) &&
      equalAreasNextToTheCriticalPoint(*this, t) && holdsSaturationAtT(t))
    return;
  temperature(t);
  errorflag = 1;
}

void WaterEOS::calculateTheSaturationTemperature(double p, char print)
{
  pairRefusal.clear();
  // the pressure fits of the start values, with the vapour fit at every pressure
  const double T0 = startTemperatureFromP(p);
  double vv = startVapourVolumeFromP(p);
  if (vv < 0)
    vv = 1e6;
  Vl0 = 1e-6 * startLiquidVolumeFromP(p);
  Vv0 = 1e-6 * vv;
  calculate_saturation_temperature(1e5 * p, T0);
  // a pair at p refused as none of water's, kept through the trials at other pressures below
  // (a pair at or above the model's critical temperature is none: no reason)
  const auto refusedAtP = [this, p] {
    return !pairRefusal.empty() && std::fabs(1e-5 * pairRefusedP - p) <= 1e-6 * p &&
           pairRefusedT < criticalTemperature;
  };
  const bool firstRefusedAtP = refusedAtP();
  const std::string firstRefusal = pairRefusal;
  const double firstRefusedT = pairRefusedT, firstRefusedP = pairRefusedP;
  // where those starts mislead the solve (the vapour start of 1 m3/mol below about 0.3 bar,
  // next to the critical point), the saturation at P as every water routine solves it; the
  // fitted start volumes stay; next to the critical point the pair the areas give at its T
  if (!heldSaturationAtP(p) && p > 0 && std::isfinite(p)) {
    const double liquidStart = Vl0, vapourStart = Vv0;
    solveSaturationFromP(p);
    Vl0 = liquidStart;
    Vv0 = vapourStart;
  }

  // a pair the model gives at p but refuses says why and where its pairs are served; one
  // refused on the way at another pressure is no reason for this one
  if (errorflag == 0 && refusesSaturatedPair())
    errorflag = 1;
  if (errorflag != 0 && !refusedAtP() && firstRefusedAtP) {
    pairRefusal = firstRefusal;
    pairRefusedT = firstRefusedT;
    pairRefusedP = firstRefusedP;
  }
  if (errorflag != 0 && refusedAtP()) {
    // the state left is the refused pair the reason names, not the last trial's
    const std::string why = saturatedPairRefusalAt(pairRefusedT);
    const std::string refusedPair = pairRefusal;
    const double refusedT = pairRefusedT, refusedP = pairRefusedP;
    solveSaturationAtT(refusedT);
    if (!(T == refusedT && std::isfinite(P) && Vl < Vv)) {
      temperature(refusedT);
      Vl = Vv = std::nan("");
    }
    errorflag = 1;
    pairRefusal = refusedPair;
    pairRefusedT = refusedT;
    pairRefusedP = refusedP;
    refusal = why;
  }
  // the enthalpies whatever the outcome: callers test errorflag, and a refused saturation
  // keeps its reason (the volume solves below would clear it)
  const int outcome = errorflag;
  const std::string why = refusal;
  CNumericLocale c;
  // the pair a failed solve left (195 K and 5 kbar in Anderko's at 0.5 bar) is no state the
  // model says anything of: its range refusal is not printed
  std::optional<SolveInProgress> quiet;
  if (outcome != 0)
    quiet.emplace();
  if (print)
    std::printf("Saturation for P : %12.2f at T : %12.2f\n", printable(1e-5 * P), printable(T));
  volume(Vl);
  calculate_state_functions();
  if (print) {
    std::printf("Liquid\n");
    dump();
  }
  const double Hl = H;
  volume(Vv);
  calculate_state_functions();
  if (print) {
    std::printf("\nVapour\n");
    dump();
  }
  deltaHvap = H - Hl;
  if (outcome != 0) {
    errorflag = outcome;
    refusal = why;
  }
}

void WaterEOS::calculateBoilingPointFromS(double s)
{
  S = s;
  const StartValues start = boilingStartFromS(s);
  temperature(start.T);
  Vl0 = 1e-6 * start.Vl;
  Vv0 = 1e-6 * start.Vv;
  calculateLiquidSaturationFromEntropy(s);
}

void WaterEOS::calculateCondensationPointFromS(double s)
{
  S = s;
  const StartValues start = condensationStartFromS(s);
  temperature(start.T);
  Vl0 = 1e-6 * start.Vl;
  Vv0 = 1e-6 * start.Vv;
  calculateGasSaturationFromEntropy(s);
}

void WaterEOS::calculateBoilingPointFromTP(double t, double p)
{
  temperature(t);
  pressure(p);
  calculate_molar_volume();
  calculate_state_functions();
  calculateBoilingPointFromS(S);
}

void WaterEOS::calculateCondensationPointFromTP(double t, double p)
{
  temperature(t);
  pressure(p);
  calculate_molar_volume();
  calculate_state_functions();
  calculateCondensationPointFromS(S);
}

void WaterEOS::calculateTheSpinodalPointFromS(double s)
{
  double T0 = 0, V0 = 0;
  spinodalStartFromS(s, s < Sc, T0, V0);
  calculateSpinodalPointFixedS(s, 1e-6 * V0, T0);
}

void WaterEOS::calculateTheLiquidSpinodalTemperatureFromP(double p)
{
  const double p2 = p * p, p3 = p2 * p, p4 = p3 * p, p5 = p4 * p;
  const double V0 = 1e-6 * std::exp((0.986062100268068 - 0.0561169935810898 * p) / (p - 250) +
                                    3.42835800103092 + 0.000351604353245499 * p +
                                    1.8681435845805e-7 * p2 + 5.19641923005496e-11 * p3);
  const double T0 = 593.430725940414 + 0.197994253532845 * p + 0.000135111712276064 * p2 +
                    1.51385087233026e-7 * p3 + 9.58442736346636e-11 * p4 +
                    2.41842250038811e-14 * p5;
  calculateSpinodalPoint2(p, V0, T0);
  // a minimum of the isotherm's pressure (d2P/dV2 > 0): where an isotherm loops twice on the
  // liquid side (HGK in the last kelvin below its critical point) the solve can end on the
  // maximum between its loops
  if (!errorflag && onTheLiquidSideAt(*this, p) && A_VVV < 0)
    return;
  // a few bar below the critical pressure the solve in T and V together can fail or end on
  // the vapour side from the fit's start (IAPWS-95 from 215.7 to 217.1 bar): the liquid
  // spinodal's pressure rises with T up to the critical point, so its temperature at P is
  // bracketed and halved instead
  liquidSpinodalByBisection(*this, p, T0);
}

void WaterEOS::calculateTheLiquidSpinodalTemperatureFromV(double v)
{
  const double x = 1e6 * v;  // cm3/mol
  const double x2 = x * x, x3 = x2 * x, x4 = x3 * x, x5 = x4 * x;
  // the fit minus 3 K
  const double T0 = -124.343865759846 - 143.060405171852 * x + 18.9672741402571 * x2 -
                    0.773993798385444 * x3 + 0.0135231311473386 * x4 -
                    8.73626647232436e-5 * x5 - 3;
  calculateSpinodalPoint1(v, T0);
}

// The isotherms of the water models turn back (dP/dV < 0 between the spinodals) mostly near
// the critical density: for IAPWS-95 between about 0.8 and 1.2 critical volumes, for the other
// models up to about 2.1; Hill's wanders far beyond (at 500 K a branch from 185 to 203
// cm3/mol, 3.3 to 3.6 critical volumes, with Cv above 3000 J/(mol K)). A volume denser than
// the fitted liquid spinodal of IAPWS-95 (the fit is within 1 % of it, and within 5 % of the
// other models' spinodals) lies on a branch, and so does one beyond three critical volumes and
// twice the fitted vapour spinodal. Between, the isotherm is followed down to 0.9 times the
// fitted liquid spinodal and up to twice the fitted vapour spinodal (below about 253 K, where
// that fit turns negative, the vapour spinodal lies far beyond three critical volumes).
bool WaterEOS::spinodalBounds(double t, double v, double& liquidSide, double& vapourSide)
{
  const double fittedLiquid = getLiquidSpinodalVolume(t);
  if (!(fittedLiquid > 0))
    return false;  // at or above 647.1 K, or no temperature
  const double fittedVapour = getVapourSpinodalVolume(t);
  vapourSide = fittedVapour > 0 ? 2 * fittedVapour : 0;
  if (v < 0.97 * fittedLiquid || v > std::fmax(3 * kCriticalVolume, vapourSide))
    return false;
  liquidSide = 0.9 * fittedLiquid;
  return true;
}

void WaterEOS::checkCp()
{
  checkCpAt(647.096, 220.64);
}

}  // namespace kaldux