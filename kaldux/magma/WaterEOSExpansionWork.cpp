// Expansion work of water heated by magma to a state 3 and decompressed to the external pressure
// Pex: reversibly along the isentrope of state 3 (through the saturation crossing, state 4, when
// the isentrope meets the saturation curve between P3 and Pex, or two-phase from a metastable
// state 3 inside that curve, to state 5 on the isobar Pex) and
// irreversibly against the constant pressure Pex, with the liquid and steam fractions of the
// water and of the water-magma mixture.
#include <cmath>
#include <cstdio>
#include <memory>

#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/magma/ExternalPressureRange.h"
#include "kaldux/magma/LowestTrialTemperature.h"
#include "kaldux/magma/MagmaMixture.h"
#include "kaldux/magma/PathFile.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

// Relative tolerance of the entropy of a saturation crossing found by bisection.
constexpr double kCrossingEntropyTolerance = 1e-8;
// Two temperatures this close (relative) between which a saturated side's entropy jumps
// across the crossing's hold the crossing at that jump (Haar-Gallagher-Kell's saturation
// solve fails over some 30 microkelvins there).
constexpr double kJumpWidth = 1e-6;
// The triple-point temperature of water (K).
constexpr double kTripleTemperature = 273.16;

}  // namespace

bool expandsAgainst(WaterEOS& w, double T, double V, double Pbar, double PexBar)
{
  if (PexBar < Pbar)
    return true;
  if (!(T < w.criticalTemperature) || !(V < w.Vc))
    return false;
  w.errorflag = 0;
  w.calculateTheSaturationPressure(T);
  const bool boils = !w.errorflag && 1e-5 * w.P > PexBar;
  w.errorflag = 0;
  return boils;
}

namespace {

// One saturated side at T: volume (m3/mol), pressure (Pa), U and H (J/mol), S, Cv and Cp
// (J/(mol K)).
struct SaturatedSide {
  double V, P, U, H, S, Cv, Cp;
};

// The saturated liquid (or vapour) at t, solved as the crossing's bisection solves it; false
// where the saturation is not found.
bool saturatedSideAt(WaterEOS& w, double t, bool liquid, SaturatedSide& side)
{
  w.errorflag = 0;
  w.solveSaturationAtT(t);
  if (w.errorflag)
    return false;
  const double V = liquid ? w.Vl : w.Vv;
  w.set_the_phase_as(liquid ? kLiquid : kVapour);
  w.volume(V);
  w.temperature(t);
  w.calculate_pressure();
  w.calculate_state_functions();
  side = {V, w.P, w.U, w.H, w.S, w.Cv, w.Cp};
  return std::isfinite(w.S);
}

// Where the saturated states of one side jump across the entropy s between two temperatures lo
// and hi a few microkelvins apart: a model whose isotherm loops twice there (Haar-Gallagher-Kell
// at 646.6778 K, its saturated liquid from 77.44 to 77.87 J/(mol K)) has two saturated liquids
// of one temperature and pressure, and the isentrope meets the boundary as their mixture of
// entropy s. Leaves that mixture as the current state (T, P, V, U, H, S, A, G; Vl or Vv its
// volume; Cv and Cp the two sides' weighted by their parts, as every two-phase row gives them).
bool crossingAtAJump(WaterEOS& w, double s, bool liquid, double lo, double hi)
{
  SaturatedSide below{}, above{};
  if (!saturatedSideAt(w, lo, liquid, below) || !saturatedSideAt(w, hi, liquid, above))
    return false;
  if (!((below.S - s) * (above.S - s) < 0))
    return false;
  const double x = (above.S - s) / (above.S - below.S);  // the part of the side at lo
  auto mix = [x](double a, double b) { return x * a + (1 - x) * b; };
  const double V = mix(below.V, above.V);
  w.temperature(hi);
  w.volume(V);
  (liquid ? w.Vl : w.Vv) = V;
  w.P = mix(below.P, above.P);
  w.U = mix(below.U, above.U);
  w.H = mix(below.H, above.H);
  w.S = s;
  // the mixture's own, not those of the hotter side's state
  w.A = w.U - hi * s;
  w.G = w.H - hi * s;
  w.Cv = mix(below.Cv, above.Cv);
  w.Cp = mix(below.Cp, above.Cp);
  w.errorflag = 0;
  return true;
}

// The state of entropy s on the critical isotherm, where S rises with V ((dS/dV)_T = (dP/dT)_V):
// the isentrope's last single-phase temperature above a crossing that lies in the last
// millikelvins below Tc. Leaves it as the current state; false where s lies outside the
// entropies of 0.3 to 3 critical volumes.
bool isentropeOnTheCriticalIsotherm(WaterEOS& w, double s)
{
  const double t = w.criticalTemperature;
  auto entropyAt = [&](double V) {
    w.temperature(t);
    w.volume(V);
    w.calculate_pressure();
    w.calculate_state_functions();
    return w.S;
  };
  double lo = 0.3 * w.VcEstimate, hi = 3 * w.VcEstimate;
  if (!(entropyAt(lo) < s) || !(entropyAt(hi) > s))
    return false;
  for (int k = 0; k < 200 && hi - lo > 1e-15 * hi; ++k) {
    const double V = 0.5 * (lo + hi);
    (entropyAt(V) < s ? lo : hi) = V;
  }
  const double S = entropyAt(0.5 * (lo + hi));
  if (!(std::fabs(S - s) < kCrossingEntropyTolerance * std::fabs(s) + 1e-9) ||
      !std::isfinite(w.P) || !std::isfinite(w.U))
    return false;
  (s < w.Sc ? w.Vl : w.Vv) = w.V;
  w.errorflag = 0;
  return true;
}

}  // namespace

