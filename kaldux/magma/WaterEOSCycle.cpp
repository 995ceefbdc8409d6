// One water-magma cycle: water at the surface (state 1) carried down to the contact with the
// magma (state 2: the geothermal temperature and the hydrostatic pressure of a water column
// plus an overpressure), heated by the magma to a peak (state 3) at constant volume, at constant
// pressure or with a constant heat capacity (the Wohletz artifice), then expanded to the surface
// pressure: reversibly along its isentrope through the saturation crossing (state 4) to state 5,
// irreversibly against the constant surface pressure, and, when asked, with the pyroclasts
// heating the water on the way.
//
// States 1 and 2 are the stable water at their temperature and pressure: liquid, or steam above
// the boiling point. Isobaric heating of liquid below the model's critical pressure reaches one
// of three outcomes, prepared from the liquid spinodal at p2 and the saturated states of the
// spinodal's entropy (the flash point): a metastable liquid short of the spinodal, a two-phase
// mixture at the flash point, or vapour beyond it; steam at state 2, and any state 2 at or
// above the critical pressure, is heated as one phase at p2.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>

#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/TVJudge.h"
#include "kaldux/magma/FlashPoint.h"
#include "kaldux/magma/LowestTrialTemperature.h"
#include "kaldux/magma/MagmaMixture.h"
#include "kaldux/magma/PathFile.h"
#include "kaldux/magma/WaterMagmaCalculationInfo.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/ResultsLog.h"
#include "kaldux/water/IceStability.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

// At and above the model's critical pressure isobaric heating has no spinodal and no flash
// point; nor has steam at state 2: both are heated as one phase at p2, and so is liquid within
// this distance (bar) below the critical pressure where its spinodal or flash point is not
// resolved.
constexpr char kOnePhaseAtP2 = 4;
// The isobaric outcome of water boiled at the flash point, a mixture of its saturated states.
constexpr char kTwoPhaseAtFlash = 2;
constexpr double kUnresolvedBelowPc = 0.01;

// Heating modes of the inputs.
constexpr char kIsochoricHeating = 0;
constexpr char kIsobaricHeating = 1;
constexpr char kWohletzHeating = 2;

// Outcomes of isobaric heating held in fl4 besides a two-phase liquid fraction.
constexpr double kVapourPeak = 0;
constexpr double kMetastablePeak = -2;
constexpr double kNoOutcome = -1;

// Reports of the cycle.
constexpr char kReportWithInputs = 2;

// The Wohletz artifice heats the water with the constant heat capacity of state 2 and gives
// state 3 the entropy of a constant cv2. It stands only where that state 3 is stable water and
// where the water's energy gain u3 - u2 misses the magma's heat to it by at most this part of
// that heat; it misses by about 1 - cv/cp of the water, a few % for cool liquid, more for hot
// or deep water and some 25 % for steam.
constexpr double kWohletzHeatMargin = 0.05;
// Nor may the heat it misses exceed this part of the reversible work the cycle reports: a
// small work (a high surface pressure) would otherwise be mostly the artifice's error. The
// default cycle misses 9.8 % of its work.
constexpr double kWohletzWorkMargin = 0.2;

// What a refused Wohletz cycle is told to do instead.
constexpr const char* kWohletzCure = "; heat the water at constant volume (pv) or pressure (pp)";

// The reversible end on the lever of the saturated states at Pex for the entropy s: the liquid
// mass and volume fractions, U, H and S of the mixture at Tex and Pex, and the steam fractions
// of water plus magma. The fractions are not limited.
void reversibleEndOnTheLever(WaterMagmaCalculationResult& r, double s)
{
  r.fl = (s - r.Svex) / (r.Slex - r.Svex);
  r.fvol = r.fl * r.Vlex / (r.fl * r.Vlex + (1 - r.fl) * r.Vvex);
  r.u5 = r.fl * r.Ulex + (1 - r.fl) * r.Uvex;
  r.h5 = r.fl * r.Hlex + (1 - r.fl) * r.Hvex;
  r.s5 = r.fl * r.Slex + (1 - r.fl) * r.Svex;
  r.t5 = r.Tex;
  r.p5 = r.Pex;
}

// A crossing of the saturation curve that was not found, for the reason given where known: no
// expansion is known.
void noCrossing(WaterMagmaCalculationResult& r, const std::string& why)
{
  const double nan = std::nan("");
  r.errorec = 1;
  r.crossingRefusal = why;
  r.t4 = r.p4 = r.w = r.wirr = r.tirr = nan;
}

void steamFractionsWithMagma(WaterMagmaCalculationResult& r)
{
  r.fgrock = steamMassWithMagma(r.waterMass, r.fl);
  r.fvogrock = steamVolumeWithMagma(r.waterMass, r.fl, r.Vlex, r.Vvex);
}

std::string wohletzMiss(const WaterEOS& w, const WaterMagmaCalculationResult& r, double wrev);

// Why a state 3 in r that the heating named in `heating` (e.g. "the Wohletz artifice puts
// state 3") reached is no stable water, empty when it is: a state of dP/dV >= 0; below the
// critical temperature, a liquid at or below its saturation pressure at T3 (under tension, or
// one that would boil) or a vapour at or above it, or where the model refuses that saturation,
// a state TV refuses (refusedPeakState); above it, a pressure that is not positive. The model
// is left at the saturation at T3.
std::string refusedPeakState(WaterEOS& w, const WaterMagmaCalculationResult& r,
                             const char* heating);

