// IFP: the tie lines of a ternary at fixed temperature and pressure, traced by moving the bulk
// composition from the middle of the last tie line in a direction of the composition triangle.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/fluid/CurveLimits.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/vle/IFP.h"
#include "kaldux/vle/PhaseStability.h"

namespace kaldux {

namespace {

constexpr double kSmallestStepFactor = 1e-4;
constexpr int kMostRows = 100000;
// A tie line whose middle moves less than this share of the bulk step makes no progress: the
// bulk then moves along the tie lines, which close in on the one that points along the
// direction, and the trace would creep towards it without end.
constexpr double kLeastProgress = 1e-2;
// How far a fraction of a solved tie line may lie beyond [0, 1]: the solve's resolution; such a
// fraction is written as the bound.
constexpr double kFractionTolerance = 1e-8;

// Trial compositions of the stability test of a tie line: steps of 0.1 in the triangle.
constexpr int kTrialSteps = 10;

// A fraction within the tolerance of [0, 1] as that bound.
double bounded(double c)
{
  return std::clamp(c, 0.0, 1.0);
}

// The change of the bulk composition for a step s towards component `direction`.
void directionStep(int direction, double s, double d[3])
{
  for (int i = 0; i < 3; ++i)
    d[i] = i == direction ? s : -s / 2;
}

// The three fractions of a phase, each within [0, 1], in the "C" format.
std::string fractionsOf(const double* w)
{
  return formatC("(%g, %g, %g)", printable(bounded(w[0])), printable(bounded(w[1])),
                 printable(bounded(w[2])));
}

// The phase below the plane of a tie line, said.
std::string whereBelow(const TernaryTrial& third)
{
  return formatC("a %s of composition %s has a Gibbs energy %.3g RT below its tangent plane",
                 third.kind == kLiquid ? "liquid" : "vapour", fractionsOf(third.w).c_str(),
                 printable(-third.distance));
}

// A stretch of metastable tie lines of a trace.
struct MetastableStretch {
  bool open = false;
  std::vector<double> stableX, stableY;  // the last tie line written before it
  std::vector<double> firstX, firstY, lastX, lastY;
  TernaryTrial lowest;  // the phase lowest below its tie lines
};

// The stretch said on stderr, with the first tie line written after it (none where the diagram
// ends in it).
void sayMetastableStretch(const MetastableStretch& s, const std::vector<double>* nextX,
                          const std::vector<double>* nextY)
{
  CNumericLocale c;
  const std::string after =
      nextX ? formatC(", and goes on from the tie line x = %s, y = %s",
                      fractionsOf(nextX->data()).c_str(), fractionsOf(nextY->data()).c_str())
            : std::string(", and ends there");
  std::fprintf(stderr,
               "The ternary diagram: past the tie line x = %s, y = %s the tie lines, from x = "
               "%s, y = %s to x = %s, y = %s, are metastable: %s (the lowest of them). A "
               "three-phase region lies there; the diagram writes none of them%s\n",
               fractionsOf(s.stableX.data()).c_str(), fractionsOf(s.stableY.data()).c_str(),
               fractionsOf(s.firstX.data()).c_str(), fractionsOf(s.firstY.data()).c_str(),
               fractionsOf(s.lastX.data()).c_str(), fractionsOf(s.lastY.data()).c_str(),
               whereBelow(s.lowest).c_str(), after.c_str());
}

// What the stability tests of a trace keep: the wells of the last full search and the tie
// line it was made at, and the trial phases evaluated.
struct StabilityWatch {
  std::vector<TernaryTrial> wells;
  TernaryTrialCache trials;
  double x[3] = {0, 0, 0}, y[3] = {0, 0, 0};
  bool searched = false;
};

// A tie line this far (sum of |dx_i| and |dy_i|) from the last full search is searched in full;
// nearer, its plane lies close to that one's, and only the wells found there are followed down.
constexpr double kSearchedAgainAfter = 0.05;

// The phase lowest below the tangent plane of the tie line the models hold (a distance of 0
// where none is): trials of the liquid's model as liquids, of the vapour's as vapours; near
// the last full search, the lowest in the wells found there. The models are put back at the
// tie line.
TernaryTrial phaseBelowTheTieLine(IFP& e, StabilityWatch& watch)
{
  FluidPhase &L = *e.liquid, &V = *e.vapour;
  // the state both models hold, each described (vapour first), as the solve evaluates it
  const auto describe = [&] {
    e.apply_conditions();
    V.describe();
    L.describe();
    return V.errorflag == 0 && L.errorflag == 0;
  };
  if (!describe())
    return {};
  double lnf[3];
  for (int i = 0; i < 3; ++i)
    lnf[i] = std::log(L.fugacity[i]);
  const std::vector<OwnTernaryPhase> own = {{{L.x[0], L.x[1], L.x[2]}, L.V},
                                            {{V.x[0], V.x[1], V.x[2]}, V.V}};
  double moved = 0;
  for (int i = 0; i < 3; ++i)
    moved += std::fabs(L.x[i] - watch.x[i]) + std::fabs(V.x[i] - watch.y[i]);
  const int kinds[2] = {L.phaseKind, V.phaseKind};
  const double Pbar = e.P * 1e-5;
  TernaryTrial lowest;
  if (watch.searched && moved <= kSearchedAgainAfter) {
    // no wells to follow: no trial, and the models hold the tie line still
    if (watch.wells.empty())
      return {};
    lowest = lowestTernaryTrialIn(L, V, e.T, Pbar, lnf, own, watch.wells, &watch.trials);
  } else {
    for (int i = 0; i < 3; ++i) {
      watch.x[i] = own[0].x[i];
      watch.y[i] = own[1].x[i];
    }
    watch.searched = true;
    lowest = lowestTernaryTrial(L, V, e.T, Pbar, lnf, own, kTrialSteps, &watch.wells,
                                &watch.trials);
  }
  L.set_the_phase_as(kinds[0]);
  V.set_the_phase_as(kinds[1]);
  describe();
  return lowest;
}

}  // namespace

void IFP::calculate_derivatives3(double* out)
{
  if (n_components != 3 || !hasModels())
    return;
  const FluidPhase &L = *liquid, &V = *vapour;
  // unknowns dx1, dx2, dy0, dy1, dy2 per unit x0 at fixed T and P
  std::vector<std::vector<double>> rows(5, std::vector<double>(5, 0.0));
  std::vector<double> rhs(5, 0.0), u;
  for (int i = 0; i < 3; ++i) {
    rows[static_cast<size_t>(i)] = {-L.dfugacitydx[i][1], -L.dfugacitydx[i][2],
                                    V.dfugacitydx[i][0], V.dfugacitydx[i][1],
                                    V.dfugacitydx[i][2]};
    rhs[static_cast<size_t>(i)] = L.dfugacitydx[i][0];
  }
  rows[3] = {1, 1, 0, 0, 0};
  rhs[3] = -1;
  rows[4] = {0, 0, 1, 1, 1};
  if (!solveTieLine(rows, rhs, u))
    return;
  for (int k = 0; k < n_equations; ++k)
    out[k] = 0;
  out[4] = 1;
  for (size_t k = 0; k < 5; ++k)
    out[5 + k] = u[k];
}

void IFP::estimate_next_state3()
{
  calculate_derivatives3(dU.data());
  x_last = x_start;
  y_last = y_start;
  recordTieLineDerivatives();
  dP_last = 0;
}

void IFP::calculate_an_isobaric_isothermal_diagram(double t, double p, double step,
                                                   const char* name, int direction,
                                                   std::FILE* file)
{
  if (n_components != 3 || !hasModels())
    return;
  if (direction < 0 || direction > 2 || !stepMoves(step, 1)) {
    std::fprintf(stderr, "calculate_an_isobaric_isothermal_diagram: direction %d and step %g: "
                         "the direction is 0, 1 or 2 and the step a number that moves the "
                         "point, nothing traced\n",
                 direction, printable(step));
    error_flag = kVLENoConvergence;
    return;
  }
  estimate_mode = 3;
  std::string path;
  std::FILE* out = file ? file : openFileWithSuffix("ter", name ? name : "", "wt", path);
  if (!out)
    return;
  // the caller's stream stays open; a file of our own is put in place once the diagram is traced
  auto finish = [&](bool traced) {
    if (file)
      return;
    if (traced)
      closeWrittenFile(out, path);
    else
      discardWrittenFile(out);  // no start: an earlier diagram stays
  };
  newton->set_printing_flag(0);
  CNumericLocale c;
  const std::string tag = igorSafeName(name ? name : "", "the name");
  const char* s = tag.c_str();
  std::fprintf(out, "IGOR\nWAVES %5s%s %11s%s ", "T", s, "P", s);
  for (const char* phase : {"x", "y"})
    for (int i = 0; i < 3; ++i)
      std::fprintf(out, "%10s%1d%s ", phase, i, s);
  std::fprintf(out, "%11s%s %11s%s %11s%s\nBEGIN\n", "Vl", s, "Vv", s, "i", s);

  if (first_initialization == 2 || first_initialization == 0) {
    set_type_of_problem(12);
    set_the_temperature(t);
    set_the_pressure(p);
    if (first_initialization == 0)
      nV = nL = 0.5;
  }
  for (int i = 0; i < 3; ++i)
    composition(i, (x_start[static_cast<size_t>(i)] + y_start[static_cast<size_t>(i)]) / 2);
  if (!solveStartingPoint("Can't find a starting point for the curve\n")) {
    finish(false);
    return;
  }
  // a starting tie line that a third phase undercuts is metastable: no diagram from it
  StabilityWatch watch;
  if (const TernaryTrial t = phaseBelowTheTieLine(*this, watch); t.distance < kPhaseUndercut) {
    CNumericLocale c;
    std::fprintf(stderr, "The ternary diagram: the starting tie line x = %s, y = %s is "
                         "metastable: %s; nothing traced\n",
                 fractionsOf(x.data()).c_str(), fractionsOf(y.data()).c_str(),
                 whereBelow(t).c_str());
    error_flag = kVLENoStartingPoint;
    finish(false);
    return;
  }

  // the phase amounts the next tie line starts from: those of the last one solved (the amounts
  // before the first solve may be none at all)
  double savedL = nL, savedV = nV;
  int row = 0;
  auto writeRow = [&] {
    std::fprintf(out,
                 "%#12lg %#12lg %#12lg %#12lg %#12lg %#12lg %#12lg %#12lg %#12lg %#12lg %12d\n",
                 printable(T), printable(P * 1e-5), printable(bounded(x[0])),
                 printable(bounded(x[1])), printable(bounded(x[2])), printable(bounded(y[0])),
                 printable(bounded(y[1])), printable(bounded(y[2])), printable(liquid->V * 1e6),
                 printable(vapour->V * 1e6), row);
  };
  writeRow();
  // the console shows the fractions the file holds
  std::printf("%#12lg %#12lg %#12lg %#12lg %#12lg %#12lg \n", printable(bounded(x[0])),
              printable(bounded(x[1])), printable(bounded(x[2])), printable(bounded(y[0])),
              printable(bounded(y[1])), printable(bounded(y[2])));

  nL = nV = 0.5;
  std::vector<double> base = z;
  for (int i = 0; i < 3; ++i)
    composition(i, (x[static_cast<size_t>(i)] + y[static_cast<size_t>(i)]) / 2);
  set_initialization_flag(0);
  P_start = P;
  T_start = T;
  x_start = x_last = x;
  y_start = y_last = y;
  double lambda = 1;
  // A stretch of tie lines that a third phase undercuts (a three-phase region, crossed along
  // the metastable continuation of the tie lines): the steps close in on where it begins, the
  // tie lines in it are followed but not written, and the trace goes on past it. Its first
  // and last tie line (x, y), the last one written before it, the phase lowest below them.
  MetastableStretch stretch;
  double lambdaBefore = 0;  // the step factor before closing in on a stretch
  int solved = 0;           // tie lines followed, written or not
  while (error_flag == 0 && row < kMostRows && solved < kMostRows) {
    x_start = x_last;
    y_start = y_last;
    bool inside = true;
    for (size_t i = 0; i < 3; ++i)
      inside = inside && x_start[i] >= 0 && x_start[i] <= 1 && y_start[i] >= 0 && y_start[i] <= 1;
    if (!inside)  // halving changes nothing here: the diagram ends
      break;
    nL = savedL;
    nV = savedV;
    double d[3];
    directionStep(direction, lambda * step, d);
    for (int i = 0; i < 3; ++i)
      composition(i, base[static_cast<size_t>(i)] + d[i]);
    set_initialization_flag(0);
    initialize();
    if (error_flag == 0)
      solveEquilibrium();
    if (error_flag != 0) {
      lambda /= 2;
      if (lambda > kSmallestStepFactor) {
        error_flag = 0;
      } else if (one_phase_met) {
        // the phases became one: the diagram ends at the plait point, as it should
        reportCriticalEnd("The ternary diagram");
        error_flag = 0;
        break;
      } else {
        std::fprintf(stderr, "The ternary diagram: no next tie line is found; the diagram "
                             "stops\n");
      }
      continue;
    }
    // a tie line with a phase outside the triangle: the bulk has passed its edge
    bool inTriangle = true;
    for (size_t i = 0; i < 3; ++i)
      for (double c : {x[i], y[i]})
        inTriangle = inTriangle && c >= -kFractionTolerance && c <= 1 + kFractionTolerance;
    if (!inTriangle) {
      lambda /= 2;
      if (lambda > kSmallestStepFactor)
        continue;
      std::fprintf(stderr, "The ternary diagram: the next tie line leaves the triangle; the "
                           "diagram ends at its edge\n");
      break;
    }
    double moved = 0;
    for (size_t i = 0; i < 3; ++i)
      moved += std::fabs((x[i] + y[i]) / 2 - base[i]);
    if (moved < kLeastProgress * 2 * std::fabs(lambda * step))  // 2|s|: the bulk step's length
      break;
    // a tie line that a third phase undercuts is metastable
    const TernaryTrial t = phaseBelowTheTieLine(*this, watch);
    const bool metastable = t.distance < kPhaseUndercut;
    if (metastable && !stretch.open && lambda / 2 > kSmallestStepFactor) {
      if (lambdaBefore == 0)
        lambdaBefore = lambda;
      lambda /= 2;
      continue;
    }
    ++solved;
    if (metastable) {
      if (!stretch.open) {
        stretch = {true, x_last, y_last, x, y, x, y, t};
        lambda = lambdaBefore > 0 ? lambdaBefore : lambda;
        lambdaBefore = 0;
      }
      stretch.lastX = x;
      stretch.lastY = y;
      if (t.distance < stretch.lowest.distance)
        stretch.lowest = t;
      // followed as the base of the next step, not written
      x_last = x;
      y_last = y;
      savedL = nL;
      savedV = nV;
      for (size_t i = 0; i < 3; ++i)
        base[i] = (x[i] + y[i]) / 2;
      continue;
    }
    if (stretch.open) {
      sayMetastableStretch(stretch, &x, &y);
      stretch.open = false;
    }
    x_last = x;
    y_last = y;
    savedL = nL;
    savedV = nV;
    ++row;
    writeRow();
    std::printf("%#12lg %#12lg %#12lg %#12lg %#12lg %#12lg %#12lg %#12lg %#12lg\n",
                printable(liquid->V * 1e6), printable(vapour->V * 1e6), printable(bounded(x[0])),
                printable(bounded(x[1])), printable(bounded(x[2])), printable(bounded(y[0])),
                printable(bounded(y[1])), printable(bounded(y[2])), printable(nL));
    for (size_t i = 0; i < 3; ++i)
      base[i] = (x[i] + y[i]) / 2;
  }
  if (stretch.open)
    sayMetastableStretch(stretch, nullptr, nullptr);
  std::fprintf(out, "END\n");
  finish(true);
}

}  // namespace kaldux
