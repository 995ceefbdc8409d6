// The Wohletz and phreatic cycle studies on the reference model (IAPWS-95) over a few heating
// steps: the first step at 0.001 K shown as 0, the path codes by heating, decompression mode and
// crossing, single-phase rows with "nan", the irreversible end on its energy balance, and the
// studies that write their headers only.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "magma/SaturatedAtOneBar.h"
#include "magma/StudyRun.h"
#include "fluid/CurveFiles.h"
#include "kaldux/platform/Progress.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

using curvefiles::readFile;

// The rows of a study table (lines not starting with '#' and not IGOR keywords), as words.
std::vector<std::vector<std::string>> rowsOf(const std::string& path)
{
  std::ifstream in(path);
  std::string line;
  std::vector<std::vector<std::string>> rows;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line == "IGOR" || line == "BEGIN" || line == "END" ||
        line.rfind("WAVES", 0) == 0)
      continue;
    std::istringstream words(line);
    std::vector<std::string> row;
    for (std::string w; words >> w;)
      row.push_back(w);
    rows.push_back(row);
  }
  return rows;
}

double number(const std::string& word)
{
  return std::strtod(word.c_str(), nullptr);
}

// The irreversible end of a row (wirr 17, tirr 18, virr 19, firr 20, wirr2 21) from state 3
// (U3 J/mol, V3 m3/mol, T3 K) against 1 bar, the magma's c J/(mol K) cooling with the water:
// U + Pex V + c T is kept. Where the balance leaves liquid and steam, the end is that mixture of
// the model's saturated water at 1 bar (372.756 K); else a state of the phase the balance asks
// for, and no fraction is printed.
void checkIrreversibleEnd(const std::vector<std::string>& row, double U3, double V3, double T3,
                          double c, const char* what)
{
  static const SaturatedAtOneBar sat;
  const double balance = U3 + 1e5 * V3 - c * (sat.T - T3);
  if (row[20] != "nan") {
    const double firr = number(row[20]);
    EXPECT_GE(firr, 0) << what;
    EXPECT_LE(firr, 1) << what;
    EXPECT_NEAR(number(row[18]), sat.T, 0.005) << what;  // printed to 0.01 K
    // firr is printed to 1e-7, c from the mass ratio printed to 1e-6
    EXPECT_NEAR(1e-6 * number(row[19]), firr * sat.Vl + (1 - firr) * sat.Vv, 5e-9) << what;
    EXPECT_EQ(row[17], row[21]) << what;  // the work of that mixture
    EXPECT_NEAR(firr * sat.enthalpyOfLiquid() + (1 - firr) * sat.enthalpyOfVapour(), balance,
                0.01 + 0.001 * c)
        << what;
    return;
  }
  EXPECT_EQ(row[21], "nan") << what;
  ASSERT_NE(row[17], "nan") << what;
  const double tirr = number(row[18]), virr = 1e-6 * number(row[19]);
  const bool steam = balance > sat.enthalpyOfVapour();
  EXPECT_EQ(virr > WaterEOS::kCriticalVolume, steam) << what;
  EXPECT_EQ(tirr > sat.T, steam) << what;
  WagnerPruss end(kLiquid);
  end.calculateFromTV(tirr, virr, 0);
  EXPECT_NEAR(end.U + 1e5 * end.V + c * (tirr - T3), U3 + 1e5 * V3, 1.0 + 0.01 * c) << what;
  EXPECT_NEAR(number(row[17]), -1e5 * (end.V - V3), 1e-5) << what;
}

struct Sweep {
  const char* what;
  bool phreatic;
  double dP, steps;  // the magma temperature is T2 + steps
  bool fluid;
  int code;          // of every row
  bool twoPhase;
};

}  // namespace