std::string unstablePeak(WaterEOS& w, const WaterMagmaCalculationResult& r, double dPdV3,
                         const char* heating)
{
  const double t3 = r.t3 - 273.15;
  if (!(dPdV3 < 0))
    return formatC("%s at %.2f C and %.2f bar, where water is mechanically unstable "
                   "(dP/dV >= 0)",
                   heating, printable(t3), printable(r.p3));
  if (r.t3 < w.criticalTemperature) {
    w.errorflag = 0;
    w.calculateTheSaturationPressure(r.t3);
    const double psat = 1e-5 * w.P;
    // where the model refuses its saturation at T3 (its band next to its critical point), the
    // state is judged as TV judges it, on water's phase there
    if ((w.errorflag || !std::isfinite(psat)) && !w.refusal.empty())
      return refusedPeakState(w, r, heating);
    if (w.errorflag || !std::isfinite(psat))
      return formatC("the saturation pressure at T3 (%.2f C) of the state 3 that %s was not "
                     "found",
                     printable(t3), heating);
    const double v3 = 1e-6 * r.v3;
    const bool liquid = r.p3 > psat && v3 < w.Vl;
    const bool vapour = r.p3 < psat && v3 > w.Vv;
    if (!liquid && !vapour && v3 > w.Vc && r.p3 > 0)
      return formatC("%s at %.2f C and %.2f bar, at or above the saturation pressure there "
                     "(%.4g bar): that is no stable water (a vapour that would condense)",
                     heating, printable(t3), printable(r.p3), printable(psat));
    if (!liquid && !vapour)
      return formatC("%s at %.2f C and %.2f bar, at or below the saturation pressure there "
                     "(%.4g bar): that is no stable water (a liquid %s)",
                     heating, printable(t3), printable(r.p3), printable(psat),
                     r.p3 < 0 ? "under tension" : "that would boil");
  } else if (!(r.p3 > 0)) {
    return formatC("%s at %.2f C and %.2f bar: that is no stable water", heating,
                   printable(t3), printable(r.p3));
  }
  return "";
}

// Why the one-phase state 3 in r that the heating named in `heating` reached is refused as TV
// refuses the state at T3 and V3: no state of the model there, one it refuses, no phase
// (thermally or mechanically unstable), or no phase of water (a model's liquid past water's
// liquid spinodal); empty for a sound state. The model is left at T3 and V3.
std::string refusedPeakState(WaterEOS& w, const WaterMagmaCalculationResult& r,
                             const char* heating)
{
  const double v3 = 1e-6 * r.v3;
  std::string why = refusalAtTV(w, r.t3, v3);
  if (why.empty()) {
    const std::string none = w.whyNoPhaseOfSubstance(r.t3, 1e-5 * w.P, v3);
    if (!none.empty())
      why = "is refused: " + none;
  }
  if (why.empty())
    return "";
  return formatC("%s at %.2f C and %.2f bar, where %s", heating, printable(r.t3 - 273.15),
                 printable(r.p3),
                 refusedStateAtTV(formatC("%.10g", printable(r.t3)),
                                  formatC("%.10g", printable(r.v3)), why)
                     .c_str());
}

// Why the one-phase end state of an expansion named in `what` ("the reversible expansion
// puts state 5"), at t (K) and p (bar) on the liquid side or the vapour's, is refused as TV
// refuses the state at t and the volume of that side: no state of the model there, one it
// refuses, no phase, or no phase of water; empty for a sound state. The model is left there.
std::string refusedEndState(WaterEOS& w, double t, double p, bool liquid, const char* what)
{
  w.errorflag = 0;
  w.temperature(t);
  w.pressure(p);
  w.set_the_phase_as(liquid ? kLiquid : kVapour);
  w.calculate_molar_volume();
  const double v = w.V;
  std::string why = w.errorflag || !(v > 0) || !std::isfinite(v)
                        ? std::string("is no state: the model has none there")
                        : refusalAtTV(w, t, v);
  if (why.empty()) {
    const std::string none = w.whyNoPhaseOfSubstance(t, 1e-5 * w.P, v);
    if (!none.empty())
      why = "is refused: " + none;
  }
  w.errorflag = 0;
  if (why.empty())
    return "";
  return formatC("%s at %.2f C and %.2f bar, where %s", what, printable(t - 273.15),
                 printable(p),
                 refusedStateAtTV(formatC("%.10g", printable(t)),
                                  formatC("%.10g", printable(1e6 * v)), why)
                     .c_str());
}

