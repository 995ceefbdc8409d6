// Dielectric constant of water: the correlations at 25 degrees C against their closed forms,
// the Born functions of the rows against finite differences of epsilon on the reference
// model, the rows' columns and the grid file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

constexpr double kM = 0.018015268;  // kg/mol
// Molar volume of water at 25 degrees C and 1 bar (0.997047 g/cm3), m3/mol.
constexpr double kV25 = kM / 997.047;

using RowRoutine = double (WaterEOS::*)(double, double, std::FILE*, char);

// The numbers of the one row that the routine writes at (T, V); its epsilon into eps.
std::vector<std::string> rowOf(WaterEOS& water, RowRoutine routine, double T, double V,
                               char recompute, double* eps = nullptr)
{
  std::FILE* file = std::tmpfile();
  const double e = (water.*routine)(T, V, file, recompute);
  if (eps)
    *eps = e;
  std::rewind(file);
  std::string text;
  for (int ch; (ch = std::fgetc(file)) != EOF;)
    text += static_cast<char>(ch);
  std::fclose(file);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  return curvefiles::words(text);
}

double number(const std::string& word)
{
  return std::strtod(word.c_str(), nullptr);
}

}  // namespace

// Bradley and Pitzer: epsilon = eps1000 + C ln((B + P)/(B + 1000)), exactly eps1000 at
// 1000 bar, and (d eps/dP)_T = C/(B + P) agrees with a central difference.
TEST(WaterEOSDielectric, BradleyPitzer)
{
  WaterEOS water(0, kLiquid, 0);
  struct Case {
    double T, P, eps, tol;
  };
  const Case cases[] = {{298.15, 1, 78.38437, 1e-5}, {298.15, 1000, 81.83634, 1e-5}};
  for (const Case& c : cases) {
    double dEpsdP = 0;
    EXPECT_NEAR(water.calculateEpsilon_BradleyPitzer(c.T, c.P, nullptr, 0, &dEpsdP), c.eps,
                c.tol)
        << c.P;
    // at the top of the range (1 kbar) the difference is taken just below it
    const double h = 1e-3, at = c.P < 1000 ? c.P : c.P - h;
    const double fd = (water.calculateEpsilon_BradleyPitzer(c.T, at + h, nullptr, 0, nullptr) -
                       water.calculateEpsilon_BradleyPitzer(c.T, at - h, nullptr, 0, nullptr)) /
                      (2 * h);
    double slope = 0;
    water.calculateEpsilon_BradleyPitzer(c.T, at, nullptr, 0, &slope);
    EXPECT_NEAR(slope, fd, 1e-9) << c.P;
    EXPECT_NEAR(slope, dEpsdP, 1e-6 * std::fabs(dEpsdP)) << c.P;
  }
  double dEpsdP = 0;
  water.calculateEpsilon_BradleyPitzer(298.15, 1, nullptr, 0, &dEpsdP);
  EXPECT_NEAR(dEpsdP, 3.7056e-3, 1e-7);
  const double T = 298.15;
  const double eps1000 = 342.79 * std::exp(-5.0866e-3 * T + 9.469e-7 * T * T);
  EXPECT_EQ(water.calculateEpsilon_BradleyPitzer(T, 1000, nullptr, 0, nullptr), eps1000);
}

