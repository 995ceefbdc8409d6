#include "kaldux/fluid/PathCurve.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "kaldux/fluid/CurveEnd.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/TVJudge.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

constexpr int kPathColumns = 13;

const char* const kGapRow = "nan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\tnan\n";

// The phase at the state (t K, v m3/mol) a solve of the path found, with its state functions:
// solved again from itself, a point next to a spinodal could take its solve's second trial
// past it.
void returnToPoint(FluidPhase& phase, double t, double v)
{
  phase.temperature(t);
  phase.volume(v);
  phase.calculate_pressure();
  phase.calculate_state_functions();
}

}  // namespace

double pathResidualAtV(FluidPhase& phase, double v, const double FluidPhase::*quantity,
                       double target)
{
  if (v < 0) {
    phase.evaluationError = 1;
    return 0;
  }
  phase.volume(v);
  phase.calculate_state_functions();
  if (phase.dPdV > 0) {
    // mechanically unstable
    phase.evaluationError = 1;
    return 0;
  }
  return phase.*quantity - target;
}

void pathResidualsAtP(FluidPhase& phase, const double* U, double* G, double** J, int& err,
                      const double FluidPhase::*quantity, const double FluidPhase::*dQdT,
                      const double FluidPhase::*dQdV, double target)
{
  if (U[0] < 0 || U[1] < 0) {
    err = 1;
    return;
  }
  phase.temperature(U[0]);
  phase.volume(U[1]);
  phase.calculate_fugacities();
  phase.calculate_state_functions();
  G[0] = phase.*quantity - target;
  G[1] = phase.P - phase.Ptarget;
  if (J) {
    J[0][0] = phase.*dQdT;
    J[0][1] = phase.*dQdV;
    J[1][0] = phase.dPdT;
    J[1][1] = phase.dPdV;
  }
  if (phase.dPdV > 0)
    err = 1;
}

std::unique_ptr<CurveWriter> openPathCurve(const char* prefix, char format, const char* suffix,
                                           CurveArray* array, bool startsBelowRange)
{
  const char* sfx = suffix ? suffix : "";
  const bool text = format == kIgorText || format == kTextTable;
  std::string path;
  if (text) {
    const auto name = fileNameWithSuffix(prefix, sfx);
    if (!name)
      return nullptr;
    path = *name;
  }
  const char used = (text || format == kArrayOutput) ? format : static_cast<char>(kNoOutput);
  auto out = std::make_unique<CurveWriter>(used, path.c_str(), array, kPathColumns);
  if (!out->isOpen())
    return nullptr;

  static const std::vector<std::string> names = {"T", "V", "P",  "A",  "H",  "U",  "S",
                                                 "G", "Cv", "Cp", "Um", "Hm", "rho"};
  if (format == kIgorText) {
    out->header(names, sfx, "%5s%s", "\t%11s%s");
    if (startsBelowRange)
      out->text(kGapRow);
  } else if (format == kTextTable) {
    // the table header begins with "# " twice
    out->text("# ");
    out->header(names, sfx, "", "", "# %12s", "\t%12s");
  }
  return out;
}

void writePathRow(CurveWriter& out, const FluidPhase& p, const CaloricValues& caloric)
{
  const double row[kPathColumns] = {p.T,  1e6 * p.V, 1e-5 * p.P,
                                    p.A,  p.H,       p.U,
                                    p.S,  p.G,       caloric.Cv,
                                    caloric.Cp, 0.001 * p.U / p.M, 0.001 * p.H / p.M,
                                    p.M / p.V};
  // T, V and P as every curve file prints them (CurveWriter.h)
  static const char* const formats[kPathColumns] = {
      kStateColumnFirst, kStateColumnNext, kPressureColumnNext, "\t%12lg", "\t%12lg",
      "\t%12lg",        "\t%12lg",       "\t%12lg",          "\t%12lg", "\t%12lg",
      "\t%12lg",        "\t%12lg",       "\t%12lg"};
  out.rowEach(row, formats);
}

PathTrace::PathTrace(CurveWriter& out, FluidPhase& phase, const std::string& curve, Solve solve)
    : out_(out), p_(phase), gap_(curve, "T", "K"), solve_(std::move(solve))
{
}

PathTrace::State PathTrace::current() const
{
  return {p_.T, p_.V, p_.P};
}

