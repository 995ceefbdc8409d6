#pragma once
// One side of a binary two-phase state, evaluated on a phase that plays both sides in turn: the
// phase set to the kind, composition (1 - c, c) and molar volume, its pressure and fugacities
// calculated, and what the point residuals and the curve slopes read of it.
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

struct BinarySide {
  double f[2];     // fugacities, Pa
  double dfdV[2];  // at constant T and composition
  double Df[2];    // along (1 - c, c) at constant T and V
  double Tf[2];    // in T at constant V and composition
  double dfdT[2];  // in T at constant P and composition
  double P, dPdV, dPdT;
  double DP;    // along (1 - c, c) at constant T and V
  double dVdT;  // at constant P
};

// False, with no fugacities evaluated, when V is at or below the covolume of that composition
// (no pressure or fugacities there).
bool evaluateBinarySide(FluidPhase& p, int kind, double c, double V, BinarySide& s);

}  // namespace kaldux
