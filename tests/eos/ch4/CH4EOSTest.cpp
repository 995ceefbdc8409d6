#include "kaldux/eos/ch4/CH4EOS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "kaldux/eos/ch4/DuanCH4.h"
#include "kaldux/eos/ch4/IUPACCH4.h"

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

// The comparison with Vennix's fourteen volumes (224 to 267 K): each solved line's deviation is
// its volumes', and the IUPAC methane keeps within 1.1 % of them on average. The
// Duan-Moller-Weare methane covers 273.15 K and above only: every line says "failed" and no
// mean is formed (before, it printed volumes of 0 and -100 % for refused states).
TEST(CH4EOS, VennixComparison)
{
  IUPACCH4 iupac(kLiquid);
  testing::internal::CaptureStdout();
  CH4EOS::compareVennixData(&iupac);
  std::string out = testing::internal::GetCapturedStdout();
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
  EXPECT_EQ(line.rfind("AADP ", 0), 0u) << line;
  EXPECT_NEAR(std::stod(line.substr(5)), sum / count, 1e-5);
  EXPECT_LT(sum / count, 1.1);

  DuanCH4 duan(kLiquid);
  testing::internal::CaptureStdout();
  CH4EOS::compareVennixData(&duan);
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("T       -49.32\tP        38.48\tVcalc       failed\tVexp          392\t"
                      "Dev(%)            -\n",
                      0),
            0u)
      << out;
  size_t failed = 0;
  for (size_t at = out.find("failed"); at != std::string::npos; at = out.find("failed", at + 1))
    ++failed;
  EXPECT_EQ(failed, 14u);
  EXPECT_NE(out.find("\nAADP -\n"), std::string::npos);
  testing::internal::CaptureStdout();
  CH4EOS::compareVennixData(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
