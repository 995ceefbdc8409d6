// Chains of water-magma cycles on the reference model (IAPWS-95): the console's cycle with its
// recharge file and summary, the recharge and fractionation chains with their sums, rows and log
// report, and what a chain gives back to its caller.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "RecordingResultsLog.h"
#include "TempDir.h"
#include "magma/CycleInputs.h"
#include "kaldux/magma/WaterMagmaCalculationInfo.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/platform/Progress.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

using E = RecordingResultsLog::Entry;

// The rows of the recharge file: cycle, T3, Q, -W, -W m, cumulative, -Wirr, -Wirr m, cumulative.
std::vector<std::vector<double>> rechargeRows(const std::string& path)
{
  std::ifstream in(path);
  std::string line;
  std::vector<std::vector<double>> rows;
  while (std::getline(in, line)) {
    std::vector<double> row(9);
    if (std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf %lf", &row[0], &row[1],
                    &row[2], &row[3], &row[4], &row[5], &row[6], &row[7], &row[8]) == 9)
      rows.push_back(row);
  }
  return rows;
}

// The same chain cycle by cycle: the peak temperatures, works and heats of the cycles run one
// after the other with the magma at the previous peak.
struct Cycles {
  std::vector<double> t3, q, w, wirr;
};

Cycles cycleByCycle(WaterMagmaCalculationInfo I, int count, double Tex)
{
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationResult r{};
  Cycles c;
  for (int i = 0; i < count; ++i) {
    w.calculateWaterMagmaCycle(I, r, 0, 0);
    c.t3.push_back(r.t3);
    c.q.push_back(r.q);
    c.w.push_back(r.w);
    c.wirr.push_back(r.wirr);
    if (!(r.t3 > Tex))
      break;
    I.Tm = r.t3;
  }
  return c;
}

// A chain on the console (drawWaterMagmaCycle, run in the working folder): whether it ran,
// what it printed and the rows of its recharge file.
struct ConsoleChain {
  bool ran;
  std::string out, err;
  std::vector<std::vector<double>> rows;
};

ConsoleChain consoleChain(WaterMagmaCalculationInfo I)
{
  WagnerPruss w(kLiquid);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const bool ran = w.drawWaterMagmaCycle(I, kScriptIgor);
  ConsoleChain c{ran, testing::internal::GetCapturedStdout(),
                 testing::internal::GetCapturedStderr(), {}};
  c.rows = rechargeRows("recharge");
  return c;
}

// The console's count line of a chain that stopped early, with why.
std::string stoppedChainLine(size_t cycles, const std::string& why)
{
  return formatC("\tNumber of cycles        : %4d (the chain stopped there: ",
                 static_cast<int>(cycles)) +
         why + ")\n";
}

}  // namespace

TEST(WaterEOSCycleChains, ConsoleCycleRunsItsRechargeChainUpToMax)
{
  // a little water heated at constant pressure cools the magma slowly: the chain runs to max
  struct Case {
    int max;
    size_t rows;
  } cases[] = {{1, 2}, {10, 10}};
  for (const Case& c : cases) {
    TempDir dir(true);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(1, 0.05);
    I.recharge = 1;
    I.max = c.max;
    testing::internal::CaptureStdout();
    w.drawWaterMagmaCycle(I, kScriptIgor);
    const std::string out = testing::internal::GetCapturedStdout();
    const auto rows = rechargeRows(dir.file("recharge"));
    ASSERT_EQ(rows.size(), c.rows) << c.max;
    const Cycles expected = cycleByCycle(storedDefaults(1, 0.05), static_cast<int>(c.rows), 0);
    double Sw = 0, Swirr = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      Sw += expected.w[i];
      Swirr += expected.wirr[i];
      EXPECT_EQ(rows[i][0], static_cast<double>(i));
      EXPECT_NEAR(rows[i][1], expected.t3[i], 1e-5) << i;
      EXPECT_NEAR(rows[i][3], -expected.w[i], 1e-5) << i;
      EXPECT_NEAR(rows[i][4], -expected.w[i] * 0.05, 1e-5) << i;
      EXPECT_NEAR(rows[i][5], -Sw * 0.05, 1e-5) << i;
      EXPECT_NEAR(rows[i][8], -Swirr * 0.05, 1e-5) << i;
    }
    // the magma temperature of the last cycle stays in the inputs
    EXPECT_NEAR(I.Tm, expected.t3[rows.size() - 2], 1e-9);
    EXPECT_NE(out.find(formatC("\tNumber of cycles        : more than %d \n", c.max)),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(formatC("\tTotal work (reversible, isentropic)  : %6.2f J/g water  => "
                               "%6.2f J/g magma \n",
                               -Sw / rows.size(), -Sw * 0.05)),
              std::string::npos);
    EXPECT_NE(out.find(formatC("\nFor one Mton of magma, the eruption energy is %6.2f kton of "
                               "TNT (reversible, isentropic).\n",
                               -Sw * 0.05 / 4.68)),
              std::string::npos);
    EXPECT_NE(out.find("\nCalculation Time "), std::string::npos);
    // the summary shows at most ten temperatures, in rows of five
    const size_t at = out.find("\tSuccessive magma temperatures (deg. C)");
    ASSERT_NE(at, std::string::npos);
    std::string temperatures = "\tSuccessive magma temperatures (deg. C)                          :";
    for (size_t i = 0; i < rows.size(); ++i)
      temperatures += (i % 5 == 0 ? "\n\t\t" : "") + formatC("%6.2f ", expected.t3[i] - 273.15);
    EXPECT_EQ(out.substr(at, temperatures.size() + 1), temperatures + "\n");
    // a list of every cycle says nothing more
    EXPECT_EQ(out.find("the lists below show"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(dir.file("igor0.itx")));
  }
}

