// FluidPhase: tricritical curves of a binary mixture. With a first model parameter (par1)
// solved so that G4x = 0 on the critical curve, a tricritical point (also G5x = 0) exists for a
// particular value of a second parameter (par2) at each composition; following it as par2 or x1
// changes traces a line of states (T, V, x1) with their (par1, par2). The stability test reads
// such points back and computes G6x, positive at a stable tricritical point.
//   Walk in par2: rows at par2 = p2 + k step, x1 solved (equationForG5xFromX); a step whose end
//   the secant does not reach is approached in halved sub-steps from the last point found (down
//   to 1/1024 of the step), rows written only at the full steps. Ends, as it should, at the
//   first par2 the sub-steps cannot reach or that the model refuses. A start that is no
//   tricritical point writes nothing.
//   Walk in x1: steps of x1 scaled by a factor lambda (halved after a failure and retried from
//   the last accepted composition, grown by 1.4 while below 0.6), par2 solved
//   (equationForG5xFromPar); ends once lambda < 1e-4. A walk that finds no point writes nothing.
// Both stop, as asked, after the number of rows their caller asks for at most, with a message.
// Rows: T (K), V (m3/mol), x0, x1, par1, par2, no header.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/numeric/DataTextFile.h"
#include "kaldux/numeric/Solver.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/vle/SpecialPointLine.h"

