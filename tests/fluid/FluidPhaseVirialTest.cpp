// Virial coefficients, ideal-gas limit, properties grid and disequilibrated liquid of the van der
// Waals fluid against its closed forms: Z = 1/(1 - b/V) - a/(R T V) = 1 + B/V + C/V^2 + ... with
// B = b - a/(R T) and C = b^2, so that B vanishes at the Boyle temperature a/(R b) = 27/8 Tc.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/TestFluids.h"
#include "fluid/VanDerWaalsEquilibria.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/platform/NumberFormat.h"

using namespace kaldux;
using testfluids::R;
using testfluids::VanDerWaals;
using testfluids::VanDerWaalsClosedForm;

namespace {

const VanDerWaalsClosedForm cf;
const testfluids::VanDerWaalsCritical kCritical = testfluids::vanDerWaalsCritical(cf.a, cf.b);

double secondVirial(double T) { return cf.b - cf.a / (R * T); }  // m3/mol

// The value printed after "label" on the standard output.
double printedValue(const std::string& out, const std::string& label)
{
  const size_t at = out.find(label);
  if (at == std::string::npos)
    return NAN;
  return std::strtod(out.c_str() + at + label.size(), nullptr);
}

}  // namespace

TEST(FluidPhaseVirial, PrintedCoefficientsAreTheVanDerWaalsOnes)
{
  for (double T : {300.0, 650.0, 1500.0, 5000.0}) {
    SCOPED_TRACE(T);
    VanDerWaals fluid;
    testing::internal::CaptureStdout();
    fluid.calculateVirialCoefficients(T);
    const std::string out = testing::internal::GetCapturedStdout();
    const double B = 1e6 * secondVirial(T), C = 1e12 * cf.b * cf.b;
    // six printed digits
    EXPECT_NEAR(printedValue(out, "B0 :"), B, 1e-5 * std::fabs(B));
    EXPECT_NEAR(printedValue(out, "B1 :"), B, 1e-5 * std::fabs(B));
    EXPECT_NEAR(printedValue(out, "C  :"), C, 1e-5 * C);
    EXPECT_NE(out.find(" cm6/mol2\n"), std::string::npos);
    EXPECT_EQ(fluid.V, 100.0);  // the phase ends at V1
  }
}

TEST(FluidPhaseVirial, TableChangesSignAtTheBoyleTemperature)
{
  TempDir dir(true);
  VanDerWaals fluid;
  const double TB = 3.375 * kCritical.Tc;
  const double T1 = std::floor(TB) - 3, T2 = std::floor(TB) + 3;
  fluid.plotVirialCoefficients(T1, T2, 1, "vw");
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("virialvw"));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "IGOR");
  EXPECT_EQ(lines[1],
            "WAVES     Tvw           Pvw          B0vw          B1vw           Cvw         Crvw");
  EXPECT_EQ(lines[2], "BEGIN");
  EXPECT_EQ(lines.back(), "END");

  const auto rows = curvefiles::textRows("virialvw");
  ASSERT_EQ(rows.size(), 7u);
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    ASSERT_EQ(r.size(), 6u);
    const double T = T1 + static_cast<double>(i);
    EXPECT_EQ(r[0], T);
    EXPECT_NEAR(r[1], 1e-5 * cf.P(T, 100), 1e-5 * 1e-5 * cf.P(T, 100));
    // B is small here: compare with an absolute tolerance in cm3/mol
    EXPECT_NEAR(r[3], 1e6 * secondVirial(T), 2e-4);
    EXPECT_NEAR(r[4], 1e12 * cf.b * cf.b, 1e-5 * 1e12 * cf.b * cf.b);
    EXPECT_NEAR(r[5], 1e6 * cf.b, 1e-5 * 1e6 * cf.b);
    // B changes sign between the rows that enclose T_B
    EXPECT_EQ(r[3] > 0, T > TB) << T;
  }
}

