#include "kaldux/water/VapourOfWater.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WagnerPruss.h"

namespace kaldux {

namespace {

constexpr double kLowestSpinodalT = 200;  // K
// The dilute vapour the search starts from lies at a quarter of the saturation pressure; each
// step shrinks the volume by 2 % (the spinodal lies within a factor of 100 of it down to 200 K).
constexpr double kDilution = 4, kStep = 1.02;
constexpr int kMostSteps = 2000;

// IAPWS-95's saturated states begin here (its liquid spinodal reaches the saturation pressure)
constexpr double kLowestSaturationT = 233.5929;  // K

}  // namespace

double waterSaturationPressure(double t)
{
  if (!(t > 0) || !(t < WaterEOS::kTc))
    return std::numeric_limits<double>::quiet_NaN();
  const double auxiliary = 1e-5 * WaterEOS::saturationPressureWagnerPruss(t);
  // one reference water per thread; the solve may judge states of its own on the way, which
  // take the auxiliary equation rather than solving again inside
  thread_local WagnerPruss water(kLiquid);
  thread_local double lastT = std::numeric_limits<double>::quiet_NaN(), lastP = 0;
  thread_local bool solving = false;
  if (t < kLowestSaturationT || solving)
    return auxiliary;
  if (t == lastT)
    return lastP;
  solving = true;
  const std::string refusal = water.refusal;
  water.calculateTheSaturationPressure(t);
  const bool found = water.errorflag == 0 && std::isfinite(water.P) && water.P > 0 &&
                     water.Vl > 0 && water.Vv > water.Vl * (1 + 1e-6);
  const double p = found ? 1e-5 * water.P : auxiliary;
  water.errorflag = 0;
  water.refusal = refusal;
  solving = false;
  lastT = t;
  lastP = p;
  return p;
}

double waterVapourSpinodalPressure(double t)
{
  const double none = std::numeric_limits<double>::quiet_NaN();
  if (!(t >= kLowestSpinodalT && t < WaterEOS::kTc))
    return none;
  // one reference water per thread; the last temperature's answer is kept
  thread_local WagnerPruss water(kVapour);
  thread_local double lastT = none, lastP = none;
  if (t == lastT)
    return lastP;

  water.temperature(t);
  // A_VV, whose sign is that of -dP/dV; NaN where the model gives none
  const auto avv = [](double v) {
    double f = 0, dfdV = 0;
    water.evaluationError = 0;
    water.equationForCalculatingSpinodal0(v, f, dfdV);
    const bool ok = water.evaluationError == 0 && std::isfinite(f);
    water.evaluationError = 0;
    return ok ? f : std::numeric_limits<double>::quiet_NaN();
  };
  constexpr double R = 8.314462618;  // J/(mol K)
  double outer = kDilution * R * t / WaterEOS::saturationPressureWagnerPruss(t);
  double result = none;
  if (avv(outer) > 0) {
    for (int k = 0; k < kMostSteps && outer > WaterEOS::kCriticalVolume; ++k) {
      const double inner = outer / kStep;
      const double f = avv(inner);
      if (std::isnan(f))
        break;
      if (f <= 0) {
        // A_VV > 0 at outer, <= 0 at inner: the spinodal between them
        double a = inner, b = outer;
        for (int i = 0; i < 200 && b - a > 1e-13 * b; ++i) {
          const double mid = 0.5 * (a + b);
          (avv(mid) > 0 ? b : a) = mid;
        }
        water.volume(b);
        water.calculate_pressure();
        if (water.errorflag == 0 && std::isfinite(water.P))
          result = 1e-5 * water.P;
        water.errorflag = 0;
        break;
      }
      outer = inner;
    }
  }
  lastT = t;
  lastP = result;
  return result;
}

std::string whyNoVapourOfWater(const WaterEOS& w, double t, double pbar, double v)
{
  if (w.n != 1 || !w.componentName || !w.componentName[0] ||
      std::strcmp(w.componentName[0], "H2O") != 0)
    return "";
  if (!(v > w.Vc) || !(t < WaterEOS::kTc))
    return "";
  const double limit = waterVapourSpinodalPressure(t);
  if (!(pbar > limit))
    return "";
  CNumericLocale c;
  return formatC("water has no vapour at %.2f \u00b0C above %s bar, where the vapour of IAPWS-95 "
                 "reaches its spinodal; the vapour %s gives there (%.6g cm3/mol) is none of "
                 "water's",
                 t - 273.15, formatBoundBeside(limit, pbar).c_str(),
                 w.model_name ? w.model_name : "the model", 1e6 * v);
}

}  // namespace kaldux
