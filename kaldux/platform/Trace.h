#pragma once
// Traces of the solvers and curve tracers (each iteration's residual, each point of a walk):
// written only when the environment variable KALDUX_TRACE is 1, whatever a caller asks for.
// A run that succeeds says nothing of its iterations otherwise.

namespace kaldux {

// Whether traces are wanted: KALDUX_TRACE=1, read at each call.
bool traceWanted();

// The printing level a caller asks of a solver, or 0 while traces are not wanted.
inline short tracePrinting(short asked)
{
  return asked != 0 && traceWanted() ? asked : 0;
}

}  // namespace kaldux
