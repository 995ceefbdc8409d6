// WaterEOS: curves and two-phase solves of water seeded with start values fitted on the
// reference model: isobars of the liquid and the gas side, the characteristic curves (Joule,
// ideal, Boyle, Joule-Thomson inversion), tie-lines, and the homogenisation of fluid
// inclusions, with the console loops of the last two.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

const char* orEmpty(const char* s)
{
  return s ? s : "";
}

// A characteristic curve: its file prefix, its start volume, its builder and the lowest
// temperature of its downward branch.
struct CharacteristicCurve {
  const char* prefix;
  double V0;  // m3/mol
  void (FluidPhase::*builder)(const char*, double, double, double, double, double, char,
                              const char*);
  double lowestT;  // K, of the branch below 473.15 K
};

// The curve from 473.15 K upwards to 6000 K (branch 0, from 470.15 K) and downwards to its
// lowest temperature or 1000 K (branch 1), each into prefix + suffix + branch.
void traceCharacteristicCurve(FluidPhase& fluid, const CharacteristicCurve& c, const char* suffix)
{
  constexpr double kT0 = 473.15;
  const struct {
    double dT, Tlow, Thigh;
  } branches[] = {{+1, 470.15, 6000}, {-1, c.lowestT, 1000}};
  for (int k = 0; k < 2; ++k) {
    const std::string waveSuffix = std::string(orEmpty(suffix)) + std::to_string(k);
    const std::optional<std::string> name = fileNameWithSuffix(c.prefix, waveSuffix);
    if (!name)
      continue;
    (fluid.*c.builder)(name->c_str(), kT0, c.V0, branches[k].dT, branches[k].Tlow,
                       branches[k].Thigh, 1, waveSuffix.c_str());
  }
}

// The saturated liquid's density has its maximum near 277.13 K: below it a liquid of molar
// volume V saturates at a second, supercooled temperature.
constexpr double kTemperatureOfMaximumDensity = 277.13;  // K
constexpr double kTriplePointTemperature = 273.16;       // K

// Highest start temperature of a homogenisation into the vapour, below Tc: above it no vapour
// coexists with a liquid and Newton has no root to go to.
constexpr double kHighestGasThStart = 647.0;  // K

// Start of a homogenisation solve from the auxiliary saturation equations of IAPWS-95: the
// temperature at which the saturated liquid (side kLiquid; above the density maximum) or the
// saturated vapour (any other side; above the triple point) has the molar volume V (m3/mol),
// by bisection, and the other phase's saturated volume there (m3/mol). T is 0 when no
// saturated phase of that side has the volume V.
WaterEOS::HomogenisationStart auxiliaryThStart(double V, int side)
{
  using Density = double (*)(double);
  const bool liquid = side == kLiquid;
  const Density own = liquid ? &WaterEOS::saturatedLiquidDensityWagnerPruss
                             : &WaterEOS::saturatedVapourDensityWagnerPruss;
  const Density other = liquid ? &WaterEOS::saturatedVapourDensityWagnerPruss
                               : &WaterEOS::saturatedLiquidDensityWagnerPruss;
  const double rho = WaterEOS::kMolarMass / V;
  double lo = liquid ? kTemperatureOfMaximumDensity : kTriplePointTemperature;
  double hi = WaterEOS::kTc - 1e-3;
  const double atLow = own(lo) - rho;
  if (!(atLow * (own(hi) - rho) <= 0))
    return {0, 0};
  for (int i = 0; i < 60; ++i) {
    const double mid = 0.5 * (lo + hi);
    ((own(mid) - rho) * atLow > 0 ? lo : hi) = mid;
  }
  const double T = 0.5 * (lo + hi);
  return {T, WaterEOS::kMolarMass / other(T)};
}

