// Pressure-composition isotherms of the water-like and CO2-like van der Waals binary at 400 K:
// "bino" from the pure water-like saturation, "binop" through a flash point with both branches
// joined without a shell (the decreasing one ending at pure water), the joined file itself on
// synthetic branches, the early ends and the steps refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/VanDerWaalsBinaryClosedForm.h"
#include "fluid/VanDerWaalsEquilibria.h"
#include "kaldux/eos/cubicterms/PRSV.h"
#include "kaldux/eos/cubicterms/SRK1.h"
#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/vle/BinaryIsothermFile.h"
#include "vle/MixtureFluids.h"

using namespace kaldux;
namespace fs = std::filesystem;

namespace {

enum Column { kT, kP, kX0, kX1, kY0, kY1, kVl, kVv, kRhol, kRhov, kUl, kUv, kHl, kHv, kUlm, kI = 18 };

// A row of the file (6 significant digits) is an equilibrium of the closed form: equal
// fugacities and pressures within what the digits allow.
void expectEquilibriumRow(const std::vector<double>& r)
{
  const testfluids::BinaryClosedForm c;
  const double T = r[kT], x1 = r[kX1], y1 = r[kY1], Vl = r[kVl] * 1e-6, Vv = r[kVv] * 1e-6;
  const double Pl = c.P(T, Vl, x1), Pv = c.P(T, Vv, y1);
  EXPECT_NEAR(Pl, Pv, 2e-3 * Pv);
  EXPECT_NEAR(Pv * 1e-5, r[kP], 1e-4 * r[kP]);
  for (int i = 0; i < 2; ++i) {
    const double fl = c.fugacity(i, T, Vl, x1), fv = c.fugacity(i, T, Vv, y1);
    EXPECT_NEAR(fl, fv, 2e-3 * fv + 1e-3) << "component " << i;  // component 1 vanishes at x1 = 0
  }
}

}  // namespace

// "bino" at 400 K: from the saturation of the pure water-like component into the mixture, rows
// numbered from 0, each an equilibrium; molar masses and energies per kg follow the row.
TEST(FluidPhaseBinaryIsotherm, FromThePureComponent)
{
  TempDir dir(true);
  auto f = mixturefluids::waterCO2();
  testing::internal::CaptureStderr();
  f->calculateTheBinaryIsotherm(400, "A");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"binoA"});
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("binoA"));
  ASSERT_GT(lines.size(), 50u);
  EXPECT_EQ(lines[0], "IGOR");
  EXPECT_EQ(lines[1].substr(0, 19), "WAVES     TA       ");
  EXPECT_EQ(lines[2], "BEGIN");
  EXPECT_EQ(lines.back(), "END");
  const std::vector<std::vector<double>> rows = curvefiles::textRows("binoA");
  ASSERT_EQ(rows.size(), lines.size() - 4);

  const testfluids::Saturation s = testfluids::vanDerWaalsSaturation(
      mixturefluids::kWaterLike.a, mixturefluids::kWaterLike.b, 400);
  const auto& first = rows.front();
  EXPECT_NEAR(first[kP], s.P * 1e-5, 1e-5 * s.P * 1e-5);
  EXPECT_NEAR(first[kVl], s.Vl * 1e6, 1e-5 * s.Vl * 1e6);
  EXPECT_NEAR(first[kVv], s.Vv * 1e6, 1e-5 * s.Vv * 1e6);
  EXPECT_EQ(first[kX1], 0);
  const double Mw = mixturefluids::kWaterLike.M, Mc = mixturefluids::kCO2Like.M;
  for (size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    const auto& r = rows[k];
    EXPECT_EQ(r[kI], static_cast<double>(k));
    EXPECT_EQ(r[kT], 400);
    EXPECT_NEAR(r[kX0] + r[kX1], 1, 2e-6);
    expectEquilibriumRow(r);
    const double Ml = r[kX1] * Mc + r[kX0] * Mw, Mv = r[kY1] * Mc + r[kY0] * Mw;
    EXPECT_NEAR(r[kRhol], Ml / (r[kVl] * 1e-6), 1e-4 * r[kRhol]);
    EXPECT_NEAR(r[kRhov], Mv / (r[kVv] * 1e-6), 1e-4 * r[kRhov]);
    EXPECT_NEAR(r[kUlm], r[kUl] / Ml, 1e-4 * std::fabs(r[kUl] / Ml));
    if (k > 0) {
      EXPECT_GE(r[kX1], rows[k - 1][kX1] - 1e-6);  // into the mixture
    }
  }
  // CO2 dissolves little: |dP/dx1| is far above 1e6 Pa, the first steps are pressure steps of
  // 1 bar through flash points
  EXPECT_NEAR(rows[1][kP], rows[0][kP] + 1, 1e-4);
  EXPECT_NEAR(rows[2][kP], rows[0][kP] + 2, 1e-4);
  EXPECT_GT(rows.back()[kX1], 0.5);  // up to the mixture critical point
}

