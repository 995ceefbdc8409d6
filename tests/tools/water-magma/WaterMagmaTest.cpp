// The water-magma program as a user runs it: the menu without arguments, a command's report on
// the standard output, its files in the working directory, and its exit status: 0 when the
// command succeeded, 1 when it refused its inputs or failed (the reason on stderr), 2 for a word
// that is no command.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "FakeOpener.h"
#include "PrintedDigits.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "kaldux/platform/NumberFormat.h"

namespace {

using Result = ProgramRun;

// fileSizeLimit as ulimit -f sets it, in bytes (0: none).
Result runWaterMagma(std::vector<std::string> words, rlim_t fileSizeLimit = 0)
{
  words.insert(words.begin(), TAVOL_WATER_MAGMA);
  return runProgramAsUser(words, fileSizeLimit);
}

}  // namespace

TEST(WaterMagmaProgram, MenuAndCommands)
{
  TempDir dir(true);
  const Result menu = runWaterMagma({});
  EXPECT_EQ(menu.status, 0);
  EXPECT_EQ(menu.out.rfind("\n=============================================\n                   Tavol \n",
                           0),
            0u);
  EXPECT_NE(menu.out.find("pv    : Calculate the P-T diagram for an isochoric heating"),
            std::string::npos);

  const Result tp = runWaterMagma({"TP", "1000", "200", "steam"});
  EXPECT_EQ(tp.status, 0);
  EXPECT_NE(tp.out.find("\tExpansion work            : 1458.76 J/g water\n"), std::string::npos)
      << tp.out;

  const Result cycle = runWaterMagma({"pp", "m", "0.7"});
  EXPECT_EQ(cycle.status, 0);
  EXPECT_NE(cycle.out.find("Heating                     : isobaric\n"), std::string::npos);
  EXPECT_NE(cycle.out.find("Irreversible adiabatic case: \n"), std::string::npos);
  for (const char* name : {"isop0", "isos1", "isoss2", "igor0.itx", "igor00.itx"})
    EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
}

// TV at a volume so large that the ideal gas's dP/dV, -R T/V^2, lies below the smallest
// double gives the reason TP gives; it said "no phase (dP/dV >= 0: a volume between the
// spinodals)"
TEST(WaterMagmaProgram, AStateTooDiluteAtTVIsSaidSo)
{
  for (const char* v : {"1e200", "1e300"}) {
    SCOPED_TRACE(v);
    TempDir dir(true);
    const Result r = runWaterMagma({"TV", "226.85", v});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.err.find("a vapour is too dilute for the computer's numbers"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("spinodals"), std::string::npos) << r.err;
  }
}

TEST(WaterMagmaProgram, TheCriticalPointIsServedAtTV)
{
  // tsat 220.64 and psat 373.946 print the critical state, and TV 373.946 55.948 refused it
  // as "mechanically unstable (dP/dV >= 0, P = 220.64 bar): no water exists there", rounding
  // having left dP/dV at +0.39 Pa mol/m3. IAPWS-95 (python3-iapws, its Helmholtz energy at
  // 647.096 K and 322.000214 kg/m3): P 220.640 bar, h 2084.256 kJ/kg, s 4406.961 J/(kg K); its
  // expansion is that of the critical state tsat prints
  TempDir dir(true);
  const Result tv = runWaterMagma({"TV", "373.946", "55.948"});
  EXPECT_EQ(tv.status, 0) << tv.err;
  for (const char* said : {"** P    220.64 bar", "h      2084.26 kJ/kg", "s      4406.96 J/kg/K",
                           "cp   infinite at the critical point"})
    EXPECT_NE(tv.out.find(said), std::string::npos) << said << "\n" << tv.out;
  const Result tsat = runWaterMagma({"tsat", "220.64"});
  ASSERT_EQ(tsat.status, 0) << tsat.err;
  for (const char* work : {"Total expansion work      : 528.00 J/g water", "Expansion work            : 119.67 J/g water"})
    EXPECT_NE(tv.out.find(work), std::string::npos) << work << "\n" << tv.out;
  EXPECT_NE(tsat.out.find("Liquid expansion work (reversible) :   528.00  J/g      (irreversible)   "
                          "119.67  J/g"),
            std::string::npos)
      << tsat.out;
  // exactly M/322 (delta = 1, the non-analytic terms' derivatives 0 times infinity) was
  // refused as "no phase (the model gives no pressure there)"
  const Result exact = runWaterMagma({"TV", "373.946", "55.94803726708075"});
  EXPECT_EQ(exact.status, 0) << exact.err;
  for (const char* said : {"** P    220.64 bar", "cv   infinite at the critical point",
                           "Total expansion work      : 528.00 J/g water"})
    EXPECT_NE(exact.out.find(said), std::string::npos) << said << "\n" << exact.out;
  EXPECT_EQ(exact.out.find("nan"), std::string::npos) << exact.out;
  // the isentrope through the critical state meets the saturation at the critical point, which
  // neither boils nor condenses (before: "Boiling point at  373.95 deg. C ... 220.64 bar"); TP
  // there alike
  const Result tp = runWaterMagma({"TP", "373.946", "220.64"});
  EXPECT_EQ(tp.status, 0) << tp.err;
  for (const Result* r : {&tv, &exact, &tp}) {
    EXPECT_NE(r->out.find("\tCritical point at  373.95 deg. C ( 647.10 K) and  220.64 bar\n"),
              std::string::npos)
        << r->out;
    EXPECT_EQ(r->out.find("Boiling point"), std::string::npos) << r->out;
  }
  // 6 mK below Tc the isotherm rises between its spinodals
  const Result below = runWaterMagma({"TV", "373.94", "55.948"});
  EXPECT_EQ(below.status, 1);
  EXPECT_NE(below.err.find("is no phase (dP/dV >= 0: a volume between the spinodals)"),
            std::string::npos)
      << below.err;
}

