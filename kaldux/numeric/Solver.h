#pragma once
// One-dimensional root finders f(x) = 0 over a member function of a model.
//
// The model derives from Equation and hands its Equation base with one of its members
// converted by equationMember: double f(double x, void* datum). A member that cannot
// evaluate x sets evaluationError, or returns a residual that is not a finite number; the
// solver records status 4 and clears the flag.
//
// Status of the last solve (good() when 0):
//   0 converged
//   1 iteration limit passed (Bolzano, SecDic: also no sign change in the bracket, or a
//     bracket closed on a pole or a jump, its residual not below those of the first ends)
//   2 a trial point below the lower bound (member not called)
//   3 a trial point above the upper bound (member not called)
//   4 the member reported an invalid point, or the trial point or its residual was not a
//     finite number (Muller, SecMul: also no sign change in the bracket, or a pole or jump)
//   5 the residual grew in magnitude (oscillation check on)
//
// Convergence: |x1 - x0| < epsilon * max(1, |x0|), so the test is absolute below |x0| = 1
// and relative above; the solve converged only when the member evaluated the returned point.
// A small secant step does not stop the solve where the secant through the two latest
// points lands far from them (beside a pole); a start point is the root only at residual 0.
#include "kaldux/numeric/Equation.h"

namespace kaldux {

// Base of the root finders: the bound member, the two current points, the count, the
// tolerance, optional bounds and step limit. Not polymorphic: each kind has its own solve().
class Solver {
public:
  using Member = double (Equation::*)(double, void*);

  Solver() = default;

  void _setEquationToSolve(Equation* object, Member member, void* datum);
  void set_epsilon(double epsilon);
  void set_maximum_number_of_iterations(int maximum);
  void set_printing_flag(short printing);  // 0 unless traces are wanted (Trace.h)
  // Trial points outside [lower, upper] are rejected without calling the member.
  void set_bounds(double lower, double upper);
  // Largest distance between a Secant trial point and the latest point.
  void set_variations_limit(double limit);

  bool good() const { return status == 0; }

  // The residual at x with the bound check and the error flag test; 0 on any failure,
  // which the status tells. A non-finite x is never handed to the member (status 4).
  double calcFunction(double x);
  // Once per iteration, after x0 and x1 moved: true when the solve stops.
  bool convergence();

  // Diagnostic curve of the member from xa to xb in n steps (geometric steps when
  // logarithmic is non-zero): writes "solver.txt" and the gnuplot script "solver.gp" in the
  // working directory and hands the script to gnuplot (interactive sessions only).
  void plot(double xa, double xb, int n, char logarithmic);

  Equation* object = nullptr;
  Member member = nullptr;
  void* datum = nullptr;
  double x0 = 0;  // previous point or one end of the bracket
  double x1 = 0;  // latest point or the other end of the bracket
  int count = 0;
  int maximum = 15;
  short status = 0;
  double epsilon = 1e-9;
  short printing = 0;
  short boundFlag = 0;
  double lowerBound = -1e15;
  double upperBound = 1e15;
  short stepLimitFlag = 0;
  double stepLimit = 0;
};

// Relaxed secant steps: a trial that fails (bounds, invalid point, growth of the residual
// with the oscillation check on) is retried with half the relaxation factor down to the
// relaxation limit. Needs no sign change.
class Secant : public Solver {
public:
  Secant() = default;

  void set_initial_values(double x0, double x1);
  // x0 = x and x1 = x + 0.0001 (an absolute offset).
  void set_initial_value(double x);
  void set_relaxation_limit(double limit);
  void set_oscillationflag(short flag);

  double solve();
  void display_iteration() const;

  double relaxationFactor = 1.0;
  double relaxationLimit = 0.01;
  double f1 = 0;  // residual at x1
  short oscillationFlag = 0;
};

// Bisection combined with inverse quadratic interpolation through the bracket ends and the
// midpoint; needs a sign change between its two start points. Default limit 60 iterations.
class Muller : public Solver {
public:
  Muller() { maximum = 60; }

  void set_initial_values(double x0, double x1);

  double solve();
  void display_iteration() const;
};

// Plain bisection of a bracket with a sign change.
class Bolzano : public Solver {
public:
  Bolzano() = default;

  void set_initial_values(double x0, double x1);

  double solve();
  void display_iteration() const;

  double f0 = 0;
  double f1 = 0;
};

// Secant steps until residuals of both signs are known, then bisection between the best
// positive and the best negative point.
class SecDic : public Solver {
public:
  SecDic() = default;

  void set_initial_values(double x0, double x1);

  double solve();
  void display_iteration() const;

  double relaxationFactor = 1.0;
  double relaxationLimit = 0.01;
  double f0 = 0;
  double f1 = 0;
  double fpos = 0;  // recorded positive residual
  double fneg = 0;  // recorded negative (or zero) residual
  double xpos = 0;
  double xneg = 0;
  short oscillationFlag = 0;
};

// Secant steps until residuals of both signs are known, then the Muller iteration between
// the first positive and the first negative point.
class SecMul : public Solver {
public:
  SecMul() = default;

  void set_initial_values(double x0, double x1);

  double solve();
  void display_iteration() const;

  double relaxationFactor = 1.0;
  double relaxationLimit = 0.01;
  double f0 = 0;
  double f1 = 0;
  double fpos = 0;
  double fneg = 0;
  double xpos = 0;
  double xneg = 0;
  short oscillationFlag = 0;
};

}  // namespace kaldux
