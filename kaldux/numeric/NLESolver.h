#pragma once
// NLESolver: one system of n non-linear equations in n unknowns, given as a member function
// of a model, with the working arrays of a solve; base of the system solvers (Newton).
#include <cstdio>

#include "kaldux/numeric/Equation.h"

namespace kaldux {

// The residual function of a system: unknowns U, residuals G, Jacobian J[i][j] = dG_i/dU_j,
// an error code (arrives 0, set non-zero for an invalid point), the Jacobian request
// (1: write J) and the additional information.
using SystemMember = void (Equation::*)(double*, double*, double**, int&, int, void*);

class NLESolver {
public:
  NLESolver() = default;
  virtual ~NLESolver();
  NLESolver(const NLESolver&) = delete;
  NLESolver& operator=(const NLESolver&) = delete;

  // Binds the member of the object for n unknowns. Binding the bound member of the bound
  // object again changes nothing; any other binding resets the settings to their defaults.
  void _setSysEquationToSolve(Equation* object, SystemMember member, int n);

  void set_initial_values(double* values);  // copies n values into U0 and U
  void set_maximum_iteration(int maximum);
  void set_epsilon(double epsilon);
  void set_printing_flag(short flag);  // the trace level, 0 unless traces are wanted (Trace.h)
  void setAdditionalInfo(void* info);
  void set_dUmax(double* limits);  // copies n values

  int good() const { return status == 0; }

  // Calls the member with (U, G, J, err, request, additional information); err starts at 0
  // and a requested Jacobian starts zero-filled, so entries the member does not write are 0.
  void calculate(double* U, double* G, double** J, int& err, int request);
  // G from the member, J by central differences with the steps h.
  void calculate_numerical(double* U, double* G, double** J, int& err);
  // Writes the analytic and the central-difference Jacobian at U (steps hh) to the file.
  void check_derivatives(std::FILE* file, double* U, double* hh);
  // Tabulates the residuals over unknowns i0 in [a0, b0] and i1 in [a1, b1] into
  // "mapcrit" + suffix (format 1 IGOR, format 2 text with a gnuplot script "g60.gp").
  void map(int i0, int i1, double a0, double b0, double a1, double b1, int m0, int m1,
           char format, char const* suffix);
  void display_the_vector();
  void display_the_Jacobian_matrix();

  // Releases the arrays and forgets the additional information.
  virtual void purge();

  // Evaluation of the current U with the Jacobian (analytic or numerical as the flag says).
  void evaluate(int& err);

  Equation* object = nullptr;
  SystemMember member = nullptr;
  int n = 0;         // unknowns
  int neq = 0;       // equations (n for Newton)
  int count = 0;     // iterations of the current solve
  int maximum = 25;  // iteration limit
  double* G = nullptr;
  double* U = nullptr;  // the solution after a solve
  double** J = nullptr;
  double* U0 = nullptr;
  double* dU = nullptr;
  double* dUmax = nullptr;
  double epsilon = 1e-11;
  double modG = 1e15;
  double modG0 = 1e15;
  short printing = 0;
  int status = 0;  // 0 success, 1 failure, 3 converged residuals but a large step
  void* additionalInfo = nullptr;
  char numericalJacobian = 0;
  double* h = nullptr;

protected:
  // The binding for a system of 'equations' residuals in 'unknowns' unknowns (equal for
  // Newton; a least-squares solver may take more equations than unknowns).
  void bindSystem(Equation* object, SystemMember member, int equations, int unknowns);

  double* storage_ = nullptr;  // G (neq), then U, U0, dU, dUmax and h (n each) in one block
};

}  // namespace kaldux
