// The digits fluid-commands prints next to IAPWS-95's critical point (647.096 K, 322 kg/m3):
// every printed digit of the saturated volumes, pressure and heat of vaporization (psat), and of
// alpha, beta and cp (TV), agrees with the equation evaluated in 80 digits, to 1 in the last;
// where dP/dV's terms cancel, fewer digits are printed, but not fewer than are true.
//
// The reference values come from a direct evaluation of the IAPWS-95 residual and ideal-gas
// parts with mpmath 1.3.0 at 80 decimal digits (coefficients from python3-iapws 1.5's
// iapws95.py, R = 0.46151805 kJ/(kg K), M = 18.015268 g/mol): derivatives of the residual part
// by mpmath's diff with a step of 1e-30, the saturation by mpmath's findroot on equal pressures
// and equal Gibbs energies of the two phases. The volumes given to TV are the doubles the
// program reads (V cm3/mol times 1e-6), the temperatures the doubles of the text.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "PrintedDigits.h"
#include "TempDir.h"
#include "kaldux/platform/ExternalProgram.h"
#include "kaldux/platform/NumberFormat.h"

namespace {

constexpr double kMolarMass = 0.018015268;  // kg/mol

std::string fluidCommands(std::vector<std::string> words)
{
  words.insert(words.begin(), TAVOL_FLUID_COMMANDS);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const bool ok = kaldux::runProgram(words);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(ok) << err;
  return out;
}

// The number `pattern` captures in `out` lies within `units` of its last digit of `expected`,
// with at least `fewest` significant digits: half a unit where it is correctly rounded.
void expectTrueDigits(const std::string& out, const char* label, const std::string& pattern,
                      double expected, int fewest, double units = 1)
{
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, std::regex(pattern))) << label << "\n" << out;
  const std::string token = m[1];
  const int digits = significantDigits(token);
  const double unit = lastDigitUnit(token);
  EXPECT_NEAR(kaldux::atofC(token), expected, units * unit * (1 + 1e-9))
      << label << " printed " << token << ", the equation's " << expected;
  EXPECT_GE(digits, fewest) << label << " printed " << token << ", the equation's " << expected;
}

}  // namespace

// TV at the critical volume (55.94803726708074 cm3/mol, 0.018015268/322 m3/mol) from 1e-9 to
// 1e-3 K above Tc, and on either saturated volume 1e-4 K below it. dP/dV, of the size of
// R T / V^2 (1.7e12 Pa mol/m3) term by term, falls to -1.34 there 1e-9 K above Tc: the six
// digits "%g" printed of alpha, beta and cp were true to two (3.54518e+09 for 3.560929e9).
// The digits kept are correctly rounded: two were kept 1e-9 K above Tc for an error of 1e-2,
// 3.5e+09 for 3.56e9 (one held, 4e+09).
TEST(FluidCommandsNextToTheCriticalPoint, TVPrintsTheDigitsOfAlphaBetaAndCpThatAreTrue)
{
  struct Case {
    const char* T;
    const char* V;  // cm3/mol
    double alpha;   // 1/K
    double beta;    // 1/Pa
    double cp;      // J/(mol K)
    int fewest;     // digits the rounding leaves
  };
  const Case cases[] = {
      {"647.097", "55.94803726708074", 2732.2800874776428833, 0.010221628425235415851,
       26441580.807466345775, 6},
      {"647.09601", "55.94803726708074", 273511.17974843778219, 1.0232134766522738797,
       2646900146.2390253655, 5},  // six held, "%g" drops a last 0 ("2.6469e+09")
      {"647.096001", "55.94803726708074", 2735772.4906226100217, 10.234602896339105705,
       26475400775.338551958, 5},
      {"647.09600001", "55.94803726708074", 280009294.99998738428, 1047.5226659781043306,
       2709786273803.2675524, 2},  // three held, "%g" drops a last 0 ("2.8e+08")
      {"647.096000001", "55.94803726708074", 3560929198.4826667592, 13321.536473408275889,
       34460845611373.799984, 1},
      // the saturated liquid and vapour 1e-4 K below Tc
      {"647.0959", "55.65579659878689", 13748.340748800742612, 0.051337262175747709855,
       132601289.60379605526, 6},
      {"647.0959", "56.24374327346627", 13887.705352668966139, 0.05205217000431245889,
       134854617.20614072572, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("TV ") + c.T + " " + c.V);
    const std::string out = fluidCommands({"TV", c.T, c.V});
    expectTrueDigits(out, "alpha", R"(alpha\s+(\S+) K-1)", c.alpha, c.fewest, 0.5);
    expectTrueDigits(out, "beta", R"(beta\s+(\S+) Pa-1)", c.beta, c.fewest, 0.5);
    expectTrueDigits(out, "cp J/kg/K", R"(cp\s+(\S+) J/kg/K)", c.cp / kMolarMass, c.fewest,
                     0.5);
    expectTrueDigits(out, "cp J/mol/K", R"(cp\s+\S+ J/kg/K\s+(\S+) J/mol/K)", c.cp, c.fewest,
                     0.5);
  }
}

