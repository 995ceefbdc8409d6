#include "kaldux/eos/ch4/CH4EOS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "kaldux/eos/ch4/DuanCH4.h"

using namespace kaldux;

namespace {

// --- Saturation correlations -----------------------------------------------------------------

// Values of the five correlations, each to half a unit of its last printed digit.
TEST(CH4EOS, SaturationCorrelations)
{
  const struct {
    const char* name;
    double (*f)(double);
    double x, value, tol;
  } cases[] = {
      {"T from the vapour density 0", CH4EOS::get_saturation_temperature_from_vapour_density, 0,
       99.754, 5e-4},
      {"T from the liquid density 0", CH4EOS::get_saturation_temperature_from_liquid_density, 0,
       220.32, 5e-3},
      {"T from the liquid density 350", CH4EOS::get_saturation_temperature_from_liquid_density,
       350, 163.743, 5e-4},
      {"T from the vapour density 150", CH4EOS::get_saturation_temperature_from_vapour_density,
       150, 190.883, 5e-4},
      {"P at 190 K", CH4EOS::get_saturation_pressure_from_temperature, 190, 45.0499, 5e-5},
      {"P at 150 K", CH4EOS::get_saturation_pressure_from_temperature, 150, 9.0975, 5e-5},
      {"liquid density at 150 K", CH4EOS::get_saturation_liquid_density_from_temperature, 150,
       382.060, 5e-4},
      {"vapour density at 150 K", CH4EOS::get_saturation_vapour_density_from_temperature, 150,
       13.4213, 5e-5},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(c.f(c.x), c.value, c.tol) << c.name;
  // no range is enforced: the vapour density turns negative at 100 K
  EXPECT_LT(CH4EOS::get_saturation_vapour_density_from_temperature(100), 0.0);
}

// --- Homogenization temperatures -------------------------------------------------------------

// The seeds of the two solves: a liquid of 350 kg/m3 starts from 163.743 K with a vapour start
// volume of 5.12754e-4 m3/mol, a vapour of 150 kg/m3 from 190.883 K with a liquid start volume
// of 7.85856e-5 m3/mol; each solve then is the unseeded one from those values.
TEST(CH4EOS, HomogenizationSolvesAreSeededFromTheCorrelations)
{
  DuanCH4 seeded(kLiquid), plain(kLiquid);
  testing::internal::CaptureStdout();
  seeded.calculateLiquidTh(0.016 / 350.0);
  plain.temperature(CH4EOS::get_saturation_temperature_from_liquid_density(350));
  plain.Vv0 = seeded.Vv0;
  plain.FluidPhase::calculateLiquidTh(0.016 / 350.0);
  EXPECT_NEAR(seeded.Vv0, 5.12754e-4, 5e-10);
  EXPECT_EQ(seeded.errorflag, plain.errorflag);
  EXPECT_EQ(seeded.T, plain.T);
  EXPECT_EQ(seeded.Vv, plain.Vv);

  seeded.calculateGasTh(0.016 / 150.0);
  plain.temperature(CH4EOS::get_saturation_temperature_from_vapour_density(150));
  plain.Vl0 = seeded.Vl0;
  plain.FluidPhase::calculateGasTh(0.016 / 150.0);
  testing::internal::GetCapturedStdout();
  EXPECT_NEAR(seeded.Vl0, 7.85856e-5, 5e-12);
  EXPECT_EQ(seeded.errorflag, plain.errorflag);
  EXPECT_EQ(seeded.T, plain.T);
  EXPECT_EQ(seeded.Vl, plain.Vl);
}

// A liquid denser than 1/0.0023175 = 431.5 kg/m3 has no vapour seed: errorflag 1 and a
// message, and no solve moves the state.
TEST(CH4EOS, LiquidDenserThanTheSeedRelationIsRefused)
{
  for (double V : {0.016 * 0.0023175, 0.016 / 450.0, 0.0, -1e-5}) {
    DuanCH4 methane(kLiquid);
    methane.temperature(150);
    methane.volume(1e-3);
    methane.Vv0 = 2e-4;
    testing::internal::CaptureStderr();
    methane.calculateLiquidTh(V);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(methane.errorflag, 1) << V;
    EXPECT_NE(err.find("denser than the seed relation allows"), std::string::npos) << err;
    EXPECT_EQ(methane.T, 150.0);
    EXPECT_EQ(methane.V, 1e-3);
    EXPECT_EQ(methane.Vv0, 2e-4);
  }
}

// test(0) runs both solves from their seeds; any other flag does nothing. DuanCH4::test hides
// it, so it is reached through the base.
TEST(CH4EOS, SelfTestRunsBothSolvesOnlyForZero)
{
  DuanCH4 methane(kLiquid);
  CH4EOS& base = methane;
  base.test(1);
  EXPECT_EQ(methane.Vv0, 2e-4);
  EXPECT_EQ(methane.Vl0, 3.5e-5);
  testing::internal::CaptureStdout();
  base.test(0);
  testing::internal::GetCapturedStdout();
  EXPECT_NEAR(methane.Vv0, 5.12754e-4, 5e-10);
  EXPECT_NEAR(methane.Vl0, 7.85856e-5, 5e-12);
}

// --- Vennix's volumes --------------------------------------------------------------------------

// The comparison of the Duan-Moller-Weare methane with Vennix's fourteen volumes, as printed
// (computed from the equation): mean absolute deviation 1.58 %, the largest -5.06 % at
// -43.1 degrees C and 83.61 bar.
TEST(CH4EOS, VennixComparison)
{
  const std::string expected =
      "T       -49.32\tP        38.48\tVcalc      399.326\tVexp          392\tDev(%)      1.86881\n"
      "T       -33.35\tP        42.59\tVcalc      395.947\tVexp          392\tDev(%)      1.00682\n"
      "T       -20.32\tP         45.9\tVcalc      394.536\tVexp          392\tDev(%)     0.646864\n"
      "T       -10.28\tP        48.56\tVcalc      392.719\tVexp          392\tDev(%)     0.183544\n"
      "T       -29.38\tP        88.94\tVcalc      159.126\tVexp          155\tDev(%)      2.66182\n"
      "T       -10.96\tP       103.61\tVcalc      156.681\tVexp          155\tDev(%)      1.08451\n"
      "T        -43.1\tP        83.61\tVcalc      147.154\tVexp          155\tDev(%)     -5.06188\n"
      "T       -24.71\tP       100.76\tVcalc      142.019\tVexp        138.7\tDev(%)      2.39329\n"
      "T        -20.3\tP       105.76\tVcalc      139.836\tVexp        138.6\tDev(%)     0.891437\n"
      "T       -10.11\tP       114.23\tVcalc      140.324\tVexp        138.6\tDev(%)      1.24369\n"
      "T       -48.13\tP       225.97\tVcalc      55.7544\tVexp           57\tDev(%)     -2.18519\n"
      "T       -40.07\tP       259.96\tVcalc      56.0431\tVexp           57\tDev(%)     -1.67873\n"
      "T       -14.51\tP        366.6\tVcalc      56.5916\tVexp           57\tDev(%)    -0.716432\n"
      "T         -6.4\tP       400.09\tVcalc      56.6988\tVexp           57\tDev(%)    -0.528489\n"
      "AADP 1.58225\n";
  for (int kind : {kLiquid, kVapour}) {
    DuanCH4 methane(kind);
    testing::internal::CaptureStdout();
    CH4EOS::compareVennixData(&methane);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, expected) << kind;

    // every line's deviation is its volumes' and the mean is over the fourteen
    std::istringstream lines(out);
    std::string line;
    double sum = 0;
    int count = 0;
    while (std::getline(lines, line) && line.rfind("T ", 0) == 0) {
      double t, P, Vcalc, Vexp, dev;
      ASSERT_EQ(std::sscanf(line.c_str(), "T %lg\tP %lg\tVcalc %lg\tVexp %lg\tDev(%%) %lg", &t,
                            &P, &Vcalc, &Vexp, &dev),
                5)
          << line;
      // Vcalc is printed to six digits
      EXPECT_NEAR(dev, 100 * (Vcalc - Vexp) / Vexp, 5e-4 * Vcalc / Vexp) << line;
      sum += std::fabs(dev);
      ++count;
    }
    EXPECT_EQ(count, 14);
    EXPECT_NEAR(sum / count, 1.58225, 1e-5);
    EXPECT_LT(sum / count, 2.0);
  }
  testing::internal::CaptureStdout();
  CH4EOS::compareVennixData(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
