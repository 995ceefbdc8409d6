#pragma once
// Where a traced curve (isotherm, isochor, isobar, isentrope, isenthalp) ends short: the judge of
// its points, and the note of the last trace on this thread that ended short, kept also while a
// solve runs and the note is not printed, so that a caller tracing curves as trial states can
// say once how the curve it keeps ends.
#include <string>
#include <utility>
#include <vector>

namespace kaldux {

class FluidPhase;

// Why a curve has no row at a state: `key` the kind of refusal (its measure, without the
// figures of the one state), by which a stretch of one reason is told from the next, and `text`
// the full reason at that state, as TV says it, which a stretch shows for its first state. Two
// reasons are equal where their keys are; empty for a row.
struct GapWhy {
  std::string key, text;
  GapWhy() = default;
  GapWhy(std::string k) : key(k), text(std::move(k)) {}
  GapWhy(const char* k) : GapWhy(std::string(k)) {}
  GapWhy(std::string k, std::string t) : key(std::move(k)), text(std::move(t)) {}
  bool empty() const { return key.empty(); }
  friend bool operator==(const GapWhy& a, const GapWhy& b) { return a.key == b.key; }
};

// The judge of a curve's state at the phase's T and V (its state functions computed), that of
// TV less the mechanical stability: refusalOfState(false), and a state the model gives that its
// substance has not (whyNoPhaseOfSubstance, "is refused: ..."); empty for a row.
std::string refusalOfCurveState(FluidPhase& p);

// Why a curve has no row at the phase's T and V where the model could not compute the state
// there, as CurveGap says it for the whole stretch: outside the model's published range (its
// bounds), CurveGap::kNoPhase for a state between the spinodals, or the first clause of what the
// judge of TV says of it ("no phase there (thermally unstable)", "the model cannot compute the
// state there (the fugacity of H2O cannot be computed there)"). The phase is left at that
// state with its status flag as it was.
GapWhy whyNoRowWhereUncomputed(FluidPhase& p);
// The same for a state the model computes but refuses (refusalOfCurveState): the curve goes on
// to its next served state, the stretch said with this reason.
GapWhy whyNoRowWhereRefused(FluidPhase& p);
// Why a curve has no row at a state the model computes, stable (dP/dV < 0): between the
// spinodals, or refused (whyNoRowWhereRefused); empty for a row.
GapWhy whyNoRowWhereStable(FluidPhase& p);

// A stretch of a curve left without rows: skip() each such point (T or V of the curve) with
// why it has none, kNoPhase where no phase is there (dP/dV >= 0, or a volume between the
// spinodals); close() where a row is written again and at the end of the trace. Each stretch
// of one reason is said once on stderr ("<curve>: no rows from <variable> = <from> to <to>
// <unit>: <why>") unless a solve runs, and kept among the gaps of the last trace; a point of
// another reason (another key) closes the stretch before it; a stretch says the text of its
// first point.
class CurveGap {
 public:
  static const char* const kNoPhase;
  CurveGap(std::string curve, const char* variable, const char* unit);
  void skip(double at, const GapWhy& why = kNoPhase);
  void close();
  // Closes the stretch before a row is written: true where a stretch without rows lies
  // between this row and the curve's row before, where the writer breaks the curve
  // (writeCurveBreak) so that no line joins the two.
  bool rowFollows();

 private:
  std::string curve_;
  GapWhy why_;
  const char* variable_;
  const char* unit_;
  bool open_ = false;
  bool hadRow_ = false;   // a row written before
  bool skipped_ = false;  // a point skipped since that row
  double from_ = 0, to_ = 0;
};

// The ends of a step bisected to the place where a curve leaves (or enters) its phase: `held`
// the last value found to hold, `lost` the first found not to.
struct CrossingBracket {
  double held, lost;
};

// Bisects [held, lost] with holds() until the two ends are neighbouring doubles (at most 64
// halvings): the crossing to the digits the state functions hold.
template <class Holds>
CrossingBracket bisectTheCrossing(double held, double lost, Holds holds)
{
  for (int k = 0; k < 64; ++k) {
    const double mid = 0.5 * (held + lost);
    if (mid == held || mid == lost)
      break;
    (holds(mid) ? held : lost) = mid;
  }
  return {held, lost};
}

// The stretches without rows from `from` (its reason fromWhy, said) to `to` (its reason toWhy,
// said by the caller) along one step of a curve: each change of reason between them bisected to
// where it lies, and each stretch said in `gap` from its first state with that state's reason.
// whyNoRow(x) is the reason at x (empty for a row), at(x) the gap's variable there. At most 8
// changes; a row between two such states, too narrow to be one, ends the search.
template <class WhyNoRow, class At>
void skipTheChangesOfReason(CurveGap& gap, double from, GapWhy fromWhy, double to,
                            const GapWhy& toWhy, WhyNoRow whyNoRow, At at)
{
  for (int k = 0; k < 8 && fromWhy != toWhy; ++k) {
    const CrossingBracket b =
        bisectTheCrossing(from, to, [&](double mid) { return whyNoRow(mid) == fromWhy; });
    gap.skip(at(b.held), fromWhy);
    if (b.lost == to)
      break;
    from = b.lost;
    fromWhy = whyNoRow(from);
    if (fromWhy.empty())
      break;
    gap.skip(at(from), fromWhy);
  }
}

// Starts a trace: no note and no gap yet.
void clearCurveEnd();
// Ends a trace short with its note (no line feed): kept, and on stderr unless a solve runs.
void noteCurveEnd(std::string note);
// The note of the last trace, empty when it ended without one.
const std::string& lastCurveEnd();
// The notes of the stretches without rows of the last trace (no line feed), in its order.
const std::vector<std::string>& lastCurveGaps();

}  // namespace kaldux
