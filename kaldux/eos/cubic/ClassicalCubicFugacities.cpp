// ClassicalCubic: fugacities with their T, P, V and x derivatives, and the residual state
// functions.
//
// With E1 = V_eos - delta1 b, E2 = V_eos - delta2 b:
//   L = ln(E1/E2)/(delta1 - delta2)          (its V_eos derivative M, its b derivative N),
//   M = (1/E1 - 1/E2)/(delta1 - delta2),  N = -(delta1/E1 - delta2/E2)/(delta1 - delta2).
#include <cmath>

#include "kaldux/eos/cubic/ClassicalCubic.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;  // J/(mol K)

struct LogTerms {
  double L, M, N;
};

LogTerms logTerms(double Veos, double b, double delta1, double delta2)
{
  const double E1 = Veos - delta1 * b, E2 = Veos - delta2 * b, d = delta1 - delta2;
  return {std::log(E1 / E2) / d, (1 / E1 - 1 / E2) / d, -(delta1 / E1 - delta2 / E2) / d};
}

}  // namespace

// Infinite-pressure excess Gibbs energy of the mixing rule, with alpha_i = a_ii/b_ii:
//   gE = C (sum_i x_i alpha_i - a/b)/(R T),
// its activity coefficients ln gamma_i = dgE/dx_i + gE - sum_j x_j dgE/dx_j, and
//   ln phi_i = beta_i (Z_e - 1) - ln(P (V_eos - b)/(R T)) + K_i L - c_i P/(R T),
// beta_i = (db/dx_i)/b - 1, K_i = alpha_i/(R T) - ln gamma_i/C = (a/b + d(a/b)/dx_i)/(R T),
// Z_e = P V_eos/(R T).
void ClassicalCubic::calculate_fugacities()
{
  calculate_pressure();
  if (errorflag != 0)
    return;
  if (!(P > 0)) {
    errorflag = 1;
    return;
  }
  const double RT = R * T;
  const double C = excess_scale;
  double sumAlpha = 0, sumAlphaT = 0;
  for (int i = 0; i < n; ++i) {
    const double alpha = aob_ij[ij(i, i)], alphaT = daobij_dT[ij(i, i)];
    sumAlpha += x[i] * alpha;
    sumAlphaT += x[i] * (alphaT - alpha / T);
  }
  gE = C * (sumAlpha - a_over_b) / RT;
  dgE_dT = C * (sumAlphaT - (daob_dT - a_over_b / T)) / RT;
  double sumX = 0, sumXT = 0;
  for (int i = 0; i < n; ++i) {
    const size_t s = static_cast<size_t>(i);
    const double alpha = aob_ij[ij(i, i)], alphaT = daobij_dT[ij(i, i)];
    dgE_dx[s] = C * (alpha - daob_dx[s]) / RT;
    d2gE_dTdx[s] = C * (daob_dx[s] / T - d2aob_dTdx[s] + alphaT - alpha / T) / RT;
    for (int j = 0; j < n; ++j)
      d2gE_dx2[ij(i, j)] = -C * d2aob_dx2[ij(i, j)] / RT;
    sumX += x[i] * dgE_dx[s];
    sumXT += x[i] * d2gE_dTdx[s];
  }
  // cubicWork: sum_j x_j d2gE/dx_j dx_k per column k
  for (int k = 0; k < n; ++k) {
    double s = 0;
    for (int j = 0; j < n; ++j)
      s += x[j] * d2gE_dx2[ij(j, k)];
    cubicWork[k] = s;
  }
  for (int i = 0; i < n; ++i) {
    const size_t s = static_cast<size_t>(i);
    ln_gamma[s] = dgE_dx[s] + gE - sumX;
    dln_gamma_dT[s] = d2gE_dTdx[s] + dgE_dT - sumXT;
    for (int k = 0; k < n; ++k)
      dln_gamma_dx[ij(i, k)] = d2gE_dx2[ij(i, k)] - cubicWork[k];
  }

  const double Ze = P * V_eos / RT;
  const double lnZB = std::log(P * (V_eos - b) / RT);
  const LogTerms t = logTerms(V_eos, b, delta1, delta2);
  auto K = [&](int i) {
    return aij[ij(i, i)] / (bij[ij(i, i)] * RT) - ln_gamma[static_cast<size_t>(i)] / C;
  };
  // cubicWork: ln phi, kept only when every value is a number
  for (int i = 0; i < n; ++i) {
    const double beta = db_dx[static_cast<size_t>(i)] / b - 1;
    cubicWork[i] = beta * (Ze - 1) - lnZB + K(i) * t.L - ci[static_cast<size_t>(i)] * P / RT;
    if (!std::isfinite(cubicWork[i])) {
      errorflag = 1;
      return;
    }
  }
  for (int i = 0; i < n; ++i) {
    ln_phi[static_cast<size_t>(i)] = cubicWork[i];
    fugcoef[i] = std::exp(cubicWork[i]);
    fugacity[i] = P * x[i] * fugcoef[i];
  }

  // Derivatives at constant P (T), T (P, V) and T, P (x), V_eos moving with dVeos_* of the
  // last volume solve. G_V and G_b: derivatives of ln phi_i in V_eos and in b.
  for (int i = 0; i < n; ++i) {
    const size_t s = static_cast<size_t>(i);
    const double f = fugacity[i];
    const double beta = db_dx[s] / b - 1;
    const double Ki = K(i);
    const double GV = beta * P / RT - 1 / (V_eos - b) + Ki * t.M;
    const double Gb = -(db_dx[s] / (b * b)) * (Ze - 1) + 1 / (V_eos - b) + Ki * t.N;
    const double aii = aij[ij(i, i)], bii = bij[ij(i, i)];
    dfugacitydT[i] =
        f * (-aii * t.L / (bii * R * T * T) - beta * P * V_eos / (R * T * T) + 1 / T +
             ci[s] * P / (R * T * T) - c1[s] * P / RT + dVeos_dT * GV +
             (daij_dT[ij(i, i)] / (bii * RT) - dln_gamma_dT[s] / C) * t.L);
    dfugacitydP[i] = f * (beta * V_eos / RT - ci[s] / RT + dVeos_dP * GV);
    dfugacitydV[i] = dfugacitydP[i] * dPdV;
    for (int k = 0; k < n; ++k) {
      const size_t sk = static_cast<size_t>(k);
      dfugacitydx[i][k] = f * (dVeos_dx[sk] * GV + db_dx[sk] * Gb +
                               (d2b_dx2[ij(i, k)] / b) * (Ze - 1) -
                               (dln_gamma_dx[ij(i, k)] / C) * t.L);
      if (k == i)
        dfugacitydx[i][k] += P * fugcoef[i];
    }
  }
}