// Each form holds in its authors' range: Bradley and Pitzer from 0 to 350 C up to 1 kbar in
// the liquid, Uematsu and Franck from 0 to 550 C up to 5 kbar, Johnson and Norton from 0 to
// 1000 C up to 5 kbar, Helgeson and Kirkham from 0 to 600 C up to 5 kbar in the liquid and the
// dense fluid (0.35 g/cm3 or denser), the Kirkwood form of Pitzer from 300 to 1000 C up to
// 5 kbar. Inside, each agrees with the IAPWS 1997 release (python iapws, at the IAPWS-95
// density of the state); outside, where they stray (Bradley-Pitzer 32 % high at 773 K and
// 1 kbar, 19.20 in steam at 573 K and 1 bar where water has 1.003; Uematsu-Franck 39 % low at
// 1073 K and 10 kbar; Helgeson-Kirkham 0.552 at 773 K and 100 bar, 16.34 at 1073 K and 1 kbar
// against 2.474; Kirkwood-Pitzer 30 % high at 253 K and 1 kbar) or have no value, they give
// none: NaN, errorflag 1 and one message for the object. A valid Bradley-Pitzer constant
// leaves the flag as it was, and with recompute the flag of the volume solve stands.
TEST(WaterEOSDielectric, FormsGiveNoValueOutsideTheirRanges)
{
  struct Case {
    const char* what;
    RowRoutine routine;  // null: Bradley-Pitzer
    double T, P, V;      // K, bar, m3/mol (IAPWS-95)
    double eps, tol;     // IAPWS 1997, relative; eps 0: outside the range
  };
  const Case cases[] = {
      {"BP 298.15 K, 1 bar", nullptr, 298.15, 1, 1.806862394e-05, 78.40843, 1e-3},
      {"BP 573.15 K, 86 bar", nullptr, 573.15, 86, 2.529654508e-05, 20.13645, 5e-3},
      {"BP 623.15 K, 166 bar", nullptr, 623.15, 166, 3.131006371e-05, 13.06707, 5e-3},
      {"BP 773.15 K, 1000 bar", nullptr, 773.15, 1000, 3.410203937e-05, 0, 0},
      {"BP 1000 K, 1000 bar", nullptr, 1000, 1000, 6.786802469e-05, 0, 0},
      {"BP 298.15 K, 5500 bar", nullptr, 298.15, 5500, 1.553012505e-05, 0, 0},
      {"BP 263.15 K, 1 bar (supercooled)", nullptr, 263.15, 1, 1.804906893e-05, 92.04460,
       3e-3},
      {"BP 243.15 K, 1 bar", nullptr, 243.15, 1, 1.8e-05, 0, 0},
      {"BP 700 K, 100 bar (no value)", nullptr, 700, 100, 1e-3, 0, 0},
      {"UF 298.15 K, 1 bar", &WaterEOS::calculateEpsilon_UematsuFranck, 298.15, 1,
       1.806862394e-05, 78.40843, 1e-3},
      {"UF 773.15 K, 5000 bar", &WaterEOS::calculateEpsilon_UematsuFranck, 773.15, 5000,
       2.070018161e-05, 19.12922, 1.5e-2},
      {"UF 823.15 K, 5000 bar", &WaterEOS::calculateEpsilon_UematsuFranck, 823.15, 5000,
       2.146172390e-05, 16.89183, 2e-2},
      {"UF 1073.15 K, 10000 bar", &WaterEOS::calculateEpsilon_UematsuFranck, 1073.15, 10000,
       2.041178219e-05, 0, 0},
      {"UF 873.15 K, 5000 bar", &WaterEOS::calculateEpsilon_UematsuFranck, 873.15, 5000,
       2.226748073e-05, 0, 0},
      // steam below the saturation pressure, inside the temperature range
      {"BP 573.15 K, 1 bar (steam)", nullptr, 573.15, 1, 4.753950343e-02, 0, 0},
      {"BP 473.15 K, 1 bar (steam)", nullptr, 473.15, 1, 3.913694042e-02, 0, 0},
      {"JN 298.15 K, 1 bar", &WaterEOS::calculateEpsilon_JohnsonNorton, 298.15, 1,
       1.806862394e-05, 78.40843, 3e-3},
      {"JN 573.15 K, 1 bar (steam)", &WaterEOS::calculateEpsilon_JohnsonNorton, 573.15, 1,
       4.753950343e-02, 1.00251, 1e-3},
      {"JN 673.15 K, 1000 bar", &WaterEOS::calculateEpsilon_JohnsonNorton, 673.15, 1000,
       2.599859576e-05, 15.81414, 2e-2},
      {"JN 1073.15 K, 10000 bar", &WaterEOS::calculateEpsilon_JohnsonNorton, 1073.15, 10000,
       2.041178219e-05, 0, 0},
      {"JN 1373.15 K, 500 bar", &WaterEOS::calculateEpsilon_JohnsonNorton, 1373.15, 500, 2e-4,
       0, 0},
      {"HK 673.15 K, 1000 bar", &WaterEOS::calculateEpsilon_HelgesonKirkam, 673.15, 1000,
       2.599859576e-05, 15.81414, 3e-2},
      {"HK 773.15 K, 100 bar (gas)", &WaterEOS::calculateEpsilon_HelgesonKirkam, 773.15, 100,
       5.910934075e-04, 0, 0},
      {"HK 573.15 K, 1 bar (steam)", &WaterEOS::calculateEpsilon_HelgesonKirkam, 573.15, 1,
       4.753950343e-02, 0, 0},
      {"HK 1073.15 K, 1000 bar", &WaterEOS::calculateEpsilon_HelgesonKirkam, 1073.15, 1000,
       7.810975503e-05, 0, 0},
      {"KP 673.15 K, 1000 bar", &WaterEOS::calculateEpsilon_Pitzer, 673.15, 1000,
       2.599859576e-05, 15.81414, 1.5e-2},
      {"KP 253.15 K, 1000 bar", &WaterEOS::calculateEpsilon_Pitzer, 253.15, 1000,
       1.719533140e-05, 0, 0},
      {"KP 298.15 K, 1 bar", &WaterEOS::calculateEpsilon_Pitzer, 298.15, 1, 1.806862394e-05, 0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WaterEOS water(0, kLiquid, 0);
    water.errorflag = 0;
    water.P = 1e5 * c.P;  // the pressure the row of (T, V) shows
    testing::internal::CaptureStderr();
    double eps = 0, dEpsdP = 0;
    if (c.routine)
      eps = (water.*c.routine)(c.T, c.V, nullptr, 0);
    else
      eps = water.calculateEpsilon_BradleyPitzer(c.T, c.P, nullptr, 0, &dEpsdP);
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.eps > 0) {
      EXPECT_NEAR(eps, c.eps, c.tol * c.eps);
      EXPECT_EQ(water.errorflag, 0);
      EXPECT_EQ(said, "");
      continue;
    }
    EXPECT_TRUE(std::isnan(eps)) << eps;
    EXPECT_EQ(water.errorflag, 1);
    if (!c.routine) {
      EXPECT_TRUE(std::isnan(dEpsdP));
    }
    EXPECT_NE(said.find("outside its range"), std::string::npos) << said;
    // said once for the object
    testing::internal::CaptureStderr();
    if (c.routine)
      (water.*c.routine)(c.T, c.V, nullptr, 0);
    else
      water.calculateEpsilon_BradleyPitzer(c.T, c.P, nullptr, 0, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
  WaterEOS water(0, kLiquid, 0);
  water.errorflag = 1;
  water.calculateEpsilon_BradleyPitzer(298.15, 1, nullptr, 0, nullptr);
  EXPECT_EQ(water.errorflag, 1);
  WagnerPruss liquid(kLiquid);
  liquid.errorflag = 1;
  EXPECT_NEAR(liquid.calculateEpsilon_BradleyPitzer(298.15, 1, nullptr, 1, nullptr), 78.38437,
              1e-5);
  EXPECT_EQ(liquid.errorflag, 0);
}

// The correlations of density at 25 degrees C and 0.997047 g/cm3 (the Kirkwood form of Pitzer,
// meant for high temperatures, at 400 degrees C and 0.5778 g/cm3, IAPWS 1997: 11.98227), and
// the low-density limit epsilon = 1, Z = -1 of the forms of water and steam; Helgeson and
// Kirkham's polynomial, of the liquid, is not 1 there (7.3 at 473 K): no value.
TEST(WaterEOSDielectric, CorrelationsOfDensity)
{
  struct Case {
    const char* what;
    RowRoutine routine;
    double T, V, eps, tol;
  };
  const Case cases[] = {
      {"Johnson-Norton", &WaterEOS::calculateEpsilon_JohnsonNorton, 298.15, kV25, 78.24385,
       1e-5},
      {"Uematsu-Franck", &WaterEOS::calculateEpsilon_UematsuFranck, 298.15, kV25, 78.44667,
       1e-5},
      {"Helgeson-Kirkham", &WaterEOS::calculateEpsilon_HelgesonKirkam, 298.15, kV25, 78.46394,
       1e-5},
      {"Pitzer (Kirkwood)", &WaterEOS::calculateEpsilon_Pitzer, 673.15, kM / 577.7876,
       12.23619, 1e-5},
  };
  WaterEOS water(0, kLiquid, 0);
  for (const Case& c : cases) {
    EXPECT_NEAR((water.*c.routine)(c.T, c.V, nullptr, 0), c.eps, c.tol) << c.what;
    // zero density (V infinite)
    const double inf = std::numeric_limits<double>::infinity();
    double eps = 0;
    testing::internal::CaptureStderr();
    const std::vector<std::string> row = rowOf(water, c.routine, c.T, inf, 0, &eps);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(row.size(), 9u) << c.what;
    if (c.routine != &WaterEOS::calculateEpsilon_HelgesonKirkam) {
      EXPECT_EQ(eps, 1.0) << c.what;
      EXPECT_EQ(row[4], "1") << c.what;
      EXPECT_EQ(row[5], "-1") << c.what;
      EXPECT_EQ(said, "") << c.what;
    } else {
      EXPECT_TRUE(std::isnan(eps));
      EXPECT_EQ(row[4], "nan");
      EXPECT_EQ(water.errorflag, 1);
      EXPECT_NE(said.find("outside its range"), std::string::npos) << said;
    }
  }
}

// Each form against the IAPWS 1997 release on the static dielectric constant (Fernandez et al.
// 1997), evaluated independently at the IAPWS-95 density of each state, within the accuracy
// the form earns there (relative; 0: the state lies outside the form's range). The Kirkwood
// form of Pitzer is meant for high temperatures only.
TEST(WaterEOSDielectric, FormsAgainstTheIAPWSRelease)
{
  struct State {
    double T, P, rho, eps;                   // K, bar, kg/m3, IAPWS 1997
    double johnsonNorton, uematsuFranck, helgesonKirkham, pitzer;  // tolerances
  };
  const State states[] = {
      {298.15, 1, 997.0470, 78.4084, 3e-3, 1e-3, 1e-3, 0},
      {323.15, 1, 988.0345, 69.9160, 2e-3, 1e-3, 1e-3, 0},
      {373.15, 10, 958.7707, 55.5582, 1e-3, 2e-3, 2e-3, 0},
      {473.15, 100, 870.9353, 35.1065, 5e-3, 1e-3, 4e-3, 0},
      {573.15, 200, 734.7121, 21.1111, 1.3e-2, 7e-3, 4e-3, 2e-2},
      {673.15, 500, 577.7876, 11.9823, 2.5e-2, 2e-2, 1.5e-2, 2.5e-2},
      {673.15, 1000, 692.9323, 15.8141, 2e-2, 2e-2, 3e-2, 1.5e-2},
      {298.15, 1000, 1037.8720, 81.8997, 1e-3, 3e-3, 2e-3, 0},
      // the corner of the liquid: -3.04, -3.01 and -3.38 % (the header said 3 % for the first
      // two)
      {273.15, 5000, 1161.9321, 104.5889, 3.1e-2, 3.1e-2, 3.4e-2, 0},
  };
  struct Form {
    const char* what;
    RowRoutine routine;
    double State::*tolerance;
  };
  const Form forms[] = {
      {"Johnson-Norton", &WaterEOS::calculateEpsilon_JohnsonNorton, &State::johnsonNorton},
      {"Uematsu-Franck", &WaterEOS::calculateEpsilon_UematsuFranck, &State::uematsuFranck},
      {"Helgeson-Kirkham", &WaterEOS::calculateEpsilon_HelgesonKirkam, &State::helgesonKirkham},
      {"Pitzer (Kirkwood)", &WaterEOS::calculateEpsilon_Pitzer, &State::pitzer},
  };
  WaterEOS water(0, kLiquid, 0);
  for (const Form& f : forms)
    for (const State& s : states) {
      const double tolerance = s.*f.tolerance;
      if (tolerance == 0)
        continue;
      EXPECT_NEAR((water.*f.routine)(s.T, kM / s.rho, nullptr, 0), s.eps, tolerance * s.eps)
          << f.what << " at " << s.T << " K, " << s.P << " bar";
    }
}

// The Born functions of a row against central differences of epsilon on the reference model:
// Q = 1e3 (d eps/dP)_T / eps^2 (P in Pa), Y = eps_T / eps^2 and
// X = eps_TT / eps^2 - 2 eps_T^2 / eps^3 at constant density, in T* = T/298.15 for
// Johnson-Norton and in T for Helgeson-Kirkham.
TEST(WaterEOSDielectric, BornFunctionsAgreeWithDifferences)
{
  struct Case {
    const char* what;
    RowRoutine routine;
    double tScale;  // K per unit of the temperature variable
  };
  const Case cases[] = {{"Johnson-Norton", &WaterEOS::calculateEpsilon_JohnsonNorton, 298.15},
                        {"Uematsu-Franck", &WaterEOS::calculateEpsilon_UematsuFranck, 298.15},
                        {"Helgeson-Kirkham", &WaterEOS::calculateEpsilon_HelgesonKirkam, 1}};
  WagnerPruss water(kLiquid);
  for (const Case& c : cases) {
    for (const auto& [T, V] : {std::pair{300.0, 1.81e-5}, std::pair{550.0, 2.3e-5}}) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(T) + " K");
      auto eps = [&](double t, double v) { return (water.*c.routine)(t, v, nullptr, 1); };
      auto pressure = [&](double v) {
        water.temperature(T);
        water.volume(v);
        water.calculate_state_functions();
        return water.P;
      };
      const double e = eps(T, V);
      const double hV = 1e-4 * V;
      const double dEdP =
          (eps(T, V + hV) - eps(T, V - hV)) / (pressure(V + hV) - pressure(V - hV));
      const double hT = 1e-3 * T;
      const double eT = (eps(T + hT, V) - eps(T - hT, V)) / (2 * hT) * c.tScale;
      const double eTT = (eps(T + hT, V) - 2 * e + eps(T - hT, V)) / (hT * hT) * c.tScale *
                         c.tScale;

      const std::vector<std::string> row = rowOf(water, c.routine, T, V, 1);
      ASSERT_EQ(row.size(), 9u);
      EXPECT_NEAR(number(row[0]), T, 1e-9);
      EXPECT_NEAR(number(row[1]), 1e-5 * pressure(V), 1e-5 * std::fabs(water.P) * 1e-5);
      EXPECT_NEAR(number(row[2]), 1e6 * V, 1e-4);
      EXPECT_NEAR(number(row[3]), 0.001 * kM / V, 1e-5);
      const double Q = number(row[6]), Y = number(row[7]), X = number(row[8]);
      EXPECT_NEAR(Q, 1e3 * dEdP / (e * e), 1e-5 * std::fabs(Q));
      EXPECT_NEAR(Y, eT / (e * e), 1e-5 * std::fabs(Y));
      EXPECT_NEAR(X, eTT / (e * e) - 2 * eT * eT / (e * e * e), 1e-4 * std::fabs(X));
    }
  }
}

