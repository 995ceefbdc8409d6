#include "kaldux/water/HGK.h"

#include <cmath>

#include "kaldux/water/HGKbase.h"
#include "kaldux/water/HGKid.h"
#include "kaldux/water/HGKres.h"

namespace kaldux {

HGK::HGK(int kind) : WaterEOS(2, kind, 0)
{
  // the residual term in slot 1 before the phase is sized, the base term in slot 0
  set_interaction(1, new HGKres);
  assembleWaterModel(new HGKbase, new HGKid, "Haar-Gallagher-Kell");
  setCriticalPoint(647.12284129430691, 220.52834008671988, 6.0714940315258155e-5);
  Vl0 = 1.7e-5;
  setPublishedRange(0, kTmax, kPmax);
  // bounds of this program's, where its Cv and density keep to IAPWS-95
  rangePublished = false;
  rangeNote = "beyond 4000 bar its liquid's heat capacity departs from water's";
  // below it the supercooled liquid at the saturation pressure lies past its spinodal
  lowestSaturationTemperature = 239.0656;
  lowestSaturationNote = kSpinodalEndsTheLiquid;
  // its pair prints apart and alike by turns up from 2e-7 K below its Tc
  highestResolvedSaturationT = 647.122841;
}

HGK::~HGK() = default;

namespace {

// The pieces of the liquid bound next to the critical point (cm3/mol).
double liquidBound636(double t)
{
  return 42554 * t - 13557000 - 33.393 * t * t;
}

double liquidBound646(double t)
{
  return -9238.9 * t + 2985800 + 7.147 * t * t;
}

}  // namespace

double HGK::liquidSpinodalBound(double t)
{
  if (t <= 636.48) {
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t, t5 = t4 * t, t6 = t5 * t, t7 = t6 * t;
    return -694.15 + 12.993 * t - 0.10047 * t2 + 0.00042658 * t3 - 1.0726e-6 * t4 +
           1.5972e-9 * t5 - 1.3045e-12 * t6 + 4.512e-16 * t7;
  }
  if (t <= 637.13)
    return liquidBound636(t);
  if (t <= 646.13) {
    // The fit stored for this range is negative throughout; the bound is the straight line
    // between the neighbouring pieces at the ends of the range.
    constexpr double t1 = 637.13, t2 = 646.13;
    const double v1 = liquidBound636(t1), v2 = liquidBound646(t2);
    return v1 + (t - t1) * (v2 - v1) / (t2 - t1);
  }
  return liquidBound646(t);
}

double HGK::vapourSpinodalBound(double t)
{
  return 26.968 + 6647.3 * std::exp(-(t - 230.13) / 30.894) +
         6231.6 * std::exp(-(t - 230.13) / 93.079);
}

char HGK::isInstable(double t, double v)
{
  if (t < 230)
    return 1;
  if (t > 647.13)
    return 0;
  const double vl = 1e-6 * liquidSpinodalBound(t);
  const double vv = 1e-6 * vapourSpinodalBound(t);
  return (t < 647.13 && v > vl && v < vv) ? 1 : 0;
}

}  // namespace kaldux
