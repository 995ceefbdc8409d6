// The brine density-model base: salt data, mean molar mass, the pressure solve and the curve
// writers, on a fixture model whose density is a closed form of T, P and m.
#include "kaldux/water/DensityModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "kaldux/platform/NumberFormat.h"

using namespace kaldux;

namespace {

// rho = 1000 + 0.5 P (bar) + 30 m - 0.2 (T - 300) kg/m3, or a constant 1000 kg/m3 (no
// pressure has any other density); errorflag 1 at the temperature failAt, and no density
// other than 0 at noDensityAt. Records T and P (bar) of every evaluation.
class FixtureBrine : public DensityModel {
public:
  double calculate_density() override
  {
    pressures.push_back(P * 1e-5);
    evaluations.emplace_back(T, P * 1e-5);
    density = flat ? 1000 : 1000 + 0.5 * P * 1e-5 + 30 * molal - 0.2 * (T - 300);
    if (T == noDensityAt)
      density = 0;
    if (T == failAt)
      errorflag = 1;
    V = meanMolarMass / density;
    specificVolume = 1 / density;
    Vphi = 17;
    return density;
  }
  bool flat = false;
  double failAt = -1;
  double noDensityAt = -1;
  std::vector<double> pressures;
  std::vector<std::pair<double, double>> evaluations;
};

// The column of a curve file's rows.
std::vector<double> column(const std::string& path, size_t k)
{
  std::vector<double> out;
  for (const auto& row : curvefiles::textRows(path))
    out.push_back(row.at(k));
  return out;
}

}  // namespace

TEST(DensityModel, SaltDataByType)
{
  struct Case {
    DM_SystemType type;
    double M, nuM, nuX, zM;
  };
  const Case cases[] = {{DM_NaCl, 0.058443, 1, 1, 1},  {DM_LiCl, 0.042394, 1, 1, 1},
                        {DM_CaCl2, 0.110986, 1, 2, 2}, {DM_KCl, 0.074551, 1, 1, 1},
                        {DM_MgCl2, 0.095236, 1, 2, 2}, {DM_SrCl2, 0.158536, 1, 2, 2},
                        {DM_BaCl2, 0.206286, 1, 2, 2}, {DM_NaClSpivey, 0.058443, 1, 1, 1}};
  DensityModel model;
  EXPECT_EQ(model.systemType, DM_NaCl);
  EXPECT_EQ(model.errorflag, 0);
  for (const Case& c : cases) {
    model.setSystemType(c.type);
    EXPECT_EQ(model.systemType, c.type);
    EXPECT_EQ(model.saltMolarMass, c.M) << c.type;
    EXPECT_EQ(model.nu_M, c.nuM) << c.type;
    EXPECT_EQ(model.nu_X, c.nuX) << c.type;
    EXPECT_EQ(model.nu, c.nuM + c.nuX) << c.type;
    EXPECT_EQ(model.z_M, c.zM) << c.type;
    EXPECT_EQ(model.z_X, -1) << c.type;
  }
  // an unknown type is stored and keeps the salt of the previous one
  model.setSystemType(DM_BaCl2);
  model.setSystemType(static_cast<DM_SystemType>(9));
  EXPECT_EQ(model.systemType, 9);
  EXPECT_EQ(model.saltMolarMass, 0.206286);
  EXPECT_EQ(model.nu_X, 2);
}

// x = Mw m/(1 + Mw m) of the salt, the rest water.
TEST(DensityModel, MeanMolarMass)
{
  DensityModel model;
  model.molality(0);
  EXPECT_EQ(model.meanMolarMass, 0.018015268);
  model.molality(1);
  EXPECT_NEAR(model.meanMolarMass, 0.0187306958, 5e-11);
  EXPECT_EQ(model.molal, 1);
  EXPECT_EQ(model.calculate_density(), 0);  // the base has no density
}

TEST(DensityModel, PressureOfAGivenDensity)
{
  FixtureBrine brine;
  brine.temperature(300);
  brine.molality(1);
  brine.pressure(100);
  brine.calculate_pressure(1080);  // 1000 + 0.5 P + 30 at 100 bar
  EXPECT_EQ(brine.errorflag, 0);
  EXPECT_NEAR(brine.P, 1e7, 1e-2);
  EXPECT_NEAR(brine.density, 1080, 1e-9);
  EXPECT_DOUBLE_EQ(brine.pressures.front(), 100);  // from the current pressure

  // no pressure gives the density: reported, 100 bar and errorflag 1
  brine.flat = true;
  brine.pressure(300);
  testing::internal::CaptureStderr();
  brine.calculate_pressure(1080);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("DensityModel: failed to calculate pressure for T=300.000000 K"),
            std::string::npos)
      << err;
  EXPECT_EQ(brine.errorflag, 1);
  EXPECT_EQ(brine.P, 1e7);
}

