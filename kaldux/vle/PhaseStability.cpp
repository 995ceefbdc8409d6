#include "kaldux/vle/PhaseStability.h"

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

}  // namespace kaldux
