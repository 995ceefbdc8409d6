// FluidPhase: the pressure-composition isotherm of a binary, traced through bubble points in x1
// steps and, where the curve is steep in pressure, through flash points in pressure steps; a
// first-order predictor from the slopes of the bubble-point equations. "bino" traces from pure
// component 0, "binop" both branches through a flash point, joined into one file.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/fluid/CurveLimits.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/MovedRows.h"
#include "kaldux/numeric/LinearSystem.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/TemporaryFile.h"
#include "kaldux/vle/BinaryIsothermFile.h"
#include "kaldux/vle/BinarySide.h"
#include "kaldux/vle/PolishedPoint.h"

namespace kaldux {

namespace {

constexpr int kRowSize = 19;
// Where |dP/dx1| (Pa) exceeds this the isotherm steps in pressure.
constexpr double kSteepSlope = 1e6;
constexpr double kSmallestStepFactor = 1e-8;
// Rows of one isotherm at most: every loop driven by the caller's steps ends.
constexpr int kMostRows = 100000;
// Turns of the liquid composition at most: an isotherm turns in x1 at its few extremes; a trace
// that keeps turning (pressure steps sent back across a pressure extreme) makes no progress.
constexpr int kMostTurns = 10;

// The row formats: 18 numbers and the row number.
const char* const* rowFormats()
{
  // made once, thread-safely, by the static's initialisation (two threads may trace at once)
  static const std::array<const char*, kRowSize> formats = [] {
    std::array<const char*, kRowSize> f;
    f.fill(" %12lg");
    f[0] = "%12lg";
    f[kRowSize - 1] = " %12.0f";  // the row number, as "%12d"
    return f;
  }();
  return formats.data();
}

// The state functions of one side at (c, V): U, H (J/mol) and the molar mass (kg/mol), which
// the phase takes as its mixture molar mass.
struct SideFunctions {
  double U, H, M, V;
};

SideFunctions sideFunctions(FluidPhase& p, int kind, double c, double V)
{
  p.set_the_phase_as(kind);
  p.composition_of_component(0, 1 - c);
  p.composition_of_component(1, c);
  p.volume(V);
  p.calculate_state_functions();
  p.M = c * p.molarMass[1] + (1 - c) * p.molarMass[0];
  return {p.U, p.H, p.M, p.V};
}

// Whether the mole fraction c, stepped by d, lies at the pure end the step points to (the point
// solvers accept fractions to 1e-8 beyond it).
bool atPureEnd(double c, double d)
{
  constexpr double kPure = 1e-8;
  return d < 0 ? c <= kPure : 1 - c <= kPure;
}

// A mole fraction as a row holds it: the point solvers accept fractions to 1e-8 beyond [0, 1],
// which are that bound.
double writtenFraction(double c)
{
  return c < 0 ? 0 : c > 1 ? 1 : c;
}

// The row of the point, numbered `number`, when the point moved from the row written before
// (T, P, the four fractions and the two volumes in print) or ends the branch; true when it
// was written.
bool writeIsothermRow(FluidPhase& p, CurveWriter& out, MovedRows& moved, int number,
                      bool end = false)
{
  const double x1 = writtenFraction(p.xl[1]), y1 = writtenFraction(p.xv[1]);
  const double point[8] = {p.T, p.P * 1e-5, 1 - x1, x1, 1 - y1, y1, p.Vl0 * 1e6, p.Vv0 * 1e6};
  if (!moved.moved(point) && !end)
    return false;
  const SideFunctions l = sideFunctions(p, kLiquid, x1, p.Vl0);
  const SideFunctions v = sideFunctions(p, kVapour, y1, p.Vv0);
  const double row[kRowSize] = {p.T,       p.P * 1e-5, 1 - x1,    x1,        1 - y1,
                                y1,        l.V * 1e6,  v.V * 1e6, l.M / l.V, v.M / v.V,
                                l.U,       v.U,        l.H,       v.H,       l.U / l.M,
                                v.U / v.M, l.H / l.M,  v.H / v.M, static_cast<double>(number)};
  out.rowEach(row, rowFormats());
  return true;
}

// Whether a phase of composition x1 at V and the phase's T lies on its diffusion spinodal,
// D2 = 0 to a thousandth of its terms. Leaves the phase at (V, x1).
bool onDiffusionSpinodal(FluidPhase& p, double V, double x1)
{
  setBinaryComposition(p, x1);
  p.volume(V);
  p.calculate_critical_parameters();
  const double scale = std::fabs(p.A_VV * p.A_xx) + p.A_xV * p.A_xV;
  return std::fabs(criticalF1(p)) <= 1e-3 * scale;
}

// Where a branch reaches a pure component whose liquid lies below its melting point (a salt of
// the salt-water model), what its liquid rows are: the note of the model on that liquid (T K,
// P Pa, x1 at Vl), on stderr. Leaves the phase as that liquid.
void sayWhereASolidIsStable(FluidPhase& p, double T, double P, double x1, double Vl)
{
  setBinaryComposition(p, writtenFraction(x1));
  p.set_the_phase_as(kLiquid);
  p.temperature(T);
  p.volume(Vl);
  const std::string note = p.noteWhereASolidIsStable(T, 1e-5 * P, Vl);
  if (note.empty())
    return;
  CNumericLocale c;
  std::fprintf(stderr, "Binary isotherm: the liquid at the end of the branch, x1 = %g: %s Its "
                       "liquid rows toward that end past the solid's saturation are supercooled "
                       "as well.\n",
               printable(writtenFraction(x1)), note.c_str());
}

// Why a branch ends at its last point (T, P Pa, liquid x1 at Vl, vapour y1 at Vv) where no
// step goes further: the next points met but not resolved to their printed digits (the
// equations nearly singular next to a critical end), a phase at its limit of stability, at a
// pressure extreme of the isotherm (dP/dx1 = 0 with x1 != y1 only where a phase's (d mu/dx1)
// at T and P vanishes), or no point.
void saySideEnds(FluidPhase& p, double T, double P, double x1, double Vl, double y1, double Vv,
                 bool unresolved)
{
  p.temperature(T);
  const char* side = onDiffusionSpinodal(p, Vl, x1)   ? "liquid"
                     : onDiffusionSpinodal(p, Vv, y1) ? "vapour"
                                                      : nullptr;
  CNumericLocale c;
  if (x1 >= 1 - 1e-6 || x1 <= 1e-6)
    std::fprintf(stderr, "Binary isotherm: the branch ends at pure %s, P = %g bar\n",
                 p.componentName && p.componentName[x1 > 0.5 ? 1 : 0]
                     ? p.componentName[x1 > 0.5 ? 1 : 0]
                     : (x1 > 0.5 ? "component 1" : "component 0"),
                 printable(1e-5 * P));
  if (x1 >= 1 - 1e-6 || x1 <= 1e-6)
    sayWhereASolidIsStable(p, T, P, x1, Vl);
  else if (unresolved)
    std::fprintf(stderr, "Binary isotherm: the branch ends at x1 = %g, y1 = %g, P = %g bar: "
                         "the next points cannot be resolved to their printed digits (the "
                         "equations are nearly singular next to a critical end)\n",
                 printable(x1), printable(y1), printable(1e-5 * P));
  else if (side)
    std::fprintf(stderr, "Binary isotherm: the branch ends at x1 = %g, y1 = %g, P = %g bar, "
                         "where its %s reaches the limit of its stability (D2 = 0, a pressure "
                         "extreme of the isotherm): beyond it that phase would separate\n",
                 printable(x1), printable(y1), printable(1e-5 * P), side);
  else
    std::fprintf(stderr, "Binary isotherm: the branch ends at x1 = %g, y1 = %g, P = %g bar: "
                         "no equilibrium point is found beyond it\n",
                 printable(x1), printable(y1), printable(1e-5 * P));
}

}  // namespace

void FluidPhase::next_bubble_point(double& dVl, double& dVv, double& dy1, double& dP)
{
  BinarySide l, v;
  if (!evaluateBinarySide(*this, kLiquid, xl[1], Vl0, l) ||
      !evaluateBinarySide(*this, kVapour, xv[1], Vv0, v)) {
    std::fprintf(stderr, "Next bubble point : no state at the start volumes\n");
    return;
  }
  double rows[3][3], b[3], u[3] = {0, 0, 0};
  for (int i = 0; i < 2; ++i) {
    rows[i][0] = l.dfdV[i];
    rows[i][1] = -v.dfdV[i];
    rows[i][2] = -v.Df[i];
    b[i] = -l.Df[i];
  }
  rows[2][0] = l.dPdV;
  rows[2][1] = -v.dPdV;
  rows[2][2] = -v.DP;
  b[2] = -l.DP;
  double* A[3] = {rows[0], rows[1], rows[2]};
  int status = 0;
  solve_the_linear_system(A, b, u, 3, status);
  if (status != 0) {
    std::fprintf(stderr, "Next bubble point : singular matrix\n");
    return;
  }
  dVl = u[0];
  dVv = u[1];
  dy1 = u[2];
  dP = u[0] * l.dPdV + l.DP;
}

void FluidPhase::calculate_an_isotherm_of_the_binary_system(const char* path, short start,
                                                            double dx, double dP, double Pmax,
                                                            double t, double vl, double vv,
                                                            double x1, double y1, char format,
                                                            const char* suffix)
{
  // the composition arrays of a phase of one component hold one entry
  if (!isBinary(*this, "Binary isotherm")) {
    errorflag = 1;
    return;
  }
  // a step that cannot move the point would write it until the cap: refused before any file
  if (!stepsMove("Binary isotherm", {{"x1 step", "", dx, 1}, {"pressure step", " bar", dP, 1}})) {
    errorflag = 1;
    return;
  }
  temperature(t);
  Vl0 = vl;
  Vv0 = vv;
  xl[0] = 1 - x1;
  xl[1] = x1;
  xv[0] = 1 - y1;
  xv[1] = y1;
  dP *= 1e5;
  Pmax *= 1e5;

  // format 1 an IGOR file, any other bare rows
  if (!path) {
    std::fprintf(stderr, "Binary isotherm: no file name given\n");
    errorflag = 1;
    return;
  }
  const bool igor = format == kIgorText;
  CurveWriter out(igor ? kIgorText : kTextTable, path, nullptr, kRowSize);
  if (!out.isOpen()) {
    errorflag = 1;
    return;
  }
  if (igor)
    out.header({"T", "P", "xl0", "xl1", "xv0", "xv1", "Vl", "Vv", "rhol", "rhov", "ul", "uv",
                "hl", "hv", "ulm", "uvm", "hlm", "hvm", "i"},
               suffix);

  if (start)
    calculate_bubble_point(t, vl, vv, x1, y1);
  else
    calculate_flash_point(t, P, vl, vv, x1, y1);
  if (errorflag) {
    // a temperature outside the model's range has no start at all: the range is said
    const std::string noSaturation = start && x1 <= 0 ? outsideSaturationRange(t) : "";
    if (outsidePublishedRangeAt(t, NAN)) {
      CNumericLocale c;
      std::fprintf(stderr, "Can't find a starting point for the isotherm: %s has no state at "
                           "%g K, outside its published range (%s)\n",
                   rangeModelName(), printable(t), publishedRangeBounds(t).c_str());
    } else if (!noSaturation.empty()) {
      // the isotherm from pure component 0 starts at its saturation, which ends at its
      // critical temperature; above it the two-phase region does not reach x1 = 0
      std::fprintf(stderr, "Can't find a starting point for the isotherm: it starts at the "
                           "saturation of pure %s (x1 = 0), and %s. Above it the isotherm "
                           "starts from a pressure (binop)\n",
                   componentName && componentName[0] ? componentName[0] : "component 0",
                   noSaturation.c_str());
    } else {
      std::fprintf(stderr, "Can't find a starting point for the isotherm\n");
    }
    out.discard();  // an earlier curve of the name stays
    return;
  }
  // rows written (the next row's number) and points accepted (the cap)
  int rows = 0, points = 1;
  MovedRows moved(8, {2, 3, 4, 5});
  if (writeIsothermRow(*this, out, moved, rows))
    ++rows;

  double baseP = P, baseX = xl[1], baseY = xv[1], baseVl = Vl0, baseVv = Vv0;
  double dVl = 0, dVv = 0, dy = 0, dPdx = 0;
  next_bubble_point(dVl, dVv, dy, dPdx);
  if (dPdx * dP * dx < 0)
    dP = -dP;
  double lambda = 1;
  double lastMoveX = 0;  // the last accepted move in x1
  int turns = 0;
  bool unresolved = false;  // the last step tried was met but missed the printed digits
  for (;;) {
    errorflag = 0;
    const bool pressureStep = std::fabs(dPdx) > kSteepSlope;
    const double d = pressureStep ? lambda * dP / dPdx : lambda * dx;
    const double px = baseX + d, py = baseY + d * dy;
    const double pVl = baseVl + d * dVl, pVv = baseVv + d * dVv;
    forgetThePolish();
    if (pressureStep)
      calculate_flash_point(t, baseP + lambda * dP, pVl, pVv, px, py);
    else
      calculate_bubble_point(t, pVl, pVv, px, py);
    const bool accepted = errorflag == 0;
    // the smallest step tried last decides why the branch ends
    unresolved = !accepted && lastPolishMissedThePrintedDigits();
    if (!accepted) {
      lambda *= 0.5;
    } else {
      if (xl[1] == baseX && P == baseP) {
        std::fprintf(stderr, "Binary isotherm: the step no longer moves the point; the trace "
                     "stops\n");
        errorflag = 1;
        break;
      }
      // a move against the one before turns the trace in x1
      const double moveX = xl[1] - baseX;
      if (moveX != 0) {
        if (lastMoveX != 0 && (moveX > 0) != (lastMoveX > 0) && ++turns > kMostTurns) {
          std::fprintf(stderr,
                       "Binary isotherm: the trace turns back and forth near x1 = %g, P = %g "
                       "bar; it stops\n",
                       xl[1], P * 1e-5);
          errorflag = 1;
          break;
        }
        lastMoveX = moveX;
      }
      baseP = P;
      baseX = xl[1];
      baseY = xv[1];
      baseVl = Vl0;
      baseVv = Vv0;
      // both phases of one component: the branch has reached its pure end, whose row closes
      // it even where it lies within a printed digit of the row before
      const bool pureEnd = atPureEnd(xl[1], d) && atPureEnd(xv[1], d);
      if (writeIsothermRow(*this, out, moved, rows, pureEnd))
        ++rows;
      ++points;
      if (pureEnd) {
        sayWhereASolidIsStable(*this, t, P, xl[1], Vl0);
        break;
      }
      next_bubble_point(dVl, dVv, dy, dPdx);
      if (lambda < 0.7)
        lambda *= 1.4;
    }
    if (P > Pmax)
      break;
    if (!accepted && !(lambda > kSmallestStepFactor)) {
      errorflag = 0;  // the line ends where its equilibrium ends: its rows are the result
      saySideEnds(*this, t, baseP, baseX, baseVl, baseY, baseVv, unresolved);
      break;
    }
    if (points >= kMostRows) {
      std::fprintf(stderr, "Binary isotherm: %d points, the trace stops\n", points);
      errorflag = 1;
      break;
    }
  }
  // a trace that failed leaves an earlier curve of the name as it was
  if (errorflag)
    out.discard();
  else if (!out.finish())
    errorflag = 1;
}

void FluidPhase::calculateTheBinaryIsotherm(double t, const char* suffix)
{
  const std::optional<std::string> name = fileNameWithSuffix("bino", suffix ? suffix : "");
  if (!name) {
    errorflag = 1;
    return;
  }
  initializeSaturationVolumesFromT(n > 0 && componentName[0] ? componentName[0] : "", t);
  calculate_an_isotherm_of_the_binary_system(name->c_str(), 1, 0.01, 1.0, 10000.0, t, Vl0, Vv0, 0,
                                             0, kIgorText, suffix);
}

void FluidPhase::calculateTheBinaryIsothermFromP(double t, double p, const char* suffix)
{
  const char* sfx = suffix ? suffix : "";
  const std::optional<std::string> name = fileNameWithSuffix("binop", sfx);
  if (!name) {
    errorflag = 1;
    return;
  }
  if (!isBinary(*this, "Binary isotherm")) {
    errorflag = 1;
    return;
  }
  errorflag = 0;
  initializeFlash2(t, p);
  if (errorflag)
    return;  // the model has said why it has no start
  const double vl = Vl0, vv = Vv0, x1 = xl[1], y1 = xv[1];

  // the two branches into private files of the temporary directory
  TemporaryFile up, down;
  if (!up.create(name->c_str()) || !down.create(name->c_str())) {
    errorflag = 1;
    return;
  }
  pressure(p);
  calculate_an_isotherm_of_the_binary_system(up.path().c_str(), 0, 0.01, 1.0, 10000.0, t, vl, vv,
                                             x1, y1, kIgorText, sfx);
  const short upFailed = errorflag;
  pressure(p);
  calculate_an_isotherm_of_the_binary_system(down.path().c_str(), 0, -0.01, -1.0, 10000.0, t, vl,
                                             vv, x1, y1, kIgorText, sfx);
  // both branches or no file: a failed one leaves an earlier curve of the name as it was
  if (upFailed || errorflag || !writeJoinedIsotherm(*name, sfx, up.read(), down.read()))
    errorflag = 1;
}

}  // namespace kaldux