void PathTrace::restore(const State& s)
{
  returnToPoint(p_, s.T, s.V);
}

void PathTrace::writeRow()
{
  if (gap_.rowFollows())
    out_.breakRow();
  writePathRow(out_, p_, caloricValues(p_));
  ++rows_;
}

bool PathTrace::solvedAt(bool pressureSteps, double x, const State& start, GapWhy& why)
{
  const short flag = p_.errorflag;
  const bool solved = solve_(pressureSteps, x, start.T, start.V);
  p_.errorflag = flag;
  if (solved)
    why = whyNoRowWhereStable(p_);
  return solved;
}

// The step from the point before to this one (`now`, `why`) crosses into or out of a stretch
// without rows: bisected in its variable to where the judge's answer changes, the row at the
// end that holds one and the stretch said from (or to) the other.
void PathTrace::crossing(bool pressureSteps, const State& now, const GapWhy& why)
{
  const auto x = [&](const State& s) { return pressureSteps ? 1e-5 * s.P : s.T; };
  State start = previous_;
  const CrossingBracket b = bisectTheCrossing(x(previous_), x(now), [&](double at) {
    GapWhy w;
    if (!solvedAt(pressureSteps, at, start, w) || w != previousWhy_)
      return false;
    start = current();
    return true;
  });
  // the solve of an end again, from the other start, can judge it across the bound the last
  // bits put it on: a stretch without rows still reaches that end, which lies on the bound
  GapWhy w;
  const State held = start;
  if (b.held != x(previous_)) {
    // the bisection's state there, taken as found: solved again from itself, its solve's
    // second trial could lie past a spinodal next to it
    restore(held);
    if (!previousWhy_.empty())
      gap_.skip(held.T, previousWhy_);
    else if (whyNoRowWhereStable(p_).empty())
      writeRow();
  }
  if (b.lost != x(now)) {
    const bool solved = solvedAt(pressureSteps, b.lost, held, w);
    // the stretch's first point says its own reason with its own figures
    const GapWhy first = solved && (!w.empty() || why.empty()) ? w : why;
    if (first.empty()) {
      if (solved)
        writeRow();
    } else {
      gap_.skip(solved ? p_.T : pressureSteps ? held.T : b.lost, first);
      if (solved && first != why) {
        // its reason changes again before `now`: each change bisected and said, the points
        // solved from the stretch's first (one not solved taken as now's)
        const State lost = current();
        double solvedT = lost.T;
        const auto whyAt = [&](double at) {
          GapWhy r;
          if (!solvedAt(pressureSteps, at, lost, r))
            return why;
          solvedT = p_.T;
          return r;
        };
        const auto tAt = [&](double at) {
          if (!pressureSteps)
            return at;
          whyAt(at);
          return solvedT;
        };
        skipTheChangesOfReason(gap_, b.lost, first, x(now), why, whyAt, tAt);
      }
    }
  }
  restore(now);
}

void PathTrace::point(bool pressureSteps)
{
  const State now = current();
  const GapWhy why = whyNoRowWhereStable(p_);
  if (havePrevious_ && why != previousWhy_)
    crossing(pressureSteps, now, why);
  if (why.empty())
    writeRow();
  else
    gap_.skip(now.T, why);
  havePrevious_ = true;
  previous_ = now;
  previousWhy_ = why;
}

void PathTrace::close()
{
  gap_.close();
}

bool pathPointHolds(FluidPhase& phase, double v, const double FluidPhase::*quantity,
                    double target, double scale)
{
  if (!(v > 0) || !std::isfinite(v))
    return false;
  phase.volume(v);
  phase.calculate_state_functions();
  const double q = phase.*quantity;
  return !(phase.dPdV > 0) && std::isfinite(q) &&
         std::fabs(q - target) <= 1e-8 * std::fmax(std::fabs(target), scale);
}

