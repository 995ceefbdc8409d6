#include "kaldux/magma/ExternalPressureRange.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/water/WagnerPruss.h"

namespace kaldux {

namespace {

constexpr double kTripleTemperature = 273.16;          // K
constexpr double kReferenceTriplePressure = 611.654771;  // Pa, IAPWS-95 at 273.16 K
constexpr int kDigits = 6;
// The most kelvins above the triple point searched for a model's first saturation.
constexpr int kMostKelvins = 400;

// x > 0 rounded to kDigits significant digits, up or down, as the double its text reads back as.
double rounded(double x, bool up)
{
  double r = x;
  // a number of those digits is itself
  if (parseLeadingDouble(formatC("%.*g", kDigits, x), r) && r == x)
    return r;
  const double unit = std::pow(10.0, std::floor(std::log10(x)) - (kDigits - 1));
  parseLeadingDouble(formatC("%.*g", kDigits, (up ? std::ceil(x / unit) : std::floor(x / unit)) *
                                                   unit),
                     r);
  // the division may land a unit off: step to the side asked
  if (up && r < x)
    parseLeadingDouble(formatC("%.*g", kDigits, r + unit), r);
  if (!up && r > x)
    parseLeadingDouble(formatC("%.*g", kDigits, r - unit), r);
  return r;
}

}  // namespace

ExternalPressureRange externalPressureRange(WaterEOS& w)
{
  // one answer per model and thread: the models' constants do not change
  using Key = std::tuple<std::string, double, double>;
  thread_local std::map<Key, ExternalPressureRange> known;
  const Key key{w.model_name ? w.model_name : "", w.criticalTemperature, w.criticalPressure};
  if (const auto at = known.find(key); at != known.end())
    return at->second;
  // its saturation at water's triple point, or where its saturated water begins above it (a
  // model that gives none there: the first kelvin up that it does)
  const std::string refusal = w.refusal;  // what the model last said stays said
  double T = std::fmax(kTripleTemperature, w.lowestSaturationTemperature);
  bool found = false;
  for (int k = 0; k < kMostKelvins && T < w.criticalTemperature; ++k, T += 1) {
    w.errorflag = 0;
    w.calculateTheSaturationPressure(T);
    found = w.errorflag == 0 && std::isfinite(w.P) && w.P > 0 && w.Vv > w.Vl && w.Vl > 0;
    if (found)
      break;
  }
  w.errorflag = 0;
  w.refusal = refusal;
  const double triple = found ? w.P : kReferenceTriplePressure;  // Pa
  // the model's saturation ends at its own critical point; one whose states are not water's
  // above a temperature (Hill) has water's saturation only below that
  double top = w.criticalPressure > 0 && std::isfinite(w.criticalPressure) ? w.criticalPressure
                                                                          : WaterEOS::kPc;  // Pa
  double topT = 0;
  if (w.notWaterFrom > 0 && w.notWaterFrom < w.criticalTemperature) {
    w.calculateTheSaturationPressure(w.notWaterFrom);
    if (w.errorflag == 0 && w.P > 0 && w.P < top) {
      top = w.P;
      topT = w.notWaterFrom;
    }
    w.errorflag = 0;
  }
  w.refusal = refusal;
  const ExternalPressureRange range{rounded(1e-5 * triple, true), rounded(1e-5 * top, false),
                                    found ? T : kTripleTemperature, topT};
  known.emplace(key, range);
  return range;
}

}  // namespace kaldux