// The phreatic study runs for minutes: it says how far it is on stderr (it ran 4 to 6 minutes
// without a word), a line a step with the lines' interval at 0.
TEST(WaterEOSCycleStudies, TheStudySaysHowFarItIsOnTheErrorStream)
{
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  Progress::setDefaultInterval(Progress::Clock::duration::zero());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  w.calculatePhreaticCycle(10, 293.15 + 3 + 2, true, 2, "T");
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string out = testing::internal::GetCapturedStdout();
  Progress::setDefaultInterval(Progress::kInterval);
  // (the step of 0.001 K gives more work than the Carnot share of its heat: said too)
  EXPECT_EQ(err, "Phreatic study: 0 of 2 heating steps (0 %), 0 min 00 s\n"
                 "Water-magma cycle study: the heating step 0 K gives 0.00 J/mol of work for "
                 "0.08 J/mol of the magma's heat, beyond its Carnot limit 0.01013 from T3 (the "
                 "water's own heat at state 2 works too); its efficiency and work per gram of "
                 "magma are left out (nan).\n"
                 "Phreatic study: 1 of 2 heating steps (50 %), 0 min 00 s\n");
  EXPECT_EQ(out.find("Phreatic study"), std::string::npos);
}

TEST(WaterEOSCycleStudies, CodesAndRowsBySweep)
{
  const Sweep sweeps[] = {
      {"Wohletz, fluid, single phase", false, 10, 3, true, 110, false},
      {"Wohletz, fluid, crossing above 1 bar", false, 300, 2, true, 120, true},
      {"Wohletz, mixture, single phase adds nothing", false, 10, 2, false, 200, false},
      {"Wohletz, mixture, crossing above 1 bar", false, 300, 2, false, 220, true},
      {"phreatic, fluid, liquid below its boiling point", true, 10, 2, true, 111, false},
      {"phreatic, mixture, liquid below its boiling point", true, 10, 2, false, 211, false},
  };
  for (const Sweep& s : sweeps) {
    TempDir dir(true);
    WagnerPruss w(kLiquid);
    const double T2 = 293.15 + 0.3 * s.dP;
    testing::internal::CaptureStdout();
    if (s.phreatic)
      w.calculatePhreaticCycle(s.dP, T2 + s.steps, s.fluid, 2, "T");
    else
      w.calculateWohletzCycle(s.dP, T2 + s.steps, s.fluid);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string file = s.phreatic ? "heatirrT" : s.fluid ? "wohl0" : "wohl1";
    const std::string text = readFile(dir.file(file));
    EXPECT_EQ(text.rfind(s.fluid ? "# Isentropic Fluid\n# T1       293.15 P1         1.00 V1 "
                                 : "# Isentropic Mixture\n# T1       293.15 P1         1.00 V1 ",
                         0),
              0u)
        << s.what;
    const auto rows = rowsOf(dir.file(file));
    ASSERT_EQ(rows.size(), static_cast<size_t>(s.steps)) << s.what << "\n" << out;
    WagnerPruss state2(kLiquid);
    state2.calculateFromTP(T2, 1 + s.dP, 0);
    for (size_t i = 0; i < rows.size(); ++i) {
      const auto& row = rows[i];
      ASSERT_EQ(row.size(), s.phreatic ? 24u : 23u) << s.what;
      EXPECT_EQ(number(row[0]), static_cast<double>(i)) << s.what;  // the first step shows 0
      EXPECT_NEAR(number(row[2]), T2 + (i == 0 ? 0.001 : i), 0.006) << s.what;
      EXPECT_EQ(std::stoi(row[22]), s.code) << s.what << " row " << i;
      if (!s.twoPhase) {
        EXPECT_EQ(row[4], "nan") << s.what;
        EXPECT_EQ(row[5], "nan") << s.what;
        EXPECT_EQ(row[8], "nan") << s.what;
      } else {
        // the two-phase end at the model's boiling point at 1 bar, 372.756 K (IAPWS-95)
        static const SaturatedAtOneBar sat;
        EXPECT_GT(number(row[4]), 1) << s.what;
        EXPECT_NEAR(number(row[6]), sat.T, 0.005) << s.what;
      }
      // the heat of the Wohletz study is U3 - U2 at the volume of state 2; the mass ratio
      // carries it
      if (!s.phreatic && s.fluid) {
        WagnerPruss state3(kLiquid);
        const double T3 = T2 + (i == 0 ? 0.001 : i);
        state3.calculateFromTV(T3, state2.V, 0);
        EXPECT_NEAR(number(row[10]), state3.U - state2.U, 0.006) << s.what;
        EXPECT_NEAR(number(row[14]),
                    0.018015268 * 1200 * (T2 + s.steps - T3) / (state3.U - state2.U),
                    1e-6 * number(row[14]) + 1e-6)
            << s.what;
        // the irreversible end keeps U + Pex V: two-phase at 373.15 K on the balance's lever,
        // or the single-phase state that the search finds
        checkIrreversibleEnd(row, state3.U, state2.V, state3.T, 0, s.what);
      }
    }
    EXPECT_NE(out.find("Chaleur fournie par le magma                : "), std::string::npos);
    const char* single = s.phreatic ? "Decompression monophasique\n"
                         : s.fluid  ? "Décompression monophasique\n"
                                    : "D√©compression monophasique\n";
    EXPECT_EQ(out.find(single) != std::string::npos, !s.twoPhase) << s.what;
  }
}

