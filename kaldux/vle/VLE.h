#pragma once
// VLE: one two-phase equilibrium problem of an n-component system over two fluid models (a
// liquid and a vapour, or two liquids): the bulk composition, the quantities the problem fixes,
// the current and the last accepted state, a two-digit problem code, an initialization mode,
// an error code and a trace ("history") file. The base solves nothing; IdealMixture solves
// Raoult's law and the equation-of-state equilibrium builds on both.
//
// All amounts refer to n_total = 1 mol, so the vapour moles nV are also the molar vapour
// fraction. Inside: K, Pa, m3 (total volumes) and m3/mol; the setters that take a pressure take
// bar, the start pressure P_start is in Pa.
//
// Problem code: each digit names one fixed quantity (1 T, 2 P, 3 vapour moles, 4 total volume,
// 5 volumetric vapour fraction): 12 the isothermal flash, 13 the point of given vapour fraction
// at given T (bubble point for 0, dew point for 1), 23 the same at given P.
// Initialization mode: 0 the start state, 2 Raoult's law (for the base the same as 0), 3 the
// pseudo-critical point of the bulk composition, 5 a row of a table named on the console.
//
// The models are the caller's: they must outlive every use of the object, which never deletes
// them.
//
// Sources: VLE.cpp (construction, setters, printing), VLEInitialize.cpp (the calculation frame
// and the start states).
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/numeric/Equation.h"

namespace kaldux {

// Error codes of the equilibrium objects (error_flag).
enum VLEError : short {
  kVLEOk = 0,
  kVLENoConvergence = 1,       // also an unknown initialization mode
  kVLEUnknownProblem = 2,      // the problem code is not one the object knows
  kVLENoStartingPoint = 3,     // the curve tracers found no first point
  kVLEInitializationError = 5,
  kVLEWrongPhases = 6,         // the phase kinds of the two models do not make a pair
  kVLEDriverNoConvergence = 7,
  kVLEFileFormat = 8,
};

class VLE : public Equation {
public:
  VLE();
  VLE(FluidPhase& a, FluidPhase& b);
  VLE(FluidPhase* a, FluidPhase* b);
  virtual ~VLE();
  VLE(const VLE&) = delete;
  VLE& operator=(const VLE&) = delete;

  // --- Virtual operations -------------------------------------------------------------------
  // Called for every component as it is named; the base does nothing.
  virtual void read_component_data(int index, const char* name);
  // The three calculations; empty in the base.
  virtual void calculate_with_fixed_P_and_T();
  virtual void calculate_with_fixed_T_and_Fv();
  virtual void calculate_with_fixed_P_and_Fv();
  // Hands the current T, P, phase amounts and compositions to both models.
  virtual void apply_conditions();
  // Copies the targets of the problem code into the start members and, by the mode, prepares
  // the current state.
  virtual void initialize();
  // Accepts the current state: it becomes the start and the last state (and a trace line).
  virtual void estimate_next_state();
  // Every member back to the value of a new object (no models, no components, no trace file).
  virtual void reset_to_zero();
  virtual void set_initialization_flag(short mode);
  // Targets: T in K, P in bar, the molar vapour fraction, the volumetric vapour fraction, the
  // total volume in m3.
  virtual void set_the_temperature(double T);
  virtual void set_the_pressure(double P);
  virtual void set_the_vaporization_ratio(double Fv);
  // Fvol_spec and Fvol; Fv with the vapour taken as 100 times the liquid's molar volume.
  virtual void set_the_vaporization_ratio1(double Fvol);
  virtual void set_the_volume(double V);
  // Opens the trace file (closing the one open); a file that cannot be opened leaves no trace.
  virtual void set_history(const char* path);
  // The current temperature (K) or pressure (bar) everywhere: current, start and last state and
  // both models.
  virtual void temperature(double T);
  virtual void pressure(double P);
  // The current phase amounts, told to both models.
  virtual void vaporization_ratio(double Fv);
  virtual void vaporization_ratio1(double Fvol);
  // Sizes the arrays (zero-filled; x = y = 1 for one component) and both models.
  virtual void number_of_components(int n);
  virtual void set_type_of_problem(short code);
  virtual void set_printing_flag(short flag);
  // Names the next component here and in both models; refused beyond n names.
  virtual void add_component(const char* name);
  // All n names: the first and n - 1 further const char* arguments.
  virtual void add_components(const char* first, ...);
  // All n bulk fractions: z0 and n - 1 further double arguments (doubles: write 1.0, not 1).
  virtual void bulk_composition(double z0, ...);
  // One bulk fraction (and its moles); refused for a false index.
  virtual void composition(int i, double zi);
  // One liquid (vapour) fraction in the current, the start and the last array.
  virtual void xcomposition(int i, double v);
  virtual void ycomposition(int i, double v);
  // The current, start and last values given separately; the last two arguments are unused.
  virtual void xcomposition(int i, double current, double start, double last, double, double);
  virtual void ycomposition(int i, double current, double start, double last, double, double);
  // One equilibrium calculation by the problem code.
  virtual void calculateVLE();

