// FluidPhase: isotherms, isochors and isobars of one phase, with the state functions at every
// point.
//
// Isotherm: V runs geometrically over [V1, V2] up (or down); a point is written when it is
// mechanically stable, (dP/dV)_T <= 0, and the branch it started on ends (with a "nan" break
// line) at its spinodal: the first unstable or passed-over volume after a row, or a stable point
// of the other branch, its pressure not below (above) the last. One branch is the trace; with
// both branches it goes on past the loop along the other one, the loop a gap said once.
// Isochor: T runs geometrically from T1 to T2; unstable points are skipped, a step that crosses
// a spinodal bisected to the crossing, where the rows stop (or start again).
// Both go on past a state the model refuses, that is thermally no phase or that its substance
// has not (refusalOfCurveState, the judge of TV less the mechanical stability): no row there,
// each such stretch said with its reason, its ends bisected, and the curve broken across it
// (writeCurveBreak); a curve of no row is not written.
// Isobar: (T, V) follows P(T, V) = p with the slope (dV/dT)_P, stepping in T where the isobar
// is flatter than the caller's ratio dV/dT of nominal steps, and in V where it is steeper; its
// stable points are judged as the isotherm's (no row between the spinodals or at a refused
// state, each stretch said and the curve broken across it).
//
// Isotherm row, 13 values: V (cm3/mol), P (bar), A, H, U (J/mol), S (J/(mol K)), G (J/mol),
// Cv, Cp (J/(mol K)), dP/dV (Pa mol/m3), Hm, Um (kJ/kg), rho (kg/m3).
// Isochor row: T (K), P (bar), A, H, U, S, G, Cv, Cp, dP/dV, V (cm3/mol), Um, Hm; the
// simplified isochor T and P only.
// Isobar row: V (cm3/mol), T (K), P (bar), A, H, U (kJ/mol in files, J/mol in arrays),
// S (J/(mol K)), G (as A), Cv, Cp, fugacity of component 0 (bar), fugacity coefficient in
// files or rho (kg/m3) in arrays, Joule-Thomson coefficient (K/Pa).
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

#include "kaldux/fluid/CaloricValues.h"
#include "kaldux/fluid/CriticalLimit.h"
#include "kaldux/fluid/CurveEnd.h"
#include "kaldux/fluid/CurveLimits.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/TVJudge.h"
#include "kaldux/platform/ExternalProgram.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"

