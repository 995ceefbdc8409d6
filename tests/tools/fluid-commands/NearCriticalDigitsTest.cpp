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
#include <cstdio>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "PrintedDigits.h"
#include "fluid/CurveFiles.h"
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
       26475400775.338551958, 3},  // four held, "%g" drops a last 0 ("1.47e+12")
      {"647.09600001", "55.94803726708074", 280009294.99998738428, 1047.5226659781043306,
       2709786273803.2675524, 1},  // two held, "%g" drops a last 0 ("1e+03")
      {"647.096000001", "55.94803726708074", 3560929198.4826667592, 13321.536473408275889,
       34460845611373.799984, 1},
      // the saturated liquid and vapour 1e-4 K below Tc
      {"647.0959", "55.65579659878689", 13748.340748800742612, 0.051337262175747709855,
       132601289.60379605526, 5},
      {"647.0959", "56.24374327346627", 13887.705352668966139, 0.05205217000431245889,
       134854617.20614072572, 6},
      // off Vc from 1e-9 to 1e-2 K above Tc, where dP/dV is off by up to 9e-15 R T / V^2, not
      // the 4e-15 once taken for it (cp 1.46e+14 J/kg/K printed for 1.4652e14, alpha 2.741e+07
      // for 2.74151e7); the same evaluation in 60 digits (mpmath) at the doubles of the text
      {"647.09600001", "55.94775752689441", 272760831.98829112306, 1020.4040962492272229,
       2639630995266.3059553, 1},  // two held, "%g" drops a last 0 ("1e+03")
      {"647.0960001", "55.94804286188447", 27415123.594883361078, 102.56075545345452144,
       265309512488.20933011, 3},
      {"647.096000001", "55.9", 354910.91182194459452, 1.3273298756566823781,
       3432738124.4912326946, 5},
      {"647.09601", "55.8", 33019.389156637255061, 0.12340956707267532432,
       319001487.02337632342, 3},  // four held, "%g" drops a last 0 ("3.19e+08")
      {"647.106", "56.5", 252.31317207573719296, 0.00094735617000929255568,
       2457051.4594843228321, 6},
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
// than before in places (Vl, Vv 7 at 647.0958 K; dHvap 3 at 647.09599 K). Every digit is
// correctly rounded: a last digit is kept only where the value less and plus its rounding
// print alike (Vv 56.866969 0.001 K below Tc stood for 56.8669685, now 56.86697), and from
// 0.01 to 1 K below Tc the pair found by the Gibbs energies is moved onto the loop's equal
// areas (Vv 59.7077017 0.02 K below Tc for 59.70770164: the pair was 2.6e-10 off).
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
       312.00370074696436452, 7, 6},
      {"647.09", 220.62396613063440768, 53.944624642010340115, 58.131711115635412748,
       723.85242870225295017, 9, 7},
      {"647.05", 220.51722825622358456, 51.545712446621141403, 61.200059423131496724,
       1665.3375203520971945, 9, 9},
      {"647.0", 220.38405726915806634, 50.414795516482376298, 62.878673939990446794,
       2146.0033598984609208, 10, 9},
      // 4e-7 and 1e-7 K below Tc (1e-7 K below it was refused as two phases too close to tell
      // apart); the reference by the same evaluation of IAPWS-95 in 45 digits (mpmath 1.3.0)
      {"647.0959996", 220.639998931, 55.9291164884, 55.9669720409, 6.547979738, 5, 1},
      {"647.0959999", 220.639999733, 55.9385568229, 55.9575213596, 3.28034844, 4, 1},
      // the same evaluation in 50 digits (mpmath 1.3.0)
      {"647.095995", 220.63998663464622, 55.881491655974987, 56.014755859227508,
       23.051071872786634, 5, 2},
      {"647.076", 220.58658175565189, 52.656098875160001, 59.707701638521134,
       1217.9179204454136, 9, 8},
      {"647.046", 220.50656558380536, 51.425287243470665, 61.370939025003895,
       1715.2972955122453, 8, 8},
      {"646.996", 220.37341324295184, 50.347031910699931, 62.984577121772808,
       2175.6219446089063, 10, 9},
      // 0.7 to 1 K below Tc the pair was solved to Gibbs energies apart by 5e-11 to 1.7e-10
      // J/mol, beyond their rounding (1e-11): its volumes off by up to 1.8e-11 of them, P by
      // 2.7e-13, which ten digits printed with status 0 (Vv 73.28500007 for 73.28500007596, a
      // last digit of dHvap off); the same evaluation in 60 digits (mpmath)
      {"646.0960000002", 218.00025456328583064, 45.008676851891903302, 73.285000075962085723,
       4782.6478070436642919, 9, 9},
      {"646.1564335684", 218.15852956618239986, 45.208885083154263491, 72.821884422910348096,
       4674.895624453206192, 9, 9},
      {"646.1460518806", 218.13133034669707992, 45.173862972725833652, 72.902353147784285729,
       4693.6773924846534102, 10, 9},
      {"646.3905907325", 218.77310063919597045, 46.081083618737320498, 70.886462235046603194,
       4215.6926014817414549, 10, 8},
      {"646.1597904086", 218.16732509084822866, 45.220266912644523936, 72.795781665043815308,
       4668.7977763986893981, 10, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("psat ") + c.T);
    const std::string out = fluidCommands({"psat", c.T});
    expectTrueDigits(out, "P", R"(= (\S+) bar)", c.P, 9, 0.5);
    expectTrueDigits(out, "Vl", R"(Vl (\S+) cm3/mol)", c.Vl, c.fewestV, 0.5);
    expectTrueDigits(out, "Vv", R"(Vv (\S+) cm3/mol)", c.Vv, c.fewestV, 0.5);
    expectTrueDigits(out, "dHvap", R"(dHvap (\S+) J/mol)", c.dH, c.fewestH, 0.5);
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

