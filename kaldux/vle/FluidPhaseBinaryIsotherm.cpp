// FluidPhase: the pressure-composition isotherm of a binary, traced through bubble points in x1
// steps and, where the curve is steep in pressure, through flash points in pressure steps; a
// first-order predictor from the slopes of the bubble-point equations. "bino" traces from pure
// component 0, "binop" both branches through a flash point, joined into one file.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/CurveLimits.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/MovedRows.h"
#include "kaldux/numeric/LinearSystem.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/TemporaryFile.h"
#include "kaldux/vle/BinaryIsothermFile.h"
#include "kaldux/vle/BinarySide.h"
#include "kaldux/vle/PhaseStability.h"
#include "kaldux/vle/PolishedPoint.h"

namespace kaldux {

namespace {

constexpr int kRowSize = 19;
// Where |dP/dx1| (Pa) exceeds this the isotherm steps in pressure.
constexpr double kSteepSlope = 1e6;
constexpr double kSmallestStepFactor = 1e-8;
// Rows of one isotherm at most: every loop driven by the caller's steps ends.
constexpr int kMostRows = 100000;
// Turns of the liquid composition at most: an isotherm turns in x1 at its few extremes; a trace
// that keeps turning (pressure steps sent back across a pressure extreme) makes no progress.
constexpr int kMostTurns = 10;

// The row formats: 18 numbers and the row number.
const char* const* rowFormats()
{
  // made once, thread-safely, by the static's initialisation (two threads may trace at once)
  static const std::array<const char*, kRowSize> formats = [] {
    std::array<const char*, kRowSize> f;
    f.fill(" %12lg");
    f[0] = "%12lg";
    f[kRowSize - 1] = " %12.0f";  // the row number, as "%12d"
    return f;
  }();
  return formats.data();
}

// The state functions of one side at (c, V): U, H (J/mol) and the molar mass (kg/mol), which
// the phase takes as its mixture molar mass.
struct SideFunctions {
  double U, H, M, V;
};

SideFunctions sideFunctions(FluidPhase& p, int kind, double c, double V)
{
  p.set_the_phase_as(kind);
  p.composition_of_component(0, 1 - c);
  p.composition_of_component(1, c);
  p.volume(V);
  p.calculate_state_functions();
  p.M = c * p.molarMass[1] + (1 - c) * p.molarMass[0];
  return {p.U, p.H, p.M, p.V};
}

// Whether the mole fraction c, stepped by d, lies at the pure end the step points to (the point
// solvers accept fractions to 1e-8 beyond it).
bool atPureEnd(double c, double d)
{
  constexpr double kPure = 1e-8;
  return d < 0 ? c <= kPure : 1 - c <= kPure;
}

// A mole fraction as a row holds it: the point solvers accept fractions to 1e-8 beyond [0, 1],
// which are that bound.
double writtenFraction(double c)
{
  return c < 0 ? 0 : c > 1 ? 1 : c;
}

using IsothermRow = std::array<double, kRowSize>;

// The row of the point, numbered `number`, when the point moved from the row made before (T,
// P, the four fractions and the two volumes in print) or ends the branch; true when it was
// made (into rows, which the branch writes once it knows where it ends).
bool writeIsothermRow(FluidPhase& p, std::vector<IsothermRow>& out, MovedRows& moved, int number,
                      bool end = false)
{
  const double x1 = writtenFraction(p.xl[1]), y1 = writtenFraction(p.xv[1]);
  const double point[8] = {p.T, p.P * 1e-5, 1 - x1, x1, 1 - y1, y1, p.Vl0 * 1e6, p.Vv0 * 1e6};
  if (!moved.moved(point) && !end)
    return false;
  const SideFunctions l = sideFunctions(p, kLiquid, x1, p.Vl0);
  const SideFunctions v = sideFunctions(p, kVapour, y1, p.Vv0);
  const double row[kRowSize] = {p.T,       p.P * 1e-5, 1 - x1,    x1,        1 - y1,
                                y1,        l.V * 1e6,  v.V * 1e6, l.M / l.V, v.M / v.V,
                                l.U,       v.U,        l.H,       v.H,       l.U / l.M,
                                v.U / v.M, l.H / l.M,  v.H / v.M, static_cast<double>(number)};
  out.emplace_back();
  std::copy(row, row + kRowSize, out.back().begin());
  return true;
}

// Whether a phase of composition x1 at V and the phase's T lies on its diffusion spinodal,
// D2 = 0 to a millionth of its terms: the trace stops within a step of 1e-8 of the limit, which
// leaves some 1e-10 (H2O-NaCl at 575 K: 4e-10), where an end beside a critical end, whose
// phases are both stable, keeps 1e-4 (1073.15 K). Leaves the phase at (V, x1).
bool onDiffusionSpinodal(FluidPhase& p, double V, double x1)
{
  setBinaryComposition(p, x1);
  p.volume(V);
  p.calculate_critical_parameters();
  const double scale = std::fabs(p.A_VV * p.A_xx) + p.A_xV * p.A_xV;
  return std::fabs(criticalF1(p)) <= 1e-6 * scale;
}

// Where the critical point of the isotherm lies next to its end (T, P Pa, liquid x1 at Vl,
// vapour y1 at Vv): searched in (x1, V) at T from between the two phases, a point whose x1 lies
// between y1 and x1 or within their distance of them, its pressure within 1e-3 of P. The
// critical x1 and P (Pa), or nothing; the phase's state and flag stay as they were.
std::optional<std::array<double, 2>> criticalEndNextTo(FluidPhase& p, double T, double P,
                                                       double x1, double Vl, double y1,
                                                       double Vv)
{
  const double keptP = p.P;
  const short keptFlag = p.errorflag;
  p.temperature(T);
  setBinaryComposition(p, 0.5 * (x1 + y1));
  p.volume(std::sqrt(Vl * Vv));
  p.search_a_critical_point(kCriticalPointXV);
  const double xc = p.x[1], Pc = p.P, gap = std::fabs(x1 - y1);
  const bool found = p.errorflag == 0 && std::isfinite(Pc) &&
                     xc >= std::min(x1, y1) - gap && xc <= std::max(x1, y1) + gap &&
                     std::fabs(Pc - P) <= 1e-3 * P;
  p.P = keptP;
  p.errorflag = keptFlag;
  if (!found)
    return std::nullopt;
  return std::array<double, 2>{xc, Pc};
}

// Where a branch reaches a pure component whose liquid lies below its melting point (a salt of
// the salt-water model), what its liquid rows are: the note of the model on that liquid (T K,
// P Pa, x1 at Vl), on stderr. Leaves the phase as that liquid.
void sayWhereASolidIsStable(FluidPhase& p, double T, double P, double x1, double Vl)
{
  setBinaryComposition(p, writtenFraction(x1));
  p.set_the_phase_as(kLiquid);
  p.temperature(T);
  p.volume(Vl);
  const std::string note = p.noteWhereASolidIsStable(T, 1e-5 * P, Vl);
  if (note.empty())
    return;
  CNumericLocale c;
  std::fprintf(stderr, "Binary isotherm: the liquid at the end of the branch, x1 = %g: %s Its "
                       "liquid rows toward that end past the solid's saturation are supercooled "
                       "as well.\n",
               printable(writtenFraction(x1)), note.c_str());
}

// The saturation pressure of a pure end as the last point's P (bar) gives it: the other
// component's fractions in the two phases (their sum `trace`) move P from it by about that
// share, P - Psat ~ (y - x) P. The digits printed are those that every pressure within
// 1.5 trace P of P rounds to alike, at most six.
std::string pureEndPressure(double P, double trace)
{
  const double spread = 1.5 * trace * std::fabs(P);
  for (int digits = 6; digits > 1; --digits) {
    const std::string shown = formatC("%.*g", digits, printable(P));
    if (formatC("%.*g", digits, printable(P - spread)) == shown &&
        formatC("%.*g", digits, printable(P + spread)) == shown)
      return shown;
  }
  return formatC("%.1g", printable(P));
}

// Why a branch ends at its last point (T, P Pa, liquid x1 at Vl, vapour y1 at Vv) where no
// step goes further (the smallest tried, lastStep in x1 or, when inPressure, in P Pa): at a
// pure component, where both phases have reached it to the printed digits (its saturation
// pressure then as well), the next points met but not resolved to their printed digits (the
// equations nearly singular next to a critical end), a phase at its limit of stability, at a
// pressure extreme of the isotherm (dP/dx1 = 0 with x1 != y1 only where a phase's (d mu/dx1)
// at T and P vanishes), or no point. A liquid of one component with a vapour of both is no
// pure end: the vapour's other component still carries part of P.
void saySideEnds(FluidPhase& p, double T, double P, double x1, double Vl, double y1, double Vv,
                 bool unresolved, double lastStep, bool inPressure)
{
  p.temperature(T);
  const char* side = onDiffusionSpinodal(p, Vl, x1)   ? "liquid"
                     : onDiffusionSpinodal(p, Vv, y1) ? "vapour"
                                                      : nullptr;
  CNumericLocale c;
  // the other component's share of the vapour is its share of P beside the pure saturation
  // pressure: P is printed to the digits that pressure shares with it
  constexpr double kPrinted = 1e-6, kPrintedP = 5e-6;
  const bool liquidPure = x1 >= 1 - kPrinted || x1 <= kPrinted;
  const bool pure = (x1 >= 1 - kPrinted && y1 >= 1 - kPrintedP) ||
                    (x1 <= kPrinted && y1 <= kPrintedP);
  const std::string step =
      inPressure ? formatC("a pressure step of %g bar", printable(1e-5 * lastStep))
                 : formatC("an x1 step of %g", printable(lastStep));
  if (pure)
    std::fprintf(stderr, "Binary isotherm: the branch ends at pure %s, P = %s bar\n",
                 p.componentName && p.componentName[x1 > 0.5 ? 1 : 0]
                     ? p.componentName[x1 > 0.5 ? 1 : 0]
                     : (x1 > 0.5 ? "component 1" : "component 0"),
                 pureEndPressure(1e-5 * P, x1 > 0.5 ? (1 - x1) + (1 - y1) : x1 + y1).c_str());
  else if (unresolved)
    std::fprintf(stderr, "Binary isotherm: the branch ends at x1 = %g, y1 = %g, P = %g bar: "
                         "the next points cannot be resolved to their printed digits (the "
                         "equations are nearly singular next to a critical end)\n",
                 printable(x1), printable(y1), printable(1e-5 * P));
  else if (const auto critical = liquidPure ? std::nullopt
                                            : criticalEndNextTo(p, T, P, x1, Vl, y1, Vv))
    std::fprintf(stderr, "Binary isotherm: the branch ends at x1 = %g, y1 = %g, P = %g bar, "
                         "next to the critical end of the isotherm (x1 = %g, P = %g bar), where "
                         "its liquid and vapour become one phase\n",
                 printable(x1), printable(y1), printable(1e-5 * P), printable((*critical)[0]),
                 printable(1e-5 * (*critical)[1]));
  else if (side)
    std::fprintf(stderr, "Binary isotherm: the branch ends at x1 = %g, y1 = %g, P = %g bar, "
                         "where its %s reaches the limit of its stability (D2 = 0, a pressure "
                         "extreme of the isotherm): beyond it that phase would separate\n",
                 printable(x1), printable(y1), printable(1e-5 * P), side);
  else
    std::fprintf(stderr, "Binary isotherm: the branch ends at x1 = %g (x0 = %g), y1 = %g, "
                         "P = %g bar, short of the pure component's saturation: no equilibrium "
                         "point is found beyond it (down to %s)\n",
                 printable(x1), printable(1 - x1), printable(y1), printable(1e-5 * P),
                 step.c_str());
  if (liquidPure)
    sayWhereASolidIsStable(p, T, P, x1, Vl);
}

// ---- A third phase below the tangent plane of a branch point -------------------------------

// The fields of a branch point that the stability test moves, put back by restore().
struct HeldPoint {
  double T, P, V, x1, xl1, xv1, Vl0, Vv0;
  int kind;
  short errorflag;

