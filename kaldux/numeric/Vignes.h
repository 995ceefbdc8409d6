#pragma once
// Vignes: least-squares solver for a system bound to an NLESolver. It minimises the sum of
// squares F(U) = sum_i G_i(U)^2 by a Gauss-Newton step on the normal equations
// (J^T J) dU = -J^T G, followed by a line search along the steepest-descent direction,
// conjugated with the last failed direction, and a parabolic refinement. It takes at least as
// many equations as unknowns, so over-determined systems are solved in the least-squares sense.
// modG and modG0 hold sums of squares; epsilon bounds the best one.
#include "kaldux/numeric/NLESolver.h"

namespace kaldux {

class Vignes : public NLESolver {
public:
  // A solver for systems in 'unknowns' unknowns; the binding gives the number of equations.
  explicit Vignes(int unknowns);
  ~Vignes() override;

  // Binds the member of the object as a system of 'equations' residuals.
  void _setSysEquationToSolve(Equation* object, SystemMember member, int equations);

  // Minimises F from U; the solution is left in U. Status 0 when the solve converged to a
  // root (F below epsilon), or converged without meeting a singular normal matrix; else the
  // first error: 1 for a failed evaluation, the iteration limit or a descent search that found
  // no better point, or the code of the singular normal matrix.
  void solve();

  void purge() override;

  int unknowns() const { return unknowns_; }

  double* g = nullptr;       // right-hand side of the normal equations, -J^T G
  double** A = nullptr;      // J^T J
  double* d = nullptr;       // descent direction (unit length)
  double* dNew = nullptr;    // steepest descent of the current iteration before conjugation
  double* dPrev = nullptr;   // direction kept from the last failed Gauss-Newton search
  double* UBest = nullptr;   // best point so far

private:
  void createArrays();
  double sumOfSquares() const;
  bool evaluateWithJacobian();   // at U; false on an error
  double evaluateTrial(bool& ok);  // residuals only at U; the sum of squares
  void moveAlong(const double* direction, double lambda);  // U = U0 + lambda direction
  void keepBest(double F, double& Fbest);

  int unknowns_ = 0;
  double* work_ = nullptr;  // g, d, dNew, dPrev and UBest in one block
  int arrays_ = 0;          // size of the working arrays
};

}  // namespace kaldux
