#pragma once
// The TV command's judge of a state given by temperature and volume, for the curves that write
// only the states it takes for phases.
#include <string>

#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

// Why TV refuses the state (t in K, v in m3/mol) at the phase's composition, as
// FluidPhase::judgeStateAtTV says it ("is no state: ...", "is refused: <why>" or "is no phase
// (<why>)"); empty when it takes the state for a phase. The phase is left at that state,
// its status flags clear and `refusal` as it was.
std::string refusalAtTV(FluidPhase& p, double t, double v);

// Why the model could not evaluate the state the phase is at: a term that failed, a fugacity
// that is no number (the first one), or an energy that is none.
std::string whyNotEvaluated(const FluidPhase& p);

}  // namespace kaldux
