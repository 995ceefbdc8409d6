#pragma once
// Interaction: one additive term a = A_term/(RT) of the reduced molar Helmholtz energy of a
// fluid, held as an expression graph over the variable vector [T, V, x_0 ... x_(n-1)]
// (K, m3/mol, mole fractions). The term turns the graph's value and partial derivatives into
// what the phase sums: its compressibility factor Z = -V a_V and pressure P = Z R T / V,
// their temperature and volume derivatives, its part of ln(phi_i Z) with derivatives, and a
// fixed set of 30 Helmholtz-energy derivatives for the state functions and critical points.
//
// A model derives from Interaction (or one of its empty kinds Attraction, Repulsion,
// MultiParInteraction), builds its graph and sets `root` in its constructor, sizes the graph
// in number_of_components, and writes its leaves in the three hooks. The term neither owns
// nor deletes the root: the model that built the graph destroys its nodes.
//
// Every array is allocated once by number_of_components; no evaluation allocates.
#include <cstdio>
#include <initializer_list>

#include "kaldux/expression/Expression.h"
#include "kaldux/numeric/Equation.h"

namespace kaldux {

class Operator;
class Ideal;

// The library's gas constant (J/(mol K)): the R T of every term's a = A/(RT) and of the ideal
// gas P = R T/V that its models reach at vanishing density.
constexpr double kGasConstant = 8.31434;

// Cells of the derivative set of a term (derivatives of a = A/(RT)) and of the derivative
// record of a phase (derivatives of A in J/mol). x is the mole fraction of component 1 of a
// binary, with component 0 at 1 - x: d/dx = d/dx_1 - d/dx_0.
enum DerivativeCell {
  kA = 0,
  kA_V,
  kA_x,
  kA_xx,
  kA_xV,
  kA_VV,
  kA_xxx,
  kA_xxV,
  kA_xVV,
  kA_VVV,
  kA_xxxx,
  kA_xxxV,
  kA_xxVV,
  kA_xVVV,
  kA_VVVV,
  kA_T,
  kA_TT,
  kA_VT,
  kA_xT,
  kA_VVT,
  kA_xVT,
  kA_xxT,
  kA_VVVT,
  kA_xVVT,
  kA_xxVT,
  kA_xxxT,
  kA_VTT,
  kA_xVTT,
  kA_VVTT,
  kA_xxTT,
  kDerivativeCells
};

class Interaction : public Equation {
public:
  Interaction();
  virtual ~Interaction();
  Interaction(const Interaction&) = delete;
  Interaction& operator=(const Interaction&) = delete;
  // The term as an ideal-gas term (Ideal), nullptr for any other.
  virtual const Ideal* asIdeal() const { return nullptr; }

  // --- Virtual operations -----------------------------------------------------------------
  // Sizes the term for n components (x_0 = 1 for one component). A second call with the
  // same count keeps everything; another count allocates the arrays again, zero-filled.
  virtual void number_of_components(int n);
  // Hooks of the model: temperature-dependent leaves (value and T derivatives), volume-
  // dependent leaves (value, first and second V derivatives), third and fourth V derivatives.
  virtual void calculate_fixed_parameters();
  virtual void calculate_volume_dependent_parameters();
  virtual void calculate_high_order_parameters();
  // T = v[0], V = v[1], x_i = v[2 + i], then the three hooks (the derivative checker's
  // callback).
  virtual void calculate_the_leaves(double* v);
  // Smallest molar volume of the term (m3/mol); a covolume repulsion returns its covolume.
  virtual double getVolumeMinimum();
  // Fugacity evaluation: graph to second order with fugacity_mode set during the hooks.
  virtual void calculate_fugacities();
  virtual void print_parameters(std::FILE* file);

