// FluidPhase: the mechanical (limit-of-stability) spinodal of a pure fluid, where
// (dP/dV)_T = -A_VV = 0. On the liquid branch A_VVV < 0 (A_VV falls through zero as V
// grows), on the gas branch A_VVV > 0.
//
// Spinodal record, 12 values a row: T (K), P (bar), V (cm3/mol), H, A, G, U (kJ/mol),
// S (J/(mol K)), sound speed (m/s), Um, Hm (kJ/kg), rho (kg/m3).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/fluid/CaloricValues.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/SaturationRefusal.h"
#include "kaldux/fluid/TVJudge.h"
#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

constexpr int kSpinodalColumns = 12;

const char* const kSpinodalFormats[kSpinodalColumns] = {
    "%13.6f", " %13.5lf", " %13g", " %13g", " %13g", " %13g",
    " %13g",  " %13g",    " %13g", " %13g", " %13g", " %13g"};

// criticalPoint: the row is the model's critical point
void writeSpinodalRow(FluidPhase& phase, CurveWriter& out, bool criticalPoint)
{
  const double row[kSpinodalColumns] = {phase.T,
                                        1e-5 * phase.P,
                                        1e6 * phase.V,
                                        0.001 * phase.H,
                                        0.001 * phase.A,
                                        0.001 * phase.G,
                                        0.001 * phase.U,
                                        phase.S,
                                        caloricValues(phase, criticalPoint).soundSpeed,
                                        0.001 * phase.U / phase.M,
                                        0.001 * phase.H / phase.M,
                                        phase.M / phase.V};
  out.rowEach(row, kSpinodalFormats);
}

// A spinodal point of the liquid branch is the limit of the liquid: the state just below its
// volume is a liquid; of the gas branch, the state just above it a gas.
constexpr double kBeside = 1e-5;

double besideOnItsSide(double v, char branch)
{
  return branch == 0 ? v * (1 - kBeside) : v * (1 + kBeside);
}

// The point (t, v) of the curve with what its row and the next start need: the state functions
// and the derivatives of A_VV.
void evaluateSpinodalPoint(FluidPhase& p, double t, double v)
{
  p.temperature(t);
  p.volume(v);
  p.calculate_pressure();
  p.calculate_fugacities();
  p.calculate_state_functions();
  p.calculate_critical_parameters_of_pure_fluid();
}

// Why TV takes the state just on the branch's side of the point (t, v) for no phase; empty when
// it is one. The phase is left at that state.
std::string whyNoPhaseBeside(FluidPhase& p, double t, double v, char branch)
{
  return refusalAtTV(p, t, besideOnItsSide(v, branch));
}

// Whether the point (t, v, pressure) found after (tp, vp, pp) lies on another root of the
// curve rather than on the branch: along a pure fluid's spinodal dP/dT is (dP/dT)_V (dP/dV is
// zero there), so that the step in P follows from the step in T; the step in V does too, from
// the slope dV/dT at the point before (unknown at the critical point, where it is infinite).
// A step ten times what they explain is a jump, and so is a step of a tenth in V past a turn of
// the branch in T (where the slope grows without bound).
bool jumpsToAnotherRoot(double tp, double vp, double pp, double dPdTp, double slope,
                        bool haveSlope, bool pastTurn, double t, double v, double pressure)
{
  const double dT = std::fabs(t - tp);
  const bool inP = std::fabs(pressure - pp) > 10 * std::fabs(dPdTp) * dT + 1e-3 * std::fabs(pp);
  const bool inV = haveSlope && std::fabs(v - vp) > 0.1 * vp &&
                   (pastTurn || std::fabs(v - vp) > 10 * std::fabs(slope) * dT);
  return inP || inV;
}

