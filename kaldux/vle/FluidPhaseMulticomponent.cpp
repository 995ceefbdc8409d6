// FluidPhase: flash and bubble points of any number of components, one phase playing the liquid
// and the vapour in turn on the phase's system solver, and ternary flash diagrams. The free
// fractions are those of components 1..n-1, component 0 taking up the rest: along x_k the
// fugacities change by D_k f_i = df_i/dx_k - df_i/dx_0 - (v_k - v_0) df_i/dV (the derivatives
// at constant T and P, v_k = (dV/dx_k)_T,P) and the pressure by D_k P = dP/dx_k - dP/dx_0 at
// constant T and V.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/fluid/CurveLimits.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/fluid/MovedRows.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/vle/PhaseStability.h"
#include "kaldux/vle/PolishedPoint.h"

namespace kaldux {

namespace {

// One side of a two-phase state of n components.
struct Side {
  std::vector<double> f;                // fugacities, Pa
  std::vector<double> dfdV;             // at constant T and composition
  std::vector<std::vector<double>> Df;  // [i][k - 1] along the free fraction k, T and V held
  std::vector<double> DP;               // [k - 1]
  double P = 0, dPdV = 0;
};

// The phase as the kind at composition c and volume V; false, evaluating nothing, at or below
// the covolume of that composition.
bool evaluateSide(FluidPhase& p, int kind, const std::vector<double>& c, double V, Side& s)
{
  const int n = p.n;
  p.set_the_phase_as(kind);
  for (int i = 0; i < n; ++i)
    p.composition_of_component(i, c[static_cast<size_t>(i)]);
  p.volume(V);
  if (V <= p.getVolumeMinimum())
    return false;
  p.calculate_pressure();
  p.calculate_fugacities();
  const auto m = static_cast<size_t>(n);
  s.f.assign(p.fugacity, p.fugacity + n);
  s.dfdV.assign(p.dfugacitydV, p.dfugacitydV + n);
  s.Df.assign(m, std::vector<double>(m - 1));
  s.DP.assign(m - 1, 0.0);
  for (int k = 1; k < n; ++k) {
    const double dv = p.dVdx[k] - p.dVdx[0];
    for (int i = 0; i < n; ++i)
      s.Df[static_cast<size_t>(i)][static_cast<size_t>(k - 1)] =
          p.dfugacitydx[i][k] - p.dfugacitydx[i][0] - dv * p.dfugacitydV[i];
    s.DP[static_cast<size_t>(k - 1)] = p.dPdx[k] - p.dPdx[0];
  }
  s.P = p.P;
  s.dPdV = p.dPdV;
  return true;
}

// The tolerance of a mole fraction beyond [0, 1] in a trial: what the solves take for 0 or 1.
constexpr double kFractionTolerance = 1e-8;
// Flashes of one ternary diagram at most.
constexpr int kMostTernaryPoints = 100000;

bool fractionInside(double c)
{
  return c >= -kFractionTolerance && c <= 1 + kFractionTolerance;
}

// The n fractions from the n - 1 free ones at U[first..]; false for one, component 0's
// included, outside [-1e-8, 1 + 1e-8].
bool readFractions(const double* U, int first, int n, std::vector<double>& c)
{
  c.assign(static_cast<size_t>(n), 0.0);
  double sum = 0;
  for (int k = 1; k < n; ++k) {
    const double v = U[first + k - 1];
    if (!fractionInside(v))
      return false;
    c[static_cast<size_t>(k)] = v;
    sum += v;
  }
  c[0] = 1 - sum;
  return fractionInside(c[0]);
}

// A fraction as a row of the diagram holds it: within the solves' tolerance of 0 or 1, that
// value.
double writtenFraction(double c)
{
  return c < 0 ? 0 : c > 1 ? 1 : c;
}

// Whether the bulk z lies on the tie line from x to y between its ends: the vapour fraction of
// the lever rule, taken on the component the phases differ most in, within [0, 1].
bool bulkBetweenPhases(int n, const double* x, const double* y, const double* z)
{
  int c = 0;
  for (int i = 1; i < n; ++i)
    if (std::fabs(y[i] - x[i]) > std::fabs(y[c] - x[c]))
      c = i;
  const double vapour = (z[c] - x[c]) / (y[c] - x[c]);
  return vapour >= -kFractionTolerance && vapour <= 1 + kFractionTolerance;
}

bool volumesRefused(double Vl, double Vv, double closest)
{
  return Vl < 0 || Vv < 0 || std::fabs((Vl - Vv) / Vl) < closest || Vl > Vv;
}

// Whether the solved point is an equilibrium of two phases: a positive pressure, and a liquid
// and a vapour each of which can exist (PhaseStability.h), not one phase taken twice. The phase
// is left at the vapour of the point, its pressure the point's.
bool twoPhasesAtPositivePressure(FluidPhase& p)
{
  if (!(p.P > 0) || !std::isfinite(p.P) || volumesRefused(p.Vl, p.Vv, 1e-4))
    return false;
  const double P = p.P;
  auto canExist = [&p](int kind, const double* c, double V) {
    Side side;
    p.errorflag = 0;
    return evaluateSide(p, kind, std::vector<double>(c, c + p.n), V, side) &&
           p.errorflag == 0 && isStablePhase(p);
  };
  const bool liquid = canExist(kLiquid, p.xl, p.Vl);
  const bool vapour = canExist(kVapour, p.xv, p.Vv);
  p.P = P;
  return liquid && vapour;
}

// Why a flash or bubble point was not found.
constexpr char kNotConverged[] = "the solve did not converge";
constexpr char kNotSettled[] =
    "the solve's point did not settle to the precision of an equilibrium";
constexpr char kNoTwoPhases[] =
    "the solve ended on no two distinct phases that can exist at a positive pressure";

// Mole fractions as a message names them: "(0.7, 0.3)".
std::string fractionsText(const std::vector<double>& fractions)
{
  std::string text = "(";
  for (size_t i = 0; i < fractions.size(); ++i)
    text += (i ? ", " : "") + formatC("%g", printable(fractions[i]));
  return text + ")";
}

}  // namespace

// ---- Residuals -------------------------------------------------------------------------------

void FluidPhase::equationForFlashX(double* U, double* G, double** J, int& err, int, void*)
{
  Vl = U[0];
  Vv = U[1];
  std::vector<double> xs, ys;
  Side l, v;
  if (volumesRefused(Vl, Vv, 0.01) || !readFractions(U, 2, n, xs) ||
      !readFractions(U, 1 + n, n, ys) || !evaluateSide(*this, kLiquid, xs, Vl, l) ||
      !evaluateSide(*this, kVapour, ys, Vv, v)) {
    err = 1;
    return;
  }
  const int m = 2 * n;
  for (int r = 0; r < m; ++r)
    for (int c = 0; c < m; ++c)
      J[r][c] = 0;
  // columns: 0 Vl, 1 Vv, 1 + k the liquid's x_k, n + k the vapour's y_k
  for (int i = 0; i < n; ++i) {
    const auto ii = static_cast<size_t>(i);
    G[i] = l.f[ii] - v.f[ii];
    J[i][0] = l.dfdV[ii];
    J[i][1] = -v.dfdV[ii];
    for (int k = 1; k < n; ++k) {
      J[i][1 + k] = l.Df[ii][static_cast<size_t>(k - 1)];
      J[i][n + k] = -v.Df[ii][static_cast<size_t>(k - 1)];
    }
  }
  G[n] = l.P - Ptarget;
  G[n + 1] = v.P - Ptarget;
  J[n][0] = l.dPdV;
  J[n + 1][1] = v.dPdV;
  for (int k = 1; k < n; ++k) {
    J[n][1 + k] = l.DP[static_cast<size_t>(k - 1)];
    J[n + 1][n + k] = v.DP[static_cast<size_t>(k - 1)];
  }
  // x, y and z on one line: x_k (z_0 - y_0) - (z_0 - x_0) y_k - (x_0 - y_0) z_k = 0
  const double* z = xf;
  for (int k = 1; k <= n - 2; ++k) {
    const auto kk = static_cast<size_t>(k);
    const int r = n + 1 + k;
    G[r] = xs[kk] * (z[0] - ys[0]) - (z[0] - xs[0]) * ys[kk] - (xs[0] - ys[0]) * z[k];
    for (int c = 1; c < n; ++c) {
      J[r][1 + c] = z[k] - ys[kk] + (c == k ? z[0] - ys[0] : 0);
      J[r][n + c] = xs[kk] - z[k] - (c == k ? z[0] - xs[0] : 0);
    }
  }
  // the interface pressure difference B = Pv - Pl at equilibrium
  if (pressureOffset < 0) {
    G[n] += pressureOffset;
    P = v.P;
  } else if (pressureOffset > 0) {
    G[n + 1] -= pressureOffset;
    P = l.P;
  }
  for (int i = 0; i < n; ++i) {
    xl[i] = xs[static_cast<size_t>(i)];
    xv[i] = ys[static_cast<size_t>(i)];
  }
}

void FluidPhase::equationForBubblePointX(double* U, double* G, double** J, int& err, int, void*)
{
  Vl = U[0];
  Vv = U[1];
  std::vector<double> ys;
  const std::vector<double> xs(xl, xl + n);
  Side l, v;
  if (!readFractions(U, 2, n, ys) || volumesRefused(Vl, Vv, 1e-4) ||
      !evaluateSide(*this, kLiquid, xs, Vl, l) || !evaluateSide(*this, kVapour, ys, Vv, v)) {
    err = 1;
    return;
  }
  for (int i = 0; i < n; ++i) {
    const auto ii = static_cast<size_t>(i);
    G[i] = l.f[ii] - v.f[ii];
    J[i][0] = l.dfdV[ii];
    J[i][1] = -v.dfdV[ii];
    for (int k = 1; k < n; ++k)
      J[i][1 + k] = -v.Df[ii][static_cast<size_t>(k - 1)];
  }
  G[n] = l.P - v.P;
  J[n][0] = l.dPdV;
  J[n][1] = -v.dPdV;
  for (int k = 1; k < n; ++k)
    J[n][1 + k] = -v.DP[static_cast<size_t>(k - 1)];
  if (pressureOffset != 0) {
    G[n] += pressureOffset;
    P = pressureOffset < 0 ? v.P : l.P;
  }
  for (int i = 0; i < n; ++i)
    xv[i] = ys[static_cast<size_t>(i)];
}

// ---- Drivers -----------------------------------------------------------------------------------

void FluidPhase::calculate_flash_pointX(double t, double p, double vl, double vv,
                                        const double* x, const double* y, const double* z)
{
  const int m = 2 * n;
  systemSolver->_setSysEquationToSolve(this, equationMember(&FluidPhase::equationForFlashX), m);
  systemSolver->set_printing_flag(1);
  systemSolver->set_relaxation_limit(1e-8);
  for (int i = 0; i < m; ++i)
    systemSolver->unbound_variable(i);
  systemSolver->bound_variable(2, 0, 1);
  systemSolver->bound_variable(3, 0, 1);
  // Step limits of 1e-6 (Vl), 2e-5 (Vv) and 0.1 (fractions) would slow this flash where its
  // steps converge without them: the solver keeps its own.
  Ptarget = p;
  temperature(t);
  Vl0 = vl;
  Vv0 = vv;
  // the arrays may be the phase's own
  const std::vector<double> xs(x, x + n), ys(y, y + n), zs(z, z + n);
  std::vector<double> start(static_cast<size_t>(m));
  start[0] = vl;
  start[1] = vv;
  for (int i = 0; i < n; ++i) {
    xl[i] = xs[static_cast<size_t>(i)];
    xv[i] = ys[static_cast<size_t>(i)];
    xf[i] = zs[static_cast<size_t>(i)];
  }
  for (int k = 1; k < n; ++k) {
    start[static_cast<size_t>(1 + k)] = xs[static_cast<size_t>(k)];
    start[static_cast<size_t>(n + k)] = ys[static_cast<size_t>(k)];
  }
  errorflag = 0;
  refusal.clear();
  systemSolver->set_initial_values(start.data());
  systemSolver->solve();
  // a tie line that does not hold the bulk is no flash of it: the bulk is one phase. The flag is
  // the solve's: a trial the solver refused (fugacities that are no numbers) may have set it
  const char* why = !systemSolver->good() ? kNotConverged
                    : !polishSolvedPoint(*this, 2, m - 1) ? kNotSettled
                    : !bulkBetweenPhases(n, xl, xv, xf)
                        ? "the tie line does not hold the bulk between its ends: it is one phase"
                    : !twoPhasesAtPositivePressure(*this) ? kNoTwoPhases
                                                          : nullptr;
  errorflag = why ? 1 : 0;
  if (why)
    refusal = formatC("no flash point at %g K and %g bar of the bulk %s found: %s", printable(t),
                      printable(1e-5 * p), fractionsText(zs).c_str(), why);
  Vl0 = Vl;
  Vv0 = Vv;
}

void FluidPhase::calculate_bubble_pointX(double t, double vl, double vv, const double* x,
                                         const double* y)
{
  const int m = n + 1;
  systemSolver->_setSysEquationToSolve(this, equationMember(&FluidPhase::equationForBubblePointX),
                                       m);
  temperature(t);
  const std::vector<double> xs(x, x + n), ys(y, y + n);
  for (int i = 0; i < n; ++i) {
    xl[i] = xs[static_cast<size_t>(i)];
    xv[i] = ys[static_cast<size_t>(i)];
  }
  Vl0 = vl;
  Vv0 = vv;
  std::vector<double> start(static_cast<size_t>(m));
  start[0] = vl;
  start[1] = vv;
  for (int k = 1; k < n; ++k)
    start[static_cast<size_t>(1 + k)] = ys[static_cast<size_t>(k)];
  errorflag = 0;
  systemSolver->set_initial_values(start.data());
  for (int i = 0; i < m; ++i)
    systemSolver->unbound_variable(i);
  for (int i = 2; i <= n; ++i)
    systemSolver->bound_variable(i, 0, 1);
  systemSolver->set_printing_flag(1);
  refusal.clear();
  systemSolver->solve();
  // the solve's, not a refused trial's
  const char* why = !systemSolver->good()                 ? kNotConverged
                    : !polishSolvedPoint(*this, 2, n)     ? kNotSettled
                    : !twoPhasesAtPositivePressure(*this) ? kNoTwoPhases
                                                          : nullptr;
  errorflag = why ? 1 : 0;
  if (why)
    refusal = formatC("no bubble point at %g K of the liquid %s found: %s", printable(t),
                      fractionsText(xs).c_str(), why);
  Vl0 = Vl;
  Vv0 = Vv;
  // a point a third phase undercuts (of two or three components) is metastable
  refuseMetastablePoint(*this, "Bubble point");
}

void FluidPhase::calculateTernary(double t, double p, double z1, double z2, double step,
                                  const char* name, double vl, double vv, const double* x,
                                  const double* y)
{
  if (n != 3) {
    std::fprintf(stderr, "Ternary diagram: the phase has %d components, not three; nothing "
                 "traced\n", n);
    errorflag = 1;
    return;
  }
  const auto fileName = fileNameWithSuffix("ter", name ? name : "");
  if (!fileName) {
    errorflag = 1;
    return;
  }
  // a step that cannot move the bulk would write one point until the cap: refused before any
  // file
  if (!stepsMove("Ternary diagram", {{"composition step", "", step, 1}})) {
    errorflag = 1;
    return;
  }
  if (!(z1 + z2 > 0)) {
    std::fprintf(stderr, "Ternary diagram: z1 + z2 > 0 is needed (the line keeps z1:z2), "
                         "nothing traced\n");
    errorflag = 1;
    return;
  }
  const double first[3] = {1 - z1 - z2, z1, z2};
  calculate_flash_pointX(t, p, vl, vv, x, y, first);
  if (errorflag != 0) {
    std::printf("Cannot find first point\n");
    return;
  }
  std::FILE* out = openWrittenFile(*fileName);
  if (!out) {
    errorflag = 1;
    return;  // nothing traced
  }
  const double r = z1 / (z1 + z2);
  double lambda = 1, current = step;
  // the last accepted point: start volumes, x, y and z
  double savedVl = Vl0, savedVv = Vv0, savedX[3], savedY[3], savedZ[3];
  auto save = [&] {
    savedVl = Vl0;
    savedVv = Vv0;
    for (int i = 0; i < 3; ++i) {
      savedX[i] = xl[i];
      savedY[i] = xv[i];
      savedZ[i] = xf[i];
    }
  };
  save();
  CNumericLocale c;
  const std::string tag = igorSafeName(name ? name : "", "the name");
  const char* s = tag.c_str();
  std::fprintf(out, "IGOR\nWAVES %6s%s", "T", s);
  for (const char* wave : {"P", "vl", "vv", "x0", "x1", "x2", "y0", "y1", "y2", "z0", "z1", "z2"})
    std::fprintf(out, " %11s%s", wave, s);
  std::fprintf(out, "\nBEGIN\n");
  // a row only where the point moved (every number of it is the point's)
  MovedRows moved(13, {4, 5, 6, 7, 8, 9, 10, 11, 12});
  auto writeRow = [&] {
    const double row[13] = {T,
                            P * 1e-5,
                            Vl0,
                            Vv0,
                            writtenFraction(xl[0]),
                            writtenFraction(xl[1]),
                            writtenFraction(xl[2]),
                            writtenFraction(xv[0]),
                            writtenFraction(xv[1]),
                            writtenFraction(xv[2]),
                            writtenFraction(xf[0]),
                            writtenFraction(xf[1]),
                            writtenFraction(xf[2])};
    if (!moved.moved(row))
      return;
    for (double v : row)
      std::fprintf(out, "%12lg ", printable(v));
    std::fprintf(out, "\n");
  };
  writeRow();
  // every accepted point moves z0 by the step: the rows end at the latest where the bulk leaves
  // the triangle; a cap ends a walk of tiny steps short of its end, as a failure that leaves an
  // earlier diagram of the name as it was
  int points = 1;
  bool leftTheRegion = false;
  for (; errorflag == 0; ++points) {
    if (points >= kMostTernaryPoints) {
      std::fprintf(stderr, "Ternary diagram: %d points, the walk stops short of its end; %s is "
                           "not written\n",
                   points, fileName->c_str());
      discardWrittenFile(out);
      errorflag = 1;
      return;
    }
    double z[3] = {savedZ[0] - current, savedZ[1] + r * current, savedZ[2] + (1 - r) * current};
    bool inside = true;
    for (double& zi : z) {
      inside = inside && fractionInside(zi);
      zi = writtenFraction(zi);
    }
    if (!inside) {
      std::fprintf(stderr, "calculateTernary: the next bulk composition lies outside the "
                           "triangle; the diagram ends\n");
      break;
    }
    calculate_flash_pointX(t, p, Vl0, Vv0, xl, xv, z);
    if (errorflag != 0) {
      // a solve that converged to no tie line through the bulk (or to one phase taken twice)
      // says that the bulk has left the two-phase region
      leftTheRegion = systemSolver->good();
      lambda /= 2;
      if (lambda < 1e-4)
        break;
      current = step * lambda;
      errorflag = 0;
      Vl0 = savedVl;
      Vv0 = savedVv;
      for (int i = 0; i < 3; ++i) {
        xl[i] = savedX[i];
        xv[i] = savedY[i];
        xf[i] = savedZ[i];
      }
      continue;
    }
    save();
    writeRow();
  }
  // where the bulk leaves the two-phase region the diagram ends as it should
  if (errorflag != 0 && leftTheRegion && points < kMostTernaryPoints) {
    std::fprintf(stderr, "Ternary diagram: the bulk leaves the two-phase region after z0 = %g; "
                         "the diagram ends\n",
                 printable(savedZ[0]));
    errorflag = 0;
  }
  std::fprintf(out, "END\n");
  if (!closeWrittenFile(out, *fileName))
    errorflag = 1;
}

}  // namespace kaldux
