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
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

// The first phase of a two-phase point, liquid then vapour, that is none of the substance the
// model stands for at the point's T and P (water alone in a brine, at most a trace of salt,
// past water's spinodals): its side and why; none where both phases are its. whyNoPhase(liquid)
// is whyNoPhaseOfSubstance of that side at its own composition and volume.
struct RefusedSide {
  const char* side = nullptr;
  std::string why;
};
RefusedSide firstRefusedSide(const std::function<std::string(bool liquid)>& whyNoPhase);

// At the phase's state after calculate_fugacities (dPdV, the fugacities and their derivatives
// dfugacitydx at constant T and P, the mole fractions x).
bool isStablePhase(const FluidPhase& p);

// The tangent-plane distance, in units of RT, of the trial phase of a binary of kind and
// composition (1 - w1, w1) at T (K) and P (bar) from a phase whose fugacities there have the
// logarithms lnf,
//   D(w) = sum_i w_i [ln f_i(w) - ln f_i(x)];
// NaN where the model finds no root of that kind. The phase is left at the trial, its volume
// in V, its critical constants (which a model may take from a component alone) as they were.
double tangentPlaneDistance(FluidPhase& p, int kind, double w1, double T, double Pbar,
                            const double lnf[2]);

// The same for a trial of any number of components, composition w (p.n fractions), from a
// phase whose fugacities have the logarithms lnf (p.n of them).
double tangentPlaneDistance(FluidPhase& p, int kind, const double* w, double T, double Pbar,
                            const double* lnf);

// A tangent-plane distance (units of RT) below this is a phase of lower Gibbs energy than the
// phases of the plane: a solve leaves its own phases on their plane to some 1e-8, and at a
// stable point rounding leaves the distance some 1e-15 from zero.
constexpr double kPhaseUndercut = -1e-8;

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

// The phase lowest below the tangent plane of the binary two-phase point held in p (T, P Pa,
// the liquid xl at Vl0 and the vapour xv at Vv0): the trials of lowestTrialPhase, then a
// golden section about each least one near the plane; the point's own phases are no trials
// and a point of a pure component is not tested. The point's fields are put back, the
// phase's other results are the last trial's. (FluidPhaseBinaryIsotherm.cpp, whose branches
// it tests.)
TrialPhase thirdPhaseBelowThePlane(FluidPhase& p);

// Where the binary two-phase point held in p is undercut by `third` (from
// thirdPhaseBelowThePlane) and a point before it on its branch (P Pa, liquid x1) is not: the
// liquid-liquid-vapour point between them, held in p (T, P, the branch's liquid xl at Vl0, the
// other liquid xp at Vp, the vapour xv at Vv0). False, the undercut point held, where none is
// found between the two.
bool threePhasePointBehind(FluidPhase& p, double T, double stableP, double stableX,
                           const TrialPhase& third);

// A trial phase of a ternary: its distance below the plane (0 where none lies below), its
// composition, volume (m3/mol) and kind.
struct TernaryTrial {
  double distance = 0;
  double w[3] = {0, 0, 0};
  double V = 0;
  int kind = 0;
};

// A phase of the state tested, which is no trial: its composition and volume (m3/mol).
struct OwnTernaryPhase {
  double x[3];
  double V;
};

// The trial phases of a ternary already evaluated at one T and P by one pair of models: the
// logarithms of a trial's fugacities and its volume do not depend on the plane it is compared
// with, so the searches of the tie lines of one diagram share them.
struct TernaryTrialCache {
  struct Trial {
    double lnf[3];
    double V;
    bool found;  // the model found a root of that kind
  };
  double T = 0, Pbar = 0;
  std::map<std::tuple<int, double, double>, Trial> trials;  // by kind, w1, w2
};

// The trial phase of a ternary lowest below the tangent plane of phases whose fugacities have
// the logarithms lnf, at T (K) and P (bar): the liquid and the vapour root of each composition
// of the lattice w = (i, j, k) / steps, then a descent in the triangle from each least trial
// of the lattice less than 0.1 above the plane, its move halved down to 1e-4; a descent stops
// sooner where the curvature of its neighbours shows that nothing below the plane lies
// within its move. A trial within 1e-4 in each fraction and a fifth in volume of one of the
// own phases is one of them, no trial. liquidModel evaluates the liquid trials, vapourModel
// the vapour trials; both are left at their last trial evaluated. The bottoms of the descents
// less than 0.1 above the plane, apart from the own phases, into wells when given: where the
// plane of a state nearby may come down. The trials are taken from and kept in cache when
// given (the same models, T and P throughout).
TernaryTrial lowestTernaryTrial(FluidPhase& liquidModel, FluidPhase& vapourModel, double T,
                                double Pbar, const double lnf[3],
                                const std::vector<OwnTernaryPhase>& own, int steps,
                                std::vector<TernaryTrial>* wells = nullptr,
                                TernaryTrialCache* cache = nullptr);

// The same searched in the wells of a state nearby only: a descent from each, which moves it
// to its new bottom.
TernaryTrial lowestTernaryTrialIn(FluidPhase& liquidModel, FluidPhase& vapourModel, double T,
                                  double Pbar, const double lnf[3],
                                  const std::vector<OwnTernaryPhase>& own,
                                  std::vector<TernaryTrial>& wells,
                                  TernaryTrialCache* cache = nullptr);

// Refuses a two-phase point of two or three components that p holds (T, P Pa, the liquid xl at
// Vl0, the vapour xv at Vv0, errorflag 0) where a third phase lies below its tangent plane (a
// second liquid inside a liquid-liquid gap): errorflag 1 and a message in `refusal` and on
// stderr naming `what`, that phase and its distance. Binaries are searched as thirdPhaseBelowThePlane does, ternaries
// as lowestTernaryTrial does on a lattice of steps of 0.05. The phase is left at the point's
// vapour, its pressure the point's. True where it refused. A point across an interface
// (pressureOffset not 0) is not tested.
bool refuseMetastablePoint(FluidPhase& p, const char* what);

}  // namespace kaldux
