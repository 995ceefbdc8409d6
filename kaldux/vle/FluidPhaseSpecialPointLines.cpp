// FluidPhase: lines of mathematical double points and of critical pressure step points in the
// plane of two model parameters. The second parameter is stepped; at each value the first is
// solved with the point (FluidPhaseSpecialPoints.cpp), started from the point before.
//   Double points: plain steps; the line ends at the first failed search, whose row is written.
//   Step points: a step factor lambda (1, halved after a failed point and not enlarged again)
//   on the step, and a first-order predictor of T, V, x1 and the first parameter from their
//   changes over the last converged step; the line ends with "END" once lambda < 1e-4.
// Both stop after a number of rows (a message says so): a line whose searches keep converging
// would otherwise run on without end.
#include <cstdio>

#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/vle/SpecialPointLine.h"

namespace kaldux {

namespace {

constexpr double kSmallestStepFactor = 1e-4;

void writeDoublePointRow(const FluidPhase& p, std::FILE* f)
{
  CNumericLocale c;
  std::fprintf(f, "%#.10lg %#.10lg %#.10lg %#.10lg %#.10lg %#.10lg\n", printable(p.T),
               printable(p.V), printable(p.P), printable(p.x[1]), printable(p.par1Previous),
               printable(p.par2));
}

void writeStepPointRow(const FluidPhase& p, std::FILE* f)
{
  CNumericLocale c;
  std::fprintf(f, "%#.10lg %#.10lg %#.10lg %#.10lg %#.10lg %#.10lg %#.10lg\n", printable(p.T),
               printable(p.V), printable(p.x[0]), printable(p.x[1]), printable(p.P * 1e-5),
               printable(p.par1Previous), printable(p.par2));
}

// A converged step point of the line and what the predictor moves.
struct LinePoint {
  double T, V, x1, par1, par2;
};

LinePoint pointOf(const FluidPhase& p)
{
  return {p.T, p.V, p.x[1], p.par1Previous, p.par2};
}

}  // namespace

// ---- Double points ------------------------------------------------------------------------------

void FluidPhase::calculate_the_MDP_curve(const char* path, int index1, int index2, double p1,
                                         double p2, double step, int maxPoints)
{
  const char* what = "Double point line";
  if (!validRowsAsked(*this, what, maxPoints) || !startLine(*this, what, index1, index2, p1, p2))
    return;
  std::FILE* f = openLineFile(*this, path, what);
  if (!f)
    return;
  errorflag = 0;
  evaluationError = 0;
  search_a_mathematical_double_point(index1, par1Previous);
  printLineReport(*this, 35, 35, par1Previous, par2, 1);
  writeDoublePointRow(*this, f);
  refT = T;
  refV = V;
  refX = x[1];
  int rows = 1;
  while (errorflag == 0) {
    if (rowsAsked(what, rows, maxPoints))
      break;
    par2 += step;
    if (!setLineParameter(*this, index2, par2, what)) {
      errorflag = 1;
      break;
    }
    search_a_mathematical_double_point(index1, par1Previous);
    printLineReport(*this, 34, 34, par1Previous, par2, 1);
    writeDoublePointRow(*this, f);
    ++rows;
  }
  const short status = errorflag;
  if (!closeWrittenFile(f, path))
    errorflag = 1;
  else
    errorflag = status;
}

// ---- Step points --------------------------------------------------------------------------------

void FluidPhase::calculate_the_CPSP_curve(const char* path, int index1, int index2, double p1,
                                          double p2, double step, int maxPoints)
{
  const char* what = "Step point line";
  if (!validRowsAsked(*this, what, maxPoints))
    return;
  cpspMode = kCriticalPointXV;
  if (!startLine(*this, what, index1, index2, p1, p2))
    return;
  search_a_critical_pressure_step_point(index1, p1, kCriticalPointXV);
  const short first = errorflag;
  std::FILE* f = openLineFile(*this, path, what);
  if (!f)
    return;
  errorflag = first;
  printLineReport(*this, 34, 34, par1Previous, par2, 1);
  writeStepPointRow(*this, f);

  // from the last converged point: the changes per unit of the second parameter
  LinePoint last = pointOf(*this);
  LinePoint slope{0, 0, 0, 0, 0};
  double lambda = 1;
  int rows = 1;
  bool converged = first == 0;  // nothing to continue from otherwise
  while (converged) {
    if (rowsAsked(what, rows, maxPoints))
      break;
    const double d = lambda * step;
    par2 = last.par2 + d;
    if (!setLineParameter(*this, index2, par2, what)) {
      converged = false;
      break;
    }
    temperature(last.T + d * slope.T);
    volume(last.V + d * slope.V);
    setBinaryComposition(*this, last.x1 + d * slope.x1);
    search_a_critical_pressure_step_point(index1, last.par1 + d * slope.par1, kCriticalPointXV);
    printLineReport(*this, 34, 34, par1Previous, par2, lambda);
    if (errorflag == 0) {
      const LinePoint next = pointOf(*this);
      slope = {(next.T - last.T) / d, (next.V - last.V) / d, (next.x1 - last.x1) / d,
               (next.par1 - last.par1) / d, 1};
      last = next;
      writeStepPointRow(*this, f);
      ++rows;
      continue;
    }
    // back to the last converged point with half the step
    temperature(last.T);
    volume(last.V);
    setBinaryComposition(*this, last.x1);
    par1Previous = last.par1;
    par2 = last.par2;
    set_model_parameter(index1, last.par1);
    set_model_parameter(index2, last.par2);
    lambda /= 2;
    if (lambda < kSmallestStepFactor)
      break;
  }
  std::fputs("END", f);
  const bool failed = !converged || lambda < kSmallestStepFactor;
  if (!closeWrittenFile(f, path) || failed)
    errorflag = 1;
  else
    errorflag = 0;
}

}  // namespace kaldux
