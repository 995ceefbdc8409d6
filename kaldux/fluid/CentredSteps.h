#pragma once
// The steps of a phase's state for centred differences in temperature and volume.

namespace kaldux {

// What evaluate() returns with the phase at T0 + hT and T0 - hT (volume V0), then at V0 + hV
// and V0 - hV (temperature T0); the phase's temperature and volume set back to T0 and V0.
template <class Fluid, class Evaluate>
auto stepsInTV(Fluid& phase, double T0, double V0, double hT, double hV, Evaluate evaluate)
{
  using Value = decltype(evaluate());
  struct Steps {
    Value tPlus, tMinus, vPlus, vMinus;
  } s;
  phase.temperature(T0 + hT);
  s.tPlus = evaluate();
  phase.temperature(T0 - hT);
  s.tMinus = evaluate();
  phase.temperature(T0);
  phase.volume(V0 + hV);
  s.vPlus = evaluate();
  phase.volume(V0 - hV);
  s.vMinus = evaluate();
  phase.volume(V0);
  return s;
}

}  // namespace kaldux
