#pragma once
// Whether a model has saturated states at a temperature.

namespace kaldux {

class FluidPhase;

// Whether the phase's model has no saturated state at T (K): below its lowest one
// (belowLowestSaturation), or where it refuses every state (refusesState at T alone); then
// the phase's `refusal` says why.
bool refusesSaturation(FluidPhase& phase, double T);

}  // namespace kaldux
