// H2O-NaCl isotherms at 673.15 to 1073.15 K in steps of 25 K and below, at 643.15, 623.15 and
// 598.15 K. Each is traced from the bubble point of x(NaCl) = 0.33 towards the salt and towards
// the water (to near the critical point of the brine at that temperature, or below the critical
// point of water to the pure water), started from the model's correlations or, where they find
// no bubble point, from the start row of the isotherm next to it. Only rows whose liquid and
// vapour re-evaluate as an equilibrium are kept, up to the liquid whose vapour holds the least
// salt.
#include "BrineIsotherms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "EquilibriumRow.h"
#include "kaldux/eos/anderko/Anderko.h"
#include "kaldux/eos/anderko/StartTables.h"
#include "kaldux/platform/AtomicFile.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/TemporaryFile.h"

using namespace kaldux;

namespace starttables {

namespace {

// Isotherms 25 K apart: a start interpolated between two of them converges to the bubble point
// of a brine near its critical composition where one from isotherms 50 K apart does not (x(NaCl)
// = 0.05 at 700 K).
constexpr double kFirstT = 673.15, kSpacing = 25;  // K
constexpr int kIsotherms = 16;                     // after the first
// Below 673.15 K, each from the start row of the one above: the water branch ends at pure water,
// where the tracer would creep on at x(NaCl) = 0 to its row cap, so it is stopped just below the
// vapour pressure of the model's water (which its solver finds up to about 646 K). At 573.15 K
// the tracer leaves the bubble curve.
constexpr double kColdIsotherms[] = {643.15, 623.15, 598.15};  // K, falling
constexpr double kSalt = 0.33;  // the bubble point each isotherm starts from
constexpr double kStep = 0.005;  // of x(NaCl)
// The tracer writes six digits: a liquid volume rounded so moves its pressure by up to some
// 1e-3 and the fugacities by some 1e-5. A row beyond these tolerances is no equilibrium.
constexpr Tolerances kTolerances{1e-2, 1e-3};

using Row = std::vector<double>;

// One branch of the isotherm at T from the start volumes and vapour fraction, in the direction
// of the step, its rows as traced; nothing (the reason on stderr) when the tracer's private
// file cannot be made or written: an isotherm that was not traced is no isotherm without rows.
std::optional<StartTableRows> branch(double T, double Vl, double Vv, double y1, double step,
                                     double Pmax)
{
  // the tracer's rows go through a private file named after the table, removed with it
  TemporaryFile rows;
  if (!rows.create(kStartTableH2ONaCl))
    return std::nullopt;
  const unsigned long failures = AtomicFile::failures();
  Anderko m(kLiquid);
  m.setSystemCode(10);
  m.calculate_an_isotherm_of_the_binary_system(rows.path().c_str(), 1, step, 1, Pmax, T, Vl, Vv,
                                               kSalt, y1, 0, "");
  if (AtomicFile::failures() != failures)
    return std::nullopt;
  std::optional<StartTableRows> traced = readStartTable(rows.path(), kBinaryIsothermRecord);
  return traced ? *traced : StartTableRows{};
}

// The whole isotherm: the water branch (up to Pmax bar) from its far end to the start, then the
// salt branch; nothing when a branch could not be traced into its file.
std::optional<StartTableRows> isotherm(double T, double Vl, double Vv, double y1,
                                       double Pmax = 10000)
{
  std::optional<StartTableRows> salt = branch(T, Vl, Vv, y1, kStep, 10000);
  if (!salt || salt->empty())
    return salt;
  std::optional<StartTableRows> rows = branch(T, Vl, Vv, y1, -kStep, Pmax);
  if (!rows)
    return std::nullopt;
  if (!rows->empty())
    rows->erase(rows->begin());  // the start, which the salt branch begins with
  std::reverse(rows->begin(), rows->end());
  rows->insert(rows->end(), salt->begin(), salt->end());
  return rows;
}

// The rows that re-evaluate as an equilibrium, each of another liquid than the one before (where
// the tracer's step shrinks near the critical point, rows repeat to the digits written).
StartTableRows equilibria(const StartTableRows& rows)
{
  Anderko check(kLiquid);
  check.setSystemCode(10);
  StartTableRows kept;
  for (const Row& r : rows)
    if ((kept.empty() || r[3] != kept.back()[3]) &&
        isEquilibrium(check, {r[0], r[1], {r[2], r[3]}, {r[4], r[5]}, r[6], r[7]}, kTolerances))
      kept.push_back(r);
  return kept;
}

// The rows up to the liquid whose vapour holds the least salt (x(NaCl) near 0.6-0.8), and, on an
// isotherm above the critical point of water, from the liquid below x(NaCl) = 0.33 whose vapour
// holds the most salt (near the brine's critical point). Beyond, towards molten NaCl (a liquid
// of the model below the melting point of the salt) or past the critical point, the vapour's
// salt would meet a vapour once more. Below the critical point of water the isotherm is kept
// from pure water: dilute brines boil there, and their vapours, whose salt rises from zero to
// its most near x(NaCl) = 0.01-0.2 before it falls, cross the isotherm twice (the dew scans'
// two branches).
StartTableRows keptPart(StartTableRows rows, bool fromWater)
{
  const auto bySalt = [](const Row& a, const Row& b) { return a[5] < b[5]; };
  const auto saltSide = std::find_if(rows.begin(), rows.end(), [](const Row& r) {
    return r[3] > kSalt;
  });
  const auto most = std::max_element(rows.begin(), saltSide, bySalt);
  if (most == saltSide)
    return rows;
  const auto least = std::min_element(most, rows.end(), bySalt);
  return StartTableRows(fromWater ? rows.begin() : most, least + 1);
}

// The start row (x(NaCl) = 0.33) of an isotherm at T among its rows, or none.
Row startRow(const StartTableRows& rows, double T)
{
  for (const Row& r : rows)
    if (r[3] == kSalt && r[0] == T)
      return r;
  return {};
}

// The vapour pressure (bar) of the model's water at T, or 0 when its solver finds none.
double waterVapourPressure(double T)
{
  Anderko water(kLiquid);
  water.setSystemCode(10);
  water.composition({1.0, 0.0});
  water.calculateTheSaturationPressure(T);
  return water.errorflag == 0 && std::isfinite(water.P) && water.P > 0 ? water.P / 1e5 : 0;
}

struct Isotherm {
  double T;
  StartTableRows traced, kept;
  bool fromWater;  // its water branch ends at pure water
};

}  // namespace

std::optional<std::string> brineIsotherms()
{
  auto untraced = [](double T) {
    std::fprintf(stderr, "%.2f K: the isotherm could not be traced into a private file; the "
                         "table is not made\n",
                 T);
  };
  std::vector<Isotherm> isotherms;
  Row previous;  // the start row of the last isotherm traced
  for (int k = 0; k <= kIsotherms; ++k) {
    const double T = kFirstT + kSpacing * k;
    Anderko start(kLiquid);
    start.setSystemCode(10);
    start.useVLE();
    start.initializeFromTx(T, kSalt, 0);
    std::optional<StartTableRows> rows =
        isotherm(T, start.Vl0, start.vapourTwin()->Vv0, start.xv[1]);
    if (rows && rows->empty() && !previous.empty())
      rows = isotherm(T, previous[6] * 1e-6, previous[7] * 1e-6, previous[5]);
    if (!rows) {
      untraced(T);
      return std::nullopt;
    }
    if (const Row r = startRow(*rows, T); !r.empty())
      previous = r;
    isotherms.push_back({T, *rows, {}, false});
  }
  Row above = isotherms.empty() ? Row{} : startRow(isotherms.front().traced, kFirstT);
  for (double T : kColdIsotherms) {
    const double Psat = waterVapourPressure(T);
    if (above.empty() || Psat == 0)
      break;
    std::optional<StartTableRows> rows =
        isotherm(T, above[6] * 1e-6, above[7] * 1e-6, above[5], 0.9999 * Psat);
    if (!rows) {
      untraced(T);
      return std::nullopt;
    }
    above = startRow(*rows, T);
    isotherms.insert(isotherms.begin(), {T, *rows, {}, true});
  }
  std::string text;
  int kept = 0;
  for (Isotherm& i : isotherms) {
    i.kept = keptPart(equilibria(i.traced), i.fromWater);
    for (const Row& r : i.kept) {
      for (size_t c = 0; c < r.size(); ++c)
        text += formatC(c == 0 ? "%.10g" : " %.10g", r[c]);
      text += "\n";
    }
    if (!i.kept.empty())
      ++kept;
    std::fprintf(stderr, "%.2f K: %zu rows traced, %zu kept, x(NaCl) = %g to %g\n", i.T,
                 i.traced.size(), i.kept.size(), i.kept.empty() ? 0.0 : i.kept.front()[3],
                 i.kept.empty() ? 0.0 : i.kept.back()[3]);
  }
  std::fprintf(stderr, "%d isotherms\n", kept);
  if (kept == 0) {
    std::fprintf(stderr, "No isotherm has a row: the table is not made\n");
    return std::nullopt;
  }
  return text;
}

}  // namespace starttables
