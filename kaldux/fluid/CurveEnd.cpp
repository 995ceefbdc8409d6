#include "kaldux/fluid/CurveEnd.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/TVJudge.h"
#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

thread_local std::string curveEnd;
thread_local std::vector<std::string> curveGaps;

}  // namespace

std::string refusalOfCurveState(FluidPhase& p)
{
  const std::string why = p.refusalOfState(false);
  if (!why.empty())
    return why;
  const std::string none = p.whyNoPhaseOfSubstance(p.T, 1e-5 * p.P, p.V);
  return none.empty() ? none : "is refused: " + none;
}

const char* const CurveGap::kNoPhase =
    "no phase there (dP/dV >= 0, or a volume between the spinodals)";

CurveGap::CurveGap(std::string curve, const char* variable, const char* unit)
    : curve_(std::move(curve)), variable_(variable), unit_(unit)
{
}

namespace {

// The first clause of a judge's reason, without the numbers of the one state that follow it:
// "thermally unstable: its heat capacity ..." gives "thermally unstable", and "its heat
// capacity at constant volume, 10.35 J/(mol K) with ..., is below 12.4715 J/(mol K) (3R/2) ..."
// "its heat capacity at constant volume is below 12.4715 J/(mol K)".
std::string firstClause(std::string why)
{
  const std::size_t comma = why.find(", ");
  if (comma != std::string::npos && comma + 2 < why.size() &&
      (std::isdigit(static_cast<unsigned char>(why[comma + 2])) || why[comma + 2] == '-')) {
    const std::size_t next = why.find(", ", comma + 2);
    if (next != std::string::npos)
      why.erase(comma, next + 1 - comma);
  }
  const std::size_t end = std::min(why.find(':'), why.find(" ("));
  return why.substr(0, end);
}

}  // namespace

namespace {

// A judge's reason for a state as a curve's gap says it ("no phase there (thermally unstable)"),
// keyed by its first clause; a refusal shown in full, as TV gives it for the state.
GapWhy gapReason(const std::string& why)
{
  const std::string noPhase = "is no phase (", noState = "is no state: ", refused = "is refused: ";
  if (why.find("dP/dV >= 0") != std::string::npos ||
      why.find("between the spinodals") != std::string::npos)
    return CurveGap::kNoPhase;
  if (why.rfind(noPhase, 0) == 0) {
    // the reason within the parentheses of "is no phase (...)"
    const std::size_t closing = why.back() == ')' ? 1 : 0;
    return "no phase there (" +
           firstClause(why.substr(noPhase.size(), why.size() - noPhase.size() - closing)) + ")";
  }
  if (why.rfind(refused, 0) == 0) {
    const std::string head = "the model refuses the state there (";
    const std::string reason = why.substr(refused.size());
    return GapWhy(head + firstClause(reason) + ")", head + reason + ")");
  }
  if (why.rfind(noState, 0) == 0)
    return "the model cannot compute the state there (" +
           firstClause(why.substr(noState.size())) + ")";
  return "the model cannot compute the state there";
}

}  // namespace

GapWhy whyNoRowWhereRefused(FluidPhase& p)
{
  if (p.outsidePublishedRangeAt(p.T, p.P))
    return "outside the model's " + std::string(p.rangeKind()) + " (" + p.publishedRangeBounds(p.T) + ")";
  if (const std::string why = p.refusalOfState(false); !why.empty())
    return gapReason(why);
  // a state of the model its substance has not, said without the numbers of the one state
  const std::string none = p.whyNoPhaseOfSubstance(p.T, 1e-5 * p.P, p.V);
  if (none.empty())
    return "";
  const std::string shown = "the model refuses the state there (" + none + ")";
  // a dense fluid where the substance is gas-like: which density, by which measure, in full
  // (its measure, without the numbers of the one state, so that one gap holds its stretch)
  if (const std::size_t at = none.find("liquid-like, "); at != std::string::npos) {
    const std::size_t measure = none.find(", ", at + 13);
    const std::size_t end = none.rfind(", none of ");
    if (measure != std::string::npos && end != std::string::npos && end > measure)
      return {"the model refuses the state there (liquid-like, " +
                  none.substr(measure + 2, end - measure - 2) + ", where " +
                  none.substr(0, none.find(" is one fluid")) + " is one fluid and gas-like)",
              shown};
  }
  return {"the model refuses the state there (" + none.substr(0, none.find(" at ")) +
              (none.find(" at ") != std::string::npos ? " there)" : ")"),
          shown};
}