// TP next to the critical point. The volume solved from P meets P to some 1e-14 of it, which
// over dP/dV, and amplified by d2P/dV2 in what divides by dP/dV, leaves rho, cp, alpha and beta
// fewer digits than "%g" and the fixed decimals print: each printed digit is now correctly
// rounded. References: IAPWS-95 in 50 digits (mpmath 1.3.0, as above), rho the root of P(rho)
// at the asked T and P; cv and cp J/(mol K), alpha 1/K, beta 1/Pa, w m/s. 650 K and 221.5 bar
// lies far enough from the critical point to print as it did.
TEST(FluidCommandsNextToTheCriticalPoint, TPPrintsTheDigitsTheVolumeSolvedFromPLeaves)
{
  struct Case {
    const char* T;
    const char* P;  // bar
    double rho, cv, cp, alpha, beta, w;
  };
  const Case cases[] = {
      {"647.0", "220.5", 381.75441521272644, 90.305146412012437, 6656.0584837789186,
       0.72247616435303412, 2.42729981795563e-6, 282.03211750391007},
      {"647.1", "220.65", 306.22971716611809, 130.90102605440071, 691710.45463332134,
       69.243553301228698, 0.00026392549262010232, 255.69739730815075},
      {"647.096", "220.6399", 312.27801275184493, 162.37844507222852, 2561805.2554805133,
       259.48131804437644, 0.00098120926900909716, 226.91193663986182},
      {"647.096", "220.63", 287.99309617571303, 110.48113343403746, 71668.836029825174,
       6.9450919885669999, 2.7284941226133805e-5, 287.32179125778907},
      {"647.05", "220.6", 376.64199106521196, 93.300742644891189, 8951.7019429436296,
       0.97638092301935795, 3.3306811313855297e-6, 276.55362759105506},
      {"650", "221.5", 190.2141002591546, 70.737539323587819, 643.95083125206066,
       0.053927898890731609, 3.1233605730404283e-7, 391.44339041383487},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("TP ") + c.T + " " + c.P);
    const std::string out = fluidCommands({"TP", c.T, c.P});
    expectTrueDigits(out, "rho kg/m3", R"(rho\s+(\S+) kg/m3)", c.rho, 8, 0.5);
    expectTrueDigits(out, "rho mol/dm3", R"(kg/m3\s+(\S+) mol/dm3)", c.rho / kMolarMass / 1000,
                     8, 0.5);
    expectTrueDigits(out, "cv J/kg/K", R"(cv\s+(\S+) J/kg/K)", c.cv / kMolarMass, 4, 0.5);
    expectTrueDigits(out, "cv J/mol/K", R"(cv\s+\S+ J/kg/K\s+(\S+) J/mol/K)", c.cv, 4, 0.5);
    expectTrueDigits(out, "cp J/kg/K", R"(cp\s+(\S+) J/kg/K)", c.cp / kMolarMass, 5, 0.5);
    expectTrueDigits(out, "cp J/mol/K", R"(cp\s+\S+ J/kg/K\s+(\S+) J/mol/K)", c.cp, 5, 0.5);
    expectTrueDigits(out, "alpha", R"(alpha\s+(\S+) K-1)", c.alpha, 6, 0.5);
    expectTrueDigits(out, "beta", R"(beta\s+(\S+) Pa-1)", c.beta, 5, 0.5);
    expectTrueDigits(out, "sound speed", R"(Sound speed\s+(\S+) m/s)", c.w, 5, 0.5);
  }
  // far from the critical point the report is as it was
  const std::string far = fluidCommands({"TP", "650", "221.5"});
  EXPECT_NE(far.find("-> rho   190.214100 kg/m3       10.558494 mol/dm3"), std::string::npos)
      << far;
  EXPECT_NE(far.find("->             cp     35744.73 J/kg/K        643.95 J/mol/K"),
            std::string::npos)
      << far;
}

