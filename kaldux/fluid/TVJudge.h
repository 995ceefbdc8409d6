#pragma once
// The judge of a state given by temperature and volume for the model's own curves, which write
// only the states it takes for phases.
#include <string>

#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

// Why a curve of the model's own leaves out the state (t in K, v in m3/mol) at the phase's
// composition, as FluidPhase::judgeModelStateAtTV says it ("is no state: ...", "is refused:
// <why>" or "is no phase (<why>)"); empty when it takes the state for a phase. The phase is
// left at that state, its status flags clear and `refusal` as it was.
std::string refusalAtTV(FluidPhase& p, double t, double v);

// Why a mixture at the phase's T, V and composition is materially unstable, inside its
// diffusion spinodal, where it separates into two phases: a binary one (both mole fractions
// above 0) where D2 = A_VV A_xx - A_xV^2 < 0 beyond its rounding (the phase's critical block
// filled), one of three components or more where the Hessian of its molar Gibbs energy in the
// mole fractions (GibbsHessian.h) is not positive definite (its fugacities computed, the status
// flag kept); empty for a stable or metastable state and for a pure fluid. Part of
// FluidPhase::whyNoPhase, the judge of TV; the stable state at (T, P) takes no such root.
std::string whyMateriallyUnstable(FluidPhase& p);

// The refusal of a single state asked at T and V, in the words of both consoles: "the state at
// T = <t> K and V = <v> cm3/mol " and the judge's reason (`why`, as judgeStateAtTV gives it),
// "could not be computed" for none.
std::string refusedStateAtTV(const std::string& t, const std::string& v, const std::string& why);

// The refusal of the state given at T (K) and V (m3/mol) that lies outside the phase's
// published range, the phase at that state ("<model> has no state at <T> K and <V> cm3/mol,
// outside its published range (...)"): it names T and V, not the pressure the model computes
// there; empty inside the range.
std::string publishedRangeRefusalAtTV(const FluidPhase& p, double t, double v);

// FluidPhase::refusedOutsidePublishedRange for the phase's state given by its T and V (a curve
// row, a state's functions): the line it says once names T, V and the range as
// publishedRangeRefusalAtTV does.
bool refusedOutsidePublishedRangeAtTV(FluidPhase& p);

// Where a state given by T (K) and V (m3/mol) lies inside the model's saturation curve
// (FluidPhase::liesInsideTheSaturationCurve: call it before the state is calculated). Where
// that curve is the model's own and not its substance's, the model's saturated pair at T: its
// pressure (bar) and volumes (m3/mol), for the note to name.
struct InsideTheSaturationCurve {
  bool inside = false;
  bool modelsOwn = false;
  double psat = 0, Vl = 0, Vv = 0;
};
InsideTheSaturationCurve insideTheSaturationCurve(FluidPhase& p, double T, double V);

// The note that a sound single state at T and V is metastable, for both consoles: a liquid
// stretched to P <= 0, a state inside the saturation curve (`inside`) but its critical point,
// where the curve ends: the substance's, or the model's own with its saturated pair, where the
// model's curve is not its substance's (a water model other than IAPWS-95), with the
// substance's phase there when it is the other one; or else a phase that is not its
// substance's at its T and P (FluidPhase::otherPhaseOfSubstance, the judge of the stable state
// at T and P: a water model's liquid below IAPWS-95's saturation pressure, or vapour above
// it); empty for none.
std::string metastabilityNoteAtTV(const FluidPhase& p, const InsideTheSaturationCurve& inside);

// Why the model could not evaluate the state the phase is at: a term that failed, a fugacity
// that is no number (the first one), or an energy that is none.
std::string whyNotEvaluated(const FluidPhase& p);

}  // namespace kaldux
