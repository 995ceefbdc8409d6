// Melting and sublimation pressures of the ices against the triple points of the 1993 release
// and the check values of the IAPWS 2008 release, the curve files, and the activity of water
// at ice saturation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

using Curve = double (WaterEOS::*)(double);

struct CurvePoint {
  const char* what;
  Curve curve;
  double T;     // K
  double P;     // bar
  double relTol;
};

}  // namespace

// Each curve meets its triple points exactly; away from them the values are the closed forms
// of the release, and the equations of ices V, VI and VII give the IAPWS 2008 check values
// (ice Ih and III follow the 1993 forms, which differ from the 2008 ones by up to 1 %).
TEST(WaterEOSIce, CurvePressures)
{
  const CurvePoint points[] = {
      {"sublimation at the triple point", &WaterEOS::calculateSublimationP, 273.16, 0.00611657,
       1e-14},
      {"sublimation at 190 K", &WaterEOS::calculateSublimationP, 190, 3.2263e-7, 2e-5},
      // IAPWS 2008, Table 3: 8.94735e-6 MPa; the 1993 form lies 1e-4 below
      {"sublimation at 230 K (IAPWS 2008)", &WaterEOS::calculateSublimationP, 230, 8.94735e-5,
       2e-4},
      {"ice Ih at the triple point", &WaterEOS::calculateMeltingP, 273.16, 0.00611657, 1e-14},
      {"ice Ih at the Ih-III-liquid point", &WaterEOS::calculateMeltingP, 251.165, 2098.985,
       1e-6},
      {"ice III at its Tn", &WaterEOS::calculateMeltingP1, 251.165, 2099, 1e-14},
      {"ice V at its Tn", &WaterEOS::calculateMeltingP1, 256.164, 3501, 1e-14},
      {"ice VI at its Tn", &WaterEOS::calculateMeltingP1, 273.31, 6324, 1e-14},
      {"ice VII at its Tn", &WaterEOS::calculateMeltingP1, 355, 22160, 1e-14},
      {"256 K is still ice III", &WaterEOS::calculateMeltingP1, 256, 3424.877, 1e-6},
      // IAPWS 2008, Table 3
      {"ice V at 265 K (IAPWS 2008)", &WaterEOS::calculateMeltingP1, 265, 4796.40, 1e-6},
      {"ice VI at 320 K (IAPWS 2008)", &WaterEOS::calculateMeltingP1, 320, 13567.6, 1e-5},
      {"ice VII at 550 K (IAPWS 2008)", &WaterEOS::calculateMeltingP1, 550, 63087.1, 1e-6},
  };
  WaterEOS water(0, kLiquid, 0);
  for (const CurvePoint& c : points) {
    water.errorflag = 1;
    EXPECT_NEAR((water.*c.curve)(c.T), c.P, c.relTol * c.P) << c.what;
    EXPECT_EQ(water.errorflag, 0) << c.what;
  }
}