// Without recompute the row takes the pressure the phase holds; with it, that of (T, V).
TEST(WaterEOSDielectric, RecomputeDecidesWhosePressureTheRowShows)
{
  WagnerPruss water(kLiquid);
  water.calculateFromTP(400, 50, 0);
  const double V = water.V;
  std::vector<std::string> row =
      rowOf(water, &WaterEOS::calculateEpsilon_JohnsonNorton, 300, V, 0);
  EXPECT_NEAR(number(row[1]), 50, 1e-4);
  row = rowOf(water, &WaterEOS::calculateEpsilon_JohnsonNorton, 300, V, 1);
  EXPECT_LT(number(row[1]), 0);  // the liquid volume of 400 K is stretched at 300 K
  EXPECT_EQ(water.T, 300);
}

// The rows of the forms without Born functions: Q, Y and X are "nan"; Bradley-Pitzer takes V
// from the phase after its volume solve. The Kirkwood form, of high temperatures, has no value
// at 25 degrees C: its row holds "nan" for epsilon and Z.
TEST(WaterEOSDielectric, RowsWithoutBornFunctions)
{
  WagnerPruss water(kLiquid);
  std::FILE* file = std::tmpfile();
  const double bp = water.calculateEpsilon_BradleyPitzer(298.15, 1, file, 1, nullptr);
  testing::internal::CaptureStderr();
  const double pitzer = water.calculateEpsilon_Pitzer(298.15, water.V, file, 0);
  testing::internal::GetCapturedStderr();
  std::rewind(file);
  char line[512];
  std::vector<std::vector<std::string>> rows;
  while (std::fgets(line, sizeof line, file))
    rows.push_back(curvefiles::words(line));
  std::fclose(file);
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 9u);
    EXPECT_EQ(row[1], "1");
    EXPECT_NEAR(number(row[2]), 18.0685, 1e-4);  // IAPWS-95 at 25 degrees C and 1 bar
    EXPECT_NEAR(number(row[3]), 0.997047, 1e-6);
    EXPECT_EQ(row[6], "nan");
    EXPECT_EQ(row[7], "nan");
    EXPECT_EQ(row[8], "nan");
  }
  EXPECT_NEAR(number(rows[0][4]), bp, 1e-3);
  EXPECT_NEAR(number(rows[0][5]), -1 / bp, 1e-6);
  EXPECT_TRUE(std::isnan(pitzer));
  EXPECT_EQ(rows[1][4], "nan");
  EXPECT_EQ(rows[1][5], "nan");
}

