/*
 * Follows a line of solved states in temperature through callbacks, so one walk serves different
 * sets of unknowns. lineCanStart checks the phase and the step; walkTemperatureLine relies on that
 * check and does not repeat it. After each solve p.errorflag tells the loop whether to accept the
 * point or retry.
 */
#include "kaldux/vle/TemperatureLine.h"

#include <cmath>
#include <cstdio>

#include "kaldux/fluid/CriticalBlock.h"

namespace kaldux {

namespace {

constexpr double kSmallestStepFactor = 1e-4;
constexpr double kGrowthBelow = 0.7, kGrowth = 1.4;
// Rows of one line at most: every loop driven by the caller's steps ends.
constexpr int kMostRows = 100000;

}  // namespace

bool lineCanStart(FluidPhase& p, const char* name, double dT)
{
  if (!isBinary(p, name)) {
    p.errorflag = 1;
    return false;
  }
  if (!std::isfinite(dT) || dT == 0) {
    std::fprintf(stderr, "%s: the temperature step must be a number other than 0\n", name);
    p.errorflag = 1;
    return false;
  }
  return true;
}

bool walkTemperatureLine(FluidPhase& p, const TemperatureLine& line, double dT, double T,
                         const std::vector<double>& U)
{
  line.solve(T, U);
  std::vector<double> slopes(U.size(), 0.0), fresh(U.size(), 0.0);
  if (p.errorflag != 0 || !line.slopes(fresh)) {
    p.errorflag = 1;
    return false;
  }
  slopes = fresh;
  line.writeRow();

  double baseT = p.T;
  std::vector<double> base = line.unknowns(), predicted(U.size());
  double lambda = 1;
  int rows = 1;
  for (;;) {
    p.errorflag = 0;
    const double step = lambda * dT;
    for (size_t k = 0; k < base.size(); ++k)
      predicted[k] = base[k] + step * slopes[k];
    // baseT and base still hold the last accepted point, so a retry starts there with half the
    // step.
    line.solve(baseT + step, predicted);
    if (p.errorflag != 0) {
      lambda *= 0.5;
    } else {
      baseT = p.T;
      base = line.unknowns();
      line.writeRow();
      ++rows;
      // Slopes go into fresh first, so a failed system cannot spoil the ones in use.
      if (line.slopes(fresh))
        slopes = fresh;
      else
        p.errorflag = 1;  // the last slopes found predict the next point
      // From 0.25, four good points give 0.35, 0.49, 0.686 and 0.9604, where growth stops short of
      // the full dT.
      if (lambda < kGrowthBelow)
        lambda *= kGrowth;
      if (rows >= kMostRows) {
        std::fprintf(stderr, "The line stops after %d rows\n", rows);
        p.errorflag = 1;
        return true;
      }
    }
    // From a factor of 1, fourteen failures in a row reach 6.1e-5 and end the walk.
    if (p.errorflag != 0 && !(lambda > kSmallestStepFactor))
      break;
  }
  p.errorflag = 0;
  return true;
}

}  // namespace kaldux
