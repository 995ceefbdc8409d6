// Bubble lines of H2O-NaCl-CH4 liquids at fixed composition, up to 1073.15 K and 5000 bar (the
// model's H2O-NaCl dispersion has no value below 573.1 K, where the lines end), each traced both
// ways from its first equilibrium. The first comes from the model's
// correlations at one of a few temperatures, or, for a liquid where they find none, from the
// rows of the lines already traced for the neighbouring liquids of the grid. A line is traced in
// windows of 20 K, each started from the last row of the one before, and ends where the liquid
// is no longer the denser phase (the line has passed a critical point), where the tracer ends
// it, or at the bounds. Only rows that re-evaluate as an equilibrium are kept.
#include "GasBrineIsopleths.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "EquilibriumRow.h"
#include "kaldux/eos/anderko/Anderko.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/vle/IFP.h"

using namespace kaldux;

namespace starttables {

namespace {

constexpr double kSaltPercent[] = {0.1, 2, 5, 10, 15, 20, 26};
constexpr double kGas[] = {0.001, 0.0025, 0.005, 0.01, 0.02, 0.035, 0.05, 0.075, 0.1};
constexpr double kSeedT[] = {600, 640, 560, 680, 720, 520};  // K
constexpr double kLowestT = 273.15, kHighestT = 1073.15;   // K
constexpr double kHighestP = 5000;                         // bar
constexpr double kStepT = 2;                               // K
constexpr double kStepP = 5e5;                             // Pa, where the line is steep
constexpr double kWindow = 20;                             // K
constexpr int kMostWindows = 200;
constexpr int kMostJumps = 4;
constexpr int kWidth = 13;
// A liquid-gas row: the gas's molar volume above the liquid's by this share, the sum of the
// differences of their mole fractions above kApart.
constexpr double kDenser = 0.01;
constexpr double kApart = 1e-3;
// Rows of the tracer hold all their digits: a table row re-evaluates to what is written.
constexpr Tolerances kTolerances{1e-6, 1e-5};

using Row = std::vector<double>;

struct Isopleth {
  size_t salt, gas;  // grid indices
  double x[3];       // the liquid
  std::vector<Row> rows;
};

// The equilibrium state of a row (T, P bar, x, y, Vl, Vv cm3/mol ...) for the liquid x: the
// start of the model's equilibrium object.
void startFrom(Anderko& m, const Row& r, const double x[3])
{
  m.Vl0 = r[8] * 1e-6;
  m.vapourTwin()->Vv0 = r[9] * 1e-6;
  IFP& e = *m.equilibrium();
  e.temperature(r[0]);
  e.pressure(r[1]);  // bar
  for (int i = 0; i < 3; ++i) {
    e.xcomposition(i, x[i]);
    e.ycomposition(i, r[5 + static_cast<size_t>(i)]);
  }
  e.bulk_composition({x[0], x[1], x[2]});
  e.set_initialization_flag(0);
  e.first_initialization = 0;
  e.newton->set_printing_flag(0);
}

// A row that ends the line: the liquid not clearly the denser phase or the two phases not
// clearly of different composition (near a critical point, or the tracer on the trivial
// solution of two equal phases), or a row outside the bounds.
bool endsTheLine(const Row& r)
{
  double apart = 0;
  for (size_t i = 0; i < 3; ++i)
    apart += std::fabs(r[2 + i] - r[5 + i]);
  return !(r[9] > r[8] * (1 + kDenser)) || !(apart > kApart) || r[1] > kHighestP ||
         r[0] < kLowestT || r[0] > kHighestT;
}

// The line of the liquid x from the start row in the direction of dT, window by window; the
// start row first. Where the tracer ends the line inside a window, the line is started once
// more a step further on (the model's binary parameters of H2O-CH4 change branch at 623.15 and
// 712 K, where the line jumps), at most kMostJumps times. Nothing when the tracer finds no
// first point at the start.
std::vector<Row> branch(const Row& start, const double x[3], double dT)
{
  std::vector<Row> rows;
  Row from = start;
  int jumps = 0;
  for (int window = 0; window < kMostWindows; ++window) {
    Anderko m(kLiquid);
    m.setSystemCode(21);
    m.useVLE();
    startFrom(m, from, x);
    const double T = from[0];
    const double low = dT > 0 ? kLowestT : std::max(kLowestT, T - kWindow);
    const double high = dT > 0 ? std::min(kHighestT, T + kWindow) : kHighestT;
    CurveArray traced;
    m.equilibrium()->calculate_an_isopleth(T, 0, nullptr, "", low, high, dT, kStepP, 0, 6,
                                           &traced);
    const size_t count = traced.size() / kWidth;
    bool ended = count == 0;  // no first point (beyond a jump: the line's end)
    // a window's first row is the last one of the window before, unless the line jumped
    const size_t first = window == 0 || from != rows.back() ? 0 : 1;
    for (size_t k = first; k < count && !ended; ++k) {
      Row r(traced.begin() + static_cast<long>(k * kWidth),
            traced.begin() + static_cast<long>((k + 1) * kWidth));
      ended = endsTheLine(r);
      if (!ended)
        rows.push_back(std::move(r));
    }
    if (ended || rows.empty())
      break;
    from = rows.back();
    if (from[0] >= low && from[0] <= high) {
      // the tracer ended the line inside the window: once more a step further on
      if (++jumps > kMostJumps)
        break;
      from[0] += dT;
    }
  }
  return rows;
}

// The whole line of the liquid x through the start row: the falling branch from its far end,
// then the rising one; empty when the start gives no first point.
std::vector<Row> line(const Row& start, const double x[3])
{
  std::vector<Row> up = branch(start, x, kStepT);
  if (up.empty())
    return {};
  std::vector<Row> rows = branch(start, x, -kStepT);
  if (!rows.empty())
    rows.erase(rows.begin());  // the start, which the rising branch begins with
  std::reverse(rows.begin(), rows.end());
  rows.insert(rows.end(), up.begin(), up.end());
  return rows;
}

// Start rows from the model's correlations at the seed temperatures: T, P, y, the volumes.
std::vector<Row> correlationStarts(const double x[3])
{
  std::vector<Row> starts;
  for (double T : kSeedT) {
    Anderko m(kLiquid);
    m.setSystemCode(21);
    m.useVLE();
    m.initializeFromTx(T, x[1], x[2]);
    const IFP& e = *m.equilibrium();
    Row r(kWidth, 0);
    r[0] = T;
    r[1] = e.P * 1e-5;
    for (size_t i = 0; i < 3; ++i)
      r[5 + i] = e.y[i];
    r[8] = m.Vl0 * 1e6;
    r[9] = m.vapourTwin()->Vv0 * 1e6;
    starts.push_back(std::move(r));
  }
  return starts;
}

// Start rows from the lines of the grid's neighbours: a dozen of each, spread over its rows.
std::vector<Row> neighbourStarts(const std::vector<Isopleth>& grid, const Isopleth& p)
{
  std::vector<Row> starts;
  for (const Isopleth& q : grid) {
    if (q.rows.empty() || (q.salt == p.salt && q.gas == p.gas))
      continue;
    const auto far = [](size_t a, size_t b) { return (a > b ? a - b : b - a) > 1; };
    if (far(q.salt, p.salt) || far(q.gas, p.gas))
      continue;
    const size_t stride = std::max<size_t>(1, q.rows.size() / 12);
    for (size_t k = stride / 2; k < q.rows.size(); k += stride)
      starts.push_back(q.rows[k]);
  }
  return starts;
}

// The value as the table writes it.
double written(double v)
{
  const std::string text = formatC("%.10g", v);
  double w = 0;
  std::from_chars(text.data(), text.data() + text.size(), w);
  return w;
}

// The rows of the line, as the table writes them, that re-evaluate as an equilibrium, with the
// liquid's fractions as the grid gives them (a bubble line keeps its liquid).
std::vector<Row> equilibria(const std::vector<Row>& rows, const double x[3])
{
  Anderko check(kLiquid);
  check.setSystemCode(21);
  std::vector<Row> kept;
  for (Row r : rows) {
    bool liquid = true;
    for (size_t i = 0; i < 3; ++i) {
      liquid = liquid && std::fabs(r[2 + i] - x[i]) <= 1e-9;
      r[2 + i] = x[i];
    }
    for (double& v : r)
      v = written(v);
    if (liquid && isEquilibrium(check, {r[0], r[1], {r[2], r[3], r[4]}, {r[5], r[6], r[7]}, r[8],
                                        r[9]},
                                kTolerances))
      kept.push_back(std::move(r));
  }
  return kept;
}

// Runs task(i) for i below count on the threads.
template <typename Task>
void inParallel(size_t count, int jobs, const Task& task)
{
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < count; i = next++)
      task(i);
  };
  std::vector<std::thread> threads;
  for (int j = 1; j < jobs; ++j)
    threads.emplace_back(work);
  work();
  for (std::thread& t : threads)
    t.join();
}

}  // namespace

