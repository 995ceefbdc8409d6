// FluidPhase: the liquid-liquid-gas equilibrium of a binary, two liquids p and l and a vapour v
// played in turn by the phase: one point at a given temperature on the phase's system solver,
// the slopes along the three-phase line and the line walked in temperature.
#include <cmath>
#include <cstdio>

#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/numeric/LinearSystem.h"
#include "kaldux/vle/BinarySide.h"
#include "kaldux/vle/PointBlock.h"
#include "kaldux/vle/PolishedPoint.h"
#include "kaldux/vle/TemperatureLine.h"

namespace kaldux {

namespace {

// Unknowns in solver order.
enum { kVp, kVl, kVv, kXp, kXl, kXv, kUnknowns };

void setComposition(double* array, double c)
{
  array[0] = 1 - c;
  array[1] = c;
}

// The three phases at (Vp, xp), (Vl, xl), (Vv, xv), in that order; false where a volume is no
// state of its composition.
bool evaluateThreePhases(FluidPhase& p, const double* U, BinarySide& sp, BinarySide& sl,
                         BinarySide& sv)
{
  return evaluateBinarySide(p, kLiquid, U[kXp], U[kVp], sp) &&
         evaluateBinarySide(p, kLiquid, U[kXl], U[kVl], sl) &&
         evaluateBinarySide(p, kVapour, U[kXv], U[kVv], sv);
}

// The six rows of the Jacobian: each liquid against the vapour for component 0, then for
// component 1, then the pressures; every entry written, 0 where a row does not depend on an
// unknown.
void writeThreePhaseJacobian(double** J, const BinarySide& sp, const BinarySide& sl,
                             const BinarySide& sv)
{
  // row r: liquid p (first) or l against the vapour, with the volume and composition columns
  auto row = [J](int r, bool first, double dLdV, double DL, double dVdV, double DV) {
    for (int k = 0; k < kUnknowns; ++k)
      J[r][k] = 0;
    J[r][first ? kVp : kVl] = dLdV;
    J[r][first ? kXp : kXl] = DL;
    J[r][kVv] = -dVdV;
    J[r][kXv] = -DV;
  };
  for (int i = 0; i < 2; ++i) {
    row(2 * i, true, sp.dfdV[i], sp.Df[i], sv.dfdV[i], sv.Df[i]);
    row(2 * i + 1, false, sl.dfdV[i], sl.Df[i], sv.dfdV[i], sv.Df[i]);
  }
  row(4, true, sp.dPdV, sp.DP, sv.dPdV, sv.DP);
  row(5, false, sl.dPdV, sl.DP, sv.dPdV, sv.DP);
}

}  // namespace

void FluidPhase::equationForLLG(double* U, double* G, double** J, int& err, int, void*)
{
  Vl = U[kVl];
  Vv = U[kVv];
  auto outside = [](double c) { return !(c >= 0 && c <= 1); };
  if (U[kVp] < 0 || U[kVl] < 0 || U[kVv] < 0 || outside(U[kXp]) || outside(U[kXl]) ||
      outside(U[kXv]) || std::fabs(U[kXp] - U[kXl]) < 1e-4 || std::fabs(U[kXv] - U[kXl]) < 1e-4) {
    err = 1;
    return;
  }
  BinarySide sp, sl, sv;
  if (!evaluateThreePhases(*this, U, sp, sl, sv)) {
    err = 1;
    return;
  }
  for (int i = 0; i < 2; ++i) {
    G[2 * i] = sp.f[i] - sv.f[i];
    G[2 * i + 1] = sl.f[i] - sv.f[i];
  }
  G[4] = sp.P - sv.P;
  G[5] = sl.P - sv.P;
  writeThreePhaseJacobian(J, sp, sl, sv);

  Vp = U[kVp];
  Vl0 = U[kVl];
  Vv0 = U[kVv];
  setComposition(xp, U[kXp]);
  setComposition(xl, U[kXl]);
  setComposition(xv, U[kXv]);
}

void FluidPhase::solveLLGPoint(double t, double vl, double vp, double vv, double x_l, double x_p,
                               double x_v)
{
  systemSolver->_setSysEquationToSolve(this, equationMember(&FluidPhase::equationForLLG),
                                       kUnknowns);
  systemSolver->set_relaxation_limit(1e-12);
  systemSolver->set_epsilon(1e-9);
  systemSolver->set_maximum_residue(1e-8);
  systemSolver->set_maximum_iteration(50);

  temperature(t);
  Vp = vp;
  Vl0 = vl;
  Vv0 = vv;
  setComposition(xp, x_p);
  setComposition(xl, x_l);
  setComposition(xv, x_v);
  double start[kUnknowns] = {Vp, Vl0, Vv0, xp[1], xl[1], xv[1]};
  errorflag = 0;
  systemSolver->set_initial_values(start);
  systemSolver->solve();
  // the solver's point, polished to the model's rounding, holds the printed digits; its rows
  // set two liquids against the vapour
  if (!systemSolver->good() || !polishSolvedPoint(*this, kXp, kXv, kLiquidsOfLLG))
    errorflag = 1;
}

void FluidPhase::calculate_LLG_point(double t, double vl, double vp, double vv, double x_l,
                                     double x_p, double x_v)
{
  solveLLGPoint(t, vl, vp, vv, x_l, x_p, x_v);
  printPointBlock(errorflag, {{"T    ", T},
                             {"P    ", P * 1e-5},
                             {"Vp   ", Vp * 1e6},
                             {"Vl   ", Vl0 * 1e6},
                             {"Vv   ", Vv0 * 1e6},
                             {"xp   ", xp[1]},
                             {"xl   ", xl[1]},
                             {"xv   ", xv[1]}});
}

void FluidPhase::next_LLG_point(double& dVl, double& dVp, double& dVv, double& dxl, double& dxp,
                                double& dxv)
{
  const double U[kUnknowns] = {Vp, Vl0, Vv0, xp[1], xl[1], xv[1]};
  BinarySide sp, sl, sv;
  if (!evaluateThreePhases(*this, U, sp, sl, sv)) {
    std::fprintf(stderr, "Next LLG point : no state at the start volumes\n");
    errorflag = 1;
    return;
  }
  double rows[kUnknowns][kUnknowns];
  double* J[kUnknowns];
  for (int r = 0; r < kUnknowns; ++r)
    J[r] = rows[r];
  writeThreePhaseJacobian(J, sp, sl, sv);
  double b[kUnknowns], d[kUnknowns] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 2; ++i) {
    b[2 * i] = -(sp.Tf[i] - sv.Tf[i]);
    b[2 * i + 1] = -(sl.Tf[i] - sv.Tf[i]);
  }
  b[4] = -(sp.dPdT - sv.dPdT);
  b[5] = -(sl.dPdT - sv.dPdT);
  int status = 0;
  solve_the_linear_system(J, b, d, kUnknowns, status);
  if (status != 0) {
    errorflag = 1;
    return;
  }
  dVl = d[kVl];
  dVp = d[kVp];
  dVv = d[kVv];
  dxl = d[kXl];
  dxp = d[kXp];
  dxv = d[kXv];
}