namespace {

// The phase at the root (t K, v m3/mol) of a point solve at P, evaluated as its residuals are.
void atRoot(FluidPhase& phase, double t, double v)
{
  phase.temperature(t);
  phase.volume(v);
  phase.calculate_fugacities();
  phase.calculate_state_functions();
}

// Whether the root (t, v) a solve at p (bar) found is the stable state TP gives at p and t; the
// phase is left at the root.
bool stableAtTP(FluidPhase& phase, double t, double v, double p)
{
  phase.errorflag = 0;
  phase.refusal.clear();
  phase.calculateStableStateFromTP(t, p, 0);
  const bool stable = phase.errorflag == 0 && std::fabs(phase.V - v) <= 1e-6 * v;
  atRoot(phase, t, v);
  return stable;
}

// Why the root (t, v) of a point solve at p (bar) for `target` is not the point: TV's reason (no
// state, a state the model refuses, no phase mechanically or for its heat capacity), or a root
// that misses p beyond 1e-10 of it and the pressure a rounding of 1e-12 of the volume makes (a
// liquid's pressure is evaluated to some 1e-3 Pa), or the target beyond 1e-8 of it; empty for
// the point. The phase is left at the root.
std::string whyNoPoint(FluidPhase& phase, double t, double v, double p,
                       const double FluidPhase::*quantity, double target)
{
  const std::string why = refusalAtTV(phase, t, v);
  atRoot(phase, t, v);
  if (!why.empty())
    return why;
  const bool entropy = quantity == &FluidPhase::S;
  const double pa = 1e5 * p, q = phase.*quantity;
  const double qScale = std::fmax(std::fabs(target), entropy ? 8.314462618 : 8.314462618 * t);
  if (std::fabs(phase.P - pa) <= 1e-10 * pa + 1e-12 * v * std::fabs(phase.dPdV) &&
      std::fabs(q - target) <= 1e-8 * qScale)
    return "";
  return formatC("is not the point asked: P = %.12g bar and %s = %.12g %s, asked %.12g bar and "
                 "%.12g",
                 printable(1e-5 * phase.P), entropy ? "S" : "H", printable(q),
                 entropy ? "J/(mol K)" : "J/mol", printable(p), printable(target));
}

}  // namespace

// The root the solver left (its residuals scaled by the Jacobian's rows stop it some 1e-5
// J/(mol K) and 1e-3 bar off) finished by Newton steps on the residuals themselves, S or H
// less the target and P less p (bar), each step kept where it lowers both relative to the
// asked values and stays on a branch with dP/dV < 0. The phase is left at the root.
void polishRootAtP(FluidPhase& phase, double p, const double FluidPhase::*quantity,
                   double target)
{
  const bool entropy = quantity == &FluidPhase::S;
  const double FluidPhase::*dQdT = entropy ? &FluidPhase::dSdT : &FluidPhase::dHdT;
  const double FluidPhase::*dQdV = entropy ? &FluidPhase::dSdV : &FluidPhase::dHdV;
  const double pa = 1e5 * p;
  const short flag = phase.errorflag;
  double t = phase.T, v = phase.V;
  atRoot(phase, t, v);
  const auto miss = [&] {
    const double gas = 8.314462618;  // J/(mol K), the scale of S; of H, that times T
    const double qScale = std::fmax(std::fabs(target), entropy ? gas : gas * phase.T);
    return std::fmax(std::fabs(phase.*quantity - target) / qScale, std::fabs(phase.P - pa) / pa);
  };
  double last = miss();
  for (int k = 0; k < 6 && std::isfinite(last) && last > 1e-14; ++k) {
    const double dq = phase.*quantity - target, dp = phase.P - pa;
    const double a = phase.*dQdT, b = phase.*dQdV, c = phase.dPdT, d = phase.dPdV;
    const double det = a * d - b * c;
    if (!(det != 0) || !std::isfinite(det))
      break;
    const double tn = t - (dq * d - dp * b) / det, vn = v - (a * dp - c * dq) / det;
    if (!(tn > 0) || !(vn > 0) || !std::isfinite(tn) || !std::isfinite(vn))
      break;
    atRoot(phase, tn, vn);
    const double now = miss();
    if (phase.errorflag != flag || !(phase.dPdV < 0) || !(now < last))
      break;
    t = tn;
    v = vn;
    last = now;
  }
  phase.errorflag = flag;
  atRoot(phase, t, v);
}

