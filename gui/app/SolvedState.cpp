#include "gui/app/SolvedState.h"

#include <cmath>
#include <limits>
#include <vector>

#include "gui/app/ModelSaturation.h"
#include "gui/app/SaturationLookup.h"
#include "gui/app/SharedTables.h"
#include "gui/app/WaterModels.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/numeric/Newton.h"
#include "kaldux/numeric/NewtonRaphson.h"
#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/SpinodalNote.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/water/VapourOfWater.h"
#include "kaldux/water/WaterEOS.h"

namespace tavol {

using kaldux::WaterEOS;

namespace {

// The settings of the volume solver and of the system solver, between a solver and the record
// of them (the same names on both sides), either way.
template <class From, class To>
void copyVolumeSolverSettings(const From& a, To& b)
{
  b.maximum = a.maximum;
  b.epsilon = a.epsilon;
  b.printing = a.printing;
  b.boundFlag = a.boundFlag;
  b.lowerBound = a.lowerBound;
  b.upperBound = a.upperBound;
  b.relaxationFactor = a.relaxationFactor;
  b.oscillationFlag = a.oscillationFlag;
}
template <class From, class To>
void copySystemSolverSettings(const From& a, To& b)
{
  b.maximum = a.maximum;
  b.epsilon = a.epsilon;
  b.printing = a.printing;
  b.maximumResidue = a.maximumResidue;
  b.relaxationLimit = a.relaxationLimit;
  b.numericalJacobian = a.numericalJacobian;
}

}  // namespace

PanelModelStart::PanelModelStart(const WaterEOS& m)
    : mKind(m.phaseKind), mVl0(m.Vl0), mVv0(m.Vv0), mT(m.T), mP(m.P), mV(m.V),
      mErrorflag(m.errorflag)
{
  copyVolumeSolverSettings(*m.volumeSolver, mVolumeSolver);
  copySystemSolverSettings(*m.systemSolver, mSystemSolver);
}

void PanelModelStart::restore(WaterEOS& m) const
{
  m.set_the_phase_as(mKind);
  m.Vl0 = mVl0;
  m.Vv0 = mVv0;
  m.temperature(mT);
  m.pressure(1e-5 * mP);
  m.volume(mV);
  m.errorflag = mErrorflag;
  copyVolumeSolverSettings(mVolumeSolver, *m.volumeSolver);
  copySystemSolverSettings(mSystemSolver, *m.systemSolver);
}

namespace {

constexpr double kCelsius = 273.15;
// The relative distance from the model's critical pressure within which a pressure is at it:
// crit prints it to 1e-6 bar, 5e-9 of 220 bar.
constexpr double kCriticalPressureRounding = 5e-9;
// The liquid start above the critical temperature (m3/mol): water of 1000 kg/m3.
constexpr double kDenseStart = 1.8e-5;

bool isSound(const WaterEOS& w, double Pbar)
{
  const double target = 1e5 * Pbar;
  // the critical point is the one state of dP/dV = 0 that is a phase
  const bool stable = w.dPdV < 0 || (w.dPdV == 0 && w.isAtTheCriticalPoint(w.T, w.V));
  return !w.errorflag && w.V > 0 && std::isfinite(w.V) && std::isfinite(w.U) &&
         std::isfinite(w.H) && std::isfinite(w.S) && stable &&
         std::fabs(w.P - target) <= 1e-5 * std::fabs(target) + 1;
}

// The saturated liquid's and vapour's volumes at T (m3/mol), of the document's table or, below
// the model's critical temperature, of the auxiliary equations about its own critical point
// (those of IAPWS-95 on the reference water).
struct SaturatedVolumes {
  double Vl, Vv;
};
std::optional<SaturatedVolumes> saturatedVolumesAt(const SharedTables& tables,
                                                   const WaterEOS& w, double T)
{
  if (isBelowCriticalTemperature(w, T))
    if (const std::optional<TableSaturation> s = tableSaturationAtT(tables, T))
      return SaturatedVolumes{1e-6 * s->Vl, 1e-6 * s->Vv};
  if (isBelowCriticalTemperature(w, T)) {
    const kaldux::SaturationStart s = w.saturationStartAboutTheCriticalPoint(T);
    return SaturatedVolumes{s.Vl, s.Vv};
  }
  return std::nullopt;
}

}  // namespace

bool ensureSoundState(WaterEOS& w, double Pbar)
{
  if (isSound(w, Pbar))
    return true;
  if (w.phaseKind != kaldux::kLiquid)
    return false;
  const double T = w.T;
  w.Vl0 = isBelowCriticalTemperature(w, T) ? w.saturationStartAboutTheCriticalPoint(T).Vl
                                           : kDenseStart;
  w.pressure(Pbar);
  w.calculate_molar_volume();
  w.calculate_state_functions();
  return isSound(w, Pbar);
}

bool isBelowCriticalTemperature(const WaterEOS& w, double T)
{
  // above water's critical temperature water is one fluid, whatever the model's own critical
  // point (Duan's 653.756 K)
  if (const double highest = w.highestSaturationTemperature(); highest > 0 && T > highest)
    return false;
  // a T within the model's critical window (isAtTheCriticalPoint) is its critical temperature,
  // on either side of the stored one, as crit prints it
  return T < w.criticalTemperature && !w.isAtTheCriticalPoint(T, w.Vc);
}

bool isOneFluid(const WaterEOS& w, double T, double Pbar)
{
  if (isBelowCriticalTemperature(w, T))
    return false;
  // at the critical temperature itself the saturation curve ends: below the critical pressure
  // (beyond the rounding of its digits) lies its vapour's side alone
  return !(w.isAtTheCriticalPoint(T, w.Vc) &&
           Pbar < 1e-5 * w.criticalPressure * (1 - kCriticalPressureRounding));
}

WaterSide sideOfState(const SharedTables& tables, const WaterEOS& w, double T, double V)
{
  double boundary = w.Vc > 0 ? w.Vc : WaterEOS::kCriticalVolume;
  if (isBelowCriticalTemperature(w, T))
    if (const std::optional<TableSpinodals> s = tableSpinodalsAtT(tables, T))
      boundary = 0.5e-6 * (s->Vl + s->Vv);
  return V > boundary ? WaterSide::Vapour : WaterSide::Liquid;
}

namespace {

// The smallest volume the dense liquid is searched down to (m3/mol): water of 3.6 g/cm3, beyond
// 100 GPa; neighbouring volumes of the search 2 % apart.
constexpr double kSmallestDenseV = 5e-6, kDenseGrid = 1.02;

// The pressure (Pa) at (T, V) alone, NaN where the model gives none.
double pressureAtTV(WaterEOS& w, double T, double V)
{
  if (!(V > w.getVolumeMinimum()))
    return std::numeric_limits<double>::quiet_NaN();
  w.errorflag = 0;
  w.temperature(T);
  w.volume(V);
  w.calculate_pressure();
  return w.errorflag == 0 && std::isfinite(w.P) ? w.P : std::numeric_limits<double>::quiet_NaN();
}

// The compressed liquid that a volume solve from its starts misses: the isotherm followed from
// V0 towards smaller volumes until the pressure first rises through P, that volume narrowed by
// bisection and the state solved there (true with the model holding it; the caller judges it).
bool solveDenseLiquid(WaterEOS& w, double T, double Pbar, double V0)
{
  const double target = 1e5 * Pbar;
  double hi = V0;
  double fhi = pressureAtTV(w, T, hi) - target;
  for (int k = 0; k < 400 && hi > kSmallestDenseV; ++k) {
    const double lo = hi / kDenseGrid;
    const double flo = pressureAtTV(w, T, lo) - target;
    if (std::isfinite(flo) && std::isfinite(fhi) && flo >= 0 && fhi < 0) {
      double a = lo, b = hi;  // P(a) >= target > P(b)
      for (int i = 0; i < 200 && b - a > 1e-15 * b; ++i) {
        const double mid = 0.5 * (a + b);
        const double fm = pressureAtTV(w, T, mid) - target;
        if (!std::isfinite(fm))
          return false;
        (fm >= 0 ? a : b) = mid;
      }
      w.set_the_phase_as(kaldux::kLiquid);
      w.errorflag = 0;
      w.calculateFromTV(T, 0.5 * (a + b), 0);
      return w.errorflag == 0;
    }
    hi = lo;
    fhi = flo;
  }
  return false;
}

// The starts of one side in turn until a sound state of that side (of either side at and above
// the critical temperature, where there is one fluid); `met` takes the side of a sound state of
// the other side found on the way, `refusal` why a vapour or liquid the model gives is none of
// water's (kaldux::whyNoPhaseOfWater: past water's spinodal), which counts as no state, and
// `rootRefusal` why the first root of the liquid's volume solve the model itself refused is no
// phase (thermally unstable, as the consoles' TP says).
bool solveFromStartsOf(WaterEOS& w, const SharedTables& tables, double T, double Pbar,
                       WaterSide side, std::optional<WaterSide>& met, std::string& refusal,
                       std::string& rootRefusal)
{
  // the starts and the isotherm's march are trial points: what refuses one says nothing (the
  // panel says why the state asked for is none, once)
  const kaldux::SolveInProgress solving;
  const bool below = !isOneFluid(w, T, Pbar);
  const std::optional<SaturatedVolumes> saturated = saturatedVolumesAt(tables, w, T);
  // the liquid's start also seeds the vapour's last restart (4.5 times it)
  const double Vl0 = saturated ? saturated->Vl : kDenseStart;
  // (no vapour exists at a pressure not above 0: any start then fails)
  const double Vv0 = saturated ? saturated->Vv : 8.31434 * T / (1e5 * std::fmax(Pbar, 1e-5));

  // each start as a kind: the liquid kind from Vl0 (then its dense restarts), the vapour kind
  // from the ideal gas (then Vv0, 4.5 Vl0), the vapour from a given start alone
  struct Start {
    int kind;
    double V;
  };
  std::vector<Start> starts;
  if (side == WaterSide::Liquid) {
    starts.push_back({kaldux::kLiquid, Vl0});
  } else {
    starts.push_back({kaldux::kVapour, Vv0});
    if (below)
      if (const std::optional<TableSpinodals> s = tableSpinodalsAtT(tables, T))
        starts.push_back({kaldux::kVapourFromStart, 1.05e-6 * s->Vv});
  }
  for (const Start& s : starts) {
    w.set_the_phase_as(s.kind);
    w.Vl0 = s.kind == kaldux::kLiquid ? s.V : Vl0;
    w.Vv0 = s.kind == kaldux::kLiquid ? Vv0 : s.V;
    w.refusal.clear();
    w.calculateFromTP(T, Pbar, 0);
    if (!isSound(w, Pbar)) {
      // the liquid solve's reason follows the root it names ("of 20.18 cm3/mol is ..."); a
      // vapour solve may end on a dense root, which says nothing of the vapour
      if (w.errorflag && s.kind == kaldux::kLiquid && rootRefusal.empty() &&
          !w.refusal.empty())
        rootRefusal = (w.refusal.rfind("of ", 0) == 0 ? "the liquid root " : "") + w.refusal;
      continue;
    }
    const WaterSide found = sideOfState(tables, w, T, w.V);
    // also above a model's own critical temperature where it lies below water's
    if (std::string why = kaldux::whyNoPhaseOfWater(w, T, Pbar, w.V); !why.empty()) {
      if (found == side || !below)
        refusal = std::move(why);
      continue;
    }
    // at the critical point the liquid and the vapour are one state
    if (found == side || !below || w.isAtTheCriticalPoint(T, w.V))
      return true;
    // the other side's state counts only as a phase, by the model's own judge
    if (w.whyNoPhase().empty())
      met = found;
  }
  // the compressed liquid below the volume of the liquid's start
  if (side == WaterSide::Liquid && solveDenseLiquid(w, T, Pbar, Vl0) && isSound(w, Pbar)) {
    const WaterSide found = sideOfState(tables, w, T, w.V);
    if (std::string why = kaldux::whyNoPhaseOfWater(w, T, Pbar, w.V); !why.empty()) {
      if (found == side || !below)
        refusal = std::move(why);
      return false;
    }
    // at the critical point the liquid and the vapour are one state
    if (found == side || !below || w.isAtTheCriticalPoint(T, w.V))
      return true;
    // the other side's state counts only as a phase, by the model's own judge
    if (w.whyNoPhase().empty())
      met = found;
  }
  return false;
}

}  // namespace

bool findStateOnSide(WaterEOS& w, const SharedTables& tables, double T, double Pbar,
                     WaterSide side)
{
  // where water has no phase at all (below 233.59 K, between IAPWS-95's spinodals) no state
  // of the model counts, whatever root it has
  if (!kaldux::whyWaterHasNoPhase(T, Pbar).empty())
    return false;
  std::optional<WaterSide> unused;
  std::string refusal, rootRefusal;
  if (solveFromStartsOf(w, tables, T, Pbar, side, unused, refusal, rootRefusal))
    return true;
  // the one fluid above the critical temperature, from the starts of either side
  const WaterSide other = side == WaterSide::Liquid ? WaterSide::Vapour : WaterSide::Liquid;
  return isOneFluid(w, T, Pbar) &&
         solveFromStartsOf(w, tables, T, Pbar, other, unused, refusal, rootRefusal);
}

SideSolve solveOnSide(WaterEOS& w, const SharedTables& tables, double T, double Pbar,
                      WaterSide side)
{
  SideSolve outcome;
  // where water has no phase at all, the library's reason, as the consoles' TP gives it
  if (std::string none = kaldux::whyWaterHasNoPhase(T, Pbar); !none.empty()) {
    outcome.refusal = std::move(none);
    w.errorflag = 1;
    return outcome;
  }
  std::optional<WaterSide> met;
  const WaterSide other = side == WaterSide::Liquid ? WaterSide::Vapour : WaterSide::Liquid;
  // the one fluid above the critical temperature, from the starts of either side
  const bool oneFluid = isOneFluid(w, T, Pbar);
  if (solveFromStartsOf(w, tables, T, Pbar, side, met, outcome.refusal, outcome.rootRefusal) ||
      (oneFluid &&
       solveFromStartsOf(w, tables, T, Pbar, other, met, outcome.refusal, outcome.rootRefusal))) {
    outcome.found = true;
    outcome.refusal.clear();
    outcome.rootRefusal.clear();
    w.errorflag = 0;
    return outcome;
  }
  // whether the other side has a state there, from its own starts: a phase by the model's own
  // judge (the consoles' TP), else why its root is none
  std::optional<WaterSide> unused;
  std::string otherRefusal, otherRootRefusal;
  if (met) {
    outcome.otherSide = other;
  } else if (!oneFluid && solveFromStartsOf(w, tables, T, Pbar, other, unused, otherRefusal,
                                            otherRootRefusal)) {
    if (const std::string why = w.whyNoPhase(); why.empty())
      outcome.otherSide = other;
    else
      outcome.otherRootRefusal = kaldux::formatC("the %s root of %.6g cm3/mol is no phase: ",
                                                 other == WaterSide::Liquid ? "liquid" : "vapour",
                                                 kaldux::printable(1e6 * w.V)) +
                                 why;
  } else if (!oneFluid) {
    // the root the other side's volume solve refused
    outcome.otherRootRefusal = std::move(otherRootRefusal);
  }
  w.errorflag = 1;
  return outcome;
}

std::string whyNotSound(WaterEOS& w)
{
  // a root where the isotherm rises again beyond its branch is no phase even where its heat
  // capacities and speed of sound look sound (-40 C and 10 bar: a "liquid" of 3556 kg/m3, where
  // IAPWS-95 has no liquid below about 16 bar)
  if (std::string why = w.whyNoPhase(); !why.empty())
    return why;
  if (isSoundState(w))
    return {};
  if (!(w.Cp > 0))
    return kaldux::formatC("its heat capacity at constant pressure, %.4g J/(mol K), is not "
                           "positive",
                           kaldux::printable(w.Cp));
  if (!(w.Cv > 0))
    return kaldux::formatC("its heat capacity at constant volume, %.4g J/(mol K), is not "
                           "positive",
                           kaldux::printable(w.Cv));
  if (!(w.soundSpeed > 0) || !std::isfinite(w.soundSpeed))
    return "its speed of sound is not real";
  return "the model gives no finite volume, pressure or energy there";
}

std::string noPhaseRefusal(int modelNumber, double T, double Pbar, const std::string& why)
{
  return kaldux::formatC("%s gives no phase at %.2f \u00b0C and %g bar: ",
                         waterModelLabel(modelNumber), T - 273.15, kaldux::printable(Pbar)) +
         why + ".";
}

const char* fluidName(const SharedTables& tables, const WaterEOS& w, double T, double V)
{
  // the model's critical point itself, named as the consoles' state report names it
  // (kaldux::isTheCriticalState: T and V within the model's critical window)
  if (w.isAtTheCriticalPoint(T, V))
    return kCriticalPointFluid;
  // at the critical temperature itself a volume above the critical point's is its vapour's,
  // unless that lies above water's critical temperature, where water is one fluid
  const double waterTop = w.highestSaturationTemperature();
  const bool vapourAtTc = w.isAtTheCriticalPoint(T, w.Vc) && V > w.Vc &&
                          !w.isAtTheCriticalPoint(T, V) && !(waterTop > 0 && T > waterTop);
  if (!isBelowCriticalTemperature(w, T) && !vapourAtTc)
    return kSupercriticalFluid;
  return sideOfState(tables, w, T, V) == WaterSide::Liquid ? "liquid" : "vapour";
}

namespace {

// The consoles' note of where the side asked for ends before P (bar) at T (K), solved on the
// model, which is left at the temperature and volume it held, its status flag set (the solve
// that failed set it).
std::string spinodalNoteOf(WaterEOS& w, double T, double Pbar, WaterSide side, double psat,
                           double& end)
{
  const double heldT = w.T, heldV = w.V;
  const kaldux::SolveInProgress solving;  // its states are trial points
  const int kind = side == WaterSide::Liquid ? kaldux::kLiquid : kaldux::kVapour;
  end = kaldux::phaseEndPressureBar(w, T, kind);
  std::string note = kaldux::spinodalNoteAt(end, Pbar, kind, psat);
  if (note.empty())
    end = std::numeric_limits<double>::quiet_NaN();
  w.temperature(heldT);
  w.volume(heldV);
  w.errorflag = 1;
  return note;
}

// The model's saturation pressure (bar) at T (K), NaN where it holds none; the model is left at
// the temperature and volume it held, its status flag set.
double modelSaturationPressureOf(WaterEOS& w, double T)
{
  const double heldT = w.T, heldV = w.V;
  double psat = std::numeric_limits<double>::quiet_NaN();
  if (isBelowCriticalTemperature(w, T)) {
    const kaldux::SolveInProgress solving;
    w.errorflag = 0;
    w.solveSaturationAtT(T);
    if (w.holdsSaturationAtT(T))
      psat = 1e-5 * w.P;
  }
  w.temperature(heldT);
  w.volume(heldV);
  w.errorflag = 1;
  return psat;
}

}  // namespace

std::string noStateOnSideMessage(const SharedTables& tables, WaterEOS& w, double T,
                                 double Pbar, WaterSide asked, const SideSolve& solve,
                                 const SideNames& names)
{
  const auto name = [&names](WaterSide s) {
    return s == WaterSide::Liquid ? names.liquid : names.vapour;
  };
  const double celsius = T - kCelsius;
  // a vapour (or the one fluid) too dilute to compute
  const bool oneFluid = isOneFluid(w, T, Pbar);
  if (asked == WaterSide::Vapour || oneFluid)
    if (const std::string dilute = kaldux::whyNoVapourThatDilute(w, T, Pbar); !dilute.empty())
      return kaldux::formatC("The water model finds no %s at %.2f \u00b0C: %s.",
                             oneFluid ? kSupercriticalFluid : name(asked), celsius,
                             dilute.c_str());
  // the model's one fluid, which water does not have there (below water's own critical
  // temperature, past its spinodal), or a root the model refuses as no phase
  const std::string& why = !solve.refusal.empty() ? solve.refusal : solve.rootRefusal;
  if (oneFluid && !why.empty())
    return kaldux::formatC("The water model finds no %s at %.2f \u00b0C and %s bar: %s.",
                           kSupercriticalFluid, celsius, kaldux::numberAsGiven(Pbar).c_str(),
                           why.c_str());
  if (oneFluid)
    return kaldux::formatC("The water model finds no %s at %.2f \u00b0C and %s bar (at and "
                           "above the critical temperature, %.2f \u00b0C, water is one fluid, "
                           "liquid and gas alike).",
                           kSupercriticalFluid, celsius, kaldux::numberAsGiven(Pbar).c_str(),
                           (w.highestSaturationTemperature() > 0
                                ? w.highestSaturationTemperature()
                                : w.criticalTemperature) -
                               kCelsius);
  // a vapour of the model's that water does not have, or the root the model refused
  const std::string because = why.empty() ? "" : " (" + why + ")";
  // the model's saturation pressure at T, as the panels' own refusals take it
  const double psat = modelSaturationPressureOf(w, T);
  // where the side asked for ends before P (the refusal of a state past water's spinodal
  // names that spinodal already; a root the model refused does not), on its side of the
  // saturation's pressure
  double end = std::numeric_limits<double>::quiet_NaN();
  const std::string spinodal =
      solve.refusal.empty() ? spinodalNoteOf(w, T, Pbar, asked, psat, end) : std::string();
  // the other side's root that the model's judge refuses is no state of it either
  if (!solve.otherSide && !solve.otherRootRefusal.empty())
    return kaldux::formatC("The water model finds no %s at %.2f \u00b0C and %s bar%s, and %s%s.",
                           name(asked), celsius, kaldux::numberAsGiven(Pbar).c_str(),
                           because.c_str(), solve.otherRootRefusal.c_str(), spinodal.c_str());
  if (!solve.otherSide)
    return kaldux::formatC("The water model finds no %s at this temperature and pressure%s%s.",
                           name(asked), because.c_str(), spinodal.c_str());
  const WaterSide other = *solve.otherSide;
  // on the other side of the saturation curve, water is of the side that exists
  const std::optional<StableSide> stable = stableSideAt(tables, T, Pbar);
  if (stable && (*stable == StableSide::Liquid) == (other == WaterSide::Liquid)) {
    const bool isLiquid = other == WaterSide::Liquid;
    // the pressure as asked, the saturation's and the spinodal's, each on its side of the
    // others
    const std::optional<TableSaturation> row = tableSaturationAtT(tables, T);
    const double boiling = std::isfinite(psat) ? psat : row ? row->P : std::nan("");
    const std::string psatText =
        std::fabs(boiling) >= 1e4 ? messagePressure(boiling)
                                  : kaldux::formatBoundBeside(boiling, Pbar, end, 4);
    return kaldux::formatC("Water is %s at %.2f \u00b0C and %s bar (it %s %s bar): the water "
                           "model finds no %s there%s%s.",
                           isLiquid ? "liquid" : "vapour", celsius,
                           kaldux::numberAsGiven(Pbar).c_str(),
                           isLiquid ? "boils below" : "condenses above", psatText.c_str(),
                           name(asked), because.c_str(), spinodal.c_str());
  }
  return kaldux::formatC("The water model finds no %s at %.2f \u00b0C and %s bar%s, only %s%s.",
                         name(asked), celsius, kaldux::numberAsGiven(Pbar).c_str(),
                         because.c_str(), name(other), spinodal.c_str());
}

}  // namespace tavol