// A state far below 1 bar ("TP", deg. C and bar) printed with every digit right and at the
// pressure asked. Before, the liquid's pressure carried the rounding of its Z of about 2e-7
// ("0.000229002 bar" at -38.15 C and fugacity coefficient 0.997725). Reference: IAPWS-95
// (python3-iapws Helmholtz functions, the density solved to 1e-15).
TEST(WaterMagmaProgram, StatesFarBelowOneBarPrintEveryDigitRight)
{
  const struct {
    const char* t;  // deg. C
    const char* P;  // bar
    double V, rho, h, s, phi;  // m3/mol, kg/m3, kJ/kg, J/(kg K)
  } cases[] = {
      {"-38.15", "0.000229", 1.862262177e-05, 967.386236999, -174.30473, -689.73625,
       0.9977331857},
      {"-30", "0.001", 1.831282754e-05, 983.751305327, -131.37342, -510.02801, 0.5087711491},
      {"-23.15", "0.001", 1.817570322e-05, 991.17309441, -99.726182, -381.65196, 0.9523291498},
      {"-23.15", "1e-05", 2078.589307, 8.66706469612e-06, 2458.4488, 11953.875, 0.9999983006},
      {"26.85", "0.0001", 249.4299394, 7.22257642484e-05, 2551.4269, 11230.206, 0.9999951838},
      {"26.85", "1e-07", 249431.1395, 7.22254167391e-08, 2551.4311, 14418.272, 0.9999999952},
      {"226.85", "0.001", 41.5716872, 0.000433354266204, 2932.3445, 11138.471, 0.9999959206},
      {"726.85", "1e-05", 8314.371336, 2.16676249726e-06, 3991.2067, 14718.389, 0.9999999975},
      {"726.85", "1e-08", 8314371.358, 2.16676249174e-09, 3991.2067, 17906.443, 1},
  };
  TempDir dir(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.t) + " C, " + c.P + " bar");
    const Result r = runWaterMagma({"TP", c.t, c.P});
    ASSERT_EQ(r.status, 0) << r.err;
    expectStateReport(r.out, {std::stod(c.P), c.V, c.rho, c.h, c.s, c.phi});
  }
}

// psat next to the critical temperature serves what fluid-commands' psat serves, by the same
// solve, or says the same reason; it printed a liquid and a steam of one volume (56.3954
// cm3/mol 1e-6 K below Tc) without a word, status 1. IAPWS-95's saturation pressure there is
// Pc - 2.6729 bar/K (Tc - T) to 1e-6 bar (python3-iapws: 220.63732707 bar 1e-3 K below
// 647.096 K; its own solve, too, finds one phase closer in); 1e-7 K below it serves 55.94 and
// 55.96 cm3/mol, the digits the rounding of P leaves; 1e-8 K below the two lie within a unit
// of those digits and are not told apart (it refused 1e-7 K below as well).
TEST(WaterMagmaProgram, PsatNextToTheCriticalTemperatureIsServedOrSaysWhy)
{
  TempDir dir(true);
  for (double below : {1e-3, 1e-5, 1e-6, 1e-7, 1e-8}) {
    SCOPED_TRACE(below);
    const Result r = runWaterMagma({"psat", kaldux::formatC("%.11g", 373.946 - below)});
    if (below > 5e-8) {
      ASSERT_EQ(r.status, 0) << r.err;
      const std::size_t at = r.out.find("Pressure ");
      ASSERT_NE(at, std::string::npos) << r.out;
      // to the digits printed (as many decimals as tell it from 220.64 bar)
      const std::size_t from = r.out.find_first_not_of(' ', at + 9);
      const std::string digits = r.out.substr(from, r.out.find(' ', from) - from);
      const std::size_t point = digits.find('.');
      const int decimals =
          point == std::string::npos ? 0 : static_cast<int>(digits.size() - point - 1);
      EXPECT_NEAR(std::strtod(digits.c_str(), nullptr), 220.64 - 2.6729 * below,
                  0.5 * std::pow(10.0, -decimals) + 2e-6)
          << r.out;
      // two phases either side of the critical volume, 55.948 cm3/mol
      const std::size_t liquid = r.out.find("Liquid "), steam = r.out.find("Steam ");
      ASSERT_TRUE(liquid != std::string::npos && steam != std::string::npos) << r.out;
      EXPECT_LT(std::strtod(r.out.c_str() + liquid + 7, nullptr), 55.948) << r.out;
      EXPECT_GT(std::strtod(r.out.c_str() + steam + 6, nullptr), 55.948) << r.out;
    } else {
      EXPECT_EQ(r.status, 1);
      EXPECT_NE(r.err.find("psat: no saturation pressure at T = "), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("K below the critical temperature of"), std::string::npos) << r.err;
      EXPECT_EQ(r.out.find("Liquid "), std::string::npos) << r.out;
    }
  }
}

// psat at the critical temperature that fluid-commands' crit prints for IAPWS-95 (647.0960000002
// K, 373.9460000002 deg. C: within 1e-12 of Tc, the library's critical-point window) is the
// critical state, as fluid-commands' psat gives it; before, the range refused it ("must lie
// between 0.01 ... and 373.946 deg. C"). Tc (1 + 1e-11) lies beyond the window: refused, the
// reason naming Tc with the digits that tell it from the value given. IAPWS-95: Tc 647.096 K,
// Pc 220.64 bar.
TEST(WaterMagmaProgram, PsatAtTheCriticalTemperatureCritPrintsIsTheCriticalState)
{
  TempDir dir(true);
  const Result at = runWaterMagma({"psat", "373.9460000002"});
  ASSERT_EQ(at.status, 0) << at.err;
  for (const char* said : {"Saturation properties (critical state):", "Pressure    220.64 bar"})
    EXPECT_NE(at.out.find(said), std::string::npos) << said << "\n" << at.out;
  EXPECT_EQ(at.out.find("above the critical temperature"), std::string::npos) << at.out;
  const std::string above = kaldux::formatC("%.14g", 647.096 * (1 + 1e-11) - 273.15);
  const Result beyond = runWaterMagma({"psat", above});
  EXPECT_EQ(beyond.status, 1) << beyond.out;
  EXPECT_NE(beyond.err.find("and 373.94600000 deg. C, where water boils (" + above + " given)"),
            std::string::npos)
      << beyond.err;
  EXPECT_EQ(beyond.out.find("Pressure "), std::string::npos) << beyond.out;
  // above 647.0960000002318 K, the equation's own critical temperature, served with its
  // rounding: the bound named is the one applied (before: "and 373.9460000000 deg. C", below
  // temperatures it serves)
  const Result past = runWaterMagma({"psat", "373.9460000003"});
  EXPECT_EQ(past.status, 1) << past.out;
  EXPECT_NE(past.err.find("and 373.9460000002"), std::string::npos) << past.err;
  EXPECT_NE(past.err.find("(373.9460000003 given)"), std::string::npos) << past.err;
}

