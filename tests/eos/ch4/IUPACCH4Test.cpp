#include "kaldux/eos/ch4/IUPACCH4.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "eos/ModelCheck.h"
#include "kaldux/eos/DeviationGrid.h"
#include "kaldux/eos/ch4/DuanCH4.h"
#include "kaldux/eos/ch4/IUPAC1.h"
#include "kaldux/eos/ch4/IUPAC1ID.h"
#include "water/WaterModelCheck.h"

using namespace kaldux;

namespace {

TEST(IUPACCH4, NewModel)
{
  for (int kind : {kVapour, kLiquid, kVapourFromStart}) {
    SCOPED_TRACE(kind);
    IUPACCH4 methane(kind);
    eostest::expectNewModel(methane, kind,
                            {"IUPAC CH4", "CH4", 0.016, 3.5e-5, 3e-4, 192.0, 9e-5, 100.0, 1,
                             true});
    EXPECT_NE(dynamic_cast<IUPAC1*>(methane.interactions[0]), nullptr);
    EXPECT_NE(dynamic_cast<IUPAC1ID*>(methane.idealInteraction), nullptr);
    EXPECT_EQ(methane.nAdded, 1);
  }
}

// Setzmann and Wagner (1991): methane at 300 K and 1 bar has 0.6442 kg/m3. The equation gives
// Z = 0.998366 there, 0.64251 kg/m3 with the model's 0.016 kg/mol, 0.64424 with 0.016043.
TEST(IUPACCH4, GasDensity)
{
  IUPACCH4 methane(kVapour);
  methane.temperature(300);
  methane.pressure(1.0);
  methane.calculate_molar_volume();
  ASSERT_EQ(methane.errorflag, 0);
  EXPECT_NEAR(methane.Z, 0.998366, 5e-7);
  EXPECT_NEAR(0.016 / methane.V, 0.64251, 5e-6);
  EXPECT_NEAR(0.016043 / methane.V, 0.6442, 0.0005 * 0.6442);
}

// The equation's critical point (computed, to 1e-6), some 0.75 K and 1 bar above methane's
// 190.564 K and 45.99 bar (Setzmann and Wagner 1991).
TEST(IUPACCH4, CriticalPoint)
{
  IUPACCH4 methane(kLiquid);
  watertest::expectCriticalPoint(methane, {191.31363, 87.609789, 47.020055}, 1e-6);
}

// The known fault of the coefficients: at the normal boiling point, 111.667 K, methane boils
// at 1.01325 bar with a liquid of about 423 kg/m3; the equation's coexistence there is at
// 0.441 bar with a liquid of 454 kg/m3 (computed), made again from scratch. Only with the
// published coefficients would the pressure come within 0.5 % of 1.01325 bar.
TEST(IUPACCH4, LiquidDepartsFromMethane)
{
  IUPACCH4 methane(kLiquid);
  methane.temperature(111.667);
  methane.Vl0 = 0.016 / 430;
  methane.Vv0 = 0.016 / 1.8;
  methane.calculate_saturation_pressure();
  ASSERT_EQ(methane.errorflag, 0);
  EXPECT_NEAR(methane.P * 1e-5, 0.441315, 5e-6);
  EXPECT_NEAR(0.016 / methane.Vl, 453.733, 5e-3);
  eostest::expectCoexistence(methane, 1e-7, methane.P);
  EXPECT_GT(std::fabs(methane.P * 1e-5 - 1.01325), 0.005 * 1.01325);
  // the compressed liquid turns unstable: the pressure peaks near 535 kg/m3 and is negative
  // at 570 kg/m3
  const auto pressureAt = [&](double rho) {
    methane.volume(0.016 / rho);
    methane.calculate_pressure();
    return methane.P;
  };
  EXPECT_GT(pressureAt(535), pressureAt(520));
  EXPECT_GT(pressureAt(535), pressureAt(550));
  EXPECT_LT(pressureAt(570), 0.0);
}

// --- The comparison grid -------------------------------------------------------------------

std::vector<std::string> linesOf(const std::string& out)
{
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

std::vector<double> numbersOf(const std::string& line)
{
  std::vector<double> values;
  std::istringstream in(line);
  for (double v; in >> v;)
    values.push_back(v);
  return values;
}

// Against itself: the header and 43 lines of a pressure and twenty zeros.
TEST(IUPACCH4, ComparisonWithItself)
{
  IUPACCH4 methane(kLiquid);
  testing::internal::CaptureStdout();
  methane.compareWithIUPAC(&methane);
  const std::vector<std::string> lines = linesOf(testing::internal::GetCapturedStdout());
  ASSERT_EQ(lines.size(), 44u);
  EXPECT_EQ(lines[0].rfind("P(bar)\\ T(\xA1" "C)           0          100 ", 0), 0u)
      << lines[0];
  EXPECT_EQ(numbersOf(lines[0].substr(lines[0].rfind(')') + 1)).size(), 10u);
  for (int k = 0; k < kGridPressureCount; ++k) {
    const std::vector<double> v = numbersOf(lines[static_cast<size_t>(k + 1)]);
    ASSERT_EQ(v.size(), 21u) << lines[static_cast<size_t>(k + 1)];
    EXPECT_EQ(v[0], gridPressure(k));
    for (size_t i = 1; i < v.size(); ++i)
      EXPECT_EQ(v[i], 0.0) << gridPressure(k) << " bar, column " << i;
  }
}

// Against the Duan-Moller-Weare methane every cell is printed, in the "C" locale whatever the
// program's: for each temperature the deviations of the volume and of the fugacity coefficient
// solved at that point.
TEST(IUPACCH4, ComparisonWithDuan)
{
  IUPACCH4 iupac(kLiquid);
  DuanCH4 duan(kLiquid);
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // may be missing; the test holds either way
  testing::internal::CaptureStdout();
  iupac.compareWithIUPAC(&duan);
  const std::string out = testing::internal::GetCapturedStdout();
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(out.find(','), std::string::npos);
  const std::vector<std::string> lines = linesOf(out);
  ASSERT_EQ(lines.size(), 44u);
  for (size_t k = 1; k < lines.size(); ++k) {
    const std::vector<double> v = numbersOf(lines[k]);
    ASSERT_EQ(v.size(), 21u) << lines[k];
    for (double d : v)
      EXPECT_TRUE(std::isfinite(d)) << lines[k];
  }
  // 500 bar and 100 degrees C
  IUPACCH4 a(kLiquid);
  DuanCH4 b(kLiquid);
  for (FluidPhase* m : {static_cast<FluidPhase*>(&a), static_cast<FluidPhase*>(&b)}) {
    m->pressure(500);
    m->temperature(373.15);
    m->calculate_molar_volume();
    m->calculate_fugacities();
  }
  const double dV = 100 * (b.V - a.V) / a.V;
  const double dphi = 100 * (b.fugcoef[0] - a.fugcoef[0]) / a.fugcoef[0];
  const std::vector<double> row = numbersOf(lines[8]);
  ASSERT_EQ(row[0], 500.0);
  EXPECT_NEAR(row[3], dV, 5e-6 * std::fabs(dV) + 1e-9);
  EXPECT_NEAR(row[4], dphi, 5e-6 * std::fabs(dphi) + 1e-9);
}

}  // namespace
