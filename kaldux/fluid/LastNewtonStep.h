#pragma once
// The closing step of the phase's saturation solves (FluidPhaseSaturation.cpp): after a
// converged solve, the Newton step the solver computed last is taken and the residual
// evaluated there, so that the phase holds the corrected state.
#include "kaldux/numeric/Newton.h"

namespace kaldux {

void takeTheLastNewtonStep(Newton& solver);

}  // namespace kaldux
