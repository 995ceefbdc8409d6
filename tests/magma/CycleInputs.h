#pragma once
// The inputs of a water-magma cycle as the console fills them without words: the defaults in
// their stored units (20 C, 1 bar, 100 m, 30 C/km, magma at 1200 C of 1.2 J/(g K) and 350 J/g
// crystallising between 900 and 1200 C, no sediment), in a heating mode and with a mass ratio.
#include "kaldux/magma/WaterMagmaCalculationInfo.h"

inline kaldux::WaterMagmaCalculationInfo storedDefaults(char heatingMode, double m = 1)
{
  kaldux::WaterMagmaCalculationInfo I;
  I.heatingMode = heatingMode;
  I.m = m;
  I.setValuesToDefault();
  I.convertToStoredUnits();
  return I;
}

// The same with the water's temperature (C), its depth (m) and the magma's temperature (C).
inline kaldux::WaterMagmaCalculationInfo inputsAt(char heatingMode, double m, double T1,
                                                  double depth, double Tm)
{
  kaldux::WaterMagmaCalculationInfo I = storedDefaults(heatingMode, m);
  I.T1 = T1 + 273.15;
  I.depth = depth;
  I.Tm = Tm + 273.15;
  return I;
}
