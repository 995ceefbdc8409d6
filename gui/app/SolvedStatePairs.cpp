// The state of a side of water from the pairs of given quantities other than temperature and
// pressure: temperature and volume, pressure and volume, temperature and entropy, pressure and
// entropy. Each unknown is searched over one fixed range on a grid, from the given values alone,
// every change of sign narrowed by bisection, and the state found there checked.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "gui/app/ModelSaturation.h"
#include "gui/app/SaturationLookup.h"
#include "gui/app/SolvedState.h"
#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/CriticalWindow.h"
#include "kaldux/water/VapourOfWater.h"
#include "kaldux/water/WaterEOS.h"

namespace tavol {

using kaldux::WaterEOS;

namespace {

constexpr double kCelsius = 273.15;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The temperatures searched (K): from below the coolest supercooled water of the tables up to
// the highest accepted temperature.
constexpr double kLowestSearchedT = 200;
// The molar volumes searched (m3/mol): from water of 3.6 g/cm3 (beyond 100 GPa) to vapour
// below 1e-10 bar up to the highest accepted temperature (4.2e-11 bar at 5000 K).
constexpr double kSmallestSearchedV = 5e-6, kLargestSearchedV = 1e10;
// The grids: neighbouring temperatures 0.5 % apart for the pressure of a volume, 2 % for the
// entropy at a pressure (each point a volume solve); volumes 2 % apart.
constexpr double kPressureGrid = 1.005, kEntropyGridT = 1.02, kVolumeGrid = 1.02;
// Relative misses of the given values that still count as met.
constexpr double kPressureTolerance = 1e-7, kEntropyTolerance = 1e-8;
// How far below the critical pressure (relative) the saturated phases at the critical volume
// may lie too close together for a saturation solve to tell apart.
constexpr double kNearCriticalPressure = 1e-5;

using Function = std::function<double(double)>;

// Where f changes sign between lo and hi (f(lo) = flo), narrowed by bisection to a relative
// width of 1e-14; NaN where f is no number on the way.
double bisect(const Function& f, double lo, double hi, double flo)
{
  for (int i = 0; i < 200 && hi - lo > 1e-14 * std::fabs(hi); ++i) {
    const double mid = 0.5 * (lo + hi);
    const double fm = f(mid);
    if (!std::isfinite(fm))
      return kNaN;
    if (fm == 0)
      return mid;
    if ((fm < 0) == (flo < 0)) {
      lo = mid;
      flo = fm;
    } else {
      hi = mid;
    }
  }
  return 0.5 * (lo + hi);
}

// Values of f at points in ascending order (NaN where it has none).
using Samples = std::vector<std::pair<double, double>>;

Samples sampleOnGrid(const Function& f, double a, double b, double ratio)
{
  Samples samples;
  const int steps = static_cast<int>(std::ceil(std::log(b / a) / std::log(ratio)));
  for (int k = 0; k <= steps; ++k) {
    const double x = k == steps ? b : a * std::pow(ratio, k);
    samples.emplace_back(x, f(x));
  }
  return samples;
}

// The roots of f between neighbouring samples where it is a number and changes sign, in
// ascending order.
std::vector<double> rootsBetween(const Function& f, const Samples& samples)
{
  std::vector<double> roots;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const auto [x0, f0] = samples[k];
    if (f0 == 0) {
      roots.push_back(x0);
      continue;
    }
    if (k + 1 == samples.size())
      break;
    const auto [x1, f1] = samples[k + 1];
    if (std::isfinite(f0) && std::isfinite(f1) && f1 != 0 && (f0 < 0) != (f1 < 0))
      if (const double x = bisect(f, x0, x1, f0); std::isfinite(x))
        roots.push_back(x);
  }
  return roots;
}

// Where f stops (or starts) being a number between two neighbouring samples, the last point
// where it is one, narrowed to a relative width of 1e-10 and added to the samples: the end of
// a side's states (a spinodal) then bounds a root like any other sample.
void addEnds(const Function& f, Samples& samples)
{
  Samples ends;
  for (std::size_t k = 0; k + 1 < samples.size(); ++k) {
    auto [lo, flo] = samples[k];
    auto [hi, fhi] = samples[k + 1];
    if (std::isfinite(flo) == std::isfinite(fhi))
      continue;
    if (!std::isfinite(flo)) {
      std::swap(lo, hi);
      std::swap(flo, fhi);
    }
    for (int i = 0; i < 100 && std::fabs(hi - lo) > 1e-10 * std::fabs(hi); ++i) {
      const double mid = 0.5 * (lo + hi);
      const double fm = f(mid);
      if (std::isfinite(fm)) {
        lo = mid;
        flo = fm;
      } else {
        hi = mid;
      }
    }
    ends.emplace_back(lo, flo);
  }
  samples.insert(samples.end(), ends.begin(), ends.end());
  std::stable_sort(samples.begin(), samples.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Whether the model computed the state just evaluated: refused by nothing but its published
// range, the state still counts for the search, so that a root on a bound is bracketed and one
// beyond is found and refused by name.
bool computed(const WaterEOS& w)
{
  return w.errorflag == 0 || (!w.aTermFailed() && w.outsidePublishedRange());
}

// The pressure (Pa) at (T, V) alone, NaN where the model gives none.
double pressureAt(WaterEOS& w, double T, double V)
{
  if (!(V > w.getVolumeMinimum()))
    return kNaN;
  w.errorflag = 0;
  w.temperature(T);
  w.volume(V);
  w.calculate_pressure();
  return computed(w) && std::isfinite(w.P) ? w.P : kNaN;
}

// The entropy (J/(mol K)) at (T, V), NaN where the model gives none.
double entropyAt(WaterEOS& w, double T, double V)
{
  if (!(V > w.getVolumeMinimum()))
    return kNaN;
  w.errorflag = 0;
  w.temperature(T);
  w.volume(V);
  w.calculate_state_functions();
  return computed(w) && std::isfinite(w.S) ? w.S : kNaN;
}

// The state at (T, V) with every result: true when it exists.
bool soundStateAt(WaterEOS& w, double T, double V)
{
  w.errorflag = 0;
  w.calculateFromTV(T, V, 0);
  return isSoundState(w);
}

bool meets(double value, double target, double tolerance, double absolute = 0)
{
  return std::fabs(value - target) <= tolerance * std::fabs(target) + absolute;
}

// The highest temperature searched (K): the highest accepted one, or the top of the model's
// published range below it, beyond which the model gives no state.
double highestSearchedT(const WaterEOS& w)
{
  return w.rangeTmax > 0 ? std::min(w.rangeTmax, kHighestAcceptedTemperature)
                         : kHighestAcceptedTemperature;
}

// Whether the state the model holds, refused by nothing but its published range, is one of the
// given values (`given` judges the values): sound, a phase, among the states Tavol accepts. Only
// such a state is named by a refusal on the range; a root of the search that is none (Keenan's
// at 300 C and 35921 bar for 20 J/(mol K)) is not named. A heat capacity below the least
// water's molecules carry does not hide it: beyond its range the model vouches for no figure,
// and its extrapolation drops Cv there where water's stays above 3R (Keenan's liquid of 10
// J/(mol K) at 100 C: 16.8 J/(mol K) at 12532 bar, as the TV command refuses it by the range).
bool givenStateBeyondRange(WaterEOS& w, const std::function<bool()>& given)
{
  if (w.errorflag == 0 || !computed(w) || !std::isfinite(w.T) || !std::isfinite(w.P) ||
      w.T > kHighestAcceptedTemperature || w.P > 1e5 * kHighestAcceptedPressure)
    return false;
  w.errorflag = 0;  // judged as a state, then refused again
  const bool belowLeastCv = w.Cv < w.leastHeatCapacityOfMolecules().Cv;
  const bool met = isSoundState(w) && given() &&
                   (w.whyNoPhase().empty() || (belowLeastCv && !w.liesInsideTheSpinodals()));
  w.errorflag = 1;
  return met;
}

// The states at the roots, in the order given, until one of the side asked for (at and above
// the critical temperature the one fluid, whichever side was asked for); the first of the other
// side is kept for the refusal. `at` puts the model at a root's state and says whether it
// exists and has the given values; `given` says whether the state the model holds has them.
SideSolve firstOnSide(WaterEOS& w, const SharedTables& tables, const std::vector<double>& roots,
                      WaterSide side, const std::function<bool(double)>& at,
                      const std::function<bool()>& given)
{
  SideSolve out;
  for (const double root : roots) {
    if (!at(root)) {
      // a state of the given values the model refuses outside its published range, kept for
      // the refusal
      const double T = w.T, P = w.P;
      const bool beyond = w.errorflag != 0 && computed(w) && w.outsidePublishedRange();
      if (std::isnan(out.rangeT) && givenStateBeyondRange(w, given)) {
        out.rangeT = T;
        out.rangeP = 1e-5 * P;
      } else if (beyond) {
        out.beyondRange = true;
      }
      continue;
    }
    const WaterSide found = sideOfState(tables, w, w.T, w.V);
    // a vapour or liquid of the model's that water does not have is no state (also above the
    // model's own critical temperature, below water's, as the consoles' judge has it)
    if (std::string why = kaldux::whyNoPhaseOfWater(w, w.T, 1e-5 * w.P, w.V); !why.empty()) {
      if (found == side && out.refusal.empty()) {
        out.refusal = std::move(why);
      } else if (found != side && out.otherRefusal.empty()) {
        out.otherRefusal = std::move(why);
        out.otherRefusedT = w.T;
        out.otherRefusedP = 1e-5 * w.P;
      }
      continue;
    }
    // at the critical point the liquid and the vapour are one state
    if (found == side || isOneFluid(w, w.T, 1e-5 * w.P) || w.isAtTheCriticalPoint(w.T, w.V)) {
      SideSolve solved;
      solved.found = true;
      w.errorflag = 0;
      return solved;
    }
    // the other side's state a refusal names is one that exists
    if (!out.otherSide && w.whyNoPhase().empty()) {
      out.otherSide = found;
      out.otherT = w.T;
      out.otherP = 1e-5 * w.P;
    }
  }
  w.errorflag = 1;
  return out;
}

}  // namespace

bool isSoundState(const WaterEOS& m)
{
  if (m.errorflag != 0 || !(m.V > 0))
    return false;
  for (double x : {m.T, m.P, m.V, m.S, m.U, m.H, m.A, m.G, m.Cv, m.dPdV})
    if (!std::isfinite(x))
      return false;
  // the critical point is the one state of dP/dV = 0 that is a phase: its Cp is infinite and
  // its speed of sound 0, which rounding leaves on either side of their limits (the model's
  // judge, FluidPhase::whyNoPhase, decides on the rest)
  if (m.isAtTheCriticalPoint(m.T, m.V))
    return m.Cv > 0;
  return std::isfinite(m.Cp) && m.dPdV < 0 && m.Cv > 0 && m.Cp > 0 && m.soundSpeed > 0 &&
         std::isfinite(m.soundSpeed);
}

SideSolve solveAtTVOnSide(WaterEOS& w, const SharedTables& tables, double T, double V,
                          WaterSide side)
{
  const kaldux::SolveInProgress solving;  // the panel says why the state is none, once
  return firstOnSide(
      w, tables, {V}, side, [&w, T](double v) { return soundStateAt(w, T, v); },
      [] { return true; });
}

SideSolve solveAtPVOnSide(WaterEOS& w, const SharedTables& tables, double Pbar, double V,
                          WaterSide side)
{
  // the states of the search are trial points, none asked for: what refuses one says nothing
  const kaldux::SolveInProgress solving;
  const double target = 1e5 * Pbar;
  const Function excess = [&w, V, target](double T) { return pressureAt(w, T, V) - target; };
  const Samples samples =
      sampleOnGrid(excess, kLowestSearchedT, highestSearchedT(w), kPressureGrid);
  std::vector<double> roots = rootsBetween(excess, samples);
  std::reverse(roots.begin(), roots.end());  // the warmest first
  // a root between the spinodals (where the isotherm of some models loops wildly) is no
  // state of either side, neither the one found nor the other named in a refusal
  const auto given = [&w, target] { return meets(w.P, target, kPressureTolerance, 1); };
  SideSolve out = firstOnSide(
      w, tables, roots, side,
      [&w, V, &given](double T) {
        return soundStateAt(w, T, V) && given() && w.whyNoPhase().empty();
      },
      given);
  // still below the pressure at the hottest temperature searched: the accepted one's, or the
  // top of the model's range
  const bool above = !out.found && roots.empty() && samples.back().second < 0;
  if (highestSearchedT(w) < kHighestAcceptedTemperature)
    out.beyondRange = out.beyondRange || above;
  else
    out.aboveAcceptedTemperatures = above;
  return out;
}

SideSolve solveAtTSOnSide(WaterEOS& w, const SharedTables& tables, double T, double S,
                          WaterSide side)
{
  // the states of the search are trial points, none asked for: what refuses one says nothing
  const kaldux::SolveInProgress solving;
  const Function excess = [&w, T, S](double V) { return entropyAt(w, T, V) - S; };
  const double Vmin = std::max(kSmallestSearchedV, 1.0001 * w.getVolumeMinimum());
  std::vector<double> roots =
      rootsBetween(excess, sampleOnGrid(excess, Vmin, kLargestSearchedV, kVolumeGrid));
  std::reverse(roots.begin(), roots.end());  // the largest volume first
  // a root no phase has is passed over for the next (beyond it, the compressed liquid may lie
  // outside the model's range, which the refusal then names)
  const auto given = [&w, S] { return meets(w.S, S, kEntropyTolerance); };
  return firstOnSide(
      w, tables, roots, side,
      [&w, T, &given](double V) {
        return soundStateAt(w, T, V) && given() && w.whyNoPhase().empty();
      },
      given);
}

namespace {

// The roots of the entropy S on the isobar P (bar) of one side (NaN where it has no state), and
// whether its entropy at the highest temperature searched is still below S.
std::vector<double> entropyRootsOnSide(WaterEOS& w, const SharedTables& tables, double Pbar,
                                       double S, WaterSide side, bool& above)
{
  const Function excess = [&w, &tables, Pbar, S, side](double T) {
    return findStateOnSide(w, tables, T, Pbar, side) && isSoundState(w) ? w.S - S : kNaN;
  };
  Samples samples = sampleOnGrid(excess, kLowestSearchedT, highestSearchedT(w), kEntropyGridT);
  above = std::isfinite(samples.back().second) && samples.back().second < 0;
  addEnds(excess, samples);
  return rootsBetween(excess, samples);
}

}  // namespace

SideSolve solveAtPSOnSide(WaterEOS& w, const SharedTables& tables, double Pbar, double S,
                          WaterSide side)
{
  // the states of the search are trial points, none asked for: what refuses one says nothing
  const kaldux::SolveInProgress solving;
  // the state at a root: solved there again, with the given entropy
  const auto at = [&w, &tables, Pbar, S](WaterSide s) {
    return [&w, &tables, Pbar, S, s](double T) {
      return findStateOnSide(w, tables, T, Pbar, s) && isSoundState(w) &&
             meets(w.S, S, kEntropyTolerance);
    };
  };
  bool above = false;
  SideSolve out = firstOnSide(w, tables, entropyRootsOnSide(w, tables, Pbar, S, side, above),
                              side, at(side),
                              [&w, S] { return meets(w.S, S, kEntropyTolerance); });
  if (out.found)
    return out;
  if (highestSearchedT(w) < kHighestAcceptedTemperature)
    out.beyondRange = out.beyondRange || above;
  else
    out.aboveAcceptedTemperatures = above;
  const WaterSide other = side == WaterSide::Liquid ? WaterSide::Vapour : WaterSide::Liquid;
  bool unused = false;
  for (const double T : entropyRootsOnSide(w, tables, Pbar, S, other, unused)) {
    if (at(other)(T)) {
      out.otherSide = other;
      out.otherT = w.T;
      out.otherP = Pbar;
      out.aboveAcceptedTemperatures = false;
      out.beyondRange = false;
      break;
    }
  }
  w.errorflag = 1;
  return out;
}

namespace {

bool givesTemperature(GivenPair pair)
{
  return pair == GivenPair::TemperatureVolume || pair == GivenPair::TemperatureDensity ||
         pair == GivenPair::TemperatureEntropy;
}

// The given value of the second quantity as a refusal shows it, and its name.
struct Quantity {
  std::string shown;
  const char* noun;
};
Quantity quantityOf(GivenPair pair, double value)
{
  switch (pair) {
    case GivenPair::TemperatureVolume:
    case GivenPair::PressureVolume:
      return {kaldux::formatC("%.6g cm3/mol", 1e6 * value), "molar volume"};
    case GivenPair::TemperatureDensity:
    case GivenPair::PressureDensity:
      return {kaldux::formatC("%.6g g/cm3", 0.001 * value), "density"};
    default:
      return {kaldux::formatC("%.6g J/(mol K)", value), "entropy"};
  }
}

// Why neither side has a state of the given values, where it is known.
std::string whyNone(const SharedTables& tables, WaterEOS& w, GivenPair pair, double given,
                    double value, const std::string& of, const SideNames& names, WaterSide asked)
{
  const char* askedName = asked == WaterSide::Liquid ? names.liquid : names.vapour;
  const bool below = givesTemperature(pair) && isBelowCriticalTemperature(w, given);
  const std::optional<TableSpinodals> spinodals =
      below ? tableSpinodalsAtT(tables, given) : std::nullopt;
  if (spinodals && pair != GivenPair::TemperatureEntropy) {
    const double Vl = 1e-6 * spinodals->Vl, Vv = 1e-6 * spinodals->Vv;
    const double V = pair == GivenPair::TemperatureVolume ? value : w.M / value;
    if (V > Vl && V < Vv) {
      const bool density = pair == GivenPair::TemperatureDensity;
      return kaldux::formatC(
          "Water %s lies between its liquid and vapour spinodals (%.6g and %.6g %s there), "
          "where it has no state, not even a metastable one.",
          of.c_str(), density ? 0.001 * w.M / Vl : 1e6 * Vl, density ? 0.001 * w.M / Vv : 1e6 * Vv,
          density ? "g/cm3" : "cm3/mol");
    }
  }
  // above water's critical temperature, below the model's own (Anderko H2O, HGK, Keenan, Duan),
  // the tables have no spinodal either
  const bool belowOwn = givesTemperature(pair) && !below && given > kaldux::WaterEOS::kTc &&
                        given < w.criticalTemperature;
  if (((below && !spinodals) || belowOwn) && pair != GivenPair::TemperatureEntropy) {
    // the tables have no spinodal here (rows left out): the model judges the state itself
    const double V = pair == GivenPair::TemperatureVolume ? value : w.M / value;
    w.refusal.clear();
    w.calculateFromTV(given, V, 0);
    const std::string why = w.errorflag == 0 ? w.refusalOfState(true) : std::string();
    w.errorflag = 1;
    if (!why.empty())
      return kaldux::formatC("Water %s %s: the water model has no state there, not even a "
                             "metastable one.",
                             of.c_str(), why.c_str());
  }
  if (pair == GivenPair::TemperatureEntropy) {
    if (spinodals) {
      const double Sl = entropyAt(w, given, 1e-6 * spinodals->Vl);
      const double Sv = entropyAt(w, given, 1e-6 * spinodals->Vv);
      if (value > Sl && value < Sv)
        return kaldux::formatC(
            "Water %s lies between its liquid and vapour spinodals (%.4f and %.4f J/(mol K) "
            "there), where it has no state, not even a metastable one.",
            of.c_str(), Sl, Sv);
    }
    // an entropy beyond that of the most dilute vapour searched
    const double Sdilute = entropyAt(w, given, kLargestSearchedV);
    const double Pdilute = pressureAt(w, given, kLargestSearchedV);
    w.errorflag = 1;
    if (std::isfinite(Sdilute) && std::isfinite(Pdilute) && value > Sdilute)
      return kaldux::formatC(
          "Water %s would be a vapour below %.3g bar, more dilute than the states Tavol "
          "searches (%.4f J/(mol K) at that pressure).",
          of.c_str(), 1e-5 * Pdilute, Sdilute);
  }
  // the model's own saturation at P (a table's rows lie too far apart near the critical point)
  if (pair == GivenPair::PressureVolume || pair == GivenPair::PressureDensity) {
    const double V = pair == GivenPair::PressureVolume ? value : w.M / value;
    const bool saturated = solveModelSaturationAtP(w, tables, given);
    if (saturated && V > w.Vl && V < w.Vv)
      return kaldux::formatC(
          "Water %s boils at %.2f \u00b0C: between the molar volumes of its saturated liquid "
          "and vapour (%.6g and %.6g cm3/mol) it is a mixture of the two, and the water model "
          "finds no %s of that %s there, not even a metastable one.",
          of.c_str(), w.T - kCelsius, 1e6 * w.Vl, 1e6 * w.Vv, askedName,
          pair == GivenPair::PressureVolume ? "molar volume" : "density");
    // the model's own saturation at that pressure is none of water's, or lies above water's
    // critical temperature: no state of water there
    if (!saturated && (!w.pairRefusal.empty() || w.highestSaturationTemperature() > 0) &&
        !w.refusal.empty()) {
      const std::string why = w.refusal;
      w.errorflag = 1;
      return kaldux::formatC(
          "The water model finds no state of water %s from %.0f to %.6g K, and its saturation "
          "at that pressure is refused: %s.",
          of.c_str(), kLowestSearchedT, highestSearchedT(w), why.c_str());
    }
    // a hair below the critical pressure the solve no longer tells the saturated phases
    // apart, which still enclose the critical volume
    const double Pc = 1e-5 * w.criticalPressure;
    if (given < Pc && given >= Pc * (1 - kNearCriticalPressure) &&
        w.isAtTheCriticalPoint(w.criticalTemperature, V))
      return kaldux::formatC(
          "Water %s lies %.2g bar below the critical point of the water model (%s \u00b0C, "
          "%.6f bar, %.6g cm3/mol): there it is a mixture of saturated liquid and vapour too "
          "close to each other for the model to tell apart, not one %s or %s.",
          of.c_str(), Pc - given,
          kaldux::formatHighestTaken(
              "%.*f", 3, kaldux::highestCriticalTemperature(w) - kCelsius, std::nan(""),
              w.criticalTemperature * (1 - kaldux::WaterEOS::kCriticalPointAccuracy) - kCelsius,
              kaldux::ownCriticalTemperature(w) - kCelsius)
              .c_str(),
          Pc, 1e6 * w.Vc,
          names.liquid, names.vapour);
    w.errorflag = 1;
  }
  if (pair == GivenPair::PressureEntropy)
    if (const std::optional<TableSaturation> s = tableSaturationAtP(tables, given))
      if (value > s->Sl && value < s->Sv)
        return kaldux::formatC(
            "Water %s boils at %.2f \u00b0C: between the entropies of its saturated liquid and "
            "vapour (%.4f and %.4f J/(mol K)) it is a mixture of the two, and the water model "
            "finds no %s of that entropy there, not even a metastable one.",
            of.c_str(), s->T - kCelsius, s->Sl, s->Sv, askedName);
  if (givesTemperature(pair))
    return kaldux::formatC("The water model finds neither %s nor %s %s.", names.liquid,
                           names.vapour, of.c_str());
  return kaldux::formatC("The water model finds neither %s nor %s %s from %.0f to %.6g K.",
                         names.liquid, names.vapour, of.c_str(), kLowestSearchedT,
                         highestSearchedT(w));
}

}  // namespace

std::string noPairStateOnSideMessage(const SharedTables& tables, WaterEOS& w, GivenPair pair,
                                     double given, double value, WaterSide asked,
                                     const SideSolve& solve, const SideNames& names)
{
  const kaldux::SolveInProgress solving;  // the states it looks at are not the one asked for
  const auto name = [&names](WaterSide s) {
    return s == WaterSide::Liquid ? names.liquid : names.vapour;
  };
  const Quantity q = quantityOf(pair, value);
  const bool temperatureGiven = givesTemperature(pair);
  const std::string at = temperatureGiven ? kaldux::formatC("%.2f \u00b0C", given - kCelsius)
                                          : kaldux::formatC("%.6g bar", given);
  const std::string of = "of " + q.shown + " at " + at;
  if (!solve.refusal.empty())
    return kaldux::formatC("The water model finds no %s %s that water has (%s).", name(asked),
                           of.c_str(), solve.refusal.c_str());
  if (solve.otherSide) {
    const WaterSide other = *solve.otherSide;
    const std::string there = temperatureGiven
                                  ? kaldux::formatC("at %.6g bar", solve.otherP)
                                  : kaldux::formatC("at %.2f \u00b0C", solve.otherT - kCelsius);
    return kaldux::formatC("Water %s is %s (%s): the water model finds no %s of that %s there.",
                           of.c_str(), name(other), there.c_str(), name(asked), q.noun);
  }
  if (solve.beyondRange)
    return kaldux::formatC("The water model finds no %s %s within its %s (%s).",
                           name(asked), of.c_str(), w.rangeKind(),
                           w.publishedRangeBounds(temperatureGiven ? given : w.T).c_str());
  // the model's state of the other side there is none of water's: neither side is served
  if (!solve.otherRefusal.empty()) {
    const WaterSide other = asked == WaterSide::Liquid ? WaterSide::Vapour : WaterSide::Liquid;
    const std::string there =
        temperatureGiven ? kaldux::formatC("at %.6g bar", solve.otherRefusedP)
                         : kaldux::formatC("at %.2f \u00b0C", solve.otherRefusedT - kCelsius);
    return kaldux::formatC("The water model finds no %s %s; it gives a %s of that %s %s, which "
                           "water does not have (%s).",
                           name(asked), of.c_str(), name(other), q.noun, there.c_str(),
                           solve.otherRefusal.c_str());
  }
  if (solve.aboveAcceptedTemperatures)
    return kaldux::formatC("Water %s would be hotter than %.0f K, beyond the states Tavol "
                           "accepts, %s, as far as IAPWS-95 extrapolates reasonably.",
                           of.c_str(), kHighestAcceptedTemperature,
                           acceptedStatesText().c_str());
  return whyNone(tables, w, pair, given, value, of, names, asked);
}

}  // namespace tavol