// The variable runs from the start in steps up to the end, the end always the last point.
TEST(DensityModel, CurvePoints)
{
  TempDir dir(true);
  FixtureBrine brine;
  struct Case {
    double m0, m1;
    std::vector<double> molalities;
  };
  const Case cases[] = {{0, 0.12, {0, 0.05, 0.1, 0.12}},
                        {0, 0.1, {0, 0.05, 0.1}},
                        {0, 0.4, {0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4}},
                        {0.3, 0.1, {0.1}}};  // a start beyond the end: the end alone
  for (const Case& c : cases) {
    brine.calculate_isotherm_isobar(300, 10, c.m0, c.m1, 1, "i");
    const std::vector<double> m = column("resi.txt", 2);
    ASSERT_EQ(m.size(), c.molalities.size()) << c.m1;
    for (size_t k = 0; k < m.size(); ++k)
      EXPECT_NEAR(m[k], c.molalities[k], 1e-9) << c.m1;
  }
  // the pressure curve: the loop pressure in its column, -100 ... 1000 bar
  brine.test(2);
  const auto rows = curvefiles::textRows("res0.txt");
  ASSERT_EQ(rows.size(), 1101u);
  EXPECT_EQ(rows.front()[1], -100);
  EXPECT_EQ(rows.back()[1], 1000);
  EXPECT_EQ(rows.back()[0], 573.15);
  EXPECT_EQ(rows.back()[2], 4);
  EXPECT_NEAR(rows.back()[3], 1000 + 500 + 120 - 0.2 * 273.15, 1e-6);
  EXPECT_EQ(rows.back().size(), 5u);
}

TEST(DensityModel, CurveFiles)
{
  TempDir dir(true);
  FixtureBrine brine;
  brine.calculate_isobar(2, 50, 300, 302.5, 1, "b");
  using namespace curvefiles;
  const std::vector<std::string> text = lines(readFile("resb.txt"));
  ASSERT_EQ(text.size(), 3u + 4u + 1u);
  EXPECT_EQ(text[0], "IGOR");
  EXPECT_EQ(text[1], "WAVES     Tb           Pb           mb         rhob           Vb        Vphib ");
  EXPECT_EQ(text[2], "BEGIN");
  brine.molality(2);
  EXPECT_EQ(text[3], formatC("  300.000000    50.000000     2.000000  1085.000000 %12lf    17.000000",
                             1e6 * brine.meanMolarMass / 1085));
  EXPECT_EQ(text.back(), "END");
  EXPECT_EQ(column("resb.txt", 0), (std::vector<double>{300, 301, 302, 302.5}));

  // five waves, a blank before each line end
  brine.calculate_rho_P_curves(300, 0, 1, 2, 1, "p");
  const std::vector<std::string> five = lines(readFile("resp.txt"));
  EXPECT_EQ(five[1], "WAVES     Tp           Pp           mp         rhop           Vp ");
  EXPECT_EQ(five[3].back(), ' ');

  // points that fail are skipped, on every curve
  brine.failAt = 301;
  brine.calculate_isobar(2, 50, 300, 302, 1, "f");
  EXPECT_EQ(column("resf.txt", 0), (std::vector<double>{300, 302}));
  brine.calculate_rho_P_curves(301, 0, 1, 3, 1, "g");
  EXPECT_EQ(column("resg.txt", 1), (std::vector<double>{}));
  brine.calculate_rho_P_curves(300, 0, 1, 3, 1, "h");
  EXPECT_EQ(column("resh.txt", 1), (std::vector<double>{1, 2, 3}));

  // other formats compute and write nothing
  brine.failAt = -1;
  brine.pressures.clear();
  brine.calculate_isobar(2, 50, 300, 305, 2, "n");
  EXPECT_EQ(brine.pressures.size(), 6u);
  EXPECT_FALSE(std::filesystem::exists("resn.txt"));
}

