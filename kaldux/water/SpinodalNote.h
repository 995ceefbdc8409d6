#pragma once
// Where a phase of a water model ends on its isotherm: the spinodal past which the model gives
// no liquid (or vapour) of water, in the words every refusal of a named phase uses.
#include <string>

#include "kaldux/water/WaterEOS.h"

namespace kaldux {

// The pressure (bar) at which the model's isotherm t (K) ends on the side of kind (kLiquid or
// kVapour): the highest pressure of its vapour, followed from a dilute state towards smaller
// volumes, or the lowest of its liquid, followed from the saturated liquid towards larger
// ones; NaN at and above the model's critical temperature and where it has none. Leaves the
// model at the last state evaluated, its status flag clear.
double spinodalPressureBar(WaterEOS& w, double t, int kind);

// The pressure (bar) at which the phase kind of water that the model serves ends at t (K):
// the model's own spinodal, or water's (IAPWS-95's, VapourOfWater.h) where that comes first,
// since a state of the model's past water's spinodal is none of water's. NaN where neither is
// known.
double phaseEndPressureBar(WaterEOS& w, double t, int kind);

// Where the phase kind ends at t (K) before the pressure p (bar) asked: "; its vapour ends at
// the spinodal, 0.36673 bar" (phaseEndPressureBar, with the digits that keep it on its side of
// p); empty where it does not decide (none found, or p on the side where the phase exists).
std::string spinodalNote(WaterEOS& w, double t, double p, int kind);
// The same for the spinodal at spinodalBar (phaseEndPressureBar's), printed on its side of p and
// of `beside`, another pressure the message names (the saturation's; NaN for none).
std::string spinodalNoteAt(double spinodalBar, double p, int kind, double beside);

}  // namespace kaldux
