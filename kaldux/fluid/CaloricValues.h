#pragma once
// The heat capacities, the sound speed and the Joule-Thomson coefficient as the model's files
// write them: none from a model without an ideal-gas part.

namespace kaldux {

class FluidPhase;

// Whether the model gives no heat capacity at the phase's state: it has no ideal-gas part of
// its own nor one of the substance it stands for (the state report's "not computed"; at a
// state whose terms cannot be evaluated, by the model's ideal-gas term and substance alone).
bool givesNoCaloricValues(FluidPhase& p);

// The phase's Cv, Cp (J/(mol K)), sound speed (m/s) and Joule-Thomson coefficient (K/Pa) as
// computed, all NaN where the model gives none. criticalPoint: the row may be the model's
// critical point (a curve's critical row): where the phase holds the critical state as a report
// decides it (isTheCriticalState, its dP/dV computed), where rounding leaves dP/dV on either
// side of 0, Cp is infinite, Cv too where the equation's diverges, the sound speed then 0; a
// state beside it keeps its computed values.
struct CaloricValues {
  double Cv, Cp, soundSpeed, JT;
};
CaloricValues caloricValues(FluidPhase& p, bool criticalPoint = false);

// What a file of such a model says of its columns, once on the standard output.
constexpr char kNoCaloricColumns[] =
    "Cv, Cp, the sound speed and the Joule-Thomson coefficient are not computed: the model has "
    "no ideal-gas part (their columns hold no number)";

}  // namespace kaldux
