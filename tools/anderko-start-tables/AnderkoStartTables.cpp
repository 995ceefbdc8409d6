// anderko-start-tables DIRECTORY: the start-point table "initH2ONaCl" of the salt-water-gas
// model, H2O-NaCl pressure-composition isotherms at 673.15 to 1073.15 K in steps of 50 K, each
// traced from the bubble point of x(NaCl) = 0.33 and started from the model's correlations or,
// where they find no bubble point, from the first row of the previous isotherm. Only rows whose
// liquid and vapour re-evaluate as an equilibrium (equal pressures and fugacities) are
// kept. The table is written whole into DIRECTORY; a line per isotherm goes to the standard
// error stream. Exit status 1 when the table cannot be written.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kaldux/eos/anderko/Anderko.h"
#include "kaldux/eos/anderko/StartTables.h"
#include "kaldux/platform/AtomicFile.h"
#include "kaldux/platform/NumberFormat.h"

using namespace kaldux;

namespace {

constexpr double kSalt = 0.33;       // the bubble point each isotherm starts from
// The tracer writes six digits: a liquid volume rounded so moves its pressure by up to some
// 1e-3 and the fugacities by some 1e-5. A row beyond these tolerances is no equilibrium.
constexpr double kPressureTolerance = 1e-2;   // relative
constexpr double kFugacityTolerance = 1e-3;   // relative

// Pressure and fugacities of the phase (1 - x1, x1) at T and V.
void stateOf(Anderko& m, double T, double V, double x1, double& P, double f[2])
{
  m.composition({1 - x1, x1});
  m.temperature(T);
  m.volume(V);
  m.calculate_fugacities();
  P = m.P;
  f[0] = m.fugcoef[0] * (1 - x1) * m.P;
  f[1] = m.fugcoef[1] * x1 * m.P;
}

bool close(double a, double b, double tolerance)
{
  return std::isfinite(a) && std::isfinite(b) && std::fabs(a - b) <= tolerance * std::fabs(b);
}

// A row of the binary isotherm record whose two phases are an equilibrium at its T and P.
bool isEquilibrium(Anderko& m, const std::vector<double>& r)
{
  const double T = r[0], P = r[1] * 1e5;
  double Pl = 0, Pv = 0, fl[2], fv[2];
  stateOf(m, T, r[6] * 1e-6, r[3], Pl, fl);
  stateOf(m, T, r[7] * 1e-6, r[5], Pv, fv);
  return m.errorflag == 0 && close(Pl, P, kPressureTolerance) && close(Pv, P, kPressureTolerance) &&
         close(fl[0], fv[0], kFugacityTolerance) && close(fl[1], fv[1], kFugacityTolerance) &&
         r[3] > 0 && r[5] > 0;
}

// The isotherm at T from the start volumes and vapour fraction, its rows as written.
StartTableRows isotherm(double T, double Vl, double Vv, double y1, const std::string& scratch)
{
  Anderko m(kLiquid);
  m.setSystemCode(10);
  std::remove(scratch.c_str());
  m.calculate_an_isotherm_of_the_binary_system(scratch.c_str(), 1, 0.005, 1, 10000, T, Vl, Vv,
                                               kSalt, y1, 0, "");
  std::optional<StartTableRows> rows = readStartTable(scratch, kBinaryIsothermRecord);
  std::remove(scratch.c_str());
  return rows ? *rows : StartTableRows{};
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: anderko-start-tables DIRECTORY\n");
    return 2;
  }
  const std::string directory = argv[1];
  const std::string scratch = directory + "/isotherm.tmp";
  CNumericLocale c;
  std::string text;
  std::vector<double> previous;  // the first row of the last isotherm traced
  int isotherms = 0;
  for (int k = 0; k <= 8; ++k) {
    const double T = 673.15 + 50 * k;
    Anderko start(kLiquid);
    start.setSystemCode(10);
    start.useVLE();
    start.initializeFromTx(T, kSalt, 0);
    StartTableRows rows =
        isotherm(T, start.Vl0, start.vapourTwin()->Vv0, start.xv[1], scratch);
    if (rows.empty() && !previous.empty())
      rows = isotherm(T, previous[6] * 1e-6, previous[7] * 1e-6, previous[5], scratch);
    Anderko check(kLiquid);
    check.setSystemCode(10);
    int kept = 0;
    for (const std::vector<double>& r : rows) {
      if (!isEquilibrium(check, r))
        continue;
      for (size_t i = 0; i < r.size(); ++i)
        text += formatC(i == 0 ? "%.10g" : " %.10g", r[i]);
      text += "\n";
      ++kept;
    }
    if (!rows.empty())
      previous = rows.front();
    if (kept > 0)
      ++isotherms;
    std::fprintf(stderr, "%.2f K: %zu rows traced, %d kept\n", T, rows.size(), kept);
  }
  std::fprintf(stderr, "%d isotherms\n", isotherms);
  const std::string path = directory + "/" + kStartTableH2ONaCl;
  return AtomicFile::writeWhole(path, text.data(), text.size()) ? 0 : 1;
}