TEST(WaterEOSCycleStudies, WohletzEndsOnTheModelsSaturatedWaterAt1bar)
{
  // fluid mode from 323.15 K and 101 bar heated at constant volume: the reversible end on the
  // lever of the entropy at 1 bar, the irreversible one on the lever of U + Pex V, both between
  // the saturated water of the model at 1 bar (372.7559 K), against IAPWS-95 with
  // python3-iapws. The study took fixed states "at 373.15 K" (0.4 K high) with a vapour of
  // 0.0297719 m3/mol, 2.4 % below the 0.030516 of IAPWS-95
  struct Row {
    int step;
    double fl, firr;
    double virr;  // cm3/mol
    double wirr;  // J/mol
  } expected[] = {
      {100, 0.935577, 0.9301635, 2148.6501, -213.050},
      {200, 0.822924, 0.7879585, 6485.5839, -646.743},
      {300, 0.736976, 0.6562468, 10502.4990, -1048.434},
  };
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  const double dP = 100, T2 = 293.15 + 0.3 * dP;
  testing::internal::CaptureStdout();
  w.calculateWohletzCycle(dP, T2 + 301, 1);
  testing::internal::GetCapturedStdout();
  const auto rows = rowsOf(dir.file("wohl0"));
  ASSERT_EQ(rows.size(), 301u);
  for (const Row& e : expected) {
    const auto& row = rows[static_cast<size_t>(e.step)];
    SCOPED_TRACE(testing::Message() << "step " << e.step);
    ASSERT_EQ(std::stoi(row[22]), 120);
    EXPECT_NEAR(number(row[6]), 372.76, 1e-9);   // T5, printed to 0.01 K
    EXPECT_NEAR(number(row[13]), e.fl, 2e-6);    // R = 8.31434 against 8.314371
    EXPECT_NEAR(number(row[20]), e.firr, 2e-6);
    EXPECT_NEAR(number(row[18]), 372.76, 1e-9);  // tirr
    EXPECT_NEAR(number(row[19]), e.virr, 0.05);
    EXPECT_NEAR(number(row[17]), e.wirr, 0.02);
  }
}

TEST(WaterEOSCycleStudies, MixtureModeEndsAtTheCommonTemperatureOfSteamAndMagma)
{
  // from 593.15 K and 1001 bar heated by 0 to 5 K at constant volume with a magma at 599.15 K:
  // the less water, the more magma heat per mole; the last row's water is all steam at 1 bar,
  // at the temperature it shares with the magma. Every row: the magma's heat from Tm to T5, the
  // water's energy gain from state 2 that heat plus the work (first law), no end hotter than the
  // magma, no fraction outside [0, 1], and the irreversible end on its own balance
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  const double dP = 1000, T2 = 293.15 + 0.3 * dP, Tm = T2 + 6;
  testing::internal::CaptureStdout();
  w.calculateWohletzCycle(dP, Tm, 0);
  testing::internal::GetCapturedStdout();
  const auto rows = rowsOf(dir.file("wohl1"));
  ASSERT_EQ(rows.size(), 6u);
  WagnerPruss state2(kLiquid);
  state2.calculateFromTP(T2, 1 + dP, 0);
  const double kM = 0.018015268;
  const SaturatedAtOneBar sat;
  int steamRows = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    // the first step is 0.001 K, printed as 0
    const double T3 = T2 + (i == 0 ? 0.001 : static_cast<double>(i));
    const double T5 = number(row[6]), w_ = number(row[9]);
    const double q = number(row[10]), fl = number(row[13]), R = number(row[14]);
    const double cb = kM * 1200 / R;
    SCOPED_TRACE(testing::Message() << "T3 " << T3);
    EXPECT_NEAR(q, cb * (Tm - T5), 0.006 + 1e-5 * q + 0.005 * cb);  // q, T5 printed to 0.01
    EXPECT_LE(T5, Tm);
    EXPECT_GE(fl, 0);
    EXPECT_LE(fl, 1);
    double U5;
    const double tolerance = 0.05 + 1e-6 * q;  // q, w to 0.01 J/mol, fl to 1e-6
    if (fl > 0) {
      EXPECT_NEAR(T5, sat.T, 0.005);
      U5 = sat.energy(fl);
    } else {
      ++steamRows;
      EXPECT_GT(T5, 400);
      WagnerPruss steam(kVapour);
      steam.calculateFromTP(T5, 1, 0);
      U5 = steam.U;
      // the water took the entropy the magma gave up from state 3 (a reversible path)
      WagnerPruss state3(kLiquid);
      state3.calculateFromTV(T3, state2.V, 0);
      EXPECT_NEAR(steam.S, state3.S + cb * std::log(T3 / T5), 0.05);
    }
    EXPECT_NEAR(U5 - state2.U, q + w_, tolerance);
    const double wirr = number(row[17]);
    EXPECT_LE(-wirr, -w_);  // the irreversible expansion gives less
    WagnerPruss state3(kLiquid);
    state3.calculateFromTV(T3, state2.V, 0);
    checkIrreversibleEnd(row, state3.U, state2.V, T3, cb, "mixture mode");
  }
  EXPECT_EQ(steamRows, 1);
}