// "binop" at 400 K and 82.5747 bar: both branches from the flash point, joined in one file from
// the far end of the decreasing branch through the starting point (once: both branches start
// there) to the far end of the other; nothing else stays in the working or the temporary
// directory.
TEST(FluidPhaseBinaryIsotherm, ThroughAGivenPressure)
{
  TempDir dir(true), tmp;
  TemporaryDirectoryVariable variable(tmp.path().string());
  auto f = mixturefluids::waterCO2();
  testing::internal::CaptureStderr();
  f->calculateTheBinaryIsothermFromP(400, 82.5747, "B");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"binopB"});
  EXPECT_TRUE(listing(tmp.path()).empty());

  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("binopB"));
  ASSERT_GT(lines.size(), 20u);
  EXPECT_EQ(lines[0], "IGOR");
  EXPECT_EQ(lines[1].substr(0, 22), "WAVES     TB          ");  // two blanks after the first name
  EXPECT_EQ(lines[2], "BEGIN");
  EXPECT_EQ(lines.back(), "END");
  const std::vector<std::vector<double>> rows = curvefiles::textRows("binopB");
  ASSERT_EQ(rows.size(), lines.size() - 4);
  // row numbers m, m - 1, ..., 0, 1, ..., k
  size_t turn = 0;
  while (turn + 1 < rows.size() && rows[turn + 1][kI] < rows[turn][kI])
    ++turn;
  ASSERT_LT(turn + 1, rows.size());
  EXPECT_EQ(rows[turn][kI], 0);  // the starting point of both branches
  EXPECT_EQ(rows[turn + 1][kI], 1);
  EXPECT_NE(rows[turn], rows[turn + 1]);
  EXPECT_GT(rows.front()[kI], 10);  // the order holds past row 10
  for (size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    const double expected = k <= turn ? rows.front()[kI] - static_cast<double>(k)
                                       : static_cast<double>(k - turn);
    EXPECT_EQ(rows[k][kI], expected);
    expectEquilibriumRow(rows[k]);
    for (size_t c : {kX0, kX1, kY0, kY1}) {
      EXPECT_GE(rows[k][c], 0) << c;
      EXPECT_LE(rows[k][c], 1) << c;
    }
    if (k + 1 < rows.size() && k != turn) {  // every point once, but the start of both branches
      EXPECT_NE(std::vector<double>(rows[k].begin(), rows[k].end() - 1),
                std::vector<double>(rows[k + 1].begin(), rows[k + 1].end() - 1));
    }
  }
  EXPECT_NEAR(rows[turn][kP], 82.5747, 1e-4);
  EXPECT_NEAR(rows[turn][kX1], 0.1, 1e-5);
  EXPECT_NEAR(rows[turn][kY1], 0.642269, 1e-5);
  // the decreasing branch ends at its first point of pure water
  EXPECT_LT(rows.front()[kX1], 1e-8);
  EXPECT_LT(rows.front()[kY1], 1e-8);
  EXPECT_GT(rows[1][kY1], 1e-8);
  EXPECT_GT(rows.back()[kX1], 0.5);
}

