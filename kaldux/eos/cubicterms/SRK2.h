#pragma once
// SRK2: the two-component Soave-Redlich-Kwong model whose binary parameters step in
// temperature, assembled from terms: term 0 the covolume repulsion VdWr2 (kbij step), term 1
// the Soave attraction Soave2 (kaij and kbij steps), and the ideal-gas term Standard. Volume,
// pressure, fugacities and state functions are the framework's sums over the terms.
//
// Components from the component data files "compo/<name>" (keywords Tc, Pc, omega, mw), with
//   ac = Omega_a R^2 Tc^2/Pc,  b = Omega_b R Tc/Pc,  m = 0.48 + 1.574 w - 0.176 w^2,
// Omega_a = 0.427480234, Omega_b = 0.086664035, R = 8.31434. A missing file, or Tc or Pc
// missing or not positive, leaves the component without data: the volume, pressure and
// fugacity operations then fail. Binary parameters of the built-in pairs, constant in
// temperature (the steps centred at 300 K, 10 K wide): kaij CO2-CH4 (or "C1") 0.1, N2-CH4 0.03,
// N2-CO2 -0.035, kbij 0; any other pair 0.
// Omega_b is kept as the model gives it, 0.086664035 (Soave's 0.08664035 with two digits
// transposed): critical points lie 0.01-0.04 % from those of the usual constant.
#include <vector>

#include "kaldux/eos/cubic/ComponentCheckedPhase.h"
#include "kaldux/eos/cubicterms/Soave2.h"
#include "kaldux/eos/cubicterms/VdWr2.h"

namespace kaldux {

class SRK2 : public ComponentCheckedPhase {
public:
  // Start volumes 3e-5 (liquid) and 2e-4 (vapour) m3/mol; model name "SRK2".
  explicit SRK2(int kind);
  ~SRK2() override;

  // The framework's sizing, then the per-component arrays, all 0. Another count than two is
  // refused: "Can handle only two-component systems" on the standard error stream, errorflag
  // 1, nothing sized, and every calculation fails.
  void number_of_components(int n) override;
  // The component's file; after the last component the built-in pairs; then the name to the
  // ideal-gas term.
  void read_component_data(int i, const char* name) override;
  // The built-in pairs of the two components.
  void read_BIP();
  // The liquid start volume Vl0, or 1.1 times the mixture covolume where Vl0 lies below it
  // (the default 3e-5 m3/mol lies below the covolume of ethane and heavier components).
  double estimate_Vl0() override;
  // The kaij step (k1, k2, Ta, dTa) of the pair, given in either order, on the attraction.
  void set_binary_interaction_kaij(int i, int j, double k1, double k2, double Ta, double dTa);
  // The kbij step (l1, l2, Tb, dTb) on the attraction, then on the repulsion.
  void set_binary_interaction_kbij(int i, int j, double l1, double l2, double Tb, double dTb);

protected:
  bool refusesComponentCount(int count) override;

public:
  VdWr2& repulsion() { return *static_cast<VdWr2*>(interactions[0]); }
  Soave2& attraction() { return *static_cast<Soave2*>(interactions[1]); }

  const double Omega_a = 0.427480234, Omega_b = 0.086664035;
  const double m0 = 0.48, m1 = 1.574, m2 = -0.176;  // m = m0 + m1 w + m2 w^2
  std::vector<double> Tc, Pc, omega, m, ac, b;       // K, Pa, -, -, Pa m6/mol2, m3/mol
};

}  // namespace kaldux
