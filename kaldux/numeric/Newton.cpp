/*
 * Solves a bound square system by Newton steps that are limited in size, halved until the residual
 * stops growing, and kept off optional bounds. Each pass of solve first moves U by the step in dU
 * and evaluates there, then solves for the next dU, then asks convergence whether to stop. The
 * first pass has a zero step and so just evaluates the start. status links the stages: a non-zero
 * value from any of them ends the loop.
 */
#include "kaldux/numeric/Newton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kaldux/numeric/Allocate.h"
#include "kaldux/numeric/LinearSystem.h"
#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

Newton::~Newton()
{
  Newton::purge();
}

void Newton::purge()
{
  NLESolver::purge();
  delete[] S;
  // lower and upper point into the block of S and must not be freed themselves.
  S = lower = upper = nullptr;
  delete[] boundFlags;
  boundFlags = nullptr;
}

void Newton::_setSysEquationToSolve(Equation* obj, SystemMember m, int size)
{
  // Tested here as well as in the base, since otherwise binding the same system again would reset
  // the two limits below.
  if (m == member && obj == object)
    return;
  NLESolver::_setSysEquationToSolve(obj, m, size);
  maximumResidue = 1e-8;
  relaxationLimit = 0.01;
  if (!S) {
    // S, lower and upper bounds in one block; bounds survive rebindings of the same size
    S = allocate(3 * n);
    lower = S + n;
    upper = lower + n;
    boundFlags = new char[static_cast<size_t>(n)]();
  }
}

void Newton::set_relaxation_limit(double limit)
{
  // Must be greater than 0: a rejected step is halved until lambda falls below this limit.
  relaxationLimit = limit;
}

void Newton::set_maximum_residue(double residue)
{
  maximumResidue = residue;
}

bool Newton::validIndex(int i, const char* what) const
{
  // boundFlags is null until a system is bound, so bounds can be set only after binding.
  if (boundFlags && i >= 0 && i < n)
    return true;
  std::fprintf(stderr, "%s: no unknown %d in the bound system\n", what, i);
  return false;
}

void Newton::bound_variable(int i, double lo, double hi)
{
  if (!validIndex(i, "bound_variable"))
    return;
  boundFlags[i] = 1;
  lower[i] = lo;
  upper[i] = hi;
}

void Newton::unbound_variable(int i)
{
  if (validIndex(i, "unbound_variable"))
    boundFlags[i] = 0;
}

// Divides each equation by the sum of its magnitudes, which leaves the Newton step unchanged but
// makes residuals of different units comparable. G = 2 with J = (3, -5) gives s = 10, G = 0.2 and
// J = (0.3, -0.5).
void Newton::calculate_module()
{
  modG = 0;
  for (int i = 0; i < neq; ++i) {
    double s = std::fabs(G[i]);
    for (int j = 0; j < n; ++j)
      s += std::fabs(J[i][j]);
    S[i] = s;
    const double f = s > 0 ? 1 / s : 1;
    for (int j = 0; j < n; ++j)
      J[i][j] *= f;
    G[i] *= f;
    modG += std::fabs(G[i]);
  }
}

void Newton::calculate_the_next_vector()
{
  status = 0;
  for (int i = 0; i < n; ++i)
    U0[i] = U[i];
  // One common divisor shortens the step without turning it. With limits of 10000, dU = (20000,
  // 5000) gives s = 2 and becomes (10000, 2500).
  double s = 1;
  for (int i = 0; i < n; ++i)
    s = std::max(s, std::fabs(dU[i] / dUmax[i]));
  for (int i = 0; i < n; ++i)
    dU[i] /= s;

  double lambda = 1;
  for (;;) {
    for (int i = 0; i < n; ++i) {
      U[i] = U0[i] + lambda * dU[i];
      // The factor lambda keeps a cut step shrinking with the halving: from 1 towards an upper
      // bound of 2 the trial is 1.9 at lambda = 1 and 1.45 at 0.5.
      if (boundFlags[i]) {
        if (U[i] > upper[i])
          U[i] = U0[i] + 0.9 * lambda * (upper[i] - U0[i]);
        else if (U[i] < lower[i])
          U[i] = U0[i] + 0.9 * lambda * (lower[i] - U0[i]);
      }
    }
    int err = 0;
    evaluate(err);
    bool accepted = false;
    if (err == 0) {
      calculate_module();
      // a residual that is not a number is no progress either
      accepted = std::isfinite(modG) && modG <= modG0;
    }
    if (accepted)
      break;
    // On the first pass dU is 0 and shorter steps would change nothing, so the halving below ends
    // the search at once.
    if (count == 0)
      lambda = relaxationLimit;
    lambda /= 2;
    // With the default 0.01 the last trial is at 1/64; 1/128 gives up. U then holds the rejected
    // trial and U0 the point before it.
    if (lambda < relaxationLimit) {
      status = 1;
      break;
    }
  }
  modG0 = modG;
}

// True means stop, not success; status tells the two apart.
bool Newton::convergence()
{
  ++count;
  if (status != 0) {
    if (printing) {
      CNumericLocale c;
      std::printf("No convergence : calculation failure. modG %12lg  modG0 %12lg\n",
                  printable(modG), printable(modG0));
    }
    return true;
  }
  // Tested before the residual, so a pass beyond the limit fails even if its residual is small.
  if (count > maximum) {
    status = 1;
    if (printing)
      std::printf("No convergence, itermax = %d", maximum);
    return true;
  }
  if (modG0 <= epsilon) {
    // dU is already the next step, not yet taken: small residuals count as a solution only if that
    // step is small too, measured in units of dUmax.
    double r = 0;
    for (int i = 0; i < n; ++i)
      r += std::fabs(dU[i] / dUmax[i]);
    if (r <= maximumResidue) {
      if (printing)
        display_the_vector();
      status = 0;
      return true;
    }
    status = 3;
    if (printing)
      std::printf("Sum of residues too large\n");
    return true;
  }
  return false;
}

void Newton::solve()
{
  const SolveInProgress solving;  // its trial points say nothing of their own
  if (!member || !S) {
    status = 1;
    return;
  }
  modG = modG0 = 1e15;
  for (int i = 0; i < n; ++i)
    dU[i] = 0;
  count = 0;
  for (;;) {
    if (printing > 2 && count != 0)
      display_the_Jacobian_matrix();
    if (printing)
      display_the_vector();
    calculate_the_next_vector();
    if (status == 0) {
      // The linear system is J dU = -G. Solving it overwrites J and G, which the next trial
      // evaluates anew.
      for (int i = 0; i < neq; ++i)
        G[i] = -G[i];
      int err = 0;
      solve_the_linear_system(J, G, dU, n, err);
      // A singular matrix leaves the old dU in place; the non-zero status makes convergence stop
      // before it is used again.
      status = err;
      // inside another solve it is a trial of that one
      if (err && !SolveInProgress::nested())
        std::fprintf(stderr, "The system is degenerated.\n");
    }
    if (convergence())
      break;
  }
}

}  // namespace kaldux
