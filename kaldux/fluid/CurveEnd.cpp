#include "kaldux/fluid/CurveEnd.h"

#include <utility>

#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/numeric/SolveInProgress.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

thread_local std::string curveEnd;

}  // namespace

CurvePoint judgeCurvePoint(FluidPhase& p, const std::string& curve, bool first)
{
  const std::string why = p.refusalOfState(false);
  if (why.empty())
    return CurvePoint::kSound;
  if (p.liesInsideTheSpinodals())
    return CurvePoint::kPassedOver;
  noteCurveEnd(formatC("%s: the state at T = %g K and V = %g cm3/mol %s; the curve ends there%s",
                       curve.c_str(), printable(p.T), printable(1e6 * p.V), why.c_str(),
                       first ? " before its first point" : ""));
  return CurvePoint::kRefused;
}

void clearCurveEnd()
{
  curveEnd.clear();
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

}  // namespace kaldux