// Why a state of the expanded cycle r is refused as TV refuses it, empty when every one is
// served: state 3 and state 4 where the isentrope meets the saturation (but the mixture at the
// flash point), state 5 where the expansion ends as one phase at Pex, the one-phase end of the
// irreversible expansion, and those of both expansions the pyroclasts keep heating where the
// cycle has them. Each heating has judged its own state 3 already, not always as TV does.
std::string refusedCycleState(WaterEOS& w, const WaterMagmaCalculationResult& r)
{
  const char* const heating = r.heating == kIsochoricHeating
                                  ? "heating at constant volume puts state 3"
                              : r.heating == kIsobaricHeating
                                  ? "heating at constant pressure puts state 3"
                                  : "the Wohletz artifice puts state 3";
  // the mixture at the flash point, both state 3 and state 4, is of the model's saturated
  // states there
  const bool atTheFlash = r.heating == kIsobaricHeating &&
                          (r.isobaricType == kTwoPhaseAtFlash || (r.fl4 > 0 && r.fl4 < 1));
  if (!atTheFlash) {
    if (std::string why = refusedPeakState(w, r, heating); !why.empty())
      return why;
    if (r.biphasicDecompression && r.t4 > 0 && std::isfinite(r.t4) && r.v4 > 0 &&
        std::isfinite(r.v4)) {
      WaterMagmaCalculationResult at4 = r;
      at4.t3 = r.t4;
      at4.v3 = r.v4;
      at4.p3 = r.p4;
      if (std::string why = refusedPeakState(w, at4, "the isentrope of state 3 puts state 4");
          !why.empty())
        return why;
    }
  }
  if (!r.biphasicDecompression) {
    if (std::string why = refusedEndState(w, r.t5, r.Pex, r.s5 < w.Sc,
                                          "the reversible expansion puts state 5");
        !why.empty())
      return why;
  }
  if (r.firr == 0 || r.firr == 1) {
    if (std::string why = refusedEndState(w, r.tirr, r.Pex, r.firr == 1,
                                          "the irreversible expansion ends");
        !why.empty())
      return why;
  }
  // the ends of the expansions the pyroclasts keep heating
  if (r.hasIsothermal && !r.biphasicDecompression1) {
    if (std::string why = refusedEndState(w, r.t51, r.Pex, r.s51 < w.Sc,
                                          "the pyroclast-heated expansion puts state 5");
        !why.empty())
      return why;
  }
  if (r.hasIsothermal && (r.fir1 == 0 || r.fir1 == 1)) {
    if (std::string why = refusedEndState(w, r.tir1, r.Pex, r.fir1 == 1,
                                          "the irreversible pyroclast-heated expansion ends");
        !why.empty())
      return why;
  }
  return "";
}

// Why a state 3 in r that the heating named in `heating` reached below the surface pressure
// Psurf (bar) is refused, empty when it is not below: water that contracts as it warms (below
// 4 C) loses pressure on heating at constant volume, and does not expand to the surface.
std::string belowTheSurface(const WaterMagmaCalculationResult& r, double Psurf,
                            const char* heating)
{
  if (!(r.p3 < Psurf * (1 - 1e-9)))
    return "";
  return formatC("%s at %.2f C and %s bar, below the surface pressure (%s bar): the water does "
                 "not expand to the surface, and no work is done",
                 heating, printable(r.t3 - 273.15), formatBoundBeside(r.p3, Psurf).c_str(),
                 formatBoundBeside(Psurf, r.p3).c_str());
}

// The decimals (at least two) that show x to three significant digits.
int decimalsShowing(double x)
{
  const double a = std::fabs(x);
  if (!(a > 0) || !std::isfinite(a))
    return 2;
  return std::clamp(2 - static_cast<int>(std::floor(std::log10(a))), 2, 17);
}

// Why the Wohletz artifice's state 3 in r is refused, empty when it stands: a state that is
// no stable water (unstablePeak), or heats that the artifice misses (wohletzMiss).
std::string wohletzRefusal(WaterEOS& w, const WaterMagmaCalculationResult& r, double dPdV3)
{
  const std::string unstable = unstablePeak(w, r, dPdV3, "the Wohletz artifice puts state 3");
  return unstable.empty() ? wohletzMiss(w, r, std::nan("")) : unstable;
}

// Why the Wohletz artifice's heat is refused, empty when it stands: the water's energy gain
// u3 - u2 misses the magma's heat to it by more than the margin of that heat or, once the
// reversible work wrev (J/g, done by the water) is known, by more than the margin of that work.
// The magma's heat (its sensible and latent heat down to T3 less the sediment's share) is
// cp2 (T3 - T2) by the balance that gave T3: that side, as Tm - T3 is lost to rounding where
// the magma gives much heat for little water (T3 = Tm for m 1e-300 or L 1e300).
std::string wohletzMiss(const WaterEOS& w, const WaterMagmaCalculationResult& r, double wrev)
{
  const double perGram = 0.001 / w.M;
  const double magma = perGram * r.cp2 * (r.t3 - r.t2);  // J/g of water
  const double artifice = (r.u3 - r.u2) * perGram;
  const double miss = std::fabs(artifice - magma);
  // the energies with the decimals that show the miss between them
  const int places = decimalsShowing(miss);
  if (!(miss <= kWohletzHeatMargin * magma))
    return formatC("the Wohletz artifice gives the water %.*f J/g where the magma gives it "
                   "%.*f J/g (%.2f %% apart; it is allowed %.0f %%): the constant heat capacity "
                   "of state 2 (%.2f C, %.2f bar) does not hold up to T3 = %.2f C",
                   places, printable(artifice, places), places, printable(magma, places),
                   printable(100 * miss / magma), 100 * kWohletzHeatMargin,
                   printable(r.t2 - 273.15, 2), printable(r.p2, 2), printable(r.t3 - 273.15, 2));
  if (std::isnan(wrev) || miss <= kWohletzWorkMargin * wrev)
    return "";
  return formatC("the Wohletz artifice gives the water %.*f J/g where the magma gives it "
                 "%.*f J/g: the %.*f J/g it misses exceed %.0f %% of the reversible work it "
                 "reports (%.*f J/g at %.2f bar), which would be mostly the artifice's error",
                 places, printable(artifice, places), places, printable(magma, places), places,
                 printable(miss, places), 100 * kWohletzWorkMargin, decimalsShowing(wrev),
                 printable(wrev, decimalsShowing(wrev)), printable(r.Pex));
}