void servePathPointAtP(FluidPhase& phase, double p, const double FluidPhase::*quantity,
                       double target, double T0, double V0,
                       const std::function<bool(double t0, double v0)>& solve)
{
  const int kind = phase.phaseKind;
  const std::string refusal = phase.refusal;
  const bool entropy = quantity == &FluidPhase::S;
  std::string why;
  if (solve(T0, V0)) {
    polishRootAtP(phase, p, quantity, target);
    why = whyNoPoint(phase, phase.T, phase.V, p, quantity, target);
    if (why.empty()) {
      phase.errorflag = 0;
      return;
    }
  } else {
    CNumericLocale c;
    why = formatC("could not be computed: the solve for %s = %.10g %s at %g bar from T = %g K "
                  "and V = %g cm3/mol did not converge",
                  entropy ? "S" : "H", printable(target), entropy ? "J/(mol K)" : "J/mol",
                  printable(p), printable(T0), printable(1e6 * V0));
  }
  // the state the solve left (a root, or its last trial), where a failure leaves the phase
  const double t = phase.T, v = phase.V;
  // the stable state's quantity rises with T along the isobar: the point is bracketed in T
  // from the root's (the start's, where TP has no state there or the solve left none), then
  // solved from the stable state at the bracket's ends; a step onto a temperature where TP has
  // no state (a model's band without a stable phase) is halved towards the last one it has
  const auto excess = [&](double at) {
    phase.errorflag = 0;
    phase.refusal.clear();
    phase.calculateStableStateFromTP(at, p, 0);
    if (phase.errorflag != 0)
      return std::nan("");
    phase.calculate_state_functions();
    return phase.*quantity - target;
  };
  const double tLow = phase.rangeTmin > 0 ? phase.rangeTmin : 0.1 * T0;
  const double tHigh = phase.rangeTmax > 0 ? phase.rangeTmax : 10 * T0;
  const auto inRange = [&](double at) { return std::fmin(tHigh, std::fmax(tLow, at)); };
  double from = inRange(t > 0 && std::isfinite(t) ? t : T0);
  double g = excess(from);
  if (!std::isfinite(g) && from != inRange(T0)) {
    from = inRange(T0);
    g = excess(from);
  }
  // a start inside such a band: the nearest stable state out of it, above or below
  const double inside = from;
  for (int k = 1; k <= 40 && !std::isfinite(g); ++k)
    for (const double at : {inRange(inside * std::pow(1.05, k)), inRange(inside * std::pow(0.95, k))})
      if (!std::isfinite(g) && at != inside) {
        from = at;
        g = excess(from);
      }
  double lo = from, hi = from;
  const bool below = g > 0;
  bool bracketed = false;
  double step = 0.1;
  for (int k = 0; k < 120 && std::isfinite(g) && g != 0 && step > 1e-9; ++k) {
    double& end = below ? lo : hi;
    const double next = below ? std::fmax(tLow, (1 - step) * end) : std::fmin(tHigh, (1 + step) * end);
    if (next == end)
      break;
    const double e = excess(next);
    if (!std::isfinite(e)) {
      step *= 0.5;
      continue;
    }
    (below ? hi : lo) = end;
    end = next;
    if ((e > 0) != below) {
      bracketed = true;
      break;
    }
  }
  bool found = false;
  double tr = t, vr = v, vLo = 0, vHi = 0;
  if (bracketed) {
    for (int k = 0; k < 64 && hi - lo > 1e-7 * hi; ++k) {
      const double mid = 0.5 * (lo + hi);
      const double e = excess(mid);
      if (!std::isfinite(e))
        break;
      (e > 0 ? hi : lo) = mid;
    }
    for (const double end : {lo, hi}) {
      if (!std::isfinite(excess(end)))
        continue;
      (end == lo ? vLo : vHi) = phase.V;
      if (!solve(phase.T, phase.V))
        continue;
      polishRootAtP(phase, p, quantity, target);
      tr = phase.T;
      vr = phase.V;
      if (whyNoPoint(phase, tr, vr, p, quantity, target).empty() &&
          stableAtTP(phase, tr, vr, p)) {
        found = true;
        break;
      }
    }
  }
  phase.set_the_phase_as(kind);
  if (found) {
    phase.refusal = refusal;
    phase.errorflag = 0;
    atRoot(phase, tr, vr);
    return;
  }
  atRoot(phase, t, v);
  // the stable states on both sides of a bracket closed on a jump of the volume: the value lies
  // between the liquid's and the vapour's, the stable state a mixture of both
  CNumericLocale c;
  if (bracketed && hi - lo <= 1e-7 * hi && vLo > 0 && vHi > 1.1 * vLo)
    phase.refusal = formatC("%s; at %g bar the stable state of that value is a liquid-vapour "
                            "mixture (at %.6g K)",
                            why.c_str(), printable(p), printable(lo));
  else
    phase.refusal = why;
  phase.errorflag = 1;
}

