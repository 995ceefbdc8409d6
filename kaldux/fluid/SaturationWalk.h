#pragma once
// The walk along the saturation curve shared by the curve tracer and the two-phase lines.
#include <functional>

namespace kaldux {

class FluidPhase;

// From the saturated point the phase holds at temperature Tp, steps of dT along the curve:
// the tangent predicts the volumes, a failed step is halved (down to 1e-5 dT) and the step
// grows again after successes; no temperature below tMin is tried. atPoint is called at the
// first point and at every point found; the walk ends with the phase's errorflag set. True
// when it ended there, where no step is left (tMin, the critical point or the last point the
// model gives); false when it was stopped: a zero or non-finite dT ends it at the first point
// with a message naming what (e.g. "Saturation curve: no temperature step, the curve ends at
// its first point"), and a step that no longer moves T, or the most points a curve has, ends
// it with a message. With `judged`, each point (the first too) must hold as psat judges a
// saturated pair (FluidPhase::holdsSaturatedPairAtT) before atPoint takes it: the walk ends at
// the first that does not, with a note, the phase's errorflag set and *judged set false.
bool walkTheSaturationCurve(FluidPhase& phase, double Tp, double dT, double tMin,
                            const char* noStepMessage, const std::function<void()>& atPoint,
                            bool* judged = nullptr);

// The walk of FluidPhase::calculate_saturation_curve (type, T, dT, Vl, Vv, Tmin alike), its
// start and the stretches the model refuses said on stderr under the name `curve`:
// atCritical(false) at the critical start of type 2, atCritical(true) at the closing critical
// state of type 0 (state functions computed), atSaturatedPoint at every saturated pair psat
// would serve (T, Vl, Vv), atBreak (where given) where the walk goes on past a stretch it
// refuses. True when walked to its end; false (errorflag 1, `refusal` kept) when it failed.
bool walkTheWholeSaturationCurve(FluidPhase& phase, const char* curve, short type, double T,
                                 double dT, double Vl, double Vv, double tMin,
                                 const std::function<void(bool)>& atCritical,
                                 const std::function<void()>& atSaturatedPoint,
                                 const std::function<void()>& atBreak = {});

}  // namespace kaldux