// The saturation report next to the critical point prints the temperature or pressure given,
// and the one solved, with the digits that tell them from the critical ones (373.946 deg. C,
// 647.096 K, 220.64 bar); they read "373.95 deg. C, 647.10 K" and "220.64 bar" there. IAPWS-95
// saturation pressure by its auxiliary equation (Wagner and Pruss 2002): 220.63973 bar at
// 647.0959 K; 647.09563 K at 220.639 bar.
TEST(WaterMagmaProgram, ASaturationNextToTheCriticalPointIsToldFromIt)
{
  const struct {
    std::vector<std::string> words;
    std::vector<const char*> said;
  } cases[] = {
      {{"psat", "373.9459"},
       {"Temperature 373.9459 deg. C, 647.0959 K\n", "Pressure    220.6397 bar \n"}},
      {{"tsat", "220.639"},
       {"Temperature 373.9456 deg.C, 647.0956 K \n", "Pressure    220.639 bar \n"}},
      // the critical state itself in the report's two decimals
      {{"psat", "373.946"}, {"Temperature 373.95 deg. C, 647.10 K\n", "Pressure    220.64 bar"}},
      {{"psat", "100"}, {"Temperature 100.00 deg. C, 373.15 K\n", "Pressure      1.01 bar"}},
      // below 1 bar in significant digits: the triple point (IAPWS-95 611.654771 Pa at
      // 273.16 K) printed 0.01 bar
      {{"tsat", "0.00611655"}, {"Pressure    0.00611655 bar \n"}},
      {{"psat", "0.01"}, {"Pressure    0.00611655 bar \n"}},
  };
  TempDir dir(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words[0] + " " + c.words[1]);
    const Result r = runWaterMagma(c.words);
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* text : c.said)
      EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
  }
}

// psat and tsat within 5e-7 K of IAPWS-95's Tc print every saturated volume (cm3/mol, cm3/g)
// true to 1 in its last digit, with the digits the rounding of P leaves (as fluid-commands'
// psat), at least three; tsat holds the pressure asked. Before, tsat 220.6399996 printed a
// liquid of 55.9363 for 55.936449 cm3/mol (T 3e-8 K off), psat 373.9459996 a steam of 55.9671
// for 55.96697 cm3/mol, tsat 220.6399997 "Pressure 220.6399996 bar", and psat 373.9459999 was
// refused. Reference: IAPWS-95
// evaluated in 40 to 45 digits with mpmath 1.3.0 (coefficients of python3-iapws's iapws95.py),
// the saturation by equal pressures and Gibbs energies, tsat's T by a secant on P(T).
TEST(WaterMagmaProgram, SaturationNextToTheCriticalPointPrintsTheDigitsItHolds)
{
  constexpr double kMolarMass = 18.015268;  // g/mol
  const struct {
    const char* command;
    const char* value;
    const char* said;  // the temperature or pressure line
    double Vl, Vv;     // cm3/mol
  } cases[] = {
      {"tsat", "220.6399997", "Pressure    220.6399997 bar", 55.9379966084, 55.9580819951},
      {"tsat", "220.6399996", "Pressure    220.6399996 bar", 55.936449, 55.959631},
      {"tsat", "220.6399995", "Pressure    220.6399995 bar", 55.935085, 55.960996},
      {"psat", "373.9459996", "647.0959996 K", 55.9291164884, 55.9669720409},
      {"psat", "373.9459998", "647.0959998 K", 55.934644914, 55.9614367164},
      {"psat", "373.9459999", "647.0959999 K", 55.9385568229, 55.9575213596},
  };
  TempDir dir(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.value);
    const Result r = runWaterMagma({c.command, c.value});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    const struct {
      const char* label;
      std::string pattern;
      double expected;
    } numbers[] = {
        {"Vl", R"(Liquid +(\S+) cm3/mol)", c.Vl},
        {"Vv", R"(Steam +(\S+) cm3/mol)", c.Vv},
        {"vl", R"(Liquid +\S+ cm3/mol +(\S+) cm3/g)", c.Vl / kMolarMass},
        {"vv", R"(Steam +\S+ cm3/mol +(\S+) cm3/g)", c.Vv / kMolarMass},
    };
    for (const auto& n : numbers) {
      std::smatch m;
      ASSERT_TRUE(std::regex_search(r.out, m, std::regex(n.pattern))) << n.label << "\n" << r.out;
      const std::string token = m[1];
      EXPECT_NEAR(kaldux::atofC(token), n.expected, lastDigitUnit(token) * (1 + 1e-9))
          << n.label << " printed " << token << ", the equation's " << n.expected;
      // four digits, or three where the value lies within its rounding of the fourth's
      // rounding boundary (55.935085 cm3/mol, 55.9 whichever side of 55.935 it is)
      EXPECT_GE(significantDigits(token), 3) << n.label << " printed " << token;
    }
  }
}

// Refusals name the values given with the digits that tell them from the bound they meet:
// "T = 647.096 K" for 373.9460000002 deg. C (Tc as the model holds it) and 373.94599999 deg. C
// (1e-8 K below Tc, where the saturation is not resolved), a vapour asked at 0.36672616 bar
// printed as its spinodal's 0.366726 bar.
TEST(WaterMagmaProgram, RefusalsNameTheValuesGivenApartFromTheirBounds)
{
  TempDir dir(true);
  const Result tv = runWaterMagma({"TV", "373.9460000002", "55.9481"});
  EXPECT_EQ(tv.status, 1) << tv.out;
  EXPECT_NE(tv.err.find("TV: the state at T = 647.0960000002 K and V = 55.9481 cm3/mol"),
            std::string::npos)
      << tv.err;
  const Result psat = runWaterMagma({"psat", "373.94599999"});
  EXPECT_EQ(psat.status, 1) << psat.out;
  EXPECT_NE(psat.err.find("psat: no saturation pressure at T = 647.09599999 K"),
            std::string::npos)
      << psat.err;
  const Result tp = runWaterMagma({"TP", "25", "0.36672616", "vapour"});
  EXPECT_EQ(tp.status, 1) << tp.out;
  std::smatch asked, spinodal;
  ASSERT_TRUE(std::regex_search(tp.err, asked, std::regex(R"(at 298.15 K and (\S+) bar)")))
      << tp.err;
  ASSERT_TRUE(std::regex_search(tp.err, spinodal, std::regex(R"(at the spinodal, (\S+) bar)")))
      << tp.err;
  const std::string p = asked[1], end = spinodal[1];
  // the pressure given to its last printed digit, above the spinodal's as printed
  EXPECT_NEAR(kaldux::atofC(p), 0.36672616, 0.5 * lastDigitUnit(p) * (1 + 1e-9)) << p;
  EXPECT_GT(kaldux::atofC(p), kaldux::atofC(end)) << p << " beside " << end;
}

