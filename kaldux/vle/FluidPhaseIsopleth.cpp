// FluidPhase: isopleths of a binary, the bubble curve of a liquid of fixed x1 or the dew curve
// of a vapour of fixed y1 in the P-T plane, walked in temperature steps from slopes along the
// curve; a dew curve switches to pressure steps where it is steep (|dP/dT| > 1e5 Pa/K), so that
// it passes its temperature maximum and returns to lower temperatures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "kaldux/fluid/CurveLimits.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/MovedRows.h"
#include "kaldux/numeric/LinearSystem.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/vle/BinarySide.h"

namespace kaldux {

namespace {

constexpr int kRowSize = 8;
constexpr int kDewCurve = 1, kBubbleCurve = 2;
constexpr double kSteepSlope = 1e5;  // Pa/K
constexpr double kSmallestStepFactor = 1e-6;
// Phases whose molar volumes lie closer than this share of the liquid's are next to their
// critical point.
constexpr double kCriticalVolumeRatio = 0.5;
// Rows of one isopleth at most: every loop driven by the caller's steps ends.
constexpr int kMostRows = 100000;

// The slopes along an isopleth: the free composition is x1 (dew curve) or y1 (bubble curve).
bool isoplethSlopes(FluidPhase& p, bool dew, const char* name, double& dVl, double& dVv,
                    double& dc, double& dPdT)
{
  BinarySide l, v;
  if (!evaluateBinarySide(p, kLiquid, p.xl[1], p.Vl0, l) ||
      !evaluateBinarySide(p, kVapour, p.xv[1], p.Vv0, v)) {
    std::fprintf(stderr, "%s : no state at the start volumes\n", name);
    return false;
  }
  double rows[3][3], b[3], u[3] = {0, 0, 0};
  for (int i = 0; i < 2; ++i) {
    rows[i][0] = l.dfdV[i];
    rows[i][1] = -v.dfdV[i];
    rows[i][2] = dew ? l.Df[i] : -v.Df[i];
    b[i] = v.Tf[i] - l.Tf[i];
  }
  rows[2][0] = l.dPdV;
  rows[2][1] = -v.dPdV;
  rows[2][2] = dew ? l.DP : -v.DP;
  b[2] = v.dPdT - l.dPdT;
  double* A[3] = {rows[0], rows[1], rows[2]};
  int status = 0;
  solve_the_linear_system(A, b, u, 3, status);
  if (status != 0) {
    std::fprintf(stderr, "%s : singular matrix\n", name);
    return false;
  }
  dVl = u[0];
  dVv = u[1];
  dc = u[2];
  dPdT = dew ? u[1] * v.dPdV + v.dPdT : u[0] * l.dPdV + l.dPdT;
  return true;
}

}  // namespace

void FluidPhase::next_dew_point_for_isopleth(double& dVl, double& dVv, double& dx1, double& dPdT,
                                             int)
{
  isoplethSlopes(*this, true, "Next dew point", dVl, dVv, dx1, dPdT);
}

void FluidPhase::next_bubble_point_for_isopleth(double& dVl, double& dVv, double& dy1,
                                                double& dPdT, int)
{
  isoplethSlopes(*this, false, "Next bubble point", dVl, dVv, dy1, dPdT);
}

void FluidPhase::calculate_an_isopleth(double t, double vl, double vv, double x1, double y1,
                                       double Pmax, double dT, double dP, int type, char format,
                                       const char* suffix, CurveArray* array)
{
  if (type != kDewCurve && type != kBubbleCurve) {
    std::fprintf(stderr, "Isopleth: curve type %d is neither 1 (dew) nor 2 (bubble)\n", type);
    errorflag = 1;
    return;
  }
  const bool dew = type == kDewCurve;
  // a step that cannot move the point would write it until the cap: refused before any file;
  // only a dew curve steps in pressure
  const CurveStep temperatureStep{"temperature step", " K", dT, t};
  const bool stepsRefused =
      dew ? !stepsMove("Isopleth", {temperatureStep, {"pressure step", " Pa", dP, 1}})
          : !stepsMove("Isopleth", {temperatureStep});
  if (stepsRefused) {
    errorflag = 1;
    return;
  }

  // output: "isop" + suffix for the file forms, the array for 6; other codes write nothing
  const bool fileForm = format == kIgorText || format == kTextTable;
  std::string name;
  if (fileForm) {
    const std::optional<std::string> n = fileNameWithSuffix("isop", suffix ? suffix : "");
    if (!n) {
      errorflag = 1;
      return;
    }
    name = *n;
  }
  const char code = fileForm || format == kArrayOutput ? format : static_cast<char>(kNoOutput);
  CurveWriter out(code, name.c_str(), array, kRowSize);
  if (!out.isOpen()) {
    errorflag = 1;
    return;
  }
  out.header({"T", "P", "x0", "x1", "y0", "y1", "Vl", "Vv"}, suffix, "%5s%s", " %11s%s",
             "# %11s", " %11s");
  static const char* const kRowFormats[kRowSize] = {"%12lg",  " %12lg", " %12lg", " %12lg",
                                                    " %12lg", " %12lg", " %12lg", " %12lg "};
  // a row only where the point moved (all eight numbers are the point's)
  MovedRows moved(kRowSize, {2, 3, 4, 5});
  auto writeRow = [&] {
    const double row[kRowSize] = {T, P * 1e-5, 1 - xl[1], xl[1], 1 - xv[1], xv[1], Vl, Vv};
    if (moved.moved(row))
      out.rowEach(row, kRowFormats);
  };

  if (dew)
    solveDewPoint(t, vl, vv, x1, y1);
  else
    solveBubblePoint(t, vl, vv, x1, y1);
  if (errorflag) {
    out.discard();  // no start: an earlier curve of the name stays, the array gets nothing
    return;
  }

  double baseT = T, baseP = P, baseVl = Vl0, baseVv = Vv0, baseX = xl[1], baseY = xv[1];
  double dVl = 0, dVv = 0, dc = 0, slope = 0;
  if (dew)
    next_dew_point_for_isopleth(dVl, dVv, dc, slope, 0);
  else
    next_bubble_point_for_isopleth(dVl, dVv, dc, slope, 0);
  if (slope * dT > 0)
    dP = std::fabs(dP);
  else if (slope * dT < 0)
    dP = -std::fabs(dP);
  writeRow();

  double lambda = 1;
  bool pressureSteps = false;  // dew curves only
  int points = 1;
  bool stopped = false;  // a trace that cannot go on: a failure, not the curve's end
  while (errorflag == 0) {
    // predict from the base and solve
    if (dew && pressureSteps) {
      const double step = lambda * dP / slope;
      solveDewPointAtP(baseP + lambda * dP, baseT + step, baseVl + step * dVl,
                       baseVv + step * dVv, baseX + step * dc, baseY);
    } else {
      const double step = lambda * dT;
      const double pVl = baseVl + step * dVl, pVv = baseVv + step * dVv;
      if (dew)
        solveDewPoint(baseT + step, pVl, pVv, baseX + step * dc, baseY);
      else
        solveBubblePoint(baseT + step, pVl, pVv, baseX, baseY + step * dc);
    }
    if (errorflag) {
      lambda *= 0.5;
      if (lambda < kSmallestStepFactor) {
        // next to the critical point, where the phases become one, the curve ends as it should;
        // elsewhere the trace has stopped
        CNumericLocale c;
        if (points > 1 && std::fabs(baseVv - baseVl) < kCriticalVolumeRatio * baseVl) {
          std::fprintf(stderr, "Isopleth: its phases become one past T = %g K, P = %g bar; "
                               "the curve ends at the critical point\n",
                       printable(baseT), printable(baseP * 1e-5));
          errorflag = 0;
        } else {
          std::fprintf(stderr, "Isopleth: no next point is found past T = %g K, P = %g bar; "
                               "the trace stops\n",
                       printable(baseT), printable(baseP * 1e-5));
        }
        break;
      }
      errorflag = 0;
      continue;
    }

    if (T == baseT && P == baseP) {
      std::fprintf(stderr, "Isopleth: the step no longer moves the point; the trace stops\n");
      errorflag = 1;
      stopped = true;
      break;
    }
    baseT = T;
    baseP = P;
    baseVl = Vl0;
    baseVv = Vv0;
    baseX = xl[1];
    baseY = xv[1];
    lambda = std::min(2 * lambda, 1.0);
    const double previousSlope = slope;
    if (dew)
      next_dew_point_for_isopleth(dVl, dVv, dc, slope, 0);
    else
      next_bubble_point_for_isopleth(dVl, dVv, dc, slope, 0);
    if (dew) {
      const bool turned = slope * previousSlope < 0;
      pressureSteps = std::fabs(slope) > kSteepSlope;
      if (turned && pressureSteps)
        dT = -dT;  // past the temperature maximum: back to lower temperatures
      else if (turned)
        dP = -dP;
    }
    writeRow();
    ++points;
    if (P > Pmax)
      break;
    if (points >= kMostRows) {
      std::fprintf(stderr, "Isopleth: %d points, the trace stops\n", points);
      errorflag = 1;
      stopped = true;
      break;
    }
  }
  if (stopped)
    out.discard();  // an earlier curve of the name stays, the array keeps its rows
  else if (!out.finish())
    errorflag = 1;
}

}  // namespace kaldux