// TV's cv next to Tc: its terms cancel as dP/dV's do (the equation's cv 287601.84 J/(kg K)
// 1e-9 K above Tc on the critical isochore for 287599.28); the digits kept are correctly
// rounded. References as above (mpmath, 50 digits), cv J/(mol K) and the speed of sound m/s.
TEST(FluidCommandsNextToTheCriticalPoint, TVPrintsTheDigitsOfCvThatAreTrue)
{
  struct Case {
    const char* T;
    const char* V;  // cm3/mol
    double cv, w;
    int fewest;
  };
  const Case cases[] = {
      {"647.097", "55.94803726708074", 172.26271528471728, 215.95341842145189, 5},
      {"647.096001", "55.94803726708074", 720.93709968403286, 105.56237430994514, 5},
      {"647.09600001", "55.94803726708074", 2630.5053046045051, 55.263486185600365, 3},
      {"647.096000001", "55.94803726708074", 5181.1781441166588, 39.377089040450584, 3},
      {"647.0959", "55.65579659878689", 252.04792858672346, 177.93066160099322, 5},
      {"647.0959", "56.24374327346627", 250.66324330260034, 179.63249754692289, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("TV ") + c.T + " " + c.V);
    const std::string out = fluidCommands({"TV", c.T, c.V});
    expectTrueDigits(out, "cv J/kg/K", R"(cv\s+(\S+) J/kg/K)", c.cv / kMolarMass, c.fewest, 0.5);
    expectTrueDigits(out, "cv J/mol/K", R"(cv\s+\S+ J/kg/K\s+(\S+) J/mol/K)", c.cv, c.fewest,
                     0.5);
    expectTrueDigits(out, "sound speed", R"(Sound speed\s+(\S+) m/s)", c.w, c.fewest - 1, 0.5);
  }
}