void writePathGap(CurveWriter& out)
{
  out.text(kGapRow);
}

bool stepPath(FluidPhase& phase, const char* path, bool pressureSteps, double step, long points,
              long most)
{
  if (points >= most) {
    std::fprintf(stderr, "%s: stopped after the most points a curve has\n", path);
    return false;
  }
  const double from = pressureSteps ? 1e-5 * phase.P : phase.T;
  const double to = from + step;
  if (to == from || !std::isfinite(to)) {
    CNumericLocale c;
    std::fprintf(stderr, "%s: the step no longer moves it from %g; the path ends\n", path,
                 printable(from));
    return false;
  }
  if (pressureSteps)
    phase.pressure(to);
  else
    phase.temperature(to);
  return true;
}

void notePathEnd(FluidPhase& phase, const std::string& curve, bool pressureSteps, double x,
                 bool onRangeEdge)
{
  const std::string at = formatC("%s %g %s", pressureSteps ? "P =" : "T =", printable(x),
                                 pressureSteps ? "bar" : "K");
  phase.errorflag = 0;
  phase.calculate_state_functions();
  if (onRangeEdge || phase.outsidePublishedRange() || phase.aTermFailed()) {
    noteCurveEnd(formatC("%s: the path leaves the %s of %s (%s) at %s; the curve "
                         "ends there",
                         curve.c_str(), phase.rangeKind(), phase.rangeModelName(),
                         phase.publishedRangeBounds(phase.T).c_str(), at.c_str()));
  } else if (phase.errorflag != 0 || !std::isfinite(phase.P)) {
    noteCurveEnd(formatC("%s: the path leaves the states %s describes at %s; the curve ends "
                         "there",
                         curve.c_str(), phase.rangeModelName(), at.c_str()));
  } else {
    noteCurveEnd(formatC("%s: no mechanically stable state of the path found at %s; the curve "
                         "ends there",
                         curve.c_str(), at.c_str()));
  }
}

