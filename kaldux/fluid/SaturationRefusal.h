#pragma once
// Whether a model has saturated states at a temperature.
#include <string>

namespace kaldux {

class FluidPhase;

// Whether the phase's model has no saturated state at T (K): below its lowest one
// (belowLowestSaturation), above its highest one (highestSaturationTemperature), or where it
// refuses every state (refusesState at T alone); then
// the phase's `refusal` says why.
bool refusesSaturation(FluidPhase& phase, double T);

// Whether an upward walk along the saturation curve whose last point lies at lastT (K) ended
// at the edge of the temperatures the model refuses (then `refusal` says why), so that the
// critical point lies beyond what the curve may reach.
bool endsWhereSaturationIsRefused(FluidPhase& phase, double lastT);

// Why the model's critical point at Tc (K), taken for a saturated pair, is refused as the pairs
// next to it are (Saul and Wagner's, whose pairs from 646.6357 K up are none of water's): the
// refusal of the pair 0.01 K below it; empty where that pair is served or none is solved. The
// phase's state is kept.
std::string whyTheCriticalPairIsRefused(FluidPhase& phase, double Tc);

// The temperature (K) of the hottest saturated pair the phase's model serves, its critical
// point at Tc (K) found: Tc where that point's pair is served; the highest saturation
// temperature (highestSaturationTemperature) where Tc lies above it and the pair there is
// served; else the highest pair served below the refused ones next to it. NaN where none is
// found. The phase's state is kept.
double hottestServedSaturation(FluidPhase& phase, double Tc);

// Why a fluid of several components, none of them alone, has no saturation pressure or curve:
// its boiling liquid and its vapour differ in composition. Empty for a pure fluid.
std::string mixtureHasNoSaturation(const FluidPhase& phase);

}  // namespace kaldux