TEST(FluidPhaseVirial, IdealGasHasNoVirialCoefficients)
{
  TempDir dir(true);
  testfluids::IdealGas gas;
  gas.plotVirialCoefficients(300, 302, 2, "ig");
  const std::string text = curvefiles::readFile("virialig");
  EXPECT_EQ(text.find("IGOR"), std::string::npos);
  const auto rows = curvefiles::textRows("virialig");
  ASSERT_EQ(rows.size(), 3u);
  for (const auto& r : rows) {
    EXPECT_NEAR(r[2], 0.0, 1e-9);
    // B1 divides the rounding of Z at 100 m3/mol, 2e-16, by (V2 - V1)/V^2: 2e-5 cm3/mol
    EXPECT_NEAR(r[3], 0.0, 5e-5);
    EXPECT_NEAR(r[4], 0.0, 1e-9);
    EXPECT_NEAR(r[5], 0.0, 1e-9);
  }
}

TEST(FluidPhaseVirial, IdealGasLimitTable)
{
  TempDir dir(true);
  const double V = 1.0;  // m3/mol
  {
    VanDerWaals fluid;
    fluid.checkInfiniteVolumes(V, 400, 404.5, 1, "x");
    const std::string text = curvefiles::readFile("infx");
    EXPECT_EQ(text.rfind("IGOR\nX // This file is to check", 0), 0u);
    EXPECT_NE(text.find("X //\t\t * da = A/RT + ln(V) = 0\n\nWAVES     Tx"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 4), "END\n");
    const auto rows = curvefiles::textRows("infx");
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& r : rows) {
      const double T = r[0];
      // a of the residual term plus Z - 1 (the ideal-gas term gives -ln V in fugacity form)
      const double da = -std::log(1 - cf.b / V) + cf.b / (V - cf.b) - 2 * cf.a / (R * T * V);
      EXPECT_EQ(r[1], V);
      // six printed digits, but da in full
      EXPECT_NEAR(r[3], cf.Z(T, V), 1e-6);
      EXPECT_NEAR(r[4], cf.A(T, V), 1e-5 * std::fabs(cf.A(T, V)));
      EXPECT_NEAR(r[5], da, 1e-10 * std::fabs(da));
      EXPECT_NEAR(r[6], std::exp(da), 1e-6);
      const double rcp = cf.lnPhi(T, V) + std::log(cf.Z(T, V));
      EXPECT_NEAR(r[7], rcp, 1e-5 * std::fabs(rcp));
    }
  }
  {
    // any other format: bare rows, no END; the ideal gas has Z = 1 and da = 0
    testfluids::IdealGas gas;
    gas.checkInfiniteVolumes(V, 300, 302, 2, "g");
    const std::string text = curvefiles::readFile("infg");
    EXPECT_EQ(text.find("END"), std::string::npos);
    EXPECT_EQ(text.find("IGOR"), std::string::npos);
    const auto rows = curvefiles::textRows("infg");
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& r : rows) {
      EXPECT_EQ(r[3], 1.0);
      EXPECT_NEAR(r[5], 0.0, 1e-15);
    }
  }
}