TEST(WaterEOSDielectric, GridFile)
{
  TempDir dir(true);
  WagnerPruss water(kLiquid);
  water.calculateEpsilonGrid(300, 301, 10, 11.5, "g");
  using namespace curvefiles;
  const std::vector<std::string> text = lines(readFile("epsg"));
  ASSERT_EQ(text.size(), 4u + 4u + 1u);
  EXPECT_EQ(text[0], "IGOR");
  EXPECT_EQ(text[1], "");
  EXPECT_EQ(text[2],
            "WAVES     Tg           Pg           Vg         rhog           eg            Zg  "
            "          Qg            Yg            Xg");
  EXPECT_EQ(text[3], "BEGIN");
  EXPECT_EQ(text.back(), "END");
  // T outer, P inner, 1 K and 1 bar apart
  const auto rows = textRows("epsg");
  ASSERT_EQ(rows.size(), 4u);
  const double expected[4][2] = {{300, 10}, {300, 11}, {301, 10}, {301, 11}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(rows[k][0], expected[k][0]);
    EXPECT_NEAR(rows[k][1], expected[k][1], 1e-6);
    water.calculateFromTP(expected[k][0], expected[k][1], 0);
    EXPECT_NEAR(rows[k][4], water.calculateEpsilon_JohnsonNorton(water.T, water.V, nullptr, 0),
                1e-3);
  }

  // an empty range writes the header and "END"; one too large to finish writes nothing
  water.calculateEpsilonGrid(301, 300, 10, 11, "e");
  EXPECT_EQ(lines(readFile("epse")).size(), 5u);
  testing::internal::CaptureStderr();
  water.calculateEpsilonGrid(300, 1e9, 10, 11, "h");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("nothing written"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("epsh"));

  // a grid that reaches outside the range of Johnson and Norton (0 to 1000 C, up to 5 kbar) is
  // refused before anything is written
  for (const auto& [T0, T1, P0, P1] : {std::array{1270.0, 1280.0, 100.0, 101.0},
                                       std::array{400.0, 401.0, 4999.0, 5001.0},
                                       std::array{270.0, 274.0, 1.0, 2.0}}) {
    water.errorflag = 0;
    testing::internal::CaptureStderr();
    water.calculateEpsilonGrid(T0, T1, P0, P1, "r");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("reaches outside the range of Johnson-Norton"), std::string::npos)
        << said;
    EXPECT_EQ(water.errorflag, 1);
    EXPECT_FALSE(std::filesystem::exists("epsr"));
  }
}
