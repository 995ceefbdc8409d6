// Reports of a water-magma result record from fixture records with round numbers, byte for byte:
// the plain-text result with and without the two-phase and pyroclast-heated parts, the expansion
// works of a given state for each kind of end state, and the rich-text result in a recording log.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "RecordingResultsLog.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/HGK.h"
#include "kaldux/water/WaterEOS.h"

using namespace kaldux;

namespace {

using E = RecordingResultsLog::Entry;

// A cycle whose numbers print exactly: water from 20 C and 1 bar heated to 600 C at 500 bar,
// expanded through 300 C and 85.88 bar to 1 bar, with half its mass of magma.
WaterMagmaCalculationResult fixtureCycle()
{
  WaterMagmaCalculationResult r{};
  // Water per unit of magma, by mass: the reports multiply a work per gram of water by it to get
  // the work per gram of magma, so 500 J/g water prints as 250 J/g magma.
  r.waterMass = 0.5;
  r.Pex = 1;
  r.t1 = 293.15, r.p1 = 1;
  r.t2 = 296.15, r.p2 = 10.81;
  r.t3 = 873.15, r.p3 = 500;
  r.t4 = 573.15, r.p4 = 85.88;
  r.t5 = 372.76, r.p5 = 1;
  // fl and fvol are shares of liquid and print as the rest to 100 %, so 0.6 reads 40.00 % steam
  // and 0.002 reads 99.80 %. fgrock and fvogrock are shares of steam already and print as they
  // stand: 0.2 reads 20.00 %.
  r.fl = 0.6, r.fvol = 0.002, r.fgrock = 0.2, r.fvogrock = 0.99;
  // Molar values; the report adds them per gram by dividing by water's molar mass, about 18.015
  // g/mol: 90 gives 5.00 J/K/g and, on the next line, 36 cm3/mol gives 2.00 cm3/g.
  r.s3 = r.s4 = r.s5 = 90;
  r.v3 = 36, r.v4 = 40.5;
  // Work done by the water is negative here and printed with its sign flipped, so -500 shows as
  // 500.00.
  r.q = 2000, r.w = -500;
  r.tirr = 372.76, r.firr = 0.75, r.firv = 0.003, r.firgrock = 0.125, r.firgvrock = 0.98;
  r.wirr = -100;
  // the pyroclast-heated case
  r.t41 = 563.15, r.p41 = 70.5, r.t51 = 372.76, r.p51 = 1;
  // fgrock1 is 0.15 where 0.45 * 0.5 would be 0.225, so the 15.00 % in the report shows that the
  // stored value is printed, not one recomputed from fl1 and the water mass.
  r.fl1 = 0.55, r.fvol1 = 0.0015, r.fgrock1 = 0.15, r.fvogrock1 = 0.985;
  r.s41 = 95, r.s51 = 96, r.v41 = 45, r.qisot = 2100, r.wisot = -520;
  r.tir1 = 380.15, r.fir1 = 0.7, r.firv1 = 0.0025, r.firgrock1 = 0.1, r.firgvrock1 = 0.97;
  r.wir1 = -110;
  return r;
}

// The irreversible adiabatic case of the fixture.
constexpr const char* kIrreversibleCase =
      "Irreversible adiabatic case: \n"
      "-----------------------------\n"
      "\tT5    :    99.61°C  P5 :     1.00 bar\n"
      "\t% steam mass   (rock-free basis) :    25.00 % \n"
      "\t% steam volume (rock-free basis) :    99.70 % \n"
      "\t% steam mass                     :    12.50 % \n"
      "\t% steam volume                   :    98.00 % \n"
      "\tWirr  :   100.00 J/g water  =>    50.00 J/g magma \n"
      "\n";

// Runs print() with standard output captured. The capture is closed before returning, which lets a
// test call this again: googletest allows one capture of the stream at a time.
std::string printed(const WaterMagmaCalculationResult& r)
{
  testing::internal::CaptureStdout();
  r.print();
  return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(WaterMagmaCalculationResultReport, PrintWithTheTwoPhaseExpansionOnly)
{
  WaterMagmaCalculationResult r = fixtureCycle();
  // This flag decides on the T4, S4 and V4 lines of the isentropic part, the state where the path
  // crosses into the two-phase region. The test with the pyroclast-heated case clears it and loses
  // just those three lines.
  r.biphasicDecompression = 1;
  r.hasIsothermal = 0;
  r.biphasicDecompression1 = 1;  // no pyroclast-heated part to print it in
  EXPECT_EQ(printed(r),
      "Reversible isentropic case: \n"
      "----------------------------\n"
      "\tT1    :    20.00°C            P1 :     1.00 bar \n"
      "\tT2    :    23.00°C            P2 :    10.81 bar \n"
      "\tT3    :   600.00°C            P3 :   500.00 bar \n"
      "\tT4    :   300.00°C            P4 :    85.88 bar \n"
      "\tT5    :    99.61°C            P5 :     1.00 bar \n"
      "\t% steam mass   (rock-free basis) :    40.00 % \n"
      "\t% steam volume (rock-free basis) :    99.80 % \n"
      "\t% steam mass                     :    20.00 % \n"
      "\t% steam volume                   :    99.00 % \n"
      "\tS3    :    90.00 J/K/mol        5.00 J/K/g  \n"
      "\tS4    :    90.00 J/K/mol        5.00 J/K/g  \n"
      "\tS5    :    90.00 J/K/mol        5.00 J/K/g  \n"
      "\tV3    :    36.00 cm3/mol        2.00 cm3/g\n"
      "\tV4    :    40.50 cm3/mol        2.25 cm3/g\n"
      "\tQ     :  2000.00 J/g water \n"
      "\tWrev  :   500.00 J/g water  =>   250.00 J/g magma \n"
      "\n"
          + std::string(kIrreversibleCase));
}

TEST(WaterMagmaCalculationResultReport, PrintWithThePyroclastHeatedCase)
{
  WaterMagmaCalculationResult r = fixtureCycle();
  r.biphasicDecompression = 0;
  r.hasIsothermal = 1;
  // Gives the pyroclast-heated part its own T4, S4 and V4 lines, taken from t41, s41 and v41,
  // while the isentropic part, with its flag at 0, has none. Neither flag affects the other part.
  r.biphasicDecompression1 = 1;
  EXPECT_EQ(printed(r),
      "Reversible isentropic case: \n"
      "----------------------------\n"
      "\tT1    :    20.00°C            P1 :     1.00 bar \n"
      "\tT2    :    23.00°C            P2 :    10.81 bar \n"
      "\tT3    :   600.00°C            P3 :   500.00 bar \n"
      "\tT5    :    99.61°C            P5 :     1.00 bar \n"
      "\t% steam mass   (rock-free basis) :    40.00 % \n"
      "\t% steam volume (rock-free basis) :    99.80 % \n"
      "\t% steam mass                     :    20.00 % \n"
      "\t% steam volume                   :    99.00 % \n"
      "\tS3    :    90.00 J/K/mol        5.00 J/K/g  \n"
      "\tS5    :    90.00 J/K/mol        5.00 J/K/g  \n"
      "\tV3    :    36.00 cm3/mol        2.00 cm3/g\n"
      "\tQ     :  2000.00 J/g water \n"
      "\tWrev  :   500.00 J/g water  =>   250.00 J/g magma \n"
      "\n"
          + std::string(kIrreversibleCase) +
      "Reversible pyroclast-heated case: \n"
      "----------------------------------\n"
      "\tT4    :   290.00°C            P4 :    70.50 bar \n"
      "\tT5    :    99.61°C            P5 :     1.00 bar \n"
      "\t% steam mass   (rock-free basis) :    45.00 % \n"
      "\t% steam volume (rock-free basis) :    99.85 % \n"
      "\t% steam mass                     :    15.00 % \n"
      "\t% steam volume                   :    98.50 % \n"
      "\tS4    :    95.00 J/K/mol        5.27 J/K/g  \n"
      "\tS5    :    96.00 J/K/mol        5.33 J/K/g  \n"
      "\tV4    :    45.00 cm3/mol        2.50 cm3/g\n"
      "\tQ     :  2100.00 J/g water \n"
      "\tWrev  :   520.00 J/g water  =>   260.00 J/g magma\n"
      "\n"
      "Irreversible pyroclast-heated case: \n"
      "------------------------------------\n"
      "\tT5    :   107.00°C  P5 :     1.00 bar\n"
      "\t% steam mass   (rock-free basis) :    30.00 % \n"
      "\t% steam volume (rock-free basis) :    99.75 % \n"
      "\t% steam mass                     :    10.00 % \n"
      "\t% steam volume                   :    97.00 % \n"
      "\tWirr  :   110.00 J/g water  =>    55.00 J/g magma\n"
      "\n");

  // without a two-phase crossing of its own, the pyroclast-heated case prints its end only
  r.biphasicDecompression1 = 0;
  const std::string text = printed(r);
  // The search is case-sensitive, so the capital R skips the irreversible headings and lands on
  // the reversible one. Unlike the isentropic part, which keeps its steam percentages when its
  // flag is 0, this part drops them along with T4, S4 and V4.
  const std::string tail = text.substr(text.find("Reversible pyroclast-heated case"));
  EXPECT_EQ(tail.substr(0, tail.find("Irreversible pyroclast-heated case")),
            "Reversible pyroclast-heated case: \n"
            "----------------------------------\n"
            "\tT5    :    99.61°C            P5 :     1.00 bar \n"
            "\tS5    :    96.00 J/K/mol        5.33 J/K/g  \n"
            "\tQ     :  2100.00 J/g water \n"
            "\tWrev  :   520.00 J/g water  =>   260.00 J/g magma\n"
            "\n");
}

TEST(WaterMagmaCalculationResultReport, PrintOfNumbersThatAreNoNumbers)
{
  WaterMagmaCalculationResult r = fixtureCycle();
  // Negating a NaN flips its sign bit, which printf in some C libraries shows as "-nan"; the
  // report must print it without a sign. wirr also feeds the work per gram of magma, so the one
  // NaN shows up twice in that line.
  r.wirr = r.tirr = -std::numeric_limits<double>::quiet_NaN();
  const std::string text = printed(r);
  EXPECT_NE(text.find("\tT5    :      nan°C  P5 :     1.00 bar\n"), std::string::npos);
  EXPECT_NE(text.find("\tWirr  :      nan J/g water  =>      nan J/g magma \n"), std::string::npos);
  EXPECT_EQ(text.find("-nan"), std::string::npos);
}

TEST(WaterMagmaCalculationResultReport, IrreversibleEndsAtTheExternalPressure)
{
  WaterMagmaCalculationResult r = fixtureCycle();
  // p5 stays at 1 so that the two pressures can be told apart: the irreversible cases must print
  // Pex, 5 bar, and not the end pressure of the reversible path.
  r.Pex = 5;
  r.hasIsothermal = 1;
  const std::string text = printed(r);
  const std::string line =
      "\tT5    : " + formatC("%8.2f", r.tirr - 273.15) + "°C  P5 :     5.00 bar\n";
  EXPECT_NE(text.find(line), std::string::npos) << text;
  // Covers the pyroclast-heated irreversible line too. The reversible lines do hold 1.00 bar but
  // have a space before the line break, so this search passes over them.
  EXPECT_EQ(text.find(" 1.00 bar\n"), std::string::npos) << text;
}

// A surface at water's triple-point pressure, 0.00612 bar: its states printed "0.01 bar", which
// is none of the cycle's; below 1 bar the report prints significant digits.
TEST(WaterMagmaCalculationResultReport, PressuresBelowOneBarKeepTheirDigits)
{
  WaterMagmaCalculationResult r = fixtureCycle();
  // Two decimals would turn 0.00612 into 0.01; the printed 0.00612 still fits the 8 columns. p51
  // keeps its 1 bar, so the pyroclast-heated reversible end is not part of this check.
  r.Pex = r.p1 = r.p5 = 0.00612;
  r.hasIsothermal = 1;
  const std::string text = printed(r);
  EXPECT_NE(text.find("P1 :  0.00612 bar \n"), std::string::npos) << text;
  EXPECT_NE(text.find("P5 :  0.00612 bar \n"), std::string::npos) << text;
  EXPECT_NE(text.find("°C  P5 :  0.00612 bar\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("0.01 bar"), std::string::npos) << text;
}

TEST(WaterMagmaCalculationResultReport, ExpansionWorkByEndState)
{
  // Each case holds the crossing flag, the state values handed to the report and the full text
  // expected. The energies are molar: the first case gives (20000 - 18000) / 18.015 = 111.02 J/g
  // for the single-phase part, (18000 - 10000) / 18.015 = 444.07 for the two-phase part and 555.08
  // in all.
  struct Case {
    const char* what;
    char biphasic;
    double s3, t4, p4, u3, u4, u5, fl, t5, firr, tirr, wirr;
    const char* text;
  } cases[] = {
      {"boiling on the way down", 1, 60, 473.15, 15.54, 20000, 18000, 10000, 0.8, 372.76, 0.9,
       372.76, -50,
      "\n"
      "Reversible isentropic expansion :\n"
      "\tBoiling point at  200.00 deg. C ( 473.15 K) and   15.54 bar\n"
      "\tMonophasic expansion work : 111.02 J/g water\n"
      "\tBiphasic expansion work   : 444.07 J/g water\n"
      "\tTotal expansion work      : 555.08 J/g water\n"
      "\t 20.00 mass % of steam at 99.61°C and 1 bar\n"
      "\t 99.75 volume % of steam at 99.61°C and 1 bar\n"
      "\n"
      "Irreversible adiabatic expansion :\n"
      "\t10.00 mass % of steam at 99.61°C and 1 bar\n"
      "\t 99.45 volume % of steam at 99.61°C and 1 bar\n"
      "\tExpansion work            :  50.00 J/g water\n"},
      {"condensing on the way down", 1, 100, 573.15, 85.88, 45000, 44000, 40000, 0.3, 372.76, 0.9,
       372.76, -50,
      "\n"
      "Reversible isentropic expansion :\n"
      "\tCondensation point at  300.00 deg. C ( 573.15 K) and   85.88 bar\n"
      "\tMonophasic expansion work :  55.51 J/g water\n"
      "\tBiphasic expansion work   : 222.03 J/g water\n"
      "\tTotal expansion work      : 277.54 J/g water\n"
      "\t 70.00 mass % of steam at 99.61°C and 1 bar\n"
      "\t 99.97 volume % of steam at 99.61°C and 1 bar\n"
      "\n"
      "Irreversible adiabatic expansion :\n"
      "\t10.00 mass % of steam at 99.61°C and 1 bar\n"
      "\t 99.45 volume % of steam at 99.61°C and 1 bar\n"
      "\tExpansion work            :  50.00 J/g water\n"},
      {"superheated steam at both ends", 0, 150, 0, 0, 60000, 0, 50000, 0, 400.15, 0, 600.15, -300,
      "\n"
      "Reversible isentropic expansion :\n"
      "\tSuperheated steam\n"
      "\tTemperature at 1 bar      : 127.00 deg. C,  400.15 K\n"
      "\tExpansion work            : 555.08 J/g water\n"
      "\n"
      "Irreversible adiabatic expansion :\n"
      "\tSuperheated steam\n"
      "\tTemperature at 1 bar      : 327.00 deg.C, 600.15 K\n"
      "\tExpansion work            : 300.00 J/g water\n"},
      {"liquid that does not boil", 0, 20, 0, 0, 3000, 0, 2800, 1, 310.15, 1, 310.2, -0.01,
      "\n"
      "Reversible isentropic expansion :\n"
      "\tNon-boiling liquid\n"
      "\t\tTemperature at 1 bar    :  37.00 deg. C,  310.15 K\n"
      "\t\tExpansion work          :  11.10 J/g water\n"
      "\n"
      "Irreversible adiabatic expansion :\n"
      "\tNon-boiling liquid\n"
      "\tTemperature  at 1 bar     :  37.05 deg.C, 310.20 K\n"
      "\tExpansion work            :   0.01 J/g water\n"},
      {"a mixture without a crossing: the heading only", 0, 70, 0, 0, 30000, 0, 20000, 0.5,
       372.76, 0.5, 372.76, -40,
      "\n"
      "Reversible isentropic expansion :\n"
      "\n"
      "Irreversible adiabatic expansion :\n"
      "\t50.00 mass % of steam at 99.61°C and 1 bar\n"
      "\t 99.94 volume % of steam at 99.61°C and 1 bar\n"
      "\tExpansion work            :  40.00 J/g water\n"},
  };
  // How the wording is chosen: a crossing is named by comparing s3 with the critical entropy, so
  // 60 boils and 100 condenses. Without a crossing fl decides: 0 is superheated steam, 1 a liquid
  // that does not boil, and 0.5 leaves the heading alone. The irreversible part looks at firr in
  // the same way, except that a share between 0 and 1 prints its steam percentages.
  for (const Case& c : cases) {
    WaterMagmaCalculationResult r{};
    r.Vlex = 1.88e-5;
    r.Vvex = 0.0305;
    r.biphasicDecompression = c.biphasic;
    r.s3 = c.s3, r.t4 = c.t4, r.p4 = c.p4;
    r.u3 = c.u3, r.u4 = c.u4, r.u5 = c.u5;
    r.fl = c.fl, r.t5 = c.t5, r.firr = c.firr, r.tirr = c.tirr, r.wirr = c.wirr;
    // A value no volume fraction can take, so a field that the report leaves alone can be told
    // from one it writes.
    r.fvol = r.firv = 42;
    // the end state found: the model's boiling point at 1 bar (IAPWS-95: 372.756 K)
    r.Pex = 1;
    r.Tex = 372.756;
    testing::internal::CaptureStdout();
    r.printExpansionWork(WaterEOS::kCriticalEntropy);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.text) << c.what;
    // the volume fractions of the two-phase ends are stored
    const double fvol = c.fl * 1.88e-5 / (c.fl * 1.88e-5 + (1 - c.fl) * 0.0305);
    const double firv = c.firr * 1.88e-5 / (c.firr * 1.88e-5 + (1 - c.firr) * 0.0305);
    // fvol is stored only with a crossing, whatever fl is, while firv needs no flag and is stored
    // when firr lies strictly between 0 and 1. The last case shows both rules: fvol stays 42 and
    // firv is written.
    EXPECT_DOUBLE_EQ(r.fvol, c.biphasic ? fvol : 42) << c.what;
    EXPECT_DOUBLE_EQ(r.firv, c.firr > 0 && c.firr < 1 ? firv : 42) << c.what;
  }
}

TEST(WaterMagmaCalculationResultReport, ExpansionWorkNamesTheEndStateFound)
{
  // the end state is the saturated water at the external pressure, not "100°C and 1 bar":
  // IAPWS-95 boils at 424.981 K at 5 bar (python3-iapws)
  WaterMagmaCalculationResult r{};
  r.Vlex = 1.0925e-5;
  r.Vvex = 0.0067;
  // The report names the end state by Pex and Tex, which belong together: 424.981 K reads 151.83°C
  // next to 5 bar. t5 is still 0 here, so the reversible line cannot be taking its temperature
  // from it.
  r.Pex = 5;
  r.Tex = 424.981;
  r.biphasicDecompression = 1;
  r.s3 = 60, r.t4 = 473.15, r.p4 = 15.54, r.u3 = 20000, r.u4 = 18000, r.u5 = 10000;
  r.fl = 0.8, r.firr = 0.9, r.tirr = 424.981, r.wirr = -50;
  testing::internal::CaptureStdout();
  r.printExpansionWork(WaterEOS::kCriticalEntropy);
  std::string text = testing::internal::GetCapturedStdout();
  EXPECT_NE(text.find("\t 20.00 mass % of steam at 151.83°C and 5 bar\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\t10.00 mass % of steam at 151.83°C and 5 bar\n"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("100°C"), std::string::npos) << text;
  // steam at both ends: its temperature at the external pressure
  r.biphasicDecompression = 0;
  // No liquid is left at either end, so each part names a temperature instead of percentages. Now
  // t5 and tirr count, and 500 K reads 226.85.
  r.fl = 0, r.t5 = 500, r.firr = 0, r.tirr = 550;
  testing::internal::CaptureStdout();
  r.printExpansionWork(WaterEOS::kCriticalEntropy);
  text = testing::internal::GetCapturedStdout();
  EXPECT_NE(text.find("\tTemperature at 5 bar      : 226.85 deg. C,  500.00 K\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("1 bar"), std::string::npos) << text;
}

// The crossing of the isentrope is a boiling point below the model's own critical entropy and a
// condensation point above it: HGK's is 80.70 J/(mol K) on its own scale, where IAPWS-95's is
// 79.394, and an HGK isentrope between the two, on its liquid side, was said to condense.
TEST(WaterMagmaCalculationResultReport, ExpansionWorkNamesTheCrossingByTheModelsCriticalEntropy)
{
  // The critical entropy passed to printExpansionWork decides the label, and 80.0 is tried with
  // both models: above 79.394 it condenses, below 80.70 it boils. The assertion comes first
  // because the HGK cases below mean nothing if that value lies elsewhere.
  HGK hgk(kLiquid);
  ASSERT_NEAR(hgk.Sc, 80.70, 0.01);
  struct Case {
    const char* what;
    double s3, Sc;
    const char* label;
  } cases[] = {
      {"IAPWS-95, liquid side", 79.0, WaterEOS::kCriticalEntropy, "\tBoiling point at"},
      {"IAPWS-95, vapour side", 80.0, WaterEOS::kCriticalEntropy, "\tCondensation point at"},
      {"HGK, liquid side above IAPWS-95's critical entropy", 80.0, hgk.Sc, "\tBoiling point at"},
      {"HGK, vapour side", 81.0, hgk.Sc, "\tCondensation point at"},
  };
  for (const Case& c : cases) {
    WaterMagmaCalculationResult r{};
    r.Vlex = 1.88e-5, r.Vvex = 0.0305, r.Pex = 1, r.Tex = 372.756;
    r.biphasicDecompression = 1;
    r.s3 = c.s3, r.t4 = 600, r.p4 = 150, r.u3 = 40000, r.u4 = 39000, r.u5 = 35000;
    r.fl = 0.5, r.firr = 0.6, r.tirr = 372.756, r.wirr = -50;
    testing::internal::CaptureStdout();
    r.printExpansionWork(c.Sc);
    const std::string text = testing::internal::GetCapturedStdout();
    // Each label ends in "point at", 8 characters long, so the first "point at" of the text must
    // begin 8 characters before the end of the label: for the 17 characters of the boiling label,
    // 9 after its start.
    EXPECT_EQ(text.find("point at"), text.find(c.label) + std::strlen(c.label) - 8)
        << c.what << "\n" << text;  // the one crossing line, and it is this one
    EXPECT_NE(text.find(c.label), std::string::npos) << c.what << "\n" << text;
  }
  // from the critical state the isentrope meets the saturation at the critical point itself,
  // which neither boils nor condenses, whichever side of the stored critical entropy its own
  // lies (IAPWS-95's, 4406.961 J/(kg K) = 79.3926 J/(mol K) by python3-iapws, below 79.394;
  // before: "Boiling point at  373.95 deg. C ( 647.10 K) and  220.64 bar")
  for (const double s3 : {79.3926, 79.3950}) {
    WaterMagmaCalculationResult r{};
    r.Vlex = 1.88e-5, r.Vvex = 0.0305, r.Pex = 1, r.Tex = 372.756;
    r.biphasicDecompression = 1;
    // u3 equals u4 because the path starts on the crossing itself, which leaves no single-phase
    // expansion.
    r.s3 = s3, r.t4 = 647.096, r.p4 = 220.64, r.u3 = 40000, r.u4 = 40000, r.u5 = 35000;
    r.fl = 0.5, r.firr = 0.6, r.tirr = 372.756, r.wirr = -50;
    testing::internal::CaptureStdout();
    // The second argument marks the crossing as the critical point and overrides the comparison
    // with s3, which would give one label for 79.3926 and the other for 79.3950.
    r.printExpansionWork(WaterEOS::kCriticalEntropy, true);
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_NE(text.find("\tCritical point at  373.95 deg. C ( 647.10 K) and  220.64 bar\n"),
              std::string::npos)
        << s3 << "\n" << text;
    EXPECT_EQ(text.find("Boiling point"), std::string::npos) << text;
    EXPECT_EQ(text.find("Condensation point"), std::string::npos) << text;
  }
}

TEST(WaterMagmaCalculationResultReport, LogReportInColours)
{
  // an isobaric cycle of a fractionated chain of 4 batches, with the pyroclast-heated case
  // ending single phase
  WaterMagmaCalculationResult r = fixtureCycle();
  r.heating = 1;
  r.fractionation = 1;
  // The heading gives the water of the whole chain, 0.5 * 4 = 2.0000, while the works per gram of
  // magma still use the 0.5 of one batch, 500 to 250.
  r.fractionationCount = 4;
  r.biphasicDecompression = 1;
  r.hasIsothermal = 1;
  r.biphasicDecompression1 = 0;
  // Unlike w and wirr this is per mole: 1801.5268 / 18.015268 = 100 J/g, the isobaric heating
  // work. The report subtracts it from the total to get the expansion work, 500 - 100 = 400.
  r.w2 = -1801.5268;
  // Raised from the fixture's 100, which would leave an expansion work of 0; now 120 - 100 = 20.
  r.wirr = -120;
  RecordingResultsLog log;
  // writeToLog takes no argument and finds the log through this registration. log is declared
  // first so that it outlives the registration.
  ScopedResultsLog scoped(&log);
  r.writeToLog();
  // Kind, order and split into entries all count. Colour 2 marks reversible and colour 3
  // irreversible results, and plain lines use spaces where print() uses tabs. The TNT figures
  // follow from the work per gram of magma: 250 J/g over 1e12 g is 2.5e14 J, given as 53.42 kton,
  // about 4.68e12 J to the kton; 60 J/g gives 12.82 at the same rate.
  const std::vector<E> want = {
      {E::RtfBlock, R"(\par \fs30 \ul Magma-water interaction for m = \b 2.0000 \b0 kg of water per kg of magma \ulnone \fs24\par\par \b Reversible isentropic case: \b0 \par)"},
      {E::Text, "    T1    :    20.00°C            P1 :     1.00 bar \n"},
      {E::Text, "    T2    :    23.00°C            P2 :    10.81 bar \n"},
      {E::Text, "    T3    :   600.00°C            P3 :   500.00 bar \n"},
      {E::Text, "    T4    :   300.00°C            P4 :    85.88 bar \n"},
      {E::Text, "    T5    :    99.61°C            P5 :     1.00 bar \n"},
      {E::Text, "    % steam mass   (rock-free basis) :    40.00 % \n"},
      {E::Text, "    % steam volume (rock-free basis) :    99.80 % \n"},
      {E::Text, "    % steam mass                     :    20.00 % \n"},
      {E::Text, "    % steam volume                   :    99.00 % \n"},
      {E::Text, "    S3    :    90.00 J/K/mol        5.00 J/K/g  \n"},
      {E::Text, "    S4    :    90.00 J/K/mol        5.00 J/K/g  \n"},
      {E::Text, "    S5    :    90.00 J/K/mol        5.00 J/K/g  \n"},
      {E::Text, "    V3    :    36.00 cm3/mol        2.00 cm3/g\n"},
      {E::Text, "    V4    :    40.50 cm3/mol        2.25 cm3/g\n"},
      {E::Text, "    Q     :  2000.00 J/g water \n"},
      {E::Text, "    Isobaric heating work :   100.00 J/g water\n"},
      {E::Text, "    Expansion work        :   400.00 J/g water\n"},
      {E::RtfBlock, R"(     Wrev  :   500.00 J/g water  => \cf2\b   250.00 J/g magma \b0\cf0 \par\par\b Irreversible adiabatic case: \b0 \par)"},
      {E::Text, "    T5    :    99.61°C            P5 :      1.00 bar\n"},
      {E::Text, "    % steam mass   (rock-free basis) :    25.00 % \n"},
      {E::Text, "    % steam volume (rock-free basis) :    99.70 % \n"},
      {E::Text, "    % steam mass                     :    12.50 % \n"},
      {E::Text, "    % steam volume                   :    98.00 % \n"},
      {E::Text, "    Isobaric heating work :   100.00 J/g water\n"},
      {E::Text, "    Expansion work        :    20.00 J/g water\n"},
      {E::RtfBlock, R"(     Wirr  :   120.00 J/g water  => \cf3\b    60.00 J/g magma \b0\cf0 \par\par\par For one Mton of interacting magma, the eruption energy is \b \cf2  53.42 kton of TNT \cf0 \b0 (reversible, isentropic case).\par For one Mton of interacting magma, the eruption energy is \b \cf3  12.82 kton of TNT \cf0 \b0 (irreversible, adiabatic case).\par\par)"},
      {E::RtfBlock, R"(\b Reversible pyroclast-heated case: \b0\par)"},
      {E::Text, "    T5    :    99.61°C            P5 :     1.00 bar \n"},
      {E::Text, "    S5    :    96.00 J/K/mol        5.33 J/K/g  \n"},
      {E::Text, "    Q     :  2100.00 J/g water \n"},
      {E::RtfBlock, R"(     Wrev  :   520.00 J/g water  => \cf2 \b   260.00 J/g magma \b0\cf0 \par\par)"},
      {E::RtfBlock, R"(\b Irreversible pyroclast-heated case: \b0 \par)"},
      {E::Text, "    T5    :   107.00°C            P5 :     1.00 bar\n"},
      {E::Text, "    % steam mass   (rock-free basis) :    30.00 % \n"},
      {E::Text, "    % steam volume (rock-free basis) :    99.75 % \n"},
      {E::Text, "    % steam mass                     :    10.00 % \n"},
      {E::Text, "    % steam volume                   :    97.00 % \n"},
      {E::RtfBlock, R"(     Wirr  :   110.00 J/g water  => \cf3\b    55.00 J/g magma \b0\cf0 \par\par)"},
      {E::Scroll, ""},
  };
  // Stops here on a different count, since the loop indexes both lists by the same number.
  ASSERT_EQ(log.entries.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(log.entries[i].kind, want[i].kind) << i;
    EXPECT_EQ(log.entries[i].text, want[i].text) << i;
  }
}

TEST(WaterMagmaCalculationResultReport, LogReportOnlyWhileTheLogIsVisible)
{
  const WaterMagmaCalculationResult r = fixtureCycle();
  r.writeToLog();  // no log registered
  RecordingResultsLog log;
  log.visible = false;
  ScopedResultsLog scoped(&log);
  r.writeToLog();
  EXPECT_TRUE(log.entries.empty());

  // an isochoric cycle without the pyroclast-heated case ends after the eruption energies
  log.visible = true;
  r.writeToLog();
  // Guards the size() - 2 below, which would wrap round on a shorter list.
  ASSERT_GE(log.entries.size(), 2u);
  EXPECT_EQ(log.entries.back().kind, E::Scroll);
  const E& last = log.entries[log.entries.size() - 2];
  EXPECT_EQ(last.kind, E::RtfBlock);
  EXPECT_NE(last.text.find("(irreversible, adiabatic case).\\par\\par"), std::string::npos);
  // Without fractionation the heading shows the water mass as it is stored, not multiplied by a
  // number of batches.
  EXPECT_NE(log.entries[0].text.find("for m = \\b 0.5000 \\b0"), std::string::npos);
  EXPECT_FALSE(log.hasText("    Isobaric heating work :   100.00 J/g water\n"));
  EXPECT_EQ(log.plainText().find("T4"), std::string::npos);
}

// The note on water that is not expanded prints the two pressures with the digits that tell
// them apart: against 1 bar, water at 0.99999 bar read "(1 bar) is not below ... (1 bar)".
TEST(WaterMagmaCalculationResultReport, NoExpansionNoteTellsThePressuresApart)
{
  // In these rows the external pressure keeps all its digits, while that of the water is cut to
  // four significant ones, 220.64 to 220.6, unless it would then read like the external one:
  // 0.99999 would become 1, so it stays 0.99999. Equal pressures have nothing to tell apart and
  // print alike.
  const struct {
    double Pex, P;  // bar
    const char* external;
    const char* water;
  } cases[] = {
      {1, 0.99999, "(1 bar)", "(0.99999 bar)"},
      {1, 0.5, "(1 bar)", "(0.5 bar)"},
      {1, 1, "(1 bar)", "(1 bar)"},
      {220.6401, 220.64, "(220.6401 bar)", "(220.6 bar)"},
      {220.64, 220.6399, "(220.64 bar)", "(220.6 bar)"},
      {1.00001, 1, "(1.00001 bar)", "(1 bar)"},
  };
  for (const auto& c : cases) {
    const std::string note = noExpansionNote(c.Pex, c.P);
    // The brackets are part of the search, so "(1 bar)" cannot match "(1.00001 bar)".
    EXPECT_NE(note.find(std::string("external pressure ") + c.external), std::string::npos)
        << note;
    EXPECT_NE(note.find(std::string("pressure of the water ") + c.water), std::string::npos)
        << note;
  }
}
