#pragma once
// The walk of a line of binary equilibrium states in temperature (the three-phase line, the
// azeotropic line): from a solved point, a first-order predictor from the slopes dU/dT, a step
// factor that halves after a failed point and grows by 1.4 while below 0.7 after an accepted
// one, and the end where the factor falls to 1e-4 (where the state ceases to exist).
#include <functional>
#include <vector>

#include "kaldux/fluid/FluidPhase.h"

namespace kaldux {

struct TemperatureLine {
  // Solves the point at T from the predicted unknowns; errorflag tells.
  std::function<void(double T, const std::vector<double>& U)> solve;
  // The solved unknowns of the point held by the phase.
  std::function<std::vector<double>()> unknowns;
  // dU/dT at the point held by the phase; false (errorflag set) for a singular system.
  std::function<bool(std::vector<double>& dUdT)> slopes;
  std::function<void()> writeRow;
};

// Whether a line can be walked on the phase in steps dT: false, with a message naming the line
// and errorflag 1, for a phase that is not binary or a step that is 0 or no number.
bool lineCanStart(FluidPhase& p, const char* name, double dT);

// Walks the line from the point solved at T with the start values U in steps dT (K). The start
// point and its slopes must be found: false (errorflag 1) otherwise, with no row. After a
// singular slope system the next predictions use the last slopes found. errorflag 0 when the
// line was walked to its end, 1 after 100000 rows (a message).
bool walkTemperatureLine(FluidPhase& p, const TemperatureLine& line, double dT, double T,
                         const std::vector<double>& U);

}  // namespace kaldux
