#include "kaldux/water/Saul.h"

#include <cmath>

#include "kaldux/water/Saul58.h"
#include "kaldux/water/Saulid.h"

namespace kaldux {

Saul::Saul(int kind) : WaterEOS(1, kind, 0)
{
  set_interaction(0, new Saul58);
  idealInteraction = new Saulid;
  Vl0 = 1.8e-5;
  Vv0 = 2e-4;
  setModelName("Saul and Wagner");
  FluidPhase::number_of_components(1);
  add_components("H2O");
  M = kMolarMass;
  molarMass[0] = kMolarMass;
}

Saul::~Saul() = default;

namespace {

// --- Fitted spinodal volumes, cm3/mol, T in K --------------------------------------------------

// Joints of the pieces.
constexpr double kLiquidLow = 632.57, kLiquidHigh = 646.57;
constexpr double kGasLow = 603.57, kGasHigh = 645.57;

double liquidBelow(double T)
{
  return 433.3 + T * (-6.4622 + T * (0.04118 + T * (-1.3749e-4 +
                                                     T * (2.5449e-7 + T * (-2.4778e-10 +
                                                                           T * 9.9373e-14)))));
}

double liquidAbove(double T)
{
  return 12.611 * T - 8104.3;
}

// u = sqrt(647.067 - T)
double liquidCubic(double T)
{
  const double u = std::sqrt(647.067 - T);
  return 53.521 + u * (-6.06982 + u * (0.806081 - 0.0618065 * u));
}

double gasBelow(double T)
{
  return std::exp(27.526 + T * (-0.12077 + T * (2.8295e-4 + T * (-3.2532e-7 + T * 1.4149e-10))));
}

double gasAbove(double T)
{
  const double s = T - 648.18;
  return std::exp(4.2702 - 0.24957 / (s * s - 0.19498));
}

double gasCubic(double T)
{
  const double u = std::sqrt(647.067 - T);
  return 58.2169 + u * (9.09186 + u * (-0.396145 + 0.134901 * u));
}

// The cubic of the middle piece plus the straight line that takes it to the neighbouring
// pieces at both joints T0 and T1.
double joined(double T, double T0, double T1, double (*cubic)(double), double (*below)(double),
              double (*above)(double))
{
  const double e0 = below(T0) - cubic(T0);
  const double e1 = above(T1) - cubic(T1);
  return cubic(T) + (e0 * (T1 - T) + e1 * (T - T0)) / (T1 - T0);
}

}  // namespace

double Saul::liquidSpinodalVolume(double T)
{
  if (T <= kLiquidLow)
    return liquidBelow(T);
  if (T <= kLiquidHigh)
    return joined(T, kLiquidLow, kLiquidHigh, liquidCubic, liquidBelow, liquidAbove);
  return liquidAbove(T);
}

double Saul::gasSpinodalVolume(double T)
{
  if (T <= kGasLow)
    return gasBelow(T);
  if (T <= kGasHigh)
    return joined(T, kGasLow, kGasHigh, gasCubic, gasBelow, gasAbove);
  return gasAbove(T);
}

char Saul::isInstable(double T, double V)
{
  if (T < 230)
    return 1;
  if (T >= 647.07)
    return 0;
  const double vl = 1e-6 * liquidSpinodalVolume(T);
  const double vg = 1e-6 * gasSpinodalVolume(T);
  return (V > vl && V < vg) ? 1 : 0;
}

}  // namespace kaldux