void FluidPhase::calculate_the_LLG_curve(const char* path, double dT, double t, double vl,
                                         double vp, double vv, double x_l, double x_p,
                                         double x_v)
{
  if (!lineCanStart(*this, "LLG curve", dT))
    return;
  CurveWriter out(kTextTable, path ? path : "", nullptr, 11);
  if (!out.isOpen()) {
    errorflag = 1;
    return;
  }
  TemperatureLine line;
  line.solve = [this](double T0, const std::vector<double>& U) {
    calculate_LLG_point(T0, U[kVl], U[kVp], U[kVv], U[kXl], U[kXp], U[kXv]);
  };
  line.unknowns = [this] { return std::vector<double>{Vp, Vl0, Vv0, xp[1], xl[1], xv[1]}; };
  line.slopes = [this](std::vector<double>& d) {
    errorflag = 0;
    next_LLG_point(d[kVl], d[kVp], d[kVv], d[kXl], d[kXp], d[kXv]);
    return errorflag == 0;
  };
  line.writeRow = [this, &out] {
    const double row[11] = {T,         P * 1e-5,   1 - xp[1],  xp[1],     1 - xl[1], xl[1],
                            1 - xv[1], xv[1],      Vp * 1e6,   Vl0 * 1e6, Vv0 * 1e6};
    out.row(row, "%#.10lg", " %#.10lg");
  };
  if (!walkTemperatureLine(*this, line, dT, t, {vp, vl, vv, x_p, x_l, x_v})) {
    std::fprintf(stderr, "Can't find a starting point for the LLG curve");
    out.discard();  // an earlier curve of the name stays
    return;
  }
  if (errorflag) {
    out.discard();  // stopped at the cap: an earlier curve of the name stays
    return;
  }
  if (!out.finish())
    errorflag = 1;
}

}  // namespace kaldux