TEST(WaterEOSCycleStudies, PhreaticRegimesFromNoOverpressure)
{
  // from 293.15 K and 1 bar heated past the boiling point: liquid rows then superheated liquid
  // taken at its boiling point, which crosses the saturation curve at once
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  testing::internal::CaptureStdout();
  w.calculatePhreaticCycle(0, 293.15 + 82, 1, 1, "P");
  testing::internal::GetCapturedStdout();
  const std::string text = readFile(dir.file("heatirrP"));
  EXPECT_EQ(text.rfind("IGOR\nWAVES deltaTP          p3P          t3P", 0), 0u) << text.substr(0, 40);
  EXPECT_EQ(text.substr(text.size() - 4), "END\n");
  const auto rows = rowsOf(dir.file("heatirrP"));
  ASSERT_EQ(rows.size(), 82u);
  for (const auto& row : rows) {
    const double T3 = number(row[2]);
    const int code = std::stoi(row[22]);
    EXPECT_EQ(code, T3 < 372.7 ? 111 : 122) << T3;
    // a superheated liquid is taken at its boiling point: state 3 is saturated
    EXPECT_NEAR(number(row[1]), T3 < 372.7 ? 1 : WaterEOS::saturationPressureWagnerPruss(T3) * 1e-5,
                T3 < 372.7 ? 1e-9 : 0.01)
        << T3;
    // the work kept is the mixture's when its liquid fraction lies in [0, 1]
    const double firr = number(row[20]);
    EXPECT_EQ(row[23], firr >= 0 && firr <= 1 ? row[21] : row[17]) << T3;
  }
}

