#include "kaldux/fluid/CurveEnd.h"

#include <utility>

#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

thread_local std::string curveEnd;
thread_local std::vector<std::string> curveGaps;

}  // namespace

CurvePoint judgeCurvePoint(FluidPhase& p, const std::string& curve, bool first)
{
  const std::string why = p.refusalOfState(false);
  // between the spinodals, where a multiparameter equation loops, dP/dV < 0 on stretches that
  // no phase has: TV refuses them, the curve passes them over
  const bool inside = p.liesInsideTheSpinodals();
  if (why.empty() && !inside)
    return CurvePoint::kSound;
  if (inside)
    return CurvePoint::kPassedOver;
  noteCurveEnd(formatC("%s: the state at T = %g K and V = %g cm3/mol %s; the curve ends there%s",
                       curve.c_str(), printable(p.T), printable(1e6 * p.V), why.c_str(),
                       first ? " before its first point" : ""));
  return CurvePoint::kRefused;
}

void CurveGap::skip(double at)
{
  if (!open_)
    from_ = at;
  to_ = at;
  open_ = true;
}

void CurveGap::close(const std::string& curve, const char* variable, const char* unit)
{
  if (!open_)
    return;
  open_ = false;
  // six digits, more where they would print a short gap's two ends alike
  int digits = 6;
  while (digits < 17 && from_ != to_ &&
         formatC("%.*g", digits, printable(from_)) == formatC("%.*g", digits, printable(to_)))
    ++digits;
  curveGaps.push_back(formatC("%s: no rows from %s = %.*g to %.*g %s: no phase there (dP/dV >= "
                              "0, or a volume between the spinodals)",
                              curve.c_str(), variable, digits, printable(from_), digits,
                              printable(to_), unit));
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
