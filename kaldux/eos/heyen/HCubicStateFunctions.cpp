// HCubic: residual state functions of P = R T/(V - b) - a/(V^2 + (b + c) V - b c).
//
// With d = sqrt(b^2 + 6 b c + c^2) the attraction denominator is (V - e1)(V - e2),
// e1,2 = (-(b + c) +- d)/2, and the residual Helmholtz energy at (T, V) is
//   A^r = -R T ln(1 - b/V) + a L,  L = ln((2V + b + c - d)/(2V + b + c + d))/d.
#include <cmath>

#include "kaldux/eos/heyen/HCubic.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;  // J/(mol K)

}  // namespace

// H = A^r - T dA^r/dT + P V - R T and G^r = A^r + P V - R T - R T ln Z relative to the ideal
// gas at (T, P), S = (H - G^r)/T; A = A^r - R T ln V and G = A + P V referred to the ideal gas
// at (T, 1 m3/mol). dA^r/dT holds da/dT and, through b and d, db/dT.
void HCubic::calculate_state_functions()
{
  if (!startOperation())
    return;
  const double b = b_mix, c = c_mix, a = a_mix;
  if (!(T > 0) || !(P > 0) || !(V > b)) {
    errorflag = 1;
    return;
  }
  const double RT = R * T;
  const double d = std::sqrt(b * b + 6 * b * c + c * c);
  const double u = 2 * V + b + c - d, w = 2 * V + b + c + d;
  const double L = std::log(u / w) / d;
  const double dd_db = (b + 3 * c) / d;
  const double dL_db = -dd_db / d * L + ((1 - dd_db) / u - (1 + dd_db) / w) / d;
  const double lnFree = std::log(1 - b / V);
  const double Ar = -RT * lnFree + a * L;
  const double Ar_T = -R * lnFree + RT * db_mix_dT / (V - b) + da_mix_dT * L + a * dL_db * db_mix_dT;
  const double h = Ar - T * Ar_T + P * V - RT;
  const double Gr = Ar + P * V - RT - RT * std::log(P * V / RT);
  const double helmholtz = Ar - RT * std::log(V);
  if (!std::isfinite(h) || !std::isfinite(Gr) || !std::isfinite(helmholtz)) {
    errorflag = 1;
    return;
  }
  H = h;
  S = (h - Gr) / T;
  A = helmholtz;
  G = A + P * V;
}

}  // namespace kaldux