// A loop of the isotherm on the branch's side of a spinodal point (HGK's liquid side close to
// its critical point) puts a stretch where dP/dV >= 0 between the point and its phase: the
// phase's limit is the next root of A_VV past that stretch, of the branch's kind (A_VV falls
// through zero towards the gas). Searched in steps of 1 % in V as far as the model's isotherms
// are judged (spinodalBounds) and bisected; 0 when there is none there.
double spinodalPastALoop(FluidPhase& p, double t, double v, char branch)
{
  double liquidSide = 0, vapourSide = 0;
  if (!p.spinodalBounds(t, besideOnItsSide(v, branch), liquidSide, vapourSide))
    return 0;
  const double end = branch == 0 ? liquidSide : vapourSide;
  if (!(end > 0) || (branch == 0 ? end >= v : end <= v))
    return 0;
  const double ratio = branch == 0 ? 1 / 1.01 : 1.01;
  p.temperature(t);
  const auto avv = [&p](double w, bool& ok) {
    double f = 0, dfdV = 0;
    p.evaluationError = 0;
    p.equationForCalculatingSpinodal0(w, f, dfdV);
    ok = p.evaluationError == 0 && std::isfinite(f);
    p.evaluationError = 0;
    return f;
  };
  bool stretch = false;  // dP/dV >= 0 met on the way
  double previous = v;
  // at most ln(end / v) / ln(1.01) steps: the bounds span a factor of a few
  for (int step = 0; step < 2000; ++step) {
    double w = previous * ratio;
    const bool last = branch == 0 ? w <= end : w >= end;
    if (last)
      w = end;
    bool ok = false;
    const double f = avv(w, ok);
    if (!ok)
      return 0;
    if (!stretch) {
      stretch = !(f > 0);
    } else if (f > 0) {
      // A_VV <= 0 at `previous`, > 0 at w: the root between them
      double inside = previous, outside = w;
      for (int k = 0; k < 200 && std::fabs(outside - inside) > 1e-15 * v; ++k) {
        const double mid = 0.5 * (inside + outside);
        const double g = avv(mid, ok);
        if (!ok)
          return 0;
        (g > 0 ? outside : inside) = mid;
      }
      return outside;
    }
    if (last)
      break;
    previous = w;
  }
  return 0;
}

}  // namespace

// ---- Residuals ---------------------------------------------------------------------------------

void FluidPhase::equationForCalculatingSpinodal0(double v, double& f, double& dfdV)
{
  if (v < 0) {
    evaluationError = 1;
    return;
  }
  volume(v);
  calculate_critical_parameters_of_pure_fluid();
  f = A_VV;
  dfdV = A_VVV;
}

void FluidPhase::equationForCalculatingSpinodal1(double t, double& f, double& dfdT)
{
  if (t < 0) {
    evaluationError = 1;
    return;
  }
  temperature(t);
  calculate_critical_parameters_of_pure_fluid();
  f = A_VV;
  dfdT = A_VVT;
}

void FluidPhase::equationForSpinodalPoint(double* U, double* G, double** J, int& err, int,
                                          void*)
{
  if (U[0] < 0 || U[1] < 0) {
    err = 1;
    return;
  }
  temperature(U[0]);
  volume(U[1]);
  calculate_pressure();
  calculate_fugacities();
  calculate_state_functions();
  const double dPdT_ = dPdT, dPdV_ = dPdV;
  calculate_critical_parameters_of_pure_fluid();
  G[0] = P - Ptarget;
  G[1] = A_VV;
  if (J) {
    J[0][0] = dPdT_;
    J[0][1] = dPdV_;
    J[1][0] = A_VVT;
    J[1][1] = A_VVV;
  }
}

void FluidPhase::equationForSpinodalPointFixedS(double* U, double* G, double** J, int& err, int,
                                                void*)
{
  if (U[0] < 0 || U[1] < 0) {
    err = 1;
    return;
  }
  temperature(U[0]);
  volume(U[1]);
  calculate_pressure();
  calculate_fugacities();
  calculate_state_functions();
  calculate_critical_parameters_of_pure_fluid();
  G[0] = S - S0;
  G[1] = A_VV;
  if (J) {
    J[0][0] = -A_TT;
    J[0][1] = -A_VT;
    J[1][0] = A_VVT;
    J[1][1] = A_VVV;
  }
}

// ---- Points ------------------------------------------------------------------------------------

