#pragma once
// Bounds of the curves traced in steps of the caller's: no curve needs more points, and a step
// too small to move the running variable would repeat one point for ever.
#include <algorithm>
#include <cmath>

namespace kaldux {

// Points of one traced curve at most.
constexpr long kMaximumCurvePoints = 1000000;

// The smallest step of a traced variable relative to its size (at least 1): below it the
// point solves, converged to about 1e-11 of their unknowns, return the point they started from.
constexpr double kSmallestRelativeStep = 1e-9;

// Whether a step moves a variable of the given size: a finite number whose magnitude exceeds
// kSmallestRelativeStep times the size (sizes below 1 count as 1).
inline bool stepMoves(double step, double size)
{
  const double scale = std::isfinite(size) ? std::max(1.0, std::fabs(size)) : 1.0;
  return std::isfinite(step) && std::fabs(step) > kSmallestRelativeStep * scale;
}

}  // namespace kaldux
