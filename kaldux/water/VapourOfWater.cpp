#include "kaldux/water/VapourOfWater.h"

#include <cmath>
#include <limits>

#include "kaldux/platform/BoundFormat.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WagnerPruss.h"

namespace kaldux {

namespace {

// both spinodals are searched from 200 K up (the liquid's 1309 bar there, IAPWS-95 far below
// its supercooled liquid's range, though every water model serves that cold)
constexpr double kLowestSpinodalT = kWaterLowestSpinodalT;
// The dilute vapour the search starts from lies at a quarter of the saturation pressure; each
// step shrinks the volume by 2 % (the spinodal lies within a factor of 100 of it down to 200 K).
constexpr double kDilution = 4, kStep = 1.02;
constexpr double kLiquidStep = 1.002;
constexpr double kDenseLiquid = 1050;  // kg/m3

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
  if (t < kWaterLowestSaturationT || solving)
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

double avvOf(WaterEOS& water, double v)
{
  double f = 0, dfdV = 0;
  water.evaluationError = 0;
  water.equationForCalculatingSpinodal0(v, f, dfdV);
  const bool ok = water.evaluationError == 0 && std::isfinite(f);
  water.evaluationError = 0;
  return ok ? f : std::numeric_limits<double>::quiet_NaN();
}

double spinodalPressureFrom(WaterEOS& w, double v, double step, double vc)
{
  const double none = std::numeric_limits<double>::quiet_NaN();
  if (!(step > 0) || step == 1 || !(avvOf(w, v) > 0))
    return none;
  const bool liquid = step > 1;
  // the march spans a factor of e^40 in V at most
  const int mostSteps = static_cast<int>(std::ceil(40 / std::fabs(std::log(step))));
  double outer = v;
  for (int k = 0; k < mostSteps; ++k) {
    if (liquid ? !(outer < vc) : !(outer > vc))
      return none;
    // the last step ends on the critical volume, inside the spinodals below Tc: a step wider
    // than the unstable band next to Tc would pass over it
    double inner = outer * step;
    if (liquid ? inner > vc : inner < vc)
      inner = vc;
    const double f = avvOf(w, inner);
    if (std::isnan(f))
      return none;
    if (f <= 0) {
      // A_VV > 0 at outer, <= 0 at inner: the spinodal between them
      double a = inner, b = outer;
      for (int i = 0; i < 200 && std::fabs(b - a) > 1e-13 * b; ++i) {
        const double mid = 0.5 * (a + b);
        (avvOf(w, mid) > 0 ? b : a) = mid;
      }
      w.volume(b);
      w.calculate_pressure();
      const double p = w.errorflag == 0 && std::isfinite(w.P) ? 1e-5 * w.P : none;
      w.errorflag = 0;
      return p;
    }
    outer = inner;
  }
  return none;
}

namespace {

// At Tc both spinodals meet the critical point: the reference's pressure (bar) at Tc and Vc,
// as it computes it (220.64 bar less 5e-11), so that its own states at Tc are not beyond it.
double criticalPressureOf(WaterEOS& water)
{
  water.volume(WaterEOS::kCriticalVolume);
  water.calculate_pressure();
  const double p = water.errorflag == 0 && std::isfinite(water.P) ? 1e-5 * water.P
                                                                   : 1e-5 * WaterEOS::kPc;
  water.errorflag = 0;
  return p;
}

}  // namespace

double waterVapourSpinodalPressure(double t)
{
  const double none = std::numeric_limits<double>::quiet_NaN();
  if (!(t >= kLowestSpinodalT && t <= WaterEOS::kTc))
    return none;
  // one reference water per thread; the last temperature's answer is kept
  thread_local WagnerPruss water(kVapour);
  thread_local double lastT = none, lastP = none;
  if (t == lastT)
    return lastP;
  water.temperature(t);
  if (t == WaterEOS::kTc)
    return criticalPressureOf(water);
  lastP = spinodalPressureFrom(water,
                               kDilution * kGasConstant * t /
                                   WaterEOS::saturationPressureWagnerPruss(t),
                               1 / kStep, WaterEOS::kCriticalVolume);
  lastT = t;
  return lastP;
}

double waterLiquidSpinodalPressure(double t)
{
  const double none = std::numeric_limits<double>::quiet_NaN();
  if (!(t >= kLowestSpinodalT && t <= WaterEOS::kTc))
    return none;
  thread_local WagnerPruss water(kLiquid);
  thread_local double lastT = none, lastP = none;
  if (t == lastT)
    return lastP;
  water.temperature(t);
  if (t == WaterEOS::kTc)
    return criticalPressureOf(water);
  // from the saturated liquid of the auxiliary equation, denser than the spinodal's by 10 %
  // at 300 K and by 8 % at 640 K; steps of 0.2 %. Extrapolated below 232 K that density falls
  // under the spinodal's (958 against 962 kg/m3 at 230 K, 644 against 1000 at 200 K): there
  // from 1050 kg/m3, a liquid of IAPWS-95 at A_VV > 0 down to 200 K.
  double v = WaterEOS::kMolarMass / WaterEOS::saturatedLiquidDensityWagnerPruss(t);
  if (!(v > 0) || !(avvOf(water, v) > 0))
    v = WaterEOS::kMolarMass / kDenseLiquid;
  lastP = spinodalPressureFrom(water, v, kLiquidStep, WaterEOS::kCriticalVolume);
  lastT = t;
  return lastP;
}

namespace {

// The screens below decide within this many steps of the spinodal searches, or leave it to them.
constexpr int kScreenSteps = 12;

// The reference's pressure (bar) at its temperature and v, NaN where it gives none; -1 when its
// isotherm is not falling there (A_VV <= 0), no state of a stable or metastable branch.
double branchPressureAt(WaterEOS& water, double v)
{
  if (!(avvOf(water, v) > 0))
    return -1;
  water.errorflag = 0;
  water.volume(v);
  water.calculate_pressure();
  const double p = water.errorflag == 0 && std::isfinite(water.P) ? 1e-5 * water.P
                                                                   : std::nan("");
  water.errorflag = 0;
  return p;
}

}  // namespace

bool liquidOfWaterReaches(double t, double pbar)
{
  if (!(pbar > 0))
    return false;
  thread_local WagnerPruss water(kLiquid);
  water.temperature(t);
  double v = WaterEOS::kMolarMass / WaterEOS::saturatedLiquidDensityWagnerPruss(t);
  for (int k = 0; k < kScreenSteps && v < WaterEOS::kCriticalVolume; ++k, v *= kLiquidStep) {
    const double p = branchPressureAt(water, v);
    if (p == -1 || std::isnan(p))
      return false;
    if (p <= pbar)
      return true;
  }
  return false;
}

bool vapourOfWaterReaches(double t, double pbar)
{
  thread_local WagnerPruss water(kVapour);
  water.temperature(t);
  double v = WaterEOS::kMolarMass / WaterEOS::saturatedVapourDensityWagnerPruss(t);
  for (int k = 0; k < kScreenSteps && v > WaterEOS::kCriticalVolume; ++k, v /= kStep) {
    const double p = branchPressureAt(water, v);
    if (!(p > 0))
      return false;
    if (p >= pbar)
      return true;
  }
  return false;
}

// The reference's pressure is itself uncertain by its rounding: next to the critical point its
// terms, tens of times P each, leave some 2e-14 of P, and within 1e-5 of Vc at Tc the isotherm
// is flatter than that. A pressure is beyond a spinodal only by more than this share of it.
constexpr double kPressureRounding = 1e-12;

std::string whyNoVapourBelowTheSpinodals(double t, double pbar, double psat)
{
  CNumericLocale c;
  return formatC("water's phase at %g K and %g bar is not judged: below 200 K, where the "
                 "spinodals of IAPWS-95 are not traced, only a vapour below its saturation "
                 "pressure, %.5g bar, is served",
                 printable(t), printable(pbar), printable(psat));
}

std::string whyNoVapourOfWater(const WaterEOS& w, double t, double pbar, double v)
{
  // water alone: pure water, or the water end of a salt-water fluid, whose phases are water's
  if (!w.isWaterAlone())
    return "";
  // the model's critical point is neither its vapour nor its liquid
  if (!(v > w.Vc) || !(t <= WaterEOS::kTc) || w.isAtTheCriticalPoint(t, v))
    return "";
  // below 200 K no spinodal is traced: a vapour above the saturation pressure is refused, as
  // the state given by T and P is
  if (t < kLowestSpinodalT) {
    const double psat = waterSaturationPressure(t);
    if (!(pbar > psat * (1 + WaterEOS::kPhaseTolerance)))
      return "";
    CNumericLocale c;
    return whyNoVapourBelowTheSpinodals(t, pbar, psat) +
           formatC(" (the vapour %s gives there is %.6g cm3/mol)",
                   w.model_name ? w.model_name : "the model", 1e6 * v);
  }
  // a vapour next to water's saturation, far from the spinodal, needs no search for it
  if (t >= kLowestSpinodalT && t < WaterEOS::kTc && vapourOfWaterReaches(t, pbar))
    return "";
  const double limit = waterVapourSpinodalPressure(t);
  if (!(pbar > limit * (1 + kPressureRounding)))
    return "";
  CNumericLocale c;
  return formatC("water has no vapour at %.2f \u00b0C above %s bar, where the vapour of IAPWS-95 "
                 "reaches its spinodal; the vapour %s gives there (%.6g cm3/mol) is none of "
                 "water's",
                 t - 273.15, formatBoundBeside(limit, pbar).c_str(),
                 w.model_name ? w.model_name : "the model", 1e6 * v);
}

std::string whyNoLiquidOfWater(const WaterEOS& w, double t, double pbar, double v)
{
  if (!w.isWaterAlone())
    return "";
  if (!(v < w.Vc) || !(t <= WaterEOS::kTc) || w.isAtTheCriticalPoint(t, v))
    return "";
  if (t >= kLowestSpinodalT && t < WaterEOS::kTc && liquidOfWaterReaches(t, pbar))
    return "";
  const double limit = waterLiquidSpinodalPressure(t);
  if (!(pbar < limit * (1 - kPressureRounding)))
    return "";
  CNumericLocale c;
  return formatC("water has no liquid at %.2f \u00b0C below %s bar, where the liquid of IAPWS-95 "
                 "reaches its spinodal; the liquid %s gives there (%.6g cm3/mol) is none of "
                 "water's",
                 t - 273.15, formatBoundBeside(limit, pbar).c_str(),
                 w.model_name ? w.model_name : "the model", 1e6 * v);
}

std::string whyNoVapourThatDilute(WaterEOS& w, double t, double pbar)
{
  if (std::string why = whyNoVapourThatDilute(t, pbar); !why.empty())
    return why;
  constexpr double kIdealBelow = 1e-30;  // bar
  if (!(pbar > 0) || !(pbar < kIdealBelow) || !(t > 0) || !std::isfinite(t))
    return "";
  const double v = kGasConstant * t / (1e5 * pbar);
  if (!std::isfinite(v))
    return "";
  // the ideal gas's volume, evaluated as the volume solve does; the state of before stays
  const double t0 = w.T, v0 = w.V, p0 = w.P, z0 = w.Z, dZdV0 = w.dZdV, dPdV0 = w.dPdV;
  const int flag0 = w.errorflag;
  const short error0 = w.evaluationError;
  w.temperature(t);
  w.pressure(pbar);
  w.calculate_fixed_parameters();
  double f = 0, dfdV = 0;
  w.evaluationError = 0;
  w.equationForCalculating_V_FromTP(v, f, dfdV);
  // V dZ/dV is nought to thirty digits; dP/dV, about -P/V, within a thousand times the
  // smallest normal double leaves the volume solve's steps without digits
  const double vdZdV = v * w.dZdV;
  const double dPdV = (w.dZdV - w.Z / v) * kGasConstant * t / v;
  const bool lost = w.evaluationError != 0 || !std::isfinite(w.Z) || !std::isfinite(vdZdV) ||
                    !(std::fabs(vdZdV) < 1e-7 * std::fabs(w.Z)) ||
                    !(dPdV < -1e3 * std::numeric_limits<double>::min());
  w.evaluationError = error0;
  if (t0 > 0)
    w.temperature(t0);
  if (v0 > 0)
    w.volume(v0);
  w.P = p0;
  w.Z = z0;
  w.dZdV = dZdV0;
  w.dPdV = dPdV0;
  w.errorflag = flag0;
  if (!lost)
    return "";
  CNumericLocale c;
  return formatC("at %g bar a vapour is too dilute for the computer's numbers: at its volume, "
                 "%.3g m3/mol, %s gives dP/dV = %.3g Pa mol/m3 and V dZ/dV = %.3g where the "
                 "ideal gas has %.3g and nought (its volume derivatives fall near or below the "
                 "smallest of the numbers, 2.2e-308), so that no state can be told stable",
                 pbar, v, w.model_name ? w.model_name : "the model", printable(dPdV),
                 printable(vdZdV), -1e5 * pbar / v);
}

std::string whyWaterHasNoPhase(double t, double pbar)
{
  // from 233.59 K up the liquid spinodal lies below the saturation pressure, the vapour's above
  if (!(t >= kLowestSpinodalT && t < kWaterLowestSaturationT) || !(pbar > 0))
    return "";
  if (liquidOfWaterReaches(t, pbar) || vapourOfWaterReaches(t, pbar))
    return "";
  const double liquid = waterLiquidSpinodalPressure(t), vapour = waterVapourSpinodalPressure(t);
  if (!(pbar < liquid * (1 - kPressureRounding)) || !(pbar > vapour * (1 + kPressureRounding)))
    return "";
  CNumericLocale c;
  return formatC("water has neither liquid nor vapour at %.2f \u00b0C and %g bar: its liquid "
                 "ends at %s bar, where the liquid of IAPWS-95 reaches its spinodal, and its "
                 "vapour at %s bar, where the vapour does",
                 t - 273.15, printable(pbar), formatBoundBeside(liquid, pbar).c_str(),
                 formatBoundBeside(vapour, pbar).c_str());
}

namespace {

// IAPWS-95's pressure (bar) at T (K) above its critical temperature and v (m3/mol); NaN where
// it gives none.
double supercriticalPressureAt(double t, double v)
{
  thread_local WagnerPruss water(kVapour);
  water.errorflag = 0;
  water.temperature(t);
  water.volume(v);
  water.calculate_pressure();
  const double p = water.errorflag == 0 && std::isfinite(water.P) ? 1e-5 * water.P
                                                                   : std::nan("");
  water.errorflag = 0;
  return p;
}

}  // namespace

double waterCriticalDensityPressure(double t)
{
  if (!(t > WaterEOS::kTc) || !std::isfinite(t))
    return std::numeric_limits<double>::quiet_NaN();
  thread_local double lastT = std::nan(""), lastP = std::nan("");
  if (t != lastT) {
    lastP = supercriticalPressureAt(t, WaterEOS::kCriticalVolume);
    lastT = t;
  }
  return lastP;
}

double supercriticalWaterDensity(double t, double pbar)
{
  const double none = std::numeric_limits<double>::quiet_NaN();
  if (!(t > WaterEOS::kTc) || !std::isfinite(t) || !(pbar > 0) || !std::isfinite(pbar))
    return none;
  // bisection in ln V on the monotonic isotherm, from 3000 kg/m3 to far beyond the ideal gas
  double dense = WaterEOS::kMolarMass / 3000;
  double dilute = 1e3 * kGasConstant * t / (1e5 * pbar);
  const double pDense = supercriticalPressureAt(t, dense);
  if (!(pDense >= pbar) || !(supercriticalPressureAt(t, dilute) <= pbar))
    return none;
  for (int k = 0; k < 200 && dilute > dense * (1 + 1e-14); ++k) {
    const double mid = std::sqrt(dense * dilute);
    const double p = supercriticalPressureAt(t, mid);
    if (!std::isfinite(p))
      return none;
    (p > pbar ? dense : dilute) = mid;
  }
  return WaterEOS::kMolarMass / std::sqrt(dense * dilute);
}

std::string whyNoDenseFluidOfWater(const WaterEOS& w, double t, double pbar, double v)
{
  // IAPWS-95's own states are water's: next to the critical point its pressure at the critical
  // density, solved again, may round to either side of the one it gives
  if (w.isIAPWS95 || !(t > WaterEOS::kTc) || !(v > 0) || !w.isWaterAlone())
    return "";
  // the model's state and water's at T and P on the two sides of a critical density: water's
  // (322 kg/m3), or the model's own, lower one. Below its own Tc (Duan, Anderko H2O, Keenan and
  // HGK boil above 647.096 K) a state denser than it is its liquid; above, it is liquid-like
  // where water at T and P is less dense than that and the model's density exceeds water's by
  // more than the two critical densities differ (far from the critical point, where both sit
  // near it, a miss within the model's own placing of it is no other phase)
  const bool byWater = v < WaterEOS::kCriticalVolume;
  // (the model's own critical point, within its volume accuracy, is neither side)
  const bool denserThanModelsOwn =
      w.Vc > WaterEOS::kCriticalVolume && v < w.Vc && !w.isAtTheCriticalPoint(t, v);
  if (!byWater && !denserThanModelsOwn)
    return "";
  const double limit = waterCriticalDensityPressure(t);
  if (!(pbar < limit))
    return "";
  const double rho = supercriticalWaterDensity(t, pbar);
  const double modelsOwn = WaterEOS::kMolarMass / w.Vc;
  const double criticalGap = WaterEOS::kMolarMass / WaterEOS::kCriticalVolume - modelsOwn;
  const bool byModel =
      !byWater && (t < w.criticalTemperature ||
                   (rho < modelsOwn && WaterEOS::kMolarMass / v - rho > criticalGap));
  if (!byWater && !byModel)
    return "";
  CNumericLocale c;
  const char* model = w.model_name ? w.model_name : "the model";
  const std::string measure =
      byWater ? std::string("denser than water's critical density, 322 kg/m3")
              : formatC("denser than the critical density of %s itself, %.4g kg/m3%s", model,
                        WaterEOS::kMolarMass / w.Vc,
                        t < w.criticalTemperature ? " (its liquid, below its own critical "
                                                    "temperature)"
                                                  : "");
  return formatC("above its critical temperature, 647.096 K, water is one fluid, at %.10g K "
                 "denser than its critical density (322 kg/m3) only above %.6g bar: at %.10g "
                 "bar it is gas-like, %.4g kg/m3 (IAPWS-95), but the state %s gives there is "
                 "liquid-like, %.4g kg/m3, %s, none of water's",
                 printable(t), limit, printable(pbar), printable(rho), model,
                 WaterEOS::kMolarMass / v, measure.c_str());
}

std::string whyNoPhaseOfWater(const WaterEOS& w, double t, double pbar, double v)
{
  std::string why = whyNoVapourOfWater(w, t, pbar, v);
  if (why.empty())
    why = whyNoLiquidOfWater(w, t, pbar, v);
  if (why.empty())
    return whyNoDenseFluidOfWater(w, t, pbar, v);
  // where water has neither phase, both of its ends are named, as for the state at T and P
  if (const std::string none = whyWaterHasNoPhase(t, pbar); !none.empty()) {
    CNumericLocale c;
    return none + formatC("; the %s %s gives there (%.6g cm3/mol) is none of water's",
                          v > w.Vc ? "vapour" : "liquid",
                          w.model_name ? w.model_name : "the model", 1e6 * v);
  }
  return why;
}

}  // namespace kaldux