void FluidPhase::calculateSpinodalPoint(double t, double V0)
{
  temperature(t);
  volume(V0);
  NewtonRaphson solver;
  solver._setEquationToSolve(this, equationMember(&FluidPhase::equationForCalculatingSpinodal0));
  solver.set_initial_value(V0);
  solver.set_printing_flag(0);
  solver.set_oscillationflag(1);
  solver.set_epsilon(1e-16);
  errorflag = 0;
  solver.solve();
  if (!solver.good()) {
    errorflag = 1;
    evaluationError = 1;
  } else {
    calculate_pressure();
  }
}

bool FluidPhase::liesInsideTheSpinodals()
{
  double liquidSide = 0, vapourSide = 0;
  const double v = V;
  if (!spinodalBounds(T, v, liquidSide, vapourSide))
    return false;

  // the volume residual leaves Z, dZdV and dPdV at each volume it is handed
  const double savedZ = Z, savedDZdV = dZdV, savedDPdV = dPdV;
  // whether dP/dV >= 0 somewhere from v (excluded) to the end, in steps of the ratio
  auto turnsBack = [&](double end, double ratio) {
    for (double w = v * ratio; ratio > 1 ? w < end * ratio : w > end * ratio; w *= ratio) {
      const double at = ratio > 1 ? std::fmin(w, end) : std::fmax(w, end);
      double f = 0, dfdV = 0;
      equationForCalculating_V_FromTP(at, f, dfdV);
      evaluationError = 0;
      if (dPdV >= 0)
        return true;
    }
    return false;
  };
  constexpr double kRatio = 1.05;
  // on the liquid branch when the isotherm falls all the way from the liquid side to v; then on
  // the vapour branch when it falls all the way from v to the vapour side
  bool inside = liquidSide > 0 && liquidSide < v && turnsBack(liquidSide, 1 / kRatio);
  if (inside && vapourSide > 0)
    inside = vapourSide > v && turnsBack(vapourSide, kRatio);

  volume(v);
  for (int k = 0; k < termCount(); ++k)
    if (interactions[k])
      interactions[k]->calculate_Z();
  if (idealInteraction)
    idealInteraction->calculate_Z();
  Z = savedZ;
  dZdV = savedDZdV;
  dPdV = savedDPdV;
  return inside;
}

void FluidPhase::calculateSpinodalPoint1(double v, double T0)
{
  temperature(T0);
  volume(v);
  NewtonRaphson solver;
  solver._setEquationToSolve(this, equationMember(&FluidPhase::equationForCalculatingSpinodal1));
  solver.set_initial_value(T0);
  solver.set_printing_flag(0);
  solver.set_oscillationflag(1);
  errorflag = 0;
  solver.solve();
  if (!solver.good()) {
    errorflag = 1;
    evaluationError = 1;
  } else {
    calculate_pressure();
  }
  if (errorflag == 0) {
    CNumericLocale c;
    std::printf("Tsp : %12.2f K\t\t V : %12.2f cm3/mol\t\t Psp : %12.2f bar\n", printable(T),
                printable(1e6 * V), printable(1e-5 * P));
  }
}

void FluidPhase::calculateSpinodalPoint2(double p, double V0, double T0)
{
  systemSolver->_setSysEquationToSolve(this, equationMember(&FluidPhase::equationForSpinodalPoint),
                                       2);
  Ptarget = 1e5 * p;
  double start[2] = {T0, V0};
  systemSolver->set_initial_values(start);
  errorflag = 0;
  systemSolver->solve();
  errorflag = systemSolver->good() ? 0 : 1;
}

void FluidPhase::calculateSpinodalPointFixedS(double s, double V0, double T0)
{
  systemSolver->_setSysEquationToSolve(
      this, equationMember(&FluidPhase::equationForSpinodalPointFixedS), 2);
  S0 = s;
  double start[2] = {T0, V0};
  systemSolver->set_initial_values(start);
  systemSolver->set_printing_flag(0);
  errorflag = 0;
  systemSolver->solve();
  errorflag = systemSolver->good() ? 0 : 1;
}

// ---- Curve -------------------------------------------------------------------------------------