// TV off the critical isochore next to Tc, within 1e-3 of Vc and 1e-6 K of Tc: cv, cp, alpha
// and beta true in every printed digit. At 647.096 K and Vc (1 +- 5e-6) dP/dV is 4 % and 10 %
// off (8.7e-12 kJ/kg in dP/drho, its rounding some 13 %): cp, alpha and beta hold no digit and
// say so ("3e+05" Pa-1 was printed for 3.5575e5, "8e+10" K-1 for 9.388e10). References:
// IAPWS-95 in 50 digits (mpmath 1.3.0, as above, the text's decimals); J/(kg K), 1/K, 1/Pa.
TEST(FluidCommandsNextToTheCriticalPoint, TVOffTheCriticalIsochorePrintsOnlyTrueDigits)
{
  struct Case {
    const char* T;
    const char* V;  // cm3/mol
    double cv, cp, alpha, beta;
    int fewest;  // digits of cp, alpha and beta; 0 where none is held
  };
  const Case cases[] = {
      {"647.096", "55.94831700726708", 23190211.160853937903, 51083029066863249.516,
       95094060927.078081365, 355750.20713775680139, 0},
      {"647.096", "55.94775752689441", 23190211.692455191218, 50431494051779781.567,
       93881788135.395395925, 351213.77697845650595, 0},
      {"647.0960001", "56.00398530434783", 71445.083306993921957, 140014801402.77703253,
       260479.1706828792816, 0.9748082475881823659, 5},
      {"647.0960001", "55.89208922981366", 71553.142802306773904, 139176223813.96173855,
       259252.11928263159079, 0.96952304571860555237, 5},
      {"647.095999999", "56.00398530434783", 125097.77174006015255, 141306582121.83157613,
       262880.7054666346949, 0.98378984813661797369, 5},
      {"647.095999999", "55.89208922981366", 125080.46848185852561, 140447170407.61402164,
       261621.03941154983916, 0.97838786663624484581, 5},
      {"647.095999999", "55.95363207080745", 288395.88348204471123, 14252895078544.345213,
       26530998.337300335907, 99.256824381515382777, 2},
      {"647.096000001", "55.94244246335404", 286813.39100989081801, 13976360188637.974286,
       26019553.372348942066, 97.336339896014341886, 2},
      {"647.0959999", "55.89208922981366", 80768.725263685556708, 141644976512.17024609,
       263851.20005912171673, 0.98672367870626739246, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("TV ") + c.T + " " + c.V);
    const std::string out = fluidCommands({"TV", c.T, c.V});
    expectTrueDigits(out, "cv J/kg/K", R"(cv\s+(\S+) J/kg/K)", c.cv, 2, 0.5);
    expectTrueDigits(out, "cv J/mol/K", R"(cv\s+\S+ J/kg/K\s+(\S+) J/mol/K)",
                     c.cv * kMolarMass, 2, 0.5);
    if (c.fewest == 0) {
      EXPECT_NE(out.find("cp     not held J/kg/K      not held J/mol/K"), std::string::npos)
          << out;
      EXPECT_NE(out.find("alpha     not held K-1,       beta     not held Pa-1"),
                std::string::npos)
          << out;
      EXPECT_NE(out.find("is within its rounding of 0 next to the critical point"),
                std::string::npos)
          << out;
      continue;
    }
    EXPECT_EQ(out.find("not held"), std::string::npos) << out;
    expectTrueDigits(out, "cp J/kg/K", R"(cp\s+(\S+) J/kg/K)", c.cp, c.fewest, 0.5);
    expectTrueDigits(out, "cp J/mol/K", R"(cp\s+\S+ J/kg/K\s+(\S+) J/mol/K)",
                     c.cp * kMolarMass, c.fewest, 0.5);
    expectTrueDigits(out, "alpha", R"(alpha\s+(\S+) K-1)", c.alpha, c.fewest, 0.5);
    expectTrueDigits(out, "beta", R"(beta\s+(\S+) Pa-1)", c.beta, c.fewest, 0.5);
  }
}