namespace {

// Whether the phase's state, inside the model's published range, lies on its edge, a step of
// the solve's rounding (a few ulps of T, a few 1e-9 of P) from leaving it.
bool onPublishedRangeEdge(const FluidPhase& p)
{
  constexpr double kUlps = 32 * DBL_EPSILON;
  return !p.outsidePublishedRangeAt(p.T, p.P) &&
         (p.outsidePublishedRangeAt(p.T * (1 + kUlps), p.P * (1 + 4e-9)) ||
          p.outsidePublishedRangeAt(p.T * (1 - kUlps), p.P));
}

// Whether the phase's state, solved on the path, is mechanically stable as TV takes its row
// (V in cm3/mol read back): dP/dV < 0 there. The path's solves take dP/dV = 0 too, and a
// bisected end lies on that bound. The phase is left at its state.
bool stableAsWritten(FluidPhase& p)
{
  const double t = p.T, v = p.V, written = 1e-6 * (1e6 * v);
  if (written == v)
    return p.dPdV < 0;
  const short flag = p.errorflag;
  returnToPoint(p, t, written);
  const bool stable = p.dPdV < 0;
  returnToPoint(p, t, v);
  p.errorflag = flag;
  return stable;
}

// The point of a path where it passes the asked pressure bound within the step from the last
// point (lastX, at lastT and lastV) to x, where it lies past the bound (pMin, pMax, Pa):
// bisected in the step's variable, written as the path's last row.
void writePointAtBound(FluidPhase& phase, PathTrace& trace, const PathTrace::Solve& solve,
                       bool pressureSteps, double lastX, double x, double lastT, double lastV,
                       double pMin, double pMax)
{
  double t0 = lastT, v0 = lastV;
  const CrossingBracket c = bisectTheCrossing(lastX, x, [&](double at) {
    if (!solve(pressureSteps, at, t0, v0) || phase.P < pMin || phase.P > pMax ||
        !stableAsWritten(phase))
      return false;
    t0 = phase.T;
    v0 = phase.V;
    return true;
  });
  // the last point inside the bounds, next to the bound to the last bits of the step's variable
  if (c.held != lastX) {
    returnToPoint(phase, t0, v0);
    trace.point(pressureSteps);
  }
}

// How a step whose point was not solved from the last point ends.
enum class StepEnd { kSolved, kAtBound, kNoted };

// A step of a path whose point is not solved, bisected from the last point (lastX, at lastT and
// lastV) to the end of the path's solved states. Where the point at x, or the first that failed
// to be bisected, solves from there, only the start was too far (a path along a spinodal, whose
// start volume from the point before lies past it): kSolved, the phase at that point. Where the path passes an asked pressure
// bound (pMin, pMax, Pa) before the end, as a gas isenthalp falls to zero pressure within a
// step in T, its point at the bound is its last (kAtBound: the path ends there without a
// note). Else the last solved point is a point of the path, and the phase is left at the first
// trial that fails, at x (kNoted: the end is noted there), onRangeEdge where that point lies on
// the edge of the model's published range.
StepEnd endWithinStep(FluidPhase& phase, PathTrace& trace, const PathTrace::Solve& solve,
                   bool pressureSteps, double lastX, double& x, double lastT, double lastV,
                   double pMin, double pMax, bool& onRangeEdge)
{
  double t0 = lastT, v0 = lastV;
  const CrossingBracket b = bisectTheCrossing(lastX, x, [&](double at) {
    if (!solve(pressureSteps, at, t0, v0) || !stableAsWritten(phase))
      return false;
    t0 = phase.T;
    v0 = phase.V;
    return true;
  });
  // the bisection moved on from the last point by more than the last bits of its variable
  const bool moved = std::fabs(b.held - lastX) > 1e-9 * std::fabs(x - lastX);
  if (moved && (solve(pressureSteps, x, t0, v0) ||
                (std::fabs(b.lost - lastX) > 1e-6 * std::fabs(x - lastX) &&
                 solve(pressureSteps, b.lost, t0, v0))))
    return StepEnd::kSolved;
  if (!moved) {
    // the last point is the path's last
    returnToPoint(phase, lastT, lastV);
    onRangeEdge = onPublishedRangeEdge(phase);
  } else {
    returnToPoint(phase, t0, v0);
    if (phase.P < pMin || phase.P > pMax) {
      writePointAtBound(phase, trace, solve, pressureSteps, lastX, b.held, lastT, lastV, pMin,
                        pMax);
      return StepEnd::kAtBound;
    }
    trace.point(pressureSteps);
    t0 = phase.T;
    v0 = phase.V;
    onRangeEdge = onPublishedRangeEdge(phase);
  }
  x = b.lost;
  solve(pressureSteps, x, t0, v0);
  return StepEnd::kNoted;
}

}  // namespace

bool isentropeStepsInPressure(const FluidPhase& phase, double steep)
{
  const double slope = (phase.A_TT * phase.A_VV - phase.A_VT * phase.A_VT) / phase.A_VT;
  return slope > steep || slope < 0;
}

void notePathTurnsBack(const FluidPhase& phase, const std::string& curve,
                       const PathDirection& ahead)
{
  noteCurveEnd(formatC("%s: the path turns back at T = %g K, P = %g bar instead of %s in %s; "
                       "the curve ends there",
                       curve.c_str(), printable(phase.T), printable(1e-5 * phase.P),
                       ahead.direction > 0 ? "rising" : "falling",
                       ahead.inPressure ? "pressure" : "temperature"));
}

