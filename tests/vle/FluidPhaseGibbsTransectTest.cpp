// The Gibbs-energy transect of the water-like and CO2-like van der Waals binary (k01 = 0.1) as a
// liquid at 400 K and 300 bar, against its closed form and the identity
// G - x0 G0 - x1 G1 = R T (x0 ln a0 + x1 ln a1) of the Gibbs energy of mixing; a forced volume
// failure and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/VanDerWaalsBinaryClosedForm.h"
#include "vle/CapturedOutput.h"
#include "vle/MixtureFluids.h"

using namespace kaldux;

namespace {

enum { kX0, kX1, kV, kVex, kDPdV, kG, kGex, kFug0, kFug1, kA0, kA1, kG0, kG1, kG2x, kErr, kRow };

constexpr double R = 8.31434, T = 400, P = 300e5;  // J/(mol K), K, Pa

// The liquid whose volume solve fails at x1 = 0.5.
class FailingAtHalf : public mixturefluids::VanDerWaalsMixture {
public:
  FailingAtHalf() : VanDerWaalsMixture(mixturefluids::firstComponents(2), kLiquid) {}
  void calculate_molar_volume() override
  {
    VanDerWaalsMixture::calculate_molar_volume();
    if (std::fabs(x[1] - 0.5) < 1e-9)
      errorflag = 1;
  }
};

std::vector<std::vector<double>> transect(FluidPhase& f, const TempDir& dir, const char* suffix)
{
  capturedoutput::captured([&] { f.calculateGibbsTransect2(T, P * 1e-5, suffix); });
  return curvefiles::textRows(dir.file(std::string("gibbs") + suffix));
}

// The liquid root of the closed form at x1 near V0, by Newton steps on P.
double liquidVolume(const testfluids::BinaryClosedForm& c, double x1, double V0)
{
  double V = V0;
  for (int k = 0; k < 30; ++k)
    V -= (c.P(T, V, x1) - P) / c.dPdV(T, V, x1);
  return V;
}

}  // namespace

// 1001 rows from x1 = 0 to x1 = 1 exactly; each row's volume, stability value and fugacities of
// the closed form (to the six printed digits); "Gex" equal to R T (x0 ln a0 + x1 ln a1) at the
// inner rows and 0 at the ends, where one activity is 0 and one coefficient 0/0.
TEST(FluidPhaseGibbsTransect, LiquidAt400KAnd300Bar)
{
  TempDir dir(true);
  auto f = mixturefluids::waterCO2(kLiquid);
  const auto rows = transect(*f, dir, "t");
  EXPECT_EQ(f->errorflag, 0);
  const std::vector<std::string> lines =
      curvefiles::lines(curvefiles::readFile(dir.file("gibbst")));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "IGOR");
  EXPECT_EQ(curvefiles::words(lines[1]),
            (std::vector<std::string>{"WAVES", "x0t", "x1t", "Vt", "Vext", "dPdVt", "Gt", "Gext",
                                      "fug0t", "fug1t", "a0t", "a1t", "g0t", "g1t", "G2xt",
                                      "errt"}));
  EXPECT_EQ(lines[2], "BEGIN");
  EXPECT_EQ(lines.back(), "END");
  ASSERT_EQ(rows.size(), 1001u);
  EXPECT_EQ(rows.front()[kX1], 0);
  EXPECT_EQ(rows.back()[kX1], 1);
  EXPECT_EQ(rows.back()[kX0], 0);

  const testfluids::BinaryClosedForm c;
  for (size_t k = 0; k < rows.size(); ++k) {
    const std::vector<double>& r = rows[k];
    ASSERT_EQ(r.size(), static_cast<size_t>(kRow));
    SCOPED_TRACE(r[kX1]);
    EXPECT_EQ(r[kErr], 0);
    EXPECT_NEAR(r[kX1], 0.001 * static_cast<double>(k), 1e-9);
    const double x1 = r[kX1], x0 = r[kX0];
    const double V = liquidVolume(c, x1, r[kV] * 1e-6);
    EXPECT_NEAR(r[kV] * 1e-6, V, 5e-6 * V);
    EXPECT_NEAR(r[kDPdV] * 1e5, c.dPdV(T, V, x1), 1e-5 * std::fabs(c.dPdV(T, V, x1)));
    for (int i = 0; i < 2; ++i) {
      const double fugacity = c.fugacity(i, T, V, x1) * 1e-5;
      EXPECT_NEAR(r[kFug0 + i], fugacity, 1e-5 * fugacity + 1e-300);
    }
    if (k == 0 || k + 1 == rows.size()) {
      EXPECT_LT(std::fabs(r[kGex]), 1e-6);
      continue;
    }
    auto d = [&](int i, int j) { return c.derivative(i, j, 0, T, V, x1); };
    const double G2x = d(2, 0) * d(0, 2) - d(1, 1) * d(1, 1);
    EXPECT_NEAR(r[kG2x], G2x, 1e-5 * std::fabs(G2x));
    const double mixing = R * T * (x0 * std::log(r[kA0]) + x1 * std::log(r[kA1]));
    EXPECT_NEAR(r[kGex], mixing, 2e-5 * std::fabs(r[kGex]) + 1e-3);
    EXPECT_NEAR(r[kG0], r[kA0] / x0, 1e-5 * r[kG0]);
    EXPECT_NEAR(r[kG1], r[kA1] / x1, 1e-5 * r[kG1]);
  }
  EXPECT_EQ(rows.front()[kA0], 1);
  EXPECT_EQ(rows.front()[kA1], 0);
  EXPECT_TRUE(std::isnan(rows.front()[kG1]));
  EXPECT_EQ(rows.back()[kA0], 0);
  EXPECT_EQ(rows.back()[kA1], 1);
  EXPECT_TRUE(std::isnan(rows.back()[kG0]));
  EXPECT_NE(lines[3].find(" nan "), std::string::npos) << lines[3];
  // the coefficients of the last row stay in the phase
  EXPECT_NEAR(f->gamma[1], 1, 1e-9);
  EXPECT_TRUE(std::isnan(f->gamma[0]));
}

// A composition whose volume solve fails is written with err 1; the next one starts from the last
// root found and succeeds.
TEST(FluidPhaseGibbsTransect, FailedVolumeSolve)
{
  TempDir dir(true);
  FailingAtHalf f;
  const auto rows = transect(f, dir, "f");
  ASSERT_EQ(rows.size(), 1001u);
  for (size_t k = 0; k < rows.size(); ++k)
    EXPECT_EQ(rows[k][kErr], k == 500 ? 1 : 0) << k;
  EXPECT_NEAR(rows[501][kV], rows[499][kV], 0.01 * rows[499][kV]);
}

// A refused suffix, a file that cannot be created, a phase that is not binary: a message, the
// status flag, nothing written.
TEST(FluidPhaseGibbsTransect, Refusals)
{
  TempDir dir(true);
  std::filesystem::create_directory(dir.file("gibbsd"));  // in the way of the file
  struct Case {
    const char* name;
    int components;
    const char* suffix;
  } cases[] = {{"suffix a/b", 2, "a/b"}, {"a folder in the way", 2, "d"}, {"ternary", 3, "x"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    mixturefluids::VanDerWaalsMixture f(mixturefluids::firstComponents(k.components), kLiquid);
    const auto o =
        capturedoutput::captured([&] { f.calculateGibbsTransect2(T, P * 1e-5, k.suffix); });
    EXPECT_NE(o.err, "");
    EXPECT_EQ(f.errorflag, 1);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("gibbsx")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("gibbsa")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("gibbsd")));
}
