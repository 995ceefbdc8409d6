// FluidPhase: the temperatures where a model serves saturated pairs. Next to its critical point
// a model may give a pair whose liquid or vapour is none of its substance's (a water model's
// liquid stretched past water's liquid spinodal): the band of such temperatures is found by
// solving the saturation on either side of a refused one and bisecting to where it is served.
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <tuple>

#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/KeptState.h"
#include "kaldux/fluid/SaturationRefusal.h"
#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

enum class Outcome { kServed, kRefused, kNone };

// The saturation at t as the model solves it: served, a pair refused, or no pair at all.
Outcome saturationAt(FluidPhase& f, double t)
{
  f.pairRefusal.clear();
  f.errorflag = 0;
  f.solveSaturationAtT(t);
  const Outcome o = f.errorflag == 0 ? Outcome::kServed
                    : f.pairRefusal.empty() ? Outcome::kNone
                                            : Outcome::kRefused;
  f.errorflag = 0;
  return o;
}

// The band's edge lies on a fixed grid of temperatures, n / kGridPerKelvin (n whole): the
// served grid point next to the first refused one. Any bracket around the edge ends on the
// same point, so the edge does not depend on where the search began.
constexpr double kGridPerKelvin = 1e7;  // 1e-7 K

double gridTemperature(long long n)
{
  return static_cast<double>(n) / kGridPerKelvin;
}

// The grid point at or beyond t, away from `from` (below t where from > t).
long long gridPointBeyond(double t, double from)
{
  const double x = t * kGridPerKelvin;
  long long n = static_cast<long long>(from > t ? std::floor(x) : std::ceil(x));
  if (from > t && gridTemperature(n) > t)
    --n;
  else if (from < t && gridTemperature(n) < t)
    ++n;
  return n;
}

// The band's edge between a served temperature and a refused one: the served end, on the grid.
double servedEdge(FluidPhase& f, double served, double refused)
{
  // the bracket widened to the grid points beyond its ends (served further from the band,
  // refused further into it)
  long long s = gridPointBeyond(served, refused), r = gridPointBeyond(refused, served);
  if (gridTemperature(s) != served && saturationAt(f, gridTemperature(s)) != Outcome::kServed)
    return served;
  for (int k = 0; k < 64 && (s > r ? s - r : r - s) > 1; ++k) {
    const long long mid = s + (r - s) / 2;
    (saturationAt(f, gridTemperature(mid)) == Outcome::kServed ? s : r) = mid;
  }
  return gridTemperature(s);
}

constexpr double kFirstStep = 0.25, kWidest = 64;  // K


}  // namespace

namespace {

// The band around t, searched from there.
FluidPhase::RefusedSaturationBand searchTheBand(FluidPhase& f, double t);

}  // namespace

bool FluidPhase::criticalPointOfTheEquation(double&, double&) const
{
  return false;
}

FluidPhase::RefusedSaturationBand FluidPhase::refusedSaturationBandAround(double t)
{
  // a search solves some fifty saturations: the last band is kept per equation (the panels
  // build new phases of a model each time), or per phase where the equation is not known
  const auto inside = [t](const RefusedSaturationBand& b) {
    return !(t <= b.below) && !(t >= b.above) && (std::isfinite(b.below) || std::isfinite(b.above));
  };
  double tc = 0, pc = 0;
  if (model_name && criticalPointOfTheEquation(tc, pc)) {
    thread_local std::map<std::tuple<std::string, double, double>, RefusedSaturationBand> known;
    RefusedSaturationBand& band =
        known.try_emplace({model_name, tc, pc}, RefusedSaturationBand{0, 0}).first->second;
    if (!inside(band))
      band = searchTheBand(*this, t);
    return band;
  }
  thread_local const FluidPhase* phase = nullptr;
  thread_local const char* model = nullptr;
  thread_local RefusedSaturationBand known{0, 0};
  if (phase != this || model != model_name || !inside(known)) {
    known = searchTheBand(*this, t);
    phase = this;
    model = model_name;
  }
  return known;
}

