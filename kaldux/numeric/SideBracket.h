#pragma once
// The root of a residual g(x) on one side of a substance (a liquid or a vapour at a given
// pressure), whose states end somewhere: g is NaN where the side has none. Steps from a start
// towards a limit until g changes sign; a step beyond the side's states closes the bracket
// between it and the last state by bisection, so that a root next to the end of the side
// (a liquid just above its spinodal) is still found; the bracket is then bisected.
#include <functional>
#include <limits>

namespace kaldux {

struct SideBracket {
  // g(lo) and g(hi) of opposite signs where `bracketed`, lo < hi, narrowed to 1e-13 of hi
  double lo = std::numeric_limits<double>::quiet_NaN();
  double hi = std::numeric_limits<double>::quiet_NaN();
  bool bracketed = false;
  // the first trial beyond the side's states, NaN where none was met
  double none = std::numeric_limits<double>::quiet_NaN();
  // the last trial of the steps with a state (where `none`, the side's last state found)
  double last = std::numeric_limits<double>::quiet_NaN();
  // a trial inside the bracket without a state (the side has a gap there), NaN for none;
  // `bracketed` is then false
  double gap = std::numeric_limits<double>::quiet_NaN();
};

// From x0, where g is finite and of the sign `positiveAtStart` says (0 counts as either), by
// steps of 1, 2, 4, ... up to 4096 towards `limit`, the last trial at the limit itself.
SideBracket bracketRootOnSide(const std::function<double(double)>& g, double x0,
                              bool positiveAtStart, double limit);

// How far (J/mol) the energy balance of an irreversible expansion may miss zero at its end:
// the rounding of U0 + Pex V0 (PexV0) and, for an added heat capacity cm (J/(mol K)), the end
// temperature's resolution times cm (T the hotter of the start and the end, K).
double irreversibleBalanceTolerance(double U0, double PexV0, double cm, double T);

}  // namespace kaldux