bool WaterEOS::calculateSaturationCrossingFromS(double s)
{
  // a crossing on a pair the model's rule refuses (a phase that is none of water's) is none:
  // pairRefusal says why
  auto served = [&] {
    if (!(Vl > 0 && Vv > Vl) || !refusesSaturatedPair() || pairRefusal.empty())
      return true;
    errorflag = 1;
    return false;
  };
  const bool liquid = s < Sc;
  if (liquid)
    calculateBoilingPointFromS(s);
  else
    calculateCondensationPointFromS(s);
  if (!errorflag)
    return served();

  // the entropy of the saturated side at t (K) less s, NaN where the saturation is not found;
  // the saturation is solved as every water routine solves it at T, with the start values of
  // the model's own critical point up to the last millikelvin below it. The entropy rises with
  // t on the liquid side and falls on the vapour side.
  auto excess = [&](double t) {
    SaturatedSide side{};
    return saturatedSideAt(*this, t, liquid, side) ? side.S - s : std::nan("");
  };
  const double sign = liquid ? 1 : -1;
  // a crossing not found that lies in the band of temperatures the model refuses (Hill's 530
  // to 740 K): its saturated side at the band's lower edge has not yet reached s, and at its
  // upper edge (or the critical point below it) has passed it; refusal says so
  auto notFound = [&] {
    const double from = notWaterFrom, to = notWaterTo;
    if (to > from && from < criticalTemperature && sign * excess(from) < 0 &&
        (to >= criticalTemperature || sign * excess(to) > 0)) {
      SaturatedSide edge{};
      saturatedSideAt(*this, from, liquid, edge);
      CNumericLocale c;
      refusal = formatC("its entropy, %.6g J/(mol K), lies %s the saturated %s's at %.0f K "
                        "(%.6g J/(mol K)): the isentrope meets the saturation above %.0f K, at "
                        "temperatures %s refuses (it gives the states of water only below about "
                        "%.0f K and above about %.0f K)",
                        printable(s), liquid ? "above" : "below", liquid ? "liquid" : "vapour",
                        from, printable(edge.S), from, model_name ? model_name : "the model",
                        from, to);
    }
    errorflag = 1;
    return false;
  };
  // from the model's lowest saturated state (Anderko's 394.81 K, Duan's 466.16 K), below which
  // its saturation is refused
  double lo = std::fmax(kTripleTemperature, std::fmax(Tmin, lowestSaturationTemperature));
  double hi = criticalTemperature;
  if (!(sign * excess(lo) < 0))
    return notFound();
  // a trial the saturation solve cannot resolve lies in the last millikelvins below Tc
  double found = std::nan("");
  for (int k = 0; k < 200 && hi - lo > 1e-12 * hi; ++k) {
    double t = 0.5 * (lo + hi);
    double g = sign * excess(t);
    // the solve fails next to the temperature where a saturated side jumps (below): trials
    // beside
    for (const double part : {0.25, 0.75}) {
      if (std::isnan(g) && t < criticalTemperature - kUnresolvedBelowTc) {
        t = lo + part * (hi - lo);
        g = sign * excess(t);
      }
    }
    if (std::isnan(g) && t < criticalTemperature - kUnresolvedBelowTc) {
      if (hi - lo <= kJumpWidth * hi)
        break;
      return notFound();
    }
    if (!std::isnan(g) && g < 0) {
      lo = t;
    } else {
      hi = t;
      if (!std::isnan(g))
        found = t;
    }
  }
  // within a few hundredths of a kelvin of Tc the saturated volumes, solved to about 1e-9 of
  // themselves, leave the saturated entropy 1e-7 J/(mol K) uncertain (Haar-Gallagher-Kell
  // 0.012 K below it): the crossing is found to that
  if (std::isfinite(found) &&
      std::fabs(sign * excess(found)) < kCrossingEntropyTolerance * std::fabs(s) + 1e-9)
    return served();
  if (std::isfinite(found) && found - lo <= kJumpWidth * found &&
      crossingAtAJump(*this, s, liquid, lo, found))
    return served();
  if (!(hi > criticalTemperature - kUnresolvedBelowTc))
    return notFound();
  // the crossing lies closer to the critical point than the saturation can be solved: the
  // isentrope's state on the critical isotherm stands for it (the critical point itself has
  // another entropy, and as state 4 gave a negative work to it)
  if (isentropeOnTheCriticalIsotherm(*this, s))
    return true;
  return notFound();
}