namespace {

FluidPhase::RefusedSaturationBand searchTheBand(FluidPhase& f, double t)
{
  const double none = std::numeric_limits<double>::quiet_NaN();
  FluidPhase::RefusedSaturationBand band{none, none};
  if (!(t > 0) || !std::isfinite(t))
    return band;
  const KeptState kept(f);
  const SolveInProgress solving;
  // below: steps growing from a quarter kelvin until a pair is served
  double refused = t;
  for (double step = kFirstStep; step <= kWidest && t - step > 0; step *= 2) {
    const Outcome o = saturationAt(f, t - step);
    if (o == Outcome::kServed) {
      band.below = servedEdge(f, t - step, refused);
      break;
    }
    if (o == Outcome::kNone)
      break;
    refused = t - step;
  }
  // above: the same, until a pair is served or none is given (above the model's critical
  // point); between a refused pair and none, a served band is searched by bisection
  refused = t;
  for (double step = kFirstStep; step <= kWidest; step *= 2) {
    const Outcome o = saturationAt(f, t + step);
    if (o == Outcome::kServed) {
      band.above = servedEdge(f, t + step, refused);
      break;
    }
    if (o == Outcome::kRefused) {
      refused = t + step;
      continue;
    }
    double noPair = t + step;
    for (int k = 0; k < 60 && noPair - refused > 1e-9 * noPair; ++k) {
      const double mid = 0.5 * (refused + noPair);
      const Outcome m = saturationAt(f, mid);
      if (m == Outcome::kServed) {
        band.above = servedEdge(f, mid, refused);
        break;
      }
      (m == Outcome::kRefused ? refused : noPair) = mid;
    }
    break;
  }
  return band;
}

}  // namespace

std::string whyTheCriticalPairIsRefused(FluidPhase& f, double tc)
{
  // its liquid and vapour are one state, the limit of the pairs below: judged as the pair next
  // to it, 0.01 K below (still resolved apart), where a band of refused pairs runs up to it
  constexpr double kNextBelow = 0.01;  // K
  if (!(tc > kNextBelow) || !std::isfinite(tc))
    return "";
  const KeptState kept(f);
  const SolveInProgress solving;
  if (saturationAt(f, tc - kNextBelow) != Outcome::kRefused)
    return "";
  return f.pairRefusal;
}

double hottestServedSaturation(FluidPhase& f, double tc)
{
  const double none = std::numeric_limits<double>::quiet_NaN();
  if (!(tc > 0) || !std::isfinite(tc))
    return none;
  const KeptState kept(f);
  const SolveInProgress solving;
  double top = tc;
  Outcome o = Outcome::kServed;
  if (refusesSaturation(f, tc)) {
    // above the highest saturation temperature (a model of water above water's critical one):
    // the pair there, or the highest served below it
    const double highest = f.highestSaturationTemperature();
    if (!(highest > 0 && highest < tc) || refusesSaturation(f, highest))
      return none;
    top = highest;
    o = saturationAt(f, top);
  } else if (!whyTheCriticalPairIsRefused(f, tc).empty()) {
    // the critical pair, judged as any other
    o = Outcome::kRefused;
  }
  if (o == Outcome::kServed)
    return top;
  if (o == Outcome::kNone)
    return none;
  return f.refusedSaturationBandAround(top).below;
}

std::string FluidPhase::saturatedPairRefusalAt(double t)
{
  const std::string why = pairRefusal;
  const RefusedSaturationBand known = refusedSaturationBandAround(t);
  CNumericLocale c;
  const char* name = model_name ? model_name : "the model";
  // the edges to four decimals on their served side
  const double below = std::floor(known.below * 1e4) / 1e4;
  const double above = std::ceil(known.above * 1e4) / 1e4;
  std::string served;
  if (std::isfinite(known.below) && std::isfinite(known.above))
    served = formatC("%s serves saturated pairs up to %.4f K and again from %.4f K", name, below,
                     above);
  else if (std::isfinite(known.below))
    served = formatC("%s serves saturated pairs up to %.4f K", name, below);
  else if (std::isfinite(known.above))
    served = formatC("%s serves saturated pairs from %.4f K", name, above);
  return served.empty() ? why : why + "; " + served;
}

}  // namespace kaldux
