#include "kaldux/magma/ExternalPressureRange.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/water/WaterEOS.h"
#include "kaldux/water/WaterModelMakers.h"

namespace kaldux {

namespace {

constexpr double kTripleTemperature = 273.16;          // K
constexpr double kReferenceTriplePressure = 611.654771;  // Pa, IAPWS-95 at 273.16 K
constexpr int kDigits = 6;
// The most kelvins above the triple point searched for a model's first saturation.
constexpr int kMostKelvins = 400;

}  // namespace

double roundedToDigits(double x, int digits, bool up)
{
  double r = x;
  // a number of those digits is itself
  if (parseLeadingDouble(formatC("%.*g", digits, x), r) && r == x)
    return r;
  const double unit = std::pow(10.0, std::floor(std::log10(x)) - (digits - 1));
  parseLeadingDouble(formatC("%.*g", digits, (up ? std::ceil(x / unit) : std::floor(x / unit)) *
                                                  unit),
                     r);
  // the division may land a unit off: step to the side asked
  if (up && r < x)
    parseLeadingDouble(formatC("%.*g", digits, r + unit), r);
  if (!up && r > x)
    parseLeadingDouble(formatC("%.*g", digits, r - unit), r);
  return r;
}

ExternalPressureRange externalPressureRange(WaterEOS& model)
{
  // one answer per model and thread: the models' constants do not change
  using Key = std::tuple<std::string, double, double>;
  thread_local std::map<Key, ExternalPressureRange> known;
  const Key key{model.model_name ? model.model_name : "", model.criticalTemperature,
                model.criticalPressure};
  if (const auto at = known.find(key); at != known.end())
    return at->second;
  // solved on a new object of the model, so that the range does not depend on what the
  // caller's object solved before, nor changes what it holds; on the caller's where none can be
  // built with the same constants
  const std::unique_ptr<WaterEOS> own = newWaterModelLike(model);
  const bool sameModel = own &&
                         Key{own->model_name ? own->model_name : "", own->criticalTemperature,
                             own->criticalPressure} == key &&
                         own->lowestSaturationTemperature == model.lowestSaturationTemperature &&
                         own->notWaterFrom == model.notWaterFrom;
  WaterEOS& w = sameModel ? *own : model;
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
  // one whose own critical point lies above water's has water's saturation only up to water's
  // critical temperature
  if (const double highest = w.highestSaturationTemperature(); topT == 0 && highest > 0) {
    w.errorflag = 0;
    w.calculateTheSaturationPressure(highest);
    if (w.errorflag == 0 && w.P > 0 && w.P < top) {
      top = w.P;
      topT = highest;
    }
    w.errorflag = 0;
  }
  // one whose pairs up to its critical point are none of water's (Saul and Wagner's vapour
  // past water's vapour spinodal) has water's saturation only up to the last pair it serves
  if (topT == 0) {
    const std::string pairWhy = w.pairRefusal;
    const double pairT = w.pairRefusedT, pairP = w.pairRefusedP;
    const double t = std::fmin(w.criticalTemperature, WaterEOS::kTc) - 0.01;
    w.errorflag = 0;
    w.calculateTheSaturationPressure(t);
    if (w.errorflag != 0 && !w.pairRefusal.empty()) {
      const FluidPhase::RefusedSaturationBand band = w.refusedSaturationBandAround(t);
      // only a band that runs up to the model's critical point ends its saturation: above one
      // that ends below it, the model serves pairs again
      const double served = std::isnan(band.above) ? band.below : NAN;
      w.errorflag = 0;
      if (served > 0 && served < t)
        w.calculateTheSaturationPressure(served);
      if (served > 0 && served < t && w.errorflag == 0 && w.P > 0 && w.P < top) {
        top = w.P;
        topT = served;
      }
    }
    w.errorflag = 0;
    w.pairRefusal = pairWhy;
    w.pairRefusedT = pairT;
    w.pairRefusedP = pairP;
  }
  w.refusal = refusal;
  const ExternalPressureRange range{roundedToDigits(1e-5 * triple, kDigits, true),
                                    roundedToDigits(1e-5 * top, kDigits, false),
                                    found ? T : kTripleTemperature, topT, 1e-5 * triple};
  known.emplace(key, range);
  return range;
}

}  // namespace kaldux