void WaterEOS::prepareExpansionWorkCalculation(double PexBar, WaterMagmaCalculationResult& r)
{
  // water boils at Pex only between its triple point and its critical point; a saturation
  // that is not found leaves no end state to expand to
  SaturatedPair ex;
  const bool taken = externalPressureRange(*this).holds(PexBar);
  errorflag = 0;
  if (taken)
    ex = calculateSaturatedPairAtP(PexBar);
  else
    errorflag = 1;
  if (errorflag || !std::isfinite(ex.T) || !std::isfinite(ex.Uv) || !std::isfinite(ex.Ul)) {
    const double nan = std::nan("");
    ex = SaturatedPair{};
    ex.T = ex.Vl = ex.Vv = ex.Ul = ex.Hl = ex.Sl = ex.Uv = ex.Hv = ex.Sv = nan;
    errorflag = 1;
  }
  r.Pex = PexBar;
  r.Tex = ex.T;
  r.Vlex = ex.Vl;
  r.Vvex = ex.Vv;
  r.Ulex = ex.Ul;
  r.Hlex = ex.Hl;
  r.Slex = ex.Sl;
  r.Uvex = ex.Uv;
  r.Hvex = ex.Hv;
  r.Svex = ex.Sv;
}

void WaterEOS::calculateExpansionWork(WaterMagmaCalculationResult& r)
{
  // nothing to expand to without the saturated states at Pex
  if (!(r.Tex > 0) || !std::isfinite(r.Uvex) || !std::isfinite(r.Ulex)) {
    errorflag = 1;
    return;
  }
  const double Pex = r.Pex * 1e5;  // Pa
  const double v3 = r.v3 * 1e-6;   // m3/mol
  const double m = r.waterMass;
  const double perGram = 0.001 / M;

  // the saturation crossing of the isentrope through state 3. It lies above Pex where s3 lies
  // between the saturated entropies at Pex; elsewhere below Pex, or nowhere above the triple
  // point (steam of more entropy than the saturated vapour there), and the expansion ends as
  // one phase at Pex without it. One that is needed and not found is said by errorec, and
  // leaves state 4 and the reversible works unknown: the critical point, of another entropy,
  // does not stand for it (from 700 K at Anderko's Sc -+ 0.3 J/(mol K) the critical point gave
  // the works to state 4 -11.3 and -30.7 J/g, where IAPWS-95's crossings give -24.3 and -25.4,
  // python3-iapws)
  const bool twoPhaseAtPex = r.s3 > r.Slex && r.s3 < r.Svex;
  refusal.clear();
  const bool crossed = calculateSaturationCrossingFromS(r.s3);
  const double crossingT = T, crossingP = P, crossingU = U, crossingV = V;
  const int crossingFlag = errorflag;
  // the pressure of state 3 (bar), NaN where the model gives none; the crossing's phase kind
  // is kept for what follows
  const int crossingKind = phaseKind;
  set_the_phase_as(r.s3 < Sc ? kLiquid : kVapour);
  temperature(r.t3);
  volume(v3);
  errorflag = 0;
  calculate_pressure();
  const double p3 = !errorflag && std::isfinite(P) ? P * 1e-5 : std::nan("");
  set_the_phase_as(crossingKind);
  errorflag = crossingFlag;
  T = crossingT, P = crossingP, U = crossingU, V = crossingV;
  const bool noCrossing = !crossed && twoPhaseAtPex;
  if (noCrossing) {
    r.errorec = 1;
    r.crossingRefusal = refusal;
  }
  const double nan = std::nan("");
  const double pCrossing = crossed ? P * 1e-5 : nan;
  // a metastable state 3 (superheated liquid, subcooled vapour) whose isentrope meets the
  // saturation above P3 is already inside the saturation curve: that crossing is off its path,
  // and the whole expansion is two-phase from state 3, which stands as state 4 (no single-phase
  // work)
  const bool insideAtP3 = crossed && pCrossing > p3;
  r.t4 = insideAtP3 ? r.t3 : crossed ? T : nan;
  r.p4 = insideAtP3 ? p3 : pCrossing;
  // without a crossing, an entropy between the saturated ones at Pex still ends two-phase there
  if (crossed ? pCrossing > r.Pex : twoPhaseAtPex) {
    // single phase down to state 4, then the two-phase mixture of the same entropy at Pex
    // the lever at Pex keeps the entropy of the isentrope
    r.u4 = insideAtP3 ? r.u3 : crossed ? U : nan;
    r.s4 = r.s3;
    r.v4 = insideAtP3 ? r.v3 : crossed ? V * 1e6 : nan;
    r.fl = (r.s4 - r.Svex) / (r.Slex - r.Svex);
    r.fvol = r.fl * r.Vlex / (r.Vvex * (1 - r.fl) + r.fl * r.Vlex);
    r.u5 = r.fl * r.Ulex + (1 - r.fl) * r.Uvex;
    r.h5 = r.fl * r.Hlex + (1 - r.fl) * r.Hvex;
    r.s5 = r.fl * r.Slex + (1 - r.fl) * r.Svex;
    r.t5 = r.Tex;
    r.p5 = r.Pex;
    r.biphasicDecompression = 1;
    r.w4 = (r.u4 - r.u3) * perGram;
    r.w5 = (r.u5 - r.u4) * perGram;
    r.fgrock = steamMassWithMagma(m, r.fl);
    r.fvogrock = steamVolumeWithMagma(m, r.fl, r.Vlex, r.Vvex);
  } else {
    // single phase down to Pex
    r.biphasicDecompression = 0;
    r.t4 = 0;
    calculateSinglePhaseExpansionEnd(r);  // NaN at state 5 when not found
    r.w4 = 0;
    r.w5 = (r.u5 - r.u3) * perGram;
  }

  // the heating and expansion paths
  if (r.calculatePathsFlag) {
    const double Tm = magmaTemperature;
    // drawn down to the lowest temperature the computed path takes
    const double lowest = lowestTrialTemperature(*this);
    if (r.graphic == kScriptIgor) {
      if (r.t2 > 0)
        calculateTheIsochor(r.v2 * 1e-6, r.t2, r.t3, 0, kIgorText, "0", nullptr);
      calculateTheIsentropicCurve(r.t3, 0, v3, -1, lowest, Tm, Pex, 1e15, kIgorText, "1",
                                  nullptr);
      if (r.biphasicDecompression)
        writeTwoPhaseIsentrope(*this, r.s3, r.Tex);
    } else if (r.graphic == kScriptResultsLog) {
      // new arrays: copies of an earlier record keep theirs
      r.isochoricCurve = std::make_shared<CurveArray>();
      r.isochoricCurve->reserve(100);
      calculateTheIsochor(r.v2 * 1e-6, r.t2, r.t3, 0, kArrayOutput, "", r.isochoricCurve.get());
      r.isentropicCurve = std::make_shared<CurveArray>();
      r.isentropicCurve->reserve(100);
      calculateTheIsentropicCurve(r.t3, 0, v3, -1, lowest, Tm + 0.1, Pex, 1e15, kArrayOutput, "",
                                  r.isentropicCurve.get());
    }
  }

  r.q = (r.u3 - r.u2) * perGram;
  r.w = (r.u5 - r.u3) * perGram;
  // without its crossing the reversible expansion is not known
  if (noCrossing)
    r.w = nan;
  r.wflow = (r.h5 - r.h3) * perGram;

  // irreversible expansion against Pex; its search starts above the critical region when
  // state 3 lies next to it
  const double Tstart = r.t3 > 600 && r.t3 < 650 ? 700 : r.t3;
  calculateIrreversibleExpansionEnd(r, r.t3, r.u3, v3, 0, 0, Tstart);

  calculateIsothermalExpansionWork(r);
}

