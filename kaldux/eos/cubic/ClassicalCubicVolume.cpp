// ClassicalCubic: the volume solve at given (T, P), the pressure at given (T, V) and the
// pseudo-critical point.
#include <cmath>
#include <cstdio>

#include "kaldux/eos/cubic/ClassicalCubic.h"
#include "kaldux/eos/cubic/CubicRoots.h"
#include "kaldux/numeric/Solver.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;    // J/(mol K)
constexpr double R2 = 69.1282496356;  // R^2

}  // namespace

void ClassicalCubic::calculate_molar_volume()
{
  if (!startOperation())
    return;
  calculate_parameters_of_pure_components();
  calculate_mixing_parameters();
  resolve_cubic_equation_in_Z();
  if (errorflag == 0)
    calculateBulkMolarWeight();
}

// With A* = a P/(RT)^2 and B* = b P/(RT), Z = P V_eos/(RT) solves
//   Z^3 + k2 Z^2 + k1 Z + k0 = 0,
//   k2 = -1 - (1 + delta1 + delta2) B*,
//   k1 = A* + (delta1 + delta2) B* + (delta1 delta2 + delta1 + delta2) B*^2,
//   k0 = -delta1 delta2 B*^2 (1 + B*) - A* B*.
// Only roots above B* (V_eos > b) count. One root: taken, and the phase kind is reclassified
// below the pseudo-critical temperature (the isotherm rises at Vc* = Zc b/Omega_b): liquid
// when V_eos <= Vc*, vapour otherwise; the new kind stays. Several: the vapour takes the
// largest, the liquid the smallest; any other kind fails, as does a cubic without root.
void ClassicalCubic::resolve_cubic_equation_in_Z()
{
  errorflag = 0;
  if (!(T > 0) || !(P > 0) || !(b > 0)) {
    errorflag = 1;
    return;
  }
  const double RT = R * T;
  const double As = a * P / (R2 * T * T);
  const double Bs = b * P / RT;
  const double sum = delta1 + delta2, product = delta1 * delta2;
  const AdmissibleRoots roots =
      rootsAbove(-product * Bs * Bs * (1 + Bs) - As * Bs,
                 As + sum * Bs + (product + sum) * Bs * Bs, -1 - (1 + sum) * Bs, Bs);
  double z = 0;
  if (!chooseRoot(roots, phaseKind, z)) {
    errorflag = 1;
    return;
  }
  int kind = phaseKind;
  double vc = pseudo_Vc;
  if (roots.count == 1) {
    vc = Zc * b / Omega_b;
    const double e1 = vc - delta1 * b, e2 = vc - delta2 * b;
    const double slope = -RT / ((vc - b) * (vc - b)) + a * (1 / e1 + 1 / e2) / (e1 * e2);
    if (slope > 0)
      kind = z * RT / P <= vc ? kLiquid : kVapour;
  }

  const double Veos = z * RT / P;
  const double Vb = Veos - b, E1 = Veos - delta1 * b, E2 = Veos - delta2 * b;
  const double slope = -RT / (Vb * Vb) + a * (1 / E1 + 1 / E2) / (E1 * E2);
  const double dPda = -1 / (E1 * E2);
  const double dPdb = RT / (Vb * Vb) - (delta1 / E1 + delta2 / E2) * a / (E1 * E2);
  const double dVdT_eos = -(R / Vb + da_dT * dPda) / slope;
  const double dVdP_eos = 1 / slope;
  if (!std::isfinite(Veos) || !std::isfinite(dVdT_eos) || !std::isfinite(dVdP_eos)) {
    errorflag = 1;
    return;
  }

  Z = z;
  phaseKind = kind;
  pseudo_Vc = vc;
  V_eos = Veos;
  dVeos_dT = dVdT_eos;
  dVeos_dP = dVdP_eos;
  dPdV = slope;
  for (int i = 0; i < n; ++i) {
    const size_t s = static_cast<size_t>(i);
    dVeos_dx[s] = -(da_dx[s] * dPda + db_dx[s] * dPdb) / slope;
    dVdx[i] = dVeos_dx[s] - ci[s];
  }
  V = V_eos - c;
  dVdT = dVeos_dT - dc_dT;
  dVdP = dVeos_dP;
}

