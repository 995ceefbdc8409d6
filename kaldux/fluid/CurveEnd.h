#pragma once
// Where a traced curve (isotherm, isochor, isobar, isentrope, isenthalp) ends short: the judge of
// its points, and the note of the last trace on this thread that ended short, kept also while a
// solve runs and the note is not printed, so that a caller tracing curves as trial states can
// say once how the curve it keeps ends.
#include <string>
#include <vector>

namespace kaldux {

class FluidPhase;

// A point of a curve at the phase's T and V (its state functions computed), judged as a state at
// T and V is (refusalOfState) less the mechanical stability the curve checks itself: sound,
// passed over as the volumes where dP/dV >= 0 are (between the spinodals, where a multiparameter
// equation loops, dP/dV < 0 on stretches), or refused: the curve ends there, with its note
// ("<curve>: the state at T = ... K and V = ... cm3/mol <why>; the curve ends there", "before
// its first point" when it is the first).
enum class CurvePoint { kSound, kPassedOver, kRefused };
CurvePoint judgeCurvePoint(FluidPhase& p, const std::string& curve, bool first);

// A stretch of a curve left without rows because no phase is there (dP/dV >= 0, or a volume
// between the spinodals): skip() each such point (T or V of the curve), close() where a row is
// written again and at the end of the trace, which says the stretch once on stderr ("<curve>:
// no rows from <variable> = <from> to <to> <unit>: ...") unless a solve runs, and keeps it
// among the gaps of the last trace.
class CurveGap {
 public:
  void skip(double at);
  void close(const std::string& curve, const char* variable, const char* unit);

 private:
  bool open_ = false;
  double from_ = 0, to_ = 0;
};

// Starts a trace: no note and no gap yet.
void clearCurveEnd();
// Ends a trace short with its note (no line feed): kept, and on stderr unless a solve runs.
void noteCurveEnd(std::string note);
// The note of the last trace, empty when it ended without one.
const std::string& lastCurveEnd();
// The notes of the stretches without rows of the last trace (no line feed), in its order.
const std::vector<std::string>& lastCurveGaps();

}  // namespace kaldux
