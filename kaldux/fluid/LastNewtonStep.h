#pragma once
// The closing of the phase's saturation solves (FluidPhaseSaturation.cpp): the solve carried
// to its step bound, and after a converged solve, the Newton step the solver computed last
// taken and the residual evaluated there, so that the phase holds the corrected state.
#include "kaldux/numeric/Newton.h"

namespace kaldux {

void takeTheLastNewtonStep(Newton& solver);

// solve(), then, while it ends with its scaled residual converged but its last step above the
// step bound (status 3), a few more solves from the corrected point.
void solveToTheStepBound(Newton& solver);

}  // namespace kaldux