TEST(WaterEOSCycleStudies, PhreaticWaterAlreadyAt1barHasNoDecompression)
{
  // mixture mode without overpressure: the liquid heated at 1 bar below its boiling point is at
  // the end pressure already, with the magma at its temperature. State 5 is state 3: no work
  // beyond the isobaric expansion, a row at every step (45 of the first 79 were dropped at
  // random, "reached neither the saturation curve nor 1 bar")
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  w.calculatePhreaticCycle(0, 293.15 + 79, 0, 2, "N");
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("reached neither"), std::string::npos) << err;
  const auto rows = rowsOf(dir.file("heatirrN"));
  ASSERT_EQ(rows.size(), 79u);
  WagnerPruss state2(kLiquid);
  state2.calculateFromTP(293.15, 1, 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    const double T3 = 293.15 + (i == 0 ? 0.001 : static_cast<double>(i));
    SCOPED_TRACE(testing::Message() << "T3 " << T3);
    EXPECT_EQ(std::stoi(row[22]), 211);
    EXPECT_EQ(number(row[1]), 1);       // p3
    EXPECT_EQ(row[6], row[2]);          // T5 = T3
    EXPECT_EQ(number(row[7]), 0);       // w4
    EXPECT_EQ(number(row[13]), 1);      // all liquid
    // the first law from state 2: the heat H3 - H2 and the work -P (V3 - V2)
    WagnerPruss state3(kLiquid);
    state3.calculateFromTP(T3, 1, 0);
    const double q = number(row[10]), w_ = number(row[9]);
    EXPECT_NEAR(q, state3.H - state2.H, 0.006);
    EXPECT_NEAR(w_, -1e5 * (state3.V - state2.V), 0.006);
    // the irreversible expansion against the same pressure ends where it starts
    EXPECT_NEAR(number(row[18]), T3, 0.006);  // printed to 0.01 K
    EXPECT_NEAR(number(row[17]), w_, 0.006);
  }
  // IAPWS-95 (python3-iapws) from liquid water at 293.15 K and 1 bar: the heat h3 - h2 and the
  // work -P (v3 - v2) (J/mol); the model's gas constant (8.31434 for 8.314371 J/(mol K)) moves
  // the heat by 4e-6 of it
  const struct {
    size_t row;
    double q, w;
  } iapws[] = {{1, 75.370786, -0.000383}, {40, 3012.900927, -0.027555},
               {78, 5886.128025, -0.072261}};
  for (const auto& c : iapws) {
    EXPECT_NEAR(number(rows[c.row][10]), c.q, 0.006 + 4e-6 * c.q) << c.row;
    EXPECT_NEAR(number(rows[c.row][9]), c.w, 0.006) << c.row;
  }
}

TEST(WaterEOSCycleStudies, PhreaticRowsKeepTheFirstLawInEveryRegime)
{
  // fluid mode up to a magma at 700 K: liquid, superheated liquid taken at its boiling point of
  // equal entropy, and vapour beyond the flash point. Every row: the water's energy gain from
  // state 2 is the heat plus the work, to the printed digits. The isentropic change of the
  // superheated liquid to its boiling point, and that of the spinodal liquid to the flash
  // point with the liquid's expansion beyond Tsat, are work (they were missing: up to 2.2 and
  // 9.6 J/mol)
  for (double dP : {0.0, 20.0}) {
    TempDir dir(true);
    WagnerPruss w(kLiquid);
    const double T2 = 293.15 + 0.3 * dP;
    testing::internal::CaptureStdout();
    w.calculatePhreaticCycle(dP, 700, 1, 2, "F");
    testing::internal::GetCapturedStdout();
    WagnerPruss state2(kLiquid);
    state2.calculateFromTP(T2, 1 + dP, 0);
    // the study's two-phase end: the lever of the model's saturated water at 1 bar
    const SaturatedAtOneBar sat;
    int regimes[4] = {0, 0, 0, 0};
    for (const auto& row : rowsOf(dir.file("heatirrF"))) {
      const double T5 = number(row[6]), w_ = number(row[9]), q = number(row[10]);
      const int code = std::stoi(row[22]);
      SCOPED_TRACE(testing::Message() << "dP " << dP << " T3 " << row[2] << " code " << code);
      ++regimes[code % 10];
      double U5, tolerance;
      if (row[4] != "nan") {
        const double fl = number(row[13]);
        EXPECT_NEAR(T5, sat.T, 0.005);
        U5 = sat.energy(fl);
        tolerance = 0.035;  // q, w to 0.01 J/mol and fl to 1e-6
      } else {
        WagnerPruss single(code % 10 == 1 ? kLiquid : kVapour);
        single.calculateFromTP(T5, 1, 0);
        U5 = single.U;
        tolerance = 0.01 + 0.005 * single.Cp;  // T5 to 0.01 K
      }
      EXPECT_NEAR(U5 - state2.U, q + w_, tolerance);
    }
    EXPECT_GT(regimes[1], 0) << dP;
    EXPECT_GT(regimes[2], 0) << dP;
    EXPECT_GT(regimes[3], 0) << dP;
  }
}

