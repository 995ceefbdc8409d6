// Latent-heat terms of the magma that exchanges heat with the water of a water model.
#include <algorithm>
#include <cmath>

#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

// Molten fraction of the magma at T (K) between the solidus and the liquidus.
double moltenFraction(double T, double Tsol, double Tliq)
{
  if (T <= Tsol)
    return 0.0;
  if (T >= Tliq)
    return 1.0;
  return (T - Tsol) / (Tliq - Tsol);
}

}  // namespace

double WaterEOS::calculateLatentHeatTerm(double a, double b) const
{
  const double L = magmaLatentHeat;
  if (L == 0.0)
    return 0.0;
  if (magmaTsol == magmaTliq) {
    if (a < magmaTsol && b > magmaTliq)
      return L;
    if (a >= magmaTliq && b <= magmaTsol)
      return -L;
    return 0.0;
  }
  // L (f(b) - f(a))
  return L * (moltenFraction(b, magmaTsol, magmaTliq) - moltenFraction(a, magmaTsol, magmaTliq));
}

double WaterEOS::calculateLatentHeatEntropicTerm(double a, double b) const
{
  const double L = magmaLatentHeat;
  if (L == 0.0)
    return 0.0;
  if (magmaTsol == magmaTliq) {
    if (a < magmaTsol && b > magmaTliq)
      return L / magmaTsol;
    if (a >= magmaTliq && b <= magmaTsol)
      return -L / magmaTsol;
    return 0.0;
  }
  const double lo = std::min(magmaTsol, magmaTliq);
  const double hi = std::max(magmaTsol, magmaTliq);
  const double ga = std::clamp(a, lo, hi);
  const double gb = std::clamp(b, lo, hi);
  if (ga == gb || !(ga > 0.0) || !(gb > 0.0))
    return 0.0;  // both on one side outside the interval (or no temperature to take)
  // L / (Tliq - Tsol) ln(g(b) / g(a))
  return L / (magmaTliq - magmaTsol) * std::log(gb / ga);
}

}  // namespace kaldux
