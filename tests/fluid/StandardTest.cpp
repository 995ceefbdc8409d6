#include "kaldux/fluid/Standard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.h"
#include "fluid/CheckReport.h"

using namespace kaldux;

namespace {

constexpr double R = 8.31434;
constexpr double kCal = 4.1855;  // J/cal
constexpr double T0 = 298.15;

// name, Cp = a + b 1e-2 T (cal/(mol K)), H0 (cal/mol), S0 (cal/(mol K)), formula
const char* const kStandardFile =
    "CarbonDioxide 10.57 0.21 -94054 51.06 CO2\n"
    "Nitrogen      6.50  0.10      0 45.77 N2\n"
    "# Methane     5.34  1.15 -17889 44.52 CH4\n";

struct Species {
  double a, b, H0, S0;  // as in the file
  double Cp(double T) const { return kCal * (a + 0.01 * b * T); }
  double H(double T) const
  {
    return kCal * (H0 + a * (T - T0) + 0.01 * b / 2 * (T * T - T0 * T0));
  }
  double S(double T) const { return kCal * (S0 + a * std::log(T / T0) + 0.01 * b * (T - T0)); }
};
constexpr Species kN2{6.50, 0.10, 0, 45.77};
constexpr Species kCH4{5.34, 1.15, -17889, 44.52};

void writeStandardFile(const std::string& text)
{
  std::filesystem::create_directories("compo");
  std::ofstream("compo/standard.txt") << text;
}

// Nitrogen found by its formula in row 0, methane behind a "#" in row 1.
void readNitrogenAndMethane(Standard& term)
{
  term.number_of_components(2);
  term.read_component_data("N2");
  term.read_component_data("Methane");
}

}  // namespace

TEST(Standard, RecordsAreReadInCallOrder)
{
  TempDir dir(true);
  writeStandardFile(kStandardFile);
  Standard term;
  readNitrogenAndMethane(term);
  EXPECT_EQ(term.components_read, 2);
  EXPECT_DOUBLE_EQ(term.cpA[0], kCal * 6.50);
  EXPECT_DOUBLE_EQ(term.cpB[0], 0.01 * kCal * 0.10);
  EXPECT_EQ(term.H0[0], 0.0);
  EXPECT_DOUBLE_EQ(term.S0[0], kCal * 45.77);
  EXPECT_DOUBLE_EQ(term.cpA[1], kCal * 5.34);
  EXPECT_DOUBLE_EQ(term.cpB[1], 0.01 * kCal * 1.15);
  EXPECT_DOUBLE_EQ(term.H0[1], kCal * -17889);
  EXPECT_DOUBLE_EQ(term.S0[1], kCal * 44.52);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(term.cpC[i], 0.0);
    EXPECT_EQ(term.cpD[i], 0.0);
  }
}

// Cp, H and S of the mixture are the mole-fraction averages of the species' own, from the
// coefficients of the file; the term adds nothing in the molar volume.
TEST(Standard, HeatCapacityEnthalpyAndEntropy)
{
  TempDir dir(true);
  writeStandardFile(kStandardFile);
  Standard term;
  readNitrogenAndMethane(term);
  term.composition({0.25, 0.75});
  term.volume(1e-3);
  for (double T : {T0, 500.0, 1200.0}) {
    term.temperature(T);
    term.calculate_fugacities();
    const double Cp = 0.25 * kN2.Cp(T) + 0.75 * kCH4.Cp(T);
    const double H = 0.25 * kN2.H(T) + 0.75 * kCH4.H(T);
    const double S = 0.25 * kN2.S(T) + 0.75 * kCH4.S(T);
    EXPECT_NEAR(term.Cp, Cp, 1e-9 * Cp) << T;
    EXPECT_EQ(term.Cv, term.Cp);
    EXPECT_NEAR(term.H, H, 1e-9 * std::fabs(H)) << T;
    EXPECT_EQ(term.U, term.H);
    EXPECT_NEAR(term.S, S, 1e-9 * S) << T;
    EXPECT_NEAR(term.A, H - T * S, 1e-9 * std::fabs(H - T * S)) << T;
    EXPECT_EQ(term.G, term.A);
    EXPECT_NEAR(term.derivatives[kA], (H - T * S) / (R * T), 1e-9) << T;
    // linear in x: each component's share is its own reduced Gibbs energy
    EXPECT_NEAR(term.rcp[0], (kN2.H(T) - T * kN2.S(T)) / (R * T), 1e-9) << T;
    EXPECT_NEAR(term.rcp[1], (kCH4.H(T) - T * kCH4.S(T)) / (R * T), 1e-9) << T;
    EXPECT_EQ(term.drcpdx[0][1], 0.0);
    EXPECT_EQ(term.Z, 0.0);
    EXPECT_EQ(term.dZdV, 0.0);
  }
  // at 298.15 K: a = H0/(R T0) - S0/R for one component
  Standard one;
  one.number_of_components(1);
  one.read_component_data("CO2");
  one.temperature(T0);
  one.calculate_fugacities();
  EXPECT_NEAR(one.derivatives[kA], kCal * (-94054 / (R * T0) - 51.06 / R), 1e-10);
}