// The console's lists of a chain hold its first ten cycles: a recharge chain of 13 cycles
// listed ten, whose works summed to less than the printed total, and pp frac 20 ran 17 batches
// while its list ended at the tenth (232.22 C). A longer chain says which part its lists show;
// the totals are those of every cycle.
TEST(WaterEOSCycleChains, AConsoleChainOfMoreThanTenCyclesSaysItsListsShowTheFirstTen)
{
  struct Case {
    const char* what;
    double T1, depth, m;  // C, m, kg/kg
    bool recharge;
    int count;  // max, or the batches
  } cases[] = {
      {"pp recharge max 50 m 0.05", 20, 100, 0.05, true, 50},
      {"pp frac 20", 20, 100, 1, false, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir(true);
    WaterMagmaCalculationInfo I = storedDefaults(1, c.m);
    I.T1 = c.T1 + 273.15;
    I.depth = c.depth;
    I.recharge = c.recharge;
    I.max = c.recharge ? c.count : I.max;
    I.fractionation = !c.recharge;
    I.frac = c.recharge ? I.frac : c.count;
    const ConsoleChain chain = consoleChain(I);
    ASSERT_TRUE(chain.ran) << chain.err;
    const size_t n = chain.rows.size();
    ASSERT_GT(n, 10u);
    ASSERT_LT(n, static_cast<size_t>(c.count));  // it stopped early and says why
    EXPECT_NE(chain.out.find(formatC("\tNumber of cycles        : %4d (the chain stopped there",
                                     static_cast<int>(n))),
              std::string::npos)
        << chain.out;
    EXPECT_NE(chain.out.find(formatC("\t(the lists below show the first 10 of the %d cycles; "
                                     "the totals are those of all %d)\n",
                                     static_cast<int>(n), static_cast<int>(n))),
              std::string::npos)
        << chain.out;
    // the first ten temperatures, and the total of every cycle's work
    const size_t at = chain.out.find("\tSuccessive magma temperatures (deg. C)");
    ASSERT_NE(at, std::string::npos);
    std::string temperatures = "\tSuccessive magma temperatures (deg. C)                          :";
    for (size_t i = 0; i < 10; ++i)
      temperatures += (i % 5 == 0 ? "\n\t\t" : "") + formatC("%6.2f ", chain.rows[i][1] - 273.15);
    EXPECT_EQ(chain.out.substr(at, temperatures.size() + 1), temperatures + "\n");
    EXPECT_NE(chain.out.find(formatC("=> %6.2f J/g magma \n", chain.rows.back()[5])),
              std::string::npos)
        << chain.out;
  }
}

// A chain says how far it is on stderr, as the other long runs do (a recharge chain of
// 2147483647 cycles ran an hour without a word): with the lines' interval at 0, a line a cycle,
// and nothing of it on the standard output.
TEST(WaterEOSCycleChains, ChainsSayHowFarTheyAreOnTheErrorStream)
{
  struct Case {
    bool recharge;
    const char* first;
    const char* last;
  } cases[] = {
      {true, "Recharge chain: 1 of 10 cycles (10 %), 0 min 00 s\n",
       "Recharge chain: 9 of 10 cycles (90 %), 0 min 00 s\n"},
      {false, "Fractionated chain: 1 of 4 cycles (25 %), 0 min 00 s\n",
       "Fractionated chain: 3 of 4 cycles (75 %), 0 min 00 s\n"},
  };
  Progress::setDefaultInterval(Progress::Clock::duration::zero());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    TempDir dir(true);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(1, 0.05);
    if (c.recharge) {
      I.recharge = 1;
      I.max = 10;
    } else {
      I.fractionation = 1;
      I.frac = 4;
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    w.drawWaterMagmaCycle(I, kScriptIgor);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(err.find(c.first), 0u) << err;
    EXPECT_NE(err.find(c.last), std::string::npos) << err;
    EXPECT_EQ(out.find(" chain: "), std::string::npos);
  }
  Progress::setDefaultInterval(Progress::kInterval);
}

TEST(WaterEOSCycleChains, ConsoleCycleFractionatesItsWaterInBatches)
{
  // the water of m = 0.2 in four batches of 0.05, each meeting the magma the one before left
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationInfo I = storedDefaults(1, 0.2);
  I.fractionation = 1;
  I.frac = 4;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(w.drawWaterMagmaCycle(I, kScriptIgor));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(I.m, 0.2);  // given back
  const auto rows = rechargeRows(dir.file("recharge"));
  ASSERT_EQ(rows.size(), 4u);
  const Cycles expected = cycleByCycle(storedDefaults(1, 0.05), 4, 0);
  double Sw = 0, Swirr = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    Sw += expected.w[i];
    Swirr += expected.wirr[i];
    EXPECT_NEAR(rows[i][1], expected.t3[i], 1e-5) << i;
  }
  EXPECT_NE(out.find("In the case of fractionated recharges"), std::string::npos) << out;
  EXPECT_NE(out.find("\tNumber of cycles        :    4 \n"), std::string::npos) << out;
  EXPECT_NE(out.find(formatC("\nFor one Mton of magma, the eruption energy is %6.2f kton of "
                             "TNT (reversible, isentropic).\n",
                             -Sw * 0.05 / 4.68)),
            std::string::npos)
      << out;
}

