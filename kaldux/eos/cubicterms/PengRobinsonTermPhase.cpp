// PengRobinsonTermPhase: the volume from the cubic in Z, landed on the pressure of the terms.
#include "kaldux/eos/cubicterms/PengRobinsonTermPhase.h"

#include <cmath>
#include <vector>

#include "kaldux/eos/cubic/CubicRoots.h"
#include "kaldux/eos/cubicterms/TermGraphBudget.h"
#include "kaldux/eos/cubicterms/VdWr.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;    // J/(mol K)
constexpr double R2 = 69.1282496356;  // R^2
constexpr double r1 = 0.41421356237309515;  // 2^(1/2) - 1
constexpr double r2 = -1 / r1;              // -(2^(1/2) + 1)
// Newton steps that bring the cubic's root onto the terms' pressure; a few suffice
constexpr int kMostLandingSteps = 50;

}  // namespace

PengRobinsonTermPhase::PengRobinsonTermPhase(int kind, char dynamic)
    : ComponentCheckedPhase(2, kind, dynamic)
{
}

PengRobinsonTermPhase::~PengRobinsonTermPhase() = default;

bool PengRobinsonTermPhase::refusesComponentCount(int count)
{
  return termGraphRefused(getModelName(), count);
}

// P = RT/(V - br) - a/(p q), p = V - r1 ba, q = V - r2 ba: br the repulsion's covolume, ba the
// attraction's (the same in the cubic), a and ba with their derivatives in mixture_.
bool PengRobinsonTermPhase::setVolumeSlopes(double v, double br, const double* dbrdx)
{
  const double RT = R * T, a = mixture_.a, ba = mixture_.b;
  const double p = v - r1 * ba, q = v - r2 * ba, free = v - br;
  const double slope = -RT / (free * free) + a * (1 / p + 1 / q) / (p * q);
  const double dPda = -1 / (p * q);
  const double dPdba = -a / (p * q) * (r1 / p + r2 / q);
  const double dPdbr = RT / (free * free);
  if (!std::isfinite(v) || !(free > 0) || !(slope < 0))
    return false;
  dPdV = slope;
  dVdT = -(R / free + mixture_.dadT * dPda) / slope;
  dVdP = 1 / slope;
  for (int i = 0; i < n; ++i) {
    const size_t k = static_cast<size_t>(i);
    dVdx[i] = -(mixture_.dadx[k] * dPda + mixture_.dbdx[k] * dPdba + dbrdx[i] * dPdbr) / slope;
  }
  return true;
}

void PengRobinsonTermPhase::resolve_cubic_equation_in_Z()
{
  errorflag = 0;
  CubicAttraction& term = cubicAttraction();
  if (!(T > 0) || !(P > 0) || !std::isfinite(T) || !std::isfinite(P) ||
      !term.evaluateMixtureParameters()) {
    errorflag = 1;
    return;
  }
  const double am = *term.a->dv(), bm = *term.b->dv();
  mixture_.a = am;
  mixture_.b = bm;
  mixture_.dadT = *term.a->dv(0);
  mixture_.dadx.resize(static_cast<size_t>(n));
  mixture_.dbdx.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    mixture_.dadx[static_cast<size_t>(i)] = *term.a->dv(2 + i);
    mixture_.dbdx[static_cast<size_t>(i)] = *term.b->dv(2 + i);
  }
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
  // the cubic's own slopes: both covolumes are the attraction's
  const double v = z * RT / P;
  if (!setVolumeSlopes(v, bm, mixture_.dbdx.data())) {
    errorflag = 1;
    return;
  }
  Z = z;
  V = v;
}

// Newton on the terms' pressure from the cubic's root: where the repulsion's covolume differs
// from the attraction's (or a dynamic-pressure term adds), the root of the cubic misses P.
// Each step stays above the repulsion's covolume br. False when a term fails, the state is
// mechanically unstable, or the steps do not settle.
bool PengRobinsonTermPhase::landOnTermsPressure(double br)
{
  double v = V;
  for (int step = 0;; ++step) {
    evaluationError = 0;
    double f = 0, dfdV = 0;
    equationForCalculating_V_FromTP(v, f, dfdV);
    if (evaluationError != 0 || !std::isfinite(Z) || !std::isfinite(dZdV) ||
        !std::isfinite(f) || !(dfdV < 0))
      return false;
    // rounding of the pressure, whose repulsive and attractive parts nearly cancel in a liquid
    if (std::fabs(f) <= 1e-12 * (std::fabs(P) + R * T / v))
      return true;
    double next = v - f / dfdV;
    if (!(next > br))
      next = 0.5 * (v + br);
    if (std::fabs(next - v) <= 4e-16 * v)
      return true;
    if (step == kMostLandingSteps)
      return false;
    v = next;
  }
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
  auto restore = [&] {
    errorflag = 1;
    evaluationError = 0;
    Z = Z0;
    dZdV = dZdV0;
    dZdP = dZdP0;
    dPdV = dPdV0;
    dVdT = dVdT0;
    dVdP = dVdP0;
    for (int i = 0; i < n; ++i)
      dVdx[i] = savedVolumeSlopes_[static_cast<size_t>(i)];
    volume(V0);
  };
  calculate_fixed_parameters();
  resolve_cubic_equation_in_Z();
  if (errorflag != 0)
    return;
  VdWr& repulsion = *static_cast<VdWr*>(interactions[0]);
  if (!repulsion.evaluateCovolume()) {
    restore();
    return;
  }
  const double br = *repulsion.b->dv();
  repulsionSlopes_.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    repulsionSlopes_[static_cast<size_t>(i)] = *repulsion.b->dv(2 + i);
  if (!landOnTermsPressure(br) || !setVolumeSlopes(V, br, repulsionSlopes_.data())) {
    restore();
    return;
  }
  dPdV = (dZdV - Z / V) * R * T / V;
  dZdP = dZdV / dPdV;
}

}  // namespace kaldux