// Every analytic derivative of the leaf to fourth order against central differences, with the
// leaves recomputed at every point.
TEST(Standard, DerivativesAgainstFiniteDifferences)
{
  TempDir dir(true);
  writeStandardFile(kStandardFile);
  Standard term;
  readNitrogenAndMethane(term);
  term.composition({0.4, 0.6});
  term.temperature(650);
  term.volume(2e-3);
  testing::internal::CaptureStdout();
  term.check_derivatives();
  const std::string out = testing::internal::GetCapturedStdout();
  const auto pairs = checkreport::checkerPairs(out);
  // 4 variables: 4 + 10 + 20 + 35 entries
  ASSERT_EQ(pairs.size(), 69u) << out;
  const auto bad = checkreport::mismatches(pairs, 2e-5, 1e-12);
  EXPECT_TRUE(bad.empty()) << checkreport::describe(bad);
  // the checker really sees the temperature dependence
  EXPECT_NE(pairs[0].analytic, 0.0);
}

TEST(Standard, MissingDataAndRows)
{
  TempDir dir(true);
  Standard term;
  term.number_of_components(2);
  // no file: nothing read, nothing said, the row is not used up
  testing::internal::CaptureStderr();
  term.read_component_data("N2");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(term.components_read, 0);

  writeStandardFile(kStandardFile);
  testing::internal::CaptureStderr();
  term.read_component_data("Argon");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Data for component Argon have not been found in the file compo/standard.txt.\n");
  EXPECT_EQ(term.components_read, 1) << "later components keep their rows";
  EXPECT_EQ(term.cpA[0], 0.0);
  term.read_component_data("CO2");
  EXPECT_DOUBLE_EQ(term.cpA[1], kCal * 10.57);

  // a third call on two rows writes nothing
  testing::internal::CaptureStderr();
  term.read_component_data("N2");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not stored"), std::string::npos);
  EXPECT_EQ(term.components_read, 2);
  EXPECT_DOUBLE_EQ(term.cpA[1], kCal * 10.57);

  // sizing again restarts the rows and keeps what was read
  term.number_of_components(2);
  EXPECT_EQ(term.components_read, 0);
  EXPECT_DOUBLE_EQ(term.cpA[1], kCal * 10.57);
}

// A record whose numbers are missing ends the search with a message.
TEST(Standard, DamagedRecord)
{
  TempDir dir(true);
  writeStandardFile("Nitrogen 6.50 0.10 zero 45.77 N2\nMethane 5.34 1.15 -17889 44.52 CH4\n");
  Standard term;
  term.number_of_components(1);
  testing::internal::CaptureStderr();
  term.read_component_data("CH4");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("The record of Nitrogen"), std::string::npos) << err;
  EXPECT_NE(err.find("have not been found"), std::string::npos) << err;
  EXPECT_EQ(term.cpA[0], 0.0);
  EXPECT_EQ(term.components_read, 1);
}