namespace {

// whyNoRowWhereStable at the phase's own state: dP/dV < 0 as TV asks it (the critical point
// apart), outside the spinodals, and not refused.
GapWhy whyNoRowAtTheState(FluidPhase& p)
{
  if ((!(p.dPdV < 0) && !(std::isfinite(p.dPdV) && p.isAtTheCriticalPoint(p.T, p.V))) ||
      p.liesInsideTheSpinodals())
    return CurveGap::kNoPhase;
  return refusalOfCurveState(p).empty() ? GapWhy() : whyNoRowWhereRefused(p);
}

}  // namespace

GapWhy whyNoRowWhereStable(FluidPhase& p)
{
  // the state as its row gives it to TV, V in cm3/mol read back: at the end of a stretch,
  // bisected onto the judge's bound, that last bit of V can carry it across
  const double t = p.T, v = p.V, written = 1e-6 * (1e6 * v);
  if (written == v)
    return whyNoRowAtTheState(p);
  const short flag = p.errorflag;
  const short evaluation = p.evaluationError;
  p.volume(written);
  p.calculate_pressure();
  p.calculate_state_functions();
  const GapWhy why = whyNoRowAtTheState(p);
  p.temperature(t);
  p.volume(v);
  p.calculate_pressure();
  p.calculate_state_functions();
  p.errorflag = flag;
  p.evaluationError = evaluation;
  return why;
}

GapWhy whyNoRowWhereUncomputed(FluidPhase& p)
{
  const double t = p.T, v = p.V;
  if (p.outsidePublishedRangeAt(t, p.P))
    return "outside the model's " + std::string(p.rangeKind()) + " (" + p.publishedRangeBounds(t) + ")";
  const short flag = p.errorflag;
  const std::string why = refusalAtTV(p, t, v);
  p.errorflag = flag;
  // a state past the range found by the solve of TV
  if (p.outsidePublishedRangeAt(t, p.P))
    return "outside the model's " + std::string(p.rangeKind()) + " (" + p.publishedRangeBounds(t) + ")";
  return gapReason(why);
}

void CurveGap::skip(double at, const GapWhy& why)
{
  if (open_ && why != why_)
    close();
  if (!open_) {
    from_ = at;
    why_ = why;
  }
  to_ = at;
  open_ = true;
  skipped_ = hadRow_;
}

bool CurveGap::rowFollows()
{
  close();
  const bool broken = skipped_;
  hadRow_ = true;
  skipped_ = false;
  return broken;
}

void CurveGap::close()
{
  if (!open_)
    return;
  open_ = false;
  // six digits, more where they would print a short gap's two ends alike
  int digits = 6;
  while (digits < 17 && from_ != to_ &&
         formatC("%.*g", digits, printable(from_)) == formatC("%.*g", digits, printable(to_)))
    ++digits;
  curveGaps.push_back(formatC("%s: no rows from %s = %.*g to %.*g %s: %s", curve_.c_str(),
                              variable_, digits, printable(from_), digits, printable(to_), unit_,
                              why_.text.c_str()));
  noteUnlessSolving("%s\n", curveGaps.back().c_str());
}

void clearCurveEnd()
{
  curveEnd.clear();
  curveGaps.clear();
}

void noteCurveEnd(std::string note)
{
  curveEnd = std::move(note);
  noteUnlessSolving("%s\n", curveEnd.c_str());
}

const std::string& lastCurveEnd()
{
  return curveEnd;
}

const std::vector<std::string>& lastCurveGaps()
{
  return curveGaps;
}

}  // namespace kaldux