// A suffix that could do more than name a file is refused: nothing is written, nothing run.
TEST(FluidPhaseBinaryIsotherm, RefusedSuffix)
{
  TempDir dir(true), tmp;
  TemporaryDirectoryVariable variable(tmp.path().string());
  for (const char* suffix : {"a;touch x", "../b", "c d"}) {
    SCOPED_TRACE(suffix);
    auto f = mixturefluids::waterCO2();
    testing::internal::CaptureStderr();
    f->calculateTheBinaryIsothermFromP(400, 82.5747, suffix);
    f->calculateTheBinaryIsotherm(400, suffix);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Suffix refused"), std::string::npos);
    EXPECT_EQ(f->errorflag, 1);
  }
  EXPECT_TRUE(listing(dir.path()).empty());
  EXPECT_TRUE(listing(tmp.path()).empty());
  EXPECT_FALSE(fs::exists(dir.path().parent_path() / "b"));
}

// The tracer's early ends: not binary (no file), a file that cannot be created, no starting
// point (an earlier curve of the name left as it was: it was replaced by the header alone), and
// bare rows for a format other than 1.
TEST(FluidPhaseBinaryIsotherm, EarlyEndsAndBareRows)
{
  TempDir dir;
  using namespace mixturefluids;
  VanDerWaalsMixture ternary({kWaterLike, kCO2Like, kCH4Like});
  const std::string path = dir.file("iso");
  ternary.calculate_an_isotherm_of_the_binary_system(path.c_str(), 1, 0.01, 1, 1e4, 400, 40e-6,
                                                      1.3e-3, 0, 0, 1, "");
  EXPECT_FALSE(fs::exists(path));

  auto f = waterCO2();
  testing::internal::CaptureStderr();
  f->calculate_an_isotherm_of_the_binary_system(dir.file("no/dir/iso").c_str(), 1, 0.01, 1, 1e4,
                                                400, 40e-6, 1.3e-3, 0, 0, 1, "");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no/dir/iso"), std::string::npos);
  EXPECT_EQ(f->errorflag, 1);

  curvefiles::writeFile(path, "an earlier isotherm\n");
  testing::internal::CaptureStderr();
  f->calculate_an_isotherm_of_the_binary_system(path.c_str(), 1, 0.01, 1, 1e4, 400, 300e-6,
                                                43e-6, 0, 0, 1, "s");  // Vl above Vv
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't find a starting point for the isotherm\n");
  EXPECT_EQ(f->errorflag, 1);
  EXPECT_EQ(curvefiles::readFile(path), "an earlier isotherm\n");
  EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"iso"}) << "no temporary file left";

  // format 2: bare rows, the starting point above the largest pressure and one more attempt
  auto g = waterCO2();
  const testfluids::Saturation s = testfluids::vanDerWaalsSaturation(kWaterLike.a, kWaterLike.b, 400);
  testing::internal::CaptureStderr();
  g->calculate_an_isotherm_of_the_binary_system(path.c_str(), 1, 0.01, 1, 10, 400, s.Vl, s.Vv, 0,
                                                0, 2, "");
  testing::internal::GetCapturedStderr();
  const std::vector<std::string> bare = curvefiles::lines(curvefiles::readFile(path));
  ASSERT_EQ(bare.size(), 2u);
  EXPECT_EQ(curvefiles::numbers(bare[0]).size(), 19u);
  EXPECT_EQ(bare[0].substr(bare[0].size() - 12), "           0");
  EXPECT_EQ(bare[1].substr(bare[1].size() - 12), "           1");
}

