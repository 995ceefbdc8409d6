#pragma once
// WagnerPruss: the reference water model, the IAPWS-95 formulation of Wagner and Pruss as a
// one-component fluid "H2O": the residual term Wagner and the ideal-gas term Wagnerid. Adds a
// fitted test of mechanical instability and a surface-tension correlation; every other
// property comes from the FluidPhase and WaterEOS operations.
//
// Sources by topic:
//   WagnerPruss.cpp   construction, instability test, surface tension, self-test
// Studies on the reference model add their members in sections of their own and sources named
// after them.
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

class WagnerPruss : public WaterEOS {
public:
  // kind: 1 vapour, 2 liquid, 5 vapour whose volume solve starts from its start volume.
  explicit WagnerPruss(int kind);
  ~WagnerPruss() override;

  // ==== Model operations =======================================================================
  // 1 below 230 K or inside the fitted region of mechanical instability (T in K, V in m3/mol),
  // else 0. Reads nothing of the model's state.
  char isInstable(double T, double V) override;
  // Surface tension (N/m) at the phase's temperature into sigma; the volumes are not used.
  void calculateSigma(double Vl, double Vv) override;
  // Self-test on the standard output: both terms at 500 K and 838.025 kg/m3 beside the values
  // of the IAPWS-95 release, then the residual graph's links, derivative check and values.
  void checkInteractions();
};

}  // namespace kaldux
