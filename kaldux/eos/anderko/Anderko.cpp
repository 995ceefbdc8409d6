#include "kaldux/eos/anderko/Anderko.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "kaldux/eos/anderko/AnderkoDispersion.h"
#include "kaldux/eos/anderko/AnderkoH2O.h"
#include "kaldux/eos/anderko/Boublik.h"
#include "kaldux/eos/anderko/Dipole.h"
#include "kaldux/fluid/ChemicalSystems.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/fluid/SaturationRefusal.h"
#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/vle/IFP.h"
#include "kaldux/water/CriticalWindow.h"
#include "kaldux/water/VapourOfWater.h"

namespace kaldux {

const Anderko::Component Anderko::kComponents[5] = {
    {"H2O", AnderkoDispersion::kCovolumeH2O, AnderkoH2O::kDipoleMoment},
    {"NaCl", AnderkoDispersion::kCovolumeNaCl, 6.4},
    {"KCl", AnderkoDispersion::kCovolumeKCl, 7.3},
    {"CO2", AnderkoDispersion::kCovolumeCO2, 0},
    {"CH4", AnderkoDispersion::kCovolumeCH4, 0},
};

namespace {

constexpr int kImplemented[] = {1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 20, 21};

// Critical-search guesses of this model where they differ from the system table's (K, m3/mol).
struct CriticalGuess {
  int code;
  double Tc, Vc;
};
constexpr CriticalGuess kOwnGuesses[] = {{5, 2271, 2.18e-4}};

// The brines, water with NaCl or KCl: Anderko and Pitzer fitted their phase equilibria and
// volumes above 573 K, to 1073 K and 5 kbar; outside, no state (the H2O-NaCl critical curve ran
// on to 1404 K and 96 kbar). The brines with a gas follow the fits of Duan, Moller and Weare,
// whose data reach 7.5 kbar: no range of these is stated, only the temperature below which
// their H2O-salt factors have no value (the power of 0.001 T - 0.5731 in tau).
constexpr int kBrineCodes[] = {10, 13};
constexpr double kBrineTmin = 573.15, kBrineTmax = 1073.15;  // K
constexpr double kBrinePmax = 5000;                          // bar
constexpr int kGasBrineCodes[] = {20, 21};
constexpr double kSaltFactorTmin = 573.1;  // K
constexpr char kSaltFactorNote[] = "below 573.1 K its H2O-salt factors have no value";
// NaCl alone: its dispersion function a has no value below 540.3 K (the power of
// 0.01 T - 5.403), where neither liquid nor vapour has a state.
constexpr int kNaClCode = 4;
constexpr double kNaClDispersionTmin = 540.3;  // K
constexpr char kNaClDispersionNote[] = "below 540.3 K the dispersion function a of NaCl has no "
                                       "value";
// KCl alone: its saturation solves end at 425.38 K, where its vapour pressure, 1.3e-12 bar,
// lies far below what the last digits of the liquid's volume resolve in its pressure (1e-14 of
// a bulk modulus of 1e10 Pa, 1e-9 bar); its liquid states go on below.
constexpr int kKClCode = 5;
constexpr double kKClLowestSaturationT = 425.38;  // K
constexpr char kKClLowestSaturationNote[] =
    "where the vapour pressure of KCl, 1.3e-12 bar, lies far below what the pressure of its "
    "liquid resolves";

}  // namespace

const Anderko::Component* Anderko::componentNamed(const char* name)
{
  if (!name)
    return nullptr;
  for (const Component& c : kComponents)
    if (std::strcmp(c.name, name) == 0)
      return &c;
  return nullptr;
}

bool Anderko::implementsSystem(int code)
{
  for (int c : kImplemented)
    if (c == code)
      return true;
  return false;
}

Anderko::Anderko(int kind) : WaterEOS(3, kind, 0)
{
  set_interaction(0, new Boublik);
  set_interaction(1, new Dipole);
  set_interaction(2, new AnderkoDispersion);
  Vl0 = 2e-5;
  Vv0 = 2e-4;
  TcEstimate = 648.6;
  VcEstimate = 6.174e-05;
  // saturated states of its own, not water's from 230 K: below a pure fluid's critical point,
  // inside the published range where the system has one
  lowestSaturationTemperature = 0;
}

Anderko::~Anderko()
{
  twin_.reset();
  vle_.reset();
}

void Anderko::setSystemCode(char code)
{
  const int c = static_cast<signed char>(code);
  if (!implementsSystem(c)) {
    std::fprintf(stderr, "Anderko system type %d not implemented\n", c);
    systemCode = static_cast<char>(configured_);
    return;
  }
  if (configured_ != 0 || n != 0) {
    if (c != configured_)
      std::fprintf(stderr, "Anderko: model configured for system %d; build a new model for "
                           "system %d\n", configured_, c);
    systemCode = static_cast<char>(configured_);
    return;
  }
  // the dispersion term prepares its components before the phase sizes the terms
  static_cast<AnderkoDispersion*>(interactions[2])->setSystemCode(code);
  // components, molar masses, guesses, the lowest curve temperature and the composition
  FluidPhase::setSystemCode(code);
  const ChemicalSystem& s = *chemicalSystemOfCode(c);
  std::vector<double> covolumes, parameters;
  for (int i = 0; i < n; ++i)
    covolumes.push_back(componentNamed(s.components[i])->covolume);
  parameters = covolumes;
  for (int i = 0; i < n; ++i)
    parameters.push_back(componentNamed(s.components[i])->dipoleMoment);
  auto* repulsion = static_cast<Boublik*>(interactions[0]);
  auto* dipole = static_cast<Dipole*>(interactions[1]);
  repulsion->set_parameters(std::span<const double>(covolumes));
  dipole->set_parameters(std::span<const double>(parameters));
  for (const CriticalGuess& g : kOwnGuesses)
    if (g.code == c) {
      TcEstimate = g.Tc;
      VcEstimate = g.Vc;
    }
  for (int brine : kBrineCodes)
    if (brine == c)
      setPublishedRange(kBrineTmin, kBrineTmax, kBrinePmax);
  for (int brine : kGasBrineCodes)
    if (brine == c) {
      setPublishedRange(kSaltFactorTmin, 0, 0);
      // where the functions have a value, no bound of the authors'
      rangePublished = false;
      rangeNote = kSaltFactorNote;
    }
  if (c == kNaClCode) {
    setPublishedRange(kNaClDispersionTmin, 0, 0);
    rangePublished = false;
    rangeNote = kNaClDispersionNote;
  }
  if (c == kKClCode) {
    lowestSaturationTemperature = kKClLowestSaturationT;
    lowestSaturationNote = kKClLowestSaturationNote;
  }
  systemTcGuess_ = TcEstimate;
  systemVcGuess_ = VcEstimate;
  configured_ = c;
  takeCriticalPointOfComponentAlone();
  mixtureCriticals_ = {criticalTemperature, criticalPressure, Vc, Sc};
}

bool Anderko::refusedWithoutSystem(const char* what)
{
  if (configured_ != 0)
    return false;
  std::fprintf(stderr, "Anderko: no system chosen; no %s\n", what);
  errorflag = 1;
  return true;
}

void Anderko::calculate_molar_volume()
{
  if (!refusedWithoutSystem("volume"))
    WaterEOS::calculate_molar_volume();
}

void Anderko::calculate_pressure()
{
  if (!refusedWithoutSystem("pressure"))
    WaterEOS::calculate_pressure();
}

void Anderko::calculate_fugacities()
{
  if (!refusedWithoutSystem("fugacities"))
    WaterEOS::calculate_fugacities();
}

void Anderko::calculate_state_functions()
{
  if (!refusedWithoutSystem("state functions"))
    WaterEOS::calculate_state_functions();
}

int Anderko::pureComponent() const
{
  // (y0, 1, 0), met while the fractions are set one at a time, is no component alone
  int alone = -1;
  for (int i = 0; i < n; ++i) {
    if (x[i] == 1 && alone < 0)
      alone = i;
    else if (x[i] != 0)
      return -1;
  }
  return alone;
}

void Anderko::holdCriticalConstantsOfComposition()
{
  if (configured_ == 0)
    return;
  const int c = pureComponent();
  if (c >= 0) {
    componentCriticalGuess(c, TcEstimate, VcEstimate);
    if (!probe_ && takeOwnCriticalPoint(c))
      return;
  } else {
    TcEstimate = systemTcGuess_;
    VcEstimate = systemVcGuess_;
  }
  criticalTemperature = mixtureCriticals_.T;
  criticalPressure = mixtureCriticals_.P;
  Vc = mixtureCriticals_.V;
  Sc = mixtureCriticals_.S;
}

bool Anderko::takeOwnCriticalPoint(int c)
{
  if (c < 0 || c >= n || configured_ == 0)
    return false;
  if (criticals_.size() != static_cast<size_t>(n))
    criticals_.assign(static_cast<size_t>(n), OwnCriticalPoint{});
  OwnCriticalPoint& own = criticals_[static_cast<size_t>(c)];
  if (!own.searched) {
    own.searched = true;
    // searched on a model of its own of the same system and the component alone, so that
    // this one keeps its state, its solvers and what they were doing
    Anderko alone(kLiquid);
    alone.probe_ = true;
    alone.setSystemCode(static_cast<char>(configured_));
    if (alone.n == n) {
      const SolveInProgress solving;
      for (int i = 0; i < n; ++i)
        alone.composition_of_component(i, i == c ? 1.0 : 0.0);
      double t = 0, v = 0;
      if (std::strcmp(componentName[c], "H2O") == 0) {
        // water alone is the model of pure water: its point as that model holds it
        t = AnderkoH2O::kCriticalT;
        v = AnderkoH2O::kCriticalV;
      } else {
        // from the guesses of the one-component system of that name, refined to the last
        // digits as crit gives it
        componentCriticalGuess(c, t, v);
        alone.temperature(t);
        alone.volume(v);
        alone.search_the_critical_point_of_the_pure_component();
        if (alone.errorflag == 0)
          refineCriticalPoint(alone);
        t = alone.errorflag == 0 ? alone.T : std::nan("");
        v = alone.errorflag == 0 ? alone.V : std::nan("");
      }
      // a point where dP/dV or d2P/dV2 does not vanish is none
      if (isCriticalPointOf(alone, t, v)) {
        alone.temperature(t);
        alone.volume(v);
        alone.errorflag = 0;
        alone.calculate_pressure();
        const double p = alone.P;
        alone.calculate_state_functions();
        if (alone.errorflag == 0 && std::isfinite(p) && p > 0)
          own = {true, true, t, 1e-5 * p, v, alone.S};
      }
    }
  }
  if (!own.found)
    return false;
  // the model's critical constants those of the component (its entropy there on the
  // model's scale), the phase's state left as it is
  criticalTemperature = own.T;
  criticalPressure = 1e5 * own.Pbar;
  Vc = own.V;
  if (std::isfinite(own.S))
    Sc = own.S;
  return true;
}

void Anderko::takeCriticalPointOfComponentAlone()
{
  // a component alone is that component's model, its critical point its own
  if (configured_ != 0 && !probe_)
    takeOwnCriticalPoint(pureComponent());
}

bool Anderko::isAtTheCriticalPoint(double t, double v) const
{
  // a component alone at its own critical point, as a one-component model; none where that
  // point lies outside the published range (a salt alone in a brine model), nor of a mixture
  const int c = pureComponent();
  if (c < 0 || criticals_.size() != static_cast<size_t>(n))
    return false;
  const OwnCriticalPoint& own = criticals_[static_cast<size_t>(c)];
  if (!own.found || outsidePublishedRangeAt(own.T, std::nan("")))
    return false;
  return std::fabs(t - own.T) <= kCriticalPointAccuracy * own.T &&
         liesInTheCriticalVolumeWindow(v, own.V, own.V);
}

void Anderko::componentCriticalGuess(int c, double& Tc, double& Vc0) const
{
  Tc = configured_ != 0 ? systemTcGuess_ : TcEstimate;
  Vc0 = configured_ != 0 ? systemVcGuess_ : VcEstimate;
  if (c < 0 || c >= n || !componentName[c])
    return;
  for (int code = 1; code <= 5; ++code) {
    const ChemicalSystem* s = chemicalSystemOfCode(code);
    if (s && s->componentCount == 1 && std::strcmp(s->components[0], componentName[c]) == 0) {
      Tc = s->TcEstimate;
      Vc0 = s->VcEstimate;
      for (const CriticalGuess& g : kOwnGuesses)
        if (g.code == code) {
          Tc = g.Tc;
          Vc0 = g.Vc;
        }
    }
  }
}

std::string Anderko::whyOwnCriticalPointOutsideRange(int c) const
{
  double Tc = 0, Vc0 = 0;
  componentCriticalGuess(c, Tc, Vc0);
  if (c < 0 || c >= n || !outsidePublishedRangeAt(Tc, std::nan("")))
    return "";
  CNumericLocale locale;
  const char* model = rangeModelName();
  if (rangeTmin > 0 && Tc < rangeTmin)
    return formatC("%s alone lies above its critical temperature (near %g K) in the whole "
                   "%s of %s (%s): it has no critical point and no saturated "
                   "liquid and vapour there",
                   componentName[c], Tc, rangeKind(), model, publishedRangeBounds(Tc).c_str());
  return formatC("the critical point of %s alone (near %g K) lies outside the %s "
                 "of %s (%s): the model gives neither that point nor the saturation curve and "
                 "spinodals traced from it",
                 componentName[c], Tc, rangeKind(), model, publishedRangeBounds(Tc).c_str());
}

void Anderko::noteSaltFactors()
{
  bool gasBrine = false;
  for (int code : kGasBrineCodes)
    gasBrine = gasBrine || code == configured_;
  if (!gasBrine)
    return;
  const int water = componentIndex("H2O"), salt = componentIndex("NaCl");
  const bool both = water >= 0 && salt >= 0 && x[water] > 0 && x[salt] > 0;
  rangeNote = both ? kSaltFactorNote : "";
}

void Anderko::composition_of_component(int i, double xi)
{
  WaterEOS::composition_of_component(i, xi);
  noteSaltFactors();
  // a component alone is searched for about its own critical point (crit, sat, spino), a
  // mixture about the system's
  holdCriticalConstantsOfComposition();
}

void Anderko::calculateTheCriticalPoint(char format, const char* suffix)
{
  noteSaltFactors();
  if (const std::string why = whyOwnCriticalPointOutsideRange(pureComponent()); !why.empty()) {
    std::fprintf(stderr, "No critical point: %s\n", why.c_str());
    errorflag = 1;
    return;
  }
  WaterEOS::calculateTheCriticalPoint(format, suffix);
}

double Anderko::saturationPressureStart(double t)
{
  return componentIndex("H2O") == getMajorComponentIndex() ? waterSaturationPressureStart(t)
                                                           : WaterEOS::saturationPressureStart(t);
}

int Anderko::componentIndex(const char* name) const
{
  for (int i = 0; name && i < n; ++i)
    if (componentName[i] && std::strcmp(componentName[i], name) == 0)
      return i;
  return -1;
}

void Anderko::initializeSaturationVolumesFromT(const char* component, double t)
{
  // the start about the component's own point, the constants then those of the composition
  takeOwnCriticalPoint(componentIndex(component));
  WaterEOS::initializeSaturationVolumesFromT(component, t);
  holdCriticalConstantsOfComposition();
}

void Anderko::solveSaturationAtT(double t)
{
  // without the component's critical point (beyond the published range), from its density
  // fits alone
  if (takeOwnCriticalPoint(pureComponent())) {
    // water alone has none above water's critical temperature, its own critical point neither
    if (const double highest = highestSaturationTemperature(); highest > 0 && t > highest) {
      refusal = outsideSaturationRange(t);
      temperature(t);
      errorflag = 1;
      return;
    }
    // at the component's own critical temperature its liquid and vapour are the critical state
    if (isAtTheCriticalPoint(t, Vc)) {
      takeTheCriticalStateAt(*this, t);
      return;
    }
    WaterEOS::solveSaturationAtT(t);
  } else
    FluidPhase::solveSaturationAtT(t);
  // as every saturation of water: a pair whose loop's areas do not cancel is none
  if (holdsSaturatedPairAtT(t) || refusesSaturation(*this, t))
    return;
  saturationFromTheLiquidFugacity(t);
}

void Anderko::saturationFromTheLiquidFugacity(double t)
{
  // Far below the critical point a salt's vapour is ideal (1e-7 bar at 620 K for KCl) and the
  // liquid's fugacity barely moves with its pressure: Psat = f_liquid(T, Psat), a fixed point
  // reached in a few steps from 1 Pa. From that liquid and the ideal vapour R T / Psat.
  const SolveInProgress solving;
  const int idx = getMajorComponentIndex();
  majorComponentIndex = static_cast<short>(idx);
  const int kind = phaseKind;
  double p = 1e-5;  // bar
  double vl = std::nan("");
  bool settled = false;
  for (int k = 0; k < 20 && !settled; ++k) {
    set_the_phase_as(kLiquid);
    temperature(t);
    pressure(p);
    calculate_molar_volume();
    if (errorflag != 0 || !(V > 0) || !std::isfinite(V))
      break;
    calculate_fugacities();
    const double next = 1e-5 * fugacity[idx];
    if (!(next > 0) || !std::isfinite(next))
      break;
    vl = V;
    settled = std::fabs(next - p) <= 1e-10 * next;
    p = next;
  }
  set_the_phase_as(kind);
  temperature(t);
  errorflag = 1;
  if (!settled)
    return;
  Vl0 = vl;
  Vv0 = kGasConstant * t / (1e5 * p);
  calculate_saturation_pressure();
  if (!holdsSaturationAtT(t) || !equalGibbsEnergies(t) || !boundsEqualAreas(t))
    errorflag = 1;
}

bool Anderko::equalGibbsEnergies(double t)
{
  // two phases of one pressure and one molar Gibbs energy
  const double vl = Vl, vv = Vv;
  const int kind = phaseKind;
  auto at = [&](int side, double v, double& p, double& g) {
    set_the_phase_as(side);
    temperature(t);
    volume(v);
    calculate_fugacities();
    calculate_state_functions();
    p = P;
    g = G;
  };
  double pl = 0, gl = 0, pv = 0, gv = 0;
  at(kLiquid, vl, pl, gl);
  // the liquid's pressure holds only to its rounding (some 1e-11 bar in KCl at 430 K)
  const double resolved = roundingOfPressure(*this);
  at(kVapour, vv, pv, gv);
  set_the_phase_as(kind);
  Vl = vl;
  Vv = vv;
  volume(vv);
  calculate_fugacities();
  return std::isfinite(gl) && std::isfinite(gv) && pv > 0 &&
         std::fabs(pl - pv) <= 1e-9 * pv + resolved && std::fabs(gl - gv) <= 1e-9 * (std::fabs(gl) + kGasConstant * t);
}

// The flash at a pressure starts from the H2O-NaCl table or along the isotherm from pure
// water's saturation: another system above water's saturation has neither.
std::string Anderko::noStartFromPressure()
{
  if (configured_ == 10)
    return "";
  std::string fluid;
  for (int i = 0; i < n && componentName && componentName[i]; ++i) {
    if (i > 0)
      fluid += '-';
    fluid += componentName[i];
  }
  return formatC("its start values come from the H2O-NaCl table, and the model is %s (system "
                 "%d), or from the saturation of pure %s",
                 fluid.c_str(), configured_,
                 componentName && componentName[0] ? componentName[0] : "water");
}

std::string Anderko::outsideSaturationRange(double t)
{
  const int c = pureComponent();
  if (c < 0)
    return mixtureHasNoSaturation(*this);
  CNumericLocale locale;
  const char* model = rangeModelName();
  if (outsidePublishedRangeAt(t, std::nan("")))
    return formatC("%s has no state at %.10g K, outside its %s (%s)", model,
                   printable(t), rangeKind(), publishedRangeBounds(t).c_str());
  // water alone has no saturation above water's critical temperature
  if (const double highest = highestSaturationTemperature(); highest > 0 && t > highest)
    return waterHasNoSaturationAbove(
        t, std::fmax(rangeTmin, std::fmax(Tmin, lowestSaturationTemperature)), model);
  if (const std::string why = whyOwnCriticalPointOutsideRange(c); !why.empty()) {
    // below a point above the range its saturation is solved from the liquid's fugacity
    double Tc = 0, Vc0 = 0;
    componentCriticalGuess(c, Tc, Vc0);
    if (!(rangeTmin > 0 && Tc < rangeTmin))
      return formatC("the saturation of %s alone is solved in %s from its liquid's fugacity, "
                     "its vapour taken as ideal, and finds no saturated states at %.10g K (%s)",
                     componentName[c], model, printable(t), why.c_str());
    return why;
  }
  if (!takeOwnCriticalPoint(c))
    return formatC("the critical search of %s finds no critical point of its %s, where its "
                   "saturated states end",
                   model, componentName[c]);
  if (t >= criticalTemperature) {
    // the highest temperature served as the critical point, its rounding included, with the
    // digits that tell it from the temperature as printed (648.6193307 K beside 648.6193308 K,
    // 648.619 K beside 660 K)
    const double highest = highestCriticalTemperature(*this);
    std::string bound = formatBoundBeside(highest, t, 6);
    for (int d = 7; d <= 17 && bound == formatC("%.*g", d - 1, printable(t)); ++d)
      bound = formatBoundBeside(highest, t, d);
    return formatC("%s gives saturated liquid and vapour of %s up to the critical temperature "
                   "of its own equation, %s K; none at %s K",
                   model, componentName[c], bound.c_str(),
                   numberBeyondBound("%.*g", 10, t, highest).c_str());
  }
  if (criticalTemperature - t < kUnresolvedBelowTc)
    return formatC("at %.14g K, %.2g K below the critical temperature of %s in %s (%.14g K), "
                   "its saturated liquid and vapour lie too close together for the saturation "
                   "solve to tell them apart",
                   printable(t), criticalTemperature - t, componentName[c], model,
                   criticalTemperature);
  return "";
}

bool Anderko::refusesState(double t, double pbar, double v, bool stable)
{
  noteSaltFactors();
  if (WaterEOS::refusesState(t, pbar, v, stable))
    return true;
  if (const std::string dilute = whyNoVapourThatDilute(t, pbar); !dilute.empty()) {
    refusal = dilute;
    return true;
  }
  return false;
}

namespace {

// Melting of the salts: Tm at 1 bar (NaCl 800.7 deg. C, KCl 771 deg. C) and the heats of
// fusion, 28.16 and 26.53 kJ/mol (CRC Handbook of Chemistry and Physics); the volumes of
// fusion, 7.3 and 7.2 cm3/mol, the melts 25 % and 17.3 % larger than the solids at Tm (Janz,
// Molten Salts Handbook). The melting point rises with pressure along the Clapeyron slope at
// 1 bar, Tm dV / dH, 27.8 and 28.3 K/kbar (Akella, Vaidya and Kennedy 1969 measured about
// 24 K/kbar for NaCl), the tangent of the melting curve there. Water in the melt lowers the
// freezing point as in an ideal solution, ln x = -dH/R (1/T - 1/Tm), taken for a melt of at
// most 1 % water.
struct SaltMelting {
  const char* name;
  double Tm;    // K at 1 bar
  double dH;    // J/mol
  double dV;    // m3/mol
};
constexpr SaltMelting kSaltMelting[] = {{"NaCl", 1073.85, 28160, 7.3e-6},
                                        {"KCl", 1044.15, 26530, 7.2e-6}};
constexpr double kLeastMeltFraction = 0.99;  // the salt's mole fraction of a melt

}  // namespace

std::string Anderko::noteWhereASolidIsStable(double t, double pbar, double v)
{
  for (int i = 0; i < n && x && componentName; ++i)
    for (const SaltMelting& salt : kSaltMelting) {
      if (!componentName[i] || std::strcmp(componentName[i], salt.name) != 0 ||
          !(x[i] >= kLeastMeltFraction) || !std::isfinite(pbar))
        continue;
      // a liquid only: denser than the salt's critical fluid (a vapour of the salt lies below
      // its sublimation pressure, or the solid takes it: no curve of that here)
      double Tc = 0, Vc0 = 0;
      componentCriticalGuess(i, Tc, Vc0);
      if (!(v > 0) || !(Vc0 > 0) || !(v < Vc0))
        continue;
      const double slope = salt.Tm * salt.dV / salt.dH;  // K/Pa
      const double Tm = salt.Tm + slope * 1e5 * (pbar - 1);
      const double freezing = 1 / (1 / Tm - kGasConstant * std::log(x[i]) / salt.dH);
      if (!(t < freezing))
        continue;
      CNumericLocale c;
      // the water's part where it shows in the digits printed
      const std::string water =
          formatC("%.6g", freezing) != formatC("%.6g", Tm)
              ? formatC(", and lowered by the water in the melt as in an ideal solution, "
                        "taken for melts of at least %g mole fraction salt",
                        kLeastMeltFraction)
              : "";
      return formatC("This state is a supercooled liquid: below the melting point of %s, "
                     "%.6g K here (%g K at 1 bar, raised by %.3g K/kbar, the Clapeyron slope of "
                     "its heat and volume of fusion%s), solid %s, which the model does not "
                     "describe, is the stable phase.",
                     salt.name, printable(freezing), salt.Tm, 1e8 * slope, water.c_str(),
                     salt.name);
    }
  return WaterEOS::noteWhereASolidIsStable(t, pbar, v);
}

void Anderko::useVLE()
{
  if (vle_)
    return;
  if (configured_ == 0) {
    std::fprintf(stderr, "Anderko: no system chosen; no equilibrium object\n");
    return;
  }
  set_the_phase_as(kLiquid);
  twin_ = std::make_unique<Anderko>(kVapour);
  twin_->setSystemCode(systemCode);
  vle_ = std::make_unique<IFP>(*this, *twin_);
  vle_->number_of_components(n);
  for (int i = 0; i < n; ++i)
    vle_->add_component(componentName[i]);
}

}  // namespace kaldux
