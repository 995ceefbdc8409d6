#include "kaldux/water/SpinodalNote.h"

#include <cmath>
#include <limits>

#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/VapourOfWater.h"

namespace kaldux {

double spinodalPressureBar(WaterEOS& w, double t, int kind)
{
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  if (!(t < w.criticalTemperature))
    return nan;
  // its saturation and the states of the march are trial points, no states asked for
  const SolveInProgress solving;
  w.errorflag = 0;
  w.calculateTheSaturationPressure(t);
  if (w.errorflag || !(w.P > 0) || !(w.Vl > 0) || !(w.Vv > w.Vl)) {
    w.errorflag = 0;
    return nan;
  }
  const bool vapour = kind == kVapour;
  // the pressure along the isotherm, turned so that the spinodal is its highest point
  const double sign = vapour ? 1 : -1;
  const auto height = [&w, t, sign](double v) {
    w.errorflag = 0;
    w.temperature(t);
    w.volume(v);
    w.calculate_pressure();
    return w.errorflag || !std::isfinite(w.P) ? -INFINITY : sign * w.P;
  };
  // march from the stable side in steps of 0.2 % until the height falls
  const double step = vapour ? 1 / 1.002 : 1.002;
  double a = vapour ? 4 * w.Vv : w.Vl, b = a * step, c = b * step;
  double hb = height(b);
  constexpr int kMostSteps = 20000;
  int k = 0;
  for (; k < kMostSteps && height(c) > hb; ++k) {
    a = b;
    b = c;
    c *= step;
    hb = height(b);
  }
  if (k == kMostSteps || !std::isfinite(hb)) {
    w.errorflag = 0;
    return nan;
  }
  // the highest point between a and c, by golden sections
  const double g = 0.5 * (std::sqrt(5.0) - 1);
  double x1 = c - g * (c - a), x2 = a + g * (c - a);
  double h1 = height(x1), h2 = height(x2);
  for (int i = 0; i < 200 && std::fabs(c - a) > 1e-13 * std::fabs(a); ++i) {
    if (h1 > h2) {
      c = x2;
      x2 = x1;
      h2 = h1;
      x1 = c - g * (c - a);
      h1 = height(x1);
    } else {
      a = x1;
      x1 = x2;
      h1 = h2;
      x2 = a + g * (c - a);
      h2 = height(x2);
    }
  }
  const double top = std::fmax(h1, h2);
  w.errorflag = 0;
  return std::isfinite(top) ? 1e-5 * sign * top : nan;
}

double phaseEndPressureBar(WaterEOS& w, double t, int kind)
{
  if (!(t < w.criticalTemperature))
    return std::numeric_limits<double>::quiet_NaN();
  const double own = spinodalPressureBar(w, t, kind);
  const bool vapour = kind == kVapour;
  const double water = vapour ? waterVapourSpinodalPressure(t) : waterLiquidSpinodalPressure(t);
  if (!std::isfinite(water))
    return own;
  if (!std::isfinite(own))
    return water;
  // the vapour ends at the lower of the two, the liquid at the higher
  return vapour ? std::fmin(own, water) : std::fmax(own, water);
}

std::string spinodalNote(WaterEOS& w, double t, double p, int kind)
{
  const double spinodal = phaseEndPressureBar(w, t, kind);
  const bool beyond = kind == kVapour ? p > spinodal : p < spinodal;
  if (!std::isfinite(spinodal) || !beyond)
    return "";
  return formatC("; its %s ends at the spinodal, %s bar", kind == kVapour ? "vapour" : "liquid",
                 formatBoundBeside(spinodal, p, 5).c_str());
}

}  // namespace kaldux
