// Polishing of a two-phase point the system solver accepted (PolishedPoint.h).
#include "kaldux/vle/PolishedPoint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "kaldux/numeric/LinearSystem.h"
#include "kaldux/numeric/Newton.h"

namespace kaldux {

namespace {

// The unknowns that are mole fractions.
struct Fractions {
  int first, last;
  bool holds(int i) const { return i >= first && i <= last; }
};

// A square matrix as row pointers, for the linear solver (which overwrites it).
struct Matrix {
  explicit Matrix(int n)
      : values(static_cast<size_t>(n) * static_cast<size_t>(n)), rows(static_cast<size_t>(n))
  {
    point(n);
  }
  Matrix(const Matrix& other) : values(other.values), rows(other.rows.size())
  {
    point(static_cast<int>(rows.size()));
  }
  Matrix& operator=(const Matrix&) = delete;
  void point(int n)
  {
    const size_t N = static_cast<size_t>(n);
    for (size_t i = 0; i < N; ++i)
      rows[i] = values.data() + i * N;
  }
  std::vector<double> values;
  std::vector<double*> rows;
};

// The scale of a change of the fraction c: c itself, and for a trace below a millionth that
// millionth. A trace's own digits are held by its fugacities (fugacitiesAgree): a bubble point
// of the salt-water model at x1 2e-7 resolves y1 to some 2e-8 of itself, its ln f to 1e-10.
double traceScale(double c)
{
  constexpr double kTrace = 1e-6;
  return std::max(c, kTrace);
}

// The largest change of a component 0 fraction relative to it, that fraction the complement of
// one phase's p.n - 1 consecutive fraction unknowns and its change at most the sum of theirs
// (change[i] >= 0). A binary's is 1 - U, which the unknown's own scale holds already; of three
// components a complement of 4e-8 beside fractions near 0.5 moves by their own 1e-8 steps.
double complementChange(const FluidPhase& p, const Fractions& fractions, const double* U,
                        const double* change)
{
  const int free = p.n - 1;
  double size = 0;
  for (int g = fractions.first; free > 0 && g + free - 1 <= fractions.last; g += free) {
    double sum = 0, moved = 0;
    for (int i = g; i < g + free; ++i) {
      sum += U[i];
      moved += change[i];
    }
    size = std::max(size, moved / traceScale(1 - sum));
  }
  return size;
}

// Whether each component present in the phases it is set against has the same fugacity in them
// to well past the printed digits, |ln f_l - ln f_v| <= tolerance. The first p.n * liquids rows
// are f_l - f_v in Pa, each liquid against the vapour in turn for each component (a two-phase
// system: row c; the liquid-liquid-vapour point: rows 2c for the liquid xp, 2c + 1 for xl),
// whose evaluation leaves the phase at the vapour: a component at a fraction of 1e-11 has
// fugacities of 1e-4 Pa, which a test on the rows in Pa passes unsolved.
bool fugacitiesAgree(FluidPhase& p, int liquids, double tolerance)
{
  Newton& solver = *p.systemSolver;
  const size_t N = static_cast<size_t>(solver.n);
  std::vector<double> U(solver.U, solver.U + solver.n), G(N);
  Matrix J(solver.n);
  int err = 0;
  solver.calculate(U.data(), G.data(), J.rows.data(), err, 1);
  if (err)
    return false;
  for (int c = 0; c < p.n; ++c)
    for (int k = 0; k < liquids; ++k) {
      const double liquid = liquids == 2 && k == 0 ? p.xp[c] : p.xl[c];
      const auto row = static_cast<size_t>(c * liquids + k);
      if (std::min(liquid, p.xv[c]) > 0 &&
          !(std::fabs(G[row]) <= tolerance * std::fabs(p.fugacity[c])))
        return false;
    }
  return true;
}

// The Newton step from the solver's point U into step, and its size: the largest change of an
// unknown relative to what it is, the volumes and the temperature to themselves, a fraction to
// the smaller of it and its complement. With rounding, also the size of the change that the
// rounding of the residuals can make, the same way: each row's rounding read off the second
// differences one double either side of each unknown (the linear part cancels), carried into
// the unknowns by the inverse Jacobian. Near a critical end the Jacobian is nearly singular and
// that reaches the printed digits while the steps, which sample it, may still look small.
// Infinite for a point refused or a singular system; the phase is left at U. A component
// absent from a side (a pure end, fraction 0) takes the scale of a trace.
double newtonStep(FluidPhase& p, const Fractions& fractions, double* step,
                  double* rounding = nullptr)
{
  constexpr double kRefused = std::numeric_limits<double>::infinity();
  Newton& solver = *p.systemSolver;
  const int n = solver.n;
  const size_t N = static_cast<size_t>(n);
  std::vector<double> U(solver.U, solver.U + n), G(N), roundingOfRow(N), scale(N);
  Matrix J(n);
  int err = 0;
  if (rounding) {
    std::vector<double> G0(N), Gp(N), Gm(N);
    solver.calculate(U.data(), G0.data(), J.rows.data(), err, 1);
    for (int i = 0; i < n && err == 0; ++i) {
      const double u = U[i];
      U[i] = std::nextafter(u, kRefused);
      solver.calculate(U.data(), Gp.data(), J.rows.data(), err, 1);
      U[i] = std::nextafter(u, -kRefused);
      if (err == 0)
        solver.calculate(U.data(), Gm.data(), J.rows.data(), err, 1);
      U[i] = u;
      for (int r = 0; r < n; ++r)
        roundingOfRow[r] = std::max(roundingOfRow[r], std::fabs(Gp[r] + Gm[r] - 2 * G0[r]) / 2);
    }
    if (err)
      return kRefused;
  }
  solver.calculate(U.data(), G.data(), J.rows.data(), err, 1);
  if (err)
    return kRefused;
  for (int r = 0; r < n; ++r) {
    // rows in Pa of very different sizes: each scaled to its largest entry for the pivoting
    double s = 0;
    for (int j = 0; j < n; ++j)
      s = std::max(s, std::fabs(J.rows[r][j]));
    if (!(s > 0) || !std::isfinite(s))
      return kRefused;
    for (int j = 0; j < n; ++j)
      J.rows[r][j] /= s;
    G[r] = -G[r] / s;
    roundingOfRow[r] /= s;
  }
  for (int i = 0; i < n; ++i)
    scale[i] = fractions.holds(i) ? traceScale(std::min(U[i], 1 - U[i])) : std::fabs(U[i]);
  if (rounding) {
    // column r of the inverse Jacobian carries the rounding of row r
    std::vector<double> spread(N), unit(N), column(N);
    for (int r = 0; r < n && err == 0; ++r) {
      Matrix copy(J);
      std::fill(unit.begin(), unit.end(), 0.0);
      unit[r] = 1;
      solve_the_linear_system(copy.rows.data(), unit.data(), column.data(), n, err);
      for (int i = 0; i < n; ++i)
        spread[i] += std::fabs(column[i]) * roundingOfRow[r];
    }
    if (err)
      return kRefused;
    *rounding = 0;
    for (int i = 0; i < n; ++i)
      *rounding = std::max(*rounding, spread[i] / scale[i]);
    *rounding = std::max(*rounding, complementChange(p, fractions, U.data(), spread.data()));
    if (std::isnan(*rounding))
      return kRefused;
  }
  solve_the_linear_system(J.rows.data(), G.data(), step, n, err);
  if (err)
    return kRefused;
  double size = 0;
  for (int i = 0; i < n; ++i)
    size = std::max(size, std::fabs(step[i]) / scale[i]);
  std::vector<double> change(N);
  for (int i = 0; i < n; ++i)
    change[i] = std::fabs(step[i]);
  size = std::max(size, complementChange(p, fractions, U.data(), change.data()));
  return std::isnan(size) ? kRefused : size;
}

}  // namespace

// An accepted point must be the equilibrium to well past the six digits printed, its step and
// the reach of its rounding below this.
constexpr double kPrintedDigits = 1e-8;
// Below this a Newton step changes nothing that can be seen.
constexpr double kConverged = 1e-13;
// Plain Newton steps after the solver's: each squares the error, so a few reach the rounding.
constexpr int kPolishingSteps = 8;

// Newton steps from the solver's point as long as they shrink. The solver stops on its
// row-scaled residuals (rows of Jacobian entries in Pa per m3/mol) and steps below 1e-4 m3/mol,
// which left bubble pressures 1e-4 off (PRSV H2O-CO2 at 473 K, x1 0.14: 2704.020 bar against
// 2703.925). Where the steps stop shrinking the point is at the model's rounding, carried into
// the unknowns by the inverse Jacobian: near a critical end, where the Jacobian is nearly
// singular, that can pass the printed digits, and such a point is no result. Whether the point
// is met; the phase is left at it.

namespace {

thread_local bool missedThePrintedDigits = false;

}  // namespace

bool polishSolvedPoint(FluidPhase& p, int firstFraction, int lastFraction, int liquids)
{
  Newton& solver = *p.systemSolver;
  const int n = solver.n;
  const Fractions fractions{firstFraction, lastFraction};
  std::vector<double> step(static_cast<size_t>(n)), next(step), previous(step);
  double size = newtonStep(p, fractions, step.data());
  for (int k = 0; k < kPolishingSteps && size > kConverged && std::isfinite(size); ++k) {
    for (int i = 0; i < n; ++i) {
      previous[i] = solver.U[i];
      solver.U[i] += step[i];
      if (fractions.holds(i))
        solver.U[i] = std::clamp(solver.U[i], 0.0, 1.0);
    }
    const double after = newtonStep(p, fractions, next.data());
    if (!(after < size)) {
      // the rounding reached: back to the better point
      for (int i = 0; i < n; ++i)
        solver.U[i] = previous[i];
      break;
    }
    size = after;
    step.swap(next);
  }
  double rounding = 0;
  if (std::isfinite(size) && size > 0)
    size = std::max(size, newtonStep(p, fractions, next.data(), &rounding));
  const bool held =
      size <= kPrintedDigits && rounding <= kPrintedDigits && fugacitiesAgree(p, liquids, kPrintedDigits);
  missedThePrintedDigits = !held;
  return held;
}

bool lastPolishMissedThePrintedDigits()
{
  return missedThePrintedDigits;
}

void forgetThePolish()
{
  missedThePrintedDigits = false;
}

}  // namespace kaldux