short tracePath(FluidPhase& phase, CurveWriter& out, const std::string& curve, const char* path,
                double tMin, double tMax, double pMin, double pMax, const PathTrace::Solve& solve,
                const std::function<double(bool& pressureSteps)>& nextStep,
                const PathDirection& ahead, long most)
{
  PathTrace trace(out, phase, curve, solve);
  bool pressureSteps = false;
  bool stopped = false;
  long points = 0;
  bool haveLast = false;
  double lastT = 0, lastV = 0, lastP = 0;
  double last = 0;  // T (K) or P (Pa) of the point before, in `ahead`
  while (tMin < phase.T && phase.T < tMax) {
    const double x = pressureSteps ? 1e-5 * phase.P : phase.T;
    if (!solve(pressureSteps, x, phase.T, phase.V)) {
      // no state of the path near the last one that is mechanically stable: it cannot be
      // followed on past the end of the step's solved states, bisected
      double at = x;
      bool onRangeEdge = false;
      // the last point in the variable of this step, which may be another than the one before
      const double lastX = pressureSteps ? 1e-5 * lastP : lastT;
      const StepEnd end =
          haveLast ? endWithinStep(phase, trace, solve, pressureSteps, lastX, at, lastT, lastV,
                                   pMin, pMax, onRangeEdge)
                   : StepEnd::kNoted;
      if (end == StepEnd::kAtBound)
        break;
      if (end == StepEnd::kNoted) {
        writePathGap(out);
        // the stretch without rows it ends on said before its end
        trace.close();
        notePathEnd(phase, curve, pressureSteps, at, onRangeEdge);
        break;
      }
    }
    if (phase.P < pMin || phase.P > pMax) {
      // the asked bound passed within the step: the path's point at the bound is its last
      if (haveLast)
        writePointAtBound(phase, trace, solve, pressureSteps,
                          pressureSteps ? 1e-5 * lastP : lastT, x, lastT, lastV, pMin, pMax);
      break;
    }
    // a point that does not move on from the one before would retrace the path
    const double at = ahead.inPressure ? phase.P : phase.T;
    if (points > 0 && !((at - last) * ahead.direction > 0)) {
      notePathTurnsBack(phase, curve, ahead);
      break;
    }
    last = at;
    // a state the model refuses, no phase or between the spinodals: no row, and the path goes
    // on past it
    trace.point(pressureSteps);
    haveLast = true;
    lastT = phase.T;
    lastV = phase.V;
    lastP = phase.P;
    ++points;
    const double step = nextStep(pressureSteps);
    if (!stepPath(phase, path, pressureSteps, step, points, most)) {
      stopped = true;
      break;
    }
  }
  trace.close();
  return finishPath(out, trace.rows(), stopped);
}

short finishPath(CurveWriter& out, long rows, bool stopped)
{
  return out.finish() && rows > 0 && !stopped ? 0 : 1;
}

void setPathStart(FluidPhase& phase, double t, double p, double v)
{
  phase.errorflag = 0;
  phase.temperature(t);
  if (!(v > 0)) {
    phase.pressure(p);
    phase.calculate_molar_volume();
  } else {
    phase.volume(v);
    phase.calculate_pressure();
  }
  phase.calculate_state_functions();
}

bool pathStartServed(FluidPhase& phase, const char* path, double t, double p, double v)
{
  std::string why;
  // a volume solved at the asked pressure, though refused, is judged as TV judges it
  const bool atAskedP = v > 0 || std::fabs(phase.P - 1e5 * p) <= 1e-6 * std::fabs(1e5 * p);
  if (!(v > 0) && phase.outsidePublishedRangeAt(t, 1e5 * p)) {
    why = "lies outside the model's " + std::string(phase.rangeKind()) + " (" +
          phase.publishedRangeBounds(t) + ")";
  } else if (phase.V > 0 && std::isfinite(phase.P) && atAskedP) {
    const bool failed = phase.errorflag != 0;
    why = refusalAtTV(phase, phase.T, phase.V);
    if (why.empty() && failed)
      why = "could not be computed";
  } else {
    const std::string where = whyNoRowWhereUncomputed(phase).key;
    why = "could not be computed" + (where.empty() ? std::string() : " (" + where + ")");
  }
  if (!why.empty() && !(v > 0)) {
    // the root the volume solve took is refused: the stable state at T and P, as TP gives it,
    // is the start, or TP's reason is the path's
    const int kind = phase.phaseKind;
    phase.errorflag = 0;
    phase.refusal.clear();
    phase.calculateStableStateFromTP(t, p, 0);
    if (phase.errorflag == 0 && refusalAtTV(phase, phase.T, phase.V).empty())
      why.clear();
    else if (!phase.refusal.empty())
      why = "could not be computed: " + phase.refusal;
    phase.set_the_phase_as(kind);
  }
  if (why.empty()) {
    phase.errorflag = 0;
    phase.calculate_state_functions();
    return true;
  }
  const std::string state =
      v > 0 ? formatC("T = %g K and V = %g cm3/mol", printable(t), printable(1e6 * v))
            : formatC("T = %g K and P = %g bar", printable(t), printable(p));
  clearCurveEnd();
  noteCurveEnd(formatC("%s: its start, the state at %s, %s; no curve", path, state.c_str(),
                       why.c_str()));
  phase.errorflag = 1;
  return false;
}

}  // namespace kaldux
