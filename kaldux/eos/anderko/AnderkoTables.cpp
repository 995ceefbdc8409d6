// Anderko: molar volumes beside published tables, the single-state check, the mixture spinodal
// from given start values, and the model's words of the fluid command interpreter.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "kaldux/eos/anderko/Anderko.h"
#include "kaldux/platform/Console.h"
#include "kaldux/platform/FileName.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

// --- Published volumes: T (K), P (bar), xNaCl, x gas, v measured (cm3/mol) ---------------------

// H2O-CH4 at 673.15 K (Duan, Moller and Weare 2003, table 4).
const std::vector<Anderko::VolumeRow>& Anderko::duan03Table4()
{
  // A function-local static is built once, on the first call, so the returned reference stays
  // valid and callers share one copy.
  static const std::vector<VolumeRow> rows = {
      {673.15, 400, 0, 0.2, 88.6},    {673.15, 1000, 0, 0.2, 40.31}, {673.15, 2000, 0, 0.2, 30.94},
      {673.15, 400, 0, 0.5, 127.76},  {673.15, 1000, 0, 0.5, 60.44}, {673.15, 2000, 0, 0.5, 42.47},
      {673.15, 400, 0, 0.8, 149.3},   {673.15, 1000, 0, 0.8, 74.27}, {673.15, 2000, 0, 0.8, 51.45},
  };
  return rows;
}

// H2O-NaCl-CO2 (Duan 1995, table 6).
const std::vector<Anderko::VolumeRow>& Anderko::duan95Table6()
{
  // Row order matters to checkVolumes, which writes a blank line before index 12: here that parts
  // the twelve rows at 400 to 517 bar from the four at 6600 to 7458 bar.
  static const std::vector<VolumeRow> rows = {
      {733, 416, 0.0193, 0.0018, 61.14}, {733, 435, 0.0191, 0.0121, 57.88},
      {713, 406, 0.0186, 0.0375, 62.03}, {713, 403, 0.0185, 0.04, 61.14},
      {703, 407, 0.0183, 0.0514, 58.08}, {733, 517, 0.0183, 0.0514, 51.97},
      {703, 412, 0.018, 0.0674, 61.14},  {733, 402, 0.0324, 0.0213, 66.24},
      {743, 457, 0.0324, 0.0213, 56.05}, {713, 400, 0.0317, 0.0431, 57.06},
      {763, 403, 0.0714, 0.0027, 71.33}, {713, 423, 0.0669, 0.0654, 56.05},
      {938, 7458, 0.041, 0.187, 27.67},  {930, 6600, 0.0352, 0.28, 30.78},
      {924, 6800, 0.0244, 0.489, 35.6},  {940, 7400, 0.0617, 0.29, 29.96},
  };
  return rows;
}

// H2O-NaCl-CH4 at 800 K (Duan, Moller and Weare 2003, table 7): six compositions at 1000,
// 1500, 2000 and 2500 bar.
const std::vector<Anderko::VolumeRow>& Anderko::duan03Table7()
{
  // Pressure runs in the outer loop, so row 6p + c holds composition c at pressure p. Row 8, for
  // example, has p = 1 and c = 2: 1500 bar, xNaCl 0.0183, xCH4 0.3 and vexp[1] = 46.
  static const std::vector<VolumeRow> rows = [] {
    // The columns of vexp below follow this order, so a pressure changed here needs its column
    // changed in all six compositions.
    constexpr double kPressures[4] = {1000, 1500, 2000, 2500};
    constexpr struct {
      double xNaCl, xCH4, vexp[4];
    } kCompositions[6] = {
        {0.0235, 0.1, {43.2, 34, 30, 27.5}},    {0.0209, 0.2, {51.05, 40.6, 35.5, 32}},
        {0.0183, 0.3, {59.2, 46, 39.3, 36.8}},  {0.0157, 0.4, {66, 50.7, 43.5, 40.7}},
        {0.0131, 0.5, {72.7, 55.5, 47, 43.5}},  {0.0104, 0.6, {77.7, 60, 50.7, 44.8}},
    };
    std::vector<VolumeRow> r;
    for (int p = 0; p < 4; ++p)
      for (const auto& c : kCompositions)
        r.push_back({800, kPressures[p], c.xNaCl, c.xCH4, c.vexp[p]});
    return r;
  }();
  return rows;
}

