#pragma once
// Phase: base of every thermodynamic phase. Composition bookkeeping (components, names,
// molar masses in kg/mol, mole fractions and numbers), the model name, the phase kind, the
// status flag of the last solve, the state in SI units (P in Pa, T in K, V in m3/mol,
// rho in kg/m3, M in kg/mol) and the per-component fugacity results.
#include <cstdio>
#include <initializer_list>

#include "kaldux/numeric/Equation.h"

namespace kaldux {

// Phase kinds: which branch a volume solve looks for.
enum PhaseKind { kPhaseUnset = 0, kVapour = 1, kLiquid = 2, kVapourFromStart = 5 };

class Phase : public Equation {
public:
  Phase();
  virtual ~Phase();
  Phase(const Phase&) = delete;
  Phase& operator=(const Phase&) = delete;

  // --- Virtual operations ---------------------------------------------------------------
  virtual void set_the_phase_as(int kind);
  // Sizes the phase once: a phase that has components keeps its first size.
  virtual void number_of_components(int n);
  // Adds the next component (owned copy of the name) and reads its data; the last one also
  // reads the data that needs all components. Calls beyond n are ignored.
  virtual void add_component(const char* name);
  // add_component on name and on n - 1 further const char* arguments.
  virtual void add_components(const char* name, ...);
  virtual void read_component_data(int index, const char* name);
  virtual void read_remaining_component_data();
  virtual void temperature(double T);
  // Pressure in bar (stored in Pa).
  virtual void pressure(double P);
  virtual void volume(double V);
  virtual void composition_of_component(int i, double x);
  // Mole numbers of all n components: m0 and n - 1 further double arguments.
  virtual void number_of_moles(double m0, ...);
  virtual void number_of_moles_of_component(int i, double m);
  virtual void total_number_of_moles(double ntot);
  // Returns the status flag of the calculation it runs (0 success).
  virtual short describe();
  virtual void tune(double* parameters);
  virtual void set_model_parameter(int index, double value);
  virtual void calculate_molar_volume();
  virtual void molality(double m);

  // --- Composition ------------------------------------------------------------------------
  void composition(double* values);
  // x0 and n - 1 further double arguments.
  void composition(double x0, ...);
  // The same with a checked count: a list of another length than n stores nothing, with a
  // message and errorflag 1 (as for the names and the mole numbers below).
  void composition(std::initializer_list<double> values);
  void add_components(std::initializer_list<const char*> names);
  void number_of_moles(std::initializer_list<double> values);
  void composition_of(const char* name, double x);
  // Rescales fractions whose sum lies outside [0.9999, 1.0001]; recomputes M.
  void normalizeCompositions();
  // M = sum x_i molarMass_i, rho = M / V.
  void calculateBulkMolarWeight();

  // Molar volume from a specific volume in ft3/lb or cm3/g, or from a density in g/cm3.
  void ft3lb(double v);
  void cm3g(double v);
  void gcm3(double rho);

  void setComponent(int i, const char* name);
  void setModelName(const char* name);
  // The model name, or "noname".
  const char* getModelName() const;
  // Short state summary.
  void print(std::FILE* file);

  // For a model made for `low` to `high` components: true for such a count; for another, false
  // after the message (ended by a line feed) on the standard error stream, with errorflag 1
  // (the caller sizes nothing, and every calculation of the phase fails).
  bool takesComponentCount(int count, int low, int high, const char* message);
  // True when i is a component index of this phase; else false after a message naming the
  // operation on the standard error stream, with errorflag 1 (the caller changes nothing).
  [[nodiscard]] bool checkComponentIndex(int i, const char* operation);

  // --- Data, in declaration order -----------------------------------------------------------
  int n = 0;
  double ntot = 0;
  double* x = nullptr;
  double* moles = nullptr;
  char** componentName = nullptr;
  double* molarMass = nullptr;
  char* model_name = nullptr;
  int phaseKind = kPhaseUnset;
  short errorflag = 0;
  int nAdded = 0;
  double P = 0;
  double T = 0;
  double V = 0;
  double rho = 0;
  double M = 0;
  double* fugacity = nullptr;
  double* gamma = nullptr;
  double* fugcoef = nullptr;
  double* dfugacitydT = nullptr;
  double* dfugacitydP = nullptr;
  double* dfugacitydV = nullptr;
  double** dfugacitydx = nullptr;

private:
  // True when a list of `given` values fits the n components; else false after a message,
  // with errorflag 1.
  bool takesListOf(int given, const char* what, const char* operation);
  // Sum of x_i molarMass_i from the current fractions.
  double molarMassOfMixture() const;
};

}  // namespace kaldux
