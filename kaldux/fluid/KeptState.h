#pragma once
// The state of a phase a side search leaves as it found it.
#include <string>

#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

// The phase's state (T, V, P, the saturated and start volumes), status and refusals, put back
// as they were when the guard goes out of scope. With `stateFunctions` the state functions of
// the kept T and V (U, S, dP/dV, ...) are computed once more before the status is put back,
// for a caller that goes on with the state.
struct KeptState {
  explicit KeptState(FluidPhase& phase, bool stateFunctions = false)
      : f(phase), recalculate(stateFunctions), t(phase.T), v(phase.V), p(phase.P), vl(phase.Vl),
        vv(phase.Vv), vl0(phase.Vl0), vv0(phase.Vv0), flag(phase.errorflag),
        refusal(phase.refusal), pairRefusal(phase.pairRefusal), pairT(phase.pairRefusedT),
        pairP(phase.pairRefusedP)
  {
  }
  ~KeptState()
  {
    f.temperature(t);
    f.volume(v);
    if (recalculate)
      f.calculate_state_functions();
    f.P = p;
    f.Vl = vl;
    f.Vv = vv;
    f.Vl0 = vl0;
    f.Vv0 = vv0;
    f.errorflag = flag;
    f.refusal = refusal;
    f.pairRefusal = pairRefusal;
    f.pairRefusedT = pairT;
    f.pairRefusedP = pairP;
  }
  KeptState(const KeptState&) = delete;
  KeptState& operator=(const KeptState&) = delete;
  FluidPhase& f;
  bool recalculate;
  double t, v, p, vl, vv, vl0, vv0;
  int flag;
  std::string refusal, pairRefusal;
  double pairT, pairP;
};

}  // namespace kaldux