// The magma's heat to state 3, heat J/mol of water, as q (J/g) and the work done on the water
// on its way, w2 = u3 - u2 - heat (J/mol): the expansion at each pressure and the isentropic
// compression from the spinodal to the flash point, which no heat pays for.
void heatAndWorkToThePeak(WaterMagmaCalculationResult& r, double heat, double perGram)
{
  r.q = perGram * heat;
  r.w2 = r.u3 - r.u2 - heat;
}

}  // namespace

// ---- States 1 and 2 and the isobaric points ----------------------------------------------------

bool WaterEOS::prepareCycleCalculation(WaterMagmaCalculationInfo& I, WaterMagmaCalculationResult& r)
{
  // inputs that describe no water-magma system compute nothing
  cycleFailure.clear();
  const std::string why = I.refusal(externalPressureRange(*this));
  if (!why.empty()) {
    std::fprintf(stderr, "Water-magma cycle: %s Nothing is calculated.\n", why.c_str());
    cycleFailure = why;
    errorflag = 1;
    return false;
  }

  magmaMassRatio = I.m;
  magmaTemperature = I.Tm;
  magmaHeatCapacity = I.cp;
  magmaLatentHeat = I.L;
  magmaTsol = I.Tsol;
  magmaTliq = I.Tliq;

  r.hasIsothermal = I.pyroclast;
  r.heating = I.heatingMode;
  r.recharge = I.recharge;
  r.waterMass = I.m;
  r.Tm = I.Tm;
  r.fractionation = I.fractionation;
  r.fractionationCount = I.frac;

  // state 1 at the surface, state 2 under a column of water of 1000 kg/m3
  r.t1 = I.T1;
  r.p1 = I.Psurf;
  r.t2 = I.T1 + I.depth * I.geo;
  r.p2 = r.p1 + 0.01 * I.depth * I.g + I.over;

  // the stable water at the surface and at depth: liquid, or steam above the boiling point
  auto stableWater = [&](double t, double p) {
    Vl0 = 1.8e-5;
    calculateStableStateFromTP(t, p, 0);
    if (!errorflag && std::isfinite(U) && std::isfinite(S) && V > 0)
      return true;
    // why, as TP says it: the stable-state search names what the model refuses there
    std::string why;
    if (stableKindAtTP(t, p) == kPhaseUnset)
      why = refusal;
    cycleFailure = formatC("no state of water at %.2f K and %.2f bar%s%s", printable(t),
                           printable(p), why.empty() ? "" : ": ", why.c_str());
    std::fprintf(stderr, "Water-magma cycle: %s; nothing is calculated.\n", cycleFailure.c_str());
    errorflag = 1;
    return false;
  };
  if (!stableWater(r.t1, r.p1))
    return false;
  r.u1 = U;
  r.h1 = H;
  r.v1 = 1e6 * V;
  r.s1 = S;

  if (!stableWater(r.t2, r.p2))
    return false;
  r.u2 = U;
  r.h2 = H;
  r.v2 = 1e6 * V;
  r.s2 = S;
  r.cp2 = Cp;
  r.cv2 = Cv;
  r.w2 = 0;

  // the Wohletz artifice heats the water with the constant heat capacity of state 2, which is
  // a liquid's: steam given its own (without bound near the critical point) would not take up
  // the heat the magma gives
  if (I.heatingMode == kWohletzHeating && r.s2 > Sc) {
    cycleFailure = formatC("state 2 (%.2f C, %.2f bar) is steam, which the Wohletz artifice does "
                           "not heat; heat it at constant volume (pv) or pressure (pp), or start "
                           "from water below its boiling point at depth",
                           printable(r.t2 - 273.15, 2), printable(r.p2, 2));
    std::fprintf(stderr, "Water-magma cycle: %s. Nothing is calculated.\n", cycleFailure.c_str());
    errorflag = 1;
    return false;
  }

  // kilograms of sediment per kilogram of pore water
  r.sediMass = (1 - I.porosity) * I.sediRho * V / (M * I.porosity * I.satu);
  r.sediTerm = I.sediCp * r.sediMass;

  // a fresh record starts the sediment at t2; a chain's record at the previous peak
  if (r.t3 == 0)
    r.t3 = r.t2;
  r.Ts = I.coupling * r.t2 + (1 - I.coupling) * r.t3;

  r.isobaricType = 0;
  if (I.heatingMode != kIsobaricHeating)
    return true;
  // at and above the critical pressure, and steam at state 2, water is heated as one phase at
  // p2 from h2: no spinodal, no flash point
  if (!(r.p2 < 1e-5 * criticalPressure) || r.s2 > Sc) {
    r.isobaricType = kOnePhaseAtP2;
    return true;
  }

  // the saturated liquid at p2
  calculateTheSaturationTemperature(r.p2, 0);
  r.tsat = T;
  r.vsat = Vl;
  volume(Vl);
  calculate_state_functions();
  r.usat = U;
  r.hsat = H;

  // the liquid spinodal at p2: the limit of the superheated liquid
  calculateTheLiquidSpinodalTemperatureFromP(r.p2);
  const bool noSpinodal = errorflag || !std::isfinite(T) || !std::isfinite(V) ||
                          !std::isfinite(S) || !std::isfinite(H);
  // within the last thousandths of a bar below the critical pressure the spinodal merges with
  // the critical point: the water is heated as one phase
  const bool atTheCriticalPressure = r.p2 > 1e-5 * criticalPressure - kUnresolvedBelowPc;
  auto heatedAsOnePhase = [&] {
    r.tsat = r.vsat = r.usat = r.hsat = 0;
    r.isobaricType = kOnePhaseAtP2;
    errorflag = 0;
    return true;
  };
  if (noSpinodal && atTheCriticalPressure)
    return heatedAsOnePhase();  // the spinodal is not resolved there
  if (noSpinodal) {
    cycleFailure = formatC("no liquid spinodal at %.2f bar", printable(r.p2));
    // a liquid superheated from its boiling point into the temperatures the model refuses
    // has its spinodal there: that band is the reason
    if (notWaterTo > notWaterFrom && r.tsat < notWaterFrom)
      cycleFailure += formatC(": the liquid heated from its boiling point (%.2f C) reaches the "
                              "temperatures %s refuses (it gives the states of water only "
                              "below about %.0f K and above about %.0f K)",
                              printable(r.tsat - 273.15), model_name ? model_name : "the model",
                              notWaterFrom, notWaterTo);
    std::fprintf(stderr, "Water-magma cycle: %s.\n", cycleFailure.c_str());
    errorflag = 1;
    return false;
  }
  r.tspi = T;
  r.vspi = V;
  r.sspi = S;
  r.hspi = H;

  // the flash point: the saturated states of the spinodal's entropy
  errorflag = 0;
  refusal.clear();
  pairRefusal.clear();
  if (!calculateSaturationCrossingFromS(r.sspi))
    errorflag = 1;
  r.tspi1 = T;
  if (!errorflag)
    calculateTheSaturationPressure(r.tspi1);
  const bool noFlash = errorflag || !std::isfinite(P) || !(r.tspi1 > r.tspi);
  // the spinodal is the critical point, its own flash point; or its entropy's saturated
  // liquid lies closer to the critical point than the saturation is resolved, which stands
  // for it (Haar-Gallagher-Kell within 0.1 bar of its critical pressure)
  const bool flashAtTheCriticalPoint = !(r.tspi1 < criticalTemperature - kUnresolvedBelowTc);
  if (noFlash && (atTheCriticalPressure || flashAtTheCriticalPoint))
    return heatedAsOnePhase();
  if (noFlash) {
    // a saturated pair refused as none of water's, or the saturation's own refusal, says why
    const std::string why = !pairRefusal.empty() ? saturatedPairRefusalAt(pairRefusedT) : refusal;
    cycleFailure = formatC("no flash point (saturated liquid of the liquid spinodal's entropy) "
                           "at %.2f bar%s",
                           printable(r.p2), why.empty() ? "" : (": " + why).c_str());
    std::fprintf(stderr, "Water-magma cycle: %s.\n", cycleFailure.c_str());
    errorflag = 1;
    return false;
  }
  // the saturated states at tspi1 on the model's own state functions
  const double Ps = P;  // Pa
  SaturatedPair flash;
  flash.T = r.tspi1;
  flash.Vl = Vl;
  flash.Vv = Vv;
  temperature(r.tspi1);
  volume(flash.Vl);
  calculate_state_functions();
  flash.Hl = H;
  flash.Sl = S;
  flash.Ul = U;
  volume(flash.Vv);
  calculate_state_functions();
  flash.Hv = H;
  flash.Sv = S;
  flash.Uv = U;
  storeFlashPoint(r, flash, Ps);
  r.fl4 = kNoOutcome;
  return true;
}

