// PengRobinsonTermPhase: the volume from the cubic in Z.
#include "kaldux/eos/cubicterms/PengRobinsonTermPhase.h"

#include <cmath>
#include <vector>

#include "kaldux/eos/cubic/CubicRoots.h"

namespace kaldux {

namespace {

constexpr double R = 8.31434;         // J/(mol K)
constexpr double R2 = 69.1282496356;  // R^2
constexpr double r1 = 0.41421356237309515;  // 2^(1/2) - 1
constexpr double r2 = -1 / r1;              // -(2^(1/2) + 1)

}  // namespace

PengRobinsonTermPhase::PengRobinsonTermPhase(int kind, char dynamic)
    : ComponentCheckedPhase(2, kind, dynamic)
{
}

PengRobinsonTermPhase::~PengRobinsonTermPhase() = default;

void PengRobinsonTermPhase::resolve_cubic_equation_in_Z()
{
  errorflag = 0;
  CubicAttraction& term = cubicAttraction();
  if (!(T > 0) || !(P > 0) || !std::isfinite(T) || !std::isfinite(P) ||
      !term.evaluateMixtureParameters()) {
    errorflag = 1;
    return;
  }
  const double am = *term.a->dv(), bm = *term.b->dv(), dadT = *term.a->dv(0);
  const double RT = R * T;
  const double As = P * am / (R2 * T * T), Bs = P * bm / RT;
  const AdmissibleRoots roots =
      rootsAbove(-r1 * r2 * Bs * Bs * (1 + Bs) - As * Bs,
                 (r1 + r2) * Bs + (r1 * r2 + r1 + r2) * Bs * Bs + As, -1 - (1 + r1 + r2) * Bs,
                 Bs);
  double z = 0;
  if (!(bm > 0) || !chooseRoot(roots, phaseKind, z)) {
    errorflag = 1;
    return;
  }

  // P = RT/(V - b) - a/(p q), p = V - r1 b, q = V - r2 b
  const double v = z * RT / P;
  const double p = v - r1 * bm, q = v - r2 * bm, free = v - bm;
  const double slope = -RT / (free * free) + am * (1 / p + 1 / q) / (p * q);
  const double dPda = -1 / (p * q);
  const double dPdb = RT / (free * free) - am / (p * q) * (r1 / p + r2 / q);
  if (!std::isfinite(v) || !(slope < 0)) {
    errorflag = 1;
    return;
  }
  Z = z;
  V = v;
  dPdV = slope;
  dVdT = -(R / free + dadT * dPda) / slope;
  dVdP = 1 / slope;
  for (int i = 0; i < n; ++i)
    dVdx[i] = -(*term.a->dv(2 + i) * dPda + *term.b->dv(2 + i) * dPdb) / slope;
}

void PengRobinsonTermPhase::calculate_molar_volume()
{
  errorflag = 0;
  if (!componentsReady())
    return;
  // what a failure leaves as it was
  const double Z0 = Z, V0 = V, dZdV0 = dZdV, dZdP0 = dZdP, dPdV0 = dPdV, dVdT0 = dVdT,
               dVdP0 = dVdP;
  savedVolumeSlopes_.assign(dVdx, dVdx + n);
  calculate_fixed_parameters();
  resolve_cubic_equation_in_Z();
  if (errorflag != 0)
    return;
  evaluationError = 0;
  double f = 0, dfdV = 0;
  equationForCalculating_V_FromTP(V, f, dfdV);
  const bool failed = evaluationError != 0 || !std::isfinite(Z) || !std::isfinite(dZdV);
  evaluationError = 0;
  if (failed) {
    errorflag = 1;
    Z = Z0;
    dZdV = dZdV0;
    dZdP = dZdP0;
    dPdV = dPdV0;
    dVdT = dVdT0;
    dVdP = dVdP0;
    for (int i = 0; i < n; ++i)
      dVdx[i] = savedVolumeSlopes_[static_cast<size_t>(i)];
    volume(V0);
    return;
  }
  dPdV = (dZdV - Z / V) * R * T / V;
  dZdP = dZdV / dPdV;
}

}  // namespace kaldux
