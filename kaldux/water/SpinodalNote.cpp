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
  w.pairRefusal.clear();
  w.calculateTheSaturationPressure(t);
  // a pair refused as none of water's is still the model's own loop, where its spinodals lie
  const bool pair = w.errorflag == 0 || !w.pairRefusal.empty();
  if (!pair || !(w.P > 0) || !(w.Vl > 0) || !(w.Vv > w.Vl)) {
    w.errorflag = 0;
    return nan;
  }
  w.errorflag = 0;
  // the first extremum of the pressure met on steps of 0.2 % from the stable side: from a
  // vapour four times the saturated one's volume, or from the saturated liquid
  const bool vapour = kind == kVapour;
  w.temperature(t);
  const double p = spinodalPressureFrom(w, vapour ? 4 * w.Vv : w.Vl, vapour ? 1 / 1.002 : 1.002,
                                        w.Vc);
  w.errorflag = 0;
  return p;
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
  return spinodalNoteAt(phaseEndPressureBar(w, t, kind), p, kind,
                        std::numeric_limits<double>::quiet_NaN());
}

std::string spinodalNoteAt(double spinodal, double p, int kind, double beside)
{
  const bool beyond = kind == kVapour ? p > spinodal : p < spinodal;
  if (!std::isfinite(spinodal) || !beyond)
    return "";
  return formatC("; its %s ends at the spinodal, %s bar", kind == kVapour ? "vapour" : "liquid",
                 formatBoundBeside(spinodal, p, beside, 5).c_str());
}

}  // namespace kaldux
