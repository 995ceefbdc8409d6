// WaterEOS: construction, start values of the saturation solves, the auxiliary saturation
// equations and the fitted spinodal volumes.
#include "kaldux/water/WaterEOS.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/fluid/KeptState.h"
#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/water/CriticalWindow.h"
#include "kaldux/water/IceStability.h"
#include "kaldux/water/VapourOfWater.h"
#include "kaldux/water/Wagner.h"
#include "kaldux/water/Wagnerid.h"

namespace kaldux {

WaterEOS::WaterEOS(int numberOfTerms, int phaseKind, char venturi)
    : FluidPhase(numberOfTerms, phaseKind, venturi)
{
  TcEstimate = 650.0;
  VcEstimate = 6e-5;
  Vc = kCriticalVolume;
  Sc = kCriticalEntropy;
  Tmin = 230.0;
  // a model that states no saturation limit of its own has saturated states from Tmin up
  lowestSaturationTemperature = Tmin;
  M = kMolarMass;
}

WaterEOS::~WaterEOS() = default;

void WaterEOS::setCriticalPoint(double t, double pbar, double v)
{
  criticalTemperature = t;
  criticalPressure = 1e5 * pbar;
  Vc = v;
  // the entropy there on the model's own scale, which tells its liquid from its vapour side
  // (Haar-Gallagher-Kell 80.70 J/(mol K) where IAPWS-95 has 79.39); the state before is kept
  const double T0 = T, V0 = V;
  const int flag0 = errorflag;
  temperature(t);
  volume(v);
  calculate_state_functions();
  if (std::isfinite(S))
    Sc = S;
  if (T0 > 0 && V0 > 0) {
    temperature(T0);
    volume(V0);
  }
  errorflag = flag0;
}

bool WaterEOS::isPureWater() const
{
  return n == 1 && componentName && componentName[0] && std::strcmp(componentName[0], "H2O") == 0;
}

bool WaterEOS::isWaterAlone() const
{
  if (isPureWater())
    return true;
  if (!componentName || !x)
    return false;
  // the salts and gases together below kTraceOfOthers, water the rest
  int water = -1;
  double others = 0;
  for (int i = 0; i < n; ++i) {
    if (componentName[i] && std::strcmp(componentName[i], "H2O") == 0 && water < 0)
      water = i;
    else if (x[i] >= 0)
      others += x[i];
    else
      return false;
  }
  return water >= 0 && others <= kTraceOfOthers && x[water] >= 1 - kTraceOfOthers;
}

// Cv0/R95 = n3 + sum(i = 4..8) n_i (gamma_i tau)^2 e^(-gamma_i tau) / (1 - e^(-gamma_i tau))^2,
// R95 the gas constant of IAPWS-95
double WaterEOS::substanceIdealGasCv(double t)
{
  // pure water only: a mixture built on the water model, or a salt alone, has another
  if (!isPureWater())
    return 0;
  constexpr double R = Wagner::kGasConstant;  // J/(mol K)
  const double tau = kTc / t;
  double cv = Wagnerid::kN[2];
  for (int i = 0; i < 5; ++i) {
    const double x = Wagnerid::kGamma[i] * tau, e = std::exp(-x);
    cv += Wagnerid::kN[3 + i] * x * x * e / ((1 - e) * (1 - e));
  }
  return R * cv;
}

const char* WaterEOS::substanceIdealGasName() const
{
  return "water (IAPWS-95)";
}

std::string WaterEOS::heatCapacityEndsTheSaturation() const
{
  CNumericLocale c;
  const LeastHeatCapacity least = leastHeatCapacityOfMolecules();
  return formatC("below which its saturated water has a heat capacity at constant volume under "
                 "%.4f J/(mol K) (%s), %s, which no fluid lacks",
                 least.Cv, least.inR, least.origin);
}

FluidPhase::LeastHeatCapacity WaterEOS::leastHeatCapacityOfMolecules() const
{
  return isPureWater() ? leastHeatCapacityOfNonLinearMolecules()
                       : FluidPhase::leastHeatCapacityOfMolecules();
}

bool WaterEOS::refusesState(double t, double pbar, double v, bool stable)
{
  refusal.clear();
  // the water end of a salt-water fluid: its stable state judged by the phase rule below, as
  // pure water's is
  const bool pure = isPureWater();
  if (!pure && (!stable || !isWaterAlone()))
    return false;
  CNumericLocale c;
  const char* model = model_name ? model_name : "the model";
  if (pure && notWaterTo > notWaterFrom && t > notWaterFrom && t < notWaterTo) {
    refusal = formatC("%s gives the states of water only below about %.0f K and above about "
                      "%.0f K: none at %g K",
                      model, notWaterFrom, notWaterTo, printable(t));
    return true;
  }
  // a vapour too dilute to compute, which may leave a liquid root where water is vapour
  if (std::string dilute = pure ? whyNoVapourThatDilute(*this, t, pbar) : "";
      !dilute.empty()) {
    refusal = dilute;
    return true;
  }
  // where water has no phase at all (supercooled, between its spinodals), that reason first:
  // for the model's stable state there, or for none where neither kind has a root (the
  // model's own spinodal states, judged with stable false, keep its curve)
  const bool asked = stable || std::isnan(v);
  if (std::string none = pure && asked ? whyWaterHasNoPhase(t, pbar) : ""; !none.empty()) {
    refusal = none;
    return true;
  }
  // a stable state the phase rule below lets through is judged as the same state given by T
  // and V: a liquid or vapour water has not at all (past IAPWS-95's spinodal) is refused, also
  // where the model's own side is kept next to water's saturation
  const auto noneOfWaters = [&] {
    if (!stable)
      return false;
    refusal = whyNoPhaseOfSubstance(t, pbar, v);
    return !refusal.empty();
  };
  if (!stable)
    return false;
  const OtherPhaseOfSubstance other = otherPhaseOfSubstance(t, pbar, v);
  if (!other.other || !other.beyondTolerance)
    return noneOfWaters();
  // below 200 K neither spinodal is traced: above the saturation pressure water's vapour is
  // supersaturated and its liquid may lie past its spinodal, so no phase is named
  if (!other.modelGivesLiquid && t < kWaterLowestSpinodalT) {
    refusal = whyNoVapourBelowTheSpinodals(t, pbar, other.psat) +
              formatC(" (the stable state of %s there is a vapour of %.5g kg/m3)", model,
                      printable(M / v));
    return true;
  }
  refusal = formatC("water at %g K and %g bar is %s (on IAPWS-95 it boils at %.5g bar), but the stable "
                    "state of %s there is a %s of %.5g kg/m3",
                    printable(t), printable(pbar), other.modelGivesLiquid ? "vapour" : "liquid",
                    printable(other.psat), model, other.modelGivesLiquid ? "liquid" : "vapour",
                    printable(M / v));
  if (lowestSaturationTemperature > 0 && t < lowestSaturationTemperature)
    refusal += formatC("; %s has no stable liquid below %.10g K, where its saturated water and "
                       "steam begin",
                       model, lowestSaturationTemperature);
  return true;
}

FluidPhase::OtherPhaseOfSubstance WaterEOS::otherPhaseOfSubstance(double t, double pbar,
                                                                   double v) const
{
  // a stretched liquid (P <= 0) has no vapour to compare with
  if (!isWaterAlone() || !(t < kTc) || !(pbar > 0))
    return {};
  // IAPWS-95's own saturation pressure decides; the auxiliary equation lies within 0.9 % of it
  // from 233.59 K up, so that only a pressure near it, or a phase it would refuse, needs that
  // solved
  const bool modelGivesLiquid = v < Vc;
  // below 233.5929 K water has no saturation: its liquid ends at its liquid spinodal, above
  // its vapour spinodal, and a state past the spinodal of its kind is none of water's
  // (whyNoPhaseOfWater); no saturation pressure judges the phase there
  if (t < kWaterLowestSaturationT && t >= kWaterLowestSpinodalT)
    return {};
  double psat = 1e-5 * saturationPressureWagnerPruss(t);  // bar
  if (!(std::fabs(pbar - psat) > 0.02 * psat) || (pbar > psat) != modelGivesLiquid)
    psat = waterSaturationPressure(t);
  const bool waterIsLiquid = pbar > psat;
  if (waterIsLiquid == modelGivesLiquid || pbar == psat)
    return {};
  return {true, isIAPWS95, modelGivesLiquid, std::fabs(pbar - psat) > kPhaseTolerance * psat,
          psat, "water", "IAPWS-95"};
}

std::string WaterEOS::whyNoPhaseOfSubstance(double t, double pbar, double v) const
{
  return whyNoPhaseOfWater(*this, t, pbar, v);
}

std::string WaterEOS::noteWhereASolidIsStable(double t, double pbar, double v)
{
  return iceNote(*this, t, pbar, v);
}

bool WaterEOS::liesInsideTheSaturationCurve(double t, double v)
{
  if (n != 1 || !(t > 0) || !(t < criticalTemperature) || !(v > 0))
    return false;
  const std::string saved = refusal;
  calculateTheSaturationPressure(t);
  const bool inside = errorflag == 0 && Vl > 0 && Vv > Vl && v > Vl && v < Vv;
  errorflag = 0;
  refusal = saved;
  return inside;
}

bool WaterEOS::ownSaturationIsTheSubstances() const
{
  return isIAPWS95 || !isPureWater();
}

namespace {

// IAPWS-95's published critical temperature rounds its equation's own, which crit finds
// 2.3e-10 K above it: a T between the two, either as printed, is its critical point. The
// equation is no nearer its point at the published one (two phases, 55.94758 and 55.94849
// cm3/mol, dHvap 0.158 J/mol) than between them (at 647.0960000001 K 55.94769 and 55.94838,
// 0.119 J/mol); crit's T above 647.096 K is what a user types.
constexpr double kEquationTcOfIAPWS95 = 647.0960000002318;  // K
// Its equation's critical volume there, 1.8e-9 above M/322.
constexpr double kEquationVcOfIAPWS95 = 5.59480373696e-5;  // m3/mol
// Its equation's pressure there, above the published 220.64 bar.
constexpr double kEquationPcOfIAPWS95 = 2.2064000000057559e7;  // Pa
// The rounding of a volume typed in cm3/mol and taken to m3/mol, relative: a few units of the
// last bit.
constexpr double kTypedVolumeRounding = 1e-15;

}  // namespace

double ownCriticalTemperature(const WaterEOS& w)
{
  return w.criticalTemperature == WaterEOS::kTc ? kEquationTcOfIAPWS95 : w.criticalTemperature;
}

double ownCriticalPressure(const WaterEOS& w)
{
  return 1e-5 * (w.criticalTemperature == WaterEOS::kTc ? kEquationPcOfIAPWS95
                                                         : w.criticalPressure);
}

double highestCriticalTemperature(const WaterEOS& w)
{
  return ownCriticalTemperature(w) + WaterEOS::kCriticalPointAccuracy * w.criticalTemperature;
}

double highestCriticalPressure(const WaterEOS& w)
{
  return ownCriticalPressure(w) * (1 + kCriticalPressureRounding);
}

bool liesInTheCriticalVolumeWindow(double v, double Vc, double ownVc)
{
  const double lower = std::fmin(Vc, ownVc), upper = std::fmax(Vc, ownVc);
  const double accuracy = WaterEOS::kCriticalVolumeAccuracy + kTypedVolumeRounding;
  return v >= lower * (1 - accuracy) && v <= upper * (1 + accuracy);
}

double WaterEOS::highestSaturationTemperature() const
{
  return isWaterAlone() && criticalTemperature > kTc ? kTc : 0;
}

std::string WaterEOS::outsideSaturationRange(double t)
{
  CNumericLocale c;
  const char* model = model_name ? model_name : "the model";
  const double lowest = std::fmax(Tmin, lowestSaturationTemperature);
  // above water's critical temperature water is one fluid: a model whose own critical point
  // lies higher has saturated states there that are not water's (Hill's band says its own)
  if (const double highest = highestSaturationTemperature();
      highest > 0 && t > highest && !(notWaterFrom > 0))
    return waterHasNoSaturationAbove(t, lowest);
  if (t >= lowest && t < criticalTemperature) {
    // the saturated volumes close in as sqrt(Tc - T): next to the critical point a solve that
    // fails has met two phases it cannot tell apart
    if (!(criticalTemperature - t < kUnresolvedBelowTc))
      return "";
    // T and Tc with the digits that show the distance between them (647.0960000001 K, 1.3e-10 K
    // below 647.09600000023 K)
    const std::string why =
        formatC("at %.14g K, %.2g K below the critical temperature of %s (%.14g K), its "
                "saturated water and steam lie too close together for the saturation solve "
                "to tell them apart",
                printable(t), criticalTemperature - t, model, criticalTemperature);
    // the highest temperature served, which typed back is served
    if (!beyondResolvedSaturation(t))
      return why;
    return why + formatC(" (it gives them up to %.14g K)", highestResolvedSaturationT);
  }
  // supercooled only where that bound lies below water's triple point
  const char* supercooled =
      lowest < 273.16 ? " (supercooled below the triple point of water, 273.16 K)" : "";
  // the temperature with the digits that tell it from the bound it lies beyond (647.09600000647
  // K is not 647.096 K)
  const double highest = highestCriticalTemperature(*this);
  const double bound = t < lowest ? lowest : notWaterFrom > 0 ? notWaterFrom : highest;
  const std::string shownT = numberBeyondBound("%.*g", 10, t, bound);
  // the highest temperature served as the critical point, to as many digits as T shows and
  // more while the two print alike (647.096000000296 K beside 647.0960000003 K, 647.096 K
  // beside 700 K or 647.09600001 K)
  const auto digitsOf = [](const std::string& number) {
    return static_cast<int>(std::count_if(number.begin(), number.end(),
                                          [](char ch) { return ch >= '0' && ch <= '9'; }));
  };
  const double foot = criticalTemperature * (1 - kCriticalPointAccuracy);
  const double own = ownCriticalTemperature(*this);
  std::string critical = formatHighestTaken("%.*g", 6, highest, t, foot, own);
  for (int d = 6; d < 17 && (d < digitsOf(shownT) || critical == shownT); ++d)
    critical = formatHighestTaken("%.*g", d + 1, highest, t, foot, own);
  std::string top = notWaterFrom > 0 ? formatC("%g K", notWaterFrom)
                                     : "its critical temperature, " + critical + " K";
  // where its pairs next to its critical point are none of water's, its hottest pair served
  if (const double served = notWaterFrom > 0 || !isWaterAlone() || !(highestResolvedSaturationT > 0)
                                ? std::nan("")
                                : hottestServedSaturationOfWater();
      served < highestResolvedSaturationT && t > served)
    top = formatC("%.10g K, its hottest pair of water's (its pairs above, up to ", served) + top +
          ", are none of water's)";
  // below the lowest state, why they begin there
  const std::string why = t < lowest && lowest == lowestSaturationTemperature &&
                                  !lowestSaturationNote.empty()
                              ? ": they begin " + lowestSaturationNote
                              : "";
  return formatC("%s gives saturated water and steam from %.10g K%s up to %s; none at %s K",
                 model, lowest, supercooled, top.c_str(), shownT.c_str()) +
         why;
}

double WaterEOS::hottestServedSaturationOfWater()
{
  // from water's critical temperature, or from the highest temperature the model resolves
  // where its own critical point lies no higher
  const double highest = highestSaturationTemperature() > 0 ? highestSaturationTemperature()
                                                            : highestResolvedSaturationT;
  if (!(highest > 0))
    return std::nan("");
  // solved once per equation and thread; the solves below refuse temperatures above water's
  // critical one, whose reasons come back here: those say no more than the bound
  using Key = std::tuple<std::string, double, double>;
  thread_local std::map<Key, double> known;
  thread_local bool searching = false;
  const Key key{model_name ? model_name : "", criticalTemperature, criticalPressure};
  if (const auto at = known.find(key); at != known.end())
    return at->second;
  if (searching)
    return std::nan("");
  searching = true;
  double served = std::nan("");
  {
    const KeptState kept(*this);
    errorflag = 0;
    pairRefusal.clear();
    solveSaturationAtT(highest);
    if (holdsSaturationAtT(highest))
      served = highest;
    // the band searched from the whole kelvin below the model's own critical temperature, as
    // the saturation curve searches it, where that lies no higher than water's
    else if (!pairRefusal.empty())
      served = refusedSaturationBandAround(highestSaturationTemperature() > 0 ? highest
                                                                              : std::floor(highest))
                   .below;
  }
  searching = false;
  known.emplace(key, served);
  return served;
}

std::string WaterEOS::waterHasNoSaturationAbove(double t, double lowest, const char* name)
{
  CNumericLocale c;
  const char* model = name ? name : model_name ? model_name : "the model";
  const char* supercooled =
      lowest < 273.16 ? " (supercooled below the triple point of water, 273.16 K)" : "";
  // the hottest pair served, below water's critical temperature where the model's pairs next
  // to it are none of water's
  const double served = hottestServedSaturationOfWater();
  const std::string top = std::isfinite(served) && served < kTc
                              ? formatC("%.10g K", served)
                              : std::string("647.096 K");
  return formatC("water has no saturation above its critical temperature, 647.096 K: %s gives "
                 "saturated water and steam from %.10g K%s up to %s (its own equation's "
                 "critical point, %.10g K, lies above water's); none at %s K",
                 model, lowest, supercooled, top.c_str(), ownCriticalTemperature(*this),
                 numberBeyondBound("%.*g", 10, t, kTc).c_str());
}

bool WaterEOS::beyondResolvedSaturation(double t) const
{
  // the bound typed in degrees C and taken to K may round a few units of the last bit above
  constexpr double kTypedRounding = 1e-15;
  return highestResolvedSaturationT > 0 && t > highestResolvedSaturationT * (1 + kTypedRounding) &&
         t < criticalTemperature;
}

double WaterEOS::highestResolvedSaturationPressure()
{
  // water's critical temperature where the model's own lies above it
  const double t = highestSaturationTemperature() > 0 ? hottestServedSaturationOfWater()
                                                      : highestResolvedSaturationT;
  if (!(t > 0))
    return std::nan("");
  errorflag = 0;
  solveSaturationAtT(t);
  if (!holdsSaturationAtT(t))
    return std::nan("");
  // ten significant digits, rounded down: typed back it lies below the bound
  const double p = 1e-5 * P;
  const double unit = std::pow(10.0, std::floor(std::log10(p)) - 9);
  return std::floor(p / unit) * unit;
}

bool WaterEOS::exceedsHeatCapacityOfAnyFluid(double t, double v, double cv)
{
  constexpr double R = kGasConstant;  // J/(mol K)
  return v < 3 * kCriticalVolume && std::fabs(t - criticalTemperature) >= 1 && cv > 50 * R;
}

bool WaterEOS::criticalPointOfTheEquation(double& tc, double& pc) const
{
  if (n != 1 || !std::isfinite(criticalTemperature) || !std::isfinite(criticalPressure))
    return false;
  tc = criticalTemperature;
  pc = criticalPressure;
  return true;
}

bool WaterEOS::isAtTheCriticalPoint(double t, double v) const
{
  const double dT = kCriticalPointAccuracy * criticalTemperature;
  const double ownVc = criticalTemperature == kTc ? kEquationVcOfIAPWS95 : Vc;
  return n == 1 && t >= criticalTemperature - dT && t <= highestCriticalTemperature(*this) &&
         liesInTheCriticalVolumeWindow(v, Vc, ownVc);
}

void WaterEOS::assembleWaterModel(Interaction* residual, Interaction* ideal,
                                  const char* modelName)
{
  set_interaction(0, residual);
  idealInteraction = ideal;
  setUpWater(modelName, 1.8e-5, 2e-4);
}

void WaterEOS::setUpWater(const char* modelName, double liquidStartVolume,
                          double vapourStartVolume)
{
  Vl0 = liquidStartVolume;
  Vv0 = vapourStartVolume;
  setModelName(modelName);
  FluidPhase::number_of_components(1);
  add_components("H2O");
  M = kMolarMass;
  molarMass[0] = kMolarMass;
}

// --- Start values of the saturation solves ---------------------------------------------------

void WaterEOS::initializeSaturationVolumesFromT(const char* component, double t)
{
  if (!component || std::strcmp(component, "H2O") != 0) {
    FluidPhase::initializeSaturationVolumesFromT(component, t);
    return;
  }
  if (!(t < criticalTemperature)) {
    // a solve that starts here says why it fails
    if (!SolveInProgress::active())
      std::printf("Supercritical fluid\n");
    return;
  }
  // next to a critical point other than the reference water's, and beyond it, the fits end:
  // the auxiliary equations about the model's own critical point
  if (t > 646.75 && (t >= kTc || criticalTemperature != kTc)) {
    const SaturationStart start = saturationStartAboutTheCriticalPoint(t);
    Vl0 = start.Vl;
    Vv0 = start.Vv;
    return;
  }
  // cm3/mol
  double vl;
  if (t < 600)
    vl = 61.8953451076571 - 0.461105828768715 * t + 0.00178411253819542 * t * t -
         3.08395023457826e-6 * t * t * t + 2.18615503269769e-9 * t * t * t * t -
         2.20077769957778e-13 * t * t * t * t * t;
  else
    vl = -975115.019876792 + 6276.98487131013 * t - 15.1469189976997 * t * t +
         0.016239065540392 * t * t * t - 6.52620182706526e-6 * t * t * t * t +
         133.766897264824 / ((t - 650) * (t - 650));
  double y;
  if (t < 610) {
    y = 90.3595616255677 - 0.672782727977937 * t + 0.00243251424969566 * t * t -
        4.74504036633278e-6 * t * t * t + 4.81488840943257e-9 * t * t * t * t -
        2.0057968675343e-12 * t * t * t * t * t;
  } else {
    const double d = t - 650;
    const double d2 = d * d, d4 = d2 * d2;
    y = -39584.7024219309 + 257.133676317291 * t - 0.626212130722159 * t * t +
        0.000677785343333696 * t * t * t - 2.751177878479e-7 * t * t * t * t -
        143.602990365362 / (d4 * d4);
  }
  const double vv = std::exp(y);
  Vl0 = 1e-6 * vl;
  Vv0 = 1e-6 * vv;
  if (t > 646.75) {
    Vl0 = 4.5e-5;
    Vv0 = 7e-5;
  }
}

double WaterEOS::startTemperatureFromP(double p)
{
  const double L = std::log(p);
  return 372.722156272888 + 27.8739796982385 * L + 2.41364824420266 * L * L +
         0.226842575564745 * L * L * L + 0.0180634696400786 * L * L * L * L +
         0.000707001486840854 * L * L * L * L * L;
}

double WaterEOS::startLiquidVolumeFromP(double p)
{
  const double p2 = p * p, p3 = p2 * p, p4 = p3 * p, p5 = p4 * p;
  return 18.3548744008117 + 0.217993776149354 * p - 0.00442660159052204 * p2 +
         5.22877767835403e-5 * p3 - 2.7503656275317e-7 * p4 + 5.42233507519529e-10 * p5 -
         4.11105104527194 / (p - 221);
}

double WaterEOS::startVapourVolumeFromP(double p)
{
  const double p2 = p * p, p3 = p2 * p, p4 = p3 * p, p5 = p4 * p;
  // molar density, mol/cm3
  const double d = -1.19315451779924e-5 + 3.39219139408898e-5 * p - 3.70479133007088e-7 * p2 +
                   6.86773609442658e-9 * p3 - 4.54357223431962e-11 * p4 +
                   1.10411946929151e-13 * p5 - 0.00167676872076518 / (p - 221);
  return 1 / d;
}

void WaterEOS::initializeSaturationVolumesFromP(const char*, double p)
{
  T = startTemperatureFromP(p);
  // cm3/mol
  const double vl = startLiquidVolumeFromP(p);
  double vv;
  if (p > 8) {
    vv = startVapourVolumeFromP(p);
    if (vv < 0)
      vv = 2328.0152 / (1e5 * p) * 1e6;
  } else {
    const double p2 = p * p, p3 = p2 * p, p4 = p3 * p, p5 = p4 * p, p6 = p5 * p;
    vv = 10 * 18.015268 /
         (7.9669e-5 + 2.9315e-4 * p + 7.2614e-5 * p2 - 8.0457e-6 * p3 + 4.2645e-7 * p4 -
          1.2848e-8 * p5 + 2.4011e-10 * p6);
  }
  Vl0 = 1e-6 * vl;
  Vv0 = 1e-6 * vv;
  if (p > 0.02 && p < 0.024) {
    T = 291;
    Vl0 = 1.804e-5;
    Vv0 = 1.8;
  }
  if (p >= 220.57) {
    Vl0 = 4.5e-5;
    Vv0 = 7e-5;
  }
}

double WaterEOS::initializeSaturationPressure(double t) const
{
  const double b = 1 / t;
  const double b2 = b * b, b3 = b2 * b, b4 = b3 * b, b5 = b4 * b;
  double y;
  if (t < 500)
    y = 12.6128685686687 - 5274.80105363517 * b + 673674.49480338 * b2 -
        226506723.493847 * b3 + 20510547127.869 * b4;
  else if (t < 600)
    y = 177.854834078459 - 453783.001957213 * b + 488546524.714547 * b2 -
        265944332990.696 * b3 + 72451458829702.0 * b4 - 7902202051194120.0 * b5;
  else
    y = 48.7916680302499 - 70231.701649971 * b + 39607731.4290644 * b2 -
        7980077565.67183 * b3;
  return 1e5 * std::exp(y);
}

// --- Auxiliary equations of the saturation curve ----------------------------------------------
// IAPWS revised supplementary release on saturation properties of ordinary water substance
// (1992), W. Wagner and A. Pruss, J. Phys. Chem. Ref. Data 22 (1993) 783; theta = 1 - T/Tc.

namespace {

// ln(p/pc) T/Tc = a1 th + a2 th^1.5 + a3 th^3 + a4 th^3.5 + a5 th^4 + a6 th^7.5
double reducedVapourPressureSum(double th)
{
  constexpr double a[6] = {-7.85951783, 1.84408259,  -11.7866497,
                           22.6807411,  -15.9618719, 1.80122502};
  const double sq = std::sqrt(th);
  const double th3 = th * th * th;
  return a[0] * th + a[1] * th * sq + a[2] * th3 + a[3] * th3 * sq + a[4] * th3 * th +
         a[5] * th3 * th3 * th * sq;
}

// rho'/rho_c = 1 + b1 th^(1/3) + b2 th^(2/3) + b3 th^(5/3) + b4 th^(16/3) + b5 th^(43/3)
//                + b6 th^(110/3)
double reducedLiquidDensity(double th)
{
  constexpr double b[6] = {1.99274064, 1.09965342,  -0.510839303,
                           -1.75493479, -45.5170352, -6.74694450e5};
  constexpr double e[6] = {1.0 / 3, 2.0 / 3, 5.0 / 3, 16.0 / 3, 43.0 / 3, 110.0 / 3};
  double sum = 1;
  for (int i = 0; i < 6; ++i)
    sum += b[i] * std::pow(th, e[i]);
  return sum;
}

// ln(rho''/rho_c) = c1 th^(2/6) + c2 th^(4/6) + c3 th^(8/6) + c4 th^(18/6) + c5 th^(37/6)
//                    + c6 th^(71/6)
double reducedVapourDensity(double th)
{
  constexpr double c[6] = {-2.03150240, -2.68302940, -5.38626492,
                           -17.2991605, -44.7586581, -63.9201063};
  constexpr double e[6] = {2.0 / 6, 4.0 / 6, 8.0 / 6, 18.0 / 6, 37.0 / 6, 71.0 / 6};
  double sum = 0;
  for (int i = 0; i < 6; ++i)
    sum += c[i] * std::pow(th, e[i]);
  return std::exp(sum);
}

// theta = 1 - T/Tc (0 < theta < 1) at which ln(p/pc) = (Tc/T) sum(theta) = lnp (lnp < 0): the
// right side falls from 0 at theta = 0 as theta grows, so bisection finds it.
double thetaOfReducedPressure(double lnp)
{
  double lo = 0, hi = 0.7;  // 0.7: about 194 K for water, below every water model's range
  for (int k = 0; k < 60; ++k) {
    const double th = 0.5 * (lo + hi);
    if (reducedVapourPressureSum(th) / (1 - th) > lnp)
      lo = th;
    else
      hi = th;
  }
  return 0.5 * (lo + hi);
}

}  // namespace

double WaterEOS::saturationPressureWagnerPruss(double t)
{
  return kPc * std::exp(kTc / t * reducedVapourPressureSum(1 - t / kTc));
}

double WaterEOS::saturatedLiquidDensityWagnerPruss(double t)
{
  return kRhoc * reducedLiquidDensity(1 - t / kTc);
}

double WaterEOS::saturatedVapourDensityWagnerPruss(double t)
{
  return kRhoc * reducedVapourDensity(1 - t / kTc);
}

double WaterEOS::saturationPressureAboutTheCriticalPoint(double t) const
{
  const double th = 1 - t / criticalTemperature;
  return criticalPressure * std::exp(reducedVapourPressureSum(th) / (1 - th));
}

SaturationStart WaterEOS::saturationStartAboutTheCriticalPoint(double t) const
{
  const double th = 1 - t / criticalTemperature;
  return {t, Vc / reducedLiquidDensity(th), Vc / reducedVapourDensity(th)};
}

SaturationStart WaterEOS::saturationStartAboutTheCriticalPointAtP(double p) const
{
  const double th = thetaOfReducedPressure(std::log(1e5 * p / criticalPressure));
  return saturationStartAboutTheCriticalPoint(criticalTemperature * (1 - th));
}

SaturationStart WaterEOS::saturationStartOfWaterAtP(double p)
{
  const double th = thetaOfReducedPressure(std::log(1e5 * p / kPc));
  const double t = kTc * (1 - th);
  return {t, kMolarMass / saturatedLiquidDensityWagnerPruss(t),
          kMolarMass / saturatedVapourDensityWagnerPruss(t)};
}

// --- Fitted spinodal volumes -----------------------------------------------------------------
// x = ln(1/T - 1/647.1); the fits give the distance of the molar density (mol/cm3) from the
// critical molar density 0.017873739901336956 mol/cm3 as exp(y).

namespace {

constexpr double kSpinodalRhoc = 0.017873739901336956;  // mol/cm3
constexpr double kSpinodalTc = 647.1;                   // K

}  // namespace

double getVapourSpinodalVolume(double t)
{
  const double x = std::log(1 / t - 1 / kSpinodalTc);
  double y;
  if (t > 547)
    y = -2.3118 + 0.17066 * x - 0.0075733 * x * x;
  else if (t > 298)
    y = -0.29376 + 1.9373 * x + 0.33197 * x * x + 0.018813 * x * x * x;
  else
    y = -4.3074 - 0.095165 * x - 0.0079994 * x * x;
  return 1e-6 / (kSpinodalRhoc - std::exp(y));
}

double getLiquidSpinodalVolume(double t)
{
  const double x = std::log(1 / t - 1 / kSpinodalTc);
  const double y = -2.875 - 0.1086 * x - 0.03716 * x * x - 0.00088774 * x * x * x;
  return 1e-6 / (std::exp(y) + kSpinodalRhoc);
}

}  // namespace kaldux