std::string gasBrineIsopleths(int jobs)
{
  std::vector<Isopleth> grid;
  for (size_t s = 0; s < std::size(kSaltPercent); ++s)
    for (size_t g = 0; g < std::size(kGas); ++g) {
      const double brine = Anderko::brineSaltFraction(kSaltPercent[s]);
      const double x1 = (1 - kGas[g]) * brine, x2 = kGas[g];
      grid.push_back({s, g, {1 - x1 - x2, x1, x2}, {}});
    }

  // first the liquids the correlations start, then, pass by pass, their neighbours
  for (int pass = 0;; ++pass) {
    std::vector<size_t> open;
    for (size_t i = 0; i < grid.size(); ++i)
      if (grid[i].rows.empty())
        open.push_back(i);
    std::vector<std::vector<Row>> traced(open.size());
    inParallel(open.size(), jobs, [&](size_t k) {
      const Isopleth& p = grid[open[k]];
      const std::vector<Row> starts =
          pass == 0 ? correlationStarts(p.x) : neighbourStarts(grid, p);
      for (const Row& start : starts) {
        traced[k] = equilibria(line(start, p.x), p.x);
        if (!traced[k].empty())
          break;
      }
    });
    size_t found = 0;
    for (size_t k = 0; k < open.size(); ++k) {
      Isopleth& p = grid[open[k]];
      p.rows = std::move(traced[k]);
      if (p.rows.empty())
        continue;
      ++found;
      std::fprintf(stderr, "%4g wt%% NaCl, %5g CH4: %zu rows, %.2f to %.2f K (pass %d)\n",
                   kSaltPercent[p.salt], kGas[p.gas], p.rows.size(), p.rows.front()[0],
                   p.rows.back()[0], pass);
    }
    if (found == 0)
      break;
  }

  std::string text;
  int lines = 0;
  for (const Isopleth& p : grid) {
    if (p.rows.empty()) {
      std::fprintf(stderr, "%4g wt%% NaCl, %5g CH4: no two phases found\n",
                   kSaltPercent[p.salt], kGas[p.gas]);
      continue;
    }
    ++lines;
    for (const Row& r : p.rows) {
      for (size_t i = 0; i < r.size(); ++i)
        text += formatC(i == 0 ? "%.10g" : " %.10g", r[i]);
      text += "\n";
    }
  }
  std::fprintf(stderr, "%d isopleths\n", lines);
  return text;
}

}  // namespace starttables
