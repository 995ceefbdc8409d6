#include "kaldux/water/Saul.h"

#include <cmath>

#include "kaldux/water/Saul58.h"
#include "kaldux/water/Saulid.h"

namespace kaldux {

Saul::Saul(int kind) : WaterEOS(1, kind, 0)
{
  assembleWaterModel(new Saul58, new Saulid, "Saul and Wagner");
  setCriticalPoint(647.06700008961116, 220.61339727786627, 5.5948259950407839e-5);
  // below it the supercooled liquid at the saturation pressure lies past its spinodal
  lowestSaturationTemperature = 234.1241;
  lowestSaturationNote = kSpinodalEndsTheLiquid;
  // its pair prints apart and alike by turns up from 3e-8 K below its Tc
  highestResolvedSaturationT = 647.06700001;
}

Saul::~Saul() = default;

namespace {

// --- Fitted spinodal volumes, cm3/mol, T in K --------------------------------------------------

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

// One bound: the printed piece below T0, the cubic from T0 to T1 plus the straight line that
// takes it to the neighbouring pieces at both joints, the printed piece above T1.
struct SpinodalFit {
  double T0, T1;
  double (*below)(double);
  double (*cubic)(double);
  double (*above)(double);
};

constexpr SpinodalFit kLiquidFit{632.57, 646.57, liquidBelow, liquidCubic, liquidAbove};
constexpr SpinodalFit kGasFit{603.57, 645.57, gasBelow, gasCubic, gasAbove};

double spinodalVolume(const SpinodalFit& fit, double T)
{
  if (T <= fit.T0)
    return fit.below(T);
  if (T > fit.T1)
    return fit.above(T);
  const double e0 = fit.below(fit.T0) - fit.cubic(fit.T0);
  const double e1 = fit.above(fit.T1) - fit.cubic(fit.T1);
  return fit.cubic(T) + (e0 * (fit.T1 - T) + e1 * (T - fit.T0)) / (fit.T1 - fit.T0);
}

}  // namespace

double Saul::liquidSpinodalVolume(double T)
{
  return spinodalVolume(kLiquidFit, T);
}

double Saul::gasSpinodalVolume(double T)
{
  return spinodalVolume(kGasFit, T);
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
