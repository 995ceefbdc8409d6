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

// Why a curve has no row at the phase's T and V where the model could not compute the state
// there, as CurveGap says it for the whole stretch: outside the model's published range (its
// bounds), CurveGap::kNoPhase for a state between the spinodals, or the first clause of what the
// judge of TV says of it ("no phase there (thermally unstable)", "the model cannot compute the
// state there (the fugacity of H2O cannot be computed there)"). The phase is left at that
// state with its status flag as it was.
std::string whyNoRowWhereUncomputed(FluidPhase& p);
// The same for a state the model computes but refuses (refusalOfState) before a curve's first
// row: the curve goes on to its first served state, the stretch said with this reason.
std::string whyNoRowWhereRefused(FluidPhase& p);

// A stretch of a curve left without rows: skip() each such point (T or V of the curve) with
// why it has none, kNoPhase where no phase is there (dP/dV >= 0, or a volume between the
// spinodals); close() where a row is written again and at the end of the trace. Each stretch
// of one reason is said once on stderr ("<curve>: no rows from <variable> = <from> to <to>
// <unit>: <why>") unless a solve runs, and kept among the gaps of the last trace; a point of
// another reason closes the stretch before it.
class CurveGap {
 public:
  static const char* const kNoPhase;
  CurveGap(std::string curve, const char* variable, const char* unit);
  void skip(double at, const std::string& why = kNoPhase);
  void close();

 private:
  std::string curve_, why_;
  const char* variable_;
  const char* unit_;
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
