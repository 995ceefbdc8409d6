// FluidPhase: critical points from the analytic derivatives of the molar Helmholtz energy
// A(T, V, x) = R T a summed over the terms.
//
// Pure fluid: A_VV = 0 and A_VVV = 0 (the inflection of the critical isotherm).
// Binary (x the mole fraction of component 1):
//   D2 = A_VV A_xx - A_xV^2 = 0,
//   D3 = A_xxx A_VV^3 - 3 A_xxV A_VV^2 A_xV + 3 A_xVV A_VV A_xV^2 - A_VVV A_xV^3 = 0.
#include <cmath>
#include <cstdio>
#include <string>

#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

constexpr double R = 8.31434;    // J/(mol K)
constexpr double R2 = 16.62868;  // 2R

}  // namespace

// ---- Derivative sums -----------------------------------------------------------------------------

void FluidPhase::calculate_critical_parameters_of_pure_fluid()
{
  A = A_VVT = A_VV = A_VT = A_x = A_V = A_T = A_VVVV = A_VVVT = A_VVV = 0;
  const double RT = R * T;
  auto add = [&](Interaction* term) {
    term->calculate_critical_parameters_of_pure_fluid();
    const double* c = term->derivatives;
    A += RT * c[kA];
    A_T += R * c[kA] + RT * c[kA_T];
    A_V += RT * c[kA_V];
    A_VT += R * c[kA_V] + RT * c[kA_VT];
    A_VV += RT * c[kA_VV];
    A_VVT += R * c[kA_VV] + RT * c[kA_VVT];
    A_VVV += RT * c[kA_VVV];
    A_VVVT += R * c[kA_VVV] + RT * c[kA_VVVT];
    A_VVVV += RT * c[kA_VVVV];
  };
  for (int k = 0; k < termCount(); ++k)
    if (interactions[k])
      add(interactions[k]);
  if (idealInteraction)
    add(idealInteraction);
}

void FluidPhase::calculate_critical_parameters()
{
  errorflag = 0;
  A = A_V = A_x = A_xx = A_xV = A_VV = A_xxx = A_xxV = A_xVV = A_VVV = 0;
  A_xxxx = A_xxxV = A_xxVV = A_xVVV = A_VVVV = 0;
  A_T = A_VT = A_xT = A_VVT = A_xVT = A_xxT = A_VVVT = A_xVVT = A_xxVT = A_xxxT = 0;
  A_VTT = A_xVTT = A_VVTT = A_xxTT = 0;
  if (n < 2) {
    // no composition variable: not a binary
    errorflag = 1;
    return;
  }
  const double RT = R * T;
  // the pure-fluid cells, by the rules of every cell
  auto addPure = [&](const double* c) {
    A += RT * c[kA];
    A_V += RT * c[kA_V];
    A_VV += RT * c[kA_VV];
    A_VVV += RT * c[kA_VVV];
    A_VVVV += RT * c[kA_VVVV];
    A_T += R * c[kA] + RT * c[kA_T];
    A_VT += R * c[kA_V] + RT * c[kA_VT];
    A_VVT += R * c[kA_VV] + RT * c[kA_VVT];
    A_VVVT += R * c[kA_VVV] + RT * c[kA_VVVT];
    A_VTT += R2 * c[kA_VT] + RT * c[kA_VTT];
    A_VVTT += R2 * c[kA_VVT] + RT * c[kA_VVTT];
  };
  for (int k = 0; k < termCount(); ++k) {
    Interaction* term = interactions[k];
    if (!term)
      continue;
    term->calculate_critical_parameters();
    if (term->failed)
      errorflag = 1;
    const double* c = term->derivatives;
    addPure(c);
    A_x += RT * c[kA_x];
    A_xx += RT * c[kA_xx];
    A_xV += RT * c[kA_xV];
    A_xxx += RT * c[kA_xxx];
    A_xxV += RT * c[kA_xxV];
    A_xVV += RT * c[kA_xVV];
    A_xxxx += RT * c[kA_xxxx];
    A_xxxV += RT * c[kA_xxxV];
    A_xxVV += RT * c[kA_xxVV];
    A_xVVV += RT * c[kA_xVVV];
    A_xT += R * c[kA_x] + RT * c[kA_xT];
    A_xVT += R * c[kA_xV] + RT * c[kA_xVT];
    A_xxT += R * c[kA_xx] + RT * c[kA_xxT];
    A_xVVT += R * c[kA_xVV] + RT * c[kA_xVVT];
    A_xxVT += R * c[kA_xxV] + RT * c[kA_xxVT];
    A_xxxT += R * c[kA_xxx] + RT * c[kA_xxxT];
    A_xVTT += R2 * c[kA_xVT] + RT * c[kA_xVTT];
    A_xxTT += R2 * c[kA_xxT] + RT * c[kA_xxTT];
  }
  if (idealInteraction) {
    idealInteraction->calculate_critical_parameters();
    addPure(idealInteraction->derivatives);
  }

  // ideal mixing R T (x0 ln x0 + x1 ln x1)
  const double x0 = x[0], x1 = x[1];
  const double mix = x0 * std::log(x0) + x1 * std::log(x1);
  const double lnRatio = std::log(x1 / x0);
  const double inv2 = 1 / (x0 * x1);
  const double inv3 = (x1 - x0) / (x0 * x0 * x1 * x1);
  A += RT * mix;
  A_T += R * mix;
  A_x += RT * lnRatio;
  A_xT += R * lnRatio;
  A_xx += RT * inv2;
  A_xxT += R * inv2;
  A_xxx += RT * inv3;
  A_xxxT += R * inv3;
  A_xxxx += 2 * RT * (x0 * x0 - x0 * x1 + x1 * x1) / (x0 * x0 * x0 * x1 * x1 * x1);
}