// Steps that cannot move the point, each refused at once with a message and the flag, the file
// of an earlier isotherm left as it was: a composition or a pressure step of 0, one too small
// to move the point, or not a number.
TEST(FluidPhaseBinaryIsotherm, StepsThatCannotMove)
{
  TempDir dir;
  const std::string path = dir.file("iso");
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const struct {
    double dx, dP;
  } cases[] = {{0, 1}, {1e-12, 1}, {nan, 1}, {inf, 1}, {0.01, 0}, {0.01, 1e-12}, {0.01, -nan}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dP);
    curvefiles::writeFile(path, "an earlier isotherm\n");
    auto f = mixturefluids::waterCO2();
    const mixturefluids::Component& w = mixturefluids::kWaterLike;
    const testfluids::Saturation s = testfluids::vanDerWaalsSaturation(w.a, w.b, 400);
    testing::internal::CaptureStderr();
    f->calculate_an_isotherm_of_the_binary_system(path.c_str(), 1, c.dx, c.dP, 1e4, 400, s.Vl,
                                                  s.Vv, 0, 0, 1, "");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("must be numbers that move the point"),
              std::string::npos);
    EXPECT_EQ(f->errorflag, 1);
    EXPECT_EQ(curvefiles::readFile(path), "an earlier isotherm\n");
  }
}

// The joined file of two synthetic branches: the decreasing one ordered by its row number
// numerically (rows 2, 10, 100 and 120 are not in the order of their text), the other as traced.
TEST(BinaryIsothermFile, JoinedBranches)
{
  TempDir dir;
  auto branch = [](int last, double x0) {
    std::string text = "IGOR\nWAVES T P\nBEGIN\n";
    for (int i = 0; i <= last; ++i)
      text += formatC("%12g %12g %12d\n", 400.0, x0 + i, i);
    return text + "END\n";
  };
  const std::string up = branch(3, 1000), down = branch(120, 0);
  const std::string path = dir.file("binopZ");
  ASSERT_TRUE(writeJoinedIsotherm(path, "Z", up, down));
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile(path));
  ASSERT_EQ(lines.size(), 3u + 121 + 4 + 1);
  EXPECT_EQ(lines[0], "IGOR");
  EXPECT_EQ(lines[1],
            formatC("WAVES %5s%s  %11s%s", "T", "Z", "P", "Z") +
                formatC(" %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s "
                        "%11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s",
                        "xl0", "Z", "xl1", "Z", "xv0", "Z", "xv1", "Z", "Vl", "Z", "Vv", "Z",
                        "rhol", "Z", "rhov", "Z", "ul", "Z", "uv", "Z", "hl", "Z", "hv", "Z",
                        "ulm", "Z", "uvm", "Z", "hlm", "Z", "hvm", "Z", "i", "Z"));
  EXPECT_EQ(lines[2], "BEGIN");
  for (int k = 0; k <= 120; ++k)
    EXPECT_EQ(curvefiles::numbers(lines[3 + static_cast<size_t>(k)])[2], 120 - k) << k;
  for (int k = 0; k <= 3; ++k)
    EXPECT_EQ(curvefiles::numbers(lines[124 + static_cast<size_t>(k)])[1], 1000 + k) << k;
  EXPECT_EQ(lines.back(), "END");

  // a branch without a starting point (header only, no "END") adds no rows
  const std::string failed = "IGOR\nWAVES T P\nBEGIN\n";
  ASSERT_TRUE(writeJoinedIsotherm(path, "", up, failed));
  EXPECT_EQ(curvefiles::lines(curvefiles::readFile(path)).size(), 3u + 4 + 1);
  EXPECT_EQ(isothermDataRows(failed + "   400   1   0\n").size(), 1u);
  EXPECT_FALSE(writeJoinedIsotherm(dir.file("no/dir/binop"), "", up, down));

  // two branches from one flash point (row 0 of each): the point is written once, between them
  const std::string fromTheFlash = branch(3, 0);
  ASSERT_TRUE(writeJoinedIsotherm(path, "", fromTheFlash, down));
  const std::vector<std::string> joined = curvefiles::lines(curvefiles::readFile(path));
  ASSERT_EQ(joined.size(), 3u + 121 + 3 + 1);
  EXPECT_EQ(curvefiles::numbers(joined[3 + 120])[2], 0);
  EXPECT_EQ(curvefiles::numbers(joined[3 + 121])[1], 1);
}