namespace kaldux {

namespace {

constexpr double kSmallestStepFactor = 1e-4;

void writeRow(const FluidPhase& p, std::FILE* f, const char* format)
{
  CNumericLocale c;
  std::fprintf(f, format, printable(p.T), printable(p.V), printable(p.x[0]), printable(p.x[1]),
               printable(p.par1Previous), printable(p.par2));
}

// Solves the bound residual from u0 and u1; true on a point that is one (the last evaluation
// not flagged).
bool solveFrom(Secant& secant, FluidPhase& p, double u0, double u1)
{
  secant.set_initial_values(u0, u1);
  secant.solve();
  const bool ok = secant.good() && p.errorflag == 0;
  p.errorflag = ok ? 0 : 1;
  return ok;
}

}  // namespace

// ---- Walk in the second parameter ---------------------------------------------------------------

namespace {

// A step of par2 that finds no point is approached from the last point in sub-steps halved
// down to this fraction of it before the curve is taken to end.
constexpr double kSmallestSubStep = 1.0 / 1024;

// The tricritical point the walk stands on: its state and the work point of the solves.
struct LinePoint {
  double T, V, x1, par1, par2;
};

LinePoint pointOf(const FluidPhase& p)
{
  return {p.T, p.V, p.x[1], p.par1Previous, p.par2};
}

// Puts the phase, its work point and the model back to a point found.
void backTo(FluidPhase& p, const LinePoint& q, int index1, int index2)
{
  p.temperature(q.T);
  p.volume(q.V);
  setBinaryComposition(p, q.x1);
  p.refT = q.T;
  p.refV = q.V;
  p.refX = q.x1;
  p.par1 = p.par1Previous = q.par1;
  p.par2 = q.par2;
  p.set_model_parameter(index1, q.par1);
  p.set_model_parameter(index2, q.par2);
}

void sayTheEnd(const char* what, double par2)
{
  CNumericLocale c;
  std::fprintf(stderr, "%s: the curve ends at par2 = %#.10lg\n", what, printable(par2));
}

}  // namespace

void FluidPhase::calculate_the_tricritical_curve(const char* path, int index1, int index2,
                                                 double p1, double p2, double step,
                                                 int maxPoints)
{
  const char* what = "Tricritical curve";
  if (!validRowsAsked(*this, what, maxPoints) || !startLine(*this, what, index1, index2, p1, p2))
    return;
  Secant secant;
  secant._setEquationToSolve(this, equationMember(&FluidPhase::equationForG5xFromX), nullptr);
  secant.set_maximum_number_of_iterations(50);
  secant.set_relaxation_limit(1e-4);
  secant.set_epsilon(1e-12);
  std::FILE* f = openLineFile(*this, path, what);
  if (!f)
    return;
  const char* format = "%#.10lg %#.10lg %#.10lg %#.10lg %#.10lg %#.10lg\n";

  // a start that is no tricritical point is no row of the curve: the earlier file stays
  if (!solveFrom(secant, *this, x[1], 0.99999999999 * x[1])) {
    discardWrittenFile(f);
    std::fprintf(stderr, "%s: no tricritical point at the start; nothing is written\n", what);
    errorflag = 1;
    return;
  }
  refT = T;
  refV = V;
  refX = x[1];
  par1Previous = par1;
  printLineReport(*this, 34, 35, par1Previous, par2, 1);
  writeRow(*this, f, format);
  // rows at par2 = p2 + k step, each from the one before; a step without a point at its end is
  // approached in sub-steps from the last point found, so that a point the secant cannot reach
  // in one step is no end of the curve
  LinePoint row = pointOf(*this);
  for (long k = 1;; ++k) {
    if (rowsAsked(what, k, maxPoints))
      break;
    const double target = p2 + static_cast<double>(k) * step;
    // the model's range ends the curve: a par2 it refuses has no point
    if (!setLineParameter(*this, index2, target, what)) {
      backTo(*this, row, index1, index2);
      sayTheEnd(what, row.par2);
      break;
    }
    LinePoint last = row;
    double reached = 0, sub = 1;
    while (reached < 1 && sub >= kSmallestSubStep) {
      const double fraction = std::min(1.0, reached + sub);
      backTo(*this, last, index1, index2);
      par2 = fraction == 1 ? target : row.par2 + fraction * step;
      set_model_parameter(index2, par2);
      if (errorflag == 0 && solveFrom(secant, *this, last.x1, 0.99999999 * last.x1)) {
        par1Previous = par1;
        last = pointOf(*this);
        reached = fraction;
      } else {
        sub /= 2;
      }
    }
    if (reached < 1) {
      CNumericLocale c;
      if (reached == 0)
        std::fprintf(stderr, "%s: no tricritical point at par2 = %#.10lg, nor on the way to it\n",
                     what, printable(target));
      else
        std::fprintf(stderr, "%s: the tricritical points stop at par2 = %#.10lg, short of "
                             "%#.10lg\n",
                     what, printable(last.par2), printable(target));
      backTo(*this, row, index1, index2);
      sayTheEnd(what, row.par2);
      break;
    }
    row = last;
    printLineReport(*this, 35, 35, par1Previous, par2, 1);
    writeRow(*this, f, format);
  }
  errorflag = closeWrittenFile(f, path) ? 0 : 1;
}

// ---- Walk in composition ------------------------------------------------------------------------

void FluidPhase::calculate_the_tricritical_curve1(const char* path, int index1, int index2,
                                                  double p1, double p2, double step,
                                                  int maxPoints)
{
  const char* what = "Tricritical curve in x1";
  if (!validRowsAsked(*this, what, maxPoints) || !startLine(*this, what, index1, index2, p1, p2))
    return;
  double base = x[1], last = x[1], lambda = 1, s = p2;
  Secant secant;
  secant._setEquationToSolve(this, equationMember(&FluidPhase::equationForG5xFromPar), nullptr);
  secant.set_maximum_number_of_iterations(50);
  secant.set_relaxation_limit(1e-4);
  secant.set_epsilon(1e-10);
  std::FILE* f = openLineFile(*this, path, what);
  if (!f)
    return;
  const char* format = "%#.16lg %#.16lg %#.16lg %#.16lg %#.16lg %#.16lg\n";

  errorflag = 0;
  int rows = 0;
  while (errorflag == 0) {
    if (rowsAsked(what, rows, maxPoints))
      break;
    setBinaryComposition(*this, base);
    bool found = solveFrom(secant, *this, s, secondStart(s, -1e-6));
    bool ending = false;
    while (!found) {
      // retried from the last accepted composition with half the step
      lambda /= 2;
      base = last + lambda * step;
      setBinaryComposition(*this, base);
      found = solveFrom(secant, *this, s, secondStart(s, -1e-6));
      if (lambda < kSmallestStepFactor) {
        ending = true;
        break;
      }
    }
    if (found) {
      printLineReport(*this, 35, 35, par1Previous, par2, lambda);
      writeRow(*this, f, format);
      ++rows;
    }
    if (ending)
      break;
    s = par2;
    last = base;
    if (lambda < 0.6)
      lambda *= 1.4;
    base += lambda * step;
  }
  // a walk that found no point has no curve: the earlier file stays
  if (rows == 0) {
    discardWrittenFile(f);
    std::fprintf(stderr, "%s: no tricritical point found; nothing is written\n", what);
    errorflag = 1;
    return;
  }
  errorflag = closeWrittenFile(f, path) ? 0 : 1;
}

// ---- Stability ----------------------------------------------------------------------------------

void FluidPhase::test_stability_of_the_tricritical_curve(const char* input, const char* output,
                                                        int index1, int index2)
{
  const char* what = "test_stability_of_the_tricritical_curve";
  if (!isBinary(*this, what)) {
    errorflag = 1;
    return;
  }
  std::vector<std::vector<double>> rows;
  if (!DataTextFile::readColumns(input, "T V x0 x1 par1 par2", rows)) {
    std::fprintf(stderr, "%s: nothing written\n", what);
    errorflag = 1;
    return;
  }
  std::FILE* out = output ? openWrittenFile(output) : nullptr;
  if (!out) {
    std::fprintf(stderr, "%s: cannot open %s for writing\n", what, output ? output : "(no name)");
    errorflag = 1;
    return;
  }
  CNumericLocale c;
  short status = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<double>& r = rows[i];  // T, V, x0, x1, par1, par2
    temperature(r[0]);
    volume(r[1]);
    // the smaller mole fraction carries more significant digits
    const double x0 = r[2], x1 = r[3];
    if (x0 > 0.999 && x1 <= 0.999) {
      setBinaryComposition(*this, x1);
    } else {
      composition_of_component(0, x0);
      composition_of_component(1, 1 - x0);
    }
    if (!setLineParameter(*this, index1, r[4], what) ||
        !setLineParameter(*this, index2, r[5], what)) {
      std::fprintf(stderr, "%s: row %zu left out\n", what, i + 1);
      status = 1;
      continue;
    }
    double g[5], ideal[5], Pres = 0, AVV = 0;
    calculate_tricritical_parameters(g[0], g[1], g[2], g[3], g[4], ideal[0], ideal[1], ideal[2],
                                     ideal[3], ideal[4], Pres, AVV);
    const double g6 = g[4] + ideal[4];
    std::fprintf(out, "%lg %lg %lg %lg %lg %lg %lg %lg %lg\n", printable(T), printable(V * 1e6),
                 printable(Pres * 1e-5), printable(x[0]), printable(x[1]), printable(AVV),
                 printable(r[4]), printable(r[5]), printable(g6));
    std::printf("%lg %lg %lg %lg\n", printable(T), printable(x[1]), printable(Pres),
                printable(g6));
  }
  std::fflush(stdout);
  errorflag = closeWrittenFile(out, output) ? status : 1;
}

}  // namespace kaldux
