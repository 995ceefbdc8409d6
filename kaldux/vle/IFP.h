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
// coefficient of each fixed-quantity row (tens digit spec1, units digit spec2; 1 T, 2 P, 3 nV,
// 4 V, 5 Fvol). Raoult's law (IdealMixture) is one of the starts (initialization mode 2).
//
// Sources: IFP.cpp (the equilibrium), IFPIsopleth.cpp and IFPIsochor.cpp (lines at fixed
// composition), IFPIsotherm.cpp and IFPTernary.cpp (isotherms and tie-line diagrams).
#include <cstdio>
#include <memory>
#include <vector>

#include "kaldux/numeric/Newton.h"
#include "kaldux/platform/CurveArray.h"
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
  // Stores the code and sets the coefficients of the two fixed-quantity rows; a digit outside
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
  // does not converge or converges on one phase or exchanged phases, 0 on success.
  void calculateVLE(short mode);
  // The Newton solve from the start handed to the solver: error 0 for a converged state of two
  // distinct phases in their places, 1 otherwise (one_phase_met then tells whether it converged
  // on one phase or on exchanged phases).
  void solveEquilibrium();
  // Whether the two phases the models hold are one: molar volumes within 1e-4 of the liquid's,
  // or (n > 1) within 1e-2 with compositions within 1e-5 in the sum of |x_i - y_i|. Near a critical point the
  // solve converges on that trivial solution beside the two-phase one.
  bool phases_are_one() const;
  // Whether a liquid and a vapour (phase_arrangement 0) have exchanged places, the liquid model
  // holding the lighter phase: past a critical point each model finds one root only, and a
  // traced line would go back over the tie lines it has written, their labels exchanged.
  bool phases_exchanged() const;
  // After a traced line's last failure: when a solve met one phase (or exchanged phases) since
  // the last accepted point, says on the standard error stream that the line ends at the
  // critical point beside that point (T_last, P_last).
  void reportCriticalEnd(const char* line) const;
  // The first point of a traced line: the estimate count cleared, the solve from
  // first_initialization. On failure the message `failure` (unless saysNoStartingPoint is
  // false) and error 3, false.
  bool solveStartingPoint(const char* failure);
  // False while a caller that retries from other start values traces a line: the message of a
  // line without a starting point is then the caller's to give.
  bool saysNoStartingPoint = true;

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

  // --- Lines of fixed bulk composition in the P-T plane (IFPIsopleth.cpp) ----------------------
  // Natural-parameter continuation: temperature steps while |dP/dT| < 1e5 Pa/K, pressure steps
  // where the line is steeper; a first-order prediction from the sensitivity solve, the Newton
  // solve as corrector. The step values of each prediction routine are shared by the objects of
  // a thread (thread_local), set again at a trace's first prediction.
  //
  // The line of molar vapour fraction Fv (0 bubble line, 1 dew line) through T (K), from Tmin to
  // Tmax (K) in steps dT (K, signed) and, where steep, dP (Pa, its magnitude). startFlag 0
  // starts at T and Fv; otherwise at T and P_start (Pa) with the vapour of kind 5 and the
  // vapour-moles target left as it is. Rows of 2n + 7 numbers: T, P (bar), x, y (below 1e-40 as
  // 0), Vl, Vv (cm3/mol), dP/dT (bar/K), Mwl, Mwv (kg/mol); format 1 IGOR, 2 "# " table (into the
  // caller's open file, which the caller closes), 6 the array, other values none. error_flag 3:
  // no starting point (the header alone); 0 when the line ended as it should (the temperature
  // window or 1e9 Pa passed after that row, or the critical point, where the phases become
  // one); 1 when it stopped (the step factor at 0.001 away from a critical point, a row cap, a
  // point that does not move).
  void calculate_an_isopleth(double T, double Fv, std::FILE* file, const char* suffix,
                             double Tmin, double Tmax, double dT, double dP, char startFlag,
                             char format, CurveArray* array);
  // The prediction for codes 13 and 23 (switching between them at 1e5 Pa/K) with step factor
  // lambda, temperature step dT (K) and pressure step dP (Pa): T_spec or P_spec and the start
  // state; lambda halved down to 0.01 while the prediction leaves P > 0 and [0, 1]. Either
  // step keeps the direction the line was going when the kind of step changes.
  void estimate_next_state0(double lambda, double dT, double dP);
  // Derivatives of the unknowns with respect to the quantity of code a with that of code b held
  // (1 T, 2 P, 3 nV, 4 V_total, 5 Fvol), from the Jacobian at the models' state; a singular
  // system leaves out as it was.
  void calculate_derivatives(double* out, int a, int b);
  // The constraint row of a quantity code into row 2n + 2 (first 1) or 2n + 3 (first 0); another
  // code leaves the row.
  void set_constraint(double** J, int code, int first);
  // Residual of the bubble point of the object's liquid at its T: unknowns [P, y_0..y_n-1],
  // rows fV_i - fL_i and sum y_i - 1.
  void calculate_vector_function1(double* U, double* G, double** J, int& err, int jacobian,
                                  void* info);

  // --- Isochors and lines of fixed volumetric vapour fraction (IFPIsochor.cpp) -----------------
  // From the point of molar vapour fraction Fv at T (K), the line of its total volume (codes 14
  // and 24), from Tmin to Tmax (K) in steps dT (K, signed) until the first switch, then +-1 K
  // and +-1e5 Pa; into the caller's open file (IGOR rows with dP/dT in Pa/K / 1e7, the
  // volumetric fraction, both phases' molar masses and densities, and rename lines).
  void calculate_an_isochor(double T, double Fv, std::FILE* file, const char* suffix,
                            double Tmin, double Tmax, double dT);
  // The prediction of the isochor with step factor lambda and temperature step dT (K).
  void estimate_next_state4(double lambda, double dT);
  // The line of volumetric vapour fraction Fvol (codes 15 and 25) through T, as the isochor.
  void calculate_an_isopleth1(double T, double Fvol, std::FILE* file, const char* suffix,
                              double Tmin, double Tmax, double dT);
  // The prediction of that line.
  void estimate_next_state0a(double lambda, double dT);

  // --- Isotherms (IFPIsotherm.cpp) -------------------------------------------------------------
  // Both step the composition while |dP/dx0| < 1e7 Pa and the pressure (flashes at the
  // predicted pressure) where steeper, predicting from the tie-line derivatives that estimate
  // modes 1 and 2 record after each solve; IGOR files with rename lines; error 3 without a
  // starting point.
  // The binary P-x isotherm at T (K) from the bulk fraction x0 (not read when
  // first_initialization is 0: the start state gives it), composition steps dx (signed at the
  // start), pressure steps |dP| (bar), until P passes Pmax (bar) or the step factor (halved
  // after a failure, grown by 1.4 after a success) falls to 1e-8. Binaries only.
  void calculate_an_isotherm_of_the_binary_system(const char* path, double T, double x0,
                                                  double dx, double dP, double Pmax,
                                                  const char* suffix) override;
  // The isotherm of a ternary whose components 0 and 1 keep the ratio r (share of 1) from the
  // pseudo-component fraction c: bubble points of the liquid moved by 0.001 towards the
  // pseudo-component, or flashes in pressure steps |dP| (bar); the first failure ends it.
  void calculate_an_isotherm_of_the_pseudo_binary_system(const char* path, double T, double c,
                                                         double r, double dX, double dP,
                                                         double Pmax,
                                                         const char* suffix) override;
  // Estimate modes 1 and 2: the tie-line derivatives recorded with the accepted state.
  void estimate_next_state1();
  void estimate_next_state2();
  // Derivatives along the isotherm per unit x0: [0, dP, 0, 0, 1, dx1.., dy0..] (binary; the
  // pseudo-binary keeps x0:x1 at pseudo_ratio); a singular system leaves out as it was.
  void calculate_derivatives1(double* out, int, int);
  void calculate_derivatives2(double* out);
  // Start estimates from the derivative record: mode 0 a composition step s, mode 1 a pressure
  // step s (Pa), the factor halved while a fraction leaves [-1e-5, 1.00001].
  void calculate_initial_values(short mode, short, double lambda, double step);
  // x_start or y_start of component i outside [0, 1].
  bool bad_estimates(int i) const;

  // --- Ternary diagram at fixed T and P (IFPTernary.cpp) --------------------------------------
  // Tie lines of a ternary at T (K) and P (bar) into the IGOR file "ter" + name: from the
  // starting tie line of the bulk (x_start + y_start)/2, the bulk moved from the middle of the
  // last tie line by step (mole fraction) in direction 0, 1 or 2 (towards that component), the
  // step factor halved after a failure and never raised; ends below 1e-4. Ternaries only. The
  // diagram ends as it should (error_flag 0) at an edge of the triangle, where the tie lines stop
  // moving, or at the plait point where the phases become one; a tie line not found below 1e-4
  // of the step away from any of these is a failure (error_flag set). Each tie line is tested
  // for a third phase below its tangent plane (PhaseStability.h): the steps close in on a
  // stretch of such metastable tie lines (a three-phase region) to 1e-4 of the step, follow it
  // without writing its tie lines and go on past it; a note on stderr names the stretch and the
  // phase lowest below it. A metastable starting tie line is refused (error_flag 3, a note).
  // Without a starting tie line an earlier file stays as it was. Given a stream, the rows go
  // there (left open) and the name only ends the wave names.
  void calculate_an_isobaric_isothermal_diagram(double T, double P, double step,
                                                const char* name, int direction,
                                                std::FILE* file = nullptr);
  // Estimate mode 3: the tie-line derivatives recorded.
  void estimate_next_state3();
  // Derivatives of the tie line per unit x0 at fixed T and P into out (2n + 4 values).
  void calculate_derivatives3(double* out);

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
  // A solve converged on one phase, or on exchanged phases, since the last state accepted.
  bool one_phase_met = false;