// Whether the saturated liquid (T, Vl) that a homogenisation solve left expands on heating,
// (dP/dT)_V > 0, as it does above the density maximum. The vapour at Vv is evaluated again
// afterwards, the state the solve leaves.
bool liquidLiesAboveTheDensityMaximum(FluidPhase& phase)
{
  phase.set_the_phase_as(kLiquid);
  phase.volume(phase.Vl);
  phase.calculate_fugacities();
  const bool expands = phase.dPdT > 0;
  phase.set_the_phase_as(kVapour);
  phase.volume(phase.Vv);
  phase.calculate_fugacities();
  return expands;
}

}  // namespace

// ---- Isobars ---------------------------------------------------------------------------------

WaterEOS::IsobarStart WaterEOS::isobarStart(double P, char side)
{
  if (side == 0) {
    const double P2 = P * P, P3 = P2 * P, P4 = P3 * P, P5 = P4 * P;
    return {250, 1e-6 * (18.1989311759086 - 0.0012675705556222 * P + 2.98646503779991e-7 * P2 -
                         4.77805887640509e-11 * P3 + 3.85907803820556e-15 * P4 -
                         1.1913794257711e-19 * P5)};
  }
  const double L = std::log(P), L2 = L * L, L3 = L2 * L, L4 = L3 * L, L5 = L4 * L;
  return {1500, 1e-6 * std::exp(11.7516697467697 - 0.989794976769644 * L -
                                0.0035783991297222 * L2 - 0.000878267081583461 * L3 +
                                7.88713857922376e-5 * L4 + 1.43278632219953e-5 * L5)};
}

namespace {

// Whether the liquid isobar at P (bar) from (T0, V0) gives its first row: a state of the model
// with finite values (a liquid within its spinodal, of positive Cv). Said nothing of.
bool liquidIsobarHoldsAt(FluidPhase& m, double P, double T0, double V0)
{
  constexpr std::size_t kRow = 13;
  const SolveInProgress quiet;
  CurveArray row;
  m.calculate_TV_isobar(P, T0, V0, 200, T0, 1e-5, 0.1, +1, +1e-6, 1, kArrayOutput, "", &row);
  const bool holds = m.errorflag == 0 && row.size() >= kRow &&
                     std::all_of(row.begin(), row.begin() + kRow,
                                 [](double x) { return std::isfinite(x); });
  m.errorflag = 0;
  return holds;
}


// The liquid side starts at 250 K; where the model's liquid does not hold P there (beyond its
// spinodal under tension, or of no positive Cv: Duan's at 300 bar up to about 450 K, Anderko's
// at 200-230 bar up to about 350 K), at the coolest temperature, 5 K apart and then narrowed
// to 0.1 K, where it does. With none below 1500 K the trace from 250 K says why.
double coolestLiquidIsobarStart(FluidPhase& m, double P)
{
  const WaterEOS::IsobarStart start = WaterEOS::isobarStart(P, 0);
  if (liquidIsobarHoldsAt(m, P, start.T0, start.V0))
    return start.T0;
  double cold = start.T0, warm = 0;
  for (double T = cold + 5; T < 1500 && warm == 0; T += 5)
    (liquidIsobarHoldsAt(m, P, T, start.V0) ? warm : cold) = T;
  if (warm == 0)
    return start.T0;
  while (warm - cold > 0.1) {
    const double T = 0.5 * (cold + warm);
    (liquidIsobarHoldsAt(m, P, T, start.V0) ? warm : cold) = T;
  }
  return warm;
}

}  // namespace

void WaterEOS::calculateTheIsobar(double P, char side, char format, const char* suffix,
                                  CurveArray* array)
{
  const IsobarStart start = isobarStart(P, side);
  if (side == 0)
    calculate_TV_isobar(P, coolestLiquidIsobarStart(*this, P), start.V0, 200, 1500, 1e-5, 0.1, +1,
                        +1e-6, 1, format, orEmpty(suffix), array);
  else
    // from the hottest state the model gives, where its published range ends below 1500 K
    calculate_TV_isobar(P, rangeTmax > 0 ? std::min(start.T0, rangeTmax) : start.T0, start.V0,
                        200, 1500, 1.6e-5, 1.0, -1, -1e-5, 1, format, orEmpty(suffix), array);
}

