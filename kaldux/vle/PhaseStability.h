#pragma once
// Whether a state that a two-phase solve returns as one of its phases can exist as a phase:
// mechanically stable, (dP/dV)_T,x < 0, and stable to diffusion, the Hessian of the molar Gibbs
// energy in the mole fractions at constant T and P positive definite,
//   H_ik = (d ln f_i/dx_k - d ln f_i/dx_0) - (d ln f_0/dx_k - d ln f_0/dx_0),
// with component 0 the most abundant and i, k the others present (a component absent from the
// phase, whose fugacity is 0, takes no part; a pure phase is judged on dP/dV alone). Beside the
// trivial solution of the equilibrium conditions (one phase taken twice) the conditions have
// solutions whose two states straddle the limit of stability, one of them inside it: such a
// pair is no equilibrium of two phases.
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

// At the phase's state after calculate_fugacities (dPdV, the fugacities and their derivatives
// dfugacitydx at constant T and P, the mole fractions x).
bool isStablePhase(const FluidPhase& p);

}  // namespace kaldux