TEST(FluidPhaseVirial, TablesRefuseWhatTheyCannotWrite)
{
  TempDir dir(true);
  VanDerWaals fluid;
  // a span of more than a million kelvin, or none at all
  fluid.plotVirialCoefficients(300, 2e6, 2, "a");
  fluid.checkInfiniteVolumes(1, 300, NAN, 2, "a");
  fluid.calculatePropertiesGrid(300, INFINITY, 1e-4, 2e-4, "a");
  // fugacities of a phase without components
  kaldux::FluidPhase empty(0, kVapour, 0);
  empty.checkInfiniteVolumes(1, 300, 301, 2, "b");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

namespace {

// The van der Waals fluid that reports the band 1e-4 < V < 1.5e-4 m3/mol unstable.
class BandedVanDerWaals : public VanDerWaals {
public:
  char isInstable(double, double V) override { return V > 1e-4 && V < 1.5e-4; }
};

// (d alpha/dT)_P by central differences along the isobar, volumes from the cubic.
double dalphaOnIsobar(double T, double V, double h)
{
  const double P = cf.P(T, V);
  auto alpha = [&](double t) {
    const std::vector<double> roots = cf.volumes(t, P);
    double best = roots[0];
    for (double r : roots)
      if (std::fabs(r - V) < std::fabs(best - V))
        best = r;
    return cf.dVdT(t, best) / best;
  };
  return (alpha(T + h) - alpha(T - h)) / (2 * h);
}

}  // namespace

TEST(FluidPhaseVirial, PropertiesGridAgainstClosedForms)
{
  TempDir dir(true);
  BandedVanDerWaals fluid;
  const double T1 = 600, T2 = 700, V1 = 3.3e-5, V2 = 3e-4;  // Tc about 647 K
  fluid.calculatePropertiesGrid(T1, T2, V1, V2, "g");
  const std::vector<std::string> lines = curvefiles::lines(curvefiles::readFile("propg"));
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "IGOR");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "WAVES     Tg           Pg           Vg         rhog          Cvg          Cpg "
                      "      alphag        betag      dalphag ");
  EXPECT_EQ(lines[3], "BEGIN");
  EXPECT_EQ(lines.back(), "END");

  // every temperature row ends with a break row
  const auto all = curvefiles::textRows("propg");
  ASSERT_FALSE(all.empty());
  EXPECT_TRUE(std::isnan(all.back()[0]));
  std::vector<double> temperatures;
  bool afterBreak = true;
  for (const auto& r : all) {
    ASSERT_EQ(r.size(), 9u);
    if (std::isnan(r[0])) {
      for (double x : r)
        EXPECT_TRUE(std::isnan(x));
      afterBreak = true;
      continue;
    }
    if (temperatures.empty() || temperatures.back() != r[0]) {
      EXPECT_TRUE(afterBreak) << "no break row before " << r[0];
      temperatures.push_back(r[0]);
    }
    afterBreak = false;
  }
  ASSERT_EQ(temperatures.size(), 21u);
  for (size_t i = 0; i < temperatures.size(); ++i)
    EXPECT_EQ(temperatures[i], T1 + 5.0 * static_cast<double>(i));

  size_t rowsSeen = 0, subcritical = 0, derivativesChecked = 0;
  double previousV = 0, previousT = 0;
  for (const auto& r : curvefiles::textRows("propg")) {
    if (std::isnan(r[0])) {
      previousV = 0;
      continue;
    }
    const double T = r[0], V = 1e-6 * r[2];
    ++rowsSeen;
    EXPECT_FALSE(V > 1e-4 && V < 1.5e-4) << "row in the band the model calls unstable";
    EXPECT_LE(cf.dPdV(T, V), 0.0);
    // the row's V carries six digits: a value must lie between its closed forms at the ends
    // of the printed volume's last digit, widened by its own sixth digit
    const double unit = std::pow(10.0, std::floor(std::log10(r[2])) - 5);
    const double Vlo = 1e-6 * (r[2] - unit / 2), Vhi = 1e-6 * (r[2] + unit / 2);
    auto expectPrinted = [&](const char* what, double printed, auto q) {
      const double a = q(Vlo), b = q(Vhi);
      const double tol = 5e-6 * std::fabs(printed) + 1e-12;
      EXPECT_GE(printed, std::fmin(a, b) - tol) << what << " at " << T << " K, " << r[2];
      EXPECT_LE(printed, std::fmax(a, b) + tol) << what << " at " << T << " K, " << r[2];
    };
    expectPrinted("P", r[1], [&](double v) { return 1e-5 * cf.P(T, v); });
    expectPrinted("rho", r[3], [&](double v) { return cf.M / v; });
    expectPrinted("Cv", r[4], [&](double) { return cf.Cv() / cf.M; });
    expectPrinted("Cp", r[5], [&](double v) { return cf.Cp(T, v) / cf.M; });
    expectPrinted("alpha", r[6], [&](double v) { return cf.dVdT(T, v) / v; });
    expectPrinted("beta", r[7], [&](double v) { return -1e5 / (v * cf.dPdV(T, v)); });
    // the isobar's derivative where two steps agree (not next to the spinodal)
    const double d1 = dalphaOnIsobar(T, 1e-6 * r[2], 1e-3), d2 = dalphaOnIsobar(T, 1e-6 * r[2], 1e-4);
    if (std::fabs(d1 - d2) < 1e-6 * std::fabs(d1)) {
      ++derivativesChecked;
      expectPrinted("dalpha", r[8], [&](double v) { return dalphaOnIsobar(T, v, 1e-3); });
    }
    if (T < kCritical.Tc)
      ++subcritical;
    // within a run of stable points the volume step stays in [1e-8, 1e-6] m3/mol
    if (previousV > 0 && T == previousT) {
      EXPECT_GE(V - previousV, 1e-8 * (1 - 1e-4));
      EXPECT_LE(V - previousV, 1e-6 * (1 + 1e-4));
    }
    previousV = V;
    previousT = T;
  }
  EXPECT_GT(rowsSeen, 100u);
  EXPECT_GT(derivativesChecked, rowsSeen / 2);
  EXPECT_GT(subcritical, 0u);
}

