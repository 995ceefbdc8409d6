// H2O-NaCl isotherms at 673.15 to 1073.15 K in steps of 25 K. Each is traced from the bubble
// point of x(NaCl) = 0.33 towards the salt and towards the water (to near the critical point of
// the brine at that temperature), started from the model's correlations or, where they find no
// bubble point, from the first row of the previous isotherm. Only rows whose liquid and vapour
// re-evaluate as an equilibrium are kept, up to the liquid whose vapour holds the least salt.
#include "BrineIsotherms.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "EquilibriumRow.h"
#include "kaldux/eos/anderko/Anderko.h"
#include "kaldux/eos/anderko/StartTables.h"
#include "kaldux/platform/NumberFormat.h"

using namespace kaldux;

namespace starttables {

namespace {

// Isotherms 25 K apart: a start interpolated between two of them converges to the bubble point
// of a brine near its critical composition where one from isotherms 50 K apart does not (x(NaCl)
// = 0.05 at 700 K).
constexpr double kFirstT = 673.15, kSpacing = 25;  // K
constexpr int kIsotherms = 16;                     // after the first
constexpr double kSalt = 0.33;  // the bubble point each isotherm starts from
constexpr double kStep = 0.005;  // of x(NaCl)
// The tracer writes six digits: a liquid volume rounded so moves its pressure by up to some
// 1e-3 and the fugacities by some 1e-5. A row beyond these tolerances is no equilibrium.
constexpr Tolerances kTolerances{1e-2, 1e-3};

using Row = std::vector<double>;

// One branch of the isotherm at T from the start volumes and vapour fraction, in the direction
// of the step, its rows as traced.
StartTableRows branch(double T, double Vl, double Vv, double y1, double step,
                      const std::string& scratch)
{
  Anderko m(kLiquid);
  m.setSystemCode(10);
  std::remove(scratch.c_str());
  m.calculate_an_isotherm_of_the_binary_system(scratch.c_str(), 1, step, 1, 10000, T, Vl, Vv,
                                               kSalt, y1, 0, "");
  std::optional<StartTableRows> rows = readStartTable(scratch, kBinaryIsothermRecord);
  std::remove(scratch.c_str());
  return rows ? *rows : StartTableRows{};
}

// The whole isotherm: the water branch from its far end to the start, then the salt branch.
StartTableRows isotherm(double T, double Vl, double Vv, double y1, const std::string& scratch)
{
  StartTableRows salt = branch(T, Vl, Vv, y1, kStep, scratch);
  if (salt.empty())
    return {};
  StartTableRows rows = branch(T, Vl, Vv, y1, -kStep, scratch);
  if (!rows.empty())
    rows.erase(rows.begin());  // the start, which the salt branch begins with
  std::reverse(rows.begin(), rows.end());
  rows.insert(rows.end(), salt.begin(), salt.end());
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

// The isotherm up to the liquid whose vapour holds the least salt (x(NaCl) near 0.75-0.8).
// Beyond, towards molten NaCl (a liquid of the model below the melting point of the salt), the
// vapour's salt rises again: an isotherm would meet a vapour twice, and the dew scans would
// take a start from that far side at some temperatures and not at others.
StartTableRows saltSideCut(StartTableRows rows)
{
  const auto least = std::min_element(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return a[5] < b[5];
  });
  if (least != rows.end())
    rows.erase(least + 1, rows.end());
  return rows;
}

}  // namespace

std::string brineIsotherms(const std::string& scratch)
{
  std::string text;
  Row previous;  // the start row of the last isotherm traced
  int isotherms = 0;
  for (int k = 0; k <= kIsotherms; ++k) {
    const double T = kFirstT + kSpacing * k;
    Anderko start(kLiquid);
    start.setSystemCode(10);
    start.useVLE();
    start.initializeFromTx(T, kSalt, 0);
    StartTableRows rows =
        isotherm(T, start.Vl0, start.vapourTwin()->Vv0, start.xv[1], scratch);
    if (rows.empty() && !previous.empty())
      rows = isotherm(T, previous[6] * 1e-6, previous[7] * 1e-6, previous[5], scratch);
    for (const Row& r : rows)
      if (r[3] == kSalt && r[0] == T)
        previous = r;
    const StartTableRows kept = saltSideCut(equilibria(rows));
    for (const Row& r : kept) {
      for (size_t i = 0; i < r.size(); ++i)
        text += formatC(i == 0 ? "%.10g" : " %.10g", r[i]);
      text += "\n";
    }
    if (!kept.empty())
      ++isotherms;
    std::fprintf(stderr, "%.2f K: %zu rows traced, %zu kept, x(NaCl) = %g to %g\n", T,
                 rows.size(), kept.size(), kept.empty() ? 0.0 : kept.front()[3],
                 kept.empty() ? 0.0 : kept.back()[3]);
  }
  std::fprintf(stderr, "%d isotherms\n", isotherms);
  return text;
}

}  // namespace starttables
