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

}  // namespace kaldux
