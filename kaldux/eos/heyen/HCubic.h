#pragma once
// HCubic: base of the closed-form three-parameter cubic mixtures of the Heyen form
//
//   P = R T/(V - b) - a/(V^2 + (b + c) V - b c),
//
// Soave-Redlich-Kwong for c = 0, Peng-Robinson for c = b. Per component a_T = ac alpha(T),
// b_T = bc, c_T = cc with the Soave alpha function, ac = Omega_a R^2 Tc^2/Pc,
// bc = Omega_b R Tc/Pc, cc = Omega_c R Tc/Pc; quadratic rule for a with kaij, linear rules for b
// and c. The compressibility solves the cubic in Z with the reduced A = a P/(R T)^2,
// B = b P/(R T), C = c P/(R T); the fugacities follow from Z and the reduced parameters of the
// last volume solve. The model holds no terms. Subclasses read their components and set
// Omega_a, Omega_b, Omega_c and m0, m1, m2.
//
// Residual state functions in the convention of ClassicalCubic: H and S relative to the ideal
// gas at the same T and P, A and G referred to the ideal gas at (T, 1 m3/mol), G = A + P V;
// from the closed form with da/dT (and db/dT where b depends on T).
//
// Units: SI (K, Pa, m3/mol, J/mol); the pressure setter takes bar. R = 8.31434 J/(mol K),
// R^2 written 69.1282496356.
//
// Failures set errorflag and change no result (each operation clears it first): a component
// without data (missing file, Tc or Pc missing or not positive) or not added; T or P not
// positive; no root of the cubic above B, or several with a phase kind other than vapour or
// liquid; a volume at or below b; a pseudo-critical solve that does not converge (results 0,
// temperature restored).
//
// Not provided: U, Cv, Cp and the enthalpy derivatives; the framework operations that
// evaluate Interaction terms (saturation, critical point, curve builders) see no terms.
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "kaldux/eos/cubic/ComponentDataStatus.h"
#include "kaldux/fluid/ComponentData.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/numeric/Solver.h"

namespace kaldux {

class HCubic : public FluidPhase {
public:
  // No terms, phase kind 0, a Standard ideal-gas term (owned, never evaluated here).
  HCubic();
  ~HCubic() override;

  // Sizes the phase once and the arrays below (kaij 0).
  void number_of_components(int n) override;

  // kaij(i, j) = kaij(j, i) = k; indices out of range are refused
  // (checkComponentIndex: a message, errorflag 1, nothing stored).
  void set_binary_interaction_kaij(int i, int j, double k);
  // The rule has no kbij: accepted and ignored.
  void set_binary_interaction_kbij(int i, int j, double k1, double k2);
  // n(n - 1)/2 values for the pairs (0, 1), (0, 2) ... (0, n - 1), (1, 2) ... (n - 2, n - 1).
  void set_binary_interaction_a_parameters(double k01, ...);
  // The same with a checked count: another count, a message, errorflag 1 and nothing stored.
  void set_binary_interaction_a_parameters(std::initializer_list<double> values);
  // kaij of three pairs by name in either order: methane ("CH4" or "C1") with CO2 0.1 and
  // with N2 0.03, CO2 with N2 -0.035.
  void read_BIP();

  // Per-component parameters at T and P: a_T, b_T, c_T with their T derivatives, and Ai, Bi, Ci.
  virtual void calculate_parameters_of_pure_components();
  // Mixture parameters a_mix, b_mix, c_mix (SI, with their T derivatives) and the reduced
  // Amix, Bmix, Cmix, Si at the current P.
  virtual void calculate_mixing_parameters();
  // Z and V = Z R T/P from the cubic, after the hooks ran at the current state.
  void resolve_cubic_equation_in_Z();
  // V at the current T, P and x: the hooks, the cubic, M and rho, then the fugacities.
  void calculate_molar_volume() override;
  // P at the current T, V and x (the phase's P is the only result).
  void calculate_pressure() override;
  // f_i = x_i P phi_i (Pa) and phi_i from Z and the reduced parameters of the last volume
  // solve.
  void calculate_fugacities() override;
  void calculate_state_functions() override;
  // Temperature (K) at which a/(b R T) = Omega_a/Omega_b, with zc = (1 - Omega_b c/b)/3 of the
  // mixture there, Vc = zc b/Omega_b (m3/mol), Pc = zc R Tc/Vc (Pa); the phase's temperature
  // is restored.
  void calculate_the_pseudo_critical_point(double& Tc, double& Pc, double& Vc) override;
  // Residual of that solve: a/(b R T) - Omega_a/Omega_b; T <= 0 is flagged.
  double equation(double T, void* datum);