TEST(WaterEOSCycleChains, ConsoleCycleRefusesNoRechargeAndReportsAFailure)
{
  TempDir dir(true);
  {
    // a maximum below 1 is refused: no cycle, no file
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(1, 0.05);
    I.recharge = 1;
    I.max = 0;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(w.drawWaterMagmaCycle(I, kScriptIgor));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("at least 1 (0 given)"),
              std::string::npos);
    EXPECT_EQ(I.max, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("recharge")));
  }
  {
    // a first cycle that fails: a message, no script and no recharge file (the magma heats the
    // liquid past its spinodal but is too cold at the flash point to vaporise it)
    std::filesystem::remove(dir.file("recharge"));
    std::filesystem::remove(dir.file("igor0.itx"));
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(1, 0.965);
    I.recharge = 1;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(w.drawWaterMagmaCycle(I, kScriptIgor));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Failure of the calculation !\n\n"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("recharge")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("igor0.itx")));
  }
}

TEST(WaterEOSCycleChains, AChainCycleThatFailsEndsTheChainAndSaysWhy)
{
  // pw recharge: the magma cooled to the first peak (350.63 C) warms the fresh water of the
  // second cycle so little that its reversible work (0.04 J/g) is smaller than the heat the
  // Wohletz artifice misses (3.05 J/g). IAPWS-95 (python3-iapws, the artifice from 23 C and
  // 10.81 bar with the magma at 350.6246 C): 302.4014 J/g for the magma's 305.4472, Wrev
  // 0.0429 J/g. A failed cycle ends the chain; the cycle before it stands, in the file and in
  // the summary, which says why the chain stopped (it was printed as a finished chain of one
  // cycle, with status 1 and no file)
  const std::string reason =
      "cycle 2 failed (the Wohletz artifice gives the water 302.40 J/g where the magma gives "
      "it 305.45 J/g: the 3.05 J/g it misses exceed 20 % of the reversible work it reports "
      "(0.0429 J/g at 1.00 bar)";
  {
    TempDir dir(true);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(2);
    I.recharge = 1;
    I.max = 5;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(w.drawWaterMagmaCycle(I, kScriptIgor));
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(w.errorflag, 0);
    EXPECT_NE(err.find("The chain stops after 1 cycle: " + reason), std::string::npos) << err;
    EXPECT_NE(out.find("\tNumber of cycles        :    1 (the chain stopped there: " + reason),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("more than"), std::string::npos) << out;
    const auto rows = rechargeRows(dir.file("recharge"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], 0);
  }
  {
    // the chain of the diagrams and the log, as the console: the cycle before stands as the
    // chain's result with the status flag clear (it stayed set, so the diagram left out every
    // point whose chain stopped after its first cycle), the reason in cycleFailure and in the
    // log's footer
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(2);
    I.recharge = 1;
    I.max = 5;
    WaterMagmaCalculationResult r{};
    r.graphic = kScriptResultsLog;
    RecordingResultsLog log;
    ScopedResultsLog scoped(&log);
    testing::internal::CaptureStderr();
    w.calculateWaterMagmaCycleWithRecharge(I, r, 0, 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(w.errorflag, 0);
    EXPECT_EQ(w.cycleFailure.rfind("cycle 2 of the chain failed: the Wohletz artifice gives", 0),
              0u)
        << w.cycleFailure;
    EXPECT_NE(log.plainText().find("   1 (the chain stopped there: cycle 2 of the chain "
                                   "failed: the Wohletz artifice"),
              std::string::npos)
        << log.plainText();
    EXPECT_EQ(r.nrec, 1);
    // the sums are the first cycle's, and the record its state
    EXPECT_EQ(r.wrevrec, r.w);
    EXPECT_EQ(r.wirrrec, r.wirr);
    EXPECT_EQ(r.qrec, r.q);
    EXPECT_TRUE(std::isfinite(r.t3) && r.t3 > r.Tex);
    EXPECT_EQ(r.errorec, 0);
  }
}

// A chain that ends because the magma has cooled to the boiling point of water at the external
// pressure says so, in the console's summary and on stderr and in the log's footer (pv m 20 Tm
// 701 frac 5 printed "Number of cycles: 1" and nothing more). The end is the boiling point at
// the external pressure, IAPWS-95 (python3-iapws): 99.61 C at 1 bar, 365.75 C at 200 bar.
TEST(WaterEOSCycleChains, AChainEndedByTheBoilingPointSaysSo)
{
  struct Case {
    const char* what;
    char heating;
    double m, Tm, Psurf;  // Tm in C, Psurf in bar
    bool fractionation;
    const char* boiling;
  } cases[] = {
      {"pv m 20 Tm 701 frac 5", 0, 20, 701, 1, true, "(99.61 deg. C at 1 bar)"},
      {"pp recharge max 5", 1, 1, 1200, 1, false, "(99.61 deg. C at 1 bar)"},
      {"pp Psurf 200 m 2 recharge", 1, 2, 1200, 200, false, "(365.75 deg. C at 200 bar)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto inputs = [&c] {
      WaterMagmaCalculationInfo I = storedDefaults(c.heating, c.m);
      I.Tm = c.Tm + 273.15;
      I.Psurf = c.Psurf;
      if (c.fractionation) {
        I.fractionation = 1;
        I.frac = 5;
      } else {
        I.recharge = 1;
        I.max = 5;
      }
      return I;
    };
    {
      TempDir dir(true);
      const auto [ran, out, err, rows] = consoleChain(inputs());
      EXPECT_TRUE(ran);
      ASSERT_FALSE(rows.empty());
      ASSERT_LT(rows.size(), 5u);
      const std::string end = formatC("the magma has cooled to %.2f deg. C, not above the boiling "
                                      "point of water at the external pressure ",
                                      rows.back()[1] - 273.15) +
                              c.boiling;
      EXPECT_NE(out.find(stoppedChainLine(rows.size(), end)), std::string::npos) << out;
      EXPECT_NE(err.find(formatC("The chain stops after %d cycle", static_cast<int>(rows.size()))),
                std::string::npos)
          << err;
      EXPECT_NE(err.find(end), std::string::npos) << err;
    }
    {
      WagnerPruss w(kLiquid);
      WaterMagmaCalculationInfo I = inputs();
      WaterMagmaCalculationResult r{};
      r.graphic = kScriptResultsLog;
      RecordingResultsLog log;
      ScopedResultsLog scoped(&log);
      w.calculateWaterMagmaCycleWithRecharge(I, r, 0, 1);
      ASSERT_EQ(w.errorflag, 0);
      ASSERT_LT(r.nrec, 5);
      EXPECT_NE(log.plainText().find(formatC("%4d (the chain stopped there: the magma has cooled "
                                             "to ",
                                             static_cast<int>(r.nrec))),
                std::string::npos)
          << log.plainText();
      EXPECT_NE(log.plainText().find(c.boiling), std::string::npos) << log.plainText();
    }
  }
}

// A chain ends only where its next cycle is no water-magma cycle: a failed cycle, no heat from
// the magma (the magma no warmer than the charge), the magma cooled to the boiling point at the
// external pressure, or its cap. Water at 150 C at the surface, 1 km down at 30 C/km (180 C,
// 99.1 bar) is hotter than the boiling point at 1 bar: a chain of it stopped after one cycle,
// where the magma gave the second charge less heat (333.62 J/g) than the charge brings of its own
// above h'(1 bar) (350.13 J/g), though that cycle adds 159.68 J/g of work. Each cycle is checked
// against IAPWS-95 (python3-iapws, isochoric peak u(T3, rho2) - u2 = magma heat / m with
// u2 = u(453.15 K, 9.91 MPa) = 756.529684 J/g, rho2 = 892.827065 kg/m3; reversible end on the
// lever of s(T3, rho2) at 0.1 MPa, Wrev = u3 - u5 = Q - (u5 - u2); irreversible end of enthalpy
// u3 + Pex v3 at 0.1 MPa, Wirr = Pex (v5 - v3), below Wrev; tests/magma/reference/chains.py):
// T3 (K), Q, Wrev and Wirr (J/g of water) of every cycle. The chain runs the cycles whose Q
// reaches half of the 0.01 J/g to which Q is printed: the recharge's first ten.
TEST(WaterEOSCycleChains, AHotChargeChainRunsEveryCycleThatTheMagmaHeats)
{
  struct Cycle {
    double t3, q, wrev, wirr;
  };
  // recharge, m = 1, max 20: the magma cools towards the charge's 180 C and heats it to the cap
  const std::vector<Cycle> recharge = {
      {836.173776, 1114.371469, 547.601642, 108.992735},
      {558.154280, 333.623395, 159.677844, 50.443489},
      {481.015324, 92.566747, 79.041188, 32.366358},
      {460.466774, 24.658260, 60.886408, 27.273818},
      {455.065550, 6.481469, 56.401159, 25.910719},
      {453.651102, 1.697337, 55.247604, 25.551951},
      {453.281060, 0.444051, 54.947281, 25.457965},
      {453.184276, 0.116141, 54.868832, 25.433375},
      {453.158964, 0.030374, 54.848323, 25.426943},
      {453.152344, 0.007944, 54.842959, 25.425261},
      {453.150613, 0.002077, 54.841557, 25.424821},
      {453.150160, 0.000543, 54.841190, 25.424706},
      {453.150042, 0.000142, 54.841094, 25.424676},
      {453.150011, 0.000037, 54.841069, 25.424668},
      {453.150003, 0.000010, 54.841062, 25.424666},
      {453.150001, 0.000003, 54.841061, 25.424666},
      {453.150000, 0.000001, 54.841060, 25.424665},
      {453.150000, 0.000000, 54.841060, 25.424665},
      {453.150000, 0.000000, 54.841060, 25.424665},
      {453.150000, 0.000000, 54.841060, 25.424665},
  };
  // fractionation, 20 batches of m = 0.05 (the first six end as steam at 1 bar irreversibly)
  const std::vector<Cycle> fractionation = {
      {1416.605692, 2676.430568, 1620.857777, 344.327875},
      {1363.144514, 2530.495773, 1511.130688, 312.075156},
      {1312.586876, 2393.061547, 1409.120578, 281.031439},
      {1264.765195, 2263.559569, 1314.272176, 251.175089},
      {1219.523071, 2141.460529, 1226.069606, 222.501824},
      {1176.714503, 2026.272219, 1144.034203, 195.063288},
      {1103.889633, 1830.968598, 1007.805045, 162.731225},
      {1035.247129, 1647.420114, 883.447747, 148.966701},
      {973.479251, 1482.429066, 775.116735, 136.593822},
      {917.902672, 1333.837900, 680.718582, 125.450790},
      {867.911169, 1199.796058, 598.452420, 115.398829},
      {822.964652, 1078.716410, 526.766617, 106.318919},
      {782.579844, 969.235397, 464.320631, 98.108805},
      {746.322450, 870.177444, 409.952222, 90.680329},
      {713.800624, 780.523832, 362.649829, 83.957096},
      {684.659543, 699.385948, 321.529681, 77.872467},
      {658.576932, 625.982659, 285.817031, 72.367865},
      {635.259372, 559.621440, 254.830883, 67.391357},
      {614.439253, 499.682864, 227.971559, 62.896490},
      {595.872251, 445.608042, 204.710537, 58.841354},
  };
  struct Case {
    const char* what;
    bool recharge;
    double m;  // of one cycle
    const std::vector<Cycle>& cycles;
  } cases[] = {{"recharge, max 20", true, 1, recharge},
               {"fractionation in 20 batches", false, 0.05, fractionation}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WaterMagmaCalculationInfo I = storedDefaults(0);
    I.T1 = 423.15;
    I.depth = 1000;
    if (c.recharge) {
      I.recharge = 1;
      I.max = 20;
    } else {
      I.fractionation = 1;
      I.frac = 20;
    }
    double Sw = 0, Swirr = 0, Sq = 0;
    size_t heated = 0;  // the cycles whose Q is at least 0.005 J/g
    while (heated < c.cycles.size() && c.cycles[heated].q >= 0.005)
      ++heated;
    const bool early = heated < c.cycles.size();
    for (size_t k = 0; k < heated; ++k)
      Sw += c.cycles[k].wrev, Swirr += c.cycles[k].wirr, Sq += c.cycles[k].q;
    {
      TempDir dir(true);
      const auto [ran, out, err, rows] = consoleChain(I);
      EXPECT_TRUE(ran);
      EXPECT_EQ(out.find("the chain stopped there") != std::string::npos, early) << out;
      ASSERT_EQ(rows.size(), heated) << out << err;
      for (size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k + 1);
        const Cycle& e = c.cycles[k];
        EXPECT_NEAR(rows[k][1], e.t3, 1e-4);
        EXPECT_NEAR(rows[k][2], e.q, 1e-3);
        EXPECT_NEAR(rows[k][3], e.wrev, 1e-3);
        EXPECT_NEAR(rows[k][6], e.wirr, 1e-3);
        EXPECT_LT(rows[k][6], rows[k][3]);  // the irreversible expansion makes entropy
      }
      EXPECT_NE(out.find(formatC("=> %6.2f J/g magma", Sw * c.m)), std::string::npos) << out;
    }
    {
      // the chain of the log and the energy diagram: the same cycles and sums
      WagnerPruss w(kLiquid);
      WaterMagmaCalculationResult r{};
      r.graphic = kScriptResultsLog;
      RecordingResultsLog log;
      ScopedResultsLog scoped(&log);
      w.calculateWaterMagmaCycleWithRecharge(I, r, 0, 1);
      ASSERT_EQ(w.errorflag, 0);
      EXPECT_EQ(r.nrec, static_cast<double>(heated));
      EXPECT_NEAR(-r.wrevrec, Sw, 1e-3 * heated);
      EXPECT_NEAR(-r.wirrrec, Swirr, 1e-3 * heated);
      EXPECT_NEAR(r.qrec, Sq, 1e-3 * heated);
      EXPECT_EQ(log.plainText().find("the chain stopped there") != std::string::npos, early)
          << log.plainText();
    }
  }
}

