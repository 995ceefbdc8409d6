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

// Why a binary mixture at the phase's T, V and composition (both mole fractions above 0) is
// materially unstable: D2 = A_VV A_xx - A_xV^2 < 0 beyond its rounding, the inside of the
// diffusion spinodal, where it separates into two phases; empty for a stable or metastable
// state and for a phase that is not a binary mixture. Fills the phase's critical block. Part
// of FluidPhase::whyNoPhase, the judge of TV; the stable state at (T, P) takes no such root.
std::string whyMateriallyUnstable(FluidPhase& p);

// Why the model could not evaluate the state the phase is at: a term that failed, a fugacity
// that is no number (the first one), or an energy that is none.
std::string whyNotEvaluated(const FluidPhase& p);

}  // namespace kaldux