  explicit HeldPoint(const FluidPhase& p)
      : T(p.T), P(p.P), V(p.V), x1(p.x[1]), xl1(p.xl[1]), xv1(p.xv[1]), Vl0(p.Vl0), Vv0(p.Vv0),
        kind(p.phaseKind), errorflag(p.errorflag)
  {
  }

  void restore(FluidPhase& p) const
  {
    p.set_the_phase_as(kind);
    p.temperature(T);
    setBinaryComposition(p, x1);
    p.volume(V);
    p.P = P;
    p.xl[0] = 1 - xl1;
    p.xl[1] = xl1;
    p.xv[0] = 1 - xv1;
    p.xv[1] = xv1;
    p.Vl0 = Vl0;
    p.Vv0 = Vv0;
    p.errorflag = errorflag;
  }
};

// A phase of the point held in the phase that is none of the substance the model stands for
// at the point's T and P (water alone in a brine, at most a trace of salt, past water's
// spinodals): its side and why; none where both phases are its. The point's fields are put
// back.
RefusedSide refusedSideOfThePoint(FluidPhase& p)
{
  const HeldPoint point(p);
  const RefusedSide refused = firstRefusedSide([&](bool liquid) {
    setBinaryComposition(p, writtenFraction(liquid ? point.xl1 : point.xv1));
    return p.whyNoPhaseOfSubstance(point.T, 1e-5 * point.P, liquid ? point.Vl0 : point.Vv0);
  });
  point.restore(p);
  return refused;
}

// Trial compositions of the test of each row: x1 in steps of 0.05, liquid and vapour roots.
constexpr int kTrialSteps = 20;
// A tangent-plane distance below this is a phase of lower Gibbs energy than the point's two.
constexpr double kUndercut = kPhaseUndercut;
// A trial of the grid this close above the plane may hide a lower one between its neighbours:
// the least distance about it is searched (a golden section of the trial's own root).
constexpr double kNearThePlane = 1e-2;

// A phase of the point itself: a trial of its composition to the rounding of the solve and
// within a fifth of its volume (a distinct phase of about the same composition differs in
// density); the point's own phases lie on their plane to the rounding of the solve, some 1e-8.
// A second liquid may lie a few hundredths in x1 from the point's own, so no wider window.
struct OwnPhase {
  double x1, V;
};

constexpr double kOwnComposition = 1e-4;
// Trials of the grid this near a phase of the point (1.5 steps) lie in its own well: searches
// also start from the least trials of the grid without them.
constexpr double kOwnWell = 1.5 / kTrialSteps;

bool isOwnPhase(const TrialPhase& t, const std::vector<OwnPhase>& own,
                double window = kOwnComposition)
{
  for (const OwnPhase& o : own)
    if (std::fabs(t.x1 - o.x1) <= window && std::fabs(t.V - o.V) <= 0.2 * o.V)
      return true;
  return false;
}

// Solver status of residuals that converged with a next step above the residue bound; the
// mole fractions among the unknowns of the three-phase point (Vp, Vl, Vv, xp, xl, xv).
constexpr int kLargeLastStep = 3;
constexpr int kFirstLLGFraction = 3, kLastLLGFraction = 5;

// The phase lowest below the tangent plane of the point held in the phase (T, P, the liquid xl
// at Vl0, which shares its plane with the vapour xv at Vv0 it is in equilibrium with, and with
// the second liquid xp at Vp of a three-phase point, when secondLiquid): the trial grid, then
// a golden section between the neighbours of each least trial of the grid near the plane. The
// point's own phases are no trials. A point of a pure component is not tested. The point's
// fields are put back.
TrialPhase phaseBelowThePlane(FluidPhase& p, bool secondLiquid = false)
{
  const HeldPoint point(p);
  TrialPhase lowest;
  BinarySide own{};
  const double T = p.T, Pbar = 1e-5 * p.P;
  std::vector<OwnPhase> mine = {{p.xl[1], p.Vl0}, {p.xv[1], p.Vv0}};
  if (secondLiquid)
    mine.push_back({p.xp[1], p.Vp});
  if (evaluateBinarySide(p, kLiquid, point.xl1, point.Vl0, own) && own.f[0] > 0 && own.f[1] > 0) {
    const double lnf[2] = {std::log(own.f[0]), std::log(own.f[1])};
    constexpr int n = kTrialSteps + 1;
    constexpr double h = 1.0 / kTrialSteps;
    TrialPhase grid[2 * n];
    lowestTrialPhase(p, T, Pbar, lnf, kTrialSteps, grid);
    // the distance of a trial of the grid, +inf for the point's own phases (or all trials in
    // their wells) and where none
    const auto gridDistance = [&](const TrialPhase& t, double window) {
      return std::isnan(t.distance) || isOwnPhase(t, mine, window) ? INFINITY : t.distance;
    };
    const auto trial = [&](int kind, double c) {
      const double d = tangentPlaneDistance(p, kind, c, T, Pbar, lnf);
      return TrialPhase{d, c, p.V, kind};
    };
    // a least trial of the grid near the plane may hide a lower one between its neighbours
    const auto leastNearThePlane = [&](const TrialPhase* g, int k, double window) {
      const double d = gridDistance(g[k], window);
      const double left = k > 0 ? gridDistance(g[k - 1], window) : INFINITY;
      const double right = k < n - 1 ? gridDistance(g[k + 1], window) : INFINITY;
      return d < kNearThePlane && d <= left && d <= right;
    };
    for (int kind : {kLiquid, kVapour}) {
      const TrialPhase* g = grid + (kind == kLiquid ? 0 : n);
      for (int k = 0; k < n; ++k) {
        if (gridDistance(g[k], kOwnComposition) < lowest.distance)
          lowest = g[k];
        if (!leastNearThePlane(g, k, kOwnWell) && !leastNearThePlane(g, k, kOwnComposition))
          continue;
        // a golden section on each side of a phase of the point's own in the bracket: a
        // second liquid next to the point's own is a least distance of its own
        const double lo = std::max(0.0, g[k].x1 - h), hi = std::min(1.0, g[k].x1 + h);
        std::vector<double> cuts = {lo, hi};
        for (const OwnPhase& o : mine)
          if (o.x1 > lo && o.x1 < hi)
            cuts.push_back(o.x1);
        std::sort(cuts.begin(), cuts.end());
        for (size_t j = 0; j + 1 < cuts.size(); ++j) {
          const double ratio = 0.5 * (std::sqrt(5.0) - 1);
          double a = cuts[j], b = cuts[j + 1];
          TrialPhase t1 = trial(kind, b - ratio * (b - a)), t2 = trial(kind, a + ratio * (b - a));
          for (int it = 0; it < 40 && b - a > 1e-9 && std::isfinite(t1.distance) &&
                           std::isfinite(t2.distance);
               ++it) {
            if (t1.distance < t2.distance) {
              b = t2.x1;
              t2 = t1;
              t1 = trial(kind, b - ratio * (b - a));
            } else {
              a = t1.x1;
              t1 = t2;
              t2 = trial(kind, a + ratio * (b - a));
            }
          }
          for (const TrialPhase& t : {t1, t2})
            if (t.distance < lowest.distance && !isOwnPhase(t, mine))
              lowest = t;
        }
      }
    }
  }
  point.restore(p);
  return lowest;
}

// The liquid-liquid-vapour point at T from the start values (m3/mol, mole fractions: the
// liquid xl at Vl, the second liquid xp at Vp, the vapour xv at Vv), held in the phase (T, P,
// xl, Vl0, xp, Vp, xv, Vv0), where it lies on the stretch of a branch between two of its
// points (P Pa from lowP to highP, both liquids' x1 from lowX to highX), its three phases
// distinct and no other phase below their common plane; false, the phase's fields as the
// solve left them, where none is.
bool threePhasePointOnStretch(FluidPhase& p, double T, double Vl, double Vp, double Vv,
                              double xl, double xp, double xv, double lowP, double highP,
                              double lowX, double highX, bool bothLiquids)
{
  p.solveLLGPoint(T, Vl, Vp, Vv, xl, xp, xv);
  // residuals met with the next step still above the solver's bound (the liquids drawing
  // together): the point stands where the polish resolves it to its printed digits
  if (p.errorflag && p.systemSolver->status == kLargeLastStep &&
      polishSolvedPoint(p, kFirstLLGFraction, kLastLLGFraction, kLiquidsOfLLG))
    p.errorflag = 0;
  const double slack = 1e-9;
  const auto onStretch = [&](double x) { return x >= lowX - slack && x <= highX + slack; };
  const bool between = p.errorflag == 0 && p.P >= lowP * (1 - slack) &&
                       p.P <= highP * (1 + slack) && onStretch(p.xl[1]) &&
                       (!bothLiquids || onStretch(p.xp[1])) &&
                       std::fabs(p.xp[1] - p.xl[1]) > 1e-3 && std::fabs(p.xp[1] - p.xv[1]) > 1e-3;
  return between && phaseBelowThePlane(p, true).distance >= kUndercut;
}

// Where the branch point held in the phase is metastable (third, a phase below its tangent
// plane) and the one before it (P Pa, liquid x1) was not: the liquid-liquid-vapour point
// between them, from the metastable point and the third phase, held in the phase (T, P, xl,
// Vl0, xp, Vp, xv, Vv0). False, with the metastable point held, where no such point is found
// between the two.
bool threePhasePointPast(FluidPhase& p, double T, double stableP, double stableX,
                         const TrialPhase& third)
{
  const HeldPoint metastable(p);
  const double lowP = std::min(stableP, p.P), highP = std::max(stableP, p.P);
  const double lowX = std::min(stableX, p.xl[1]), highX = std::max(stableX, p.xl[1]);
  const bool found = threePhasePointOnStretch(p, T, p.Vl0, third.V, p.Vv0, p.xl[1], third.x1,
                                              p.xv[1], lowP, highP, lowX, highX, false);
  if (!found)
    metastable.restore(p);
  p.errorflag = 0;
  return found;
}

// That point, said on stderr with its three compositions as where the branch ends; false where
// none is found.
bool endAtThreePhasePoint(FluidPhase& p, double T, double stableP, double stableX,
                          const TrialPhase& third)
{
  if (!threePhasePointPast(p, T, stableP, stableX, third))
    return false;
  CNumericLocale c;
  std::fprintf(stderr,
               "Binary isotherm: the branch ends at the liquid-liquid-vapour point, T = %g K, "
               "P = %g bar: liquids x1 = %g and %g, vapour y1 = %g; past it a liquid of the "
               "other composition has lower Gibbs energy and the branch's states are "
               "metastable\n",
               printable(T), printable(1e-5 * p.P), printable(writtenFraction(p.xl[1])),
               printable(writtenFraction(p.xp[1])), printable(writtenFraction(p.xv[1])));
  return true;
}

// A pressure step whose liquid lands this many times farther in x1 than its first-order
// prediction, or this far in x1, may have crossed a liquid-liquid-vapour point onto the other
// liquid's branch (H2O-NaCl at 585 K: 0.147 for a prediction of 0.03 between 56 and 57 bar; at
// 586 K, down from 57 bar, 0.127 for some 0.05).
constexpr double kLandedFarFactor = 3;
constexpr double kLandedFarInX = 0.05;

// Where the pressure step from the branch point before (P Pa, liquid x1 at Vl, vapour y1 at Vv)
// landed on the point held in the phase, a liquid of the other branch of a
// liquid-liquid-vapour point between them: that point, from the liquids of the two, held in
// the phase with the branch's liquid before the crossing in xl and Vl0, its other liquid in xp
// and Vp. False, with the landed point held, where none is found between the two.
bool crossedThreePhasePoint(FluidPhase& p, double T, double P, double x1, double Vl, double y1,
                            double Vv)
{
  const HeldPoint landed(p);
  const double lowP = std::min(P, p.P), highP = std::max(P, p.P);
  const double lowX = std::min(x1, p.xl[1]), highX = std::max(x1, p.xl[1]);
  const bool found = threePhasePointOnStretch(p, T, Vl, landed.Vl0, std::sqrt(Vv * landed.Vv0),
                                              x1, landed.xl1, 0.5 * (y1 + landed.xv1), lowP,
                                              highP, lowX, highX, true) &&
                     std::fabs(p.xl[1] - x1) <= std::fabs(p.xp[1] - x1);
  if (!found)
    landed.restore(p);
  p.errorflag = 0;
  return found;
}

// The liquid-liquid-vapour point held in the phase where the branch crosses it, on stderr.
void sayCrossedThreePhasePoint(const FluidPhase& p, double T)
{
  CNumericLocale c;
  std::fprintf(stderr,
               "Binary isotherm: the branch crosses the liquid-liquid-vapour point, T = %g K, "
               "P = %g bar: liquids x1 = %g and %g, vapour y1 = %g; there its liquid passes "
               "from the first composition to the second, a row for each at that pressure\n",
               printable(T), printable(1e-5 * p.P), printable(writtenFraction(p.xl[1])),
               printable(writtenFraction(p.xp[1])), printable(writtenFraction(p.xv[1])));
}

// An accepted point of a branch and the rows made before it.
struct BranchPoint {
  double P, x1, y1, Vl, Vv;
  size_t rowsBefore;
};

void holdBranchPoint(FluidPhase& p, const BranchPoint& b)
{
  p.P = b.P;
  p.xl[0] = 1 - b.x1;
  p.xl[1] = b.x1;
  p.xv[0] = 1 - b.y1;
  p.xv[1] = b.y1;
  p.Vl0 = b.Vl;
  p.Vv0 = b.Vv;
}

// The first point of a branch from a stable start that a third phase undercuts (into third),
// or -1 where the branch's last point with both components in its liquid is stable. A branch
// is undercut past a three-phase point up to its end: its points are bisected, a few tests
// of the tangent plane for the whole branch.
int firstMetastablePoint(FluidPhase& p, const std::vector<BranchPoint>& branch,
                         TrialPhase& third)
{
  int end = static_cast<int>(branch.size()) - 1;
  while (end > 0 && !(branch[end].x1 > 1e-6 && branch[end].x1 < 1 - 1e-6))
    --end;
  if (end <= 0)
    return -1;
  holdBranchPoint(p, branch[end]);
  third = phaseBelowThePlane(p);
  if (!(third.distance < kUndercut))
    return -1;
  int stable = 0, metastable = end;
  while (metastable - stable > 1) {
    const int mid = (stable + metastable) / 2;
    holdBranchPoint(p, branch[mid]);
    if (const TrialPhase t = phaseBelowThePlane(p); t.distance < kUndercut) {
      metastable = mid;
      third = t;
    } else {
      stable = mid;
    }
  }
  return metastable;
}

}  // namespace

TrialPhase thirdPhaseBelowThePlane(FluidPhase& p)
{
  return phaseBelowThePlane(p);
}

bool threePhasePointBehind(FluidPhase& p, double T, double stableP, double stableX,
                           const TrialPhase& third)
{
  return threePhasePointPast(p, T, stableP, stableX, third);
}

void FluidPhase::next_bubble_point(double& dVl, double& dVv, double& dy1, double& dP)
{
  BinarySide l, v;
  if (!evaluateBinarySide(*this, kLiquid, xl[1], Vl0, l) ||
      !evaluateBinarySide(*this, kVapour, xv[1], Vv0, v)) {
    std::fprintf(stderr, "Next bubble point : no state at the start volumes\n");
    return;
  }
  double rows[3][3], b[3], u[3] = {0, 0, 0};
  for (int i = 0; i < 2; ++i) {
    rows[i][0] = l.dfdV[i];
    rows[i][1] = -v.dfdV[i];
    rows[i][2] = -v.Df[i];
    b[i] = -l.Df[i];
  }
  rows[2][0] = l.dPdV;
  rows[2][1] = -v.dPdV;
  rows[2][2] = -v.DP;
  b[2] = -l.DP;
  double* A[3] = {rows[0], rows[1], rows[2]};
  int status = 0;
  solve_the_linear_system(A, b, u, 3, status);
  if (status != 0) {
    std::fprintf(stderr, "Next bubble point : singular matrix\n");
    return;
  }
  dVl = u[0];
  dVv = u[1];
  dy1 = u[2];
  dP = u[0] * l.dPdV + l.DP;
}

void FluidPhase::calculate_an_isotherm_of_the_binary_system(const char* path, short start,
                                                            double dx, double dP, double Pmax,
                                                            double t, double vl, double vv,
                                                            double x1, double y1, char format,
                                                            const char* suffix)
{
  // the composition arrays of a phase of one component hold one entry
  if (!isBinary(*this, "Binary isotherm")) {
    errorflag = 1;
    return;
  }
  // a step that cannot move the point would write it until the cap: refused before any file
  if (!stepsMove("Binary isotherm", {{"x1 step", "", dx, 1}, {"pressure step", " bar", dP, 1}})) {
    errorflag = 1;
    return;
  }
  temperature(t);
  Vl0 = vl;
  Vv0 = vv;
  xl[0] = 1 - x1;
  xl[1] = x1;
  xv[0] = 1 - y1;
  xv[1] = y1;
  dP *= 1e5;
  Pmax *= 1e5;

  // format 1 an IGOR file, any other bare rows
  if (!path) {
    std::fprintf(stderr, "Binary isotherm: no file name given\n");
    errorflag = 1;
    return;
  }
  const bool igor = format == kIgorText;
  CurveWriter out(igor ? kIgorText : kTextTable, path, nullptr, kRowSize);
  if (!out.isOpen()) {
    errorflag = 1;
    return;
  }
  if (igor)
    out.header({"T", "P", "xl0", "xl1", "xv0", "xv1", "Vl", "Vv", "rhol", "rhov", "ul", "uv",
                "hl", "hv", "ulm", "uvm", "hlm", "hvm", "i"},
               suffix);

  if (start)
    solveBubblePoint(t, vl, vv, x1, y1);
  else
    calculate_flash_point(t, P, vl, vv, x1, y1);
  if (errorflag) {
    // a temperature outside the model's range has no start at all: the range is said
    const std::string noSaturation = start && x1 <= 0 ? outsideSaturationRange(t) : "";
    if (outsidePublishedRangeAt(t, NAN)) {
      CNumericLocale c;
      std::fprintf(stderr, "Can't find a starting point for the isotherm: %s has no state at "
                           "%g K, outside its %s (%s)\n",
                   rangeModelName(), printable(t), rangeKind(), publishedRangeBounds(t).c_str());
    } else if (!noSaturation.empty()) {
      // the isotherm from pure component 0 starts at its saturation, which ends at its
      // critical temperature; above it the two-phase region does not reach x1 = 0
      const std::string noBinop = noStartFromPressure();
      std::fprintf(stderr, "Can't find a starting point for the isotherm: it starts at the "
                           "saturation of pure %s (x1 = 0), and %s. %s\n",
                   componentName && componentName[0] ? componentName[0] : "component 0",
                   noSaturation.c_str(),
                   noBinop.empty() ? "Above it the isotherm starts from a pressure (binop)"
                                   : ("Nor from a pressure (binop): " + noBinop).c_str());
    } else {
      std::fprintf(stderr, "Can't find a starting point for the isotherm\n");
    }
    out.discard();  // an earlier curve of the name stays
    return;
  }
  // the start's phases must be ones of the substance the model stands for (water's end of a
  // brine: none past water's spinodals); from pure component 0 the start is its saturated pair
  if (const RefusedSide refused = refusedSideOfThePoint(*this); refused.side) {
    CNumericLocale c;
    if (start && x1 <= 0)
      std::fprintf(stderr, "Can't find a starting point for the isotherm: it starts at the "
                           "saturation of pure %s (x1 = 0), whose %s at %g K and %g bar is "
                           "refused: %s\n",
                   componentName && componentName[0] ? componentName[0] : "component 0",
                   refused.side, printable(T), printable(1e-5 * P), refused.why.c_str());
    else
      std::fprintf(stderr, "Can't find a starting point for the isotherm: the %s of its "
                           "two-phase state at %g K and %g bar (x1 = %g, y1 = %g) is refused: "
                           "%s\n",
                   refused.side, printable(T), printable(1e-5 * P),
                   printable(writtenFraction(xl[1])), printable(writtenFraction(xv[1])),
                   refused.why.c_str());
    errorflag = 1;
    out.discard();
    return;
  }
  // a start below the tangent plane of a third phase (the flash at P fell on the metastable
  // continuation of a branch past its three-phase point): the stable pair at its pressure, from
  // that phase
  if (const TrialPhase third = phaseBelowThePlane(*this); third.distance < kUndercut) {
    const double startP = P;
    calculate_flash_point(t, startP, third.V, Vv0, third.x1, xv[1]);
    if (errorflag || !(phaseBelowThePlane(*this).distance >= kUndercut)) {
      CNumericLocale c;
      std::fprintf(stderr, "Can't find a starting point for the isotherm: the two-phase state "
                           "at %g bar is metastable (a phase of x1 = %g has lower Gibbs "
                           "energy) and no stable one is found there\n",
                   printable(1e-5 * startP), printable(writtenFraction(third.x1)));
      errorflag = 1;
      out.discard();
      return;
    }
  }
  // rows made (the next row's number) and points accepted (the cap)
  int rows = 0, points = 1;
  MovedRows moved(8, {2, 3, 4, 5});
  std::vector<IsothermRow> made;
  std::vector<BranchPoint> branch = {{P, xl[1], xv[1], Vl0, Vv0, 0}};
  if (writeIsothermRow(*this, made, moved, rows))
    ++rows;

  double baseP = P, baseX = xl[1], baseY = xv[1], baseVl = Vl0, baseVv = Vv0;
  double dVl = 0, dVv = 0, dy = 0, dPdx = 0;
  next_bubble_point(dVl, dVv, dy, dPdx);
  if (dPdx * dP * dx < 0)
    dP = -dP;
  double lambda = 1;
  double lastMoveX = 0;  // the last accepted move in x1
  int turns = 0;
  bool unresolved = false;  // the last step tried was met but missed the printed digits
  double lastStep = 0;      // the last step tried, in x1 or in P (Pa)
  bool lastStepInPressure = false;
  // why the branch ended, said once it is known that no three-phase point ends it first
  enum class End { kPressure, kPure, kNoStep, kRefused } end = End::kPressure;
  for (;;) {
    errorflag = 0;
    // a pressure step that would carry x1 to a pure end becomes a step in x1: beside the pure
    // component's saturation a flash fixes a trace only through P - Psat, to a few digits, where
    // a bubble point at that x1 holds every digit
    const bool pressureStep =
        std::fabs(dPdx) > kSteepSlope && !atPureEnd(baseX + lambda * dP / dPdx, dx);
    const double d = pressureStep ? lambda * dP / dPdx : lambda * dx;
    lastStep = pressureStep ? lambda * dP : d;
    lastStepInPressure = pressureStep;
    const double px = baseX + d, py = baseY + d * dy;
    const double pVl = baseVl + d * dVl, pVv = baseVv + d * dVv;
    forgetThePolish();
    if (pressureStep)
      calculate_flash_point(t, baseP + lambda * dP, pVl, pVv, px, py);
    else
      solveBubblePoint(t, pVl, pVv, px, py);
    const bool accepted = errorflag == 0;
    // the smallest step tried last decides why the branch ends
    unresolved = !accepted && lastPolishMissedThePrintedDigits();
    if (!accepted) {
      lambda *= 0.5;
    } else {
      if (xl[1] == baseX && P == baseP) {
        std::fprintf(stderr, "Binary isotherm: the step no longer moves the point; the trace "
                     "stops\n");
        errorflag = 1;
        break;
      }
      // a move against the one before turns the trace in x1
      const double moveX = xl[1] - baseX;
      if (moveX != 0) {
        if (lastMoveX != 0 && (moveX > 0) != (lastMoveX > 0) && ++turns > kMostTurns) {
          std::fprintf(stderr,
                       "Binary isotherm: the trace turns back and forth near x1 = %g, P = %g "
                       "bar; it stops\n",
                       xl[1], P * 1e-5);
          errorflag = 1;
          break;
        }
        lastMoveX = moveX;
      }
      // a pressure step that landed far from its prediction crossed a liquid-liquid-vapour
      // point onto the other liquid's branch: that point between the two, or where the step
      // left a metastable stretch of the branch, before that stretch, which is dropped; a row
      // for each of its liquids at its pressure, before the point landed on
      if (pressureStep && (std::fabs(moveX) > kLandedFarFactor * std::fabs(d) ||
                           std::fabs(moveX) > kLandedFarInX)) {
        const HeldPoint landed(*this);
        bool crossed = crossedThreePhasePoint(*this, t, baseP, baseX, baseVl, baseY, baseVv);
        TrialPhase third;
        const int first = crossed ? -1 : firstMetastablePoint(*this, branch, third);
        if (first > 0) {
          const BranchPoint& stable = branch[first - 1];
          holdBranchPoint(*this, branch[first]);
          crossed = threePhasePointPast(*this, t, stable.P, stable.x1, third);
          if (crossed) {
            made.resize(branch[first].rowsBefore);
            rows = static_cast<int>(made.size());
            branch.resize(first);
          }
        }
        if (crossed) {
          sayCrossedThreePhasePoint(*this, t);
          const BranchPoint liquids[2] = {{P, xl[1], xv[1], Vl0, Vv0, 0},
                                          {P, xp[1], xv[1], Vp, Vv0, 0}};
          for (BranchPoint b : liquids) {
            holdBranchPoint(*this, b);
            b.rowsBefore = made.size();
            branch.push_back(b);
            if (writeIsothermRow(*this, made, moved, rows, true))
              ++rows;
          }
        }
        landed.restore(*this);
      }
      // a point whose phase is none of the substance's (the water end of a brine past
      // water's spinodals, as the pure pair there is refused) ends the branch at the one before
      if (const RefusedSide refused = refusedSideOfThePoint(*this); refused.side) {
        CNumericLocale c;
        std::fprintf(stderr, "Binary isotherm: the branch ends at x1 = %g, y1 = %g, P = %g "
                             "bar: at the next point, x1 = %g, y1 = %g, P = %g bar, its %s is "
                             "refused: %s\n",
                     printable(writtenFraction(baseX)), printable(writtenFraction(baseY)),
                     printable(1e-5 * baseP), printable(writtenFraction(xl[1])),
                     printable(writtenFraction(xv[1])), printable(1e-5 * P), refused.side,
                     refused.why.c_str());
        end = End::kRefused;
        break;
      }
      baseP = P;
      baseX = xl[1];
      baseY = xv[1];
      baseVl = Vl0;
      baseVv = Vv0;
      branch.push_back({P, xl[1], xv[1], Vl0, Vv0, made.size()});
      // both phases of one component: the branch has reached its pure end, whose row closes
      // it even where it lies within a printed digit of the row before
      const bool pureEnd = atPureEnd(xl[1], d) && atPureEnd(xv[1], d);
      if (writeIsothermRow(*this, made, moved, rows, pureEnd))
        ++rows;
      ++points;
      if (pureEnd) {
        end = End::kPure;
        break;
      }
      next_bubble_point(dVl, dVv, dy, dPdx);
      if (lambda < 0.7)
        lambda *= 1.4;
    }
    if (P > Pmax)
      break;
    if (!accepted && !(lambda > kSmallestStepFactor)) {
      errorflag = 0;  // the line ends where its equilibrium ends: its rows are the result
      end = End::kNoStep;
      break;
    }
    if (points >= kMostRows) {
      std::fprintf(stderr, "Binary isotherm: %d points, the trace stops\n", points);
      errorflag = 1;
      break;
    }
  }
  // past a liquid-liquid-vapour point a third phase has lower Gibbs energy: the branch ends at
  // that point, its last stable state, and no row is written past it
  TrialPhase third;
  const int metastable = errorflag ? -1 : firstMetastablePoint(*this, branch, third);
  if (metastable > 0) {
    const BranchPoint& stable = branch[metastable - 1];
    holdBranchPoint(*this, branch[metastable]);
    made.resize(branch[metastable].rowsBefore);
    rows = static_cast<int>(made.size());
    if (endAtThreePhasePoint(*this, t, stable.P, stable.x1, third)) {
      writeIsothermRow(*this, made, moved, rows, true);
    } else {
      // the last stable point closes the branch, also within a printed digit of its row before
      if (branch[metastable].rowsBefore == stable.rowsBefore) {
        holdBranchPoint(*this, stable);
        writeIsothermRow(*this, made, moved, rows, true);
      }
      CNumericLocale c;
      std::fprintf(stderr,
                   "Binary isotherm: the branch ends at x1 = %g, y1 = %g, P = %g bar: past it a "
                   "phase of x1 = %g has lower Gibbs energy than its two (a three-phase point "
                   "lies between) and its states are metastable\n",
                   printable(writtenFraction(stable.x1)), printable(writtenFraction(stable.y1)),
                   printable(1e-5 * stable.P), printable(writtenFraction(third.x1)));
    }
  } else if (end == End::kRefused && made.size() == branch.back().rowsBefore) {
    // the last point served closes the branch, also within a printed digit of its row before
    holdBranchPoint(*this, branch.back());
    writeIsothermRow(*this, made, moved, rows, true);
  } else if (end == End::kPure) {
    sayWhereASolidIsStable(*this, t, branch.back().P, branch.back().x1, branch.back().Vl);
  } else if (end == End::kNoStep) {
    saySideEnds(*this, t, baseP, baseX, baseVl, baseY, baseVv, unresolved, lastStep,
                lastStepInPressure);
  }
  // a trace that failed leaves an earlier curve of the name as it was
  if (errorflag) {
    out.discard();
    return;
  }
  for (const IsothermRow& row : made)
    out.rowEach(row.data(), rowFormats());
  if (!out.finish())
    errorflag = 1;
}

void FluidPhase::calculateTheBinaryIsotherm(double t, const char* suffix)
{
  const std::optional<std::string> name = fileNameWithSuffix("bino", suffix ? suffix : "");
  if (!name) {
    errorflag = 1;
    return;
  }
  initializeSaturationVolumesFromT(n > 0 && componentName[0] ? componentName[0] : "", t);
  calculate_an_isotherm_of_the_binary_system(name->c_str(), 1, 0.01, 1.0, 10000.0, t, Vl0, Vv0, 0,
                                             0, kIgorText, suffix);
}

void FluidPhase::calculateTheBinaryIsothermFromP(double t, double p, const char* suffix)
{
  const char* sfx = suffix ? suffix : "";
  const std::optional<std::string> name = fileNameWithSuffix("binop", sfx);
  if (!name) {
    errorflag = 1;
    return;
  }
  if (!isBinary(*this, "Binary isotherm")) {
    errorflag = 1;
    return;
  }
  errorflag = 0;
  initializeFlash2(t, p);
  if (errorflag)
    return;  // the model has said why it has no start
  const double vl = Vl0, vv = Vv0, x1 = xl[1], y1 = xv[1];

  // the two branches into private files of the temporary directory
  TemporaryFile up, down;
  if (!up.create(name->c_str()) || !down.create(name->c_str())) {
    errorflag = 1;
    return;
  }
  pressure(p);
  calculate_an_isotherm_of_the_binary_system(up.path().c_str(), 0, 0.01, 1.0, 10000.0, t, vl, vv,
                                             x1, y1, kIgorText, sfx);
  const short upFailed = errorflag;
  pressure(p);
  calculate_an_isotherm_of_the_binary_system(down.path().c_str(), 0, -0.01, -1.0, 10000.0, t, vl,
                                             vv, x1, y1, kIgorText, sfx);
  // both branches or no file: a failed one leaves an earlier curve of the name as it was
  if (upFailed || errorflag || !writeJoinedIsotherm(*name, sfx, up.read(), down.read()))
    errorflag = 1;
}

}  // namespace kaldux
