#pragma once
// The pressure a volume solve meets: the miss it accepts, and whether a state computed from
// the volume found lies at the pressure asked.
#include <functional>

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
// Where the isotherm turns back about Vc (the model below its own critical temperature) and the
// phase holds a root of the other branch at its T and P: the root of the branch asked for (the
// vapour's beyond its spinodal, the liquid's below its own), solved by solveFrom from there,
// when that branch has one at P; else the root held, solved again from itself. The outcome of
// the last solve.
bool takeTheRootOfItsOwnBranch(FluidPhase& phase, bool vapour,
                               const std::function<bool(double)>& solveFrom);

}  // namespace kaldux