// Residual H and S relative to the ideal gas at the same T and P, with q = (a - T da/dT)/b:
//   H = P V_eos - R T + q L - P (c - T dc/dT),
//   S = R ln(P (V_eos - b)/(R T)) - (da/dT/b) L + P dc/dT;
// A referred to the ideal gas at (T, 1 m3/mol), of the untranslated cubic at V_eos (the
// translation moves the volume, not the Helmholtz energy), and G = A + P V.
void ClassicalCubic::calculate_state_functions()
{
  if (!startOperation())
    return;
  const double Vb = V_eos - b;
  if (!(T > 0) || !(P > 0) || !(Vb > 0)) {
    errorflag = 1;
    return;
  }
  const double RT = R * T;
  const LogTerms t = logTerms(V_eos, b, delta1, delta2);
  const double q = (a - T * da_dT) / b;
  const double h = P * V_eos - RT + q * t.L - P * (c - T * dc_dT);
  const double s = R * std::log(P * Vb / RT) - (da_dT / b) * t.L + P * dc_dT;
  const double helmholtz = -RT * std::log(Vb) + a / ((delta2 - delta1) * b) *
                                                     std::log((V_eos - delta2 * b) /
                                                              (V_eos - delta1 * b));
  if (!std::isfinite(h) || !std::isfinite(s) || !std::isfinite(helmholtz)) {
    errorflag = 1;
    return;
  }
  H = h;
  S = s;
  A = helmholtz;
  G = A + P * V;
  for (int i = 0; i < n; ++i) {
    const size_t k = static_cast<size_t>(i);
    dHdx[i] = P * dVeos_dx[k] + ((da_dx[k] - T * d2a_dTdx[k] - db_dx[k] * q) / b) * t.L +
              q * (t.M * dVeos_dx[k] + t.N * db_dx[k]) - P * c0[k];
  }
}

}  // namespace kaldux