// "binop" whose second branch fails leaves an earlier curve of the name as it was: the joined
// file was written from the first branch alone, with status 0. The second branch (to pure
// water) fails here as on a full disk: a file-size limit that its rows pass and the first
// branch's do not.
TEST(FluidPhaseBinaryIsotherm, ASecondBranchThatFailsLeavesTheEarlierCurve)
{
  TempDir dir(true), tmp;
  TemporaryDirectoryVariable variable(tmp.path().string());
  // the whole curve, for the sizes of its branches: rows down to pure water, the start twice,
  // rows up (from 100 bar the branch down to pure water is the longer)
  {
    auto f = mixturefluids::waterCO2();
    testing::internal::CaptureStderr();
    f->calculateTheBinaryIsothermFromP(400, 100, "W");
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(f->errorflag, 0);
  }
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("binopW"));
  const std::vector<std::vector<double>> rows = curvefiles::textRows("binopW");
  size_t turn = 0;
  while (turn + 1 < rows.size() && rows[turn + 1][kI] < rows[turn][kI])
    ++turn;
  size_t down = 0, up = 0, header = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    const size_t bytes = lines[k].size() + 1;
    if (k < 3)
      header += bytes;
    else if (k < 3 + turn + 1)
      down += bytes;
    else if (k + 1 < lines.size())
      up += bytes;
  }
  ASSERT_GT(down, up + 400) << "the second branch writes more than the first";

  const std::string earlier = "IGOR\nWAVES an earlier isotherm\nBEGIN\nEND\n";
  curvefiles::writeFile("binopL", earlier);
  // a limit between the two branch files, above the joined file of the first branch alone
  const rlim_t cut = header + up + 4 + (down - up) / 2;
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  struct rlimit limit {};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlim_t unlimited = limit.rlim_cur;
  limit.rlim_cur = cut;
  setrlimit(RLIMIT_FSIZE, &limit);
  auto f = mixturefluids::waterCO2();
  testing::internal::CaptureStderr();
  f->calculateTheBinaryIsothermFromP(400, 100, "L");
  const std::string said = testing::internal::GetCapturedStderr();
  limit.rlim_cur = unlimited;
  setrlimit(RLIMIT_FSIZE, &limit);
  sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_EQ(f->errorflag, 1);
  EXPECT_NE(said.find(std::strerror(EFBIG)), std::string::npos) << said;
  EXPECT_EQ(curvefiles::readFile("binopL"), earlier);
  EXPECT_EQ(listing(dir.path()), (std::vector<std::string>{"binopL", "binopW"}));
  EXPECT_TRUE(listing(tmp.path()).empty());
}

// The isotherm of a binary up to its critical end: no row above the critical pressure, and the
// last row close below it. Before, the last rows passed it, their points accepted with the
// fugacities of the two sides some 1e-6 apart: SRK nC4-CH4 at 310.93 K printed 137.095 and
// 137.096 bar, PRSV CO2-CH4 at 290 K 83.0905 bar. The critical pressures are the closed-form
// cubics', solved in mpmath at 40 digits: 137.093808 bar at x1 0.751682 and 83.090122 bar at
// x1 0.172478.
TEST(FluidPhaseBinaryIsotherm, RowsStayBelowTheCriticalEnd)
{
  struct Case {
    const char* what;
    const char* components[2];
    bool srk;
    double T, Pc;
    double Vl, Vv, y1;  // the start: the bubble point of x1 0.01
  };
  for (const Case& c : {Case{"SRK nC4-CH4", {"nC4", "CH4"}, true, 310.93, 137.093808, 1.05e-4,
                             6e-3, 0.1},
                        Case{"PRSV CO2-CH4", {"CO2", "CH4"}, false, 290, 83.090122, 5.5e-5,
                             2.2e-4, 0.03}}) {
    SCOPED_TRACE(c.what);
    TempDir dir(true);
    std::unique_ptr<FluidPhase> f;
    if (c.srk)
      f = std::make_unique<SRK1>(kVapour, 0);
    else
      f = std::make_unique<PRSV>(kVapour, 0);
    f->number_of_components(2);
    f->add_components({c.components[0], c.components[1]});
    testing::internal::CaptureStderr();
    f->calculate_an_isotherm_of_the_binary_system("binoK", 1, 0.01, 1.0, 1e4, c.T, c.Vl, c.Vv,
                                                  0.01, c.y1, kIgorText, "K");
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(f->errorflag, 0) << err;
    const std::vector<std::vector<double>> rows = curvefiles::textRows("binoK");
    ASSERT_GT(rows.size(), 10u);
    double highest = 0;
    for (const std::vector<double>& r : rows) {
      EXPECT_LT(r[kP], c.Pc) << "x1 " << r[kX1] << ", y1 " << r[kY1];
      highest = std::max(highest, r[kP]);
    }
    EXPECT_GT(highest, c.Pc - 0.01) << err;
  }
}