TEST(WaterEOSCycleStudies, PhreaticStepsBetweenTheSpinodalAndTheFlashPointAreSaid)
{
  // heated at 1 bar the liquid reaches its spinodal and flashes at once to the flash point of
  // the same entropy: the heating steps whose T3 lies between have no state, and their rows
  // vanished without a word (deltaT 301 to 313). IAPWS-95 (python3-iapws): the liquid spinodal
  // at 1 bar at 593.58802 K, the saturated liquid of its entropy at 607.13085 K and 135.30649
  // bar. Every other step has its row
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  w.calculatePhreaticCycle(0, 293.15 + 320, 1, 2, "G");
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string said = "Phreatic cycle study: the heating steps 301 to 313 K give no state "
                           "3: the liquid at its spinodal (593.59 K, 1.00 bar) flashes at once "
                           "to the flash point (607.13 K, 135.31 bar); no rows.\n";
  const size_t at = err.find(said);
  EXPECT_NE(at, std::string::npos) << err;
  EXPECT_EQ(err.find(said, at + 1), std::string::npos) << "said once";
  EXPECT_EQ(err.find("no row."), std::string::npos) << err;
  std::vector<int> steps;
  for (const auto& row : rowsOf(dir.file("heatirrG")))
    steps.push_back(static_cast<int>(number(row[0])));
  std::vector<int> expected;
  for (int step = 0; step < 320; ++step)
    if (step < 301 || step > 313)
      expected.push_back(step);
  EXPECT_EQ(steps, expected);
}

TEST(WaterEOSCycleStudies, StudiesThatWriteTheirHeadersOnly)
{
  struct Case {
    const char* what;
    bool phreatic;
    double dP, Tm;
    const char* file;
    const char* said;
  } cases[] = {
      {"a magma no hotter than state 2", false, 10, 296.15, "wohl0", ""},
      {"a magma colder than state 2", true, 10, 250, "heatirr", ""},
      {"no liquid spinodal at 220.9 bar", true, 219.9, 1500, "heatirr",
       "no liquid spinodal at 220.90 bar"},
  };
  for (const Case& c : cases) {
    TempDir dir(true);
    WagnerPruss w(kLiquid);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    if (c.phreatic)
      w.calculatePhreaticCycle(c.dP, c.Tm, 1, 2, "");
    else
      w.calculateWohletzCycle(c.dP, c.Tm, 1);
    testing::internal::GetCapturedStdout();
    EXPECT_NE(testing::internal::GetCapturedStderr().find(c.said), std::string::npos) << c.what;
    const std::string text = readFile(dir.file(c.file));
    EXPECT_NE(text.find("deltaT(1)"), std::string::npos) << c.what;
    EXPECT_TRUE(rowsOf(dir.file(c.file)).empty()) << c.what;
  }
}

TEST(WaterEOSCycleStudies, MagmaTemperaturesBeyondTheWaterModelAreRefused)
{
  // a magma temperature of no number or of 1e6 K (739 MB of rows) is refused with the flag,
  // before anything is printed or written
  struct Case {
    const char* what;
    bool phreatic;
    double dP, Tm;
  } cases[] = {
      {"Wohletz, no magma temperature", false, 10, std::nan("")},
      {"phreatic, no magma temperature", true, 10, std::nan("")},
      {"Wohletz at 1e6 K", false, 10, 1e6},
      {"phreatic below a vacuum", true, -5, 1500},
  };
  for (const Case& c : cases) {
    TempDir dir(true);
    const StudyRun r = runStudy([&c](WagnerPruss& w) {
      if (c.phreatic)
        w.calculatePhreaticCycle(c.dP, c.Tm, 1, 2, "");
      else
        w.calculateWohletzCycle(c.dP, c.Tm, 1);
    });
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_NE(r.err.find("Water-magma cycle study"), std::string::npos) << c.what;
    EXPECT_EQ(r.flag, 1) << c.what;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << c.what;
  }
}

TEST(WaterEOSCycleStudies, NoOverpressureStartsFromTheSurface)
{
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  testing::internal::CaptureStdout();
  w.calculateWohletzCycle(0, 293.15 + 1, 1);
  testing::internal::GetCapturedStdout();
  const std::string text = readFile(dir.file("wohl0"));
  WagnerPruss water(kLiquid);
  water.calculateFromTP(293.15, 1, 0);
  char expected[200];
  std::snprintf(expected, sizeof expected,
                "# Isentropic Fluid\n# T1 %12.2f P1 %12.2f V1 %12.2f\n# T2 %12.2f P2 %12.2f V2 "
                "%12.2f\n",
                293.15, 1.0, 1e6 * water.V, 293.15, 1.0, 1e6 * water.V);
  EXPECT_EQ(text.rfind(expected, 0), 0u) << text.substr(0, 200);
  ASSERT_EQ(rowsOf(dir.file("wohl0")).size(), 1u);
}