TEST(WaterEOSCycleChains, FractionationRunsAtMostItsBatches)
{
  struct Case {
    const char* what;
    int frac;
    int batches;  // the count the chain takes
  } cases[] = {
      {"four batches", 4, 4},
      {"a negative count is one batch", -3, 1},
      {"no batch is one batch", 0, 1},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(1, 0.2);
    I.fractionation = 1;
    I.frac = c.frac;
    const double Tm = I.Tm;
    WaterMagmaCalculationResult r{};
    r.graphic = 0;
    w.calculateWaterMagmaCycleWithRecharge(I, r, 0, 0);
    ASSERT_EQ(w.errorflag, 0) << c.what;
    EXPECT_EQ(I.frac, c.batches) << c.what;
    EXPECT_EQ(I.m, 0.2) << c.what;  // given back
    EXPECT_EQ(I.Tm, Tm) << c.what;

    // the batches one after the other, each of m/frac
    WaterMagmaCalculationInfo batch = storedDefaults(1, 0.2 / c.batches);
    const Cycles e = cycleByCycle(batch, c.batches, r.Tex);
    EXPECT_EQ(r.nrec, static_cast<double>(e.t3.size())) << c.what;
    EXPECT_LE(r.nrec, c.batches) << c.what;
    double Sq = 0, Sw = 0, Swirr = 0;
    for (size_t i = 0; i < e.t3.size(); ++i)
      Sq += e.q[i], Sw += e.w[i], Swirr += e.wirr[i];
    EXPECT_NEAR(r.wrevrec, Sw, 1e-9 * std::fabs(Sw)) << c.what;
    EXPECT_NEAR(r.wirrrec, Swirr, 1e-9 * std::fabs(Swirr)) << c.what;
    EXPECT_NEAR(r.qrec, Sq, 1e-9 * Sq) << c.what;
    // the record keeps the first batch's peak and works
    EXPECT_NEAR(r.t3, e.t3[0], 1e-9) << c.what;
    EXPECT_NEAR(r.w, e.w[0], 1e-9) << c.what;
    EXPECT_NEAR(r.waterMass, 0.2 / c.batches, 1e-15) << c.what;
  }
}

