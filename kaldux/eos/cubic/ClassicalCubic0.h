#pragma once
// ClassicalCubic0: the quadratic-mixing closed-form cubic of named components. Each
// component's critical data come from a built-in table of light gases and alkanes; its
// energy parameter follows the Soave (1972) alpha function with a slope quadratic in the
// acentric factor,
//   a_ii = (1 - kaij_ii) ac_i [1 + m_i (1 - sqrt(T/Tc_i))]^2,  ac = Omega_a R^2 Tc^2/Pc,
//   b_ii = (1 - kbij_ii) bc_i,  bc = Omega_b R Tc/Pc,  m = m0 + m1 w + m2 w^2,
// and the pairs combine as a_ij = sqrt(a_ii a_jj)(1 - kaij), b_ij = (b_ii + b_jj)(1 - kbij)/2.
// The concrete model's constructor sets m0, m1, m2 and the cubic's constants.
//
// A name outside the table ("H2O" included) leaves its component without data: reported
// once, and the phase's calculations fail.
#include "kaldux/eos/cubic/ClassicalQuadraMix.h"

namespace kaldux {

class ClassicalCubic0 : public ClassicalQuadraMix {
public:
  ClassicalCubic0() = default;

  // Sizes the phase once and the component arrays below, all 0.
  void number_of_components(int n) override;
  // Looks the name up ("C1" or "CH4", "CO2", "N2", "H2S", "C2" or "C2H6" ... "nC10" or
  // "nC10H22"; exact, case-sensitive), derives m, ac, bc, no translation; after the last
  // component, read_BIP.
  void read_component_data(int index, const char* name) override;
  // a_ij, b_ij and their T derivatives at the current T.
  void calculate_parameters_of_pure_components() override;

  double m0 = 0, m1 = 0, m2 = 0;  // m(w) = m0 + m1 w + m2 w^2
  std::vector<double> Tc;         // K
  std::vector<double> Pc;         // Pa
  std::vector<double> Vc;         // m3/mol (hides FluidPhase::Vc, unused by these models)
  std::vector<double> omega;      // acentric factor
  std::vector<double> m;          // slope of the alpha function
  std::vector<double> ac;         // Pa m6/mol2
  std::vector<double> bc;         // m3/mol

protected:
  // m, ac and bc of component i from its Tc, Pc and omega.
  void deriveConstants(int i);
};

}  // namespace kaldux