TEST(WaterEOSCycleStudies, NoRowShowsAnEfficiencyBeyondItsCarnotLimit)
{
  // the work of a row counts the heat that the water held at state 2 above the end's, which q,
  // the magma's heat, leaves out. From 443.15 K and 501 bar, above the boiling point at 1 bar,
  // the Wohletz rows of dT 0 to 81 K gave more work than the Carnot share of q (dT 50: w
  // -1519.94 for q 2961.23 J/mol, eta 0.513 beside etamax 0.406; dT 0: eta 12133 and
  // -13931430.8 J per gram of magma, which holds some 1.15 kJ). Their efficiency and work per
  // gram of magma are left out with the reason; q, w and the work per gram of water stay
  struct Case {
    const char* what;
    bool phreatic, fluid;
    double dP, steps;
    int beyond;  // the steps 0 to beyond - 1 exceed the Carnot share of q
  } cases[] = {
      {"Wohletz, fluid, 501 bar", false, true, 500, 84, 82},
      {"Wohletz, mixture, 501 bar", false, false, 500, 4, 2},
      {"phreatic, fluid, 11 bar", true, true, 10, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir(true);
    const double T2 = 293.15 + 0.3 * c.dP;
    const StudyRun run = runStudy([&](WagnerPruss& w) {
      if (c.phreatic)
        w.calculatePhreaticCycle(c.dP, T2 + c.steps, c.fluid, 2, "C");
      else
        w.calculateWohletzCycle(c.dP, T2 + c.steps, c.fluid);
    });
    EXPECT_EQ(run.flag, 0);
    const auto rows = rowsOf(dir.file(c.phreatic ? "heatirrC" : c.fluid ? "wohl0" : "wohl1"));
    ASSERT_EQ(rows.size(), static_cast<size_t>(c.steps));
    for (const auto& row : rows) {
      const int step = static_cast<int>(number(row[0]));
      const double w = number(row[9]), q = number(row[10]), etamax = number(row[12]);
      SCOPED_TRACE(testing::Message() << "step " << step);
      ASSERT_NE(row[9], "nan");
      ASSERT_NE(row[10], "nan");
      const double T3 = number(row[2]);  // printed to 0.01 K
      EXPECT_NEAR(etamax, 1 - 293.15 / T3, 0.006 * 293.15 / (T3 * T3));
      EXPECT_NEAR(number(row[16]), w / 18.015268, 3e-4);  // J per gram of water, w to 0.01
      const std::string said = "Water-magma cycle study: the heating step " +
                               std::to_string(step) + " K gives ";
      const bool beyond = row[11] == "nan";
      EXPECT_EQ(beyond, step < c.beyond) << "w " << w << " q " << q;
      EXPECT_EQ(run.err.find(said) != std::string::npos, beyond) << run.err;
      if (beyond) {
        EXPECT_EQ(row[15], "nan");
        EXPECT_GE(-w, etamax * q - 0.01);
        continue;
      }
      // printed to 1e-8, w and q to 0.01 J/mol
      EXPECT_LE(number(row[11]), etamax);
      EXPECT_NEAR(number(row[11]), -w / q, 1e-8 + 0.005 * (1 + std::fabs(w / q)) / q);
      EXPECT_NEAR(number(row[15]), number(row[14]) * number(row[16]),
                  1e-6 * (1 + std::fabs(number(row[14])) + std::fabs(number(row[16]))));
    }
  }
  // the reason in full, and the trace's efficiency lines as the row's
  TempDir dir(true);
  const StudyRun run = runStudy([](WagnerPruss& w) { w.calculateWohletzCycle(500, 443.15 + 51, 1); });
  EXPECT_NE(run.err.find("Water-magma cycle study: the heating step 50 K gives 1519.94 J/mol of "
                         "work for 2961.23 J/mol of the magma's heat, beyond its Carnot limit "
                         "0.4056 from T3 (the water's own heat at state 2 works too); its "
                         "efficiency and work per gram of magma are left out (nan).\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("Rendement                                   :          nan\n"
                         "Rendement maximal                           :         0.41\n"),
            std::string::npos);
}
