// FluidPhase: the critical curve of a binary mixture, traced by continuation. Each point is a
// critical point of search_a_critical_point; the tangent of F1 = F2 = 0 predicts the next start.
// The walk steps in x1 where the curve is flat in T and in T where it is steep (|dT/dx1 dx| >
// 50 K), halves its step factor after a failed point (a search that fails, or a point with
// P <= 0, T <= 0 or T more than 50 K from the prediction) down to 1e-8, lets it grow by 1.4 after
// accepted points, and closes with the pure critical point of the component it has reached.
// A point that lies back in both x1 and T from the step before ends the walk: the signs of the
// two steps change only where the slope dT/dx1 does, so a temperature step whose sign disagrees
// with the way the x1 steps run turns the walk back at every change of the kind of step, and it
// would retrace the same stretch of curve until the cap. A written point of positive G4x
// whose critical phase cannot exist, undercut by a phase of another composition or density,
// ends the walk unwritten: the curve has passed its critical endpoint.
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/CurveLimits.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/MovedRows.h"
#include "kaldux/fluid/LastNewtonStep.h"
#include "kaldux/numeric/LinearSystem.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/vle/PhaseStability.h"

namespace kaldux {

namespace {

constexpr int kRowSize = 16;
const std::vector<std::string> kColumns = {"P",  "V",  "T",  "x0",    "x1",  "u",    "h",   "s",
                                           "a",  "g",  "um", "hm", "stabi", "rho", "dTdx", "dvdx"};

// The largest predicted change of T of an x1 step before the walk steps in T instead, K.
constexpr double kLargestTemperatureChange = 50;
constexpr double kSmallestStepFactor = 1e-8;
// Points of one curve at most: a branch that converges without end (towards infinite pressure)
// would otherwise keep the caller waiting for hours and fill the disk.
constexpr int kMostPoints = 100000;
// The highest pressure of a critical point the walk accepts (1e5 bar), Pa: beyond it lies no
// state of any model's data, and a branch that runs away reaches 1e12 bar and more.
constexpr double kHighestCriticalPressure = 1e10;

// A critical point of the curve: the search, then the Newton step it computed at its last
// point. Its row-scaled stopping test leaves F1 and F2 some 1e-8 to 1e-6 of their terms away
// from zero; the step brings them to rounding. errorflag tells.
void searchCurvePoint(FluidPhase& p, CriticalPointFlag kind)
{
  p.search_a_critical_point(kind);
  if (p.errorflag)
    return;
  takeTheLastNewtonStep(*p.systemSolver);
  p.calculate_pressure();
  p.criticality4 = G4x(p);
}

// Whether a solved critical point continues the curve: a positive pressure and temperature,
// and a temperature within the largest step change of the prediction. The conditions have
// other solutions the search can fall into from a good start: C2H6-nC10 (SRK) has a branch near
// 1 K and -3000 bar beside its curve, reached from the ethane end by an x1 step of 0.02.
bool onTheCurve(const FluidPhase& p, double predictedT)
{
  return p.P > 0 && p.T > 0 && std::fabs(p.T - predictedT) <= kLargestTemperatureChange;
}

// The trial phases of the stability test of a critical point: x1 from 0 to 1 in steps of 0.02,
// each the liquid and the vapour root of the volume at the point's T and P.
constexpr int kTrialSteps = 50;
// A tangent-plane distance (in units of RT) below this undercuts the critical phase; at a
// stable critical point the distance near its own composition is of fourth order in the
// distance of compositions, and rounding leaves it some 1e-15 from zero.
constexpr double kUndercut = -1e-8;

// Whether the critical phase at the phase's T, V and x can exist: no trial phase of composition
// w (kTrialSteps) lies below the tangent plane of its Gibbs energy at its T and P,
//   D(w) = sum_i w_i [ln f_i(w) - ln f_i(x)] >= 0.
// A critical curve goes on past its critical endpoint through critical states that a third
// phase undercuts: SRK nC10-CH4 from n-decane runs below 161 K and 16 bar through liquid-liquid
// critical points that the vapour of methane undercuts, and on down to zero pressure. The
// composition of the trial phase that undercuts the most goes into undercutX1. The phase is
// left at its kind, T, V and x, with their pressure.
bool criticalPhaseIsStable(FluidPhase& p, double& undercutX1)
{
  const double T = p.T, V = p.V, x1 = p.x[1], Pbar = 1e-5 * p.P;
  const int kind = p.phaseKind;
  p.calculate_fugacities();
  const double lnf[2] = {std::log(p.fugacity[0]), std::log(p.fugacity[1])};
  const TrialPhase lowest = lowestTrialPhase(p, T, Pbar, lnf, kTrialSteps);
  if (lowest.distance < 0)
    undercutX1 = lowest.x1;
  p.set_the_phase_as(kind);
  setBinaryComposition(p, x1);
  p.temperature(T);
  p.volume(V);
  p.errorflag = 0;
  p.calculate_pressure();
  p.errorflag = 0;
  return !(lowest.distance < kUndercut);
}

// Rows are compared on P, V, T, x0 and x1, the point's own variables; x0 is column 3.
constexpr int kPointColumns = 5;
constexpr int kX0Column = 3;

// What to do with a point of the walk.
enum class RowCheck { kNone, kStableOnly };

// One row of the critical-curve record at the phase's state, after its state functions; a
// mixture point only where it moved from the row before (a pure row always, it closes or
// opens the curve). With kStableOnly a point that moved is written only where its critical
// phase can exist (criticalPhaseIsStable); false for one that cannot, unwritten, with
// undercutX1 set.
bool writeRow(FluidPhase& p, CurveWriter& out, MovedRows& moved, double stability, double dTdx,
              double dVdx, bool pure = false, RowCheck check = RowCheck::kNone,
              double* undercutX1 = nullptr)
{
  const double x0 = p.x[0], x1 = p.x[1];
  const double M = x0 * p.molarMass[0] + x1 * p.molarMass[1];
  const double row[kRowSize] = {p.P * 1e-5, p.V * 1e6, p.T,       x0,         x1,
                                p.U,        p.H,       p.S,       p.A,        p.G,
                                p.U / M,    p.H / M,   stability, M / p.V,    dTdx,
                                dVdx};
  if (!moved.moved(row) && !pure)
    return true;
  double w = 0;
  if (check == RowCheck::kStableOnly && !criticalPhaseIsStable(p, w)) {
    if (undercutX1)
      *undercutX1 = w;
    return false;
  }
  out.row(row);
  return true;
}

// The pure critical point of the phase at x1 (0 or 1) from the current T and V (the search
// leaves its state functions), and its row.
bool writePureRow(FluidPhase& p, CurveWriter& out, MovedRows& moved, double x1)
{
  setBinaryComposition(p, x1);
  p.search_the_critical_point_of_the_pure_component();
  if (p.errorflag)
    return false;
  writeRow(p, out, moved, std::numeric_limits<double>::quiet_NaN(), 0, 0, true);
  return true;
}

}  // namespace

void FluidPhase::next_critical_point(double& dTdx, double& dVdx)
{
  double row0[2] = {dF1dT(*this), dF1dV(*this)};
  double row1[2] = {dF2dT(*this), dF2dV(*this)};
  double* J[2] = {row0, row1};
  double r[2] = {-dF1dx(*this), -dF2dx(*this)};
  double slopes[2] = {0, 0};
  int status = 0;
  solve_the_linear_system(J, r, slopes, 2, status);
  if (status != 0) {
    std::fprintf(stderr, "Next critical point : singular matrix\n");
    return;
  }
  dTdx = slopes[0];
  dVdx = slopes[1];
}

void FluidPhase::calculate_the_critical_curve(const char* path, CriticalCurveFlag flag,
                                              short stop, double dT, double dx, double offset,
                                              double Pmax, char format, const char* suffix,
                                              CurveArray* array)
{
  // the forms of this curve; any other code computes without writing, but still creates the file
  const bool written = format == kIgorText || format == kTextTable ||
                       format == kBinaryStreamed || format == kArrayOutput;
  const bool fileForm = format == kIgorText || format == kTextTable || format == kBinaryStreamed;
  // a step that cannot move the point would write it until the cap: refused before any file
  if (!stepsMove("Critical curve", {{"x1 step", "", dx, 1}, {"temperature step", " K", dT, T}})) {
    errorflag = 1;
    return;
  }
  if (fileForm && !path) {
    std::fprintf(stderr, "Critical curve: no file name given\n");
    errorflag = 1;
    return;
  }
  if (!fileForm && path) {
    std::FILE* f = openWrittenFile(path);
    if (!f || !closeWrittenFile(f, path)) {
      errorflag = 1;
      return;
    }
  }
  CurveWriter out(written ? format : static_cast<char>(kNoOutput), path, array, kRowSize);
  if (!out.isOpen()) {
    errorflag = 1;
    return;
  }
  out.header(kColumns, suffix);
  MovedRows moved(kPointColumns, {kX0Column, kX0Column + 1});

  // start from a pure component: its row, then the first mixture point beside it
  if (flag == kCriticalCurveFromComponent0 || flag == kCriticalCurveFromComponent1) {
    const bool from0 = flag == kCriticalCurveFromComponent0;
    if (!writePureRow(*this, out, moved, from0 ? 0 : 1))
      std::fprintf(stderr, "Critical state has not been located\n");
    setBinaryComposition(*this, from0 ? offset : 1 - offset);
    dx = from0 ? std::fabs(dx) : -std::fabs(dx);
  }
  const bool firstAtT = flag == kCriticalCurveFromStateAtT || flag == kCriticalCurveFromStateAtT1;
  const double startT = T;
  searchCurvePoint(*this, firstAtT ? kCriticalPointXV : kCriticalPointTV);
  if (!errorflag && !onTheCurve(*this, startT)) {
    CNumericLocale c;
    std::fprintf(stderr, "Critical curve: the first point (T = %.6g K, P = %.6g bar) is no "
                 "physical critical point of the start; nothing more traced\n", printable(T),
                 printable(1e-5 * P));
    errorflag = 1;
  }
  if (errorflag) {
    out.discard();  // no first point: an earlier curve of the name stays
    return;
  }

  double baseX = x[1], baseT = T, baseV = V;
  calculate_state_functions();
  writeRow(*this, out, moved, criticality4, 0, 0);
  double dTdx = 0, dVdx = 0;
  next_critical_point(dTdx, dVdx);
  double previousSlope = dTdx;
  double lambda = 1;
  bool temperatureStep = false;  // the kind of the step before

  int points = 1;
  double lastStepX = 0, lastStepT = 0;  // the last accepted point from its base
  bool walking = true;
  while (walking) {
    if (points >= kMostPoints) {
      // a failure: no pure row after it, whatever composition the walk has reached
      std::fprintf(stderr, "Critical curve: %d points, the walk stops\n", points);
      errorflag = 1;
      out.discard();  // an earlier curve of the name stays; the array keeps its rows
      return;
    }
    // the next step from the base
    if (lambda <= 0.5)
      lambda *= 1.4;
    if (dTdx * previousSlope < 0) {
      if (temperatureStep)
        dx = -dx;  // passed a vertical tangent in x1
      else
        dT = -dT;  // passed a temperature extremum
    }
    double stepX, stepT, stepV;
    temperatureStep = std::fabs(dTdx * dx) > kLargestTemperatureChange;
    if (temperatureStep) {
      stepT = dT;
      stepX = dT / dTdx;
      stepV = dVdx * dT / dTdx;
    } else {
      stepX = dx;
      stepT = dTdx * dx;
      stepV = dVdx * dx;
    }
    previousSlope = dTdx;

    // attempts from the base with a halving step factor
    for (;;) {
      errorflag = 0;
      const double x1 = baseX + lambda * stepX;
      setBinaryComposition(*this, x1);
      temperature(baseT + lambda * stepT);
      volume(baseV + lambda * stepV);
      bool accepted = false;
      if (x1 >= 0 && x1 <= 1) {
        searchCurvePoint(*this, temperatureStep ? kCriticalPointXV : kCriticalPointTV);
        accepted = errorflag == 0;
        if (accepted && !onTheCurve(*this, baseT + lambda * stepT)) {
          errorflag = 1;  // another solution of the critical conditions: a failed point
          accepted = false;
        }
      }
      if (accepted) {
        const double movedX = x[1] - baseX, movedT = T - baseT;
        const bool still = movedX == 0 && movedT == 0;
        if (still || (movedX * lastStepX < 0 && movedT * lastStepT < 0)) {
          CNumericLocale c;
          std::fprintf(stderr, "Critical curve: the %s at x1 = %.6g, T = %.6g K and stops\n",
                       still ? "step no longer moves the walk" : "walk turns back",
                       printable(baseX), printable(baseT));
          errorflag = 1;
          out.discard();  // an earlier curve of the name stays; the array keeps its rows
          return;
        }
        if (!(P <= kHighestCriticalPressure)) {
          CNumericLocale c;
          std::fprintf(stderr, "Critical curve: P = %.6g bar at x1 = %.6g passes the bound of "
                       "%.6g bar; the walk stops\n", printable(1e-5 * P), printable(x[1]),
                       printable(1e-5 * kHighestCriticalPressure));
          out.finish();
          return;
        }
        lastStepX = movedX;
        lastStepT = movedT;
        next_critical_point(dTdx, dVdx);
        baseX = x[1];
        baseT = T;
        baseV = V;
        calculate_state_functions();
        // a point of negative G4x is unstable by itself: the stop flag ends the walk there;
        // a walk that only computes (the tricritical search) is a means, not the curve
        const RowCheck check =
            written && criticality4 >= 0 ? RowCheck::kStableOnly : RowCheck::kNone;
        double undercutX1 = 0;
        if (!writeRow(*this, out, moved, criticality4, dTdx, dVdx, false, check, &undercutX1)) {
          CNumericLocale c;
          std::fprintf(stderr, "Critical curve: the critical phase at x1 = %.6g, T = %.6g K, "
                       "P = %.6g bar cannot exist (a phase of x1 = %.6g lies below the tangent "
                       "plane of its Gibbs energy): the curve has passed its critical endpoint; "
                       "the walk stops\n",
                       printable(x[1]), printable(T), printable(1e-5 * P),
                       printable(undercutX1));
          out.finish();  // the curve's end, as at the bound of pressure
          return;
        }
        ++points;
        if (stop && criticality4 < 0) {
          out.finish();
          return;
        }
        break;
      }
      {
        CNumericLocale c;
        std::printf("lambda %.12lg xc %.12lg\n", printable(lambda), printable(x1));
      }
      lambda /= 2;
      if (!(lambda > kSmallestStepFactor) || (Pmax > 0 && P > Pmax)) {
        walking = false;
        break;
      }
    }
  }

  // the pure critical point of the component the walk has reached
  if (x[1] > 0.999)
    writePureRow(*this, out, moved, 1);
  else if (x[1] < 0.001)
    writePureRow(*this, out, moved, 0);
  out.finish();
}

}  // namespace kaldux