  // --- State ----------------------------------------------------------------------------
  void temperature(double T);
  void volume(double V);
  // An index that is no component index of this term is refused (checkComponentIndex).
  void composition_of_component(int i, double x);
  // x_0 = x1 and the next n - 1 double arguments.
  void composition(double x1, ...);
  // The same with a checked count: another length stores nothing (a message, failed 1).
  void composition(std::initializer_list<double> values);

  void setModelName(const char* s);
  // The name, or "noname".
  const char* getModelName() const;
  // True when i is a component index of this term; else false after a message naming the
  // operation on the standard error stream, with the failure flag set (the caller stores
  // nothing).
  [[nodiscard]] bool checkComponentIndex(int i, const char* operation);
  // For a term made for `required` components: true for that count; for another, false after
  // the message (ended by a line feed) on the standard error stream, with the failure flag set. The term is then left
  // unsized: every evaluation of it fails, and a phase holding it refuses its calculations.
  bool takesComponentCount(int count, int required, const char* message);
  // The same with the message "<model name>: a term for <required> component(s) cannot take
  // <count>".
  bool takesComponentCount(int count, int required);
  // Both indices checked (false when one is refused), then the pair put in the order
  // (larger, smaller) of the lower triangles that hold binary parameters.
  [[nodiscard]] bool orderComponentPair(int& i, int& j, const char* operation);

  // --- Evaluations ----------------------------------------------------------------------
  // variables = [T, V, x], clears the graph's marks, hands the variables down and clears
  // the failure flag of the graph.
  void assignVariables();
  // Z, dZdV, P, a, a_V and a_VV from the value and the pure V derivatives to second order;
  // a domain failure of the graph sets `failed` and writes nothing.
  void calculate_Z();
  // The nine cells a, a_V, a_VV, a_VVV, a_T, a_TT, a_VT, a_VVT, a_VTT; P and Z.
  void calculate_state_functions();
  // The same nine cells and P from a fourth-order evaluation with the high-order hook.
  void calculate();
  // The cells a, a_T, a_V, a_TT, a_VT and a_VV from a second-order evaluation; a domain
  // failure of the graph sets `failed`.
  void calculate_second_derivatives();
  // First and second T and V derivatives of Z; reuses the temperature and volume leaves of
  // the evaluation that ran just before at the same state.
  void calculate_expansivity_derivative();

  // --- Critical-derivative sets (binary composition variable x as above) ----------------
  // Every cell but a_TT, from a fourth-order evaluation.
  void calculate_critical_parameters();
  // The cells of order up to three.
  void calculate_third_order_critical_parameters();
  // a, a_V, a_x, a_xx, a_xV, a_VV, a_T, a_VT, a_xT.
  void calculate_second_order_critical_parameters();
  // a, a_V, a_VV, a_VVV, a_VVVV, a_T, a_VT, a_VVT, a_VVVT; leaves `failed` as it was.
  void calculate_critical_parameters_of_pure_fluid();

  // --- Self-checks and Helmholtz-energy plots (InteractionChecks.cpp) -----------------------
  // Structure of the graph (missing links) and its formulas, on the standard output.
  void detect_connection_errors();
  // Values of every node of the graph, on the standard output.
  void print_values();
  // Analytic derivatives of node e to fourth order beside central differences at the term's
  // state (steps 1e-7 K, 1e-12 m3/mol, 1e-9 in the mole fractions), on the standard output;
  // the leaves are recomputed at every point through the debug link. With an index, only the
  // pure derivatives in that variable.
  void check_derivatives_of(Expression* e);
  void check_derivatives_of(Expression* e, int index);
  // check_derivatives_of(root).
  void check_derivatives();
  // detect_connection_errors, calculate, print_values, check_derivatives.
  void checkInteraction();
  // Z, rcp and their T, V and composition derivatives beside central differences, into
  // "interaction.note" (paged in an interactive session). Restores the state.
  void check_fugacities();
  // The 24 derivative cells of the critical set beside central differences, into
  // "critical.note" (paged in an interactive session); binary terms only. Restores the state.
  void check_critical_parameters();
  // a and A = R T a (kJ/mol) of this term into the data file `path` and a gnuplot script:
  // along the isochor V from Tmin to Tmax in `steps` geometric steps ("g1.gp"), along the
  // isotherm T from Vmin towards Vmax in `steps` geometric steps ("g2.gp"), and over nT + 1
  // temperatures and geometric volume steps, with the term's pressure ("g3.gp"). V in m3/mol,
  // T in K. A path that cannot stand in a gnuplot "plot" command is refused.
  void calculate_Helmholtz_free_energy_isochor(const char* path, double V, double Tmin,
                                               double Tmax, int steps);
  void calculate_Helmholtz_free_energy_isotherm(const char* path, double T, double Vmin,
                                                double Vmax, int steps);
  void calculate_Helmholtz_free_energy_surface(const char* path, double Tmin, double Tmax,
                                               double Vmin, double Vmax, int nT, int nV);

