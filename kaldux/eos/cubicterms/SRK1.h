#pragma once
// SRK1: the Soave-Redlich-Kwong model assembled from terms, term 0 the covolume repulsion
// VdWr1 and term 1 the Soave attraction Soave1, no ideal-gas term (and, with the dynamic-
// pressure flag, the VenturiInteraction after them). Volume, pressure, fugacities, state
// functions and the pure-fluid solves are the framework's sums over the terms.
//
// Components: a built-in table of fourteen gases and hydrocarbons (Tc, Pc, omega, M and the
// start estimates of the critical-point search), or else the component data file
// "../../../compo/<name>" (keywords Tc, Pc, omega, mw; a missing keyword gives 0). With
//   ac = 0.427480234 R^2 Tc^2/Pc,  b = 0.086664035 R Tc/Pc,  m = 0.48 + 1.574 w - 0.176 w^2
// (R = 8.31434; the products written as the constants 29.550960330236702 and
// 0.7205542527619). A component without Tc and Pc, or without a file, has no data: the
// volume, pressure and fugacity operations then fail. Binary parameters: kaij of the pairs
// CO2-CH4 (or "C1") 0.1, N2-CH4 (or "C1") 0.03 and N2-CO2 -0.035, kbij 0.
// Omega_b is kept as the model gives it, 0.086664035 (Soave's 0.08664035 with two digits
// transposed): critical points lie 0.01-0.04 % from those of the usual constant.
#include "kaldux/eos/cubic/ComponentCheckedPhase.h"
#include "kaldux/eos/cubicterms/BinaryParameterPhase.h"
#include "kaldux/eos/cubicterms/Soave1.h"

namespace kaldux {

class SRK1 : public BinaryParameterPhase<ComponentCheckedPhase> {
public:
  // Start volumes 2e-5 (liquid) and 0.002 (vapour) m3/mol; model name "SRK1".
  SRK1(int kind, char dynamic);
  ~SRK1() override;

  // The table row of the name (exact, case-sensitive), or else its component file; after the
  // last component the built-in pairs.
  void read_component_data(int i, const char* name) override;
  // The built-in pairs among the components.
  void read_BIP();
  // The liquid start volume Vl0, or 1.1 times the mixture covolume where Vl0 lies below it
  // (the default 2e-5 m3/mol lies below the covolume of CO2, CH4 and heavier components).
  double estimate_Vl0() override;

  Soave1& attraction() { return *static_cast<Soave1*>(interactions[1]); }

protected:
  // A count whose graphs exceed the memory budget of the terms (TermGraphBudget.h).
  bool refusesComponentCount(int count) override;

private:
  // Both terms get component i's ac, m, Tc and covolume.
  void setComponentParameters(int i, double Tc, double Pc, double omega);
};

}  // namespace kaldux