TEST(FluidPhaseVirial, PropertiesGridBreakRows)
{
  TempDir dir(true);
  // above Tc only the band is unstable: stable run, one break, stable run, closing break
  BandedVanDerWaals fluid;
  fluid.calculatePropertiesGrid(700, 700, 8e-5, 2e-4, "b");
  const std::string text = curvefiles::readFile("propb");
  const std::string nanRow = "         nan          nan          nan          nan          nan "
                             "         nan          nan          nan          nan\n";
  std::vector<bool> pattern;
  for (const auto& r : curvefiles::textRows("propb"))
    if (pattern.empty() || pattern.back() != std::isnan(r[0]) || std::isnan(r[0]))
      pattern.push_back(std::isnan(r[0]));
  EXPECT_EQ(pattern, (std::vector<bool>{false, true, false, true}));
  EXPECT_NE(text.find(nanRow + "END\n"), std::string::npos);

  // a row that starts in the unstable band begins with one break row
  fluid.calculatePropertiesGrid(700, 700, 1.2e-4, 2e-4, "c");
  const auto rows = curvefiles::textRows("propc");
  ASSERT_GE(rows.size(), 3u);
  EXPECT_TRUE(std::isnan(rows[0][0]));
  EXPECT_FALSE(std::isnan(rows[1][0]));

  // volumes where the step no longer moves V: each row ends at its first node (each of the
  // 2001 temperatures once wrote a million identical nodes)
  testing::internal::CaptureStderr();
  fluid.calculatePropertiesGrid(700, 10700, 1e12, 2e12, "e");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("the step no longer moves V"),
            std::string::npos);
  EXPECT_LE(curvefiles::textRows("prope").size(), 2 * 2001u);

  // T2 < T1: the header and END only
  fluid.calculatePropertiesGrid(700, 600, 8e-5, 2e-4, "d");
  EXPECT_EQ(curvefiles::readFile("propd").substr(0, 5), "IGOR\n");
  EXPECT_TRUE(curvefiles::textRows("propd").empty());
  EXPECT_EQ(curvefiles::lines(curvefiles::readFile("propd")).back(), "END");
}

TEST(FluidPhaseVirial, DisequilibratedLiquid)
{
  // a small covolume, so that the start (373.15 K, 1.8e-5 m3/mol) lies in the liquid
  const double a = 0.25, b = 1.6e-5;
  VanDerWaalsClosedForm form;
  form.a = a;
  form.b = b;
  VanDerWaals fluid(kVapour, a, b);
  testing::internal::CaptureStdout();
  fluid.calculateDisequilibratedLiquid(373.15, 1);
  const std::string out = testing::internal::GetCapturedStdout();

  const double Vv = form.volumes(373.15, 2e5).back();
  const double Gt = form.G(373.15, Vv) + 17000;
  EXPECT_NEAR(printedValue(out, "Vapour mu :"), Gt, 1e-6);
  EXPECT_NE(out.find(" P : 2.000000\n"), std::string::npos);
  EXPECT_EQ(out.find("No convergence"), std::string::npos);
  EXPECT_EQ(fluid.phaseKind, kLiquid);
  EXPECT_NEAR(form.P(fluid.T, fluid.V), 2e5, 1e-3);
  EXPECT_NEAR(form.G(fluid.T, fluid.V), Gt, 1e-6);
  EXPECT_LT(form.dPdV(fluid.T, fluid.V), 0.0);
  EXPECT_LT(fluid.V, 2 * b);
  EXPECT_NEAR(printedValue(out, "Liquid mu"), Gt, 1e-5);
  EXPECT_NE(out.find(formatC("T %.2f P 2.00\n", fluid.T)), std::string::npos);

  // the default fluid's covolume is above the start volume: no convergence, the state printed
  VanDerWaals water;
  testing::internal::CaptureStdout();
  water.calculateDisequilibratedLiquid(373.15, 1);
  const std::string failed = testing::internal::GetCapturedStdout();
  EXPECT_NE(failed.find("No convergence\nT "), std::string::npos);
  EXPECT_NE(failed.find("Liquid mu"), std::string::npos);
}