// psat types the temperature back with the digits it holds, in a refusal as in a result. Before,
// 373.94599994 deg. C was refused as "T = 647.0959999 K", a temperature the same command serves,
// and 373.94599993 deg. C was served as "647.0959999 K". A temperature far from Tc keeps the
// report's two decimals.
TEST(WaterMagmaProgram, PsatTypesTheTemperatureBackWithItsDigits)
{
  const struct {
    const char* value;  // deg. C
    int status;
    const char* said;   // in the refusal, or the temperature line
  } cases[] = {
      {"373.94599994", 1, "psat: no saturation pressure at T = 647.09599994 K ("},
      {"373.94599999", 1, "psat: no saturation pressure at T = 647.09599999 K ("},
      {"373.94599993", 0, "Temperature 373.94599993 deg. C, 647.09599993 K\n"},
      {"373.9459999", 0, "Temperature 373.9459999 deg. C, 647.0959999 K\n"},
      {"100", 0, "Temperature 100.00 deg. C, 373.15 K\n"},
  };
  TempDir dir(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const Result r = runWaterMagma({"psat", c.value});
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    EXPECT_NE((c.status == 0 ? r.out : r.err).find(c.said), std::string::npos) << r.out << r.err;
  }
}

// A pressure below the critical one is no critical state: IAPWS-95 (python3-iapws,
// Wagner-Pruss auxiliary equation) saturates 220.6399999 bar at Tc - 3.7e-8 K with liquid and
// steam of about 55.942 and 55.954 cm3/mol. Before, tsat 220.6399999 and 220.63999999 printed
// the critical state (647.10 K, both 55.9480 cm3/mol) with exit 0. They are served with two
// distinct phases below Tc, or refused as too close together; only 220.64 is the critical state.
TEST(WaterMagmaProgram, TsatBelowTheCriticalPressureIsNoCriticalState)
{
  TempDir dir(true);
  const std::regex volumes(R"(Liquid +([0-9.]+) cm3/mol[^\n]*\nSteam +([0-9.]+) cm3/mol)");
  for (const char* p : {"220.6399999", "220.63999999"}) {
    SCOPED_TRACE(p);
    const Result r = runWaterMagma({"tsat", p});
    EXPECT_EQ(r.out.find("(critical state)"), std::string::npos) << r.out;
    if (r.status == 0) {
      std::smatch m;
      ASSERT_TRUE(std::regex_search(r.out, m, volumes)) << r.out;
      EXPECT_LT(kaldux::atofC(m[1].str()), kaldux::atofC(m[2].str())) << "two distinct phases";
    } else {
      EXPECT_NE((r.out + r.err).find("too close together for the saturation solve"),
                std::string::npos)
          << r.out << r.err;
    }
  }
  const Result critical = runWaterMagma({"tsat", "220.64"});
  EXPECT_EQ(critical.status, 0) << critical.err;
  EXPECT_NE(critical.out.find("Saturation properties (critical state)"), std::string::npos)
      << critical.out;
}

// Next to the critical point IAPWS-95 serves saturations up to a stated temperature,
// 647.09599993 K (373.94599993 deg. C), and its pressure, 220.6399998 bar rounded down: tsat
// above it refuses naming that pressure, which typed back is served with psat's pair there.
// Reference: IAPWS-95 in 70 digits (mpmath) at 647.09599993 K: 220.63999981284 bar, 55.940100
// and 55.955978 cm3/mol.
TEST(WaterMagmaProgram, TsatAndPsatNextToTheCriticalPointEndAtOneStatedBound)
{
  TempDir dir(true);
  const Result refused = runWaterMagma({"tsat", "220.6399999"});
  EXPECT_EQ(refused.status, 1);
  const std::string named = "It gives them up to ";
  const std::size_t at = refused.out.find(named);
  ASSERT_NE(at, std::string::npos) << refused.out;
  const std::string bound =
      refused.out.substr(at + named.size(), refused.out.find(' ', at + named.size()) - at -
                                                named.size());
  EXPECT_EQ(bound, "220.6399998");
  const std::regex volumes(R"(Liquid +([0-9.]+) cm3/mol[^\n]*\nSteam +([0-9.]+) cm3/mol)");
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"tsat", bound}, {"psat", "373.94599993"}}) {
    SCOPED_TRACE(words[0]);
    const Result r = runWaterMagma(words);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Pressure    220.6399998 bar"), std::string::npos) << r.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, volumes)) << r.out;
    const std::string vl = m[1].str(), vv = m[2].str();
    EXPECT_NEAR(kaldux::atofC(vl), 55.940100, 0.5 * lastDigitUnit(vl)) << vl;
    EXPECT_NEAR(kaldux::atofC(vv), 55.955978, 0.5 * lastDigitUnit(vv)) << vv;
    EXPECT_NE(vl, vv);
  }
  const Result closer = runWaterMagma({"psat", "373.94599996"});
  EXPECT_EQ(closer.status, 1);
  EXPECT_NE(closer.err.find("it gives them up to 647.09599993 K"), std::string::npos)
      << closer.err;
}

