#pragma once
// ClassicalCubic: base of the closed-form two-parameter cubic mixtures with volume translation
//
//   P = R T/(V_eos - b) - a/((V_eos - delta1 b)(V_eos - delta2 b)),   V = V_eos - c,
//
// V_eos the volume of the untranslated cubic, c the translation of the mixture; delta1 and
// delta2 choose the member of the family (Soave-Redlich-Kwong 0 and -1, Peng-Robinson
// sqrt(2) - 1 and -1/(sqrt(2) - 1)). The model holds no terms: volume, pressure, fugacities,
// residual state functions and the pseudo-critical point come from closed formulas with
// hand-coded first derivatives. The fugacity coefficients are written through the excess Gibbs
// energy that the mixing rule implies at infinite pressure (Huron and Vidal 1979), scaled by
// excess_scale (ln 2 for the SRK form).
//
// Subclasses fill two hooks: the pure and pair parameters at the current T
// (calculate_parameters_of_pure_components) and the mixture parameters with their T and x
// derivatives at the current composition (calculate_mixing_parameters). x derivatives treat
// each mole fraction as an independent variable; nothing is normalised. b must not depend on
// T. The concrete model's constructor sets delta1, delta2, excess_scale, Zc, Omega_a and
// Omega_b; this class and its intermediate subclasses set none of them.
//
// Units: SI (K, Pa, m3/mol, J/mol, J/(mol K)); the pressure setter takes bar.
// R = 8.31434 J/(mol K), R^2 written 69.1282496356.
//
// Compressibility: after a volume solve Z = P V_eos/(R T) (the cubic's root); after the
// pressure operation Z = P V/(R T) with the translated V, and dVeos_dT, dVeos_dP and dVeos_dx
// keep the values of the last volume solve, which the fugacity derivatives and dH/dx use.
//
// Failures set errorflag and change no result (each operation clears it first): a component
// without data or not yet added; a temperature or pressure that is not positive; no root of
// the cubic above the covolume, or several with a phase kind other than vapour or liquid;
// a volume at or below the covolume; a pseudo-critical solve that does not converge (results
// 0, temperature restored).
//
// Not provided: dHdT and dHdV stay 0, U, Cv and Cp are not written, and the framework
// operations that evaluate Interaction terms (saturation, critical point, spinodals, the curve
// builders, calculate_temperature) are not supported on these models: they see no terms.
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "kaldux/eos/cubic/ComponentDataStatus.h"
#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

class ClassicalCubic : public FluidPhase {
public:
  // No terms, phase kind 0, a Standard ideal-gas term (owned, never evaluated here).
  ClassicalCubic();
  ~ClassicalCubic() override;

  // Sizes the phase once (FluidPhase) and the arrays below, all 0.
  void number_of_components(int n) override;

  // V at the current T, P (Pa) and x: the two hooks, the cubic, then M and rho.
  void calculate_molar_volume() override;
  // The volume solve proper, after the hooks ran at the current state.
  void resolve_cubic_equation_in_Z();
  // P at the current T, V and x; runs the hooks.
  void calculate_pressure() override;
  // The pressure operation, then ln phi, f and their T, P, V and x derivatives.
  void calculate_fugacities() override;
  // Residual H, S (relative to the ideal gas at T and P), A and G from the values of the last
  // volume or pressure operation, and dH/dx at constant T and P.
  void calculate_state_functions() override;
  // Temperature (K) at which a/(b T) = R Omega_a/Omega_b, Pc = Omega_b R Tc/b (Pa) and
  // Vc = Zc b/Omega_b (m3/mol); the temperature of the phase is restored.
  void calculate_the_pseudo_critical_point(double& Tc, double& Pc, double& Vc) override;
  // Residual of that solve: a/(b T) - R Omega_a/Omega_b; T <= 0 is flagged.
  double equationForPseudoCriticalPoint(double T, void* datum);

  // Per component c0 (m3/mol) and c1 (m3/(mol K)) of c_i = c0 + c1 T: 2n values in the order
  // c0, c1 of component 0, c0, c1 of component 1 ...
  void set_translation_parameters(double c00, ...);
  // The same with a checked count (2n values): another count, a message, errorflag 1 and
  // nothing stored.
  void set_translation_parameters(std::initializer_list<double> values);

