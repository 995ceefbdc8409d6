#pragma once
// The last check of a two-phase point solved by a phase's system solver: plain Newton steps from
// the solver's point down to the model's rounding, and whether the point then holds the printed
// digits.
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

// Newton steps from the point the system solver accepted, as long as they shrink; unknowns
// firstFraction to lastFraction are mole fractions (kept in [0, 1]), the others volumes or a
// temperature. True when the last step and the change the rounding of the residuals can make
// are both below 1e-8 of each unknown (a fraction: of the smaller of it and its complement).
// A point with a component absent from a side (a pure end) is left to the solver's own test.
// The phase is left at the point.
bool polishSolvedPoint(FluidPhase& p, int firstFraction, int lastFraction);

// Whether the last point polished on this thread since forgetThePolish() missed the printed
// digits: the solver met it, but it cannot be resolved to them (near a critical end).
bool lastPolishMissedThePrintedDigits();
void forgetThePolish();

}  // namespace kaldux