// ---- Characteristic curves ---------------------------------------------------------------------

void WaterEOS::calculateTheJouleCurve(const char* suffix)
{
  traceCharacteristicCurve(*this, {"joul", 1.9e-5, &FluidPhase::calculateJouleCurve, 250},
                           suffix);
}

void WaterEOS::calculateTheIdealCurve(const char* suffix)
{
  traceCharacteristicCurve(*this, {"ideal", 2e-5, &FluidPhase::calculateIdealCurve, 250},
                           suffix);
}

void WaterEOS::calculateTheBoyleCurve(const char* suffix)
{
  traceCharacteristicCurve(*this, {"boyle", 2e-5, &FluidPhase::calculateBoyleCurve, 250},
                           suffix);
}

void WaterEOS::calculateTheJouleThomsonCurve(const char* suffix)
{
  traceCharacteristicCurve(
      *this, {"joule", 2e-5, &FluidPhase::calculateJouleThomsonInversionCurve, 0}, suffix);
}

// ---- Tie-lines -------------------------------------------------------------------------------

void WaterEOS::calculateTheConodeFromP(double P, char format, const char* suffix)
{
  // the fitted boiling temperature goes into T
  initializeSaturationVolumesFromP("H2O", P);
  FluidPhase::calculateTheConodeFromP(P, T, format, orEmpty(suffix));
}

void WaterEOS::calculateTheConodeFromT(double t, char format, const char* suffix)
{
  initializeSaturationVolumesFromT("H2O", t);
  FluidPhase::calculateTheConodeFromT(t, format, orEmpty(suffix));
}

void WaterEOS::calculateTheConodeInteractiveFromT(double t)
{
  initializeSaturationVolumesFromT("H2O", t);
  calculateTheConodeFromT(t, 1, "0");
}

void WaterEOS::calculateTheConodes()
{
  _askCalculate("T (K) (0 to quit) :  ",
                equationMember(&WaterEOS::calculateTheConodeInteractiveFromT));
}

// ---- Fluid inclusions ------------------------------------------------------------------------

WaterEOS::HomogenisationStart WaterEOS::gasThStart(double V)
{
  const double l = std::log(V), l2 = l * l, l3 = l2 * l;
  return {std::exp(7.04504231299006 - 0.130194579559476 * l + 0.00179470130185289 * l2 +
                   3.32014300901018e-5 * l3),
          1e-6 * (20.9387929271077 + 0.217076546518033 * std::log(13.8487614368128 / V) +
                  1798.33184834792 / V)};
}

WaterEOS::HomogenisationStart WaterEOS::liquidThStart(double V)
{
  if (V < 18.1)
    return {260, 10.0};
  if (V < 18.5)
    return {270, 9.0};
  if (V < 19)
    return {350, 0.025};
  if (V > 54.5)
    return {647.07, 5.6e-5};
  const double V2 = V * V, V3 = V2 * V, V4 = V3 * V;
  return {647.096 - std::exp(14.9654329526504 - 0.812655984755887 * V +
                             0.0215482178896008 * V2 - 0.000242797227397963 * V3),
          1e-6 / (0.0341799588157568 - 0.00486713863208795 * V + 0.000230978544813378 * V2 -
                  4.15463124598044e-6 * V3 + 2.66204975647033e-8 * V4)};
}

void WaterEOS::calculateTheGasTh(double V)
{
  const HomogenisationStart start = gasThStart(V);
  // near the critical volume the fit passes Tc, where no vapour coexists with a liquid
  temperature(std::min(start.T, kHighestGasThStart));
  Vl0 = start.V;
  calculateGasTh(1e-6 * V);
  if (errorflag == 0)
    return;
  // the fitted starts lead nowhere: once more from the auxiliary saturation equations
  const HomogenisationStart retry = auxiliaryThStart(1e-6 * V, kVapour);
  if (!(retry.T > 0))
    return;
  temperature(retry.T);
  Vl0 = retry.V;
  calculateGasTh(1e-6 * V);
}