// ---- Residuals -----------------------------------------------------------------------------------

void FluidPhase::equationForCalculatingCriticalPoint1(double* U, double* G, double** J, int& err,
                                                      int jacobian, void*)
{
  errorflag = 0;
  if (U[0] < 50 || U[1] < 1e-10) {
    err = 1;
    return;
  }
  temperature(U[0]);
  volume(U[1]);
  calculate_critical_parameters_of_pure_fluid();
  if (errorflag) {
    err = 1;
    return;
  }
  G[0] = A_VV;
  G[1] = A_VVV;
  if (jacobian > 0 && J) {
    J[0][0] = A_VVT;
    J[0][1] = A_VVV;
    J[1][0] = A_VVVT;
    J[1][1] = A_VVVV;
  }
}

namespace {

// D2, D3 and their derivatives along one variable q (x, V or T): the derivative record
// entries with q added to each subscript.
struct BinaryCriticality {
  double D2, D3;
};

struct WithQ {
  double xxxq, VVq, xxVq, xVq, xVVq, VVVq;
};

double dD3(const FluidPhase& p, const WithQ& q)
{
  const double VV = p.A_VV, xV = p.A_xV;
  return q.xxxq * VV * VV * VV + 3 * p.A_xxx * VV * VV * q.VVq -
         3 * (q.xxVq * VV * VV * xV + 2 * p.A_xxV * VV * q.VVq * xV + p.A_xxV * VV * VV * q.xVq) +
         3 * (q.xVVq * VV * xV * xV + p.A_xVV * q.VVq * xV * xV + 2 * p.A_xVV * VV * xV * q.xVq) -
         (q.VVVq * xV * xV * xV + 3 * p.A_VVV * xV * xV * q.xVq);
}

BinaryCriticality criticality(const FluidPhase& p)
{
  const double VV = p.A_VV, xV = p.A_xV;
  return {VV * p.A_xx - xV * xV, p.A_xxx * VV * VV * VV - 3 * p.A_xxV * VV * VV * xV +
                                     3 * p.A_xVV * VV * xV * xV - p.A_VVV * xV * xV * xV};
}

double dD2dT(const FluidPhase& p)
{
  return p.A_xxT * p.A_VV + p.A_VVT * p.A_xx - 2 * p.A_xV * p.A_xVT;
}
double dD2dV(const FluidPhase& p)
{
  return p.A_xxV * p.A_VV + p.A_VVV * p.A_xx - 2 * p.A_xV * p.A_xVV;
}
double dD2dx(const FluidPhase& p)
{
  return p.A_xxx * p.A_VV + p.A_xVV * p.A_xx - 2 * p.A_xV * p.A_xxV;
}
double dD3dT(const FluidPhase& p)
{
  return dD3(p, {p.A_xxxT, p.A_VVT, p.A_xxVT, p.A_xVT, p.A_xVVT, p.A_VVVT});
}
double dD3dV(const FluidPhase& p)
{
  return dD3(p, {p.A_xxxV, p.A_VVV, p.A_xxVV, p.A_xVV, p.A_xVVV, p.A_VVVV});
}
double dD3dx(const FluidPhase& p)
{
  return dD3(p, {p.A_xxxx, p.A_xVV, p.A_xxxV, p.A_xxV, p.A_xxVV, p.A_xVVV});
}

}  // namespace

void FluidPhase::equationForCalculatingCriticalPoint2TV(double* U, double* G, double** J,
                                                        int& err, int jacobian, void*)
{
  errorflag = 0;
  if (U[0] < 0 || U[1] < 1e-10) {
    err = 1;
    return;
  }
  temperature(U[0]);
  volume(U[1]);
  calculate_critical_parameters();
  if (errorflag) {
    err = 1;
    return;
  }
  const BinaryCriticality d = criticality(*this);
  G[0] = d.D2;
  G[1] = d.D3;
  if (jacobian != 0 && J) {
    J[0][0] = dD2dT(*this);
    J[0][1] = dD2dV(*this);
    J[1][0] = dD3dT(*this);
    J[1][1] = dD3dV(*this);
  }
}