// psat from 1e-5 K to 0.1 K below Tc. The saturated volumes were found where the two phases'
// Gibbs energies agree only to their rounding: ten digits printed of which six or seven true
// (Vl 55.65579151 for 55.65579660 cm3/mol 1e-4 K below Tc, the heat of vaporization 101.6977939
// for 101.6978566 J/mol). Now by the loop's equal areas, and with the digits the pressure's
// rounding over dP/dV leaves: all true, ten (nine where "%.10g" drops a last 0) 0.05 K below
// Tc and beyond. A digit is kept only where half its unit exceeds that rounding: one fewer
// than before in places (Vl, Vv 7 at 647.0958 K; dHvap 3 at 647.09599 K).
TEST(FluidCommandsNextToTheCriticalPoint, PsatPrintsTheTrueDigitsOfTheSaturatedPair)
{
  struct Case {
    const char* T;
    double P;     // bar
    double Vl;    // cm3/mol
    double Vv;    // cm3/mol
    double dH;    // J/mol
    int fewestV;  // digits of the volumes the rounding leaves
    int fewestH;  // of the heat of vaporization
  };
  const Case cases[] = {
      {"647.09599", 220.63997326934256873, 55.854160746036996015, 56.042259836615234527,
       32.535999118211810198, 6, 3},
      {"647.0959", 220.63973269487705324, 55.655796598786890222, 56.243743273466268036,
       101.69785656457209512, 6, 4},
      {"647.0958", 220.639465392309344, 55.538316354753196623, 56.364679179890509744,
       142.93559111651665554, 7, 5},
      {"647.095", 220.63732706646614713, 55.063016664329599052, 56.866968478353359775,
       312.00370074696436452, 8, 6},
      {"647.09", 220.62396613063440768, 53.944624642010340115, 58.131711115635412748,
       723.85242870225295017, 9, 7},
      {"647.05", 220.51722825622358456, 51.545712446621141403, 61.200059423131496724,
       1665.3375203520971945, 10, 9},
      {"647.0", 220.38405726915806634, 50.414795516482376298, 62.878673939990446794,
       2146.0033598984609208, 10, 9},
      // 4e-7 and 1e-7 K below Tc (1e-7 K below it was refused as two phases too close to tell
      // apart); the reference by the same evaluation of IAPWS-95 in 45 digits (mpmath 1.3.0)
      {"647.0959996", 220.639998931, 55.9291164884, 55.9669720409, 6.547979738, 5, 1},
      {"647.0959999", 220.639999733, 55.9385568229, 55.9575213596, 3.28034844, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("psat ") + c.T);
    const std::string out = fluidCommands({"psat", c.T});
    expectTrueDigits(out, "P", R"(= (\S+) bar)", c.P, 9);
    expectTrueDigits(out, "Vl", R"(Vl (\S+) cm3/mol)", c.Vl, c.fewestV);
    expectTrueDigits(out, "Vv", R"(Vv (\S+) cm3/mol)", c.Vv, c.fewestV);
    expectTrueDigits(out, "dHvap", R"(dHvap (\S+) J/mol)", c.dH, c.fewestH);
  }
}

// The gap of an isotherm next to Tc names its temperature as given: "Isotherm at 647.096 K"
// ("%g") read as the critical isotherm, which has no gap.
TEST(FluidCommandsNextToTheCriticalPoint, AnIsothermsGapNamesItsTemperatureAsGiven)
{
  TempDir dir(true);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const bool ok =
      kaldux::runProgram({TAVOL_FLUID_COMMANDS, "isotherm", "647.0959", "55", "57", "A"});
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(ok) << err;
  EXPECT_NE(err.find("Isotherm at 647.0959 K: no rows from V = "), std::string::npos) << err;
}