bool WaterEOS::calculateSinglePhaseExpansionEnd(WaterMagmaCalculationResult& r)
{
  calculateAtmosphericDecompressionPoint(r.s3, r.Pex);
  r.p5 = r.Pex;
  r.endRefusal = errorflag ? refusal : std::string();
  if (errorflag) {
    // no end state: nothing of it is known, but why
    r.t5 = r.u5 = r.h5 = r.s5 = std::nan("");
    r.fl = r.fvol = r.fgrock = r.fvogrock = std::nan("");
    return false;
  }
  r.t5 = T;
  r.u5 = U;
  r.h5 = H;
  r.s5 = S;
  const bool liquid = r.s5 < Sc;
  r.fl = r.fvol = liquid ? 1 : 0;
  r.fgrock = steamMassWithMagma(r.waterMass, r.fl);
  r.fvogrock = liquid ? 0 : vapourVolumeWithMagma(r.waterMass, V);
  return true;
}

void WaterEOS::calculateIrreversibleExpansionEnd(WaterMagmaCalculationResult& r, double T0,
                                                 double U0, double V0, double w2,
                                                 double w2Outside, double Tstart)
{
  const double Pex = r.Pex * 1e5;  // Pa
  const double m = r.waterMass;
  const double perGram = 0.001 / M;
  // U + Pex V is kept
  r.firr = (U0 + Pex * V0 - r.Uvex - Pex * r.Vvex) /
           (r.Ulex + Pex * r.Vlex - r.Uvex - Pex * r.Vvex);
  r.firv = r.firr * r.Vlex / (r.Vvex * (1 - r.firr) + r.firr * r.Vlex);
  if (r.firr < 0 || r.firr > 1) {
    // a single-phase end state
    calculate_irreversible_decompression_point_at_fixed_p(T0, V0, Pex, 0, Tstart);
    r.tirr = T;
    r.sirr = S;
    r.irreversibleRefusal = errorflag ? refusal : std::string();
    if (errorflag) {
      r.wirr = r.tirr = std::nan("");
    } else {
      r.wirr = (w2Outside - Pex * (V - V0)) * perGram;
    }
    r.firr = r.firv = r.firr > 1 ? 1 : 0;
  } else {
    r.tirr = r.Tex;
    r.wirr = (w2 - Pex * ((r.firr * r.Vlex + (1 - r.firr) * r.Vvex) - V0)) * perGram;
    r.sirr = r.firr * r.Slex + (1 - r.firr) * r.Svex;
  }
  r.firgrock = steamMassWithMagma(m, r.firr);
  r.firgvrock = steamVolumeWithMagma(m, r.firr, r.Vlex, r.Vvex);
}

}  // namespace kaldux
