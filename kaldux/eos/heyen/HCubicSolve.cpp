// HCubic: the per-component and mixture parameters, the cubic in Z, the pressure, the
// fugacities and the pseudo-critical point.
#include <cmath>
#include <cstdio>

#include "kaldux/eos/cubic/CubicComponents.h"
#include "kaldux/eos/cubic/CubicRoots.h"
#include "kaldux/eos/heyen/HCubic.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;    // J/(mol K)
constexpr double R2 = 69.1282496356;  // R^2

}  // namespace

double HCubic::attractionScale() const
{
  return P / (R2 * T * T);
}

void HCubic::deriveCriticalParameters(int i)
{
  ac[i] = Omega_a * R2 * Tc[i] * Tc[i] / Pc[i];
  bc[i] = Omega_b * R * Tc[i] / Pc[i];
  cc[i] = Omega_c * R * Tc[i] / Pc[i];
}

void HCubic::reducePureParameters()
{
  for (int i = 0; i < n; ++i) {
    Ai[i] = a_T[i] * P / (R2 * T * T);
    Bi[i] = b_T[i] * P / (R * T);
    Ci[i] = c_T[i] * P / (R * T);
  }
}

void HCubic::reduceMixtureParameters()
{
  const double scaleA = attractionScale(), scaleB = P / (R * T);
  Amix = a_mix * scaleA;
  Bmix = b_mix * scaleB;
  Cmix = c_mix * scaleB;
  for (int i = 0; i < n; ++i)
    Si[i] *= scaleA;
}

// alpha = (1 + m (1 - sqrt(T/Tc)))^2; b and c do not depend on T.
void HCubic::calculate_parameters_of_pure_components()
{
  for (int i = 0; i < n; ++i) {
    const SoaveAlpha s = soaveAlpha(T, Tc[i], m[i]);
    a_T[i] = ac[i] * s.alpha;
    da_T_dT[i] = ac[i] * s.dalpha;
    b_T[i] = bc[i];
    db_T_dT[i] = 0;
    c_T[i] = cc[i];
  }
  reducePureParameters();
}

// a = sum_ij x_i x_j a_ij with a_ij = sqrt(a_i a_j)(1 - kaij), S_i = sum_j x_j a_ij (reduced
// with a); b and c linear. The rule is applied to the SI parameters, so that it holds at any
// pressure, and reduced afterwards.
void HCubic::calculate_mixing_parameters()
{
  a_mix = da_mix_dT = b_mix = db_mix_dT = c_mix = 0;
  for (int i = 0; i < n; ++i) {
    double s = 0, ds = 0;
    for (int j = 0; j < n; ++j) {
      const double aij = std::sqrt(a_T[i] * a_T[j]) * (1 - kaij[ij(i, j)]);
      s += x[j] * aij;
      ds += x[j] * aij * (da_T_dT[i] / a_T[i] + da_T_dT[j] / a_T[j]) / 2;
    }
    Si[i] = s;
    a_mix += x[i] * s;
    da_mix_dT += x[i] * ds;
    b_mix += x[i] * b_T[i];
    db_mix_dT += x[i] * db_T_dT[i];
    c_mix += x[i] * c_T[i];
  }
  reduceMixtureParameters();
}

// Z^3 + (C - 1) Z^2 + (A - 2 B C - B^2 - B - C) Z + (B^2 C + B C - A B) = 0; only roots above B
// count. Several: the vapour takes the largest, the liquid the smallest; any other kind
// fails, as does a cubic without root above B.
void HCubic::resolve_cubic_equation_in_Z()
{
  errorflag = 0;
  if (!(T > 0) || !(P > 0) || !(Bmix > 0)) {
    errorflag = 1;
    return;
  }
  const double A = Amix, B = Bmix, C = Cmix;
  double z = 0;
  if (!chooseRoot(rootsAbove(B * B * C + B * C - A * B, A - 2 * B * C - B * B - B - C, C - 1, B),
                  phaseKind, z)) {
    errorflag = 1;
    return;
  }
  const double volume = z * R * T / P;
  if (!std::isfinite(volume)) {
    errorflag = 1;
    return;
  }
  Z = z;
  V = volume;
}