// ---- The cycle ---------------------------------------------------------------------------------

void WaterEOS::calculateWaterMagmaCycle(WaterMagmaCalculationInfo& I,
                                        WaterMagmaCalculationResult& r, char calculatePaths,
                                        char report)
{
  if (!prepareCycleCalculation(I, r)) {
    if (cycleFailure.empty())
      cycleFailure = "the cycle could not be started";
    return;
  }
  r.calculatePathsFlag = calculatePaths;

  // state 3 of the single-phase peaks from the model
  auto storePeak = [&] {
    r.p3 = P * 1e-5;
    r.u3 = U;
    r.h3 = H;
    r.s3 = S;
    peakTemperature = T;
    peakVolume = V;
  };
  // a step that failed ends the cycle with its reason
  auto failed = [&](const std::string& what) {
    if (!errorflag)
      return false;
    cycleFailure = what;
    if (report) {
      CNumericLocale c;
      std::fprintf(stderr, "Water-magma cycle (m = %g): %s; nothing more is calculated.\n",
                   printable(r.waterMass), what.c_str());
    }
    return true;
  };
  // the saturated states at the surface pressure, then the expansion of state 3
  auto expand = [&](void (WaterEOS::*expansion)(WaterMagmaCalculationResult&)) {
    refusal.clear();
    prepareExpansionWorkCalculation(I.Psurf, r);
    // next to the critical pressure the model may no longer resolve the two phases, or refuse
    // a pair that is none of water's: said so where the surface pressure lies within a bar of it
    const double belowPc = 1e-5 * criticalPressure - I.Psurf;
    if (failed(formatC("the saturated states of the model at the surface pressure (%.8g bar%s) "
                       "were not found%s",
                       printable(I.Psurf),
                       belowPc < 1 ? formatC(", %.2g bar below its critical pressure",
                                             printable(belowPc))
                                         .c_str()
                                   : "",
                       refusal.empty() ? "" : (" (" + refusal + ")").c_str())))
      return false;
    errorflag = 0;
    pairRefusal.clear();
    (this->*expansion)(r);
    return true;
  };
  bool expanded = false;
  switch (I.heatingMode) {
  case kIsochoricHeating:
    cycleFailure.clear();
    calculateIsochoricPeakTemperature(r.t2, 1e-6 * r.v2, 0, r.sediTerm, r.Ts, nullptr);
    if (failed(cycleFailure.empty()
                   ? std::string("the peak temperature of the heating at constant volume was "
                                 "not found")
                   : "the peak of the heating at constant volume was found, but " +
                         cycleFailure))
      return;
    r.t3 = T;
    r.v3 = r.v2;
    storePeak();
    {
      // cold water whose volume at T3 is that of a lighter liquid is stretched, not heated
      calculate_state_functions();
      const char* heating = "heating at constant volume puts state 3";
      std::string refusal = unstablePeak(*this, r, dPdV, heating);
      if (refusal.empty())
        refusal = belowTheSurface(r, I.Psurf, heating);
      errorflag = refusal.empty() ? 0 : 1;
      if (failed(refusal))
        return;
    }
    expanded = expand(&WaterEOS::calculateExpansionWork);
    break;
  case kIsobaricHeating:
    cycleFailure.clear();
    pairRefusal.clear();
    calculateIsobaricPeakTemperature(r);
    peakTemperature = r.t3;
    peakVolume = 1e-6 * r.v3;
    // the heating's own reason where it has one, or a saturated pair refused on the way as
    // none of water's
    if (failed(!cycleFailure.empty() ? "no peak state: " + cycleFailure
               : !pairRefusal.empty()
                   ? "the peak state of the heating at constant pressure was not found (" +
                         saturatedPairRefusalAt(pairRefusedT) + ")"
                   : std::string("the peak state of the heating at constant pressure was not "
                                 "found")))
      return;
    // a one-phase state 3 judged as TV judges it; the mixture at the flash point is one of
    // the model's saturated states
    if (r.isobaricType != kTwoPhaseAtFlash) {
      const std::string refusal =
          refusedPeakState(*this, r, "heating at constant pressure puts state 3");
      errorflag = refusal.empty() ? 0 : 1;
      if (failed(refusal))
        return;
    }
    expanded = expand(&WaterEOS::calculateWorkForIsobaricHeating);
    break;
  case kWohletzHeating:
    calculateWohletzPeakTemperature(r.t2, 1e-6 * r.v2, 0, r.cp2, r.sediTerm, r.Ts);
    if (failed("the peak temperature of the Wohletz artifice was not found"))
      return;
    // the state of the temperature reached with the entropy of a constant heat capacity
    r.t3 = T;
    r.s3 = r.s2 + r.cv2 * std::log(r.t3 / r.t2);
    calculateFromTS(r.t3, r.s3, 0);
    // a trial the model refused (outside its published range, from the start at v2) is no
    // failure of a state it holds at T3 and s3; one outside that range says so
    if (errorflag && std::isfinite(S) && std::fabs(S - r.s3) <= 1e-9 * std::fabs(r.s3) + 1e-9) {
      errorflag = 0;
      calculate_state_functions();
    }
    if (failed(errorflag && outsidePublishedRange()
                   ? "the peak state of the Wohletz artifice lies outside the model's " +
                         std::string(rangeKind()) + ": " + publishedRangeText()
                   : std::string("the peak state of the Wohletz artifice was not found")))
      return;
    r.v3 = 1e6 * V;
    storePeak();
    {
      // the artifice stands only for a stable state 3 that took the magma's heat
      std::string refusal = wohletzRefusal(*this, r, dPdV);
      if (refusal.empty())
        refusal = belowTheSurface(r, I.Psurf, "the Wohletz artifice puts state 3");
      errorflag = refusal.empty() ? 0 : 1;
      if (failed(refusal + kWohletzCure))
        return;
    }
    // and only where the heat it misses is small beside the work: that work is found first
    // without the paths, which are written only for a cycle that stands
    r.calculatePathsFlag = 0;
    expanded = expand(&WaterEOS::calculateExpansionWork);
    r.calculatePathsFlag = calculatePaths;
    if (expanded && std::isfinite(r.w)) {
      const std::string refusal = wohletzMiss(*this, r, -r.w);
      errorflag = refusal.empty() ? 0 : 1;
      if (failed(refusal + kWohletzCure))
        return;
      if (calculatePaths)
        expanded = expand(&WaterEOS::calculateExpansionWork);
    }
    break;
  default:
    break;
  }
  if (!expanded)
    return;

  // a cycle is complete when its crossing and every work it reports were found
  const char* missing = !std::isfinite(r.t5)
                            ? "the end of the isentrope of state 3 at the surface pressure (a "
                              "single phase of its entropy)"
                        : r.errorec ? "the saturation crossing of the isentrope of state 3"
                        : !std::isfinite(r.w) ? "the reversible expansion"
                        : !std::isfinite(r.wirr) ? "the irreversible end state"
                        : r.hasIsothermal && !std::isfinite(r.wisot)
                            ? "the reversible pyroclast-heated end state"
                        : r.hasIsothermal && !std::isfinite(r.wir1)
                            ? "the irreversible pyroclast-heated end state"
                            : nullptr;
  errorflag = missing ? 1 : 0;
  // a saturated pair refused on the way as none of water's says why, and so does a crossing
  // that lies where the model refuses its states
  const std::string why = !pairRefusal.empty() ? saturatedPairRefusalAt(pairRefusedT)
                          : r.errorec && std::isfinite(r.t5) ? r.crossingRefusal
                          : !std::isfinite(r.t5)             ? r.endRefusal
                          : !std::isfinite(r.w)              ? std::string()
                          : !std::isfinite(r.wirr)           ? r.irreversibleRefusal
                          : r.hasIsothermal && !std::isfinite(r.wisot) ? r.pyroclastEndRefusal
                          : r.hasIsothermal && !std::isfinite(r.wir1)
                              ? r.pyroclastIrreversibleRefusal
                              : std::string();
  if (missing)
    cycleFailure =
        std::string(missing) + " was not found" + (why.empty() ? std::string() : " (" + why + ")");
  // every state the cycle found is one TV serves
  const std::string refused = missing ? std::string() : refusedCycleState(*this, r);
  if (!refused.empty()) {
    errorflag = 1;
    cycleFailure = refused;
  }

  if (!report)
    return;
  // a cycle that failed reports its reason only: its record holds states it did not find
  if (missing || !refused.empty()) {
    CNumericLocale c;
    std::fprintf(stderr, "Water-magma cycle (m = %g): %s.\n", printable(r.waterMass),
                 cycleFailure.c_str());
    return;
  }
  // water below its melting temperature is supercooled: the cycle takes it as liquid, and
  // says that ice is the stable phase there
  const std::string supercooled = supercooledStartStates(*this, r);
  if (r.graphic == kScriptIgor) {
    r.print();
    if (!supercooled.empty())
      std::printf("%s\n", supercooled.c_str());
  } else if (r.graphic == kScriptResultsLog) {
    if (report == kReportWithInputs)
      I.writeToLog();
    r.writeToLog();
    ResultsLog* log = resultsLog();
    if (!supercooled.empty() && log && log->isVisible())
      log->appendFormat1("%s", supercooled.c_str());
  }
}