// The critical-point file: the point's volume, true to eight digits, moves H by
// T (dP/dT)_V + V (dP/dV)_T per unit of V (1.7e8 Pa): "%12f" wrote 37548.435047 J/mol for the
// equation's 37548.435027. Each energy keeps the decimals that volume leaves, correctly
// rounded. References: IAPWS-95 at 647.096 K and 322 kg/m3 in 50 digits (mpmath 1.3.0).
TEST(FluidCommandsNextToTheCriticalPoint, TheCriticalPointFileWritesTheTrueDecimals)
{
  TempDir dir(true);
  fluidCommands({"crit", "C"});
  const std::string text = curvefiles::readFile("critC");
  ASSERT_FALSE(text.empty());
  std::smatch m;
  const std::regex row(R"(\n\s*(647\.\S+)((?:\s+\S+){10})\s*\n)");
  ASSERT_TRUE(std::regex_search(text, m, row)) << text;
  std::vector<std::string> columns;
  const std::string rest = m[2];
  const std::regex word(R"(\S+)");
  for (std::sregex_iterator it(rest.begin(), rest.end(), word), end; it != end; ++it)
    columns.push_back(it->str());
  ASSERT_EQ(columns.size(), 10u) << text;
  const struct {
    const char* name;
    size_t column;  // after T
    double value;   // J/mol, J/(mol K), kJ/kg
  } energies[] = {
      {"H", 3, 37548.435026666811888},  {"A", 4, -15060.636061062039149},
      {"U", 5, 36313.997532406197163},  {"S", 6, 79.392599542368112787},
      {"G", 7, -13826.198566801424424}, {"Hm", 8, 2084.2562556752867561},
      {"Um", 9, 2015.7345165448661193},
  };
  for (const auto& e : energies) {
    const std::string token = columns[e.column];
    EXPECT_NEAR(kaldux::atofC(token), e.value, 0.5 * lastDigitUnit(token) * (1 + 1e-9))
        << e.name << " written " << token;
    EXPECT_GE(significantDigits(token), 7) << e.name << " written " << token;
  }
}