  // --- Drivers over data files (VLEDataFiles.cpp) ---------------------------------------------
  // Each compares measured equilibria of a named-column data file (an IGOR text wave file or a
  // table with a header line; P in bar, T in K) with calculated ones, row by row, into path. A
  // data file that cannot be read or lacks a column, or an output that cannot be created: a
  // message and nothing calculated. A failed row is written with its error code.
  // Columns T, Pr, x<name>, y<name>: the flash at each T and P from the measured compositions
  // (bulk composition their mean), into an IGOR file.
  virtual void flash(const char* data, const char* path);
  // Columns T, Pr, z<name>, x<name>, y<name>: the flash of each bulk composition.
  virtual void flash1(const char* data, const char* path);
  // Columns T, Pr, x<name>, y<name>: the bubble pressure of each measured liquid, with IGOR
  // command lines that print the mean deviations of the pressures and vapour fractions.
  virtual void bubble(const char* data, const char* path);
  // Two of the columns T, P, Fv and z<name>: code 12 (T, P), 13 (T, Fv) or 23 (P, Fv) by the
  // columns present, from the caller's initialization mode, into a table whose rows hold x, y,
  // T, P, Vl, Vv (cm3/mol), the initialization mode and the error code. Other columns: error 8
  // and a table of its header only.
  virtual void calculate_vapour_liquid_equilibria(const char* data, const char* path);

  // --- Isotherm writers (VLEIsothermWriters.cpp) ----------------------------------------------
  // Bubble points of a binary at T (K) from the bulk composition (x0, 1 - x0) in steps dx of
  // x0 (the step halved after each failed point, error 1 once it falls below 1e-6; the sweep
  // ends before a fraction would pass 1.001 or -0.001), into the IGOR file path with lines that
  // rename the waves with the suffix. Binaries only; the two unnamed values are not used.
  virtual void calculate_an_isotherm_of_the_binary_system(const char* path, double T, double x0,
                                                          double dx, double, double,
                                                          const char* suffix);
  // The flash of a binary of bulk composition (z0, 1 - z0) at T (K) from its point of vapour
  // fraction Fv, at pressures rising by dP (bar) from the last point, into plain rows.
  virtual void flash_isotherm(const char* path, double T, double dP, double z0, double Fv);
  // The flash of the current bulk composition at T (K) from P (bar) in pressure steps dP (bar),
  // into an IGOR file whose rename lines take the file name of path as suffix.
  virtual void flash1_isotherm(const char* path, double T, double P, double dP, double*);
  // Bubble points of a ternary whose components 0 and 1 form a pseudo-component of ratio r
  // (share of component 1): bulk ((1 - r) X, r X, 1 - X) in steps dX of X, as the binary writer.
  virtual void calculate_an_isotherm_of_the_pseudo_binary_system(const char* path, double T,
                                                                 double X, double r, double dX,
                                                                 double, double,
                                                                 const char* suffix);

  // --- Checked forms of the variadic setters: a wrong count is refused with a message ---------
  void add_components(std::initializer_list<const char*> names);
  void bulk_composition(std::initializer_list<double> fractions);

  // --- Non-virtual operations ---------------------------------------------------------------
  // Sorts the two models by phase kind: (liquid, vapour) in either order, or two liquids
  // (phase_arrangement 1); any other pair is error 6 and changes nothing.
  void set_thermodynamic_models(FluidPhase& a, FluidPhase& b);
  void set_thermodynamic_models(FluidPhase* a, FluidPhase* b);
  // Mode 3: T one kelvin below the vapour model's pseudo-critical temperature of the bulk
  // composition, both models at its volume, P the vapour model's pressure there; the phase
  // amounts those the problem fixes (nV_spec), else the object's split of its moles, else half
  // of each; the bulk as the liquid with its Raoult vapour (pseudoCriticalRatios), or as the
  // vapour with its Raoult liquid when nV is the larger amount. Error 1, with a message, for a
  // model that gives no pseudo-critical point of the bulk or of a component alone.
  void initialize_from_the_pseudo_critical_point();
  // Mode 5: asks for a table name on the console and takes the row after the first pair of
  // rows whose temperatures bracket T_spec (only for problems that fix the temperature).
  void initializeFromFile();
  // The state: error code, T, P (bar), both models' molar volumes (cm3/mol), x and y.
  void print(std::FILE* file) const;
  // prefix + name + suffix for every component, in order ("x" and "  ": "xCO2  xCH4  ").
  std::string header(const char* prefix, const char* suffix) const;
  // Stores the code and writes the text on the standard error stream.
  void msgerror(short code, const char* text);
  // The component names as IGOR command lines may hold them (letters, digits and '_'; others
  // become '_', with a note on the standard error stream).
  std::vector<std::string> igorComponentNames() const;
  // The names of an IGOR file: the component names and the suffix as IGOR command lines may
  // hold them, and the wave names of the liquid and vapour fractions ("x" + name + five blanks).
  struct IgorNames {
    std::vector<std::string> components;
    std::string suffix, x, y;
  };
  IgorNames igorNames(const char* suffix) const;