TEST(WaterEOSCycleChains, RechargeChainInTheLogWithItsSumsAndEnhancementFactors)
{
  struct Case {
    const char* what;
    double m;
    int max;
  } cases[] = {
      {"a chain of three cycles", 0.05, 3},
      {"a first peak below the boiling point: one cycle", 20, 10},
  };
  for (const Case& c : cases) {
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(1, c.m);
    I.recharge = 1;
    I.max = c.max;
    WaterMagmaCalculationResult r{};
    r.graphic = kScriptResultsLog;
    RecordingResultsLog log;
    log.visible = false;
    ScopedResultsLog scoped(&log);
    w.calculateWaterMagmaCycleWithRecharge(I, r, 0, 1);
    ASSERT_EQ(w.errorflag, 0) << c.what;
    EXPECT_EQ(log.shown, 1) << c.what;  // the chain brings the log to the front

    const Cycles e = cycleByCycle(storedDefaults(1, c.m), c.max, r.Tex);
    const int n = static_cast<int>(e.t3.size());
    EXPECT_EQ(r.nrec, n) << c.what;
    double Sw = 0, Swirr = 0;
    for (int i = 0; i < n; ++i)
      Sw += e.w[i], Swirr += e.wirr[i];
    EXPECT_NEAR(r.wrevrec, Sw, 1e-9 * std::fabs(Sw)) << c.what;

    // header, one row a cycle and the footer
    const std::string text = log.plainText();
    EXPECT_TRUE(log.hasText(formatC("%5s %12s %12s %12s %12s %12s %12s %12s %12s\n", "Cycle", "T3",
                                    "Q", "Wrev", "Wrev", "Wrev cum.", "Wirr", "Wirr",
                                    "Wirr cum.")))
        << c.what;
    EXPECT_TRUE(log.hasText("              (°C)    (J/g H2O)    (J/g H2O)  (J/g magma)  "
                            "(J/g magma)    (J/g H2O)  (J/g magma)  (J/g magma)\n"))
        << c.what;
    double cumulative = 0, cumulativeIrr = 0;
    for (int i = 0; i < n; ++i) {
      cumulative += -e.w[i] * c.m;
      cumulativeIrr += -e.wirr[i] * c.m;
      EXPECT_TRUE(log.hasText(formatC(
          "%5d %12.2f %12.2f %12.2f %12.2f %12.2f %12.2f %12.2f %12.2f\n", i + 1,
          e.t3[i] - 273.15, e.q[i], -e.w[i], -e.w[i] * c.m, cumulative, -e.wirr[i],
          -e.wirr[i] * c.m, cumulativeIrr)))
          << c.what << " row " << i + 1;
    }
    // a chain ended by the magma's cooling before max says so (it said nothing)
    const bool stillHot = e.t3.back() > r.Tex;
    EXPECT_TRUE(log.hasText(
        stillHot ? formatC("\tNumber of cycles                                     : more than %d \n",
                           c.max)
        : n < c.max
            ? formatC("\tNumber of cycles                                     : %4d (the chain "
                      "stopped there: the magma has cooled to %.2f deg. C, not above the "
                      "boiling point of water at the external pressure (%.2f deg. C at 1 bar))\n",
                      n, e.t3.back() - 273.15, r.Tex - 273.15)
            : formatC("\tNumber of cycles                                     : %4d \n", n)))
        << c.what << text;
    EXPECT_TRUE(log.hasText(formatC("\tEnhancement factor (reversible, isentropic)          : %6.2f\n",
                                    Sw / e.w[0])))
        << c.what;
    EXPECT_TRUE(log.hasText(formatC(
        "\tEnhancement factor (irreversible, adiabatic)         : %6.2f\n\n\n", Swirr / e.wirr[0])))
        << c.what;
    if (n == 1) {
      EXPECT_NE(text.find("(reversible, isentropic)          :   1.00\n"), std::string::npos);
    }
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.back().kind, E::Scroll) << c.what;
    // the blocks in colour: the header, and the totals of the footer
    std::vector<std::string> blocks;
    for (const E& entry : log.entries)
      if (entry.kind == E::RtfBlock)
        blocks.push_back(entry.text);
    ASSERT_EQ(blocks.size(), 2u) << c.what;
    EXPECT_NE(blocks[0].find("(open system)"), std::string::npos);
    EXPECT_EQ(blocks[1],
              formatC(R"(     Total work (reversible, isentropic)                  : %6.2f J/g water (mean value) => \cf2\b %6.2f J/g magma \b0 \cf0 \par)",
                      -Sw / n, -Sw * c.m) +
                  formatC(R"(     Total work (irreversible, adiabatic)                 : %6.2f J/g water (mean value) => \cf3\b %6.2f J/g magma \b0 \cf0 \par)",
                          -Swirr / n, -Swirr * c.m));
  }
}

