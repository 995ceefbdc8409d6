#pragma once
// Bounds of the curves traced in steps of the caller's: no curve needs more points, and a step
// too small to move the running variable would repeat one point for ever.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "kaldux/platform/NumberFormat.h"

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

// A step of a traced curve: its name, unit (" K", or "" for a fraction), value and the size of
// the variable it moves.
struct CurveStep {
  const char* name;
  const char* unit;
  double value;
  double size;
};

// Whether every step moves its variable (stepMoves); otherwise false, with the message
// "<curve>: the <name> (<value><unit>) [and the ...] must be ... that move(s) the point; nothing
// traced" on the standard error stream.
inline bool stepsMove(const char* curve, std::initializer_list<CurveStep> steps)
{
  bool move = true;
  for (const CurveStep& s : steps)
    move = move && stepMoves(s.value, s.size);
  if (move)
    return true;
  CNumericLocale c;
  std::string names;
  for (const CurveStep& s : steps)
    names += formatC("%sthe %s (%g%s)", names.empty() ? "" : " and ", s.name, printable(s.value),
                     s.unit);
  std::fprintf(stderr, "%s: %s must be %s the point; nothing traced\n", curve, names.c_str(),
               steps.size() > 1 ? "numbers that move" : "a number that moves");
  return false;
}

}  // namespace kaldux