// Isochor rows next to Tc: Cp, whose terms over dP/dV cancel, was written in "%12.4f" with
// thirteen digits where seven are true (264640848.2050 J/(mol K) 0.0001 K above Tc at 55.948
// cm3/mol, the equation's 264640843.72). It keeps the digits dP/dV's rounding leaves,
// correctly rounded, and so do Cv (2630.5063 1e-8 K above Tc on the critical isochore for the
// equation's 2630.5044) and dP/dV, whose "%12f" decimals fall below its rounding of some
// 4e-15 R T / V^2 (-17.061965 for -17.062876). Far from Tc the rows are written as they were,
// dP/dV with the digits it holds. References: IAPWS-95 in 50 digits (mpmath 1.3.0, as above),
// at the doubles of the text; the rows 1e-8 and 1e-9 K above Tc, at 57 and at 60 cm3/mol and
// dP/dV and the liquids in 110 digits (mpmath 1.3.0, derivatives with a step of 1e-35);
// J/(mol K), Pa mol/m3.
TEST(FluidCommandsNextToTheCriticalPoint, IsochorRowsWriteTheTrueDigitsOfCvAndCp)
{
  TempDir dir(true);
  // the row of an isochor at one temperature, split at its tabs
  const auto row = [](const char* V, const char* T) {
    fluidCommands({"isoc", V, T, T, "D"});
    std::vector<std::string> columns;
    std::FILE* f = std::fopen("isocD", "r");
    EXPECT_NE(f, nullptr);
    if (!f)
      return columns;
    char buffer[1024];
    std::string line;
    bool begun = false;  // the row follows "BEGIN"
    while (!begun && std::fgets(buffer, sizeof buffer, f))
      begun = std::string(buffer) == "BEGIN\n";
    if (!begun || !std::fgets(buffer, sizeof buffer, f))
      buffer[0] = 0;
    line = buffer;
    std::fclose(f);
    std::string column;
    for (char c : line) {
      if (c == '\t' || c == '\n') {
        columns.push_back(column);
        column.clear();
      } else if (c != ' ') {
        column += c;
      }
    }
    return columns;
  };
  struct Case {
    const char* V;  // cm3/mol
    const char* T;
    double cv, cp, dPdV;
    int fewestCv, fewestCp, fewestdPdV;
  };
  const Case cases[] = {
      {"55.948", "647.0961", 248.91333755602737915, 264640843.72016747198, -174714.43877963833,
       7, 6, 5},
      {"55.948", "647.1", 146.7412076139240921, 6598478.6631894578177, -7007089.8328509342, 7, 7,
       7},
      {"55.948", "647.09601", 405.1229146094139298, 2646902652.6673763046, -17468.221584209461,
       7, 5, 4},
      {"55.94803726708074", "647.096001", 720.93709968403286128, 26475400775.3385515,
       -1746.4017115802899, 5, 4, 3},
      {"55.94803726708074", "647.09600001", 2630.5044163744108, 2709783063928.0485593,
       -17.062875819737364, 4, 1, 1},
      {"55.94803726708074", "647.096000001", 5181.1887977709838, 34461156860771.837009,
       -1.3417045847325412, 3, 1, 1},
      {"57", "647.0961", 196.53689917648681, 7189455.0378987051, -6348816.4749376331, 7, 7, 8},
      {"60", "647.5", 106.62464190741099, 44729.177846566395, -973809276.96103301, 7, 9, 9},
      {"55.948", "700", 56.032316417051839693, 269.70002155784226097, -266086919568.72202356, 6,
       7, 12},
      // dense liquids, whose terms cancel in dP/dV's sum at low T
      {"20", "300.5", 94.664211895504978, 95.631400665539045, -33256062944659.535, 6, 6, 11},
      {"18.1", "300.5", 74.515271647404171, 75.437346897945485, -121995641375357.41, 6, 6, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("isoc ") + c.V + " " + c.T);
    const std::vector<std::string> columns = row(c.V, c.T);
    ASSERT_EQ(columns.size(), 13u);
    for (const auto& [name, token, value, fewest] :
         {std::tuple{"Cv", columns[7], c.cv, c.fewestCv},
          std::tuple{"Cp", columns[8], c.cp, c.fewestCp},
          std::tuple{"dPdV", columns[9], c.dPdV, c.fewestdPdV}}) {
      EXPECT_NEAR(kaldux::atofC(token), value, 0.5 * lastDigitUnit(token) * (1 + 1e-9))
          << name << " written " << token;
      EXPECT_GE(significantDigits(token), fewest) << name << " written " << token;
    }
  }
  // far from Tc every column as it was written, the fixed decimals of Cv and Cp kept, dP/dV
  // in the twelve digits it holds (-266086919568.724274 for -266086919568.72202)
  fluidCommands({"isoc", "55.948", "700", "700", "D"});
  const std::string text = curvefiles::readFile("isocD");
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.find("\n700\t368.59932863\t -19410.8893\t  41858.9122\t  39796.6727\t     "
                      "84.5822\t -17348.6498\t     56.0323\t    269.7000\t-266086919569\t"
                      "55.948\t 2209.052493\t 2323.524258\n"),
            std::string::npos)
      << text;
}