TEST(WaterEOSCycleChains, RechargeFileOfAChainAndTheCaller)
{
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationInfo I = storedDefaults(1, 0.05);
  I.recharge = 1;
  I.max = 3;
  const double Tm = I.Tm;
  WaterMagmaCalculationResult r{};
  r.graphic = kScriptIgor;
  w.calculateWaterMagmaCycleWithRecharge(I, r, 0, 0);
  const auto rows = rechargeRows(dir.file("recharge"));
  ASSERT_EQ(rows.size(), 3u);
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rows[i][0], static_cast<double>(i + 1));
  EXPECT_NEAR(rows[0][1], r.t3, 1e-5);  // the record keeps the first cycle
  EXPECT_NEAR(rows[2][5], -r.wrevrec * 0.05, 1e-5);
  EXPECT_EQ(I.Tm, Tm);
  EXPECT_EQ(r.nrec, 3);
  // the last cycle's magma temperature gives the quotient of the magma left hot
  EXPECT_LT(r.Iex, 1);
  EXPECT_GT(r.Iex, 0);
}

TEST(WaterEOSCycleChains, AFailedFirstCycleGivesTheMassRatioBack)
{
  WagnerPruss w(kLiquid);
  // batches of 0.965, which the magma heats past the spinodal but cannot vaporise at the flash
  // point
  WaterMagmaCalculationInfo I = storedDefaults(1, 3.86);
  I.fractionation = 1;
  I.frac = 4;
  WaterMagmaCalculationResult r{};
  testing::internal::CaptureStderr();
  w.calculateWaterMagmaCycleWithRecharge(I, r, 0, 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(w.errorflag, 1);
  EXPECT_EQ(I.m, 3.86);
}

TEST(WaterEOSCycleChains, SteamThatTheMagmaCannotCoolBelowEndsARechargeAndAFractionation)
{
  // steam at 403 C meets magma at 500 C: the magma cools towards the steam's temperature and no
  // further. A chain runs while the magma heats each charge (it stopped after the first, where
  // the magma gave less heat than the steam brings of its own above the boiling point at 1 bar)
  // and ends, saying why, where it gives a charge less than half of Q's printed 0.01 J/g; the
  // heat it gave is its own cooling, 1.2 J/(g K) down to the last peak, never below the steam's
  // 403 C
  constexpr double kCp = 1.2, kTm = 773.15, kT2 = 676.15;  // J/(g K), K, K
  {
    TempDir dir(true);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(1);
    I.T1 = 673.15;
    I.Tm = kTm;
    I.recharge = 1;
    I.max = 200;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(w.drawWaterMagmaCycle(I, kScriptIgor));
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    const auto rows = rechargeRows(dir.file("recharge"));
    ASSERT_GT(rows.size(), 1u) << out << err;
    ASSERT_LT(rows.size(), 200u) << out << err;
    double heat = 0, previous = kTm;
    // each cycle took the magma's heat and cooled it (the file's six decimals print the last
    // ones' 1e-8 J/g as 0)
    EXPECT_GT(rows[0][2], 0);
    EXPECT_LT(rows[0][1], kTm);
    for (const auto& row : rows) {
      EXPECT_GE(row[2], 0) << row[0];
      EXPECT_LE(row[1], previous) << row[0];
      EXPECT_GE(row[1], kT2) << row[0];
      previous = row[1];
      heat += row[2];
    }
    EXPECT_NEAR(heat, kCp * (kTm - rows.back()[1]), 1e-6 * rows.size());
    // why the chain ended before max is said
    EXPECT_NE(out.find(formatC("\tNumber of cycles        : %4zu (the chain stopped there: the "
                               "magma at %.2f deg. C gives the new charge ",
                               rows.size(), rows.back()[1] - 273.15)),
              std::string::npos)
        << out;
    EXPECT_NE(err.find("less than half of the 0.01 J/g to which Q is reported"),
              std::string::npos)
        << err;
    EXPECT_EQ(out.find("more than"), std::string::npos) << out;
  }
  for (char mode : {char(0), char(1)}) {
    SCOPED_TRACE(mode == 0 ? "pv" : "pp");
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationInfo I = storedDefaults(mode, 200);
    I.T1 = 673.15;
    I.Tm = kTm;
    I.fractionation = 1;
    I.frac = 20;
    WaterMagmaCalculationResult r{};
    w.calculateWaterMagmaCycleWithRecharge(I, r, 0, 0);
    ASSERT_EQ(w.errorflag, 0);
    EXPECT_GT(r.nrec, 1);
    EXPECT_LE(r.nrec, 20);
    // the batches took no more heat than the magma gives cooling to the steam's temperature
    EXPECT_GT(r.qrec, r.q);
    EXPECT_LE(r.qrec * 10, kCp * (kTm - kT2) + 1e-6);
  }
}

// Where a chain whose charges the magma heats less and less ends was set by rounding: pv T1 150
// d 1000 recharge max 1000 ran 28 cycles, to Q = -1.9e-12 J/g, the last eighteen adding only the
// charge's own expansion work (54.84 J/g each) with Q printed 0.00. A chain ends at the first
// cycle whose Q is below half of the 0.01 J/g to which it is printed, says so, and ends there
// whatever its cap beyond that cycle: every row it prints shows Q of at least 0.01 J/g, and its
// totals are the sums of its rows.
TEST(WaterEOSCycleChains, AChainEndsWhereTheMagmaHeatsTheChargeBelowQsResolution)
{
  struct Case {
    const char* what;
    double T1, Tm, depth, m;  // C, C, m, kg/kg
    bool recharge;
    std::vector<int> caps;  // max, or the batches
  } cases[] = {
      {"pv T1 150 d 1000 recharge", 150, 1200, 1000, 1, true, {1000, 500, 40}},
      {"steam at 400 C, magma at 500 C, recharge", 400, 500, 100, 1, true, {1000, 300}},
      {"steam at 400 C, magma at 500 C, m 200 frac 1000", 400, 500, 100, 200, false, {1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int cycles = -1;
    for (int cap : c.caps) {
      SCOPED_TRACE(cap);
      WaterMagmaCalculationInfo I = storedDefaults(0, c.m);
      I.T1 = c.T1 + 273.15;
      I.Tm = c.Tm + 273.15;
      I.depth = c.depth;
      I.recharge = c.recharge;
      I.fractionation = !c.recharge;
      I.max = c.recharge ? cap : I.max;
      I.frac = c.recharge ? I.frac : cap;
      WagnerPruss w(kLiquid);
      WaterMagmaCalculationResult r{};
      r.graphic = kScriptResultsLog;
      RecordingResultsLog log;
      ScopedResultsLog scoped(&log);
      w.calculateWaterMagmaCycleWithRecharge(I, r, 0, 1);
      ASSERT_EQ(w.errorflag, 0);
      const int n = static_cast<int>(r.nrec);
      ASSERT_LT(n, cap);
      if (cycles < 0)
        cycles = n;
      EXPECT_EQ(n, cycles);  // the same end whatever the cap beyond it
      const std::string text = log.plainText();
      EXPECT_NE(text.find(formatC("%4d (the chain stopped there: the magma at ", n)),
                std::string::npos)
          << text;
      EXPECT_NE(text.find("less than half of the 0.01 J/g to which Q is reported"),
                std::string::npos)
          << text;
      // the rows: Q at least 0.01 J/g each, and the totals their sums
      const double magma = c.m / (c.recharge ? 1 : cap);
      double sumQ = 0, sumW = 0, sumWirr = 0, cumulative = 0, cumulativeIrr = 0;
      int rows = 0;
      size_t at = 0;
      for (int k = 1; k <= n; ++k) {
        at = text.find(formatC("\n%5d ", k), at);
        ASSERT_NE(at, std::string::npos) << k;
        double v[9];
        ASSERT_EQ(std::sscanf(text.c_str() + at, "%lf %lf %lf %lf %lf %lf %lf %lf %lf", &v[0],
                              &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]),
                  9);
        EXPECT_GE(v[2], 0.01) << "row " << k;
        sumQ += v[2], sumW += v[4], sumWirr += v[7], cumulative = v[5], cumulativeIrr = v[8];
        ++rows;
        ++at;
      }
      EXPECT_EQ(rows, n);
      EXPECT_NEAR(sumQ, r.qrec, 0.005 * n);
      EXPECT_NEAR(sumW, -r.wrevrec * magma, 0.005 * n);
      EXPECT_NEAR(sumWirr, -r.wirrrec * magma, 0.005 * n);
      EXPECT_NEAR(cumulative, -r.wrevrec * magma, 0.005);
      EXPECT_NEAR(cumulativeIrr, -r.wirrrec * magma, 0.005);
      std::string totals;
      for (const E& entry : log.entries)
        if (entry.kind == E::RtfBlock)
          totals = entry.text;
      EXPECT_NE(totals.find(formatC(R"(=> \cf2\b %6.2f J/g magma)", -r.wrevrec * magma)),
                std::string::npos)
          << totals;
      // the console's chain of the same inputs ends at the same cycle
      TempDir dir(true);
      const ConsoleChain console = consoleChain(I);
      EXPECT_TRUE(console.ran);
      ASSERT_EQ(console.rows.size(), static_cast<size_t>(n)) << console.out;
      for (const auto& row : console.rows)
        EXPECT_GE(row[2], 0.005) << row[0];
      EXPECT_NE(console.out.find(formatC("\tNumber of cycles        : %4d (the chain stopped "
                                         "there: the magma at ",
                                         n)),
                std::string::npos)
          << console.out;
      EXPECT_NE(console.out.find(formatC("=> %6.2f J/g magma \n", console.rows.back()[5])),
                std::string::npos)
          << console.out;
    }
  }
}