// Each curve holds in the range of temperature the release gives it: sublimation of ice Ih
// from 190 K to the triple point, melting of ice Ih from 251.165 K to it, the high-pressure
// ices from 251.165 to 715 K. Inside, the IAPWS 2011 revision's check values (Wagner et al.,
// J. Phys. Chem. Ref. Data 40 (2011) 043103, Table 3) within what the 1993 forms differ from
// it; outside, where the forms run away (ice Ih melting at 300 K -8527 bar, ice VII at
// 1000 K 1.3e-266 bar, sublimation at 400 K 7.36 bar), no value: NaN, errorflag 1 and one
// message for the object and curve.
TEST(WaterEOSIce, CurvesHoldInTheirRanges)
{
  const CurvePoint inside[] = {
      {"sublimation at 230 K", &WaterEOS::calculateSublimationP, 230, 8.94735e-5, 2e-4},
      {"sublimation at 190 K", &WaterEOS::calculateSublimationP, 190, 3.23554e-7, 3e-3},
      {"ice Ih melting at 260 K", &WaterEOS::calculateMeltingP, 260, 1382.68, 1e-2},
      {"ice III melting at 254 K", &WaterEOS::calculateMeltingP1, 254, 2686.85, 3e-3},
      {"ice V melting at 265 K", &WaterEOS::calculateMeltingP1, 265, 4796.40, 1e-6},
      {"ice VI melting at 320 K", &WaterEOS::calculateMeltingP1, 320, 13567.6, 1e-5},
      {"ice VII melting at 550 K", &WaterEOS::calculateMeltingP1, 550, 63087.1, 1e-6},
      {"ice VII melting at 715 K", &WaterEOS::calculateMeltingP1, 715, 0, 0},
  };
  for (const CurvePoint& c : inside) {
    WaterEOS water(0, kLiquid, 0);
    testing::internal::CaptureStderr();
    const double P = (water.*c.curve)(c.T);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
    EXPECT_EQ(water.errorflag, 0) << c.what;
    if (c.P > 0)
      EXPECT_NEAR(P, c.P, c.relTol * c.P) << c.what;
    else
      EXPECT_TRUE(std::isfinite(P) && P > 0) << c.what;
  }
  const struct {
    const char* what;
    Curve curve;
    double T, nearby;  // K: outside, and a second temperature outside
  } outside[] = {
      {"ice Ih melting", &WaterEOS::calculateMeltingP, 300, 250},
      {"high-pressure ices", &WaterEOS::calculateMeltingP1, 1000, 250},
      {"sublimation", &WaterEOS::calculateSublimationP, 400, 150},
  };
  for (const auto& c : outside) {
    WaterEOS water(0, kLiquid, 0);
    testing::internal::CaptureStderr();
    const double P = (water.*c.curve)(c.T);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::isnan(P)) << c.what << ": " << P;
    EXPECT_EQ(water.errorflag, 1) << c.what;
    EXPECT_NE(said.find("lies outside its range"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    // said once for the object; a state inside clears the flag
    testing::internal::CaptureStderr();
    EXPECT_TRUE(std::isnan((water.*c.curve)(c.nearby))) << c.what;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
    EXPECT_EQ(water.errorflag, 1) << c.what;
    (water.*c.curve)(260);
    EXPECT_EQ(water.errorflag, 0) << c.what;
  }
}

// The high-pressure curve takes the next ice exactly at each lower bound: just below a bound
// the lower ice holds, continuous with the value of the next one at its Tn.
TEST(WaterEOSIce, HighPressureIcesChangeAtTheirBounds)
{
  WaterEOS water(0, kLiquid, 0);
  for (double Tn : {256.164, 273.31, 355.0}) {
    const double below = water.calculateMeltingP1(std::nextafter(Tn, 0));
    const double at = water.calculateMeltingP1(Tn);
    EXPECT_NEAR(below, at, 2e-4 * at) << Tn;  // the triple points of the release agree to 1e-4
    EXPECT_NE(below, at) << Tn;
  }
}

TEST(WaterEOSIce, CurveFiles)
{
  TempDir dir(true);
  WaterEOS water(0, kLiquid, 0);
  water.calculateMeltingCurve(1, "A");
  water.calculateSublimationCurve(2, nullptr);

  using namespace curvefiles;
  const std::vector<std::string> melt = lines(readFile("meltA"));
  ASSERT_GE(melt.size(), 4u);
  EXPECT_EQ(melt[0], "IGOR");
  EXPECT_EQ(melt[1], "WAVES     PA\t           TA");
  EXPECT_EQ(melt[2], "BEGIN");
  EXPECT_EQ(melt.back(), "END");
  const auto rows = textRows("meltA");
  // 23 rows of ice Ih (273.16 K down to 251.165 K), then 464 from 251.165 K up
  ASSERT_EQ(rows.size(), 23u + 464u);
  EXPECT_EQ(melt[3], "    0.006117\t  273.160000");
  EXPECT_NEAR(rows[22][0], 2098.985, 1e-3);
  EXPECT_EQ(rows[22][1], 251.165);
  EXPECT_EQ(rows[23][0], 2099.0);
  EXPECT_EQ(rows[23][1], 251.165);
  EXPECT_NEAR(rows.back()[1], 714.165, 1e-6);

  // a null suffix: the file is named by its prefix, the columns by their numbers
  const std::vector<std::string> sublim = lines(readFile("sublim"));
  ASSERT_GE(sublim.size(), 2u);
  EXPECT_EQ(sublim[0], "#      P(1)\t        T(2)");
  EXPECT_EQ(sublim.back(), "    0.000000\t  190.000000");
  EXPECT_EQ(textRows("sublim").size(), 85u);
}

TEST(WaterEOSIce, CurveFileThatCannotBeWrittenIsReported)
{
  TempDir dir(true);
  std::filesystem::create_directory("meltB");  // a directory in place of the file
  WaterEOS water(0, kLiquid, 0);
  testing::internal::CaptureStderr();
  water.calculateMeltingCurve(1, "B");
  water.calculateSublimationCurve(1, "../x");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("meltB"), std::string::npos) << err;
  EXPECT_NE(err.find("sublim"), std::string::npos) << err;
  // nothing but the directory
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

// a = exp(-G/(RT)), G the Gibbs energy of melting: 1 on ice's own melting curve, below 1 in
// supercooled water. References: exp(-(g_liquid - g_ice) M/(RT)) of IAPWS-95 and the IAPWS 2006
// ice (python3-iapws IAPWS95, _Ice), the triple point 273.16 K, 611.657 Pa, and ice Ih melting
// at 1 atm at 273.152519 K (IAPWS 2011, _Melting_Pressure). The fit gave 1.0000845 at the
// triple point and 1.0000538 at 273.15 K and 1 bar, melting 8 mK low.
TEST(WaterEOSIce, ActivityAtIceSaturation)
{
  struct Case {
    double T, P, a, tol;  // K, Pa
  };
  const Case cases[] = {
      {273.16, 611.657, 1, 1e-9},          // the triple point
      {273.152519, 101325, 1, 2e-8},       // melting at 1 atm
      {273.15, 1e5, 0.99997465, 1e-7},
      {273.14, 1e5, 0.99987783, 1e-7},
      {273.1, 1e5, 0.99949064, 2e-7},
      {273.0, 1e5, 0.99852323, 1e-6},
      {263.15, 1e5, 0.90734419, 1e-4},     // the fit: -6e-5
      {253.15, 1e5, 0.82301376, 3e-4},     // -2.8e-4
  };
  WagnerPruss water(kLiquid);
  for (const Case& c : cases) {
    water.calculateFromTP(c.T, 1e-5 * c.P, 0);
    double a = 0;
    water.calculateIceActivity(a);
    EXPECT_NEAR(a, c.a, c.tol) << c.T;
    EXPECT_EQ(water.errorflag, 0) << c.T;
  }
  // d ln a / dP = -dV/(R T), dV = -1.6337e-6 m3/mol the volume of melting at 273.15 K and
  // 1 bar (IAPWS-95 18.0182, IAPWS 2006 ice 19.6519 cm3/mol): pressure lowers the Gibbs
  // energy of melting
  auto activityAt = [&](double P) {
    water.calculateFromTP(263.15, P, 0);
    double a = 0;
    water.calculateIceActivity(a);
    return a;
  };
  EXPECT_NEAR(std::log(activityAt(50) / activityAt(1)), 1.6337e-6 * 49e5 / (8.31434 * 263.15),
              1e-12);
}

// Off 1 bar, on and off the melting curve: a = exp(-(g_liq - g_ice)/RT) from IAPWS-95 and the
// IAPWS 2006 ice Ih (python3-iapws IAPWS95 and _Ice; the melting pressures its
// _Melting_Pressure). Within the fit's own miss at 1 bar; pressures where the fixed volume of
// melting no longer holds are refused (on the melting curve at 265 K, 923 bar, it gave 0.9892).
TEST(WaterEOSIce, ActivityUnderPressureAgainstIapws)
{
  struct Case {
    double T, P, a;  // K, bar
  };
  const Case cases[] = {
      {273.0, 21.453123, 0.9999999785},  // on the melting curve
      {272.8, 47.992514, 0.9999999881},  // on the melting curve
      {273.15, 50, 1.0035417478},        // metastable ice
      {270, 50, 0.9733619044},
      {265, 10, 0.9244520462},
      {260, 50, 0.8830118259},
      {255, 10, 0.8385218294},
      {253.15, 30, 0.8246855745},
      {251.165, 50, 0.8100133453},
  };
  WagnerPruss water(kLiquid);
  for (const Case& c : cases) {
    water.calculateFromTP(c.T, c.P, 0);
    double a = 0;
    water.calculateIceActivity(a);
    EXPECT_NEAR(a, c.a, 1.5e-4) << c.T << " K " << c.P << " bar";
    EXPECT_EQ(water.errorflag, 0) << c.T << " K " << c.P << " bar";
  }
}

// Steam, and states outside ice Ih's range or the pressure term's: NaN, flagged, said once; a
// good state after them clears the flag.
TEST(WaterEOSIce, ActivityRefusesWhatItCannotGive)
{
  struct Case {
    const char* what;
    int kind;
    double T, P;  // K, bar
  };
  const Case cases[] = {
      {"steam", kVapour, 270, 0.001},
      {"above the triple point", kLiquid, 300, 0.01},
      {"below ice Ih's triple point with ice III", kLiquid, 250, 1},
      {"on the melting curve at 151 bar", kLiquid, 272, 151.3566},
      {"on the melting curve at 2083 bar", kLiquid, 251.2, 2083.0845},
  };
  testing::internal::CaptureStderr();
  WagnerPruss water(kLiquid);
  for (const Case& c : cases) {
    WagnerPruss fresh(c.kind);
    fresh.calculateFromTP(c.T, c.P, 0);
    for (WagnerPruss* w : {&fresh, &water}) {
      if (w == &water) {
        water.set_the_phase_as(c.kind);
        water.calculateFromTP(c.T, c.P, 0);
      }
      double a = 0.5;
      w->calculateIceActivity(a);
      EXPECT_TRUE(std::isnan(a)) << c.what;
      EXPECT_EQ(w->errorflag, 1) << c.what;
    }
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no liquid"), std::string::npos) << err;
  EXPECT_NE(err.find("outside its range"), std::string::npos) << err;
  // one line for each fresh object, one for the object used throughout
  size_t said = 0;
  for (size_t at = err.find("Ice activity:"); at != std::string::npos;
       at = err.find("Ice activity:", at + 1))
    ++said;
  EXPECT_EQ(said, 6u) << err;
  water.set_the_phase_as(kLiquid);
  water.calculateFromTP(263.15, 1, 0);
  double a = 0;
  water.calculateIceActivity(a);
  EXPECT_EQ(water.errorflag, 0);
  EXPECT_NEAR(a, 0.90734419, 1e-4);
}