void HCubic::calculate_molar_volume()
{
  if (!startOperation())
    return;
  calculate_parameters_of_pure_components();
  calculate_mixing_parameters();
  resolve_cubic_equation_in_Z();
  if (errorflag != 0)
    return;
  calculateBulkMolarWeight();
  calculate_fugacities();
}

// P = R T/(V - b) - a/(V^2 + (b + c) V - b c) from the SI mixture parameters, at any stored
// pressure.
void HCubic::calculate_pressure()
{
  if (!startOperation())
    return;
  calculate_parameters_of_pure_components();
  calculate_mixing_parameters();
  const double denominator = V * V + (b_mix + c_mix) * V - b_mix * c_mix;
  const double pressure = R * T / (V - b_mix) - a_mix / denominator;
  if (!(T > 0) || !(V > b_mix) || !(denominator > 0) || !std::isfinite(pressure)) {
    errorflag = 1;
    return;
  }
  P = pressure;
}

void HCubic::calculate_fugacities()
{
  if (!startOperation())
    return;
  for (int i = 0; i < n; ++i)
    share_[i] = 2 * Si[i] / Amix;
  fugacitiesFromShares(share_);
}

// With d = sqrt(B^2 + 6 B C + C^2), L = ln[(2Z + B + C + d)/(2Z + B + C - d)] and
// e_i = [(B + 3C) Bi + (C + 3B) Ci]/d^2 (the composition derivative of d, over d). The factor
// 1/(Z - B) - 1 stands for A/(Z^2 + (B + C) Z - B C), equal on the cubic's root.
void HCubic::fugacitiesFromShares(const std::vector<double>& q)
{
  const double A = Amix, B = Bmix, C = Cmix;
  const double d = std::sqrt(B * B + 6 * B * C + C * C);
  const double L = std::log((2 * Z + B + C + d) / (2 * Z + B + C - d));
  if (!(Z > B) || !(P > 0) || !std::isfinite(L) || !(d > 0)) {
    errorflag = 1;
    return;
  }
  for (int i = 0; i < n; ++i) {
    const double e = ((B + 3 * C) * Bi[i] + (C + 3 * B) * Ci[i]) / (d * d);
    cubicWork[i] = -std::log(Z - B) - A * (q[i] - e) * L / d + Bi[i] / (Z - B) +
                   ((Bi[i] + Ci[i] - (B + C) * e) / 2 - Z * e) * (1 / (Z - B) - 1);
    if (!std::isfinite(cubicWork[i])) {
      errorflag = 1;
      return;
    }
  }
  for (int i = 0; i < n; ++i) {
    fugcoef[i] = std::exp(cubicWork[i]);
    fugacity[i] = x[i] * P * fugcoef[i];
  }
}

double HCubic::equation(double t, void*)
{
  if (!(t > 0)) {
    evaluationError = 1;
    return 0;
  }
  temperature(t);
  calculate_parameters_of_pure_components();
  calculate_mixing_parameters();
  return a_mix / (b_mix * R * t) - Omega_a / Omega_b;
}

// a/(b R T) = Omega_a/Omega_b by a secant solve from 100 K and 150 K; zc of the mixture from
// its b and c at that temperature (for a pure component (1 - Omega_c)/3).
void HCubic::calculate_the_pseudo_critical_point(double& Tc_, double& Pc_, double& Vc_)
{
  Tc_ = Pc_ = Vc_ = 0;
  if (!startOperation())
    return;
  const double T0 = T;
  secant.set_initial_values(100, 150);
  const double root = secant.solve();
  bool solved = secant.good() && std::isfinite(root) && root > 0;
  double zc = 0, vc = 0, pc = 0;
  if (solved) {
    temperature(root);
    calculate_parameters_of_pure_components();
    calculate_mixing_parameters();
    zc = (1 - Omega_b * c_mix / b_mix) / 3;
    vc = zc * b_mix / Omega_b;
    pc = zc * R * root / vc;
    solved = std::isfinite(pc) && vc > 0 && pc > 0;
  }
  temperature(T0);
  calculate_parameters_of_pure_components();
  calculate_mixing_parameters();
  if (!solved) {
    errorflag = 1;
    std::fprintf(stderr, "%s: the pseudo-critical temperature has not been found\n",
                 getModelName());
    return;
  }
  Tc_ = root;
  Pc_ = pc;
  Vc_ = vc;
}

}  // namespace kaldux
