#pragma once
// The digits a saturation's volumes and heat of vaporization hold next to the critical point.
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

// The significant digits, at most `wanted`, the saturated volumes and the heat of vaporization
// of the phase's saturation (T, Vl, Vv, deltaHvap) hold: a volume solved from its pressure is
// true to the pressure's rounding over dP/dV (roundingOfVolumeAtP, or roundingOfPressure
// measured there where larger: a dense liquid beside its spinodal), which next to the critical
// point leaves fewer than ten (1e-4 K below IAPWS-95's Tc, 1.5e-8 of V), plus what the pair's
// own residuals in P and G move the volumes by, and P with them; H moves by
// T (dP/dT)_V + V (dP/dV)_T per unit of V; each correctly rounded across that error
// (digitsHeld of the value). The critical state (one volume) keeps `wanted`. The
// phase is left at Vv, its state functions computed, P and errorflag as they were.
struct SaturatedDigits {
  int Vl, Vv, dHvap, P;
};
SaturatedDigits saturatedDigits(FluidPhase& p, int wanted);

// The relative errors those digits are held against; 0 for the critical state. The phase is
// left as saturatedDigits leaves it.
struct SaturatedErrors {
  double Vl, Vv, dHvap, P;
};
SaturatedErrors saturatedErrors(FluidPhase& p);

}  // namespace kaldux
