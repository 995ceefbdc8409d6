#include "kaldux/magma/WaterMagmaCalculationInfo.h"

#include <cstring>

namespace kaldux {

WaterMagmaCalculationInfo::WaterMagmaCalculationInfo()
    : T1(kUnsetValue),
      Psurf(kUnsetValue),
      depth(kUnsetValue),
      geo(kUnsetValue),
      m(kUnsetMassRatio),
      Tm(kUnsetValue),
      cp(kUnsetValue),
      L(kUnsetValue),
      Tsol(kUnsetValue),
      Tliq(kUnsetValue),
      over(kUnsetValue),
      pyroclast(kUnsetFlag),
      heatingMode(kUnsetFlag),
      recharge(kUnsetFlag),
      max(kUnsetCount),
      g(kUnsetValue),
      suffix{kUnsetFlag, 0},
      fractionation(kUnsetFlag),
      frac(kUnsetCount),
      porosity(kUnsetValue),
      satu(kUnsetValue),
      sediRho(kUnsetValue),
      sediCp(kUnsetValue),
      coupling(kUnsetValue)
{
}

namespace {

void defaultValue(double& field, double value)
{
  if (field == WaterMagmaCalculationInfo::kUnsetValue)
    field = value;
}

void defaultFlag(char& field, char value)
{
  if (field == WaterMagmaCalculationInfo::kUnsetFlag)
    field = value;
}

void defaultCount(int& field, int value)
{
  if (field == WaterMagmaCalculationInfo::kUnsetCount)
    field = value;
}

}  // namespace

void WaterMagmaCalculationInfo::setValuesToDefault()
{
  defaultValue(T1, 20);
  defaultValue(Psurf, 1);
  defaultValue(depth, 100);
  defaultValue(geo, 30);
  if (m == kUnsetMassRatio)
    m = 1;
  defaultValue(Tm, 1200);
  defaultValue(cp, 1.2);
  defaultValue(L, 350);
  defaultValue(Tsol, 900);
  defaultValue(Tliq, 1200);
  defaultValue(over, 0);
  defaultFlag(pyroclast, 0);
  defaultFlag(heatingMode, 0);
  defaultFlag(recharge, 0);
  defaultCount(max, 10);
  defaultValue(g, 9.81);
  if (suffix[0] == kUnsetFlag) {
    suffix[0] = '0';
    suffix[1] = 0;
  }
  defaultFlag(fractionation, 0);
  defaultCount(frac, 10);
  defaultValue(porosity, 1);
  defaultValue(satu, 1);
  defaultValue(sediRho, 2500);
  defaultValue(sediCp, 1200);
  defaultValue(coupling, 1);
}

void WaterMagmaCalculationInfo::convertToStoredUnits()
{
  T1 += 273.15;
  Tm += 273.15;
  Tsol += 273.15;
  Tliq += 273.15;
  cp *= 1000;
  L *= 1000;
  geo *= 0.001;
}

bool WaterMagmaCalculationInfo::isEqualTo(const WaterMagmaCalculationInfo* other) const
{
  if (!other)
    return false;
  // the suffix is a two-character buffer: compare at most its size, terminated or not
  const bool sameSuffix = std::strncmp(suffix, other->suffix, sizeof suffix) == 0;
  return m == other->m && pyroclast == other->pyroclast && recharge == other->recharge &&
         max == other->max && Tm == other->Tm && T1 == other->T1 && Psurf == other->Psurf &&
         geo == other->geo && g == other->g && over == other->over && depth == other->depth &&
         cp == other->cp && L == other->L && Tsol == other->Tsol && Tliq == other->Tliq &&
         heatingMode == other->heatingMode && fractionation == other->fractionation &&
         frac == other->frac && porosity == other->porosity && satu == other->satu &&
         sediRho == other->sediRho && sediCp == other->sediCp && coupling == other->coupling &&
         sameSuffix;
}

}  // namespace kaldux