std::string supercooledStartStates(WaterEOS& w, const WaterMagmaCalculationResult& r)
{
  std::string supercooled;
  for (const auto& [state, t, p, v] :
       {std::tuple{1, r.t1, r.p1, r.v1}, std::tuple{2, r.t2, r.p2, r.v2}})
    if (const std::string ice = iceNote(w, t, p, 1e-6 * v); !ice.empty())
      supercooled += formatC("State %d (%.2f C, %s bar): %s The cycle has no ice.\n", state,
                             printable(t - 273.15), formatBoundBeside(p, p).c_str(),
                             ice.c_str());
  return supercooled;
}

void writeTwoPhaseIsentrope(FluidPhase& water, double s, double tEx)
{
  water.temperature(water.TcEstimate);
  water.volume(water.VcEstimate);
  water.refusal.clear();
  water.pairRefusal.clear();
  water.calculateIsoBiphasic(kIsoEntropy, s, 2, water.TcEstimate, -1.0, water.VcEstimate,
                             water.VcEstimate, tEx, kIgorText, "2");
  if (water.errorflag == 0)
    return;
  // the walk said where it ended and what it passed; without a word of its own the line
  // found no saturated pair whose mixture has that entropy
  const std::string why = !water.refusal.empty() ? water.refusal
                          : !water.pairRefusal.empty()
                              ? water.saturatedPairRefusalAt(water.pairRefusedT)
                              : formatC("no saturated pair down to %.2f K holds a mixture of "
                                        "that entropy",
                                        printable(tEx));
  CNumericLocale c;
  std::fprintf(stderr,
               "Water-magma cycle: the two-phase part of the isentrope of state 3 (S = %.6g "
               "J/(mol K)) has no row: %s.\n",
               printable(s), why.c_str());
}