namespace kaldux {

namespace {

constexpr int kColumns = 13;

// Newton steps in V at the phase's T towards its pressure P: the volume solve leaves a liquid's
// pressure up to some 4e-8 of it off (Keenan at 1000 bar and 230 K), so that a row at a bound
// of the model's range is past it for TV. A step that does not bring P closer is undone.
void holdThePressure(FluidPhase& phase)
{
  const short flagged = phase.evaluationError;
  double f = 0, dfdV = 0;
  double v = phase.V;
  phase.equationForCalculating_V_FromTP(v, f, dfdV);
  for (int k = 0; k < 3 && phase.evaluationError == flagged && dfdV < 0 && std::isfinite(f) &&
                  std::fabs(f) > 1e-14 * std::fabs(phase.P);
       ++k) {
    double g = 0, dgdV = 0;
    const double next = v - f / dfdV;
    phase.equationForCalculating_V_FromTP(next, g, dgdV);
    if (phase.evaluationError != flagged || !(std::fabs(g) < std::fabs(f)) || !(dgdV < 0))
      break;
    v = next;
    f = g;
    dfdV = dgdV;
  }
  phase.evaluationError = flagged;
  // the state functions that follow are those at the volume kept
  phase.equationForCalculating_V_FromTP(v, f, dfdV);
  phase.evaluationError = flagged;
}

// Runs the calculations of one state of a curve with the phase's flag clear: whether the model
// refuses the state (outside its published range, a term failing there), which then has no
// row. The flag is left as it was (a curve's "no point yet").
template <class Calculate>
bool calculationFails(FluidPhase& p, Calculate calculate)
{
  const short before = p.errorflag;
  p.errorflag = 0;
  calculate();
  const bool refused = p.errorflag != 0;
  p.errorflag = before;
  return refused;
}

// T, V and P as every curve file prints them (CurveWriter.h)
const char* const kIsothermFormats[kColumns] = {
    kStateColumnFirst, kPressureColumnNext, "\t%12lg", "\t%12lg", "\t%12lg", "\t%12lg", "\t%12lg",
    "\t%12lg",        "\t%12lg",          "\t%12lg", "\t%12lg", "\t%12lg", "\t%12lg\n"};
const char* const kIsochorFormats[kColumns] = {
    kStateColumnFirst, kPressureColumnNext, "\t%12.4f", "\t%12.4f",      "\t%12.4f",
    "\t%12.4f",       "\t%12.4f",         "\t%12.4f", "\t%12.4f",      "\t%12f",
    kStateColumnNext,  "\t%12f",           "\t%12f\n"};
const char* const kSimplifiedIsochorFormats[2] = {kStateColumnFirst, kPressureColumnLast};
const char* const kIsobarFormats[kColumns] = {
    kStateColumnFirst, kStateColumnNext, kPressureColumnNext, "\t%12lg", "\t%12lg",
    "\t%12lg",        "\t%12lg",       "\t%12lg",          "\t%12lg", "\t%12lg",
    "\t%12lg",        "\t%12lg",       "\t%12lg\n"};

// Names lines: the name of each column followed by the suffix.
const char* const kIsothermNames[kColumns] = {"V", "P",  "A",  "H",    "U",  "S",  "G",
                                              "Cv", "Cp", "dPdV", "Hm", "Um", "rho"};
const char* const kIsochorNames[kColumns] = {"T",  "P",  "A",    "H", "U",  "S", "G",
                                             "Cv", "Cp", "dPdV", "V", "Um", "Hm"};
const char* const kIsobarNames[kColumns] = {"V",  "T",  "P",   "A",   "H",   "U",  "S",
                                            "G",  "Cv", "Cp", "fug", "phi", "jt"};

bool isTextForm(char format)
{
  return format == kIgorText || format == kTextTable;
}

// One value in its column's format ("\t%12.4f"): where `digits` are fewer than it shows, the
// number in that many significant digits within the same width (numberWithinDigits).
std::string columnText(const char* format, double value, int digits)
{
  const std::string whole = formatC(format, printable(value));
  const char* at = std::strchr(format, '%');
  if (digits >= 17 || !at)
    return whole;
  const char* end = at + std::strcspn(at, "fg");
  if (!*end)
    return whole;
  const std::string conversion(at, end + 1);
  const std::string number = numberWithinDigits(formatC(conversion.c_str(), printable(value)),
                                                value, std::atoi(at + 1), digits);
  return std::string(format, at) + number + (end + 1);
}

// One row into the file (text forms, each value with its own format and separators, and with
// at most its digits where those are given) or the array (array form, whole values); any
// other form writes nothing.
void emit(std::FILE* file, char format, CurveArray* array, const double* values, int count,
          const char* const* formats, const int* digits = nullptr)
{
  if (isTextForm(format)) {
    if (!file)
      return;
    CNumericLocale c;
    for (int k = 0; k < count; ++k)
      std::fputs(columnText(formats[k], values[k], digits ? digits[k] : 17).c_str(), file);
  } else if (format == kArrayOutput && array) {
    array->insert(array->end(), values, values + count);
  }
}

// Cv, Cp and dP/dV of a row at a volume given, with the significant digits rounding leaves
// them: Cv's (roundingOfCv), dP/dV's and what it divides (roundingOfdPdV; next to the critical
// point 4e-15 R T / V^2 takes the last decimals of dP/dV, a spinodal's row next to it held
// 1.52886e+14 J/(mol K), one digit true). Where dP/dV's error exceeds its size (a row bisected
// to a spinodal) its sign is noise: dP/dV is 0 to the decimals its error leaves, and Cp the
// limit at the spinodal from the stable side, infinite. A text row writes each in its
// column's format where that shows no more digits (columnText); an array keeps them whole.
struct HeldCaloric {
  double Cv, Cp, dPdV;
  int cvDigits, cpDigits, dPdVDigits;
  int zeroDecimals;  // the decimals of a dP/dV of 0, -1 where it is none
};
HeldCaloric heldCaloric(FluidPhase& p, const CaloricValues& c, char format)
{
  if (!isTextForm(format))
    return {c.Cv, c.Cp, p.dPdV, 17, 17, 17, -1};
  const double dPdVError = roundingOfdPdV(p);
  HeldCaloric h = {c.Cv,
                   c.Cp,
                   p.dPdV,
                   digitsHeld(c.Cv, roundingOfCv(p, c.Cv), 17),
                   digitsHeld(c.Cp, dPdVError, 17),
                   digitsHeld(p.dPdV, dPdVError, 17),
                   -1};
  if (dPdVError >= 1 && std::isfinite(dPdVError)) {
    const double absolute = dPdVError * std::fabs(p.dPdV);
    h.dPdV = 0;
    const double decimals = std::floor(-std::log10(2 * absolute));
    h.zeroDecimals = static_cast<int>(std::clamp(decimals, 0.0, 6.0));
    if (!std::isnan(c.Cp))
      h.Cp = std::numeric_limits<double>::infinity();
    h.cpDigits = h.dPdVDigits = 17;
  }
  return h;
}

// "%5s%s" and then "\t%11s%s" for each further name, each name followed by the suffix.
std::string namesLine(const char* const* names, int count, const char* suffix)
{
  std::string line;
  for (int k = 0; k < count; ++k)
    line += formatC(k == 0 ? "%5s%s" : "\t%11s%s", names[k], suffix);
  return line + "\n";
}

// The gnuplot script "g105.gp" of an isochor table: P(T) and, for the full isochor, H, Cv and
// Cp per kilogram (columns 4, 8 and 9 in J/mol and J/(mol K), divided by 1000 M).
void writeIsochorScript(const std::string& data, double density, double M, bool full)
{
  std::FILE* g = openWrittenFile("g105.gp");
  if (!g)
    return;
  CNumericLocale c;
  std::fprintf(g, "%s\n", gnuplotDefaultTerminalLine());
  std::fputs("reset\nset timestamp\nset multiplot\nset size 0.5, 0.5\nset origin 0,0\n", g);
  std::fputs("set xlabel \"T (K)\"\nset ylabel \"P (bar)\"\n", g);
  std::fprintf(g, "plot \"%s\" us 1:2 w l lt 1 title \"%.1f\" \n", data.c_str(),
               printable(density));
  if (full) {
    struct Panel {
      const char* origin;
      const char* label;
      int column;
    } panels[] = {{"0.5,0", "H (kJ/kg)", 4},
                  {"0.0,0.5", "Cv (kJ/kg/K)", 8},
                  {"0.5,0.5", "Cp (kJ/kg/K)", 9}};
    for (const Panel& p : panels) {
      std::fprintf(g, "set origin %s\nset xlabel \"T (K)\"\nset ylabel \"%s\"\n", p.origin,
                   p.label);
      std::fprintf(g, "plot \"%s\" us 1:($%d/%g) w l lt 1 title \"%.1f\" \n", data.c_str(),
                   p.column, printable(1000 * M), printable(density));
    }
  }
  if (closeWrittenFile(g, "g105.gp"))
    runGnuplot("g105.gp");
}

// Halvings of an isobar step before the trace gives up.
constexpr int kMaximumHalvings = 30;
// A branch ends once its last step, halved, is below this fraction of a step.
constexpr double kSmallestStep = 1e-4;

// The last step of a branch, from a state that holds (fraction 0) to one that does not (1), its
// spinodal or the loop between: halved until the part left is below kSmallestStep. The largest
// fraction found to hold, 0 where none does, and the smallest found not to, 1 where none is.
struct HalvedStep {
  double held, lost;
};
template <class Holds>
HalvedStep halveTheLastStep(Holds holds)
{
  HalvedStep h = {0, 1};
  double s = 1;
  for (int k = 0; k < kMaximumHalvings && s > kSmallestStep; ++k) {
    s /= 2;
    if (holds(h.held + s))
      h.held += s;
    else
      h.lost = h.held + s;
  }
  return h;
}

// Whether TV serves the state at t (K) and v (m3/mol) as a console reads them from a row: the
// judge of TV and the substance's phases. A bisected crossing ends where the trace's own judge
// and TV's part: the spinodal itself (dP/dV 0 to rounding) passes the one and not the other, and
// the pressure, computed on another path or after other states, differs in its last bits
// (Duan at 600 K and 194.00296906061357 cm3/mol: 138.75106902213633 or ...635 bar, on either
// side of where water's vapour ends; Anderko H2O at 640 K and 40.160137251239831 cm3/mol 9e-16
// of P apart): the substance's judge holds for P 1e-13 of it away as well, the rounding a
// pressure whose terms are tens of times P each leaves. The phase is left at that state.
bool tvServes(FluidPhase& f, double t, double v)
{
  bool served = refusalAtTV(f, t, v).empty();
  constexpr double kPressureRounding = 1e-13;
  for (const double rounding : {0.0, kPressureRounding, -kPressureRounding})
    served = served && f.whyNoPhaseOfSubstance(t, 1e-5 * f.P * (1 + rounding), v).empty();
  f.temperature(t);
  return served;
}

// The row that ends a stretch bisected to `held`, from the side of `inside`: the nearest value
// that holds (holds(x), which checks that TV serves it and leaves the phase at x), moved toward
// `inside` by doubling shares of the step; NaN where none within half the step does.
template <class Holds>
double servedRowNear(double held, double inside, Holds holds)
{
  for (int k = 0; k <= 40; ++k) {
    const double x = k == 0 ? held : held + (inside - held) * std::ldexp(1.0, k - 41);
    if (holds(x))
      return x;
  }
  return std::nan("");
}

// The pure fluid's pressure (bar) and dP/dV at t and its critical volume Vc; NaN where the phase
// is a mixture or has no critical volume, or the model cannot evaluate the state. The phase
// keeps T, V, P and its error flag; its derivatives are those at (t, Vc).
struct AtTheCriticalVolume {
  double P, dPdV;
};
AtTheCriticalVolume stateAtTheCriticalVolume(FluidPhase& f, double t)
{
  const double none = std::nan("");
  if (f.n != 1 || !(f.Vc > 0) || !std::isfinite(f.Vc) || !(t > 0) || !std::isfinite(t))
    return {none, none};
  const double T0 = f.T, V0 = f.V, P0 = f.P;
  const short flag = f.errorflag;
  f.temperature(t);
  f.volume(f.Vc);
  f.errorflag = 0;
  f.calculate_pressure();
  AtTheCriticalVolume at = {none, none};
  if (f.errorflag == 0 && std::isfinite(f.P)) {
    f.calculate_expansivity_derivative();
    at = {1e-5 * f.P, f.dPdV};
  }
  f.temperature(T0);
  f.volume(V0);
  f.P = P0;
  f.errorflag = flag;
  return at;
}

// Whether a pure fluid's isotherm at t rises at its critical volume, dP/dV > 0, as it does below
// the critical temperature: its spinodals lie on either side of Vc, so that a step from one side
// of Vc to the other passes over the loop between the branches. False at the critical point
// itself (the rise rounding leaves there is no loop) and where stateAtTheCriticalVolume has none.
bool risesAtTheCriticalVolume(FluidPhase& f, double t)
{
  return !f.isAtTheCriticalPoint(t, f.Vc) && stateAtTheCriticalVolume(f, t).dPdV > 0;
}

// The same along the isobar of p bar: whether its state at Vc, its temperature solved from t,
// lies inside the loop, as below the critical pressure. False where no temperature gives p at Vc.
bool isobarRisesAtTheCriticalVolume(FluidPhase& f, double p, double t)
{
  if (f.n != 1 || !(f.Vc > 0) || !std::isfinite(f.Vc))
    return false;
  const double T0 = f.T, V0 = f.V, P0 = f.P;
  const short flag = f.errorflag;
  f.temperature(t);
  f.volume(f.Vc);
  f.pressure(p);
  f.calculate_temperature();  // its flag may be the instability looked for: T is judged below
  const double atVc = f.T;
  f.temperature(T0);
  f.volume(V0);
  f.P = P0;
  f.errorflag = flag;
  // a temperature that gives p at Vc to the rounding of the solve
  const AtTheCriticalVolume at = stateAtTheCriticalVolume(f, atVc);
  return std::fabs(at.P - p) <= 1e-6 * std::fabs(p) + 1e-9 && risesAtTheCriticalVolume(f, atVc);
}

// Whether the volumes a and b lie on either side of the phase's critical volume (or on it).
bool eitherSideOfTheCriticalVolume(const FluidPhase& f, double a, double b)
{
  return (a - f.Vc) * (b - f.Vc) <= 0;
}

}  // namespace

// ---- Isotherms ---------------------------------------------------------------------------------

void FluidPhase::calculate_isotherm(std::FILE* file, double t, double V1, double V2, int steps,
                                    int direction, char format, CurveArray* array,
                                    bool bothBranches)
{
  errorflag = 1;  // until a point is written
  clearCurveEnd();
  const double g = std::pow(V2 / V1, 1.0 / steps);
  temperature(t);
  if (direction != 0 && direction != 1)
    return;
  // a ratio that does not grow the volume would never leave the range
  if (steps < 1 || !(g > 1) || !std::isfinite(g))
    return;

  bool markedSinceRow = false;  // the break line of a branch's end written after the last row
  auto breakMarker = [&]() {
    if (!isTextForm(format) || !file)
      return;
    std::string line;
    for (int k = 0; k < kColumns; ++k)
      line += formatC(k == 0 ? "%12s" : "\t%12s", "nan");
    std::fputs((line + "\n\n").c_str(), file);
    markedSinceRow = true;
  };
  const std::string curve = formatC("Isotherm at %.15g K", printable(t));
  CurveGap gap(curve, "V", "cm3/mol");
  // below the critical temperature the loop holds Vc: near Tc it is narrower than a step, and a
  // step over it lands on the other branch with every point stable and no rise in pressure
  const bool loopHoldsVc = risesAtTheCriticalVolume(*this, t);
  double rowV = 0;  // the volume of the branch's last row
  // one point at the phase's own volume; false when the trace ends there
  const double noPressure = direction == 0 ? 1e15 : 0;
  double Pp = noPressure;
  // the branch being traced has rows (its spinodal not reached); the other one is traced once
  bool onBranch = false, otherBranchTraced = false;
  // The branch ends at its spinodal. One branch: what lies past the loop is the other side's,
  // the trace ends. Both: the loop is a gap up to the other branch's first row.
  auto branchEnds = [&](bool skipped) {
    breakMarker();
    onBranch = false;
    Pp = noPressure;
    if (!bothBranches || otherBranchTraced) {
      // the loop between the branches, where the trace ends
      gap = CurveGap(curve, "V", "cm3/mol");
      return false;
    }
    otherBranchTraced = true;
    if (skipped)
      gap.skip(1e6 * V);
    return true;
  };
  // Whether the state at v is a row of the branch whose row at `anchor` has the pressure
  // anchorP (Pa): stable, a phase, on the anchor's side of the loop, its pressure falling along
  // the trace (v after the anchor) or rising (before it). The phase is left at v.
  auto holdsTheBranch = [&](double v, double anchor, double anchorP, bool after) {
    volume(v);
    if (calculationFails(*this, [&] { calculate_state_functions(); }))
      return false;
    const bool falls = (direction == 0) == after ? P < anchorP : P > anchorP;
    return dPdV <= 0 && falls && whyNoRowWhereStable(*this).empty() &&
           !(loopHoldsVc && eitherSideOfTheCriticalVolume(*this, anchor, v));
  };
  auto writeRow = [&]() {
    // past a stretch without rows the curve is broken, once
    if (gap.rowFollows() && !markedSinceRow)
      writeCurveBreak(file, format, array, kColumns);
    markedSinceRow = false;
    onBranch = true;
    const CaloricValues c = caloricValues(*this);
    const HeldCaloric h = heldCaloric(*this, c, format);
    const double row[kColumns] = {1e6 * V, 1e-5 * P, A,      H,             U,
                                  S,       G,        h.Cv,   h.Cp,          h.dPdV,
                                  0.001 * H / M,     0.001 * U / M,         M / V};
    int digits[kColumns];
    std::fill(std::begin(digits), std::end(digits), 17);
    digits[7] = h.cvDigits;
    digits[8] = h.cpDigits;
    digits[9] = h.dPdVDigits;
    emit(file, format, array, row, kColumns, kIsothermFormats, digits);
    errorflag = 0;
    Pp = P;
    rowV = V;
  };
  // A volume bisected to a crossing as its row prints it (cm3/mol) and a state at T and V typed
  // so is read: there the last bit decides, and the row must hold at the volume it names.
  auto asPrinted = [](double v) {
    for (int k = 0; k < 4 && 1e-6 * (1e6 * v) != v; ++k)
      v = 1e-6 * (1e6 * v);
    return v;
  };
  // The row at a crossing bisected to `held`, from the side of `inside`: the nearest volume,
  // as printed, that holds (holds(v), which leaves the phase at v) and that TV serves; 0 where
  // none within the step does.
  auto rowNear = [&](double held, double inside, auto holds) {
    const double v = servedRowNear(held, inside, [&](double x) {
      const double printed = asPrinted(x);
      return holds(printed) && tvServes(*this, t, printed) && holds(printed);
    });
    return std::isnan(v) ? 0.0 : asPrinted(v);
  };
  auto computes = [&](double v) {
    volume(v);
    return !calculationFails(*this, [&] { calculate_state_functions(); });
  };
  // The step from a state the model computes (at `computed`) to one it does not: bisected to
  // where its states end, which ends (or starts) the stretch it cannot compute.
  auto endOfTheComputed = [&](double computed, double uncomputed) {
    return bisectTheCrossing(computed, uncomputed, computes);
  };
  // why the state at v has no row, as the trace says it (empty for a row)
  auto whyNoRowAt = [&](double v) -> GapWhy {
    if (!computes(v))
      return whyNoRowWhereUncomputed(*this);
    return dPdV <= 0 ? whyNoRowWhereStable(*this) : GapWhy(CurveGap::kNoPhase);
  };
  const auto inCm3 = [](double v) { return 1e6 * v; };
  // The step from a point of no row (at `from`, for `fromWhy`) to one of another reason: the
  // stretches said to where each change of reason lies. The phase is left at `at`.
  auto sayTheChange = [&](double from, const GapWhy& fromWhy, double at,
                          const GapWhy& why) {
    skipTheChangesOfReason(gap, from, fromWhy, at, why, whyNoRowAt, inCm3);
    computes(at);
  };
  // The stretch from `lost`, the first volume of no row past a crossing, to `at` (of `why`):
  // said from lost with its own reason, and each change of reason up to at. The phase is left
  // at `at`.
  auto sayFrom = [&](double lost, double at, const GapWhy& why) {
    GapWhy first = whyNoRowAt(lost);
    if (first.empty())
      first = why;
    gap.skip(1e6 * lost, first);
    sayTheChange(lost, first, at, why);
  };
  // The stretch from `from` (of `fromWhy`) to `lost`, the last volume of no row before a
  // crossing back to rows: each change of reason said, and lost with its own. The phase is
  // left at lost.
  auto sayTo = [&](double from, const GapWhy& fromWhy, double lost) {
    GapWhy end = whyNoRowAt(lost);
    if (end.empty())
      end = fromWhy;
    sayTheChange(from, fromWhy, lost, end);
    gap.skip(1e6 * lost, end);
  };
  // The step from the state at `from` (its row written, or to be written) to the volume `to`,
  // halved to the spinodal between them: a row at the last volume of from's branch that TV
  // serves, unless it is from itself, and the first volume past it the gap's end (the loop runs
  // between the two branches' such volumes, a step over it said as one skipped). The phase is
  // left at `at`, its state computed again.
  auto rowAtTheSpinodal = [&](double from, double to, bool after, double at) {
    volume(from);
    calculationFails(*this, [&] { calculate_state_functions(); });
    const double fromP = P;
    const HalvedStep h = halveTheLastStep(
        [&](double f) { return holdsTheBranch(from + f * (to - from), from, fromP, after); });
    const auto branchRow = [&] {
      return h.held > 0 &&
             rowNear(from + h.held * (to - from), from, [&](double v) {
               return v != from && holdsTheBranch(v, from, fromP, after);
             }) > 0;
    };
    if (after && branchRow())
      writeRow();
    // past the branch's end, the stretches of the step said each with its reason
    if (after)
      sayFrom(from + h.lost * (to - from), to, CurveGap::kNoPhase);
    else
      gap.skip(1e6 * (from + h.lost * (to - from)));
    if (!after && branchRow())
      writeRow();
    volume(at);
    calculationFails(*this, [&] { calculate_state_functions(); });
  };
  double lastV = 0;  // the volume before this one along the trace, 0 at the first
  // What the point before gave: a row, a volume of no phase, one whose state the model could
  // not compute (and why), or nothing to go on (the first, or the end of a branch).
  enum class Last { kNothing, kRow, kNoPhase, kUncomputed, kRefused } last = Last::kNothing;
  GapWhy uncomputedWhy, refusedWhy;
  // the branch's rows stopped at a stretch the model refuses: its last row and pressure are
  // kept, to tell its next rows from the other branch's
  bool interrupted = false;
  // whether the state at v is a row, judged without the branch
  auto holdsARow = [&](double v) {
    volume(v);
    return !calculationFails(*this, [&] { calculate_state_functions(); }) && dPdV <= 0 &&
           whyNoRowWhereStable(*this).empty();
  };
  // a volume of no phase, after a stretch the model cannot compute or refuses: that stretch
  // said to its end, then this one from there
  auto skipNoPhase = [&](double before) {
    const double at = V;
    if (last == Last::kRefused && before > 0)
      sayTheChange(before, refusedWhy, at, CurveGap::kNoPhase);
    if (last == Last::kUncomputed && before > 0) {
      const CrossingBracket b = endOfTheComputed(at, before);
      sayTo(before, uncomputedWhy, b.lost);
      gap.skip(1e6 * b.held);
      computes(at);
    }
    gap.skip(1e6 * at);
    last = Last::kNoPhase;
  };
  auto point = [&]() {
    const double before = lastV;
    lastV = V;
    volume(V);
    if (calculationFails(*this, [&] { calculate_state_functions(); })) {
      // no state of the model: no row, the stretch said from where its states end, with why
      const double at = V;
      const GapWhy why = whyNoRowWhereUncomputed(*this);
      if ((last == Last::kRow || last == Last::kNoPhase) && before > 0) {
        const CrossingBracket b = endOfTheComputed(before, at);
        if (last == Last::kNoPhase)
          gap.skip(1e6 * b.held);
        sayFrom(b.lost, at, why);
      }
      gap.skip(1e6 * at, why);
      volume(at);
      last = Last::kUncomputed;
      uncomputedWhy = why;
      return true;
    }
    // past a row, the first unstable or passed-over volume is past the spinodal of this branch:
    // the last step halved to it
    const GapWhy why = dPdV <= 0 ? whyNoRowWhereStable(*this) : GapWhy(CurveGap::kNoPhase);
    if (why == CurveGap::kNoPhase) {
      if (onBranch) {
        rowAtTheSpinodal(rowV, V, true, V);
        last = Last::kNothing;
        return branchEnds(true);
      }
      skipNoPhase(before);
      if (!interrupted)
        return true;  // no row
      // the branch's spinodal lies past the stretch it was refused on: it ends there
      interrupted = false;
      return branchEnds(false);
    }
    // a state the model refuses: no row, the stretch said with why, and the trace goes on to
    // the next served state; after a row the step bisected to where the refusal begins
    if (!why.empty()) {
      const double at = V;
      if (last == Last::kNoPhase && before > 0)
        sayTheChange(before, CurveGap::kNoPhase, at, why);
      else if (last == Last::kRefused && why != refusedWhy && before > 0)
        sayTheChange(before, refusedWhy, at, why);
      else if (last == Last::kUncomputed && before > 0)
        sayTheChange(before, uncomputedWhy, at, why);
      if (onBranch) {
        const double anchor = rowV, anchorP = Pp;
        const CrossingBracket b = bisectTheCrossing(
            anchor, at, [&](double v) { return holdsTheBranch(v, anchor, anchorP, true); });
        if (b.held != anchor &&
            rowNear(b.held, anchor, [&](double v) {
              return holdsTheBranch(v, anchor, anchorP, true);
            }) > 0)
          writeRow();
        sayFrom(b.lost, at, why);
        onBranch = false;
        interrupted = true;
      }
      gap.skip(1e6 * at, why);
      last = Last::kRefused;
      refusedWhy = why;
      return true;
    }
    // the first row after a stretch the model cannot compute: that stretch said to its end
    if (last == Last::kUncomputed && before > 0) {
      const double at = V;
      sayTo(before, uncomputedWhy, endOfTheComputed(at, before).lost);
      computes(at);
    }
    // a step across the whole loop lands on the other branch without an unstable volume (one
    // branch alone: a vapour's first point of no positive pressure is none)
    const bool continues = onBranch || interrupted;
    const bool otherBranch =
        (continues && loopHoldsVc && eitherSideOfTheCriticalVolume(*this, rowV, V)) ||
        ((continues || !bothBranches) && (direction == 0 ? !(P < Pp) : !(P > Pp)));
    if (otherBranch && onBranch)
      rowAtTheSpinodal(rowV, V, true, V);
    if (otherBranch && last != Last::kRefused)
      last = Last::kNothing;
    interrupted = false;
    if (otherBranch && last == Last::kRefused)
      gap.close();  // the refused stretch, said before the trace ends or goes on past the loop
    if (otherBranch && !branchEnds(false))
      return false;
    if (last == Last::kRefused && before > 0) {
      // the first row after a refused stretch: the step back bisected to where it ends
      const double at = V;
      const CrossingBracket b = bisectTheCrossing(at, before, holdsARow);
      sayTo(before, refusedWhy, b.lost);
      if (b.held != at && rowNear(b.held, at, holdsARow) > 0)
        writeRow();
      computes(at);
    } else if (!onBranch && otherBranchTraced && before > 0) {
      // the other branch's first row: the step back to the loop halved to its spinodal
      rowAtTheSpinodal(V, before, false, V);
    }
    writeRow();
    last = Last::kRow;
    return true;
  };

  // n + 1 volumes from one end to the other, the last one the end itself
  const double to = direction == 0 ? V2 : V1;
  V = direction == 0 ? V1 : V2;
  for (int i = 0; i <= steps; ++i) {
    if (i == steps)
      V = to;
    if (!point())
      break;
    V = direction == 0 ? V * g : V / g;
  }
  gap.close();
}

void FluidPhase::calculateTheIsotherm(double t, double V1, double V2, int direction, char format,
                                      const char* suffix, CurveArray* array, bool bothBranches)
{
  const char* sfx = suffix ? suffix : "";
  std::FILE* file = nullptr;
  std::string name;
  if (isTextForm(format)) {
    file = openFileWithSuffix("isot", sfx, "w", name);
    if (!file) {
      errorflag = 1;
      return;
    }
    std::fputs(format == kIgorText ? "IGOR\nWAVES " : "# ", file);
    std::fputs(namesLine(kIsothermNames, kColumns, sfx).c_str(), file);
    if (format == kIgorText)
      std::fputs("BEGIN\n", file);
  }
  calculate_isotherm(file, t, V1, V2, 1000, direction, format, array, bothBranches);
  if (file && errorflag) {
    discardWrittenFile(file);  // no stable point: an earlier curve stays
  } else if (file) {
    if (format == kIgorText)
      std::fputs("END\n", file);
    if (!closeWrittenFile(file, name))
      errorflag = 1;
  }
}

// ---- Isochors ----------------------------------------------------------------------------------

void FluidPhase::calculate_isochor(std::FILE* file, double v, double T1, double T2, int steps,
                                   char format, CurveArray* array)
{
  errorflag = 1;  // until a point is written
  clearCurveEnd();
  const double ratio = std::pow(T2 / T1, 1.0 / steps);
  volume(v);
  const std::string curve = formatC("Isochor at %.15g cm3/mol", printable(1e6 * v));
  CurveGap gap(curve, "T", "K");
  // the state at t computed; false where the model refuses to compute it
  auto compute = [&](double t) {
    temperature(t);
    return !calculationFails(*this, [&] {
      calculate_fugacities();
      calculate_state_functions();
    });
  };
  // whether the state at t is a row: computed, stable and a phase (judged without a note)
  auto holds = [&](double t) {
    return compute(t) && dPdV < 0 && whyNoRowWhereStable(*this).empty();
  };
  // why the state at t has no row, as the trace below says it (empty for a row, or for a state
  // the curve ends at)
  auto whyNoRow = [&](double t) -> GapWhy {
    if (!compute(t))
      return whyNoRowWhereUncomputed(*this);
    if (!(dPdV < 0))
      return CurveGap::kNoPhase;
    return whyNoRowWhereStable(*this);
  };
  auto writeRow = [&]() {
    if (gap.rowFollows())
      writeCurveBreak(file, format, array, kColumns);
    const CaloricValues c = caloricValues(*this);
    const double row[kColumns] = {T, 1e-5 * P, A,       H,             U,
                                  S, G,        c.Cv,    c.Cp,          dPdV,
                                  1e6 * V,     0.001 * U / M, 0.001 * H / M};
    // Cv, Cp and dP/dV in their fixed decimals where those are held, else in the digits
    // they hold within the same width
    const HeldCaloric h = heldCaloric(*this, c, format);
    int digits[kColumns];
    std::fill(std::begin(digits), std::end(digits), 17);
    digits[7] = h.cvDigits;
    digits[8] = h.cpDigits;
    digits[9] = h.dPdVDigits;
    const char* formats[kColumns];
    std::copy(std::begin(kIsochorFormats), std::end(kIsochorFormats), formats);
    const std::string zero = formatC("\t%%12.%df", h.zeroDecimals);
    if (h.zeroDecimals >= 0)
      formats[9] = zero.c_str();
    double shown[kColumns];
    std::copy(std::begin(row), std::end(row), shown);
    if (isTextForm(format)) {
      shown[8] = h.Cp;
      shown[9] = h.dPdV;
    }
    emit(file, format, array, shown, kColumns, formats, digits);
    errorflag = 0;
  };
  // the volume as a console reads it back from the row (cm3/mol)
  const double printedV = 1e-6 * (1e6 * v);
  // A step between a row and a point of no row (no phase, or a state the model cannot
  // compute, `why`) crosses the end of the phase: the crossing bisected until the two ends
  // are neighbouring doubles, a row at the nearest end that holds and that TV serves (never
  // the spinodal itself, dP/dV 0 to rounding), and the gap from (or up to) the other. The phase
  // is left at t, its state computed again.
  double rowT = 0, skippedT = 0;  // the last row's temperature, and the last skipped one after it
  GapWhy skippedWhy;              // why that one has no row
  // The stretches from `from` (of `fromWhy`) to t (of `why`): each change of reason between them
  // bisected to where it lies, each stretch said from its first state with that state's reason.
  // The phase is left at t.
  auto sayTheChanges = [&](double from, const GapWhy& fromWhy, double t, const GapWhy& why) {
    skipTheChangesOfReason(gap, from, fromWhy, t, why, whyNoRow, [](double x) { return x; });
    compute(t);
  };
  auto rowAtTheCrossing = [&](double held, double lost, double t, const GapWhy& why) {
    CrossingBracket b = bisectTheCrossing(held, lost, holds);
    // a bound of the model's range is the crossing itself (its states hold a few ulps past it)
    for (const double bound : {rangeTmin, rangeTmax})
      if (bound > 0 && std::fabs(b.held - bound) <= 16 * DBL_EPSILON * bound && holds(bound))
        b.held = bound;
    // the stretch's end at the crossing, said with the reason of its own state there
    GapWhy atLost = whyNoRow(b.lost);
    if (atLost.empty())
      atLost = why;
    // a stretch up to the crossing whose reason changes on its way: said to where it changes
    if (skippedT > 0 && atLost != skippedWhy)
      sayTheChanges(skippedT, skippedWhy, b.lost, atLost);
    const double row =
        b.held == held ? std::nan("") : servedRowNear(b.held, held, [&](double x) {
          if (!holds(x))
            return false;
          const bool served = tvServes(*this, x, printedV);
          volume(v);
          return served && holds(x);
        });
    if (!std::isnan(row)) {
      if (b.lost > b.held) {
        writeRow();
        gap.skip(b.lost, atLost);
      } else {
        gap.skip(b.lost, atLost);
        writeRow();
      }
    } else {
      gap.skip(b.lost, atLost);
    }
    compute(t);
    return std::make_pair(b.lost, atLost);
  };
  auto skip = [&](double t, const GapWhy& why) {
    if (rowT > 0 && skippedT == 0)
      std::tie(skippedT, skippedWhy) = rowAtTheCrossing(rowT, t, t, why);
    // stretches of different reasons: the step between them bisected to where the reason
    // changes, each stretch said to its end
    if (skippedT > 0 && why != skippedWhy)
      sayTheChanges(skippedT, skippedWhy, t, why);
    gap.skip(t, why);
    skippedT = t;
    skippedWhy = why;
  };
  T = T1;
  for (int i = 0; i <= steps; ++i, T *= ratio) {
    const double t = i > 0 && i == steps ? T2 : T;  // the last one T2 itself
    if (!compute(t)) {
      // no state of the model: no row, the stretch said with its reason
      skip(t, whyNoRowWhereUncomputed(*this));
      continue;
    }
    if (!(dPdV < 0)) {
      skip(t, CurveGap::kNoPhase);
      continue;
    }
    // a state between the spinodals or refused is a stretch without rows, and the isochor
    // goes on to its next served state
    if (const GapWhy why = whyNoRowWhereStable(*this); !why.empty()) {
      skip(t, why);
      continue;
    }
    if (skippedT > 0)
      rowAtTheCrossing(t, skippedT, t, skippedWhy);
    writeRow();
    rowT = t;
    skippedT = 0;
  }
  gap.close();
}

void FluidPhase::calculate_simplified_isochor(std::FILE* file, double v, double T1, double T2,
                                              int steps, char format, CurveArray* array)
{
  errorflag = 1;  // until a point is written
  const double ratio = std::pow(T2 / T1, 1.0 / steps);
  volume(v);
  T = T1;
  bool skipped = false;  // a state of no row since the last row
  for (int i = 0; i <= steps; ++i, T *= ratio) {
    temperature(i > 0 && i == steps ? T2 : T);  // the last one T2 itself
    if (calculationFails(*this, [&] { calculate_pressure(); })) {
      skipped = errorflag == 0;  // no state of the model: no row, and a break after a row
      continue;
    }
    if (skipped)
      writeCurveBreak(file, format, array, 2);
    skipped = false;
    const double row[2] = {T, 1e-5 * P};
    emit(file, format, array, row, 2, kSimplifiedIsochorFormats);
    errorflag = 0;
  }
}

void FluidPhase::calculateTheIsochor(double v, double T1, double T2, int simplified, char format,
                                     const char* suffix, CurveArray* array)
{
  // no state on a volume that is not positive: the previous curve's file stays as it is
  if (!(v > 0) || !std::isfinite(v) || v <= getVolumeMinimum()) {
    CNumericLocale c;
    std::fprintf(stderr, "Isochor: the volume %g m3/mol is no state; nothing written\n",
                 printable(v));
    errorflag = 1;
    return;
  }
  // about one point a kelvin: T2 - T1 truncated toward zero, and at least one step over a
  // range shorter than a kelvin, so that its two ends are both points
  const double span = T2 - T1;
  if (std::isnan(span) || span > 1e6) {
    std::fprintf(stderr, "Isochor: no temperature range of at most 1e6 K from T1 to T2\n");
    errorflag = 1;
    return;
  }
  const int steps = span <= -1 ? -1 : span > 0 ? std::max(1, static_cast<int>(span)) : 0;

  const char* sfx = suffix ? suffix : "";
  std::FILE* file = nullptr;
  std::string name;
  if (isTextForm(format)) {
    file = openFileWithSuffix("isoc", sfx, "w", name);
    if (!file) {
      errorflag = 1;
      return;
    }
    if (format == kIgorText) {
      std::fputs("IGOR\nWAVES ", file);
      std::fputs(simplified ? namesLine(kIsochorNames, 2, sfx).c_str()
                            : namesLine(kIsochorNames, kColumns, sfx).c_str(),
                 file);
      std::fputs("BEGIN\n", file);
    } else {
      // the table header carries the mark "# " twice
      std::fputs("# ", file);
      if (simplified) {
        std::fprintf(file, "# %12s\t%12s\n", "T(1)", "P(2)");
      } else {
        std::string line = "#";
        for (int k = 0; k < kColumns; ++k)
          line += formatC(k == 0 ? " %12s" : "\t%12s",
                          (std::string(kIsochorNames[k]) + "(" + std::to_string(k + 1) + ")")
                              .c_str());
        std::fputs((line + "\n").c_str(), file);
      }
    }
  }

  if (simplified)
    calculate_simplified_isochor(file, v, T1, T2, steps, format, array);
  else
    calculate_isochor(file, v, T1, T2, steps, format, array);

  if (file && errorflag) {
    discardWrittenFile(file);  // no stable point: an earlier curve and its script stay
    return;
  }
  if (file) {
    if (format == kIgorText)
      std::fputs("END\n", file);
    if (!closeWrittenFile(file, name))
      errorflag = 1;
  }
  if (format == kTextTable)
    writeIsochorScript(name, M / V, M, simplified == 0);
}

// ---- Isobars -----------------------------------------------------------------------------------

void FluidPhase::calculate_TV_isobar(double p, double T0, double V0, double tMin, double tMax,
                                     double vMin, double vMax, double dT, double dV, char stop,
                                     char format, const char* suffix, CurveArray* array)
{
  clearCurveEnd();
  const char* sfx = suffix ? suffix : "";
  std::string name;
  std::FILE* file = nullptr;
  if (isTextForm(format)) {
    const auto checked = fileNameWithSuffix("isob", sfx);
    if (!checked) {
      errorflag = 1;
      return;
    }
    name = *checked;
  }

  // the ratio of the nominal steps decides between steps in T and in V
  const double r0 = dV / dT;
  const double savedVl0 = Vl0, savedVv0 = Vv0;

  pressure(p);
  temperature(T0);
  volume(V0);
  Vl0 = V0;
  calculate_molar_volume();
  if (errorflag) {
    // T at V0 and p, from T0
    temperature(T0);
    volume(V0);
    calculate_temperature();
  }
  if (errorflag) {
    CNumericLocale c;
    noteCurveEnd(formatC("Isobar %lf : calculation failure", printable(p)));
  }

  if (isTextForm(format)) {
    file = openWrittenFile(name);
    if (!file) {
      Vl0 = savedVl0;
      Vv0 = savedVv0;
      errorflag = 1;
      return;
    }
    if (format == kIgorText) {
      std::fputs("IGOR\nWAVES ", file);
      std::fputs(namesLine(kIsobarNames, kColumns, sfx).c_str(), file);
      std::fputs("BEGIN\n", file);
    } else {
      std::string line = "#";
      for (int k = 0; k < kColumns; ++k)
        line += formatC(k == 0 ? " %10s" : "\t%12s",
                        (std::string(kIsobarNames[k]) + "(" + std::to_string(k + 1) + ")")
                            .c_str());
      std::fputs((line + "\n").c_str(), file);
    }
  }

  const std::string curve = formatC("Isobar at %.15g bar", printable(p));
  CurveGap gap(curve, "T", "K");
  long rows = 0;
  // Below the critical pressure the loop between the branches holds Vc; near Pc it is narrower
  // than a step in V, which can land inside it or on the other branch. Found at the first step
  // that reaches Vc: 0 not yet known, 1 the loop holds it, -1 it does not.
  int loopHoldsVc = 0;
  const auto passesTheLoop = [&](double from, double tFrom) {
    if (!eitherSideOfTheCriticalVolume(*this, from, V))
      return false;
    if (loopHoldsVc == 0)
      loopHoldsVc = isobarRisesAtTheCriticalVolume(*this, p, tFrom) ? 1 : -1;
    return loopHoldsVc > 0;
  };
  while (errorflag == 0 && tMin <= T && T <= tMax && vMin < V && V < vMax) {
    holdThePressure(*this);
    calculate_fugacities();
    dVdT = -dPdT / dPdV;
    calculate_state_functions();
    const double slope = dVdT;

    if (dPdV < 0) {
      const double f = fugacity[0];
      const CaloricValues c = caloricValues(*this);
      const HeldCaloric h = heldCaloric(*this, c, format);
      const double fileRow[kColumns] = {1e6 * V,   T,    1e-5 * P,  0.001 * A, 0.001 * H,
                                        0.001 * U, S,    0.001 * G, h.Cv,      h.Cp,
                                        1e-5 * f,  f / P, c.JT};
      int digits[kColumns];
      std::fill(std::begin(digits), std::end(digits), 17);
      digits[8] = h.cvDigits;
      digits[9] = h.cpDigits;
      const double arrayRow[kColumns] = {1e6 * V, T,    1e-5 * P, A,        H,     U, S,
                                         G,       c.Cv, c.Cp,     1e-5 * f, M / V, c.JT};
      // judged as the isotherm's and isochor's points are: a state TV refuses has no row, the
      // stretch said with why, and the isobar goes on
      if (const GapWhy why = whyNoRowWhereStable(*this); !why.empty()) {
        gap.skip(T, why);
      } else {
        if (gap.rowFollows())
          writeCurveBreak(file, format, array, kColumns);
        emit(file, format, array, isTextForm(format) ? fileRow : arrayRow, kColumns,
             kIsobarFormats, digits);
        ++rows;
      }
    } else if (stop) {
      break;
    } else {
      gap.skip(T);
    }
    if (rows >= kMaximumCurvePoints) {
      std::fprintf(stderr, "Isobar: stopped after the most points a curve has\n");
      errorflag = 1;
      break;
    }

    // without a finite non-zero step in T and in V the isobar would stay at this point
    if (!(dT != 0 && dV != 0 && std::isfinite(dT) && std::isfinite(dV))) {
      std::fprintf(stderr, "Isobar: no step in T or in V, the isobar ends at its first point\n");
      errorflag = 1;
      break;
    }
    const int mode = std::fabs(r0) > std::fabs(slope) ? 1 : 2;  // 1: step in T, 2: in V
    const double Tl = T, Vlast = V;
    // keep the direction of travel along the isobar
    if ((slope > 0 && dV * dT < 0) || (slope < 0 && dV * dT > 0)) {
      if (mode == 1)
        dV = -dV;
      else
        dT = -dT;
    }
    double s = 1;
    auto step = [&]() {
      if (mode == 1) {
        const double v = Vlast + slope * s * dT;
        temperature(Tl + s * dT);
        volume(v);
        pressure(p);
        set_initial_volume(v);
        calculate_molar_volume();
        // A step in T moves V by at most a nominal volume step along the branch; a volume
        // further from the linear prediction is a root of the other branch. Where the curve
        // stops at the first unstable point, reaching the other branch means the branch ended
        // at its spinodal: the step fails.
        if (stop && errorflag == 0 && std::fabs(V - v) > std::fabs(dV))
          errorflag = 1;
      } else {
        temperature(Tl + s * dV / slope);
        volume(Vlast + s * dV);
        pressure(p);
        calculate_temperature();
        // a step in V that lands past the spinodal (dP/dV >= 0, left by the solve's last
        // evaluation at T) fails as well: the branch ends within a step of its spinodal
        if (stop && errorflag == 0 && !(dPdV < 0))
          errorflag = 1;
      }
      // a step over the loop lands on the other branch
      if (stop && errorflag == 0 && passesTheLoop(Vlast, Tl))
        errorflag = 1;
    };
    step();
    bool branchEnded = false;
    for (int halvings = 0; errorflag != 0;) {
      // bounded: after so many halvings the trace ends with errorflag set
      if (++halvings > kMaximumHalvings)
        break;
      errorflag = 0;
      s /= 2;
      step();
      if (s < kSmallestStep && stop) {
        // no way on along this branch: it ends here, within a step of its spinodal
        branchEnded = errorflag != 0;
        if (branchEnded)
          break;
      } else if (s < kSmallestStep) {
        // try the other branch: the phase keeps the kind it is switched to
        pressure(p);
        set_the_phase_as(phaseKind == kLiquid ? kVapour : kLiquid);
        errorflag = 0;
        step();
      }
    }
    if (branchEnded) {
      errorflag = 0;
      break;
    }
    // a step too small to move the state would repeat this point for ever
    if (errorflag == 0 && T == Tl && V == Vlast) {
      CNumericLocale c;
      std::fprintf(stderr, "Isobar: the step no longer moves T = %g K, V = %g m3/mol\n",
                   printable(T), printable(V));
      errorflag = 1;
    }
  }
  gap.close();

  if (file && rows == 0) {
    discardWrittenFile(file);  // no point: an earlier curve stays
  } else if (file) {
    if (format == kIgorText)
      std::fputs("END\n", file);
    if (!closeWrittenFile(file, name))
      errorflag = 1;
  }
  // an isobar of no point is a failure
  if (rows == 0)
    errorflag = 1;
  Vl0 = savedVl0;
  Vv0 = savedVv0;
}

}  // namespace kaldux
