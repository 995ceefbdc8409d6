// Anderko: start values of the phase equilibria, from correlations in the liquid salt and gas
// fractions and from the start-point tables (StartTables.h), and the saturated state at a
// homogenisation temperature.
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "kaldux/eos/anderko/Anderko.h"
#include "kaldux/eos/anderko/StartTables.h"
#include "kaldux/numeric/Util.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/vle/IFP.h"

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

// The start point at T among the crossings of `value` in `column`: the last bracketing pair's
// (bracketed), else the next-to-last crossing; none with fewer than two crossings.
struct Scan {
  Row point;
  bool bracketed;
};
std::optional<Scan> scanAt(int column, double value, double T, bool equalTemperatures)
{
  const std::optional<std::vector<Row>> points = tableCrossings(column, value);
  if (!points)
    return std::nullopt;
  if (std::optional<Row> p = atTemperature(*points, allOf(*points), T, equalTemperatures))
    return Scan{*p, true};
  if (points->size() < 2)
    return std::nullopt;
  return Scan{(*points)[points->size() - 2], false};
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
  const std::optional<Scan> scan = scanAt(kXl1, x, T, false);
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
  const std::optional<std::vector<Row>> crossed = tableCrossings(kXv1, y);
  if (!crossed)
    return false;
  const std::vector<Row>& points = *crossed;
  // an isotherm that crosses y twice gives a point to each branch; one crossing, the second
  std::vector<size_t> first, second;
  size_t j = 0;
  while (j < points.size()) {
    if (j + 1 < points.size() && points[j][kT] == points[j + 1][kT]) {
      first.push_back(j);
      second.push_back(j + 1);
      j += 2;
    } else {
      second.push_back(j);
      ++j;
    }
  }
  const bool onFirst = branch != 0 && !first.empty();
  const std::vector<size_t>& searched = onFirst ? first : second;
  std::optional<Row> p = atTemperature(points, searched, T, !onFirst);
  if (!p && !searched.empty())
    p = points[searched[searched.size() >= 2 ? searched.size() - 2 : 0]];
  if (!p) {
    std::printf("Initialization dew point: no point of %s at y %g; start values unchanged\n",
                kStartTableH2ONaCl, printable(y));
    return false;
  }
  storeStart(*p);
  const double P = p->at(kP);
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
  const std::optional<Scan> scan = scanAt(kP, P, T, true);
  if (!scan)
    return false;
  storeStart(scan->point);
  return true;
}

void Anderko::initializeFlash2(double T, double P)
{
  startFlash(T, P);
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
    return;

  CNumericLocale c;
  const char* kBinaryLine = "Initialized from Tx : T %lg P %lg bar x0 %lg x1 %lg y0 %lg y1 %lg Vl "
                            "%lg cm3/mol Vv % lg cm3/mol\n";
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
    std::printf(kBinaryLine, printable(T), printable(P * 1e-5), xl[0], xl[1], xv[0], xv[1],
                Vl0 * 1e6, printable(Vv * 1e6));
    break;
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
    std::printf("Initialized from Tx : T %lg P %lg bar x0 %lg x1 %lg x2 %lg y0 %lg y1 %lg y2 %lg "
                "Vl %lg cm3/mol Vv % lg cm3/mol\n",
                printable(T), printable(Ps * 1e-5), xl[0], xl[1], xl[2], xv[0], xv[1], xv[2],
                Vl0 * 1e6, printable(Vv * 1e6));
    break;
  }
  default: break;
  }
}

// --- Homogenisation ------------------------------------------------------------------------

void Anderko::calculateTheDensityFromTh(double Th)
{
  if (phaseKind != kLiquid && phaseKind != kVapour)
    return;
  const double x1 = n >= 2 ? x[1] : 0;
  const bool liquid = phaseKind == kLiquid;
  const bool started = liquid ? startBubblePoint(Th, x1) : initializeDewPoint2(Th, x1, 1);
  if (!started) {
    std::fprintf(stderr, "Anderko: no start values of the %s point at %g K (system %d, table %s)"
                         "; nothing solved\n",
                 liquid ? "bubble" : "dew", Th, configured_,
                 startTablePath(kStartTableH2ONaCl).c_str());
    errorflag = 1;
    return;
  }
  if (liquid)
    calculate_bubble_point(Th, Vl0, Vv0, xl[1], xv[1]);
  else
    calculate_dew_point(Th, Vl0, Vv0, xl[1], xv[1]);
}

}  // namespace kaldux
