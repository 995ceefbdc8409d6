#pragma once
// Newton-Raphson solver of f(x) = 0 for a member that writes f(x) and df/dx:
// void f(double x, double& fx, double& dfdx), converted by equationMember.
//
// Each Newton step x1 = x0 - r f0/d0 starts from the relaxation factor r and is halved while
// the trial fails (bounds, invalid point, growth of the residual or change of sign of the
// derivative with the oscillation check on), down to r = 0.001. When Newton fails after
// points of both signs were accepted, the solve falls back to bisection between the best
// positive and the best non-positive point until that bracket is narrower than the tolerance.
//
// Status of the last solve (good() when 0): 0 converged, 1 iteration limit, 2/3 trial point
// below/above the bounds, 4 invalid point (evaluationError set by the member, or a trial
// point that is not a finite number), 5 the residual grew, 6 the derivative changed sign.
//
// Convergence: |x1 - x0| < epsilon * max(1, x0) with the signed x0, so below x0 = 1 (and for
// every negative x0) the test is absolute.
#include "kaldux/numeric/Equation.h"

namespace kaldux {

class NewtonRaphson {
public:
  using Member = void (Equation::*)(double, double&, double&);

  NewtonRaphson() { initialize(); }

  // Default settings; unbinds the member.
  void initialize();

  void _setEquationToSolve(Equation* object, Member member);
  void set_initial_value(double x0);
  void set_maximum_number_of_iterations(int maximum);
  void set_epsilon(double epsilon);
  void set_printing_flag(short printing);  // 0 unless traces are wanted (Trace.h)
  void set_oscillationflag(short flag);
  void set_relaxation_factor(double factor);
  // Trial points outside [lower, upper] are rejected without calling the member.
  void set_bounds(double lower, double upper);

  // The root; a quiet NaN when the start point cannot be evaluated.
  double solve();
  bool good() const { return status == 0; }

  // Guarded evaluation of f1 and d1 at x1 (bounds, error flag, oscillation checks).
  void calculate();
  // Bare call of the member at x1 into f1 and d1.
  void calculate0();
  // Once per iteration: true when the solve stops.
  bool convergence();

  // Writes n + 1 lines "x f(x)" from xa to xb into the file "nr" of the working directory.
  void plot(double xa, double xb, int n);
  // Prints the analytic derivative at x beside the central difference with step h.
  void check_derivatives(double x, double h);

  Equation* object = nullptr;
  Member member = nullptr;
  double x0 = 0;  // start point; during the iteration the base point of the step
  double x1 = 0;  // trial point; the result
  double f0 = 0, f1 = 0;
  double d0 = 0, d1 = 0;
  double xpos = 0, fpos = 0;  // accepted point with the smallest positive residual
  double xneg = 0, fneg = 0;  // accepted point with the largest non-positive residual
  int count = 0;
  int maximum = 15;
  short status = 0;
  double epsilon = 1e-9;
  short printing = 0;
  short boundFlag = 0;
  double lowerBound = -1e15;
  double upperBound = 1e15;
  double relaxationFactor = 1.0;
  short oscillationFlag = 0;

private:
  void bisection();
};

}  // namespace kaldux