protected:
  // (dV/dP)_T of a model: its member, or 1/(dP/dV) for phases made of terms, which leave the
  // member at 0.
  static double compressibility(const FluidPhase& model);
  // Binds the residual to the solver with the solve settings, unless it is bound already.
  void bindEquilibrium();
  // The mole fraction as the line tracers write it: values below 1e-40 as 0.
  static double writtenFraction(double c) { return c < 1e-40 ? 0 : c; }
  // Accepts the solved point as the last one of a traced line.
  void acceptLinePoint();
  // The starting problem of an isotherm at T (K) by first_initialization: 2 the bubble point of
  // the fraction given, 0 the flash at P_start of the start state's mean fraction of component
  // 0, which it returns; other modes set nothing and return the fraction given.
  double startIsotherm(double T, double given);
  // The current state handed to both models, each described (vapour first); false when either
  // fails.
  bool describeModels();
  // The tie-line derivatives of estimate modes 1 to 3 into the record of the last point.
  void recordTieLineDerivatives();
  // Whether the solved phases lie within 1e-2 of each other, in molar volume relative to the
  // liquid's or in the sum of |x_i - y_i|: near a critical point.
  bool phasesAreClose() const;
  // The converged state solved on with tests of 1e-11 (row-scaled residuals) and 1e-6 (the
  // next step over the step limits); false when that fails. The solve's tests are restored.
  bool refineNearTheCriticalPoint();
  // Whether each component present in both phases has the same fugacity in them to 1e-8 of
  // its logarithm, after plain Newton steps from the solved point as long as they bring the
  // largest difference down; the state is left at the better point.
  bool fugacitiesAgree();
  // Solves the square linear system, rows of m coefficients and a right side, for the tie-line
  // derivatives; false, leaving u, when it is singular.
  static bool solveTieLine(std::vector<std::vector<double>>& rows, std::vector<double>& rhs,
                           std::vector<double>& u);
};

}  // namespace kaldux
