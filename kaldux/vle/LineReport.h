#pragma once
// The report block that the tracers of special-point lines (double points, step points,
// tricritical points) print for each point on the standard output:
//   a separator of dashes and an empty line,
//   "T %lg  x %lg  V %lg " (T in K, x1, V in cm3/mol),
//   "par1 %lg  par2 %lg  lambda %lg" (the two model parameters, the step factor),
//   a separator of dashes and an empty line.
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

// The block at the phase's state, with separators of `opening` and `closing` dashes.
void printLineReport(const FluidPhase& p, int opening, int closing, double par1, double par2,
                     double lambda);

}  // namespace kaldux
