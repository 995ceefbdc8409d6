#include "gui/app/SolvedState.h"

#include <cmath>

#include "kaldux/water/WaterEOS.h"

namespace tavol {

namespace {

bool isSound(const kaldux::WaterEOS& w, double Pbar)
{
  const double target = 1e5 * Pbar;
  return !w.errorflag && w.V > 0 && std::isfinite(w.V) && std::isfinite(w.U) &&
         std::isfinite(w.H) && std::isfinite(w.S) && w.dPdV < 0 &&
         std::fabs(w.P - target) <= 1e-5 * std::fabs(target) + 1;
}

}  // namespace

bool ensureSoundState(kaldux::WaterEOS& w, double Pbar)
{
  if (isSound(w, Pbar))
    return true;
  if (w.phaseKind != kaldux::kLiquid)
    return false;
  using kaldux::WaterEOS;
  const double T = w.T;
  w.Vl0 = T < WaterEOS::kTc ? WaterEOS::kMolarMass / WaterEOS::saturatedLiquidDensityWagnerPruss(T)
                            : 1.8e-5;
  w.pressure(Pbar);
  w.calculate_molar_volume();
  w.calculate_state_functions();
  return isSound(w, Pbar);
}

}  // namespace tavol
