// FluidPhase: azeotropes of a binary, a liquid and a vapour of one composition: one point at a
// given temperature on the phase's system solver, the slopes along the azeotropic line and the
// line walked in temperature. The point residuals compare logarithms of the fugacities, so that
// both rows of the components stay of order one however dilute a component is.
#include <cmath>
#include <cstdio>

#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/numeric/LinearSystem.h"
#include "kaldux/vle/BinarySide.h"
#include "kaldux/vle/TemperatureLine.h"

namespace kaldux {

namespace {

enum { kVl, kVv, kX1, kUnknowns };

// ln(phi_i Z) of one side with its volume and composition derivatives (at constant T, along
// (1 - x1, x1) at constant V), and the pressure with the same derivatives.
struct LogSide {
  double rcp[2], drcpdV[2], Drcp[2];
  double P, dPdV, DP;
};

// The phase at the current composition as the kind at V; false where V is no state.
bool evaluateLogSide(FluidPhase& p, int kind, double V, LogSide& s)
{
  p.set_the_phase_as(kind);
  p.volume(V);
  if (V <= p.getVolumeMinimum())
    return false;
  p.calculate_fugacities();
  for (int i = 0; i < 2; ++i) {
    s.rcp[i] = p.rcp[i];
    s.drcpdV[i] = p.drcpdV[i];
    s.Drcp[i] = p.drcpdx[i][1] - p.drcpdx[i][0];
  }
  s.P = p.P;
  s.dPdV = p.dPdV;
  s.DP = p.dPdx[1] - p.dPdx[0];
  return true;
}

}  // namespace

void FluidPhase::equationForAzeotrope(double* U, double* G, double** J, int& err, int, void*)
{
  const double vl = U[kVl], vv = U[kVv], x1 = U[kX1];
  Vl = vl;
  Vv = vv;
  if (vl < 0 || vv < 0 || std::fabs(vl - vv) < 1e-10 || vl > vv || !(x1 >= 0 && x1 <= 1)) {
    err = 1;
    return;
  }
  setBinaryComposition(*this, x1);
  LogSide l, v;
  if (!evaluateLogSide(*this, kLiquid, vl, l) || !evaluateLogSide(*this, kVapour, vv, v)) {
    err = 1;
    return;
  }
  for (int i = 0; i < 2; ++i) {
    G[i] = l.rcp[i] - v.rcp[i] - std::log(vl / vv);
    J[i][kVl] = l.drcpdV[i] - 1 / vl;
    J[i][kVv] = -v.drcpdV[i] + 1 / vv;
    J[i][kX1] = l.Drcp[i] - v.Drcp[i];
  }
  G[2] = l.P - v.P;
  J[2][kVl] = l.dPdV;
  J[2][kVv] = -v.dPdV;
  J[2][kX1] = l.DP - v.DP;
}

void FluidPhase::calculate_azeotropic_point(double t, double vl, double vv, double x1)
{
  systemSolver->_setSysEquationToSolve(this, equationMember(&FluidPhase::equationForAzeotrope),
                                       kUnknowns);
  temperature(t);
  double start[kUnknowns] = {vl, vv, x1};
  errorflag = 0;
  systemSolver->set_initial_values(start);
  systemSolver->solve();
  if (!systemSolver->good())
    errorflag = 1;
  Vl0 = Vl;
  Vv0 = Vv;
  xl[0] = 1 - systemSolver->U[kX1];
  xl[1] = systemSolver->U[kX1];
}

void FluidPhase::next_azeotropic_point(double& dVl, double& dVv, double& dx1)
{
  BinarySide l, v;
  if (!evaluateBinarySide(*this, kLiquid, xl[1], Vl0, l) ||
      !evaluateBinarySide(*this, kVapour, xl[1], Vv0, v)) {
    std::fprintf(stderr, "Next azeotropic point : no state at the start volumes\n");
    errorflag = 1;
    return;
  }
  double rows[kUnknowns][kUnknowns], b[kUnknowns], d[kUnknowns] = {0, 0, 0};
  for (int i = 0; i < 2; ++i) {
    rows[i][kVl] = l.dfdV[i];
    rows[i][kVv] = -v.dfdV[i];
    rows[i][kX1] = l.Df[i] - v.Df[i];
    b[i] = -(l.Tf[i] - v.Tf[i]);
  }
  rows[2][kVl] = l.dPdV;
  rows[2][kVv] = -v.dPdV;
  rows[2][kX1] = l.DP - v.DP;
  b[2] = -(l.dPdT - v.dPdT);
  double* A[kUnknowns] = {rows[0], rows[1], rows[2]};
  int status = 0;
  solve_the_linear_system(A, b, d, kUnknowns, status);
  if (status != 0) {
    errorflag = 1;
    return;
  }
  dVl = d[kVl];
  dVv = d[kVv];
  dx1 = d[kX1];
}

void FluidPhase::calculate_the_azeotropic_curve(const char* path, double dT, double t, double vl,
                                                double vv, double x1)
{
  if (!lineCanStart(*this, "Azeotropic curve", dT))
    return;
  CurveWriter out(kTextTable, path ? path : "", nullptr, 5);
  if (!out.isOpen()) {
    errorflag = 1;
    return;
  }
  TemperatureLine line;
  line.solve = [this](double T0, const std::vector<double>& U) {
    calculate_azeotropic_point(T0, U[kVl], U[kVv], U[kX1]);
  };
  line.unknowns = [this] { return std::vector<double>{Vl0, Vv0, xl[1]}; };
  line.slopes = [this](std::vector<double>& d) {
    errorflag = 0;
    next_azeotropic_point(d[kVl], d[kVv], d[kX1]);
    return errorflag == 0;
  };
  line.writeRow = [this, &out] {
    static const char* const kFormats[5] = {"%#.10lg", " %#.10lg", " %#.10lg", " %#.10lg",
                                            " %#.10lg "};
    const double row[5] = {T, P * 1e-5, 1 - xl[1], xl[1], Vl0 * 1e6};
    out.rowEach(row, kFormats);
  };
  if (!walkTemperatureLine(*this, line, dT, t, {vl, vv, x1}) || errorflag) {
    out.discard();  // no start point, or stopped at the cap: an earlier curve of the name stays
    return;
  }
  if (!out.finish())
    errorflag = 1;
}

}  // namespace kaldux