// An isochor's row bisected to a spinodal next to Tc: dP/dV there is 0 to its rounding, which
// left it -0.000962 Pa mol/m3 for the equation's +0.000252, and Cp 5e+16 J/(mol K) for
// -1.74e17: neither sign is held. dP/dV is written as 0 to the decimals its rounding leaves, Cp
// as the limit at the spinodal from the stable side; the rows after it keep their signs.
// Reference: IAPWS-95 in 110 digits (mpmath 1.3.0) at 647.01914605976026 K and 60 cm3/mol.
TEST(FluidCommandsNextToTheCriticalPoint, AnIsochorsSpinodalRowWritesNoSignOfRounding)
{
  TempDir dir(true);
  fluidCommands({"isoc", "60", "640", "650", "X"});
  const std::string text = curvefiles::readFile("isocX");
  std::vector<std::vector<std::string>> rows;
  const std::regex rowPattern(R"(\n(6\d\d[^\n]*))");
  const std::regex word(R"(\S+)");
  for (std::sregex_iterator it(text.begin(), text.end(), rowPattern), end; it != end; ++it) {
    const std::string line = (*it)[1];
    std::vector<std::string> columns;
    for (std::sregex_iterator w(line.begin(), line.end(), word), wend; w != wend; ++w)
      columns.push_back(w->str());
    rows.push_back(columns);
  }
  ASSERT_EQ(rows.size(), 4u) << text;
  ASSERT_EQ(rows[0].size(), 13u) << text;
  // the nearest state TV serves on the stable side of the spinodal, 647.01914605976041 K in
  // mpmath (IAPWS-95, 60 digits), not the spinodal itself (647.01914605976026 K, refused)
  EXPECT_GT(kaldux::atofC(rows[0][0]), 647.01914605976041) << text;
  EXPECT_NEAR(kaldux::atofC(rows[0][0]), 647.01914605976041, 1e-11) << text;
  const std::string dPdV = rows[0][9];
  EXPECT_EQ(kaldux::atofC(dPdV), 0) << dPdV;
  EXPECT_LE(0.000252365482629, 0.5 * lastDigitUnit(dPdV)) << dPdV;
  EXPECT_EQ(rows[0][8], "inf");
  for (size_t k = 1; k < rows.size(); ++k) {
    EXPECT_LT(kaldux::atofC(rows[k][9]), 0) << rows[k][9];
    EXPECT_GT(kaldux::atofC(rows[k][8]), 0) << rows[k][8];
  }
}

// An isotherm's row next to Tc takes the digits of Cv, Cp and dP/dV that the isochor's do: its
// first row, 55.94 cm3/mol 1e-9 K above Tc, wrote Cv 5133.69 and dP/dV -377.638 for the
// equation's 5133.658 and -377.634. Reference: IAPWS-95 in 110 digits (mpmath 1.3.0) at the
// doubles of the text; J/(mol K), Pa mol/m3.
TEST(FluidCommandsNextToTheCriticalPoint, IsothermRowsWriteTheTrueDigitsOfCvCpAndDPdV)
{
  TempDir dir(true);
  fluidCommands({"isotherm", "647.096000001", "55.94", "55.96", "I"});
  const std::string text = curvefiles::readFile("isotI");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, std::regex(R"(BEGIN\n([^\n]*)\n)"))) << text;
  const std::string line = m[1];
  std::vector<std::string> columns;
  const std::regex word(R"(\S+)");
  for (std::sregex_iterator it(line.begin(), line.end(), word), end; it != end; ++it)
    columns.push_back(it->str());
  ASSERT_EQ(columns.size(), 13u) << line;
  const struct {
    const char* name;
    size_t column;
    double value;
    int fewest;
  } values[] = {{"Cv", 7, 5133.6577686725514, 3},
                {"Cp", 8, 122450470046.93625, 3},
                {"dPdV", 9, -377.63444596512488, 3}};
  for (const auto& v : values) {
    const std::string token = columns[v.column];
    EXPECT_NEAR(kaldux::atofC(token), v.value, 0.5 * lastDigitUnit(token) * (1 + 1e-9))
        << v.name << " written " << token;
    EXPECT_GE(significantDigits(token), v.fewest) << v.name << " written " << token;
  }
}
