/*
 * Converts between depth and pressure by one linear law and its inverse, answering NaN for input
 * outside their domain.
 */
#include "gui/app/RockColumn.h"

#include <cmath>
#include <limits>

namespace tavol {

namespace {

bool isPositive(double x)
{
  return std::isfinite(x) && x > 0;
}

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

}  // namespace

double pressureAtDepth(double surfaceBar, double rho, double g, double h)
{
  if (!isPositive(rho) || !isPositive(g) || !std::isfinite(h) || !(h >= 0) ||
      !std::isfinite(surfaceBar))
    return kNone;
  // The factor 0.01 joins 1000 kg/m3 per g/cm3 with 1e-5 bar per Pa: 2.7 g/cm3, 9.81 m/s2 and 1000
  // m add 264.87 bar.
  return surfaceBar + 0.01 * rho * g * h;
}

double depthOfPressure(double surfaceBar, double rho, double g, double Pbar)
{
  if (!isPositive(rho) || !isPositive(g) || !std::isfinite(Pbar) || !std::isfinite(surfaceBar) ||
      !(Pbar >= surfaceBar))
    return kNone;
  return 100 * (Pbar - surfaceBar) / (rho * g);
}

}  // namespace tavol