// P = R T/(V_eos - b) - a/((V_eos - delta1 b)(V_eos - delta2 b)) at V_eos = V + c. The
// derivatives are those at constant translated V: the translation's T and x dependence
// enters through dP/dV_eos.
void ClassicalCubic::calculate_pressure()
{
  if (!startOperation())
    return;
  calculate_parameters_of_pure_components();
  calculate_mixing_parameters();
  const double Veos = V + c;
  const double Vb = Veos - b, E1 = Veos - delta1 * b, E2 = Veos - delta2 * b;
  if (!(T > 0) || !(Vb > 0) || !(E1 * E2 > 0)) {
    errorflag = 1;
    return;
  }
  const double RT = R * T;
  const double pressure = RT / Vb - a / (E1 * E2);
  const double slope = -RT / (Vb * Vb) + a * (1 / E1 + 1 / E2) / (E1 * E2);
  if (!std::isfinite(pressure) || !std::isfinite(slope) || slope == 0) {
    errorflag = 1;
    return;
  }
  P = pressure;
  V_eos = Veos;
  Z = P * V / RT;
  dPdV = slope;
  dPdT = R / Vb - da_dT / (E1 * E2) + slope * dc_dT;
  dZdV = (P + V * dPdV) / RT;
  dZdP = dZdV / dPdV;
  dVdP = 1 / dPdV;
  const double dPdb = RT / (Vb * Vb) - (delta1 / E1 + delta2 / E2) * a / (E1 * E2);
  for (int i = 0; i < n; ++i) {
    const size_t s = static_cast<size_t>(i);
    dPdx[i] = dPdb * db_dx[s] - da_dx[s] / (E1 * E2) + slope * ci[s];
    dVdx[i] = -dPdx[i] / dPdV;
  }
}

double ClassicalCubic::equationForPseudoCriticalPoint(double t, void*)
{
  if (!(t > 0)) {
    evaluationError = 1;
    return 0;
  }
  temperature(t);
  calculate_parameters_of_pure_components();
  calculate_mixing_parameters();
  return a / (b * t) - R * Omega_a / Omega_b;
}

// The temperature at which the mixture's a/(b R T) equals the critical value Omega_a/Omega_b
// of the pure fluid, by a secant solve from 100 K and 150 K.
void ClassicalCubic::calculate_the_pseudo_critical_point(double& Tc, double& Pc, double& Vc_)
{
  Tc = Pc = Vc_ = 0;
  if (!startOperation())
    return;
  const double T0 = T;
  Secant secant;
  secant._setEquationToSolve(this,
                             equationMember(&ClassicalCubic::equationForPseudoCriticalPoint),
                             nullptr);
  secant.set_initial_values(100, 150);
  secant.set_epsilon(0.001);
  secant.set_maximum_number_of_iterations(20);
  calculate_parameters_of_pure_components();
  calculate_mixing_parameters();
  const double vc = Zc * b / Omega_b;
  const double root = secant.solve();
  const bool solved = secant.good() && std::isfinite(root) && root > 0 && vc > 0;
  temperature(T0);
  calculate_parameters_of_pure_components();
  calculate_mixing_parameters();
  if (!solved) {
    errorflag = 1;
    std::fprintf(stderr, "%s: the pseudo-critical temperature has not been found\n",
                 getModelName());
    return;
  }
  pseudo_Vc = vc;
  pseudo_Tc = root;
  pseudo_Pc = Omega_b * R * root / b;
  Tc = pseudo_Tc;
  Pc = pseudo_Pc;
  Vc_ = pseudo_Vc;
}

}  // namespace kaldux
