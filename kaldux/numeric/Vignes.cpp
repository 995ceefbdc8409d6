/*
 * Minimises a sum of squared residuals by iterations that search from a fixed base point U0. Each
 * iteration first tries the Gauss-Newton step, then a descent direction, which either improves on
 * that step or replaces it when it failed. U is the scratch point of the trials, keepBest copies
 * accepted ones to UBest, and the U an iteration ends with becomes the next U0. Trials refresh G
 * alone, so J stays that of U0 until the next full evaluation. A system must be bound before
 * solve, because binding creates the working arrays.
 */
#include "kaldux/numeric/Vignes.h"

#include <algorithm>
#include <cmath>

#include "kaldux/numeric/Allocate.h"
#include "kaldux/numeric/LinearSystem.h"
#include "kaldux/numeric/SolveInProgress.h"

namespace kaldux {

namespace {

constexpr int kGaussNewtonTrials = 50;
constexpr int kDescentTrialsAfterStep = 15;   // after a successful Gauss-Newton search
constexpr int kDescentTrialsAlone = 50;       // after a failed one
constexpr double kRelativeChange = 1e-9;
constexpr double kOpposite = 1e-6;  // |d + d_prev| of unit directions below it: opposite

double norm(const double* v, int n)
{
  double s = 0;
  for (int i = 0; i < n; ++i)
    s += v[i] * v[i];
  return std::sqrt(s);
}

}  // namespace

Vignes::Vignes(int unknowns) : unknowns_(unknowns > 0 ? unknowns : 0) {}

Vignes::~Vignes()
{
  Vignes::purge();
}

void Vignes::purge()
{
  NLESolver::purge();
  delete[] work_;
  work_ = nullptr;
  // These five point into work_, so they are cleared and not freed on their own.
  g = d = dNew = dPrev = UBest = nullptr;
  dispose(A, arrays_);
  A = nullptr;
  arrays_ = 0;
}

void Vignes::_setSysEquationToSolve(Equation* obj, SystemMember m, int equations)
{
  if (m == member && obj == object)
    return;
  bindSystem(obj, m, equations, unknowns_);
  // The arrays depend on the number of unknowns alone, so a new binding with the same n reuses
  // them.
  if (!work_ || arrays_ != n)
    createArrays();
}

void Vignes::createArrays()
{
  delete[] work_;
  dispose(A, arrays_);
  arrays_ = n;
  // One block holds five vectors of n: for n = 3, d starts at element 3, dNew at 6, dPrev at 9 and
  // UBest at 12. Freeing work_ frees them all.
  work_ = allocate(5 * n);
  g = work_;
  d = g + n;
  dNew = d + n;
  dPrev = dNew + n;
  UBest = dPrev + n;
  A = allocate2(n, n);
}

double Vignes::sumOfSquares() const
{
  double F = 0;
  for (int i = 0; i < neq; ++i)
    F += G[i] * G[i];
  return F;
}

bool Vignes::evaluateWithJacobian()
{
  int err = 0;
  evaluate(err);
  return err == 0;
}

double Vignes::evaluateTrial(bool& ok)
{
  int err = 0;
  calculate(U, G, J, err, 0);
  const double F = sumOfSquares();
  // a residual that is not a number is never a better point
  ok = err == 0 && !std::isnan(F);
  return F;
}

void Vignes::moveAlong(const double* direction, double lambda)
{
  // Each trial starts again from U0, so rejected steps do not add up.
  for (int i = 0; i < n; ++i)
    U[i] = U0[i] + lambda * direction[i];
}

void Vignes::keepBest(double F, double& Fbest)
{
  for (int i = 0; i < n; ++i)
    UBest[i] = U[i];
  Fbest = F;
}

void Vignes::solve()
{
  const SolveInProgress solving;  // its trial points say nothing of their own
  if (!member || !work_ || n == 0) {
    status = 1;
    return;
  }
  status = 0;
  int firstError = 0;  // the first singular normal matrix, kept to the end
  for (int i = 0; i < n; ++i)
    U0[i] = UBest[i] = U[i];
  if (!evaluateWithJacobian()) {
    status = 1;
    return;
  }
  double F = sumOfSquares();
  double Fbest = F;
  modG = modG0 = F;
  count = 0;
  double lambdaGN = 1;  // last accepted Gauss-Newton factor
  double lambdaSD = 1;  // last descent length
  for (;;) {
    ++count;
    const double Fstart = Fbest;
    if (printing > 2)
      display_the_Jacobian_matrix();
    if (printing)
      display_the_vector();
    // With maximum 20, twenty iterations run in full and the twenty-first stops here.
    if (count > maximum) {
      status = 1;
      return;
    }

    // normal equations (J^T J) dU = -J^T G at the base point U0
    for (int i = 0; i < n; ++i) {
      double s = 0;
      for (int j = 0; j < neq; ++j)
        s += J[j][i] * G[j];
      g[i] = -s;
      // The matrix is symmetric, so only k <= i is summed and the value is mirrored.
      for (int k = 0; k <= i; ++k) {
        double a = 0;
        for (int j = 0; j < neq; ++j)
          a += J[j][i] * J[j][k];
        A[i][k] = A[k][i] = a;
      }
    }
    int err = 0;
    // An error here does not end the solve: the Gauss-Newton search is skipped and the descent
    // search works alone.
    solve_the_linear_system(A, g, dU, n, err);
    if (err && !firstError)
      firstError = err;

    // Gauss-Newton search
    bool gaussNewton = false;
    if (!err) {
      // Shortens the step so that no unknown moves further than its dUmax: a dU of 6 against a
      // dUmax of 2 gives 1/3. The factor may also be at most twice the last accepted one, so it
      // recovers gradually after a hard iteration.
      double lambda = 1;
      for (int i = 0; i < n; ++i)
        lambda = std::min(lambda, 1 / std::max(1.0, std::fabs(dU[i] / dUmax[i])));
      lambda = std::min(lambda, 2 * lambdaGN);
      for (int t = 0; t < kGaussNewtonTrials; ++t) {
        moveAlong(dU, lambda);
        bool ok = false;
        F = evaluateTrial(ok);
        if (ok && F <= Fbest) {
          keepBest(F, Fbest);
          lambdaGN = lambda;
          gaussNewton = true;
          break;
        }
        lambda /= 2;
      }
    }

    // steepest descent -J^T 2G (J of the base point, G of the latest evaluation),
    // conjugated with the direction of the last failed search
    for (int i = 0; i < n; ++i) {
      double s = 0;
      for (int j = 0; j < neq; ++j)
        s += J[j][i] * 2 * G[j];
      dNew[i] = -s;
    }
    double length = norm(dNew, n);
    // A zero or non-finite gradient has no usable direction; U then keeps the Gauss-Newton point,
    // or returns to U0 if that search failed.
    bool descend = length > 0 && std::isfinite(length);
    if (descend) {
      for (int i = 0; i < n; ++i)
        d[i] = dNew[i] = dNew[i] / length;
      if (count > 1) {
        double dot = 0;
        for (int i = 0; i < n; ++i)
          dot += d[i] * dPrev[i];
        // The old direction is added only when the new one is at a right angle to it or turns
        // back. For d = (1, 0) and dPrev = (-0.6, 0.8) the dot product is -0.6, and the sum (0.4,
        // 0.8) is scaled to about (0.447, 0.894).
        if (dot <= 0) {
          for (int i = 0; i < n; ++i)
            d[i] += dPrev[i];
          // nearly opposite directions cancel to rounding noise: keep the steepest descent
          const double l = norm(d, n);
          if (l > kOpposite) {
            for (int i = 0; i < n; ++i)
              d[i] /= l;
          } else {
            for (int i = 0; i < n; ++i)
              d[i] = dNew[i];
          }
        }
      }
    }

    if (gaussNewton && descend) {
      double step = 0;
      for (int i = 0; i < n; ++i)
        step += (U[i] - U0[i]) * (U[i] - U0[i]);
      double lambda = std::min(std::sqrt(step), lambdaSD);
      double Fprev = Fbest;
      int tries = 0;
      bool ended = false;
      // Doubles lambda while trials succeed and halves it after a failure; the first success after
      // a failure ends the search. If 1, 2 and 4 pass and 8 fails, 4 is tried again and passes
      // because the test is <= and not <. Fprev then holds F at 8, twice the final lambda, as the
      // parabola below needs.
      for (;;) {
        moveAlong(d, lambda);
        bool ok = false;
        F = evaluateTrial(ok);
        if (ok && F <= Fbest) {
          keepBest(F, Fbest);
          if (tries != 0) {
            ended = true;
            break;
          }
          lambda *= 2;
          if (!std::isfinite(lambda))
            break;
        } else {
          lambda /= 2;
          Fprev = F;
          if (++tries == kDescentTrialsAfterStep)
            break;
        }
      }
      if (ended) {
        lambdaSD = lambda;
        // parabola through F at 0, lambda and 2 lambda along d
        const double t = lambda * (3 * Fstart - 4 * Fbest + Fprev) /
                         (2 * (Fstart - 2 * Fbest + Fprev));
        // With lambda 1, Fstart 4, Fbest 1 and Fprev 2, t is 10 / 8 = 1.25. A zero denominator or
        // a NaN in Fprev makes t non-finite; ok then stays false and U goes back to UBest.
        bool ok = false;
        if (std::isfinite(t)) {
          moveAlong(d, t);
          F = evaluateTrial(ok);
        }
        if (!ok || F > Fbest)
          for (int i = 0; i < n; ++i)
            U[i] = UBest[i];
      } else {
        // Without a bracketed minimum, U returns to the best point found, which is at least as
        // good as the Gauss-Newton one.
        for (int i = 0; i < n; ++i)
          U[i] = UBest[i];
      }
    } else if (!gaussNewton) {
      if (descend) {
        // Keeps the direction from before conjugation, so older directions do not build up in
        // dPrev.
        for (int i = 0; i < n; ++i)
          dPrev[i] = dNew[i];
        double lambda = std::min(1.0, 2 * lambdaSD);
        int tries = 0;
        for (;;) {
          moveAlong(d, lambda);
          bool ok = false;
          F = evaluateTrial(ok);
          if (ok && F <= Fbest) {
            keepBest(F, Fbest);
            if (tries != 0)
              break;
            lambda *= 2;
            if (!std::isfinite(lambda))
              break;
          } else {
            // Failures counted here are consecutive, since a success after the first one leaves
            // the loop.
            ++tries;
            if (tries == kDescentTrialsAlone) {
              status = 1;
              return;
            }
            lambda /= 2;
          }
        }
        lambdaSD = lambda;
      } else {
        // no descent from a stationary point: stay there
        for (int i = 0; i < n; ++i)
          U[i] = U0[i];
      }
    }

    // convergence: a root, or no unknown moved by more than its relative tolerance
    bool converged = Fbest < epsilon;
    if (!converged) {
      converged = true;
      for (int i = 0; i < n; ++i) {
        const double s = std::max(std::fabs(U0[i]), std::fabs(U[i]));
        if (s == 0)
          continue;  // an unknown that stays at 0 has not moved
        // Written as a negated <= so that a NaN change counts as not converged. An unknown that
        // leaves 0 has a relative change of 1 and also keeps the solve going.
        if (!(std::fabs(U[i] - U0[i]) / s <= kRelativeChange)) {
          converged = false;
          break;
        }
      }
    }
    modG0 = Fbest;
    if (converged) {
      ++count;
      modG = Fbest;
      if (printing > 2)
        display_the_Jacobian_matrix();
      if (printing)
        display_the_vector();
      // The last trial may have been a rejected one and J still belongs to U0, so both are
      // computed again at the final U.
      evaluateWithJacobian();
      status = Fbest < epsilon ? 0 : firstError;
      return;
    }
    for (int i = 0; i < n; ++i)
      U0[i] = U[i];
    // The next normal equations need G and J at the new base point, and the trials left J at the
    // old one.
    if (!evaluateWithJacobian()) {
      status = 1;
      return;
    }
    modG = sumOfSquares();
  }
}

}  // namespace kaldux
