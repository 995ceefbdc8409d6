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

// The tangent-plane distance, in units of RT, of the trial phase of a binary of kind and
// composition (1 - w1, w1) at T (K) and P (bar) from a phase whose fugacities there have the
// logarithms lnf,
//   D(w) = sum_i w_i [ln f_i(w) - ln f_i(x)];
// NaN where the model finds no root of that kind. The phase is left at the trial, its volume
// in V.
double tangentPlaneDistance(FluidPhase& p, int kind, double w1, double T, double Pbar,
                            const double lnf[2]);

// The trial phase lowest below that tangent plane among the liquid and the vapour root of each
// composition w1 = k / steps (k = 0 .. steps); a trial with no number is none. The trials go
// into grid, when given (2 (steps + 1) of them, the liquids' first, their distance NaN where
// none). The phase is left at the last trial.
struct TrialPhase {
  double distance = 0;  // 0, and the fields below unset, where none lies below the plane
  double x1 = 0;        // the lowest trial's composition
  double V = 0;         // its volume, m3/mol
  int kind = 0;         // kLiquid or kVapour
};
TrialPhase lowestTrialPhase(FluidPhase& p, double T, double Pbar, const double lnf[2], int steps,
                            TrialPhase* grid = nullptr);

}  // namespace kaldux