// ---- Expansion of an isobaric peak -------------------------------------------------------------

void WaterEOS::calculateWorkForIsobaricHeating(WaterMagmaCalculationResult& r)
{
  const double Pex = r.Pex * 1e5;  // Pa
  const double V3 = 1e-6 * r.v3;   // m3/mol
  const double perGram = 0.001 / M;
  const bool igorPaths = r.calculatePathsFlag && r.graphic == kScriptIgor;
  const bool arrayPaths = r.calculatePathsFlag && r.graphic == kScriptResultsLog;

  // the two-phase part of the isentrope of state 3 down to Tex
  auto twoPhaseIsentrope = [&] { writeTwoPhaseIsentrope(*this, r.s3, r.Tex); };

  if (r.fl4 > 0 && r.fl4 < 1) {
    // two-phase at the flash point tspi1: the lever at Pex for its entropy
    reversibleEndOnTheLever(r, r.s4);
    r.biphasicDecompression = 1;
    // the liquid heated to its spinodal at p2, then the part vaporised at the flash point
    heatAndWorkToThePeak(r, (r.hspi - r.h2) + (1 - r.fl4) * (r.hvspi - r.hlspi), perGram);
    r.w = perGram * (r.u5 - r.u3 + r.w2);
    const double V3mix = r.fl4 * r.vlspi + (1 - r.fl4) * r.vvspi;
    calculateIrreversibleExpansionEnd(r, r.t3, r.u3, V3mix, r.w2, r.w2, r.t3);
    steamFractionsWithMagma(r);
    if (igorPaths) {
      writePathFile("isos", "1", kNoMonophasicExpansion);
      twoPhaseIsentrope();
    } else if (arrayPaths) {
      r.isentropicCurve.reset();
    }
  } else if (r.fl4 == kVapourPeak) {
    // vapour or supercritical: the isentrope of state 3 meets saturation at state 4, above Pex
    // where s3 lies between the saturated entropies at Pex; elsewhere below Pex or nowhere
    // above the triple point, and it is not needed
    const bool twoPhaseAtPex = r.s3 > r.Slex && r.s3 < r.Svex;
    refusal.clear();
    const bool crossed = calculateSaturationCrossingFromS(r.s3);
    if (!crossed && twoPhaseAtPex) {
      noCrossing(r, refusal);
      return;
    }
    r.t4 = crossed ? T : 0;
    r.p4 = crossed ? P * 1e-5 : 0;
    if (crossed && r.p4 > r.Pex) {
      r.u4 = U;
      r.s4 = r.s3;  // the isentrope's, also where the critical point stands for the crossing
      r.v4 = 1e6 * V;
      reversibleEndOnTheLever(r, r.s4);
      r.biphasicDecompression = 1;
      steamFractionsWithMagma(r);
    } else {
      // one phase down to Pex; an end that is not found (NaN at state 5) ends the expansion
      r.biphasicDecompression = 0;
      if (!calculateSinglePhaseExpansionEnd(r)) {
        r.t4 = r.p4 = r.w = r.wirr = r.tirr = std::nan("");
        return;
      }
    }
    // drawn down to the lowest temperature the computed path takes
    const double lowest = lowestTrialTemperature(*this);
    if (igorPaths) {
      calculateTheIsentropicCurve(r.t3, 0, V3, -1.0, lowest, magmaTemperature + 0.1, Pex, 1e15,
                                  kIgorText, "1", nullptr);
      if (r.biphasicDecompression)
        twoPhaseIsentrope();
    } else if (arrayPaths) {
      r.isentropicCurve = std::make_shared<CurveArray>();
      r.isentropicCurve->reserve(100);
      calculateTheIsentropicCurve(r.t3, 0, V3, -1.0, lowest, magmaTemperature + 0.1, Pex, 1e15,
                                  kArrayOutput, "", r.isentropicCurve.get());
    }
    // vapour heated on at pspi beyond the flash point; one phase heated at p2 alone
    heatAndWorkToThePeak(r, r.isobaricType == kOnePhaseAtP2
                                ? r.h3 - r.h2
                                : r.dqspi + r.h3 - r.hvspi,
                         perGram);
    r.w = perGram * (r.w2 + r.u5 - r.u3);
    calculateIrreversibleExpansionEnd(r, r.t3, r.u3, V3, r.w2, r.w2, r.t3);
  } else if (r.fl4 == kMetastablePeak) {
    // metastable liquid: it boils on its isentrope at state 4
    refusal.clear();
    if (!calculateSaturationCrossingFromS(r.s3)) {
      noCrossing(r, refusal);
      return;
    }
    r.t4 = T;
    r.p4 = P * 1e-5;
    r.u4 = U;
    r.s4 = S;
    r.v4 = 1e6 * Vl;
    reversibleEndOnTheLever(r, r.s4);
    // a liquid that reaches Pex before it boils has no two-phase decompression
    if (r.fl > 1)
      r.fl = r.fvol = 1;
    r.biphasicDecompression = r.fl < 1 ? 1 : 0;
    if (r.Pex > r.p4) {
      // it boils below Pex: states 4 and 5 are the liquid of its entropy at Pex; one that is
      // not found (NaN at state 5) ends the expansion
      if (!calculateSinglePhaseExpansionEnd(r)) {
        r.t4 = r.p4 = r.u4 = r.s4 = r.v4 = r.w = r.wirr = r.tirr = std::nan("");
        return;
      }
      r.p4 = r.p5;
      r.t4 = r.t5;
      r.u4 = r.u5;
      r.s4 = r.s5;
      r.v4 = 1e6 * V;
    }
    if (igorPaths) {
      writePathFile("isos", "1", kNoMonophasicExpansion);
      temperature(TcEstimate);
      volume(VcEstimate);
      if (r.Pex >= r.p4)
        writePathFile("isoss", "2", kNoBiphasicExpansion);
      else
        twoPhaseIsentrope();
    } else if (arrayPaths) {
      r.isentropicCurve.reset();
    }
    heatAndWorkToThePeak(r, r.h3 - r.h2, perGram);
    // the reversible expansion follows the isentrope of state 3 through state 4; the
    // irreversible one, against Pex, starts from state 3 itself
    r.w = perGram * (r.w2 + r.u5 - r.u3);
    calculateIrreversibleExpansionEnd(r, r.t3, r.u3, V3, r.w2, r.w2, r.t3);
    steamFractionsWithMagma(r);
  }

  if (igorPaths) {
    // the heating path: surface, depth, (spinodal and flash point), peak, (boiling point)
    std::string name;
    if (std::FILE* file = openFileWithSuffix("isop", "0", "wt", name)) {
      CNumericLocale c;
      std::fputs("IGOR\nWAVES p0 t0\nBEGIN\n", file);
      auto row = [file](double p, double t) {
        std::fprintf(file, "%12f %12f\n", printable(p), printable(t));
      };
      row(r.p1, r.t1);
      row(r.p2, r.t2);
      if (r.isobaricType != kOnePhaseAtP2 && r.fl4 >= 0 && r.fl4 <= 1) {
        row(r.p2, r.tspi);
        row(r.pspi, r.tspi1);
      }
      row(r.p3, r.t3);
      if (r.fl4 == kMetastablePeak)
        row(r.p4, r.t4);
      std::fputs("END\n", file);
      closeWrittenFile(file, name);
    }
  }
  calculateIsothermalExpansionWork(r);
}

}  // namespace kaldux