  // --- Data, in declaration order ------------------------------------------------------
  char* model_name = nullptr;
  // set by an evaluation the term refuses (a hook's refusal, a domain failure of the graph, a
  // temperature outside [validTmin, validTmax])
  short failed = 0;
  // The temperatures (K) the term's publication covers, 0 for no bound; the phase sets them
  // (FluidPhase::setPublishedRange).
  double validTmin = 0;
  double validTmax = 0;
  int n = 0;
  double P = 0;
  double T = 0;
  double V = 0;
  double* x = nullptr;
  double Z = 0;
  double* rcp = nullptr;
  Expression* root = nullptr;  // set by the model; not owned
  double* variables = nullptr;
  double* drcpdT = nullptr;
  double* drcpdV = nullptr;
  double* drcpdP = nullptr;
  double** drcpdx = nullptr;
  double dadT = 0;
  double dadV = 0;
  double* dadx = nullptr;
  double dZdV = 0;
  double dZdT = 0;
  double* dZdx = nullptr;
  double d2ZdT2 = 0;
  double d2ZdTdV = 0;
  double d2ZdV2 = 0;
  double d2adV2 = 0;
  double d2adTdV = 0;
  double* d2adTdx = nullptr;
  double* d2adVdx = nullptr;
  double** d2adx2 = nullptr;  // lower triangle: row i holds a_ij for j <= i
  double derivatives[kDerivativeCells] = {};
  int fugacity_mode = 0;

protected:
  // number_of_components of a term whose graph reads T and V only: the arrays and the root
  // sized for n components, each leaf of onT marked as a function of T alone and each of onV
  // as a function of V alone, then the graph's dependencies analysed. Nothing for n <= 0.
  void sizeTemperatureVolumeGraph(int n, std::initializer_list<Operator*> onT,
                                  std::initializer_list<Operator*> onV);
  // True when the term can be evaluated: a root sized for [T, V, x] and sized arrays.
  bool ready() const;
  // The common start of an evaluation: `failed` cleared (unless keepFlag), variables
  // assigned, the hooks asked for run in slot order. False when the term is not ready.
  bool prepare(bool keepFlag, bool fixed, bool volumeDependent, bool highOrder);

private:
  void releaseArrays();
  // Points the derivative checker's debug link to this term's calculate_the_leaves.
  void registerDebugLink();
  // The composition cells of the binary sets up to the order given (2, 3 or 4).
  void writeBinaryCells(int order);
  // The cells without composition derivatives up to the order given.
  void writePureCells(int order);
};

// Kinds of terms: the attraction and dispersion terms, the hard-body and covolume
// repulsion terms, and the multiparameter residual terms of the models.
class Attraction : public Interaction {
public:
  Attraction() = default;
  ~Attraction() override;
};

class Repulsion : public Interaction {
public:
  Repulsion() = default;
  ~Repulsion() override;
};

class MultiParInteraction : public Interaction {
public:
  MultiParInteraction() = default;
  ~MultiParInteraction() override;
};

}  // namespace kaldux
