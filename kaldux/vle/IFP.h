#pragma once
// IFP: the two-phase equilibrium of two fluid models by their equations of state. Unknowns
// U = [T (K), P (Pa), nL, nV, x_0..x_n-1, y_0..y_n-1] (m = 2n + 4), solved together by the
// damped, row-scaled Newton iteration with the analytic Jacobian; residuals in natural units:
//   i        nL x_i + nV y_i - bulk_i                      component balances (mol)
//   n + i    fV_i - fL_i                                    equal fugacities (Pa)
//   2n       sum_i (x_i - y_i)
//   2n + 1   nL + nV - n_total
//   2n + 2   s_T (T - T_spec) + s_P (P - P_spec) + s_nV (nV - nV_spec)
//            + n_total s_V (V_total - V_spec) + s_Fvol (Fvol - Fvol_spec)   (spec1)
//   2n + 3   the same with spec2
// with V_total = nL Vl + nV Vv (m3) and Fvol = nV Vv / V_total. The problem code sets one
// coefficient of each specification row (tens digit spec1, units digit spec2; 1 T, 2 P, 3 nV,
// 4 V, 5 Fvol). Raoult's law (IdealMixture) is one of the starts (initialization mode 2).
//
// Sources: IFP.cpp (the equilibrium), IFPIsopleth.cpp and IFPIsochor.cpp (lines at fixed
// composition), IFPIsotherm.cpp and IFPTernary.cpp (isotherms and tie-line diagrams).
#include <memory>
#include <vector>

#include "kaldux/numeric/Newton.h"
#include "kaldux/vle/IdealMixture.h"

namespace kaldux {

class IFP : public IdealMixture {
public:
  IFP();
  IFP(FluidPhase& a, FluidPhase& b);
  ~IFP() override;

  // Sizes the unknowns (2n + 4) and binds the residual to the solver: maximum residue 0.001,
  // tolerance 1e-8, relaxation limit 0.001, 50 iterations.
  void number_of_components(int n) override;
  void reset_to_zero() override;
  // Stores the code and sets the coefficients of the two specification rows; a digit outside
  // 1 to 5 is error 2 (once for each bad digit).
  void set_type_of_problem(short code) override;
  // calculateVLE(initialization_flag), framed by trace lines.
  void calculateVLE() override;
  // The start of the mode (0 start state, 2 Raoult's law, 3 pseudo-critical point, 5 a table
  // row), both models described there, the start vector and the step limits handed to the
  // solver; error 1 for an unknown mode or a failed Raoult start.
  void initialize() override;
  // Accepts a converged state (nothing after a failure).
  void estimate_next_state() override;

  // One calculation from the start of the mode: error 5 when the start fails, 1 when the solve
  // does not converge, 0 on success.
  void calculateVLE(short mode);

  // The residual of the solver: U, G, J (written on every call), err (1: trial refused).
  void calculate_vector_function(double* U, double* G, double** J, int& err, int jacobian,
                                 void* info);
  // Rows and columns of the Jacobian in the order of the residuals and the unknowns, at the
  // state both models hold.
  void fill_in_the_Jacobian_matrix(double** J);
  // Clamps compositions just outside [0, 1] (in x and y, not in the solver's vector); true to
  // refuse the trial: a composition beyond +-1.5, T or P not positive, phase amounts outside
  // [-1e-6, 1.000001], the models' phase kinds out of place (then set right), or the trivial
  // solution.
  bool the_calculated_vector_is_not_good();
  // n > 1 and sum_i |x_i - y_i| < 1e-7.
  bool is_it_the_trivial_solution() const;

  // --- Data, in declaration order ------------------------------------------------------------
  int n_equations = 0;  // 2n + 4
  double spec1[5] = {0, 0, 0, 0, 0};  // s_T, s_P, s_nV, s_V, s_Fvol of row 2n + 2
  double spec2[5] = {0, 0, 0, 0, 0};  // the same of row 2n + 3
  std::vector<double> initial_vector;
  std::vector<double> dUmax;
  std::vector<double> dU;  // derivatives of the unknowns along a traced line
  double slope = 0;        // dP/dT of a traced line, Pa/K
  double dPdx = 0;         // dP/dx0 of an isotherm, Pa
  std::unique_ptr<Newton> newton;

protected:
  // (dV/dP)_T of a model: its member, or 1/(dP/dV) for phases made of terms, which leave the
  // member at 0.
  static double compressibility(const FluidPhase& model);
  // Binds the residual to the solver with the solve settings, unless it is bound already.
  void bindEquilibrium();

};

}  // namespace kaldux