// --- Table checks --------------------------------------------------------------------------------

void Anderko::testTable4Duan95()
{
  std::printf("table1: no published volume table is built in for this check\n");
}

std::vector<Anderko::VolumeCheck> Anderko::testTable6Duan95()
{
  return checkVolumes(20, duan95Table6());
}

std::vector<Anderko::VolumeCheck> Anderko::testTable4Duan03()
{
  return checkVolumes(12, duan03Table4());
}

std::vector<Anderko::VolumeCheck> Anderko::testTable7Duan03()
{
  return checkVolumes(21, duan03Table7());
}

// Gives the model the mole fractions of a row, the first component taking the remainder so that
// they sum to 1. The order is water, gas for two components, where xSalt is not used, and water,
// salt, gas otherwise. The first row of duan95Table6 gives 1 - 0.0193 - 0.0018 = 0.9789.
void Anderko::setRowComposition(const VolumeRow& row)
{
  if (n == 2)
    composition({1 - row.xGas, row.xGas});
  else
    composition({1 - row.xSalt - row.xGas, row.xSalt, row.xGas});
}

// Computes the volume at the T and P of each row, writes it beside the measured one to a text file
// and returns the same results. An empty vector means that the model is configured for another
// system code or that the file could not be opened. After a full run the model keeps the
// composition and state of the last row.
std::vector<Anderko::VolumeCheck> Anderko::checkVolumes(int code, const std::vector<VolumeRow>& rows)
{
  std::vector<VolumeCheck> checks;
  if (configured_ != code)
    return checks;
  std::string name;
  std::FILE* file = openFileWithSuffix("test", "", "wt", name);
  if (!file)
    return checks;
  CNumericLocale locale;
  const bool binary = n == 2;
  const char* gas = code == 20 ? "xCO2" : "xCH4";
  if (binary)
    std::fprintf(file, "%3s %6s %6s %6s %6s %6s %6s %6s\n", "err", "T", "P", gas, "xH2O", "vexp",
                 "v", "e");
  else
    std::fprintf(file, "%3s %6s %6s %6s %6s %6s %6s %6s %6s\n", "err", "T", "P", "xNaCl", "xH2O",
                 gas, "vexp", "v", "e");
  for (size_t i = 0; i < rows.size(); ++i) {
    const VolumeRow& r = rows[i];
    // The composition goes in before the solve, because the volume at a given T and P depends on
    // it.
    setRowComposition(r);
    calculateFromTP(r.T, r.P, 1);
    // V is in m3/mol and the tables are in cm3/mol, hence 1e6. The error is a percentage of the
    // measured value: V = 6.236e-05 against 61.14 gives 100 * (62.36 - 61.14) / 61.14, about 2.0.
    const double v = 1e6 * V;
    const VolumeCheck c{errorflag, V, v, 100 * (v - r.vexp) / r.vexp};
    // A row that ends with an errorflag is kept with that status, so checks[i] always belongs to
    // rows[i].
    checks.push_back(c);
    if (!binary && i == 12)
      std::fputc('\n', file);
    if (binary)
      std::fprintf(file, "%3d %6.2f %6.0lf %6.4lf %6.4lf %6.2f %6.2f %6.2f\n", c.status, r.T, r.P,
                   r.xGas, 1 - r.xGas, r.vexp, printable(c.v), printable(c.e));
    else
      std::fprintf(file, "%3d %6.2f %6.0lf %6.4lf %6.4lf %6.4lf %6.2f %6.2f %6.2f\n", c.status,
                   r.T, r.P, r.xSalt, 1 - r.xSalt - r.xGas, r.xGas, r.vexp, printable(c.v),
                   printable(c.e));
  }
  closeWrittenFile(file, name);
  return checks;
}

// --- Single-state check, mixture spinodal --------------------------------------------------------

void Anderko::test(int which)
{
  if (which != 1)
    return;
  // A separate model with the same phaseKind does the work, so the state of this object is not
  // touched. Temperature and composition are those of the first duan95Table6 row, but the volume
  // is given (57.94 cm3/mol), so the pressure follows directly from the state.
  Anderko model(phaseKind);
  model.setSystemCode(20);
  model.volume(5.794e-05);
  model.temperature(733);
  model.composition({0.9789, 0.0193, 0.0018});
  model.calculate_pressure();
  model.calculate_state_functions();
  model.dump();
  model.print_parse_tree(stdout);
}

