#pragma once
// What the tracers of special-point lines (double points, step points, tricritical points)
// share: their start, their files, their secant starts and the report block they print for each
// point on the standard output:
//   a separator of dashes and an empty line,
//   "T %lg  x %lg  V %lg " (T in K, x1, V in cm3/mol),
//   "par1 %lg  par2 %lg  lambda %lg" (the two model parameters, the step factor),
//   a separator of dashes and an empty line.
#include <cstdio>

#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

// The start of a line: a binary phase, the work point from its state, parameter index1 with
// p1 as its solved and start value, index2 with p2, both set in the model. False, with a message
// naming `what` and errorflag 1, for a phase that is not binary or a value the model refuses.
bool startLine(FluidPhase& p, const char* what, int index1, int index2, double p1, double p2);
// The number of rows the caller asks a line for at most: a count below 1 asks for nothing,
// false with a message naming `what` and errorflag 1 (nothing traced).
bool validRowsAsked(FluidPhase& p, const char* what, long maxPoints);
// Whether a line has the rows its caller asked for: then true, with the message "<what>: <rows>
// points traced, the number asked" (an end of the line as asked, no failure).
bool rowsAsked(const char* what, long rows, long maxPoints);
// Sets a model parameter; false, with a message, when the model refuses the value.
bool setLineParameter(FluidPhase& p, int index, double value, const char* what);
// Opens the line file (mode "w"); null, with a message and errorflag 1, when it cannot be.
std::FILE* openLineFile(FluidPhase& p, const char* path, const char* what);
// The second start of a secant a relative step rel from u (the absolute step rel at u = 0,
// where both starts would coincide).
double secondStart(double u, double rel);
// The block at the phase's state, with separators of `opening` and `closing` dashes.
void printLineReport(const FluidPhase& p, int opening, int closing, double par1, double par2,
                     double lambda);

}  // namespace kaldux
