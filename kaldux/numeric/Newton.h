#pragma once
// Newton: damped, row-scaled Newton iteration for a system bound to an NLESolver, with
// per-unknown step limits and optional bounds.
#include "kaldux/numeric/NLESolver.h"

namespace kaldux {

class Newton : public NLESolver {
public:
  Newton() = default;
  ~Newton() override;

  void _setSysEquationToSolve(Equation* object, SystemMember member, int n);

  void set_relaxation_limit(double limit);
  void set_maximum_residue(double residue);
  // Keeps unknown i inside [lo, hi]: a trial past a bound stops 0.9 of the way to it.
  void bound_variable(int i, double lo, double hi);
  // Clears the bound of unknown i.
  void unbound_variable(int i);

  // Solves from U; the solution is left in U, the outcome in status.
  void solve();

  void purge() override;

  double* S = nullptr;  // row sums of the scaling
  double maximumResidue = 1e-8;
  double relaxationLimit = 0.01;
  double* lower = nullptr;
  double* upper = nullptr;
  char* boundFlags = nullptr;

private:
  void calculate_module();
  void calculate_the_next_vector();
  bool convergence();
  bool validIndex(int i, const char* what) const;
};

}  // namespace kaldux
