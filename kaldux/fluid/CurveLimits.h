#pragma once
// Bounds of the curves traced in steps of the caller's: no curve needs more points, and a step
// too small to move the running variable would repeat one point for ever.
namespace kaldux {

// Points of one traced curve at most.
constexpr long kMaximumCurvePoints = 1000000;

}  // namespace kaldux
