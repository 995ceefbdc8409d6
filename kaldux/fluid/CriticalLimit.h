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
// Whether the phase's state is its model's critical point to rounding, where a report takes the
// limits below: T and V within isAtTheCriticalPoint's window where dP/dV is not below 0, and
// where it is, V within kCriticalVolumeDigits of Vc (T and V as crit prints them leave dP/dV a
// little below 0). Farther off the state is resolved: IAPWS-95 at 647.096 K and Vc (1 + 8e-6)
// has Cp 3.04e15 J/(kg K) and a sound speed of 5.64 m/s, not the limits.
constexpr double kCriticalVolumeDigits = 1e-6;
bool isTheCriticalState(const FluidPhase& p);

struct CriticalCaloricLimits {
  double Cv, Cp, JT, soundSpeed;
  bool cvInfinite;
};
CriticalCaloricLimits caloricLimitsAtCriticalPoint(FluidPhase& p, double Cv);

}  // namespace kaldux