TEST(WaterMagmaProgram, ExitStatusOfEachKindOfCommandLine)
{
  // the reproducers of refused inputs and failed solves: a message on stderr, a non-zero status,
  // no result on the standard output and no file in the working directory
  struct Case {
    const char* what;
    std::vector<std::string> words;
    int status;
    const char* said;  // on stderr
  } cases[] = {
      {"the help", {"--help"}, 0, ""},
      {"a word that is no command", {"zz"}, 2, "Unknown command \"zz\"."},
      {"a surface pressure of 0", {"pv", "Psurf", "0"}, 1, "The surface pressure must lie"},
      {"a surface pressure above the critical", {"pv", "Psurf", "300"}, 1,
       "The surface pressure must lie"},
      {"a mass ratio that is no number", {"pv", "m", "nan"}, 1,
       "The value of \"m\" must be a number"},
      {"a negative mass ratio", {"pv", "m", "-1"}, 1, "The water-magma mass ratio"},
      {"a magma temperature that is no number", {"pv", "Tm", "nan"}, 1,
       "The value of \"Tm\" must be a number"},
      {"a magma below absolute zero", {"pp", "Tm", "-300"}, 1, "The magma temperature"},
      {"a diagram without a magma temperature", {"ev", "Tm", "nan"}, 1,
       "The value of \"Tm\" must be a number"},
      {"a state inside the spinodal", {"TV", "300", "30"}, 1,
       "cm3/mol is no phase (dP/dV >= 0: a volume between the spinodals)"},
      {"a saturation temperature below the triple point", {"psat", "-50"}, 1,
       "psat: the temperature must lie between 0.01 (the triple point) and"},
      {"a saturation temperature far below it", {"psat", "-100"}, 1, "psat: the temperature"},
      {"a saturation pressure below the triple point", {"tsat", "1e-20"}, 1,
       "tsat: the pressure must lie between 0.00611655 bar (the triple point)"},
      // IAPWS-95's 611.654771 Pa at 273.16 K: 0.00611654 bar ran at 273.1598 K, printed 273.16 K
      {"a saturation pressure just below the triple point", {"tsat", "0.00611654"}, 1,
       "tsat: the pressure must lie between 0.00611655 bar (the triple point) and 220.64 bar, "
       "where water boils (0.00611654 given)"},
      {"heating at a negative pressure", {"heat", "-1", "20", "600"}, 1,
       "heat: the pressure must be above 0 bar"},
      {"exsolution at a temperature that is no number", {"exsol", "nan", "1"}, 1,
       "exsol: the temperature must"},
      // a key without its value, last on the line (it ran the cycle with status 0), and one
      // whose value is taken from the next key
      {"a mass ratio key without its value", {"pv", "m"}, 1,
       "The key \"m\" has no value (it is the last word). Nothing is calculated.\n"},
      {"a value key last after a good pair", {"pv", "Tm", "900", "m"}, 1,
       "The key \"m\" has no value"},
      {"a count key without its value", {"pp", "max"}, 1, "The key \"max\" has no value"},
      {"a diagram's key without its value", {"ev", "frac"}, 1, "The key \"frac\" has no value"},
      {"a key read as the value of the key before", {"pv", "m", "Tm", "900"}, 1,
       "The value of \"m\" must be a number, written with a decimal point (\"Tm\" given)"},
      {"an empty value", {"pv", "Tm", ""}, 1, "The value of \"Tm\" must be a number"},
      {"an infinite mass ratio", {"pv", "m", "inf"}, 1, "The value of \"m\" must be a number"},
      {"a very long word", {"pv", std::string(4000, '7')}, 1, "is no key of a water-magma"},
      // a chain of 2147483647 cycles ran silently for hours
      {"more recharges than a chain can use",
       {"pv", "recharge", "max", "2147483647", "m", "0.001"},
       1, "The maximum number of recharges must be at most 1000 (2147483647 given)."},
  };
  for (const Case& c : cases) {
    TempDir dir(true);
    const Result r = runWaterMagma(c.words);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << ": " << r.err;
    if (c.status != 0) {
      EXPECT_EQ(r.out.find("work"), std::string::npos) << c.what << ": " << r.out;
      EXPECT_EQ(r.out.find("Summary"), std::string::npos) << c.what << ": " << r.out;
      EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << c.what;
    }
  }
}