void Anderko::doTest1(double T0, double V0, double xs, double xg, double dT, int branch,
                      const char* suffix)
{
  // A null suffix becomes an empty string, since it is both printed with %s and passed on.
  const char* sfx = suffix ? suffix : "";
  std::printf("T %12f V0 %12f xsalt %12f xgas %12f dT %5lf suffix %s\n", printable(T0),
              printable(V0), printable(xs), printable(xg), printable(dT), sfx);
  // the spinodal builder walks the binary (1 - x1, x1): its critical start gets the same
  if (n == 2)
    composition({1 - xs, xs});
  else if (n == 3)
    composition({1 - xs - xg, xs, xg});
  // V0 arrives in cm3/mol and is passed in m3/mol: 50 becomes 5e-5. Each nonzero branch counts as
  // 1.
  calculateSpinodalCurveInMixture(T0, V0 * 1e-6, branch != 0 ? 1 : 0, 573.15, dT, 1, sfx, 1);
}

// --- Words of the fluid command interpreter ------------------------------------------------------

bool Anderko::runTest1(int argc, char* const* argv, int& used)
{
  static const char* const kPrompts[7] = {"T (K)", "V0 (cm3/mol)", "salt fraction",
                                          "gas fraction", "dT (K)", "branch", "suffix"};
  std::string words[7];
  // Counts the command word and the arguments taken from argv, not the words typed at the console.
  // With argc = 4 the first three values come from argv, the other four are prompted for, and used
  // ends at 4.
  used = 1;
  for (int k = 0; k < 7; ++k) {
    if (k + 1 < argc) {
      words[k] = argv[k + 1] ? argv[k + 1] : "";
      ++used;
      continue;
    }
    std::printf("Expected %s for test1 command.\n", kPrompts[k]);
    std::fflush(stdout);
    if (!readConsoleToken(words[k])) {
      std::fprintf(stderr, "End of input: the test1 command is not carried out\n");
      errorflag = 1;
      return false;
    }
  }
  // Numbers are parsed after all seven words are in, so a bad word stops the command before
  // doTest1 changes the model.
  double values[5];
  for (int k = 0; k < 5; ++k)
    if (!parseNumber(words[k], values[k])) {
      std::fprintf(stderr, "\"%s\" is not a number (%s): the test1 command is not carried out\n",
                   words[k].c_str(), kPrompts[k]);
      errorflag = 1;
      return false;
    }
  double branch = 0;
  // The branch is read as a double and must be whole: "2.5" is refused, while "-3" passes and
  // becomes 1 below.
  if (!parseNumber(words[5], branch) || branch != std::floor(branch)) {
    std::fprintf(stderr, "\"%s\" is not an integer (%s): the test1 command is not carried out\n",
                 words[5].c_str(), kPrompts[5]);
    errorflag = 1;
    return false;
  }
  doTest1(values[0], values[1], values[2], values[3], values[4], branch != 0 ? 1 : 0,
          words[6].c_str());
  return true;
}

// Runs one command and returns how many entries of argv it consumed, the command word included; 0
// means that the word is not handled here. The result tells nothing of success: a table word
// returns 1 even when checkVolumes wrote no file.
int Anderko::doCommandEx(int argc, char* const* argv)
{
  if (argc <= 0 || !argv || !argv[0])
    return 0;
  const std::string word = argv[0];
  // The words number the checks, not the published tables: "table4", for example, runs the rows of
  // duan03Table7.
  if (word == "table1")
    testTable4Duan95();
  else if (word == "table2")
    testTable6Duan95();
  else if (word == "table3")
    testTable4Duan03();
  else if (word == "table4")
    testTable7Duan03();
  else if (word == "test1") {
    int used = 1;
    // The bool is dropped because a failed test1 has already set errorflag, and the words it took
    // still count as consumed.
    runTest1(argc, argv, used);
    return used;
  } else
    return 0;
  return 1;
}

}  // namespace kaldux
