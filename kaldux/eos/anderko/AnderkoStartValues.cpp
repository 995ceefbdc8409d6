// Anderko: start values of the phase equilibria, from correlations in the liquid salt and gas
// fractions and from the start-point tables (StartTables.h), and the saturated state at a
// homogenisation temperature.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kaldux/eos/anderko/Anderko.h"
#include "kaldux/eos/anderko/StartTables.h"
#include "kaldux/fluid/CriticalBlock.h"
#include "kaldux/numeric/Util.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/NumberText.h"
#include "kaldux/vle/IFP.h"
#include "kaldux/vle/PhaseStability.h"

namespace kaldux {

namespace {

// Columns of a binary isotherm row (0-based) and of an interpolated point of the H2O-NaCl scans.
enum Column { kT = 0, kP = 1, kXl0 = 2, kXl1 = 3, kXv0 = 4, kXv1 = 5, kVl = 6, kVv = 7 };
constexpr int kPointWidth = 8;
constexpr size_t kMaxPoints = 200;

using Row = std::vector<double>;

// The row between a and b where column `key` takes the value t, linear in that column over the
// first `width` columns; none when t lies outside [a, b]. Where the two rows hold one value of
// the key, only a target equal to it finds a row: a itself.
std::optional<Row> between(const Row& a, const Row& b, int key, double t, int width)
{
  const double ka = a[static_cast<size_t>(key)], kb = b[static_cast<size_t>(key)];
  if (!(std::fmin(ka, kb) <= t && t <= std::fmax(ka, kb)))
    return std::nullopt;
  if (ka == kb)
    return Row(a.begin(), a.begin() + width);
  const double w = (t - ka) / (kb - ka);
  Row r(static_cast<size_t>(width));
  for (size_t k = 0; k < r.size(); ++k)
    r[k] = w == 1 ? b[k] : (1 - w) * a[k] + w * b[k];
  return r;
}

// The points where the isotherms of the table cross `value` in column `column`: one for each
// crossing, in file order, at most 200. A row that holds the value exactly is one point, also
// where it ends one pair and starts the next.
std::vector<Row> crossings(const StartTableRows& rows, int column, double value)
{
  std::vector<Row> points;
  size_t taken = rows.size();  // the row that the last point is, if any
  for (size_t i = 1; i < rows.size() && points.size() < kMaxPoints; ++i) {
    const Row &prev = rows[i - 1], &cur = rows[i];
    if (prev[kT] != cur[kT])
      continue;
    if (prev[static_cast<size_t>(column)] == value && taken == i - 1)
      continue;
    std::optional<Row> p = between(prev, cur, column, value, kPointWidth);
    if (!p)
      continue;
    p->at(kT) = prev[kT];
    if (cur[static_cast<size_t>(column)] == value && prev[static_cast<size_t>(column)] != value)
      taken = i;
    else if (prev[static_cast<size_t>(column)] == value)
      taken = i - 1;
    else
      taken = rows.size();
    points.push_back(*p);
  }
  return points;
}

// The point at temperature T between consecutive points of the list (indices into points),
// the last bracketing pair winning; pairs of one temperature are skipped unless
// equalTemperatures, where T equal to theirs takes the first of the two.
std::optional<Row> atTemperature(const std::vector<Row>& points, const std::vector<size_t>& list,
                                 double T, bool equalTemperatures)
{
  std::optional<Row> found;
  for (size_t j = 0; j + 1 < list.size(); ++j) {
    const Row &a = points[list[j]], &b = points[list[j + 1]];
    if (a[kT] == b[kT] && !equalTemperatures)
      continue;
    if (std::optional<Row> p = between(a, b, kT, T, kPointWidth))
      found = p;
  }
  return found;
}

std::vector<size_t> allOf(const std::vector<Row>& points)
{
  std::vector<size_t> list(points.size());
  for (size_t j = 0; j < list.size(); ++j)
    list[j] = j;
  return list;
}

// The crossings of `value` in `column` of the table "initH2ONaCl"; none without the table.
std::optional<std::vector<Row>> tableCrossings(int column, double value)
{
  const std::optional<StartTableRows> rows =
      readStartTable(startTablePath(kStartTableH2ONaCl), kBinaryIsothermRecord);
  if (!rows)
    return std::nullopt;
  return crossings(*rows, column, value);
}

// A start point at T: interpolated between two crossings that bracket T, or one crossing
// taken as it stands.
struct Scan {
  Row point;
  bool bracketed;
};

// The start at T among the crossings (of the liquid's salt or of the pressure): the last
// bracketing pair's, else the next-to-last crossing; none with fewer than two crossings.
std::optional<Scan> scanOf(const std::vector<Row>& points, double T, bool equalTemperatures)
{
  if (std::optional<Row> p = atTemperature(points, allOf(points), T, equalTemperatures))
    return Scan{*p, true};
  if (points.size() < 2)
    return std::nullopt;
  return Scan{points[points.size() - 2], false};
}

// The crossings of a vapour fraction in two branches: an isotherm that crosses it twice gives
// its first crossing to the first branch and its second to the second; one crossing, the
// second.
struct DewBranches {
  std::vector<size_t> first, second;
};

DewBranches dewBranches(const std::vector<Row>& points)
{
  DewBranches b;
  size_t j = 0;
  while (j < points.size()) {
    if (j + 1 < points.size() && points[j][kT] == points[j + 1][kT]) {
      b.first.push_back(j);
      b.second.push_back(j + 1);
      j += 2;
    } else {
      b.second.push_back(j);
      ++j;
    }
  }
  return b;
}

// The branch the selector chooses (the first when it is not 0 and the first has points),
// then the other one.
std::pair<const std::vector<size_t>*, const std::vector<size_t>*> dewOrder(const DewBranches& b,
                                                                           int branch)
{
  if (branch != 0 && !b.first.empty())
    return {&b.first, &b.second};
  return {&b.second, &b.first};
}

// The dew point start at T: the chosen branch's bracketing pair (the second branch's pairs of
// one temperature included), else the other branch's, else the next-to-last point of the
// chosen branch (its only point when it has one); none without a point.
std::optional<Scan> dewScan(const std::vector<Row>& points, const DewBranches& b, double T,
                            int branch)
{
  const auto [chosen, other] = dewOrder(b, branch);
  for (const std::vector<size_t>* list : {chosen, other})
    if (std::optional<Row> p = atTemperature(points, *list, T, list == &b.second))
      return Scan{*p, true};
  if (chosen->empty())
    return std::nullopt;
  return Scan{points[(*chosen)[chosen->size() >= 2 ? chosen->size() - 2 : 0]], false};
}

}  // namespace

// --- The H2O-NaCl table ----------------------------------------------------------------------

void Anderko::storeStart(const std::vector<double>& point)
{
  xl[0] = point[kXl0];
  xl[1] = point[kXl1];
  xv[0] = point[kXv0];
  xv[1] = point[kXv1];
  Vl0 = point[kVl] * 1e-6;
  Vv0 = point[kVv] * 1e-6;
}

void Anderko::startEquilibrium(double T, double P, std::initializer_list<double> bulk,
                               double vapourVolume)
{
  if (!vle_)
    return;
  if (!std::isnan(T))
    vle_->temperature(T);
  vle_->pressure(P);
  twin_->Vv0 = vapourVolume;
  for (int i = 0; i < n; ++i) {
    vle_->xcomposition(i, xl[i]);
    vle_->ycomposition(i, xv[i]);
  }
  vle_->bulk_composition(bulk);
}

bool Anderko::startBubblePoint(double T, double x)
{
  if (configured_ != 10)
    return false;
  const std::optional<std::vector<Row>> points = tableCrossings(kXl1, x);
  return points && startBubblePointFrom(*points, T, x);
}

bool Anderko::startBubblePointFrom(const std::vector<std::vector<double>>& points, double T,
                                   double x)
{
  const std::optional<Scan> scan = scanOf(points, T, false);
  if (!scan)
    return false;
  storeStart(scan->point);
  // after the fallback the equilibrium object keeps its state
  if (scan->bracketed)
    startEquilibrium(T, scan->point[kP], {1 - x, x}, Vv0);
  return true;
}

void Anderko::initializeBubblePoint2(double T, double x)
{
  startBubblePoint(T, x);
}

bool Anderko::initializeDewPoint2(double T, double y, int branch)
{
  if (configured_ != 10)
    return false;
  const std::optional<std::vector<Row>> points = tableCrossings(kXv1, y);
  return points && startDewPointFrom(*points, T, y, branch);
}

bool Anderko::startDewPointFrom(const std::vector<std::vector<double>>& points, double T,
                                double y, int branch)
{
  const std::optional<Scan> scan = dewScan(points, dewBranches(points), T, branch);
  if (!scan) {
    std::printf("Initialization dew point: no point of %s at y %g; start values unchanged\n",
                kStartTableH2ONaCl, printable(y));
    return false;
  }
  storeStart(scan->point);
  const double P = scan->point[kP];
  {
    CNumericLocale c;
    std::printf("Initialization dew point: T %f xl %f xv %f Vl %f Vv %f P %f \n", printable(T),
                printable(xl[1]), printable(xv[1]), printable(Vl0), printable(Vv0), printable(P));
  }
  startEquilibrium(T, P, {1 - y, y}, Vv0);
  return true;
}

bool Anderko::startFlash(double T, double P)
{
  if (configured_ != 10)
    return false;
  const std::optional<std::vector<Row>> points = tableCrossings(kP, P);
  if (!points)
    return false;
  const std::optional<Scan> scan = scanOf(*points, T, true);
  if (!scan)
    return false;
  storeStart(scan->point);
  return true;
}

// --- Three-component tables --------------------------------------------------------------------

bool Anderko::initializeFromFile(const char* path, double T, double x1, double x2)
{
  const std::optional<StartTableRows> rows =
      readStartTable(path ? path : "", kTernaryIsoplethRecord);
  if (!rows)
    return false;
  if (n < 2) {
    std::fprintf(stderr, "Anderko: start from %s: no mixture\n", path);
    return false;
  }
  // the nearest row: 0.1 per kelvin, 100 per unit of x1, 20 per unit of x2; the first of equals
  const Row* best = nullptr;
  double bestDistance = 1e15;
  for (const Row& r : *rows) {
    double d = 0.1 * std::fabs(T - r[0]) + 100 * std::fabs(r[3] - x1);
    if (n > 2)
      d += 20 * std::fabs(r[4] - x2);
    if (d < bestDistance) {
      bestDistance = d;
      best = &r;
    }
  }
  if (!best) {
    std::printf("Initialized from file %s: no row; start values unchanged\n", path);
    return false;
  }
  const Row& r = *best;
  const int k = n > 2 ? 3 : 2;
  for (int i = 0; i < k; ++i) {
    xl[i] = r[static_cast<size_t>(2 + i)];
    xv[i] = r[static_cast<size_t>(5 + i)];
  }
  Vl0 = r[8] * 1e-6;
  Vv0 = r[9] * 1e-6;
  {
    CNumericLocale c;
    if (n > 2)
      std::printf("Initialized from file %s: T %lg P %lg bar x0 %lg x1 %lg x2 %lg y0 %lg y1 %lg "
                  "y2 %lg Vl %lg cm3/mol Vv %lg cm3/mol\n",
                  path, r[0], r[1], xl[0], xl[1], xl[2], xv[0], xv[1], xv[2], Vl0 * 1e6,
                  Vv0 * 1e6);
    else
      std::printf("Initialized from file %s: T %lg P %lg bar x0 %lg x1 %lg y0 %lg y1 %lg Vl %lg "
                  "cm3/mol Vv %lg cm3/mol\n",
                  path, r[0], r[1], xl[0], xl[1], xv[0], xv[1], Vl0 * 1e6, Vv0 * 1e6);
  }
  if (n > 2)
    startEquilibrium(T, r[1], {1 - x1 - x2, x1, x2}, Vv0);
  else
    startEquilibrium(T, r[1], {1 - x1, x1}, Vv0);
  return true;
}

// --- Correlations --------------------------------------------------------------------------------

void Anderko::initializeFromTx(double T, double s, double g)
{
  std::fputs(startFromTx(T, s, g).c_str(), stdout);
}

std::string Anderko::startFromTx(double T, double s, double g)
{
  // vapour NaCl and gas fractions
  const double ys = normalize(-1.7038e-8 + 8.2156e-6 * s - 1.574e-5 * s * s, 0, 1);
  double yg = normalize(0.11369 + g * (32.883 + g * (-614.12 + g * (5872.6 - 22175 * g))), 0, 1);
  if (g < 0.001)
    yg = 0;
  // H2O-NaCl and H2O-gas pressures (Pa) and vapour volumes (m3/mol)
  const double Ps = 1e5 * (90.32 - 247.43 * s + 384.13 * s * s);
  double Pg = 1e5 * (61.625 + g * (22190 + g * (-698130 + 15953000 * g)));
  const double Vs = 1e-6 * (386.84 + s * (591.52 + s * (11397 - 29703 * s)));
  double Vg = 1e-6 * (345.1 + g * (-17015 + g * (383300 + g * (-3939400 + 15008000 * g))));
  Vl0 = 2.5e-05;
  if (T < 400) {
    Vl0 = 1.6e-05;
    Vg = 0.018 / (-20.898 + 79281 * g - 2713700 * g * g);
    Pg = 1e5 * (-12.95 + g * (96125 + g * (-14009000 + g * (9709200000 - 292830000000 * g))));
    yg = 0.99;
  }
  if (!vle_)
    return "";

  CNumericLocale c;
  switch (configured_) {
  case 10:
  case 11:
  case 12: {
    const bool salt = configured_ == 10;
    const double x1 = salt ? s : g, y1 = salt ? ys : yg, P = salt ? Ps : Pg, Vv = salt ? Vs : Vg;
    xl[0] = 1 - x1;
    xl[1] = x1;
    xv[0] = 1 - y1;
    xv[1] = y1;
    startEquilibrium(NAN, P * 1e-5, {1 - x1, x1}, Vv);
    return formatC("Initialized from Tx : T %lg P %lg bar x0 %lg x1 %lg y0 %lg y1 %lg Vl %lg "
                   "cm3/mol Vv % lg cm3/mol\n",
                   printable(T), printable(P * 1e-5), xl[0], xl[1], xv[0], xv[1], Vl0 * 1e6,
                   printable(Vv * 1e6));
  }
  case 21: {
    const double f = s / (s + g);
    const double Vv = (1 - f) * Vg + f * Vs;
    xl[0] = 1 - g - s;
    xl[1] = s;
    xl[2] = g;
    xv[0] = 1 - yg - ys;
    xv[1] = ys;
    xv[2] = yg;
    startEquilibrium(NAN, Ps * 1e-5, {1 - g - s, s, g}, Vv);
    return formatC("Initialized from Tx : T %lg P %lg bar x0 %lg x1 %lg x2 %lg y0 %lg y1 %lg "
                   "y2 %lg Vl %lg cm3/mol Vv % lg cm3/mol\n",
                   printable(T), printable(Ps * 1e-5), xl[0], xl[1], xl[2], xv[0], xv[1], xv[2],
                   Vl0 * 1e6, printable(Vv * 1e6));
  }
  default: return "";
  }
}

// --- Homogenisation ------------------------------------------------------------------------

namespace {

// A walk along a bubble or dew curve takes temperature steps of at most 5 K, halves a step that
// fails down to 1e-3 K and ends after 400 solves.
constexpr double kLargestStep = 5, kSmallestStep = 1e-3;  // K
constexpr int kMostSolves = 400;

// The volume (m3/mol) of the liquid or vapour of NaCl fraction c at T and P (Pa), its solve
// started from `start`; 0 where there is none. The model keeps its kind and start volumes.
double rootVolume(Anderko& m, int kind, double T, double P, double c, double start)
{
  const int kind0 = m.phaseKind;
  const double Vl0 = m.Vl0, Vv0 = m.Vv0;
  m.set_the_phase_as(kind == kVapour ? kVapourFromStart : kind);
  m.Vl0 = m.Vv0 = start;
  m.composition({1 - c, c});
  m.temperature(T);
  m.P = P;
  m.calculate_molar_volume();
  const double V = m.errorflag == 0 ? m.V : 0;
  m.set_the_phase_as(kind0);
  m.Vl0 = Vl0;
  m.Vv0 = Vv0;
  m.errorflag = 0;
  return V;
}

// The name of component i of the model ("H2O", "NaCl", "KCl"), else the fallback.
const char* componentNamed(const Anderko& m, int i, const char* fallback)
{
  return m.componentName && i < m.n && m.componentName[i] ? m.componentName[i] : fallback;
}

// Whether the phase of NaCl fraction c at T and V is locally stable: dP/dV < 0 and, at
// constant T and P, d2G/dx2 > 0.
bool locallyStable(Anderko& m, double T, double V, double c)
{
  m.composition({1 - c, c});
  m.temperature(T);
  m.volume(V);
  m.errorflag = 0;
  m.calculate_second_order_critical_parameters();
  const bool stable = m.errorflag == 0 && m.A_VV > 0 && G2x(m) > 0;
  m.errorflag = 0;
  return stable;
}

// Why the two-phase state the model holds is no equilibrium of two distinct phases; empty when
// it is one. Two copies of one fluid that the solver takes for an equilibrium lie on either
// side of its spinodal, where the pressures and fugacities of near-identical states agree to
// within the solver's tolerance: one of them is unstable.
std::string notDistinct(Anderko& m)
{
  const double T = m.T, P = m.P, Vl = m.Vl, Vv = m.Vv, x = m.xl[1], y = m.xv[1];
  if (!(P > 0) || !std::isfinite(P))
    return formatC("the solve ends at %g bar", printable(P * 1e-5));
  if (!(Vl < Vv))
    return "the solve ends on a liquid less dense than its vapour";
  const bool stable = locallyStable(m, T, Vl, x) && locallyStable(m, T, Vv, y);
  m.P = P;
  if (!stable)
    return formatC("the solve ends on one fluid taken twice (x(%s) %g and %g, V %g and %g "
                   "cm3/mol at %g bar), one side of its spinodal unstable",
                   componentNamed(m, 1, "salt"), printable(x), printable(y), printable(Vl * 1e6),
                   printable(Vv * 1e6), printable(P * 1e-5));
  return "";
}

// The saturated state at T from the volumes and fractions given; empty when it is an
// equilibrium of two distinct phases, else why not.
std::string solveAt(Anderko& m, bool bubble, double T, double Vl, double Vv, double x, double y)
{
  m.errorflag = 0;
  if (bubble)
    m.solveBubblePoint(T, Vl, Vv, x, y);
  else
    m.solveDewPoint(T, Vl, Vv, x, y);
  if (m.errorflag != 0)
    return formatC("the solve at %g K does not converge", printable(T));
  return notDistinct(m);
}

// The saturated state at T of the liquid (bubble) or vapour (dew) of NaCl fraction c from a
// table point, which gives the other phase's fraction: first the volumes of both phases at its
// pressure, so that the start's volumes and pressure agree (volumes interpolated between
// isotherms near the brine's critical point do not, and from them the solve slides to one
// fluid taken twice), then the point.
std::string solveFrom(Anderko& m, bool bubble, double T, const Row& start, double c)
{
  const double P = start[kP] * 1e5;
  const double x = bubble ? c : start[kXl1], y = bubble ? start[kXv1] : c;
  const double Vl = rootVolume(m, kLiquid, T, P, x, start[kVl] * 1e-6);
  const double Vv = rootVolume(m, kVapour, T, P, y, start[kVv] * 1e-6);
  if (!(Vl > 0) || !(Vv > 0))
    return formatC("the model has no %s of the start at %g K and %g bar",
                   Vl > 0 ? "vapour" : "liquid", printable(T), printable(start[kP]));
  return solveAt(m, bubble, T, Vl, Vv, x, y);
}

// A state on the curve.
struct CurvePoint {
  double T, P, Vl, Vv, x, y;
};

CurvePoint pointOf(const Anderko& m)
{
  return {m.T, m.P, m.Vl0, m.Vv0, m.xl[1], m.xv[1]};
}

// Follows the bubble curve of the liquid (the dew curve of the vapour) of NaCl fraction c from
// a table point on an isotherm to Th, each step predicted from the slopes along
// the curve; empty on arrival, else why it stopped, with `end` the last point on the curve
// (T 0 when the start itself failed).
std::string walk(Anderko& m, bool bubble, const Row& from, double c, double Th,
                 CurvePoint& end)
{
  end = CurvePoint{};
  std::string why = solveFrom(m, bubble, from[kT], from, c);
  if (!why.empty())
    return why;
  CurvePoint base = pointOf(m);
  double dVl = 0, dVv = 0, dc = 0, dPdT = 0;
  auto slopes = [&] {
    dVl = dVv = dc = 0;
    if (bubble)
      m.next_bubble_point_for_isopleth(dVl, dVv, dc, dPdT, 0);
    else
      m.next_dew_point_for_isopleth(dVl, dVv, dc, dPdT, 0);
  };
  slopes();
  double step = kLargestStep;
  for (int solves = 1; solves < kMostSolves && base.T != Th; ++solves) {
    const double left = Th - base.T;
    const double T = std::fabs(left) <= step ? Th : base.T + std::copysign(step, left);
    const double dT = T - base.T;
    why = solveAt(m, bubble, T, base.Vl + dT * dVl, base.Vv + dT * dVv,
                  bubble ? base.x : base.x + dT * dc, bubble ? base.y + dT * dc : base.y);
    if (why.empty()) {
      base = pointOf(m);
      slopes();
      step = std::fmin(2 * step, kLargestStep);
    } else if ((step /= 2) < kSmallestStep) {
      break;
    }
  }
  end = base;
  if (base.T == Th)
    return "";
  return why.empty() ? formatC("%d solves", kMostSolves) : why;
}

// Where and why a walk from the isotherm at T0 stopped. Where its liquid and vapour differ by
// less than 5 % in volume, it has come to the brine's critical point, past which the fluid of
// that fraction is one phase: closer to it the equations turn singular and the model's rounding
// passes the printed digits, so that the points there are refused.
std::string endOfWalk(bool bubble, double T0, const CurvePoint& end, const std::string& why)
{
  const char* curve = bubble ? "bubble" : "dew";
  if (!(end.T > 0))
    return formatC("from the table's isotherm at %g K, %s", printable(T0), why.c_str());
  if (end.Vv < 1.05 * end.Vl)
    return formatC("its %s curve, followed from the table's isotherm at %g K, ends at its "
                   "critical point near %g K and %g bar (liquid and vapour %g and %g cm3/mol); "
                   "beyond it the fluid is one phase",
                   curve, printable(T0), printable(end.T), printable(end.P * 1e-5),
                   printable(end.Vl * 1e6), printable(end.Vv * 1e6));
  return formatC("its %s curve, followed from the table's isotherm at %g K, ends at %g K and %g "
                 "bar (liquid and vapour %g and %g cm3/mol): %s",
                 curve, printable(T0), printable(end.T), printable(end.P * 1e-5),
                 printable(end.Vl * 1e6), printable(end.Vv * 1e6), why.c_str());
}

}  // namespace

// --- Flash on the model's isotherm ----------------------------------------------------------

namespace {

// A walk along an isotherm steps the liquid's NaCl fraction by at most 0.02, halves a step that
// fails down to 1e-7 and ends after 200 solves.
constexpr double kLargestFractionStep = 0.02, kSmallestFractionStep = 1e-7;
constexpr int kMostIsothermSolves = 200;
// The isotherms of the table nearest in T whose liquids at P start a walk, at most.
constexpr size_t kMostWalkStarts = 3;

// The flash at T and P (Pa) from the fractions given, with the volumes of both phases at P
// (solved from Vl and Vv); empty when it is an equilibrium of two distinct phases, else why not.
std::string flashFrom(Anderko& m, double T, double P, double x, double y, double Vl, double Vv)
{
  const double vl = rootVolume(m, kLiquid, T, P, x, Vl);
  const double vv = rootVolume(m, kVapour, T, P, y, Vv);
  if (!(vl > 0) || !(vv > 0))
    return formatC("the model has no %s of the start at %g K and %g bar",
                   vl > 0 ? "vapour" : "liquid", printable(T), printable(P * 1e-5));
  m.errorflag = 0;
  m.calculate_flash_point(T, P, vl, vv, x, y);
  if (m.errorflag != 0)
    return formatC("the flash at %g K and %g bar does not converge", printable(T),
                   printable(P * 1e-5));
  return notDistinct(m);
}

// The bubble point c at T held in the model, as the tangent-plane test and the slopes along
// the isotherm take it.
void holdBubblePoint(Anderko& m, double T, const CurvePoint& c)
{
  m.composition({1 - c.x, c.x});
  m.temperature(T);
  m.P = c.P;
  m.xl[0] = 1 - c.x;
  m.xl[1] = c.x;
  m.xv[0] = 1 - c.y;
  m.xv[1] = c.y;
  m.Vl = m.Vl0 = c.Vl;
  m.Vv = m.Vv0 = c.Vv;
  m.errorflag = 0;
}

// Where the last of the bubble points walked along the isotherm at T lies past a
// liquid-liquid-vapour point (a liquid of the other branch below its tangent plane), that point,
// bisected back between the walked points: in `other` its other liquid with the vapour, the
// bubble point the isotherm goes on from. False where the last point is stable or no such
// point is found.
bool threePhasePointWalkedPast(Anderko& m, double T, const std::vector<CurvePoint>& walked,
                               CurvePoint& other)
{
  // the points of a pure component are not tested (nor undercut: the first is stable)
  int end = static_cast<int>(walked.size()) - 1;
  while (end > 0 && !(walked[end].x > 1e-6 && walked[end].x < 1 - 1e-6))
    --end;
  if (end <= 0)
    return false;
  holdBubblePoint(m, T, walked[end]);
  TrialPhase third = thirdPhaseBelowThePlane(m);
  if (!(third.distance < kPhaseUndercut))
    return false;
  int stable = 0, metastable = end;
  while (metastable - stable > 1) {
    const int mid = (stable + metastable) / 2;
    holdBubblePoint(m, T, walked[mid]);
    if (const TrialPhase t = thirdPhaseBelowThePlane(m); t.distance < kPhaseUndercut) {
      metastable = mid;
      third = t;
    } else {
      stable = mid;
    }
  }
  holdBubblePoint(m, T, walked[metastable]);
  if (!threePhasePointBehind(m, T, walked[stable].P, walked[stable].x, third))
    return false;
  other = {T, m.P, m.Vp, m.Vv0, m.xp[1], m.xv[1]};
  return true;
}

// The saturation of pure component c (0 or 1) at T as a bubble point of the isotherm, held in
// the model; false where the model has none.
bool pureEndOfIsotherm(Anderko& m, double T, int c, CurvePoint& end)
{
  m.composition({c == 0 ? 1.0 : 0.0, c == 0 ? 0.0 : 1.0});
  m.temperature(T);
  m.errorflag = 0;
  m.solveSaturationAtT(T);
  if (m.errorflag != 0 || !m.holdsSaturationAtT(T) || !(m.Vl < m.Vv))
    return false;
  end = {T, m.P, m.Vl, m.Vv, static_cast<double>(c), static_cast<double>(c)};
  holdBubblePoint(m, T, end);
  return true;
}

// Why the model serves no saturation of pure component c (0 or 1) at T as the saturation
// pressure command judges one (a pair whose heat of vaporization is not positive, say); empty
// where it serves one. Leaves the model at that component.
std::string pureSaturationRefusal(Anderko& m, double T, int c)
{
  m.composition({c == 0 ? 1.0 : 0.0, c == 0 ? 0.0 : 1.0});
  m.temperature(T);
  m.errorflag = 0;
  m.calculateTheSaturationPressure(T);
  const std::string why = m.errorflag == 0 ? ""
                          : m.refusal.empty() ? std::string("its saturation solve fails there")
                                              : m.refusal;
  m.errorflag = 0;
  return why;
}

// Follows the isotherm at T from the bubble point the model holds to the pressure P (Pa):
// bubble points in steps of the liquid's fraction towards P (Newton steps on the bubble
// pressure, predicted from the slopes along the isotherm), and from a point near P the flash
// at P. Empty when the model holds it, else why not; `onePhase` when P lies beyond the
// isotherm's two-phase pressures, where no start finds a two-phase state: above the brine's
// critical point, or above the saturation of pure water that the liquid's fraction comes down
// to, or below that of the pure salt it rises to.
std::string followIsotherm(Anderko& m, double T, double P, bool& onePhase)
{
  onePhase = false;
  const char* water = componentNamed(m, 0, "water");
  const char* salt = componentNamed(m, 1, "salt");
  CurvePoint base = pointOf(m);
  const CurvePoint first = base;
  double dVl = 0, dVv = 0, dy = 0, dPdx = 0;
  auto slopes = [&] {
    dVl = dVv = dy = dPdx = 0;
    m.next_bubble_point(dVl, dVv, dy, dPdx);
  };
  slopes();
  double step = kLargestFractionStep;
  double near = 1e5;  // Pa: a flash is tried from a point this close to P, then from closer
  std::string why;
  // the pressure still heads for P at a pure component, where the liquid's fraction ends
  bool atPureEnd = false;
  // the bubble points walked, and the liquid-liquid-vapour point where the walk passes from
  // one liquid's branch to the other's (at most once: the brine has one such point)
  std::vector<CurvePoint> walked = {base};
  CurvePoint llvOther{};
  bool crossed = false;
  bool triedPureEnd = false;
  for (int solves = 0; solves < kMostIsothermSolves; ++solves) {
    const double newton = (P - base.P) / dPdx;
    double dx = std::isnan(newton) ? 0 : std::fmax(-step, std::fmin(step, newton));
    // a step past x 0 ends at pure water, one past x 1 at the pure salt: both phases pure
    const bool toPureWater = dx < 0 && base.x + dx <= 0;
    const bool toPureSalt = dx > 0 && base.x + dx >= 1;
    if (toPureWater)
      dx = -base.x;
    else if (toPureSalt)
      dx = 1 - base.x;
    const double y = toPureWater ? 0 : toPureSalt ? 1 : base.y + dx * dy;
    if (std::fabs(P - base.P) <= near) {
      // from the pure salt's saturation the vapour at P holds the salt's share of an ideal
      // gas, psat / P (its slope along the isotherm, from the walk's last mixture, does not)
      const double yFlash = base.x == 1 && P > base.P ? base.P / P : y;
      why = flashFrom(m, T, P, base.x + dx, yFlash, base.Vl + dx * dVl,
                      base.x == 1 && P > base.P ? base.Vv * base.P / P : base.Vv + dx * dVv);
      if (why.empty())
        return "";
      near /= 4;
    }
    if (dx == 0) {
      atPureEnd = (base.x == 0 && newton < 0) || (base.x == 1 && newton > 0);
      break;
    }
    why = solveAt(m, true, T, base.Vl + dx * dVl, base.Vv + dx * dVv, base.x + dx, y);
    // a step that fails within a largest step of a pure component that P lies past (by the
    // slope): the vapour's volume grows as 1/P towards pure KCl, and the steps would halve
    // short of it; that component's own saturation, solved once
    const bool pastPure = newton > 0 ? base.x + newton >= 1 && 1 - base.x <= kLargestFractionStep
                                     : base.x + newton <= 0 && base.x <= kLargestFractionStep;
    if (!why.empty() && (toPureWater || toPureSalt || pastPure) && !triedPureEnd) {
      triedPureEnd = true;
      if (pureEndOfIsotherm(m, T, newton > 0 ? 1 : 0, base)) {
        why.clear();
        walked.push_back(base);
        slopes();
        continue;
      }
      holdBubblePoint(m, T, base);
    }
    if (why.empty()) {
      base = pointOf(m);
      walked.push_back(base);
      slopes();
      step = std::fmin(2 * step, kLargestFractionStep);
    } else if ((step /= 2) < kSmallestFractionStep) {
      // past a liquid-liquid-vapour point the walked liquid's branch is metastable and ends
      // on its spinodal: the isotherm goes on from the other liquid there
      if (crossed || !threePhasePointWalkedPast(m, T, walked, llvOther))
        break;
      crossed = true;
      base = llvOther;
      walked = {base};
      holdBubblePoint(m, T, base);
      slopes();
      step = kLargestFractionStep;
      why.clear();
    }
  }
  // a walk that stops short of P may have stepped past it (onto a pure end, or a branch's
  // spinodal) with P between the pressures of its points: the flash at P from the walked
  // mixtures nearest P in pressure, the vapour's volume scaled to P as an ideal gas's
  if (base.P != P) {
    std::vector<CurvePoint> nearest;
    for (const CurvePoint& w : walked)
      if (w.x > 0 && w.x < 1 && w.P > 0)
        nearest.push_back(w);
    std::stable_sort(nearest.begin(), nearest.end(), [P](const CurvePoint& a,
                                                         const CurvePoint& b) {
      return std::fabs(std::log(a.P / P)) < std::fabs(std::log(b.P / P));
    });
    constexpr size_t kMostFlashesFromTheWalk = 3;
    for (size_t k = 0; k < nearest.size() && k < kMostFlashesFromTheWalk; ++k) {
      const CurvePoint& w = nearest[k];
      if (flashFrom(m, T, P, w.x, w.y, w.Vl, w.Vv * w.P / P).empty())
        return "";
    }
    holdBubblePoint(m, T, base);
  }
  // where liquid and vapour differ by less than 5 % in volume, the isotherm has come to the
  // brine's critical point, its highest pressure
  onePhase = P > base.P && base.Vv < 1.05 * base.Vl;
  if (onePhase)
    return formatC("the isotherm, followed from %g bar, rises no higher than its critical "
                   "point near %g bar (x(%s) %g, liquid and vapour %g and %g cm3/mol); above "
                   "it the fluid is one phase",
                   printable(first.P * 1e-5), printable(base.P * 1e-5), salt, printable(base.x),
                   printable(base.Vl * 1e6), printable(base.Vv * 1e6));
  // where the liquid has lost its salt with the pressure still rising towards P, the isotherm
  // has come to the saturation of pure water, its highest pressure below the critical point;
  // where it has become the pure salt with the pressure still falling, to the salt's, its
  // lowest
  onePhase = atPureEnd && P != base.P;
  if (onePhase) {
    const bool above = P > base.P;
    const char* pure = base.x == 0 ? water : salt;
    // the pure component's pair is quoted as its saturation only where the model serves it as
    // one (psat of that component): else its pressure is the isotherm's end, and why the
    // model serves no saturation there
    const std::string refused = pureSaturationRefusal(m, T, base.x == 0 ? 0 : 1);
    if (!refused.empty())
      return formatC("the isotherm, followed from %g bar, %s than its end at pure %s, %g bar "
                     "(x(%s) %g, liquid and vapour %g and %g cm3/mol), where the model serves "
                     "no saturation of pure %s: %s; %s it the fluid is one phase",
                     printable(first.P * 1e-5), above ? "rises no higher" : "falls no lower",
                     pure, printable(base.P * 1e-5), salt, base.x, printable(base.Vl * 1e6),
                     printable(base.Vv * 1e6), pure, refused.c_str(), above ? "above" : "below");
    return formatC("the isotherm, followed from %g bar, %s than the saturation of pure %s at %g "
                   "bar (x(%s) %g, liquid and vapour %g and %g cm3/mol); %s it the fluid is one "
                   "phase",
                   printable(first.P * 1e-5), above ? "rises no higher" : "falls no lower",
                   pure, printable(base.P * 1e-5), salt, base.x, printable(base.Vl * 1e6),
                   printable(base.Vv * 1e6), above ? "above" : "below");
  }
  return formatC("the isotherm, followed from %g bar, ends at %g bar (x(%s) %g): %s",
                 printable(first.P * 1e-5), printable(base.P * 1e-5), salt, printable(base.x),
                 why.empty() ? "the walk makes no progress" : why.c_str());
}

// The bubble point at T of the liquid of NaCl fraction x, from the table's isotherms around T,
// else followed along its bubble curve from the isotherm nearest T; empty when the model holds
// it, else why not.
std::string bubblePointAt(Anderko& m, double T, double x)
{
  const std::optional<std::vector<Row>> points = tableCrossings(kXl1, x);
  if (!points || points->empty())
    return "no isotherm of the table holds that liquid";
  std::string why = "no isotherm point to start from";
  if (const std::optional<Scan> s = scanOf(*points, T, false); s && s->bracketed) {
    why = solveFrom(m, true, T, s->point, x);
    if (why.empty())
      return "";
  }
  const Row* nearest = &points->front();
  for (const Row& p : *points)
    if (std::fabs(p[kT] - T) < std::fabs(nearest->at(kT) - T))
      nearest = &p;
  CurvePoint end;
  why = walk(m, true, *nearest, x, T, end);
  return why.empty() ? "" : endOfWalk(true, nearest->at(kT), end, why);
}

// The liquid fractions at P of the table's isotherms nearest T, the nearest first, one for
// each isotherm.
std::vector<double> liquidsAt(const std::vector<Row>& crossingsOfP, double T)
{
  std::vector<const Row*> byDistance;
  for (const Row& r : crossingsOfP)
    byDistance.push_back(&r);
  std::stable_sort(byDistance.begin(), byDistance.end(), [T](const Row* a, const Row* b) {
    return std::fabs(a->at(kT) - T) < std::fabs(b->at(kT) - T);
  });
  std::vector<double> liquids, isotherms;
  for (const Row* r : byDistance) {
    if (liquids.size() == kMostWalkStarts)
      break;
    if (std::find(isotherms.begin(), isotherms.end(), r->at(kT)) != isotherms.end())
      continue;
    isotherms.push_back(r->at(kT));
    liquids.push_back(r->at(kXl1));
  }
  return liquids;
}

// The flash at T and P (Pa) on the isotherm that starts at the saturation of pure water (the
// isotherm "bino" traces): its bubble point at x(NaCl) 0, followed to P. Empty when the model
// holds it, else why not; `onePhase` as followIsotherm sets it.
std::string fromPureWater(Anderko& m, double T, double P, bool& onePhase)
{
  onePhase = false;
  m.composition({1, 0});
  m.temperature(T);
  if (const std::string outside = m.outsideSaturationRange(T); !outside.empty())
    return outside;
  m.initializeSaturationVolumesFromT(m.componentName && m.componentName[0] ? m.componentName[0]
                                                                           : "",
                                     T);
  if (const std::string why = solveAt(m, true, T, m.Vl0, m.Vv0, 0, 0); !why.empty())
    return "its saturation: " + why;
  return followIsotherm(m, T, P, onePhase);
}

// The flash at T and P (Pa) on the isotherm that the table's isotherms around T give a start
// of at another pressure: where P lies outside the pressures both of them reach (their
// traces end at the salt-rich liquid's lowest tabulated pressure, some 40 to 55 bar, far above
// the pure salt's saturation), the flash at the pressure of that common range nearest P,
// followed along the model's isotherm to P. Empty when the model holds it, else why not;
// `onePhase` as followIsotherm sets it.
std::string fromTablePressure(Anderko& m, const StartTableRows& rows, double T, double P,
                              bool& onePhase)
{
  onePhase = false;
  // the isotherms of the table just below and above T (the nearest one outside its range)
  double below = NAN, above = NAN;
  for (const Row& r : rows) {
    if (r[kT] <= T && !(r[kT] <= below))
      below = r[kT];
    if (r[kT] >= T && !(r[kT] >= above))
      above = r[kT];
  }
  double lo = 0, hi = INFINITY;
  bool any = false;
  for (const double t : {below, above}) {
    if (std::isnan(t))
      continue;
    double least = INFINITY, most = 0;
    for (const Row& r : rows)
      if (r[kT] == t) {
        least = std::fmin(least, r[kP]);
        most = std::fmax(most, r[kP]);
      }
    lo = std::fmax(lo, least);
    hi = std::fmin(hi, most);
    any = true;
  }
  // a margin inside the range, so that both isotherms cross the pressure
  constexpr double kInside = 1.05;
  lo *= kInside;
  hi /= kInside;
  if (!any || !(lo < hi))
    return "no pressure that the table's isotherms around that temperature both reach";
  const double P0 = std::fmin(hi, std::fmax(lo, P * 1e-5));  // bar
  const std::vector<Row> points = crossings(rows, kP, P0);
  const std::optional<Scan> scan = scanOf(points, T, true);
  if (!scan || !scan->bracketed)
    return formatC("no start of the table at %g bar", printable(P0));
  const Row& s = scan->point;
  if (std::string why = flashFrom(m, T, P0 * 1e5, s[kXl1], s[kXv1], s[kVl] * 1e-6,
                                  s[kVv] * 1e-6);
      !why.empty())
    return formatC("the start at %g bar: %s", printable(P0), why.c_str());
  return followIsotherm(m, T, P, onePhase);
}

}  // namespace

void Anderko::initializeFlash2(double T, double P)
{
  auto fail = [&](const std::string& why) {
    std::fprintf(stderr, "Anderko: no start found for the flash at %g K and %g bar: %s\n",
                 printable(T), printable(P), why.c_str());
    errorflag = 1;
  };
  if (!(T > 0) || !std::isfinite(T) || !(P > 0) || !std::isfinite(P)) {
    fail("no temperature or pressure");
    return;
  }
  temperature(T);
  pressure(P);
  if (refusedOutsidePublishedRange()) {
    errorflag = 1;  // said with the range
    return;
  }
  // the flash from the H2O-NaCl table's isotherms around T; else from the bubble point at T of
  // a liquid that an isotherm of the table near T holds at P (between the isotherms around T,
  // else followed along its bubble curve from the nearest), followed along the model's
  // isotherm at T to P; else from the scan's other point
  std::string why;
  bool onePhase = false;
  if (configured_ != 10) {
    std::string fluid;
    for (int i = 0; i < n && componentName && componentName[i]; ++i) {
      if (i > 0)
        fluid += '-';
      fluid += componentName[i];
    }
    why = formatC("the start values come from the H2O-NaCl table, and the model is %s "
                  "(system %d)",
                  fluid.c_str(), configured_);
  } else if (const std::optional<std::vector<Row>> points = tableCrossings(kP, P); !points) {
    why = "no start values without the table " + startTablePath(kStartTableH2ONaCl);
  } else {
    const std::optional<Scan> scan = scanOf(*points, T, true);
    auto flashFromScan = [&] {
      const Row& s = scan->point;
      return flashFrom(*this, T, P * 1e5, s[kXl1], s[kXv1], s[kVl] * 1e-6, s[kVv] * 1e-6);
    };
    why = "no isotherm of the table reaches that pressure";
    if (scan && scan->bracketed)
      why = flashFromScan();
    for (const double x : why.empty() ? std::vector<double>{} : liquidsAt(*points, T)) {
      why = bubblePointAt(*this, T, x);
      if (why.empty())
        why = followIsotherm(*this, T, P * 1e5, onePhase);
      else
        why = formatC("the bubble point of x(NaCl) %g: %s", printable(x), why.c_str());
      if (why.empty() || onePhase)
        break;
    }
    if (!why.empty() && !onePhase && scan && !scan->bracketed && flashFromScan().empty())
      why.clear();
    // else from the table's start of the isotherm at another pressure, followed to P
    if (!why.empty() && !onePhase) {
      const std::optional<StartTableRows> rows =
          readStartTable(startTablePath(kStartTableH2ONaCl), kBinaryIsothermRecord);
      const std::string fromOther = rows ? fromTablePressure(*this, *rows, T, P * 1e5, onePhase)
                                         : std::string("no table");
      if (fromOther.empty() || onePhase)
        why = fromOther;
      else
        why += "; from the table's start at another pressure: " + fromOther;
    }
  }
  // where the brine's isotherm rises no higher than its critical point or the saturation of
  // pure water, above it one phase
  auto noTwoPhaseState = [&](const std::string& reason) {
    std::fprintf(stderr, "Anderko: no two-phase state at %g K and %g bar: %s\n", printable(T),
                 printable(P), reason.c_str());
    errorflag = 1;
  };
  if (onePhase) {
    noTwoPhaseState(why);
    return;
  }
  // else along the isotherm from the saturation of pure water
  if (!why.empty()) {
    const std::string fromWater = fromPureWater(*this, T, P * 1e5, onePhase);
    if (onePhase) {
      noTwoPhaseState(fromWater);
      return;
    }
    if (!fromWater.empty()) {
      fail(formatC("from the table: %s; along the isotherm from pure %s: %s", why.c_str(),
                   componentName && componentName[0] ? componentName[0] : "water",
                   fromWater.c_str()));
      return;
    }
  }
  // a start below the tangent plane of a third phase (a flash on the metastable continuation
  // of a liquid's branch past its three-phase point) is no start: the stable pair at P, from
  // that phase
  if (const TrialPhase third = thirdPhaseBelowThePlane(*this); third.distance < kPhaseUndercut) {
    const std::string why = flashFrom(*this, T, P * 1e5, third.x1, xv[1], third.V, Vv0);
    if (!why.empty() || !(thirdPhaseBelowThePlane(*this).distance >= kPhaseUndercut)) {
      fail(formatC("the two-phase state found is metastable (a phase of x(%s) %g has lower "
                   "Gibbs energy) and no stable one is found from that phase",
                   n > 1 && componentName && componentName[1] ? componentName[1] : "salt",
                   printable(third.x1)));
      return;
    }
  }
  // the flash the tracer starts from: the model holds it
  errorflag = 0;
}

void Anderko::calculateTheDensityFromTh(double Th)
{
  if (phaseKind != kLiquid && phaseKind != kVapour)
    return;
  const bool liquid = phaseKind == kLiquid;
  const double c = n >= 2 ? x[1] : 0;
  // one message for a failed call, with the flag; the model keeps the fluid's fraction
  auto fail = [&](const std::string& why) {
    if (n >= 2)
      composition({1 - c, c});
    std::fprintf(stderr, "Anderko: no %s point of x(NaCl) = %g at %g K: %s\n",
                 liquid ? "bubble" : "dew", printable(c), printable(Th), why.c_str());
    errorflag = 1;
  };
  if (configured_ != 10) {
    fail(formatC("the start values come from the H2O-NaCl table, and the model is system %d",
                 configured_));
    return;
  }
  if (!(Th > 0) || !std::isfinite(Th)) {
    fail("no temperature");
    return;
  }
  // below the brine's range the model has no H2O-NaCl state at all
  if (outsidePublishedRangeAt(Th, std::nan(""))) {
    const double bound = Th < rangeTmin ? rangeTmin : rangeTmax;
    fail("the model has no H2O-NaCl state at " + numberBeyondBound("%.*g", 6, Th, bound) +
         formatC(" K, outside its %s (%s)", rangeKind(), publishedRangeBounds(Th).c_str()));
    return;
  }
  const std::string table = startTablePath(kStartTableH2ONaCl);
  const std::optional<std::vector<Row>> points = tableCrossings(liquid ? kXl1 : kXv1, c);
  if (!points) {
    fail("no start values without the table " + table);
    return;
  }
  if (points->empty()) {
    fail(formatC("no isotherm of the table %s holds a %s of that fraction", table.c_str(),
                 liquid ? "liquid" : "vapour"));
    return;
  }
  // the start values at Th as the scans give them (for the equilibrium object), then the
  // isotherm points of the fraction in rising T: the liquid's crossings, the vapour's two
  // branches (the first, then the second)
  if (liquid)
    startBubblePointFrom(*points, Th, c);
  else
    startDewPointFrom(*points, Th, c, 1);
  std::vector<std::vector<size_t>> lists;
  if (liquid) {
    lists.push_back(allOf(*points));
  } else {
    const DewBranches b = dewBranches(*points);
    const auto [chosen, other] = dewOrder(b, 1);
    lists = {*chosen, *other};
  }

  // at Th from between the isotherms around it, else along the curve from the one below, else
  // from the one above
  std::string why = "no isotherm point to start from";
  for (const std::vector<size_t>& list : lists) {
    const Row *below = nullptr, *above = nullptr;
    for (size_t k : list) {
      const Row& p = (*points)[k];
      if (p[kT] <= Th)
        below = &p;
      else if (!above)
        above = &p;
    }
    if (below && above)
      if (std::optional<Row> p = between(*below, *above, kT, Th, kPointWidth)) {
        why = solveFrom(*this, liquid, Th, *p, c);
        if (why.empty())
          break;
      }
    for (const Row* from : {below, above}) {
      if (!from)
        continue;
      CurvePoint end;
      why = walk(*this, liquid, *from, c, Th, end);
      if (why.empty())
        break;
      why = endOfWalk(liquid, from->at(kT), end, why);
    }
    if (why.empty())
      break;
  }
  if (!why.empty()) {
    fail(why);
    return;
  }
  // a saturated state that a second liquid undercuts (said) is metastable
  if (refuseMetastablePoint(*this, liquid ? "Bubble point" : "Dew point")) {
    fail("its two phases are metastable");
    return;
  }
  // the homogenised fluid: its fraction and volume at the saturation pressure
  composition({1 - c, c});
  volume(liquid ? Vl : Vv);
  errorflag = 0;
}

}  // namespace kaldux