  // --- Data, in declaration order ------------------------------------------------------------
  std::vector<std::string> component_names;
  int n_components = 0;
  std::vector<double> bulk_moles;  // z_i n_total
  std::vector<double> z;           // bulk mole fractions
  double n_total = 1;
  FluidPhase* liquid = nullptr;  // phase kind 2
  FluidPhase* vapour = nullptr;  // phase kind 1, or the second liquid
  int n_added = 0;
  // Targets
  double T_spec = 0;  // K
  double P_spec = 0;  // Pa
  double nV_spec = 0;
  double nL_spec = 0;
  double V_spec = 0;  // m3
  double Fvol_spec = 0;
  // Current state
  double T = 0;        // K
  double P = 0;        // Pa
  double V_total = 0;  // nL Vl + nV Vv, m3
  double nV = 0;
  double nL = 0;
  std::vector<double> x;
  std::vector<double> y;
  double Fv = 0;    // molar vapour fraction
  double Fvol = 0;  // volumetric vapour fraction
  double pseudo_ratio = 0;  // share of component 1 in a pseudo-component
  // Start of the next calculation (mode 0)
  double T_start = 0;  // K
  double P_start = 0;  // Pa
  std::vector<double> x_start;
  std::vector<double> y_start;
  double Vl_start = 0, Vv_start = 0;  // m3/mol
  // Last accepted state
  double T_last = 0, P_last = 0;  // K, Pa
  std::vector<double> x_last;
  std::vector<double> y_last;
  double Vl_last = 0, Vv_last = 0;  // m3/mol
  // Slopes at the last accepted point of a traced curve
  double dT_last = 0, dP_last = 0;
  std::vector<double> dx_last;
  std::vector<double> dy_last;
  double step_factor = 1;
  short phase_arrangement = 0;  // 0 liquid and vapour, 1 two liquids
  short type_of_problem = 0;
  short initialization_flag = 0;
  short error_flag = 0;
  short printing_flag = 0;
  short history_flag = 0;
  short estimate_count = 0;
  short first_initialization = 2;
  short estimate_mode = 0;
  std::FILE* history_file = nullptr;

protected:
  bool hasModels() const { return liquid != nullptr && vapour != nullptr; }
  // The molar volumes of the two models in cm3/mol (NaN without models).
  double liquidVolumeCm3() const;
  double vapourVolumeCm3() const;
  // prefix + name + suffix for every name, in order.
  static std::string joinNames(const std::vector<std::string>& names, const char* prefix,
                               const char* suffix);
  // True when every step moves the point (stepMoves on a size of 1); else false, with a message
  // naming `what` and error 1.
  bool acceptSteps(const char* what, std::initializer_list<double> steps);
  // The path opened for writing, or null with a message that nothing is `done` ("calculated").
  static std::FILE* openForWriting(const char* path, const char* done);
  // IGOR command lines that rename each wave (its name, and the new name before the suffix),
  // then the composition waves x<name> and y<name>, per component or all x lines first.
  static void writeRenameLines(std::FILE* out,
                               std::initializer_list<std::pair<const char*, const char*>> waves,
                               const IgorNames& names, bool perComponent);
  // False, with a message naming the operation, when i is no component index.
  bool checkIndex(int i, const char* operation) const;
  // Stores the names and hands each to both models and to read_component_data.
  void nameAll(const std::vector<std::string>& names);

private:
  // The first bubble point of a composition sweep at T (K): the bulk `start`, from Raoult's law
  // when `raoult` (else from the start state); false, with error 7, when it fails.
  bool startBubbleSweep(double T, const std::vector<double>& start, bool raoult);
  // The sweeps of the isotherm writers (VLEIsothermWriters.cpp): bubble points along the bulk
  // compositions start + step_factor d, and flashes at pressures rising by step (bar) with up to
  // `attempts` tries a point; writeRow writes each accepted point.
  void sweepBubblePoints(const std::vector<double>& start, const std::vector<double>& d,
                         const std::function<void()>& writeRow);
  void sweepFlashes(double step, int attempts, const std::function<void()>& writeRow);
  // A point of a binary sweep without line end: T, P (bar), x, y, Vl, Vv (cm3/mol) into `out`,
  // T, P, x, y on the standard output.
  void writeBinaryRow(std::FILE* out) const;
  void closeHistory();
  // The start of mode 3: the ratios y_i/x_i of Raoult's law at T (K), each component's vapour
  // pressure from its critical point (the vapour model's pseudo-critical point of the pure
  // component) by Wilson's form, over the bulk's bubble pressure; none, with a message, when a
  // component has no critical point. splitByRatios splits the bulk by them into x and y.
  std::vector<double> pseudoCriticalRatios(double T);
  void splitByRatios(const std::vector<double>& K);
  // Reads one row of a start table after its temperature word; false for a short row.
  bool readTableRow(std::istream& in, double& P_bar, std::vector<double>& xs,
                    std::vector<double>& ys) const;
};

}  // namespace kaldux