  // Molar volumes of a CO2-CH4 liquid (mode 1: the phase is set up with these two components)
  // and vapour at 100 bar, printed on the standard output. Needs two components.
  void test(int mode);

  // Pure and pair parameters at T: aij, bij, aob_ij, daij_dT, daobij_dT, d2aij_dT2, ci.
  virtual void calculate_parameters_of_pure_components();
  // Mixture parameters and their derivatives at x: a, b, a_over_b, c, dc_dT, da_dT, d2a_dT2,
  // da_dx, db_dx, d2b_dx2, d2a_dx2, d2a_dTdx, d2aob_dTdx, d2aob_dx2, daob_dT, daob_dx.
  virtual void calculate_mixing_parameters();

  // ==== Data; a matrix is n x n, element (i, j) at i n + j ===================================
  double delta1 = 0, delta2 = 0;  // attraction denominator (V - delta1 b)(V - delta2 b)
  double excess_scale = 0;        // C of the infinite-pressure excess Gibbs energy, not 0
  double Zc = 0;                  // critical compressibility of the model
  double Omega_a = 0, Omega_b = 0;
  double pseudo_Tc = 0, pseudo_Pc = 0, pseudo_Vc = 0;  // K, Pa, m3/mol
  double a = 0, b = 0;   // Pa m6/mol2, m3/mol
  double a_over_b = 0;   // a/b
  double c = 0, dc_dT = 0;  // mixture translation (m3/mol) and its T derivative
  double da_dT = 0, d2a_dT2 = 0;
  std::vector<double> da_dx, db_dx;
  std::vector<double> d2b_dx2, d2a_dx2;  // matrices
  std::vector<double> d2a_dTdx;
  std::vector<double> d2aob_dTdx;  // x derivative of (da/dT)/b
  std::vector<double> d2aob_dx2;   // matrix
  double daob_dT = 0;              // (da/dT)/b
  std::vector<double> daob_dx;
  std::vector<double> aij, bij, aob_ij;  // matrices; aob_ij diagonal: alpha_i = a_ii/b_ii
  std::vector<double> daij_dT, daobij_dT, d2aij_dT2;  // matrices
  double V_eos = 0;                 // m3/mol
  double dVeos_dT = 0, dVeos_dP = 0;  // at constant P and x; at constant T and x
  std::vector<double> dVeos_dx;       // at constant T and P
  std::vector<double> c0, c1;         // c_i = c0 + c1 T
  std::vector<double> ci;             // c_i at the current T
  double gE = 0, dgE_dT = 0;          // infinite-pressure excess Gibbs energy / RT
  std::vector<double> dgE_dx, d2gE_dTdx;
  std::vector<double> d2gE_dx2;  // matrix
  std::vector<double> ln_gamma, dln_gamma_dT;
  std::vector<double> dln_gamma_dx;  // matrix, row i: d ln_gamma[i]/dx_k
  std::vector<double> ln_phi;

  // Which components have their data (filled by the subclasses' component readers).
  ComponentDataStatus componentData;

protected:
  // Element (i, j) of a matrix.
  int ij(int i, int j) const { return i * n + j; }
  // Clears errorflag; false (flag set) when a component lacks data.
  bool startOperation();

  // Building blocks of the hooks of the component models.
  // Diagonal of the pair arrays for component i at the current T: a_ii with its first and
  // second T derivatives, b_ii; and the translation c_i = c0 + c1 T.
  void setPureParameters(int i, double aii, double daii, double d2aii, double bii);
  // Pairs from the diagonal: a_ij = sqrt(a_ii a_jj)(1 - ka_ij), b_ij = (b_ii + b_jj)(1 - kb_ij)/2,
  // with the T derivatives of a_ij (its logarithmic derivative is the mean of the pure ones).
  void combinePairs(const std::vector<double>& ka, const std::vector<double>& kb);
  // The quadratic rule a = sum_ij x_i x_j a_ij, b likewise, c = sum_i x_i c_i, with every T and
  // x derivative the operations read (mole fractions independent, no normalisation).
  void mixQuadratically();
  // Runs both hooks and prints the pure, pair and mixture a (Pa m6/mol2) and b (m3/mol) with
  // the binary parameters ka ("bpa") and kb ("bpb"), in the "C" locale.
  void printPairParameters(std::FILE* file, const std::vector<double>& ka,
                           const std::vector<double>& kb);
};

}  // namespace kaldux
