#pragma once
// The last check of a two-phase point solved by a phase's system solver: plain Newton steps from
// the solver's point down to the model's rounding, and whether the point then holds the printed
// digits.
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

// Newton steps from the point the system solver accepted, as long as they shrink; unknowns
// firstFraction to lastFraction are mole fractions (kept in [0, 1]), the others volumes or a
// temperature. True when the last step and the change the rounding of the residuals can make
// are both below 1e-8 of each unknown (a fraction: of the smaller of it and its complement, and
// of component 0's fraction the free ones leave), and each component's ln f agrees between the
// sides to 1e-8, a trace of 1e-11 as much as a major one (a component absent from a side, at a
// pure end, has no ln f to compare). The system's first rows are the fugacity differences of
// each component in turn, of each of its liquids (one, or xp then xl of a liquid-liquid-vapour
// point: liquids = 2) against the vapour. The phase is left at the point.
bool polishSolvedPoint(FluidPhase& p, int firstFraction, int lastFraction, int liquids = 1);
// The liquids of a liquid-liquid-vapour point's rows.
constexpr int kLiquidsOfLLG = 2;

// Whether the last point polished on this thread since forgetThePolish() missed the printed
// digits: the solver met it, but it cannot be resolved to them (near a critical end).
bool lastPolishMissedThePrintedDigits();
void forgetThePolish();

}  // namespace kaldux
