#pragma once
// The judge of a water state a water-magma command solved at its temperature and pressure.
#include <string>

#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/TVJudge.h"

namespace kaldux {

// Why the state the phase was solved to at t (K) and pbar (bar), of volume v (m3/mol), is no
// result, as TV and TP judge it: no phase the model takes ("is no phase (...)"), or one it
// refuses ("is refused: ..."): outside the temperatures it gives water, or the other phase of
// water's there. Empty for a sound state; the phase is left at t and v.
inline std::string refusalOfStateAtTP(FluidPhase& w, double t, double pbar, double v)
{
  const std::string why = refusalAtTV(w, t, v);
  if (!why.empty())
    return why;
  return w.refusesState(t, pbar, v, true) ? "is refused: " + w.refusal : std::string();
}

}  // namespace kaldux