TEST(DensityModel, CurveInputsThatCannotBeWritten)
{
  TempDir dir(true);
  FixtureBrine brine;
  std::filesystem::create_directory("resd.txt");
  struct Case {
    const char* what;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"a file that cannot be opened", [&] { brine.calculate_isobar(1, 1, 300, 301, 1, "d"); }},
      {"a suffix that leaves the directory",
       [&] { brine.calculate_isobar(1, 1, 300, 301, 1, "/../x"); }},
      {"a range too long to finish", [&] { brine.calculate_isobar(1, 1, 0, 1e12, 1, "l"); }},
      {"a start that is no number", [&] { brine.calculate_rho_P_curves(300, 1, std::nan(""), 1, 1, "q"); }},
  };
  for (const Case& c : cases) {
    brine.pressures.clear();
    testing::internal::CaptureStderr();
    c.call();
    EXPECT_NE(testing::internal::GetCapturedStderr(), "") << c.what;
    EXPECT_TRUE(brine.pressures.empty()) << c.what;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

// The isochor solves the pressure at each temperature from the last point's pressure, and
// from 100 bar after a failed solve; format 6 gives T and P of the solved points.
TEST(DensityModel, Isochor)
{
  TempDir dir(true);
  FixtureBrine brine;
  CurveArray array;
  brine.calculate_isochor(0, 1050, 0, 300, 302, 6, nullptr, &array);
  ASSERT_EQ(array.size(), 6u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(array[2 * k], 300 + k);
    EXPECT_NEAR(array[2 * k + 1], 100 + 0.4 * k, 1e-6);  // 0.5 P = 50 + 0.2 (T - 300)
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  // no solution at 301 K: skipped, and the solve at 302 K starts from 100 bar again, where
  // 301 K started from the 200 bar of 300 K
  brine.noDensityAt = 301;
  brine.evaluations.clear();
  array.clear();
  testing::internal::CaptureStderr();
  brine.calculate_isochor(0, 1100, 0, 300, 302, 6, nullptr, &array);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  ASSERT_EQ(array.size(), 4u);
  EXPECT_EQ(array[0], 300);
  EXPECT_NEAR(array[1], 200, 1e-6);
  EXPECT_EQ(array[2], 302);
  auto firstPressureAt = [&](double T) {
    for (const auto& [t, p] : brine.evaluations)
      if (t == T)
        return p;
    return std::nan("");
  };
  EXPECT_DOUBLE_EQ(firstPressureAt(300), 100);
  EXPECT_NEAR(firstPressureAt(301), 200, 1e-6);
  EXPECT_DOUBLE_EQ(firstPressureAt(302), 100);

  // mode 1: the target is a molar volume in cm3/mol
  brine.noDensityAt = -1;
  brine.molality(1);
  const double target = brine.meanMolarMass / 1110 * 1e6;
  array.clear();
  brine.calculate_isochor(1, target, 1, 300, 300, 6, nullptr, &array);
  ASSERT_EQ(array.size(), 2u);
  EXPECT_NEAR(array[1], 160, 1e-6);  // 1000 + 0.5 P + 30 = 1110

  // a mode with no target computes nothing and fails
  brine.errorflag = 0;
  brine.evaluations.clear();
  array.clear();
  testing::internal::CaptureStderr();
  brine.calculate_isochor(1, 1000, 2, 300, 305, 6, nullptr, &array);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(brine.errorflag, 1);
  EXPECT_TRUE(array.empty());
  EXPECT_TRUE(brine.evaluations.empty());
}

// The self-tests: the state line and the pressure of a density.
TEST(DensityModel, SelfTests)
{
  FixtureBrine brine;
  testing::internal::CaptureStdout();
  brine.test(1);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("T          550 (K)  P          800 (bar)  m            4 (molal)  d  ", 0),
            0u)
      << out;
  EXPECT_NE(out.find("(dm3/kg) \n"), std::string::npos);
  testing::internal::CaptureStdout();
  brine.test(3);
  out = testing::internal::GetCapturedStdout();
  // 992.946 = 1000 + 0.5 P + 120 - 50.03
  EXPECT_NEAR(curvefiles::numbers(out.substr(out.find(" P ") + 3))[0], 2 * (992.946 - 1069.97),
              1e-6)
      << out;
  testing::internal::CaptureStdout();
  brine.test(4);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
