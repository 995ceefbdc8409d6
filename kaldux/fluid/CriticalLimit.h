#pragma once
// The limits a pure fluid's state functions take at its critical point.
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

// Whether Cv grows without bound towards the critical point the phase holds (T and V), on its
// critical isochore: true for an equation with non-analytic terms (IAPWS-95), false for an
// analytic one, whose Cv tends to a finite value. The phase is left at that point, its state
// functions computed.
bool heatCapacityDivergesAtCriticalPoint(FluidPhase& p);

// The caloric values at the critical point the phase holds, Cv (J/(mol K)) the finite value
// computed there. dP/dV is 0 from below there, whatever sign rounding leaves it: Cp has no
// bound, nor Cv where the equation's diverges (cvInfinite; Cv then left as given, a rounding
// residue). The Joule-Thomson coefficient
// (-T (dP/dT)_V - V (dP/dV)_T) / (Cv (dP/dV)_T - T (dP/dT)_V^2) tends to 1/(dP/dT)_V, the
// speed of sound to sqrt(T/Cv) (dP/dT)_V V / sqrt(M), 0 where Cv diverges. The phase keeps its
// state, pressure and error flag.
struct CriticalCaloricLimits {
  double Cv, Cp, JT, soundSpeed;
  bool cvInfinite;
};
CriticalCaloricLimits caloricLimitsAtCriticalPoint(FluidPhase& p, double Cv);

}  // namespace kaldux