void FluidPhase::calculateSpinodalCurve(const char* path, double T0, double V0, char branch,
                                        double tMin, char format, const char* suffix,
                                        CurveArray* array)
{
  // the suffix goes into the wave names of the file
  if (!acceptSuffix(suffix ? suffix : "", path ? path : "")) {
    errorflag = 1;
    return;
  }
  // codes 1, 2, 4 and 6; any other traces the curve and writes nothing
  const bool written = format == kIgorText || format == kTextTable ||
                       format == kBinaryGathered || format == kArrayOutput;
  CurveWriter out(written ? format : static_cast<char>(kNoOutput), path, array, kSpinodalColumns);
  if (!out.isOpen()) {
    errorflag = 1;
    return;
  }
  // the header line stands on its own, with or without a suffix
  static const std::vector<std::string> names = {"T", "P", "V",  "H",  "A",  "G",
                                                 "U", "S", "c", "Um", "Hm", "rho"};
  out.header(names, suffix, "%6s%s", " %12s%s", "#  %11s", " %13s");

  temperature(T0);
  volume(V0);
  search_the_critical_point_of_the_pure_component();
  const bool critical = errorflag == 0;
  // the state reached is the first row, also after a failed search (errorflag tells); the
  // search evaluates the state functions only when it succeeds
  if (errorflag != 0) {
    calculate_pressure();
    calculate_state_functions();
  }
  // The curve is the model's own spinodal, the limit of its equation's phases, not states of
  // its substance: a row may be one that TV refuses as water's (Duan's liquid spinodal lies
  // below IAPWS-95's from 560 K). Rows the model itself refuses (Hill's critical point at 690 K
  // and the branches down to 530 K lie in the band it does not serve), or that are no phase by
  // its own equation (its Hill branch below 530 K: a heat capacity no water has), are traced
  // through, not written; dP/dV = 0 is the spinodal's own and is not held against it.
  // A spinodal bounds a phase that coexists with another: the curve ends where the model's
  // saturation curve does, at its hottest served saturated pair (Duan's at 635.33 K, below its
  // own critical point at 653.76 K; none above water's critical temperature)
  const double highest = highestSaturationTemperature();
  const double top = critical ? hottestServedSaturation(*this, T) : std::nan("");
  const double end = std::isfinite(top) ? top : highest > 0 ? highest : std::nan("");
  // each kind of refusal is said once: the states above that end (at the branch's start) and
  // those refused further down
  int refusedAbove = 0, refused = 0, rows = 0;
  // besideWhy: why the state just on the branch's side of the point is no phase, if it is none
  const auto writeUnlessRefused = [&](const std::string& besideWhy, bool criticalRow = false) {
    std::string why = refusalOfState(false);
    bool above = false;
    if (why.empty() && end > 0 && T > end) {
      why = highest > 0 && T > highest
                ? "is refused: " + outsideSaturationRange(T) + ", nor a spinodal"
                : std::string("lies above that pair's temperature");
      above = true;
    }
    if (why.empty() && !besideWhy.empty())
      why = std::string("the ") + (branch == 0 ? "liquid" : "gas") + " just beside it " +
            besideWhy;
    if (!why.empty()) {
      if ((above ? refusedAbove++ : refused++) == 0) {
        const CNumericLocale c;
        if (above)
          noteUnlessSolving("Spinodal: the %s branch is the model's own spinodal, written up to "
                            "its hottest served saturated pair, at %.10g K (none at T = %.2f K, "
                            "V = %g cm3/mol: it %s)\n",
                            branch == 0 ? "liquid" : "gas", printable(end), printable(T),
                            printable(1e6 * V), why.c_str());
        else
          noteUnlessSolving("Spinodal: the %s branch, the model's own spinodal, leaves out the "
                            "states the model itself refuses or takes for no phase (at T = "
                            "%.2f K, V = %g cm3/mol: %s)\n",
                            branch == 0 ? "liquid" : "gas", printable(T), printable(1e6 * V),
                            why.c_str());
      }
      return;
    }
    writeSpinodalRow(*this, out, criticalRow);
    ++rows;
  };
  // the limit of the branch's phase: past the loops of the isotherm on its side, when TV takes
  // the state beside the point for none
  bool loopSaid = false;
  const auto limitOfThePhase = [&](double at, bool mayMove) {
    for (int k = 0;; ++k) {
      const double found = V;
      const std::string besideWhy = whyNoPhaseBeside(*this, at, found, branch);
      const double past = besideWhy.empty() || !mayMove || k == 8
                              ? 0
                              : spinodalPastALoop(*this, at, found, branch);
      if (!(past > 0)) {
        evaluateSpinodalPoint(*this, at, found);
        return besideWhy;
      }
      if (!loopSaid) {
        loopSaid = true;
        const CNumericLocale c;
        noteUnlessSolving("Spinodal: at T = %.2f K the %s branch passes a loop of the isotherm "
                             "(V = %g cm3/mol) for the limit of the %s at V = %g cm3/mol\n",
                     printable(at), branch == 0 ? "liquid" : "gas", printable(1e6 * found),
                     branch == 0 ? "liquid" : "gas", printable(1e6 * past));
      }
      evaluateSpinodalPoint(*this, at, past);
    }
  };
  // the critical point is the first row as it was found
  writeUnlessRefused(critical ? limitOfThePhase(T, false) : std::string(), critical);
  // the reason of a refused row may have solved other states (the model's served saturation):
  // the trace goes on from the point as evaluated
  if (critical)
    evaluateSpinodalPoint(*this, T, V);
  const double Pcrit = P, Vcrit = V;
  // the point before, for telling a jump to another root: its pressure and (dP/dT)_V
  double Pp = P, dPdTp = dPdT;
  bool haveSlope = false;  // s is the slope at a point below the critical one

  double Tp = T;
  double t = Tp - 0.5;
  double Vp = V;
  double s = 1e-8;
  double Vs = branch == 0 ? Vp - 1e-5 : Vp + 5e-6;
  double h = 1;
  // where a branch turns back in T (A_VVV = 0 off the critical point) it has no point below:
  // estimated at each point from A_VV ~ A_VVT dT + A_VVV dV + A_VVVV dV^2/2, which has no root
  // in dV once dT < -A_VVV^2/(2 |A_VVVV A_VVT|) when A_VVVV A_VVT < 0. Below it the model's
  // spinodal is the next root of A_VV on the branch's side, when the solve finds one
  double Tturn = -1;
  // the model has no state below the range its authors state: the last step goes to that edge
  // (the step and its halvings shortened to reach it) and the branch ends there
  const double edge = rangeTmin > 0 && rangeTmin >= tMin ? rangeTmin : -1;
  bool toTheEdge = false;
  while (errorflag == 0) {
    if (edge > 0 && t < edge && Tp > edge) {
      toTheEdge = true;
      t = edge;
      Vs = Vp - (Tp - edge) * s;
    }
    if (edge > 0 && t < edge) {
      const CNumericLocale c;
      noteUnlessSolving("Spinodal: the %s branch ends at T = %.2f K, the lowest temperature of "
                           "the model's %s (%g K)\n",
                   branch == 0 ? "liquid" : "gas", printable(Tp), rangeKind(), rangeTmin);
      break;
    }
    // a temperature at or below 0 K has no spinodal
    if (!(t >= tMin) || t <= 0)
      break;
    calculateSpinodalPoint(t, Vs);
    if (errorflag == 0) {
      calculate_fugacities();
      calculate_state_functions();
      if ((branch == 0 && A_VVV > 0) || (branch == 1 && A_VVV < 0))
        errorflag = 1;  // a point of the other branch
      // the gas spinodal of a pure fluid lies below the critical pressure and beyond the
      // critical volume: a point outside them ends the trace
      else if (branch == 1 && !(P < Pcrit && V > Vcrit))
        break;
    }
    if (errorflag == 1) {
      h /= 2;
      if (h > 1e-4) {
        errorflag = 0;
      } else if (toTheEdge) {
        // no point between the last row and the edge: the branch ends at its last row
        const CNumericLocale c;
        noteUnlessSolving("Spinodal: the %s branch ends at T = %.2f K, no point of it found "
                             "down to %g K, the lowest temperature of the model's %s\n",
                     branch == 0 ? "liquid" : "gas", printable(Tp), rangeTmin, rangeKind());
        errorflag = 0;
        break;
      }
      // towards the edge the halvings shorten the step to it
      const double back = toTheEdge ? h * (Tp - edge) : h;
      t = Tp - back;
      Vs = toTheEdge ? Vp - back * s : Vp - h * s * 0.5;
      continue;
    }
    // a point far off in P or V (past a turn of the branch, the model's next root of A_VV) is
    // no part of the curve: the branch ends at the point before (judged on the branch as
    // solved, before a loop of the isotherm moves the point to the limit of its phase)
    if (jumpsToAnotherRoot(Tp, Vp, Pp, dPdTp, s, haveSlope, t < Tturn, t, V, P)) {
      const CNumericLocale c;
      noteUnlessSolving("Spinodal: the %s branch ends at T = %.2f K, V = %g cm3/mol, P = %g "
                           "bar%s: the next point found, at T = %.2f K, V = %g cm3/mol, P = %g "
                           "bar, lies on another root of dP/dV = 0, no part of the curve\n",
                   branch == 0 ? "liquid" : "gas", printable(Tp), printable(1e6 * Vp),
                   printable(1e-5 * Pp), t < Tturn ? ", where it turns back" : "",
                   printable(t), printable(1e6 * V), printable(1e-5 * P));
      errorflag = 0;
      break;
    }
    const std::string besideWhy = limitOfThePhase(t, true);
    // the next start from the point found: predicted from the start volumes alone, the starts
    // drift off the branch (5 cm3/mol by 260 K for Saul and Wagner's liquid) until Newton
    // lands on a root of the other branch
    const double slope = -A_VVT / A_VVV;
    const double turn =
        A_VVVV * A_VVT < 0 ? t - A_VVV * A_VVV / (2 * std::fabs(A_VVVV * A_VVT)) : -1;
    Vp = V;
    Pp = P;
    dPdTp = dPdT;
    writeUnlessRefused(besideWhy);
    Tp = t;
    t -= 0.5;
    s = slope;
    haveSlope = true;
    Vs = Vp - 0.5 * s;
    h = 1;
    Tturn = turn;
    toTheEdge = false;
  }

  // a branch that turned back with no spinodal point of the model below ends there: its points
  // are the curve
  if (errorflag != 0 && Tturn > 0 && Tp - Tturn < 1e-3) {
    const CNumericLocale c;
    noteUnlessSolving("Spinodal: the %s branch ends at T = %.2f K, V = %g cm3/mol, where it "
                         "turns back: the model has no point of it below\n",
                 branch == 0 ? "liquid" : "gas", printable(Tp), printable(1e6 * Vp));
    errorflag = 0;
  }

  if (errorflag != 0) {
    // a failed branch leaves the earlier file of its name as it was
    out.discard();
    const CNumericLocale c;
    const char* name = branch == 0 ? "liquid" : "gas";
    if (!critical) {
      const std::string why = whyNoCriticalPointNear(*this, T0);
      noteUnlessSolving("Spinodal: no critical point found from T = %g K, V = %g m3/mol%s%s%s: "
                        "the %s branch has no start",
                        printable(T0), printable(V0), why.empty() ? "" : " (", why.c_str(),
                        why.empty() ? "" : ")", name);
    } else {
      noteUnlessSolving("Spinodal: the %s branch stops at T = %.2f K, no point found below it "
                           "(the lowest temperature is %.2f K)",
                   name, printable(Tp), printable(tMin));
    }
    if (written && format != kArrayOutput && path)
      noteUnlessSolving("; %s is not written\n", path);
    else
      noteUnlessSolving("\n");
    return;
  }
  // a branch whose every state the model refuses has no curve
  if (rows == 0) {
    out.discard();
    noteUnlessSolving("Spinodal: the model has no %s spinodal: the %s branch has no state "
                         "the model gives",
                 branch == 0 ? "liquid" : "gas", branch == 0 ? "liquid" : "gas");
    if (written && format != kArrayOutput && path)
      noteUnlessSolving("; %s is not written\n", path);
    else
      noteUnlessSolving("\n");
    errorflag = 1;
    return;
  }
  if (!out.finish())
    errorflag = 1;
}

}  // namespace kaldux