// Where the trace stops short of the critical end because the next points cannot be resolved to
// their printed digits, the end note says so. PRSV CO2-CH4 at 240 K stops at 80.8886 bar, x1
// 0.589893, below the critical end at about 80.8901 bar; there x1(1 - x1) d ln f1/dx1 = 3.3e-5
// (closed-form cubic in mpmath), no limit of stability, yet the note said "D2 = 0".
TEST(FluidPhaseBinaryIsotherm, AnEndShortOfTheCriticalEndForPrecisionSaysSo)
{
  TempDir dir(true);
  PRSV f(kVapour, 0);
  f.number_of_components(2);
  f.add_components({"CO2", "CH4"});
  testing::internal::CaptureStderr();
  f.calculate_an_isotherm_of_the_binary_system("binoK", 1, 0.01, 1.0, 1e4, 240, 4.2e-5, 1.3e-3,
                                               0.01, 0.1, kIgorText, "K");
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(f.errorflag, 0) << err;
  const std::vector<std::vector<double>> rows = curvefiles::textRows("binoK");
  ASSERT_GT(rows.size(), 10u);
  EXPECT_NEAR(rows.back()[kP], 80.89, 0.01) << err;
  EXPECT_EQ(err.find("limit of its stability"), std::string::npos) << err;
  EXPECT_NE(err.find("cannot be resolved to their printed digits"), std::string::npos) << err;
}

// An end beside the critical end is said as one, and the limit of stability (D2 = 0) only where
// D2 of the end liquid vanishes. PRSV H2O-CO2 at 573 K ends at x1 0.274, y1 0.279192, 492.166
// bar, where x1(1 - x1) d ln f1/dx1 of its liquid is 4.6e-5, and the critical point (the
// closed-form PRSV in mpmath at 50 digits, an outside check) lies at about 492.204 bar and x1
// 0.2766, between the two phases; the note said "D2 = 0".
TEST(FluidPhaseBinaryIsotherm, AnEndBesideTheCriticalEndIsNoLimitOfStability)
{
  TempDir dir(true);
  PRSV f(kVapour, 0);
  f.number_of_components(2);
  f.add_components({"H2O", "CO2"});
  testing::internal::CaptureStderr();
  f.calculate_an_isotherm_of_the_binary_system("binoT", 1, 0.01, 1.0, 1e4, 573, 30e-6, 100e-6,
                                               0.01, 0.7, kIgorText, "T");
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(f.errorflag, 0) << err;
  EXPECT_EQ(err.find("limit of its stability"), std::string::npos) << err;
  const std::regex note("the branch ends at x1 = ([-0-9.e]+), y1 = ([-0-9.e]+), P = ([-0-9.e]+) "
                        "bar, next to the critical end of the isotherm \\(x1 = ([-0-9.e]+), P = "
                        "([-0-9.e]+) bar\\)");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(err, m, note)) << err;
  const double x1 = std::stod(m[1]), y1 = std::stod(m[2]), P = std::stod(m[3]);
  const double xc = std::stod(m[4]), Pc = std::stod(m[5]);
  EXPECT_GT(xc, std::min(x1, y1));
  EXPECT_LT(xc, std::max(x1, y1));
  EXPECT_NEAR(xc, 0.2766, 1e-3);
  EXPECT_NEAR(Pc, 492.204, 0.005);
  EXPECT_GT(Pc, P);
  const std::vector<std::vector<double>> rows = curvefiles::textRows("binoT");
  ASSERT_GT(rows.size(), 10u);
  EXPECT_EQ(rows.back()[kP], P);
}
