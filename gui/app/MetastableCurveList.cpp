#include "gui/app/MetastableCurveList.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "gui/app/DocumentCore.h"
#include "gui/app/MetastabilityDiagrams.h"
#include "gui/app/ModelSaturation.h"
#include "gui/app/PanelFields.h"
#include "gui/app/SharedTables.h"
#include "gui/app/SolvedState.h"
#include "gui/app/WaterModels.h"
#include "kaldux/fluid/CurveEnd.h"
#include "kaldux/numeric/Equation.h"
#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/ResultsLog.h"
#include "kaldux/water/WaterEOS.h"

namespace tavol {

namespace {

constexpr double kCelsius = 273.15;
constexpr std::size_t kReservedNumbers = 1000;
constexpr char kArrayForm = 6;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
using kaldux::CurveArray;

// ---- states and rows ------------------------------------------------------------------------

// A state in the rows' units: T K, P bar, V cm3/mol, energies J/mol, S, Cv, Cp J/(mol K).
struct RowState {
  double T, P, V, A, H, U, S, G, Cv, Cp;
};

RowState stateOf(const kaldux::WaterEOS& m)
{
  return {m.T, 1e-5 * m.P, 1e6 * m.V, m.A, m.H, m.U, m.S, m.G, m.Cv, m.Cp};
}

// Items of a saturation row: P, the liquid item of each quantity (the vapour's follows it), T.
enum SaturationItem { kP = 0, kVl = 1, kT = 3, kUl = 4, kHl = 6, kAl = 8, kGl = 10, kSl = 12,
                      kCpl = 14, kCvl = 16 };

// The mixture of a saturation row at the vapour mass fraction x; G is the liquid's.
RowState mixtureOf(const double* row, double x)
{
  const auto mix = [row, x](int liquid) { return (1 - x) * row[liquid] + x * row[liquid + 1]; };
  return {row[kT],  row[kP],  mix(kVl), mix(kAl),  mix(kHl),
          mix(kUl), mix(kSl), row[kGl], mix(kCvl), mix(kCpl)};
}

// The vapour mass fraction at which a row's mixture has the value of a quantity.
double fractionOf(const double* row, int liquid, double value)
{
  return (value - row[liquid]) / (row[liquid + 1] - row[liquid]);
}

void append(CurveArray& rows, std::initializer_list<double> numbers)
{
  rows.insert(rows.end(), numbers);
}

// Rows of the isentrope and isenthalp layout and of the isochor and steam-fraction layouts.
void appendPathRow(CurveArray& rows, const RowState& s, double M)
{
  append(rows, {s.T, s.V, s.P, s.A, s.H, s.U, s.S, s.G, s.Cv, s.Cp, 0.001 * s.U / M,
                0.001 * s.H / M, 1e6 * M / s.V});
}

void appendTwoPhaseIsochorRow(CurveArray& rows, const RowState& s, double M)
{
  append(rows, {s.T, s.P, s.A, s.H, s.U, s.S, s.G, s.Cv, s.Cp, s.Cp, s.V, 0.001 * s.U / M,
                0.001 * s.H / M});
}

void appendSteamFractionRow(CurveArray& rows, const RowState& s, double M)
{
  append(rows, {s.T, s.P, s.V, s.U, s.A, s.S, s.G, s.H, s.Cp, s.Cv, 1e6 * M / s.V});
}

// The saturated liquid and then vapour of the model's last saturation solve, each as a row
// of the model's state at its volume.
template <class AppendRow>
void appendSaturatedStates(kaldux::WaterEOS& m, CurveArray& rows, AppendRow appendRow)
{
  const double T = m.T;
  for (const double v : {m.Vl, m.Vv}) {
    m.temperature(T);
    m.volume(v);
    m.calculate_state_functions();
    appendRow(rows, m);
  }
}

void appendIsothermRow(CurveArray& rows, const kaldux::WaterEOS& m)
{
  append(rows, {1e6 * m.V, 1e-5 * m.P, m.A, m.H, m.U, m.S, m.G, m.Cv, m.Cp, m.dPdV,
                0.001 * m.H / m.M, 0.001 * m.U / m.M, m.M / m.V});
}

void appendIsobarRow(CurveArray& rows, kaldux::WaterEOS& m)
{
  m.calculate_fugacities();
  append(rows, {1e6 * m.V, m.T, 1e-5 * m.P, m.A, m.H, m.U, m.S, m.G, m.Cv, m.Cp,
                1e-5 * m.fugacity[0], m.M / m.V, m.JT});
}

// Every saturation row whose mixture has the value of a quantity (0 <= x <= 1), as rows of a
// layout.
template <class AppendRow>
void appendLeverRows(const SharedTables& tables, int liquid, double value, double M,
                     CurveArray& rows, AppendRow appendRow)
{
  for (std::size_t r = 0; r < tables.saturationRows(); ++r) {
    const double* row = &tables.satProperties[r * SharedTables::kSaturationStride];
    const double x = fractionOf(row, liquid, value);
    if (x >= 0 && x <= 1)
      appendRow(rows, mixtureOf(row, x), M);
  }
}

// Whether the rows hold one row of numbers only.
bool hasFiniteRow(const CurveArray& rows, std::size_t stride)
{
  for (std::size_t r = 0; r + stride <= rows.size(); r += stride)
    if (std::all_of(rows.begin() + static_cast<std::ptrdiff_t>(r),
                    rows.begin() + static_cast<std::ptrdiff_t>(r + stride),
                    [](double x) { return std::isfinite(x); }))
      return true;
  return false;
}

// Where the branch just traced (null: the curve's one) has no rows and why it ended short, as
// the library notes them, among the curve's notes, each once.
void noteBranchEnd(std::vector<std::string>& notes, const char* branch = nullptr)
{
  const auto note = [&](const std::string& text) {
    const std::string line = branch ? text + " (" + branch + " branch)" : text;
    if (std::find(notes.begin(), notes.end(), line) == notes.end())
      notes.push_back(line);
  };
  for (const std::string& gap : kaldux::lastCurveGaps())
    note(gap);
  if (const std::string& end = kaldux::lastCurveEnd(); !end.empty())
    note(end);
}

// ---- the curve families ----------------------------------------------------------------------

struct CurveInput {
  int type;
  double value;  // as typed
  bool biphasic;
  double M;      // kg/mol
};

std::string computeIsotherm(kaldux::WaterEOS& m, const SharedTables& tables,
                            const CurveInput& in, MetastableCurve& c,
                            std::vector<std::string>& notes)
{
  const double T = in.type == 0 ? in.value + kCelsius : in.value;
  if (std::string beyond = stateBeyondTheModel(kReferenceWaterModel, nullptr, T); !beyond.empty())
    return beyond;
  // the model's own critical point, where its vapour side ends
  const ModelCriticalPoint critical = modelCriticalPoint(&m, tables);
  const double Tc = critical.T;
  if (!in.biphasic) {
    m.calculateTheIsotherm(T, 1.5e-5, 100.0, 0, kArrayForm, "", &c.liquid);
    noteBranchEnd(notes, "liquid");
    if (hasVapourBranchAt(CurveSource::Isotherm, T, critical)) {
      c.vapour.emplace().reserve(kReservedNumbers);
      m.calculateTheIsotherm(T, 1.5e-5, 100.0, 1, kArrayForm, "", &*c.vapour);
      noteBranchEnd(notes, "vapour");
    }
    return {};
  }
  // a model whose own critical point lies above water's: none above water's critical
  // temperature; below it its solve says why it refuses a pair above the hottest it serves
  if (critical.hottestPair && T > kaldux::WaterEOS::kTc)
    return "A biphasic isotherm needs a temperature at which the water model gives saturated "
           "water and steam: " + m.outsideSaturationRange(T) + ".";
  if (!critical.hottestPair && !(T < Tc))
    return kaldux::formatC("A biphasic isotherm needs a temperature below the critical one of "
                           "the water model (%.3f \u00b0C, %.3f K).",
                           Tc - kCelsius, Tc);
  if (!solveModelSaturationAtT(m, tables, T))
    return m.refusal.empty()
               ? "The water model finds no saturation at this temperature."
               : "The water model finds no saturation at this temperature (" + m.refusal + ").";
  appendSaturatedStates(m, c.liquid, appendIsothermRow);
  return {};
}

std::string computeIsobar(kaldux::WaterEOS& m, const SharedTables& tables, const CurveInput& in,
                          MetastableCurve& c, std::vector<std::string>& notes)
{
  const double P = in.type == 3 ? 10 * in.value : in.value;
  if (std::string beyond = stateBeyondTheModel(kReferenceWaterModel, nullptr, kNaN, P); !beyond.empty())
    return beyond;
  const ModelCriticalPoint critical = modelCriticalPoint(&m, tables);
  const double Pc = critical.P;
  if (!in.biphasic) {
    if (P == 0)
      return "An isobar of 0 bar has no state of the water model: no vapour has a pressure not "
             "above 0, and the liquid's fugacity coefficient (f/P) has no value there. Below 0 "
             "bar the isobar is that of the liquid under tension.";
    // from the coolest state where the model's liquid holds P (the library's start)
    m.calculateTheIsobar(P, 0, kArrayForm, "", &c.liquid);
    // no vapour has a pressure not above 0: below it water is a liquid under tension, down to
    // its spinodal
    if (!(P > 0)) {
      if (!hasFiniteRow(c.liquid, columnMap(CurveSource::Isobar).stride))
        return kaldux::formatC("At %s bar water could only be a liquid under tension (no vapour "
                               "has a pressure not above 0), and the water model has no liquid "
                               "at that pressure below its critical temperature: it lies beyond "
                               "the liquid's spinodal at every temperature.",
                               messagePressure(P).c_str());
      noteBranchEnd(notes, "liquid");
      return {};
    }
    noteBranchEnd(notes, "liquid");
    if (hasVapourBranchAt(CurveSource::Isobar, P, critical)) {
      c.vapour.emplace().reserve(kReservedNumbers);
      m.calculateTheIsobar(P, 1, kArrayForm, "", &*c.vapour);
      noteBranchEnd(notes, "vapour");
    }
    return {};
  }
  // above the hottest pair of a model whose own critical point lies above water's its solve
  // says why
  if (!(P > 0 && (P < Pc || critical.hottestPair)))
    return kaldux::formatC("A biphasic isobar needs a pressure above 0 and below the critical "
                           "one of the water model (%.2f bar).",
                           Pc);
  if (!solveModelSaturationAtP(m, tables, P))
    return m.refusal.empty()
               ? "The water model finds no saturation at this pressure."
               : "The water model finds no saturation at this pressure (" + m.refusal + ").";
  appendSaturatedStates(m, c.liquid, appendIsobarRow);
  return {};
}

// The start temperature (K) of an isochor of density r (kg/m3) on the saturation boundary.
double isochorStartTemperature(double r)
{
  if (r > 322) {
    const double d = r - 322, d2 = d * d;
    return 647.1 + 1.6138e-4 * d2 - 4.6017e-6 * d2 * d + 4.3056e-9 * d2 * d2;
  }
  const double y = std::log10(18000 / r);
  double power = 1, sum = 0;
  constexpr double a[] = {-10758, 24790, -22483, 11210, -3391.2, 638.81, -73.287, 4.6899,
                          -0.12841};
  for (double coefficient : a) {
    sum += coefficient * power;
    power *= y;
  }
  return sum;
}

void computeIsochor(kaldux::WaterEOS& m, const SharedTables& tables, const CurveInput& in,
                    MetastableCurve& c, std::vector<std::string>& notes)
{
  const double V = in.type == 4 ? 0.001 * in.M * in.value : 0.001 * in.M / in.value;  // m3/mol
  if (!in.biphasic) {
    // the fit's boundary, but no cooler than the model's tables reach (below them the fits
    // leave the water the model describes)
    const double T0 = std::max(isochorStartTemperature(in.M / V), m.Tmin);
    m.calculateTheIsochor(V, T0, 1500.0, 0, kArrayForm, "", &c.liquid);
    noteBranchEnd(notes);
    return;
  }
  appendLeverRows(tables, kVl, 1e6 * V, in.M, c.liquid, appendTwoPhaseIsochorRow);
}

// Isentropes and isenthalps from their start state to 250 K in steps of -1 K, from -2e8 Pa
// within the accepted states.
constexpr double kPathStep = -1.0, kPathTmin = 250.0, kPathTmax = kHighestAcceptedTemperature;
constexpr double kPathPmin = -2e8, kPathPmax = 1e5 * kHighestAcceptedPressure;

// Where isentropes and isenthalps start at most: 10000 bar and 1500 K, or within the top of the
// model's published range below them (HGK's 4000 bar and 1273.15 K, Keenan's 1000 bar): 1 %
// below its top, where the trial states of the first point's solve still lie inside the range.
double highestStartPressure(const kaldux::WaterEOS& m)
{
  return m.rangePmax > 0 ? std::min(10000.0, 0.99e-5 * m.rangePmax) : 10000.0;  // bar
}
double hottestStart(const kaldux::WaterEOS& m)
{
  return m.rangeTmax > 0 ? std::min(1500.0, 0.99 * m.rangeTmax) : 1500.0;  // K
}

// The constant a path keeps: the entropy of an isentrope (J/(mol K)), the enthalpy of an
// isenthalp (J/mol).
enum class PathConstant { Entropy, Enthalpy };

double pathValueOf(const kaldux::WaterEOS& m, PathConstant k)
{
  return k == PathConstant::Entropy ? m.S : m.H;
}

// Whether the model holds a start of a path of that value: a state the judge of a state at T and
// V takes (sound, not refused), of the value to 1e-7 of it (of R, or RT for the enthalpy, near
// the zero its reference state sets) and, unless P is NaN, at P bar to 1e-6 of it.
bool holdsPathStart(kaldux::WaterEOS& m, PathConstant k, double value, double P)
{
  constexpr double kGasConstant = 8.31434;  // J/(mol K)
  if (m.errorflag != 0)
    return false;
  m.calculate_state_functions();
  const double scale = k == PathConstant::Entropy ? kGasConstant : kGasConstant * m.T;
  return isSoundState(m) && m.refusalOfState(true).empty() &&
         std::fabs(pathValueOf(m, k) - value) <= 1e-7 * std::max(scale, std::fabs(value)) &&
         (std::isnan(P) || std::fabs(1e-5 * m.P - P) <= 1e-6 * std::fabs(P));
}

// The path's value less the one sought, for the library's root finders: along an isobar of P
// bar (T in K), the liquid's state (above the critical pressure the one fluid); along the
// isotherm of T K (P in bar), the state of either side. A point without a sound state is
// invalid. Leaves the model at the state of its last point.
struct PathValueResidual : kaldux::Equation {
  PathValueResidual(kaldux::WaterEOS& model, const SharedTables& tables, PathConstant k,
                    double value)
      : m(model), tables(tables), k(k), value(value)
  {
  }
  double onIsobar(double T, void*) { return excess(T, P, {WaterSide::Liquid}); }
  double onIsotherm(double P, void*) { return excess(T, P, {WaterSide::Vapour, WaterSide::Liquid}); }
  double excess(double T, double P, std::initializer_list<WaterSide> sides)
  {
    for (const WaterSide side : sides)
      if (solveOnSide(m, tables, T, P, side).found && isSoundState(m))
        return pathValueOf(m, k) - value;
    evaluationError = 1;
    return 0;
  }
  kaldux::WaterEOS& m;
  const SharedTables& tables;
  PathConstant k;
  double value;
  double T = kNaN, P = kNaN;  // the isotherm's, the isobar's
};

// The root of the residual along an isobar or isotherm within lo..hi, from x0 and x1 (secant
// steps to a sign change, then the bracket halved to 1e-10 of it); the model holds its state.
bool solvePathStart(PathValueResidual& residual, double (PathValueResidual::*along)(double, void*),
                    double lo, double hi, double x0, double x1)
{
  kaldux::SecDic solver;
  solver._setEquationToSolve(&residual, kaldux::equationMember(along), nullptr);
  solver.set_bounds(lo, hi);
  solver.set_epsilon(1e-10);
  solver.set_maximum_number_of_iterations(100);
  solver.set_initial_values(x0, x1);
  solver.solve();
  return solver.good();
}

// The start state of an isenthalp of h (J/mol), in single precision: P0 bar, T0 K, V0 cm3/mol.
struct IsenthalpStart {
  float P0, T0, V0;
};

IsenthalpStart isenthalpStart(double enthalpy)
{
  const float h = static_cast<float>(enthalpy);
  if (h < 8000)
    return {1000, 249.39f + 0.013899f * h, 17.01f + 0.00010986f * h};
  if (h < 14000)
    return {5000, 161.35f + 0.014768f * h, 14.654f + 0.00011017f * h};
  return {10000, 27.749f + 0.016044f * h, 12.76f + 9.6158e-5f * h + 3.1965e-10f * h * h};
}

// The start of an isentrope or isenthalp of that value, checked as holdsPathStart checks it
// wherever it comes from:
//   - the fitted start: an isentrope's at the highest start pressure from the hottest start and
//     1.8e-5 m3/mol, an isenthalp's at 1000, 5000 or 10000 bar by its value (not beyond the
//     highest start pressure);
//   - where that misses (about one entropy in five; enthalpies whose fitted start lies where
//     the model has no phase, or a few 1e-7 of h off), the state of the value on that isobar,
//     whose one fluid is dense up to thousands of kelvin: the isentrope's from 200 K up
//     (solveAtPSOnSide), the isenthalp's, whose enthalpy rises with T, from the fitted start's
//     temperature (or the fit's), between the coolest start (250 K, or where the model's range
//     begins) and the hottest;
//   - where the state lies beyond the model's hottest start (HGK's 120 J/(mol K) at 3960 bar
//     lies above 1273.15 K), the state on that isotherm, where the value falls as the pressure
//     rises, between 1 bar and the highest start pressure.
// The bracketed searches are not polished at P and the value: the trace's first point, solved
// for the value at that T, fails from a start whose residual lies at the rounding.
// P is left at the isobar the start was searched on (bar).
bool pathStart(kaldux::WaterEOS& m, const SharedTables& tables, PathConstant k, double value,
               double& P)
{
  P = highestStartPressure(m);  // bar
  if (k == PathConstant::Entropy) {
    m.calculate_isentropic_point_at_fixed_P(P, value, hottestStart(m), 1.8e-5);
    if (holdsPathStart(m, k, value, P))
      return true;
    for (const WaterSide side : {WaterSide::Liquid, WaterSide::Vapour})
      if (solveAtPSOnSide(m, tables, P, value, side).found && holdsPathStart(m, k, value, P))
        return true;
  } else {
    const IsenthalpStart start = isenthalpStart(value);
    double T = start.T0;  // K, where the search on the isobar begins
    if (start.P0 <= P) {
      P = start.P0;
      m.calculate_isenthalpic_point_at_fixed_P(P, value, start.T0, 1e-6 * start.V0);
      if (m.errorflag == 0 && std::isfinite(m.T))
        T = m.T;
      if (holdsPathStart(m, k, value, P))
        return true;
    }
    PathValueResidual onIsobar(m, tables, k, value);
    onIsobar.P = P;
    const double cool = std::max(kPathTmin, m.rangeTmin), hot = hottestStart(m);
    const double T0 = std::clamp(T, cool, hot - 1);
    if (solvePathStart(onIsobar, &PathValueResidual::onIsobar, cool, hot, T0, T0 + 1) &&
        holdsPathStart(m, k, value, P))
      return true;
  }
  if (!(m.rangeTmax > 0))
    return false;
  PathValueResidual onIsotherm(m, tables, k, value);
  onIsotherm.T = hottestStart(m);
  const double highest = highestStartPressure(m);
  return solvePathStart(onIsotherm, &PathValueResidual::onIsotherm, 1, highest, 1, highest) &&
         holdsPathStart(m, k, value, kNaN);
}

// Why a path of that value has no start on the isobar of P bar: where the model's states are
// not water's between two temperatures (Hill's 530 to 740 K) and the value lies between those
// of its states at them, the start lies in that band; otherwise the search found none there.
std::string noPathStart(kaldux::WaterEOS& m, const SharedTables& tables, PathConstant k,
                        double value, double P)
{
  if (m.notWaterTo > m.notWaterFrom && m.notWaterFrom > 0) {
    double at[2] = {kNaN, kNaN};
    const double bounds[2] = {m.notWaterFrom, m.notWaterTo};
    for (int i = 0; i < 2; ++i)
      if (solveOnSide(m, tables, bounds[i], P, WaterSide::Liquid).found && isSoundState(m))
        at[i] = pathValueOf(m, k);
    // both values rise with T along an isobar
    if (at[0] < value && value < at[1])
      return kaldux::formatC("%s has no states of water between %.0f and %.0f K, where the "
                             "start of this curve at %g bar lies.",
                             m.getModelName() ? m.getModelName() : "The water model",
                             m.notWaterFrom, m.notWaterTo, P);
  }
  const std::string range = m.publishedRangeBounds(hottestStart(m));
  if (range.empty())
    return kaldux::formatC("The water model finds no start point of this curve at %g bar or so.",
                           P);
  return kaldux::formatC("The water model finds no start point of this curve within its "
                         "%s (%s): none at %g bar or so%s.",
                         m.rangeKind(), range.c_str(), P,
                         m.rangeTmax > 0
                             ? kaldux::formatC(", nor at %g K below it", hottestStart(m)).c_str()
                             : "");
}

bool computeIsentrope(kaldux::WaterEOS& m, const SharedTables& tables, const CurveInput& in,
                      MetastableCurve& c, std::vector<std::string>& notes, std::string& refusal)
{
  const double s = in.type == 7 ? 1000 * in.M * in.value : in.value;
  if (!in.biphasic) {
    double P = 0;
    if (!pathStart(m, tables, PathConstant::Entropy, s, P)) {
      refusal = noPathStart(m, tables, PathConstant::Entropy, s, P);
      return false;
    }
    m.calculateTheIsentropicCurve(s, m.T, kPathStep, kPathTmin, kPathTmax, kPathPmin, kPathPmax,
                                  kArrayForm, "", &c.liquid);
    noteBranchEnd(notes);
    return true;
  }
  // the saturated liquid (below the critical entropy) or vapour of entropy s first. Where the
  // crossing lies closer to Tc than the saturation can be solved, the crossing solve stands the
  // critical isotherm's state in for it: no saturated state, so no row, and the list says so
  const bool saturated = m.calculateSaturationCrossingFromS(s) && m.errorflag == 0 &&
                         m.T < m.criticalTemperature && isSoundState(m);
  if (saturated)
    appendPathRow(c.liquid, stateOf(m), in.M);
  appendLeverRows(tables, kSl, s, in.M, c.liquid, appendPathRow);
  if (!saturated && !c.liquid.empty())
    notes.push_back(kaldux::formatC(
        "No saturated %s of entropy %.4f J/(mol K) was found: the curve starts at its first "
        "two-phase row of the saturation table.",
        s < m.Sc ? "liquid" : "vapour", s));
  return true;
}

// The residual H - h (J/mol) of the model's saturated liquid at a temperature T, for the
// library's solvers; a temperature where the model has no saturation lies too close to its
// critical point, above the one sought: counted as the hotter row's residual, of that sign.
struct SaturatedLiquidEnthalpy : kaldux::Equation {
  SaturatedLiquidEnthalpy(kaldux::WaterEOS& model, const SharedTables& tables, double h,
                          double above)
      : m(model), tables(tables), h(h), above(above)
  {
  }
  // Leaves the model at the saturated liquid of T, `saturated` set, where it has one.
  double residual(double T, void*)
  {
    saturated = solveModelSaturationAtT(m, tables, T);
    if (!saturated)
      return above;
    m.temperature(T);
    m.volume(m.Vl);
    m.calculate_state_functions();
    if (!std::isfinite(m.H))
      evaluationError = 1;
    return m.H - h;
  }
  kaldux::WaterEOS& m;
  const SharedTables& tables;
  double h, above;
  bool saturated = false;
};

// The saturated liquid of enthalpy h (J/mol) between a cooler saturation row whose liquid lies
// at or below h and a hotter one whose liquid lies above it: solved on the model, whose liquid
// enthalpy rises with T (secant steps, then bisection, within the rows), or, where the model
// does not meet h there, interpolated in the liquid's enthalpy between the rows.
RowState saturatedLiquidOfEnthalpy(kaldux::WaterEOS& m, const SharedTables& tables, double h,
                                   const double* cool, const double* hot)
{
  SaturatedLiquidEnthalpy liquid(m, tables, h, hot[kHl] - h);
  kaldux::SecDic solver;
  solver._setEquationToSolve(&liquid,
                             kaldux::equationMember(&SaturatedLiquidEnthalpy::residual), nullptr);
  solver.set_bounds(cool[kT], hot[kT]);
  solver.set_epsilon(1e-15);
  solver.set_maximum_number_of_iterations(200);
  solver.set_initial_values(cool[kT], hot[kT]);
  const double T = solver.solve();
  // a root only where the model's saturated liquid there has h and is sound: to 1e-9 of h,
  // since within 0.1 K of the critical point the saturation solve gives the liquid's H to a
  // few 1e-10 of itself (IAPWS-95 at 37000 J/mol: 9e-6 J/mol off at the root's last digit)
  if (solver.good()) {
    const double f = liquid.residual(T, nullptr);
    if (liquid.saturated && liquid.evaluationError == 0 && std::fabs(f) <= 1e-9 * std::fabs(h) &&
        isSoundState(m))
      return stateOf(m);
  }
  const double w = (hot[kHl] - h) / (hot[kHl] - cool[kHl]);  // on the cooler row
  const auto at = [&](int item) { return w * cool[item] + (1 - w) * hot[item]; };
  return {at(kT),  at(kP),  at(kVl), at(kAl),  h,
          at(kUl), at(kSl), at(kGl), at(kCvl), at(kCpl)};
}

// The two-phase isenthalp: where the table first enters the two-phase range from below the
// liquid's enthalpy, the saturated liquid of the isenthalp's enthalpy first.
void appendTwoPhaseIsenthalp(kaldux::WaterEOS& m, const SharedTables& tables, double h, double M,
                             CurveArray& rows)
{
  bool crossed = false;
  double previousX = 0;
  const double* previous = nullptr;
  for (std::size_t r = 0; r < tables.saturationRows(); ++r) {
    const double* row = &tables.satProperties[r * SharedTables::kSaturationStride];
    const double x = fractionOf(row, kHl, h);
    if (x >= 0 && x <= 1) {
      if (!crossed && previous && previousX < 0)
        appendPathRow(rows, saturatedLiquidOfEnthalpy(m, tables, h, row, previous), M);
      crossed = true;
      appendPathRow(rows, mixtureOf(row, x), M);
    }
    previous = row;
    previousX = x;
  }
}

bool computeIsenthalp(kaldux::WaterEOS& m, const SharedTables& tables, const CurveInput& in,
                      MetastableCurve& c, std::vector<std::string>& notes, std::string& refusal)
{
  const double h = in.type == 9 ? 1000 * in.M * in.value : in.value;
  if (!in.biphasic) {
    double P = 0;
    if (!pathStart(m, tables, PathConstant::Enthalpy, h, P)) {
      refusal = noPathStart(m, tables, PathConstant::Enthalpy, h, P);
      return false;
    }
    m.calculateTheIsenthalpicCurve(h, m.T, kPathStep, kPathTmin, kPathTmax, kPathPmin,
                                   kPathPmax, kArrayForm, "", &c.liquid);
    noteBranchEnd(notes);
    return true;
  }
  appendTwoPhaseIsenthalp(m, tables, h, in.M, c.liquid);
  return true;
}

// Curves of constant steam mass fraction f (type 10) or volume fraction f (type 11).
void computeSteamFraction(const SharedTables& tables, const CurveInput& in, MetastableCurve& c)
{
  const double f = 0.01 * in.value;
  for (std::size_t r = 0; r < tables.saturationRows(); ++r) {
    const double* row = &tables.satProperties[r * SharedTables::kSaturationStride];
    const double Vl = row[kVl], Vv = row[kVl + 1];
    const double w = in.type == 10 ? f : f * Vl / (f * Vl + (1 - f) * Vv);
    appendSteamFractionRow(c.liquid, mixtureOf(row, w), in.M);
  }
}

}  // namespace

// ---- the types ---------------------------------------------------------------------------------

const std::array<MetaCurveType, kMetaCurveTypeCount>& metaCurveTypes()
{
  static const std::array<MetaCurveType, kMetaCurveTypeCount> types = {{
      {"Isotherm", "Biphasic isotherm", "%8.2f \u00b0C", 100, -50, 3000, 1},
      {"Isotherm", "Biphasic isotherm", "%8.2f K", 400, 220, 3000, 1},
      {"Isobar", "Biphasic isobar", "%8.2f bar", 1, -2000, 30000, 1},
      {"Isobar", "Biphasic isobar", "%8.2f MPa", 1, -200, 30000, 1},
      {"Isochor", "Biphasic isochor", "%8.2f cm3/g", 1, 0, 2, 0.1},
      {"Isochor", "Biphasic isochor", "%8.2f g/cm3", 1, 0, 2, 0.1},
      {"Isentrope", "Biphasic isentrope", "%8.2f J/K/mol", 40, 0, 200, 1},
      {"Isentrope", "Biphasic isentrope", "%8.2f J/K/g", 2, 0, 10, 0.1},
      {"Isenthalp", "Biphasic isenthalp", "%8.2f J/mol", 20000, 0, 100000, 1},
      {"Isenthalp", "Biphasic isenthalp", "%8.2f J/g", 1000, 0, 10000, 1},
      {"Iso Mass Steam %", "Iso Mass Steam %", "%8.2f ", 50, 0, 100, 1},
      {"Iso Volume Steam %", "Iso Volume Steam %", "%8.2f ", 50, 0, 100, 1},
  }};
  return types;
}

bool isMetaCurveTypeEnabled(const PanelFields& fields, int type)
{
  return type < 10 || fields.choice("mMetaCalcBiphasic") != 0;
}

MetaCurveValueRange metaCurveValueRange(int type, bool biphasic, const SharedTables& tables)
{
  if (type < 0 || type >= kMetaCurveTypeCount)
    return {0, 0};
  const MetaCurveType& t = metaCurveTypes()[static_cast<std::size_t>(type)];
  const std::optional<TableSaturationRange> dome = tableSaturationRange(tables);
  if (!biphasic || type > 3 || !dome)
    return {t.minimum, t.maximum};
  switch (type) {
    case 0:
      return {dome->Tmin - kCelsius, dome->TtwoPhase - kCelsius};
    case 1:
      return {dome->Tmin, dome->TtwoPhase};
    case 2:
      return {dome->Pmin, dome->PtwoPhase};
    default:
      return {0.1 * dome->Pmin, 0.1 * dome->PtwoPhase};
  }
}

void limitMetaCurveStepper(PanelFields& f, const SharedTables& tables)
{
  Stepper* s = f.stepper("mMetaValueSpin");
  const int type = f.choice("mMetaCurveType");
  if (!s || type < 0 || type >= kMetaCurveTypeCount)
    return;
  const MetaCurveValueRange range =
      metaCurveValueRange(type, f.choice("mMetaCalcBiphasic") != 0, tables);
  s->minimum = range.minimum;
  s->maximum = range.maximum;
  s->value = std::clamp(s->value, range.minimum, range.maximum);
}

void selectMetaCurveType(PanelFields& f, int type, const SharedTables& tables)
{
  if (type < 0 || type >= kMetaCurveTypeCount)
    return;
  const MetaCurveType& t = metaCurveTypes()[static_cast<std::size_t>(type)];
  f.setValue("mMetaCurveValue", t.value);
  if (Stepper* s = f.stepper("mMetaValueSpin")) {
    s->increment = t.increment;
    s->value = t.value;
  }
  f.setChoice("mMetaCurveType", type);
  limitMetaCurveStepper(f, tables);
}

void applyMetaCurveStepper(PanelFields& f)
{
  if (const Stepper* s = f.stepper("mMetaValueSpin"))
    f.setValue("mMetaCurveValue", s->value);
}

// ---- one curve -------------------------------------------------------------------------------

MetaCurveComputation computeMetastableCurve(kaldux::WaterEOS& model, const SharedTables& tables,
                                            int type, double value, bool biphasic)
{
  MetaCurveComputation out;
  const std::optional<CurveSource> family = curveFamilyOfType(type);
  if (!family) {
    out.message = "Choose a kind of curve.";
    return out;
  }
  if (!std::isfinite(value)) {
    out.message = "The value of the curve is not a number.";
    return out;
  }
  value += 0.0;  // -0 is 0: the list shows no "-0.00"
  // a volume of 0 (or infinite) has no isochor
  if (*family == CurveSource::Isochor && !(value > 0)) {
    out.message = "The isochor's value must be above 0.";
    return out;
  }
  // a steam fraction is a share of the two-phase mixture: beyond 0 or 100 % the lever gives
  // no state
  if (*family == CurveSource::SteamFraction && !(value >= 0 && value <= 100)) {
    out.message = "The steam fraction must be from 0 to 100 %.";
    return out;
  }
  const MetaCurveType& t = metaCurveTypes()[static_cast<std::size_t>(type)];
  MetastableCurve c;
  c.type = type;
  c.value = value;
  c.biphasic = biphasic;
  c.label = biphasic ? t.biphasicLabel : t.label;
  c.valueLabel = kaldux::formatC(t.valueFormat, value);
  c.liquid.reserve(kReservedNumbers);

  const CurveInput in{type, value, biphasic, model.M};
  // the curve's states are trial points of its trace: the list says once what it refuses
  const kaldux::SolveInProgress tracing;
  bool started = true;
  switch (*family) {
    case CurveSource::Isotherm:
      out.message = computeIsotherm(model, tables, in, c, out.notes);
      break;
    case CurveSource::Isobar:
      out.message = computeIsobar(model, tables, in, c, out.notes);
      break;
    case CurveSource::Isochor:
      computeIsochor(model, tables, in, c, out.notes);
      break;
    case CurveSource::Isentrope:
      started = computeIsentrope(model, tables, in, c, out.notes, out.message);
      break;
    case CurveSource::Isenthalp:
      started = computeIsenthalp(model, tables, in, c, out.notes, out.message);
      break;
    default:
      computeSteamFraction(tables, in, c);
      break;
  }
  if (!started) {
    out.hideWindow = true;  // the message says why
    return out;
  }
  // a refusal says why itself
  if (!out.message.empty()) {
    out.notes.clear();
    return out;
  }
  const std::size_t stride = columnMap(*family).stride;
  if (!hasFiniteRow(c.liquid, stride) && !(c.vapour && hasFiniteRow(*c.vapour, stride))) {
    out.message = biphasic ? "This curve has no point in the two-phase region of the model."
                           : "The water model gives no point of this curve.";
    return out;
  }
  out.curve = std::move(c);
  return out;
}

// ---- the list --------------------------------------------------------------------------------

MetaCurveValidation validateMetaCurve(DocumentCore& document)
{
  PanelFields& f = document.fields();
  MetaCurveValidation v;
  kaldux::WaterEOS* model = document.panelFluid();
  if (!model) {
    v.message = "No water model object: no curve can be computed.";
    return v;
  }
  const std::optional<double> value = f.readInput("mMetaCurveValue", v.message);
  if (!value)
    return v;
  MetaCurveComputation computed =
      computeMetastableCurve(*model, document.tables(), f.choice("mMetaCurveType"), *value,
                             f.choice("mMetaCalcBiphasic") != 0);
  v.hideWindow = computed.hideWindow;
  v.message = std::move(computed.message);
  // where the curve ends short, said once (its trial states said nothing)
  if (kaldux::ResultsLog* log = kaldux::resultsLog())
    for (const std::string& note : computed.notes)
      log->appendString1(note);
  if (!computed.curve)
    return v;
  MetastabilityData& data = document.metastability();
  computed.curve->id = data.nextCurveId++;
  data.curves.push_back(std::move(*computed.curve));
  f.setSelectedRow("mMetaCurvesView", static_cast<int>(data.curves.size()) - 1);
  v.added = true;
  v.hideWindow = true;
  return v;
}

bool deleteMetaCurve(DocumentCore& document)
{
  PanelFields& f = document.fields();
  std::vector<MetastableCurve>& curves = document.metastability().curves;
  const int row = f.selectedRow("mMetaCurvesView");
  if (row < 0 || row >= static_cast<int>(curves.size()))
    return false;
  curves.erase(curves.begin() + row);
  f.setSelectedRow("mMetaCurvesView", -1);
  return true;
}

int metaTableRowCount(const DocumentCore& document, const std::string& table)
{
  if (table == "mChoiceView")
    return kStatePairCount;
  if (table == "mMetaVarXView" || table == "mMetaVarYView")
    return kMetaVariableCount;
  if (table == "mMetaCurvesView")
    return static_cast<int>(document.metastability().curves.size());
  return 0;
}

std::optional<std::string> metaTableText(const DocumentCore& document, const std::string& table,
                                         const std::string& column, int row)
{
  if (row < 0 || row >= metaTableRowCount(document, table))
    return std::nullopt;
  const std::size_t r = static_cast<std::size_t>(row);
  if (table == "mChoiceView")
    return statePairTitles()[r];
  if (table == "mMetaVarXView" || table == "mMetaVarYView")
    return metaVariableNames()[r];
  const MetastableCurve& c = document.metastability().curves[r];
  if (column == "label")
    return c.label;
  if (column == "valueLabel")
    return c.valueLabel;
  return std::nullopt;
}

int metaCurveRowOfId(const MetastabilityData& data, int id)
{
  for (std::size_t r = 0; r < data.curves.size(); ++r)
    if (data.curves[r].id == id)
      return static_cast<int>(r);
  return -1;
}

}  // namespace tavol
