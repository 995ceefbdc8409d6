#pragma once
// PRSV: the Peng-Robinson-Stryjek-Vera model assembled from terms, term 0 the covolume
// repulsion VdWr1 and term 1 the Stryjek-Vera attraction, no ideal-gas term (and, with the
// dynamic-pressure flag, the VenturiInteraction after them). The volume comes from the cubic
// in Z (PengRobinsonTermPhase); pressure, fugacities and state functions are the sums over the
// terms.
//
// Components: "H2O", "CO2" and "CH4" from a built-in table (water with Pc 22006400 Pa), any
// other name from the component data file "./compo/<name>" (keywords Tc, Pc, omega, mw; a
// keyword the file lacks keeps the methane value). With R = 8.31434,
//   ac = 0.457235 R^2 Tc^2/Pc = 31.607855222133566 Tc^2/Pc,  b = 0.077796 R Tc/Pc,
// the constants as Stryjek and Vera give them (Peng-Robinson's 0.45723553 and 0.07779607
// rounded to six digits),
//   kappa0 = 0.378893 + 1.4897153 w - 0.17131848 w^2 + 0.0196554 w^3,  kappa1 = 0.
// A component without its file, or whose file gives Tc or Pc not positive, has no data: the
// volume, pressure and fugacity operations then fail. Binary parameters, matched from the
// methane or carbon dioxide side only: kaij CH4-N2 0.03, CH4-CO2 0.1, CH4-H2O 0.6, CO2-N2
// -0.035, CO2-H2O 0, kbij 0.
#include "kaldux/eos/cubicterms/BinaryParameterPhase.h"
#include "kaldux/eos/cubicterms/PengRobinsonTermPhase.h"
#include "kaldux/eos/cubicterms/StryjekVera.h"

namespace kaldux {

class PRSV : public BinaryParameterPhase<PengRobinsonTermPhase> {
public:
  // Start volumes 2e-5 (liquid) and 0.002 (vapour) m3/mol; model name "PRSV".
  PRSV(int kind, char dynamic);
  ~PRSV() override;

  // The table row of the name (exact, case-sensitive; "H2O" and "CH4" also set the critical-
  // search estimates, "CH4" the lowest curve temperature), or else its component file; after
  // the last component the built-in pairs.
  void read_component_data(int i, const char* name) override;
  // The built-in pairs among the components.
  void read_BIP();

  StryjekVera& attraction() { return *static_cast<StryjekVera*>(interactions[1]); }

private:
  // Both terms get component i's parameters from its critical data.
  void setComponentParameters(int i, double Tc, double Pc, double omega);
};

}  // namespace kaldux
