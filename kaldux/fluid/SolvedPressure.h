#pragma once
// The pressure a volume solve meets: the miss it accepts, and whether a state computed from
// the volume found lies at the pressure asked.
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

// The miss of the pressure `target` (Pa) that the volume solve of `phase` accepts at its
// current T, V and dP/dV: the pressure error of a volume within the solver's tolerance, and
// rounding (a liquid's pressure is fixed by its volume only to a few mPa at any pressure). At
// the model's critical point, where the volume solve puts the pressures within the rounding of
// the critical one (5e-9 of it, crit's 1e-6 bar), that rounding.
double solvedPressureTolerance(const FluidPhase& phase, double target);
// Whether the phase's current P lies within that miss of `target` (Pa).
bool meetsSolvedPressure(const FluidPhase& phase, double target);

}  // namespace kaldux
