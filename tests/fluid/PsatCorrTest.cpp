#include "kaldux/fluid/PsatCorr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.h"

using namespace kaldux;

namespace {

void writeComponent(const std::string& name, const std::string& text)
{
  std::filesystem::create_directories("compo");
  std::ofstream("compo/" + name) << text;
}

}  // namespace

TEST(PsatCorr, BaseAndNames)
{
  PsatCorr base;
  EXPECT_EQ(base.name, "PsatCorr");
  EXPECT_EQ(base.Psat(300), 0.0);
  EXPECT_EQ(base.Tsat(1e5), 0.0);
  EXPECT_TRUE(base.component.empty());
  base.set_component("H2O");
  EXPECT_EQ(base.component, "H2O");
  EXPECT_EQ(Clapeyron().name, "Clapeyron");
  EXPECT_EQ(Antoine().name, "Antoine");
}

// ln P linear in 1/T through the boiling and the critical point of CO2.
TEST(PsatCorr, ClapeyronThroughTwoPoints)
{
  Clapeyron c;
  c.set_constants(304.21, 7382500, 185, 101325);
  EXPECT_NEAR(c.Psat(185), 101325, 1e-8 * 101325);
  EXPECT_NEAR(c.Psat(304.21), 7382500, 1e-8 * 7382500);
  EXPECT_NEAR(c.Tsat(7382500), 304.21, 1e-9 * 304.21);
  EXPECT_NEAR(c.Tsat(101325), 185, 1e-9 * 185);
  // halfway in 1/T the pressure is the geometric mean of the two
  const double Tmid = 2 / (1 / 185.0 + 1 / 304.21);
  EXPECT_NEAR(c.Psat(Tmid), std::sqrt(101325 * 7382500.0), 1e-9 * 864900);
  for (double T : {150.0, 220.0, 280.0, 350.0})
    EXPECT_NEAR(c.Tsat(c.Psat(T)), T, 1e-9 * T) << T;
}

// log10 P(mmHg) = A - B/(t + C), n-butane: normal boiling point 272.66 K.
TEST(PsatCorr, AntoineOfNormalButane)
{
  Antoine a;
  a.set_constants(6.80896, 935.86, 238.73);
  const double Tb = 935.86 / (6.80896 - std::log10(760.0)) - 238.73 + 273.15;
  EXPECT_NEAR(Tb, 272.66, 0.005);
  EXPECT_NEAR(a.Tsat(101325), Tb, 1e-10 * Tb);
  EXPECT_NEAR(a.Psat(Tb), 101325, 1e-8 * 101325);
  // at 0 °C: 10^(6.80896 - 935.86/238.73) mmHg
  const double P0 = std::pow(10.0, 6.80896 - 935.86 / 238.73) * 101325 / 760;
  EXPECT_NEAR(a.Psat(273.15), P0, 1e-10 * P0);
  EXPECT_NEAR(P0, 103205, 1);  // 774.1 mmHg, about 1.03 bar
  // below the range of the correlation, t + C < 0
  EXPECT_EQ(a.Psat(273.15 - 239), 1e-20);
  // the exponent is clamped: a finite pressure for any finite temperature
  a.set_constants(300, 1, 0);
  EXPECT_EQ(a.Psat(1000), std::exp(500.0) * 101325 / 760);
  a.set_constants(-300, 1, 0);
  EXPECT_EQ(a.Psat(1000), std::exp(-100.0) * 101325 / 760);
}

// Keywords it knows are read wherever they stand, a later value wins, anything else is passed
// over; a constant the file does not give keeps its value.
TEST(PsatCorr, ClapeyronReadsTheComponentFile)
{
  TempDir dir(true);
  writeComponent("H2O", "Tc 647.096 Pc 22064000 omega 0.344 Vc 5.6e-5 comment words\n"
                        "Tb 373.15\n  Pb\t101325 Tc 647.1\n");
  Clapeyron c;
  testing::internal::CaptureStdout();
  c.set_component("H2O");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Parameters (Tc,Pc,Tb,Pb) : 647.1 220.64 373.15 1.01325\n");
  EXPECT_EQ(c.Tc, 647.1);
  EXPECT_EQ(c.Pc, 22064000);
  EXPECT_EQ(c.Tb, 373.15);
  EXPECT_EQ(c.Pb, 101325);
  EXPECT_EQ(c.component, "H2O");

  // a file without Pb and Tb keeps the earlier ones and says so; the file is read again each
  // time
  writeComponent("H2O", "Tc 640 Pc 2.2e7 Tb");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  c.set_component("H2O");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "No value of Tb in the file compo/H2O: Tb stays 373.15\n"
            "No value of Pb in the file compo/H2O: Pb stays 101325\n");
  EXPECT_EQ(c.Tc, 640);
  EXPECT_EQ(c.Pc, 2.2e7);
  EXPECT_EQ(c.Tb, 373.15);
  EXPECT_EQ(c.Pb, 101325);
  EXPECT_NEAR(c.Psat(373.15), 101325, 1e-6);
}

TEST(PsatCorr, AntoineReadsTheComponentFile)
{
  TempDir dir(true);
  writeComponent("butane", "Tc 425.1 Antoine 6.80896 935.86 238.73 omega 0.2");
  writeComponent("propane", "Tc 369.8 Pc 4248000 omega 0.152");
  Antoine a;
  testing::internal::CaptureStdout();
  a.set_component("butane");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Antoine coefficients : 6.80896 935.86 238.73\n");
  EXPECT_NEAR(a.Tsat(101325), 272.66, 0.005);

  // a missing key is reported and the coefficients stay
  testing::internal::CaptureStderr();
  a.set_component("propane");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "No Antoine coefficients has\tbeen found.\n");
  EXPECT_EQ(a.component, "propane");
  EXPECT_EQ(a.A, 6.80896);
  EXPECT_EQ(a.B, 935.86);
  EXPECT_EQ(a.C, 238.73);
}

// A missing file and a name that is no plain file name change no constant.
TEST(PsatCorr, MissingFilesAndRefusedNames)
{
  TempDir dir(true);
  std::filesystem::create_directories("secret");
  std::ofstream("secret/x") << "Tc 1 Pc 1 Tb 1 Pb 1 Antoine 1 1 1";
  Clapeyron c;
  c.set_constants(304.21, 7382500, 185, 101325);
  Antoine a;
  a.set_constants(6.80896, 935.86, 238.73);

  testing::internal::CaptureStderr();
  c.set_component("N2");
  a.set_component("N2");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "File compo/N2 not found\nFile compo/N2 not found\n");
  EXPECT_EQ(c.component, "N2");

  for (const char* name : {"../secret/x", "..", "/etc/passwd", "x\ny"}) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    c.set_component(name);
    a.set_component(name);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << name;
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Component name refused"),
              std::string::npos)
        << name;
    EXPECT_EQ(c.Tc, 304.21);
    EXPECT_EQ(c.Pb, 101325);
    EXPECT_EQ(a.A, 6.80896);
  }
}
