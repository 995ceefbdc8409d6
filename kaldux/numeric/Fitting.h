#pragma once
// Fitting: weighted non-linear least squares with errors in the variables. Each data row i
// has m measured variables X_i and one or two measured values Y_i, Z_i with known variances;
// the model gives Y = F(X, P) and Z = G(X, P). The fit adjusts the parameters P and estimates
// of the true X of every row, minimising
//   S = sum_i [ sum_j (Xc_ij - Xm_ij)^2/vX_ij + (Yc_i - Ym_i)^2/vY_i + (Zc_i - Zm_i)^2/vZ_i ]
// by linearised (Gauss-Newton) steps with a step-length control, and reports the iterations
// and the covariance and correlation matrices of the parameters (to the standard output or a
// history file). Derivatives are central differences with the caller's steps.
#include <cstdio>
#include <vector>

#include "kaldux/numeric/Equation.h"

namespace kaldux {

// The model: variables X of one row, parameters P, the results F and G, the row's additional
// values and an error code that the member sets on failure.
using FitMember = void (Equation::*)(double*, double*, double&, double&, double*, int&);

class Fitting {
public:
  // Outcome of regres.
  enum Result : short {
    converged = 0,
    functionError = 1,     // "Error in function evaluation"
    parameterMatrix = 2,   // "Ill-defined parameter matrix"
    iterationLimit = 3,    // "Maximum iteration exceeded"
    notAllocated = 4,      // regres before allocate_memory, or sizes changed since
  };

  // Regression types: the deviations weighted in the sum of squares.
  enum Type : short {
    errorsInXYZ = 0,  // X, Y and Z: two model functions, errors in the variables
    errorsInXY = 1,   // X and Y: one model function, errors in the variables
    exactXYZ = 2,     // Y and Z, the variables taken as exact
    exactXY = 3,      // Y only: ordinary weighted least squares
  };

  // Rows of double pointers over one block, as the linear-system functions take them.
  struct Matrix {
    Matrix() = default;
    Matrix(Matrix&&) = default;
    Matrix& operator=(Matrix&&) = default;
    Matrix(const Matrix&) = delete;
    Matrix& operator=(const Matrix&) = delete;
    void resize(int rows, int columns);
    double* operator[](int i) { return rows_[static_cast<size_t>(i)]; }
    const double* operator[](int i) const { return rows_[static_cast<size_t>(i)]; }
    double** data() { return rows_.data(); }

  private:
    std::vector<double> data_;
    std::vector<double*> rows_;
  };

  Fitting() = default;
  ~Fitting();
  Fitting(const Fitting&) = delete;
  Fitting& operator=(const Fitting&) = delete;

  // Set-up, in this order.
  void _setModelToFit(Equation* object, FitMember member);
  void number_of_points(int n);
  void number_of_independent_variables(int m);
  void number_of_dependent_variables(int count);
  void number_of_parameters(int np);
  void number_of_additional_parameters(int na);
  void set_type_of_regression(short type);
  void set_epsilon(double epsilon);
  // Sends the report to the named file (opened as given, for writing).
  void set_history(char const* fileName);
  // Creates the arrays from the sizes; prints "nn %d no %d" with n and na.
  void allocate_memory();

  // Data, n values each: column k of Xm, Ym, Zm; uncertainties as standard deviations or as
  // variances.
  void read_Xm(int k, double* values);
  void read_Ym(double* values);
  void read_Zm(double* values);
  void read_sdX(int k, double* values);
  void read_sdY(double* values);
  void read_sdZ(double* values);
  void read_EvX(int k, double* values);
  void read_EvY(double* values);
  void read_EvZ(double* values);
  // The na additional values of one row, handed to the model with that row.
  template <class... Values>
  void read_additional_parameters(int row, Values... values)
  {
    const double v[] = {0.0, static_cast<double>(values)...};
    storeAdditional(row, v + 1, static_cast<int>(sizeof...(values)));
  }

  void set_initial_parameters(double* values);      // np values
  void set_parameters_pertubation(double* steps);   // np central-difference steps
  void set_variables_pertubation(double* steps);    // m central-difference steps

  // Runs the fit; 'error' receives the outcome (Result), which is also kept in errorCode.
  // P holds the fitted parameters, or the last accepted ones when the fit fails.
  void regres(short& error);

  // Controls.
  double epsilon = 0.0005;         // relative change of S that ends the fit
  double decreaseFraction = 0.25;  // share of the linearised decrease a step must reach
  short maximumIterations = 15;
  double reductionFactor = 1.5;    // of the step factor
  short positivitySwitch = 1;      // 2: estimated variables may become negative
  short parameterLimitSwitch = 1;  // 2: no limit on parameter changes
  double initialStep = 1.0;
  double largestParameterChange = 1000;
  short printLevel = 7;

  // Problem.
  short type = errorsInXYZ;
  int n = 0, np = 0, m = 0, nDependent = 0, na = 0;

  // Results.
  std::vector<double> P;       // parameters
  Matrix covariance;           // np x np
  Matrix correlation;          // np x np
  std::vector<double> sdP;     // standard deviations of the parameters
  double ssq = 0;              // sum of squares at the last trial point
  double variance = 0;         // of the fit, ssq/(n - np)
  int iteration = 0;
  int errorCode = 0;           // the model's error code, then the outcome of regres

  // Estimates of the true variables and the model values at them.
  Matrix Xc;
  std::vector<double> Yc, Zc;

private:
  short runFit();
  void storeAdditional(int row, const double* values, int count);
  bool columnOk(int k) const;
  void initialize();
  bool func();   // model at the estimates; false on an error
  bool fundr();  // central-difference derivatives; false on an error
  double sumOfSquares() const;
  void print();
  void summary();
  void limite_variations_of_parameters();
  // 1 accepted, 0 the iteration ended without an accepted step.
  bool calculate_new_parameters();
  void limite_step_size();
  void out(const char* format, ...) __attribute__((format(printf, 2, 3)));
  bool hasX() const { return type == errorsInXYZ || type == errorsInXY; }
  bool hasZ() const { return type == errorsInXYZ || type == exactXYZ; }
  bool ready() const;

  Equation* object_ = nullptr;
  FitMember member_ = nullptr;
  std::FILE* report_ = stdout;

  std::vector<double> hP_, hX_;
  std::vector<double> Ym_, Zm_;
  Matrix Xm_, additional_;
  std::vector<double> vY_, vZ_, sY_, sZ_;
  Matrix vX_, sX_;
  Matrix FX_, GX_, FP_, GP_;
  Matrix eX_, dX_, Q_;
  std::vector<double> eY_, eZ_, dP_;
  std::vector<Matrix> D_, S_, R_;  // per row: m x m, m x np, np x m
  std::vector<double> c_, u_;
  Matrix C_, T_, B_;
  std::vector<double> Fp_, Gp_, Fx_, Gx_;
  Matrix baseX_;                 // estimates at the start of the step
  std::vector<double> baseP_;
  double alpha_ = 1;             // step factor
  double S0_ = 0;                // sum of squares at the start of the iteration
  double dL_ = 0;                // linearised change
  bool converged_ = false;
  int trials_ = 0;
  int allocated_[5] = {-1, -1, -1, -1, 0};  // n, m, np, na at allocation; 1 once allocated
};

}  // namespace kaldux
