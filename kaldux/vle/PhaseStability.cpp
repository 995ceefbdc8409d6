#include "kaldux/vle/PhaseStability.h"

#include <cmath>

#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/GibbsHessian.h"

namespace kaldux {

bool isStablePhase(const FluidPhase& p)
{
  if (!(p.dPdV < 0))
    return false;
  GibbsHessian h;
  if (!gibbsHessian(p, h))
    return false;
  // a pure phase is judged on dP/dV alone
  return h.m == 0 || positiveDefinite(h.H, h.m);
}

double tangentPlaneDistance(FluidPhase& p, int kind, double w1, double T, double Pbar,
                            const double lnf[2])
{
  p.set_the_phase_as(kind);
  setBinaryComposition(p, w1);
  p.temperature(T);
  p.pressure(Pbar);
  p.errorflag = 0;
  p.calculate_molar_volume();
  if (p.errorflag)
    return NAN;
  p.calculate_fugacities();
  if (p.errorflag)
    return NAN;
  const double w[2] = {1 - w1, w1};
  double D = 0;
  for (int i = 0; i < 2; ++i)
    if (w[i] > 0)  // an absent component takes no part
      D += w[i] * (std::log(p.fugacity[i]) - lnf[i]);
  return D;
}

TrialPhase lowestTrialPhase(FluidPhase& p, double T, double Pbar, const double lnf[2], int steps,
                            TrialPhase* grid)
{
  TrialPhase lowest;
  for (int k = 0; k <= steps; ++k) {
    const double w1 = static_cast<double>(k) / steps;
    for (int trialKind : {kLiquid, kVapour}) {
      const double D = tangentPlaneDistance(p, trialKind, w1, T, Pbar, lnf);
      if (grid)
        grid[(trialKind == kLiquid ? 0 : steps + 1) + k] = {D, w1, p.V, trialKind};
      if (D < lowest.distance)  // no number: no trial
        lowest = {D, w1, p.V, trialKind};
    }
  }
  return lowest;
}

}  // namespace kaldux
