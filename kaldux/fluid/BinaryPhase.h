#pragma once
// The check of the operations that work on binary phases only.
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

// Whether the phase has two components; otherwise false, with "<what>: not a binary mixture
// (N = n)" on the standard error stream.
bool isBinary(const FluidPhase& p, const char* what);

}  // namespace kaldux