void FluidPhase::equationForCalculatingCriticalPoint2xV(double* U, double* G, double** J,
                                                        int& err, int jacobian, void*)
{
  // a phase without a second component has no mole fraction to vary
  if (U[0] < 0 || U[0] > 1 || U[1] < 1e-9 || n < 2) {
    err = 1;
    return;
  }
  composition_of_component(0, 1 - U[0]);
  composition_of_component(1, U[0]);
  volume(U[1]);
  // a term failure does not make the point invalid here
  calculate_critical_parameters();
  const BinaryCriticality d = criticality(*this);
  G[0] = d.D2;
  G[1] = d.D3;
  if (jacobian != 0 && J) {
    J[0][0] = dD2dx(*this);
    J[0][1] = dD2dV(*this);
    J[1][0] = dD3dx(*this);
    J[1][1] = dD3dV(*this);
  }
}

// ---- Searches ------------------------------------------------------------------------------------

void FluidPhase::search_a_critical_point(CriticalPointFlag flag)
{
  errorflag = 0;
  double start[2];
  if (flag == kCriticalPointTV) {
    systemSolver->_setSysEquationToSolve(
        this, equationMember(&FluidPhase::equationForCalculatingCriticalPoint2TV), 2);
    start[0] = T;
  } else if (flag == kCriticalPointXV && n >= 2) {
    systemSolver->_setSysEquationToSolve(
        this, equationMember(&FluidPhase::equationForCalculatingCriticalPoint2xV), 2);
    start[0] = x[1];
  } else {
    std::fprintf(stderr, "search_a_critical_point: no search of kind %d for this phase\n",
                 static_cast<int>(flag));
    errorflag = 1;
    return;
  }
  start[1] = V;
  systemSolver->set_initial_values(start);
  systemSolver->solve();
  if (!systemSolver->good())
    errorflag = 1;
  else
    calculate_pressure();

  // fourth-order criticality from the record of the last evaluation
  const double r = A_xV / A_VV;
  const double d = A_xxV - 2 * A_xVV * r + A_VVV * r * r;
  criticality4 = A_xxxx - 4 * A_xxxV * r + 6 * A_xxVV * r * r - 4 * A_xVVV * r * r * r +
                 A_VVVV * r * r * r * r - 3 * d * d / A_VV;
}

void FluidPhase::search_the_critical_point_of_the_pure_component()
{
  errorflag = 0;
  systemSolver->_setSysEquationToSolve(
      this, equationMember(&FluidPhase::equationForCalculatingCriticalPoint1), 2);
  double start[2] = {T, V};
  systemSolver->set_initial_values(start);
  systemSolver->set_printing_flag(1);
  systemSolver->solve();
  if (systemSolver->good()) {
    calculate_pressure();
    calculate_state_functions();
  } else {
    errorflag = 1;
  }
}

// ---- Report --------------------------------------------------------------------------------------

void FluidPhase::calculateTheCriticalPoint(char format, const char* suffix)
{
  temperature(TcEstimate);
  volume(VcEstimate);
  systemSolver->set_printing_flag(1);
  search_the_critical_point_of_the_pure_component();
  // reported and written whatever the outcome; errorflag tells
  calculate_state_functions();

  CNumericLocale c;
  std::printf("T   %12f K (%12f\u00b0C) \n", printable(T), printable(T - 273.15));
  std::printf("V   %12f cm3/mol\n", printable(1e6 * V));
  std::printf("rho %12f kg/m3\n", printable(M / V));
  std::printf("P   %12f bar\n", printable(1e-5 * P));
  std::printf("cv  %12f kJ/kg/K\n", printable(0.001 * Cv / M));
  std::printf("cp  %12f kJ/kg/K\n", printable(0.001 * Cp / M));
  std::fflush(stdout);

  const char* sfx = suffix ? suffix : "";
  std::string name;
  std::FILE* file = openFileWithSuffix("crit", sfx, "wt", name);
  if (!file)
    return;
  std::fputs(format == 1 ? "IGOR\nWAVES " : "# ", file);
  if (sfx[0] != '\0')
    std::fprintf(file,
                 "%5s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s\n",
                 "T", sfx, "V", sfx, "rho", sfx, "P", sfx, "H", sfx, "A", sfx, "U", sfx, "S", sfx,
                 "G", sfx, "Hm", sfx, "Um", sfx);
  else
    std::fprintf(file, "%5s %12s %12s %12s %12s %12s %12s %12s %12s %12s %12s\n", "T(1)", "V(2)",
                 "rho(3)", "P(4)", "H(5)", "A(6)", "U(7)", "S(8)", "G(9)", "Hm(11)", "Um(12)");
  if (format == 1)
    std::fputs("BEGIN\n", file);
  std::fprintf(file, "%12f %12f %12f %12f %12f %12f %12f %12f %12f %12f  %12f\n", printable(T),
               printable(1e6 * V), printable(M / V), printable(1e-5 * P), printable(H),
               printable(A), printable(U), printable(S), printable(G), printable(0.001 * H / M),
               printable(0.001 * U / M));
  if (format == 1)
    std::fputs("END\n", file);
  closeWrittenFile(file, name);
}

}  // namespace kaldux