void WaterEOS::calculateTheLiquidTh(double V)
{
  const HomogenisationStart start = liquidThStart(V);
  temperature(start.T);
  Vv0 = start.V;
  calculateLiquidTh(1e-6 * V);
  if (errorflag == 0 && liquidLiesAboveTheDensityMaximum(*this))
    return;
  // the supercooled root below the density maximum, or no root from the fitted start: once
  // more from the saturated liquid of that volume above the maximum
  const HomogenisationStart retry = auxiliaryThStart(1e-6 * V, kLiquid);
  if (retry.T > 0) {
    temperature(retry.T);
    Vv0 = retry.V;
    calculateLiquidTh(1e-6 * V);
    if (errorflag == 0 && liquidLiesAboveTheDensityMaximum(*this))
      return;
  }
  errorflag = 1;
}

void WaterEOS::calculateTheGasThs()
{
  _askCalculate("V (cm3/mol) (0 to quit) : ", equationMember(&WaterEOS::calculateTheGasTh));
}

void WaterEOS::calculateTheLiquidThs()
{
  _askCalculate("V (cm3/mol) (0 to quit) : ", equationMember(&WaterEOS::calculateTheLiquidTh));
}

void WaterEOS::calculateTheDensityFromTh(double Th)
{
  temperature(Th);
  if (Th > 645) {
    Vl0 = 4.25e-5;
    Vv0 = 8e-5;
  } else {
    const double Th2 = Th * Th;
    Vl0 = 1e-6 * (18 + 222.696313581804 / (656 - Th) - 0.0124765285296984 * Th +
                  3.51447215521434e-5 * Th2);
    Vv0 = 1e-6 / (0.137167373884685 / (656 - Th) - 5.88561578503622e-6 * Th +
                  1.28026723861313e-8 * Th2);
  }
  // the fitted vapour start turns negative below about 360 K: no solve from there
  if (Vv0 > Vl0 && Vl0 > 0) {
    calculate_saturation_pressure();
    if (errorflag == 0)
      return;
  }
  // once more from the model's own saturation start at Th (none at or above Tc)
  errorflag = 1;
  if (!(Th < kTc))
    return;
  initializeSaturationVolumesFromT("H2O", Th);
  calculate_saturation_pressure();
}

void WaterEOS::calculateTheFluidInclusionProperties(double Ttrap, double Ptrap)
{
  // the solves below leave their phase kind and start volumes: an inclusion does not depend
  // on the one computed before it
  const int kind = phaseKind;
  const double liquidStart = Vl0, vapourStart = Vv0;
  fluidInclusion(Ttrap, Ptrap);
  set_the_phase_as(kind);
  Vl0 = liquidStart;
  Vv0 = vapourStart;
}

void WaterEOS::fluidInclusion(double Ttrap, double Ptrap)
{
  // the fluid trapped is the stable one at (Ttrap, Ptrap)
  calculateStableStateFromTP(Ttrap, Ptrap, 0);
  if (errorflag != 0)
    return;
  const double trapped = V;
  {
    CNumericLocale c;
    std::printf(
        "V %.2f cm3/mol\t\tDensity : %.3lf\t\tTtrap : %.2f K (%.2f\u00b0C)\t\tPtrap : %.2f "
        "bar\n",
        printable(1e6 * trapped), printable(M / trapped), printable(Ttrap),
        printable(Ttrap - 273.15), printable(1e-5 * P));
    std::fflush(stdout);
  }
  if (trapped < 5.55e-5)
    calculateTheLiquidTh(1e6 * trapped);
  else
    calculateTheGasTh(1e6 * trapped);
  // an isochor from a temperature that is no homogenisation temperature would pass for one
  if (errorflag != 0) {
    CNumericLocale c;
    std::fprintf(stderr, "Fluid inclusion: no homogenisation temperature of %.2f cm3/mol; no "
                         "isochor written\n",
                 printable(1e6 * trapped));
    return;
  }
  calculateTheIsochor(trapped, T, Ttrap, 0, 1, "c1", nullptr);
}

}  // namespace kaldux