  // ==== Data ===================================================================================
  Secant secant;  // the pseudo-critical solve, with the solver's own settings
  std::vector<double> m;      // slope of the alpha function
  std::vector<double> Tc;     // K
  std::vector<double> Pc;     // Pa
  std::vector<double> omega;  // acentric factor
  std::vector<double> ac;     // Pa m6/mol2
  std::vector<double> bc;     // m3/mol
  std::vector<double> cc;     // m3/mol
  std::vector<double> a_T, b_T, c_T;  // at the current T
  std::vector<double> Ai, Bi, Ci;     // reduced: a_T P/(R T)^2, b_T P/(R T), c_T P/(R T)
  std::vector<double> Si;             // reduced composition sum of the attraction rule
  double Amix = 0, Bmix = 0, Cmix = 0;
  double m0 = 0, m1 = 0, m2 = 0;  // m(w) = m0 + m1 w + m2 w^2
  double Omega_a = 0, Omega_b = 0, Omega_c = 0;
  std::vector<double> kaij;  // n x n, element (i, j) at i n + j

  // T derivatives of a_T and b_T; the mixture parameters in SI units and their T derivatives.
  std::vector<double> da_T_dT, db_T_dT;
  double a_mix = 0, b_mix = 0, c_mix = 0;  // Pa m6/mol2, m3/mol, m3/mol
  double da_mix_dT = 0, db_mix_dT = 0;

  // Which components have their data.
  ComponentDataStatus componentData;

protected:
  int ij(int i, int j) const { return i * n + j; }
  // Clears errorflag; false (flag set) when a component lacks data.
  bool startOperation();
  // P/(R T)^2, the factor of the reduced attraction parameters.
  double attractionScale() const;
  // Ai, Bi, Ci from a_T, b_T, c_T at the current T and P.
  void reducePureParameters();
  // Amix, Bmix, Cmix and Si from a_mix, b_mix, c_mix and the SI sums s_i in Si.
  void reduceMixtureParameters();
  // ln phi_i = -ln(Z - B) - A (q_i - e_i) L/d + Bi/(Z - B)
  //            + [(Bi + Ci - (B + C) e_i)/2 - Z e_i] (1/(Z - B) - 1),
  // with q_i the share of component i in the attraction rule, (1/(n A)) d(n^2 A)/dn_i.
  void fugacitiesFromShares(const std::vector<double>& q);

  // ac, bc, cc of component i from its Tc, Pc and the current Omegas.
  void deriveCriticalParameters(int i);

  // Reads "compo/<name>" into the keywords' members. When the file does not open, writes
  // missingFormat (printf, with the path) on the standard error stream, marks the component
  // without data and returns false. A keyword followed by no number leaves its member and says
  // so.
  bool readComponentFile(int index, const char* name, const char* missingFormat,
                         std::initializer_list<ComponentKeyword> keywords);

  // Reads Tc, Pc, omega and mw of component i from "compo/<name>" ("File %s not found" when
  // it is missing: no data, and no read_BIP even for the last component); when Tc and Pc are
  // there, derive(i) computes the constants; after the last component, read_BIP.
  template <class Derive>
  void readSoaveComponent(int i, const char* name, Derive derive)
  {
    if (!checkComponentIndex(i, "read_component_data"))
      return;
    if (!readComponentFile(i, name, "File %s not found\n",
                           {{"Tc", &Tc[i]}, {"Pc", &Pc[i]}, {"omega", &omega[i]},
                            {"mw", &molarMass[i]}}))
      return;
    componentData.markChecked(i, *this, name, Tc[i], Pc[i]);
    if (componentData.complete(i))
      derive(i);
    if (i + 1 == n)
      read_BIP();
  }

  std::vector<double> share_;  // q_i of the fugacities
};

}  // namespace kaldux
