#pragma once
// The limits a pure fluid's state functions take at its critical point.
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

// Whether Cv grows without bound towards the critical point the phase holds (T and V), on its
// critical isochore: true for an equation with non-analytic terms (IAPWS-95), false for an
// analytic one, whose Cv tends to a finite value. The phase is left at that point, its state
// functions computed.
bool heatCapacityDivergesAtCriticalPoint(FluidPhase& p);

}  // namespace kaldux