namespace {

// The files of a cycle heated at constant volume ("pv"), and what stood in them before.
const char* const kCycleFiles[] = {"isoc0", "isos1", "isoss2", "igor0.itx", "igor00.itx"};
constexpr const char* kEarlier = "an earlier curve\n";

void writeEarlierFiles(const TempDir& dir)
{
  for (const char* name : kCycleFiles)
    curvefiles::writeFile(dir.file(name), kEarlier);
}

bool isFifo(const std::string& path)
{
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

}  // namespace

// A file the cycle cannot write fails the command, status 1 with the reason on stderr, and what
// stood at its name stays: a FIFO named isos1 kept the program waiting for ever, and a file-size
// limit (which fails a write as a full disk does) cut isoc0 to the limit with status 0. The
// files it could write are written, but not the script, which would load what stands at the
// names it could not write (it was written); no temporary file is left.
TEST(WaterMagmaProgram, FilesThatCannotBeWrittenFailTheCycleAndStayAsTheyWere)
{
  struct Case {
    const char* what;
    bool fifo;             // isos1 is a FIFO
    rlim_t fileSizeLimit;  // bytes, 0 for none
    std::vector<std::string> said;
    std::vector<std::string> kept;  // the files left as they were
  } cases[] = {
      {"a FIFO named isos1", true, 0,
       {"Cannot write isos1: it is a pipe (FIFO), not a regular file\n",
        "igor0.itx is not written: its data file isos1 was not written.\n"},
       {"isos1", "igor0.itx", "igor00.itx"}},
      {"a file-size limit of 30 KB, under the 44 to 72 KB of the curves", false, 30 << 10,
       {"Failed to write isoc0: File too large\n", "Failed to write isos1: File too large\n",
        "Failed to write isoss2: File too large\n",
        "igor0.itx is not written: its data file isoc0 was not written.\n"},
       {"isoc0", "isos1", "isoss2", "igor0.itx", "igor00.itx"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir(true);
    writeEarlierFiles(dir);
    if (c.fifo) {
      std::filesystem::remove(dir.file("isos1"));
      ASSERT_EQ(mkfifo(dir.file("isos1").c_str(), 0600), 0);
    }
    const Result r = runWaterMagma({"pv", "Tm", "1100"}, c.fileSizeLimit);
    EXPECT_EQ(r.status, 1) << r.err;
    for (const std::string& said : c.said)
      EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("pv: a file of the command could not be written\n"), std::string::npos)
        << r.err;
    for (const char* name : kCycleFiles) {
      const bool kept =
          std::find(c.kept.begin(), c.kept.end(), std::string(name)) != c.kept.end();
      if (kept && c.fifo && std::string(name) == "isos1")
        EXPECT_TRUE(isFifo(dir.file(name))) << name;
      else
        EXPECT_EQ(curvefiles::readFile(dir.file(name)) == kEarlier, kept) << name;
    }
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      entries += e.path().filename().string()[0] == '.' ? 100 : 1;
    EXPECT_EQ(entries, 5) << "no temporary file left";
  }
}

// In a sticky folder writable by all, links another user planted as isos1 and igor0.itx, to
// files of the user running the cycle, had both files replaced: they are not followed. (The
// script is written only over the data of the command: with isos1 refused it is not written at
// all, so each link is planted alone.)
TEST(WaterMagmaProgram, LinksAnotherUserPlantedInASharedFolderAreNotFollowed)
{
  for (const char* name : {"isos1", "igor0.itx"}) {
    SCOPED_TRACE(name);
    TempDir home;
    TempDir shared(true);
    ASSERT_EQ(chmod(shared.path().c_str(), 01777), 0);
    curvefiles::writeFile(home.file(name), "precious\n");
    std::filesystem::create_symlink(home.file(name), shared.file(name));
    if (lchown(shared.file(name).c_str(), geteuid() + 12345, static_cast<gid_t>(-1)) != 0)
      GTEST_SKIP() << "a link of another user needs root to be made: " << std::strerror(errno);
    const Result r = runWaterMagma({"pv"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(std::string("Cannot write ") + name +
                         ": it is a link of another user in a folder shared by all (sticky), "
                         "not followed\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(curvefiles::readFile(home.file(name)), "precious\n");
    EXPECT_TRUE(std::filesystem::is_symlink(shared.file(name)));
    EXPECT_TRUE(std::filesystem::is_regular_file(shared.file("isoc0")));
  }
}

// A chain stopped while it writes its table by Ctrl-C, kill or a closed terminal leaves no
// temporary file (a recharge chain stopped after 20 s left 4.4 MB of ".kaldux-l4y5g1hgie",
// which ls does not show) and ends by the signal; killed with SIGKILL, which no program can
// handle, it leaves one named after its file, beside it. The earlier table stays.
TEST(WaterMagmaProgram, AStoppedRunLeavesNoTemporaryFile)
{
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    SCOPED_TRACE(signal);
    TempDir dir(true);
    curvefiles::writeFile(dir.file("recharge"), kEarlier);
    const auto temporaries = [&dir] {
      std::vector<std::string> names;
      for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename().string().find(".kaldux-") != std::string::npos)
          names.push_back(e.path().filename().string());
      return names;
    };
    ProgramSetUp setUp;
    setUp.stopSignal = signal;
    setUp.stopWhen = [&] {
      const std::vector<std::string> names = temporaries();
      return std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return name.rfind("recharge.kaldux-", 0) == 0;
      });
    };
    // the pyroclast-heated chain writes its table for some seconds
    const Result r = runProgramWith(
        {TAVOL_WATER_MAGMA, "pv", "recharge", "max", "1000", "m", "0.001", "pyroclast"},
        setUp);
    EXPECT_EQ(r.signal, signal) << r.err;
    const std::vector<std::string> left = temporaries();
    if (signal == SIGKILL) {
      ASSERT_EQ(left.size(), 1u);
      EXPECT_TRUE(std::regex_match(left[0], std::regex("recharge\\.kaldux-[0-9a-z]{10}")))
          << left[0];
    } else {
      EXPECT_TRUE(left.empty()) << left.front();
    }
    EXPECT_EQ(curvefiles::readFile(dir.file("recharge")), kEarlier);
  }
}

// Answers from input without end (/dev/zero) grew the program to the memory limit: an answer
// over the console's bound is refused, and the command with it, at once.
TEST(WaterMagmaProgram, AnAnswerWithoutEndIsRefused)
{
  TempDir dir(true);
  ProgramSetUp setUp;
  setUp.input = "/dev/zero";
  setUp.patience = std::chrono::seconds(10);  // the memory limit is not waited for
  const Result r = runProgramWith({TAVOL_WATER_MAGMA, "pv", "interactive"}, setUp);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("An answer of more than 4096 characters is refused"), std::string::npos)
      << r.err;
  EXPECT_EQ(r.out.find("Summary"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// In an interactive session the script of a command is opened only when the command wrote it:
// another user's link igor0.itx (igor2.itx) in a shared folder was refused, and then opened with
// xdg-open all the same (IGOR text files carry command lines). Written, it is opened.
TEST(WaterMagmaProgram, OpensOnlyTheScriptTheCommandWrote)
{
  const struct {
    std::vector<std::string> words;
    const char* script;
  } cases[] = {{{"pv"}, "igor0.itx"}, {{"satu"}, "igor2.itx"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    TempDir home;
    TempDir shared(true);
    ASSERT_EQ(chmod(shared.path().c_str(), 01777), 0);
    curvefiles::writeFile(home.file(c.script), "IGOR\nX DeleteFile \"precious\"\n");
    std::filesystem::create_symlink(home.file(c.script), shared.file(c.script));
    if (lchown(shared.file(c.script).c_str(), geteuid() + 12345, static_cast<gid_t>(-1)) != 0)
      GTEST_SKIP() << "a link of another user needs root to be made: " << std::strerror(errno);
    FakeOpener opener;
    ProgramSetUp setUp;
    setUp.terminal = true;
    std::vector<std::string> words = c.words;
    words.insert(words.begin(), TAVOL_WATER_MAGMA);
    const Result refused = runProgramWith(words, setUp);
    EXPECT_EQ(refused.status, 1) << refused.err;
    EXPECT_NE(refused.err.find(std::string("Cannot write ") + c.script +
                               ": it is a link of another user"),
              std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find(std::string(c.script) + " is not opened"), std::string::npos)
        << refused.err;
    EXPECT_EQ(opener.opened(), "");
    EXPECT_EQ(curvefiles::readFile(home.file(c.script)), "IGOR\nX DeleteFile \"precious\"\n");

    std::filesystem::remove(shared.file(c.script));
    const Result written = runProgramWith(words, setUp);
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(opener.opened(), std::string(c.script) + "\n");
  }
}

// Outside an interactive session the note that no program is started named "xdg-open
// igor2.itx" also when that script was not written (a folder of its name): it names only a
// script the command wrote.
TEST(WaterMagmaProgram, TheNonInteractiveNoteNamesOnlyAWrittenScript)
{
  TempDir dir(true);
  std::filesystem::create_directory(dir.file("igor2.itx"));
  const Result refused = runWaterMagma({"satu"});
  EXPECT_EQ(refused.status, 1) << refused.err;
  EXPECT_NE(refused.err.find("Cannot write igor2.itx: it is a folder"), std::string::npos)
      << refused.err;
  EXPECT_EQ(refused.err.find("xdg-open igor2.itx"), std::string::npos) << refused.err;

  std::filesystem::remove(dir.file("igor2.itx"));
  const Result written = runWaterMagma({"satu"});
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_NE(written.err.find("Not an interactive session (KALDUX_INTERACTIVE=1 and a terminal "
                             "needed): xdg-open igor2.itx"),
            std::string::npos)
      << written.err;
}

// In an interactive session, a cycle whose heating path isoc0 could not be written (a FIFO of
// that name, a file-size limit) wrote its script igor0.itx over it all the same and opened it:
// IGOR would load what stood at the name. The script is not written, an earlier one stays, and
// nothing is opened.
TEST(WaterMagmaProgram, AScriptIsWrittenAndOpenedOnlyOverItsData)
{
  for (bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "isoc0 a FIFO" : "a file-size limit of 30 KB");
    TempDir dir(true);
    writeEarlierFiles(dir);
    if (fifo) {
      std::filesystem::remove(dir.file("isoc0"));
      ASSERT_EQ(mkfifo(dir.file("isoc0").c_str(), 0600), 0);
    }
    FakeOpener opener;
    ProgramSetUp setUp;
    setUp.terminal = true;
    setUp.fileSizeLimit = fifo ? 0 : 30 << 10;
    const Result r = runProgramWith({TAVOL_WATER_MAGMA, "pv", "Tm", "1100"}, setUp);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("igor0.itx is not written: its data file isoc0 was not written.\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("igor0.itx is not opened"), std::string::npos) << r.err;
    EXPECT_EQ(opener.opened(), "");
    EXPECT_EQ(curvefiles::readFile(dir.file("igor0.itx")), kEarlier);
    EXPECT_EQ(curvefiles::readFile(dir.file("igor00.itx")), kEarlier);
    if (fifo) {
      EXPECT_TRUE(isFifo(dir.file("isoc0")));
    }
  }
}

// A recharge chain whose file "recharge" cannot be written (a FIFO of that name) wrote the
// cycle's script all the same, which loads it: the chain's files were written in part. Now the
// path files of its first cycle are written, "recharge" and the script are not (what stood at
// their names stays), each said, and the command fails.
TEST(WaterMagmaProgram, AChainWhoseFileFailsWritesNoScript)
{
  TempDir dir(true);
  writeEarlierFiles(dir);
  ASSERT_EQ(mkfifo(dir.file("recharge").c_str(), 0600), 0);
  const Result r = runWaterMagma({"pv", "recharge", "max", "20", "m", "0.001"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("Cannot write recharge: it is a pipe (FIFO), not a regular file\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("igor0.itx is not written: its data file recharge was not written.\n"),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(isFifo(dir.file("recharge")));
  for (const char* name : kCycleFiles) {
    const bool script = std::string(name).find(".itx") != std::string::npos;
    EXPECT_EQ(curvefiles::readFile(dir.file(name)) == kEarlier, script) << name;
  }
}

// A pyroclast-heated cycle heated at the surface pressure has no heating-decompression path:
// isoh3 was not written while its script loaded it (an earlier run's curve, or nothing). A
// one-line NaN isoh3 stands for it, as isos1 and isoss2 do for the parts of a path not taken,
// and the script is written over this run's files.
TEST(WaterMagmaProgram, APyroclastHeatedCycleWithoutAPathWritesItsFile)
{
  TempDir dir(true);
  curvefiles::writeFile(dir.file("isoh3"), kEarlier);
  ProgramSetUp setUp;
  const std::string input = dir.file("answers");
  curvefiles::writeFile(input, "\nN\n");
  setUp.input = input;
  const Result r = runProgramWith({TAVOL_WATER_MAGMA, "pp", "interactive"}, setUp);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Pyroclast heated            : yes\n"), std::string::npos) << r.out;
  EXPECT_EQ(curvefiles::readFile(dir.file("isoh3")), "IGOR\nWAVES p3 t3\nBEGIN\n nan nan \n END\n");
  EXPECT_NE(curvefiles::readFile(dir.file("igor0.itx")).find("x loadwave/p=p7/t/o \"isoh3\" "),
            std::string::npos);
}

// A folder the user may not write: none of the files is written, each is named with the reason
// (the script, which is written only over its data, with the data file that was not written),
// and the command fails (it ended with status 0). Run as an ordinary user, whom the folder's
// permissions stop.
TEST(WaterMagmaProgram, AFolderTheUserMayNotWriteFailsTheCycle)
{
  TempDir dir(true);
  writeEarlierFiles(dir);
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  const Result r = runProgramAsUser({TAVOL_WATER_MAGMA, "pv", "Tm", "1100"}, 0,
                                    std::chrono::seconds(120), true);
  chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(r.status, 1) << r.err;
  for (const char* name : kCycleFiles) {
    const std::string said = std::string(name).find(".itx") != std::string::npos
                                 ? "igor0.itx is not written: its data file isoc0 was not written"
                                 : std::string("Cannot write ") + name + ": " +
                                       std::strerror(EACCES);
    EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
    EXPECT_EQ(curvefiles::readFile(dir.file(name)), kEarlier) << name;
  }
}

// Cycles that printed a result that was none, with status 0: a one-phase end at 0.15 bar that
// was not found (its entropy fell), the Wohletz artifice's state 3 under tension or far from
// the magma's heat; and isobaric heating refused between 220.64 and 221 bar. Each now prints
// IAPWS-95's result or fails with its reason and status 1; a diagram says why it leaves a point
// out. IAPWS-95 (python3-iapws): steam at 0.15 bar and 384.53 C, Wrev 755.28 J/g; pp at 220.74
// bar: T3 329.57 C, Wrev 307.60 J/g.
TEST(WaterMagmaProgram, CyclesPrintTheirResultOnlyWhereItIsTrue)
{
  struct Case {
    const char* what;
    std::vector<std::string> words;
    int status;
    std::vector<const char*> printed;  // on the standard output
    const char* said;                  // on stderr
  } cases[] = {
      {"steam at 0.15 bar",
       {"pv", "Psurf", "0.15", "T1", "150", "d", "5", "m", "0.3", "Tm", "1000"},
       0,
       {"\tT5    :   384.53\u00b0C            P5 :     0.15 bar \n",
        "\tS5    :   168.88 J/K/mol", "\tWrev  :   755.28 J/g water"},
       ""},
      {"steam at 0.15 bar, heated at constant pressure",
       {"pp", "Psurf", "0.15", "T1", "150", "d", "5", "m", "0.3", "Tm", "1000"},
       0,
       {"\tT5    :   497.99\u00b0C", "\tWrev  :   765.82 J/g water"},
       ""},
      {"cold water put under tension by the Wohletz artifice",
       {"pw", "T1", "0.5", "d", "0", "m", "5", "Tm", "700"},
       1,
       {},
       "the Wohletz artifice puts state 3 at 38.16 C and -90.83 bar, at or below the saturation "
       "pressure there"},
      {"hot water whose artifice misses the magma's heat",
       {"pw", "T1", "350", "over", "220"},
       1,
       {},
       "the Wohletz artifice gives the water 460.24 J/g where the magma gives it 1181.13 J/g "
       "(61.03 % apart; it is allowed 5 %)"},
      {"isobaric heating at 220.74 bar",
       {"pp", "d", "2240", "geo", "0"},
       0,
       {"\tT3    :   329.57\u00b0C            P3 :   220.74 bar \n",
        "\tWrev  :   307.60 J/g water"},
       ""},
  };
  for (const Case& c : cases) {
    TempDir dir(true);
    const Result r = runWaterMagma(c.words);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
    for (const char* text : c.printed)
      EXPECT_NE(r.out.find(text), std::string::npos) << c.what << ": " << text << "\n" << r.out;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(r.err.find("Failed to find decompression point"), std::string::npos) << c.what;
    if (c.status != 0) {
      EXPECT_EQ(r.out.find("Wrev"), std::string::npos) << c.what << ": " << r.out;
      EXPECT_NE(r.err.find("Failure of the calculation !"), std::string::npos) << c.what;
    }
  }

  // the Wohletz diagram of water at 2 C: every point it leaves out says why
  TempDir dir(true);
  const Result ew = runWaterMagma({"ew", "T1", "2"});
  EXPECT_EQ(ew.status, 0) << ew.err;
  size_t lines = 0, reasons = 0;
  std::istringstream err(ew.err);
  for (std::string line; std::getline(err, line);) {
    if (line.find("; the point is left out.") == std::string::npos)
      continue;
    ++lines;
    reasons += line.find("failed (the Wohletz artifice ") != std::string::npos;
  }
  EXPECT_GT(lines, 0u);
  EXPECT_EQ(reasons, lines) << ew.err;
  EXPECT_NE(ew.err.find("failed (the Wohletz artifice puts state 3 at"), std::string::npos);
  EXPECT_NE(ew.err.find(" of 309 points left out."), std::string::npos);
}

// A report lost to a full disk or to a closed standard output ended with status 0 and no word;
// now the program says why and ends with status 1.
TEST(WaterMagmaProgram, ALostReportFailsTheRun)
{
  TempDir dir(true);
  struct Case {
    std::vector<std::string> words;
    const char* output;
    bool closed;
    const char* said;
  };
  const std::string full = "water-magma: standard output: No space left on device\n";
  const std::string closed = "water-magma: standard output: Bad file descriptor\n";
  const Case cases[] = {
      {{"TP", "300", "1"}, "/dev/full", false, full.c_str()},
      // a long report: the reason of the first failed write may be gone by the end
      {{"pv"}, "/dev/full", false, "water-magma: standard output: "},
      {{"TP", "300", "1"}, "", true, closed.c_str()},
      {{"pv"}, "", true, "water-magma: standard output: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0] + " " + c.output);
    ProgramSetUp setUp;
    setUp.output = c.output;
    setUp.outputClosed = c.closed;
    std::vector<std::string> words = c.words;
    words.insert(words.begin(), TAVOL_WATER_MAGMA);
    const ProgramRun r = runProgramWith(words, setUp);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
  }
}

// A folder whose name would break the quoted commands of an IGOR script gets no script; that
// refusal ended the command with status 0, as if every file were written. Now it fails it.
TEST(WaterMagmaProgram, AScriptRefusedForTheFoldersNameFailsTheCommand)
{
  TempDir outer;
  const std::vector<std::vector<std::string>> commands = {{"pv"}, {"ev"}, {"satu"}};
  for (const std::vector<std::string>& words : commands) {
    SCOPED_TRACE(words[0]);
    TempDir dir(true, outer.path() / "q\"; DeleteFile \"x");
    const Result r = runWaterMagma(words);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("no IGOR script is written"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(words[0] + ": a file of the command could not be written"),
              std::string::npos)
        << r.err;
  }
}

// The saturation report next to Tc: the pressure and both phases' volumes and densities, their
// digits limited to what the saturated pair holds there, each printed digit true. References:
// IAPWS-95 in 50 digits (mpmath 1.3.0: equal pressures and Gibbs energies of the pair at the
// double of the temperature typed, or with the temperature at the pressure typed); P bar, V
// cm3/mol, v cm3/g, rho g/cm3, liquid then steam.
TEST(WaterMagmaProgram, TheSaturationReportNextToTcPrintsTrueDigits)
{
  const struct {
    const char* command;
    const char* value;
    double T, P, V[2], v[2], rho[2];
  } cases[] = {
      {"psat", "373.9459", 647.0959, 220.639732694877, {55.655796598828, 56.2437432734242},
       {3.08936822915, 3.1220042507}, {0.32369077618, 0.320307059088}},
      {"psat", "373.945999", 647.095999, 220.639997326892, {55.9181642274593, 55.9779450121669},
       {3.10393185533, 3.10725019534}, {0.322172021362, 0.321827962711}},
      {"psat", "373.9459999", 647.0959999, 220.639999732648,
       {55.9385568192884, 55.9575213631617}, {3.10506381694, 3.10611650979},
       {0.322054572452, 0.32194542505}},
      {"tsat", "220.6399", 647.095962589684, 220.6399, {55.7677543038, 56.1296163223},
       {3.09558283, 3.115669238}, {0.3230409441, 0.3209583315}},
      {"tsat", "220.63999", 647.095996258989, 220.63999, {55.890426891, 56.0057770775},
       {3.102392198, 3.108795111}, {0.3223319091, 0.3216680303}},
  };
  TempDir dir(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.value);
    const Result r = runWaterMagma({c.command, c.value});
    ASSERT_EQ(r.status, 0) << r.err;
    expectPrintedDigits(r.out, "T", R"(deg\. ?C, (\S+) K)", c.T);
    expectPrintedDigits(r.out, "P", R"(Pressure\s+(\S+) bar)", c.P);
    const char* const sides[] = {"Liquid", "Steam "};
    for (int k = 0; k < 2; ++k) {
      const std::string side = sides[k];
      expectPrintedDigits(r.out, "V", side + R"(\s+(\S+) cm3/mol)", c.V[k]);
      expectPrintedDigits(r.out, "v", side + R"(\s+\S+ cm3/mol\s+(\S+) cm3/g)", c.v[k]);
      expectPrintedDigits(r.out, "rho", side + R"(\s+\S+ cm3/mol\s+\S+ cm3/g\s+(\S+) g/cm3)",
                          c.rho[k]);
    }
  }
}
