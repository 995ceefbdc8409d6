// Helmholtz derivative sums and critical points of pure fluids and binaries, against the
// closed forms of the van der Waals fluid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "fluid/TestFluids.h"
#include "fluid/VanDerWaalsBinaryClosedForm.h"
#include "fluid/VanDerWaalsEquilibria.h"
#include "kaldux/fluid/FluidPhase.h"
#include "TraceSwitch.h"

using namespace kaldux;
using testfluids::BinaryClosedForm;
using testfluids::R;
using testfluids::VanDerWaals;
using testfluids::VanDerWaalsBinary;
using curvefiles::lines;
using curvefiles::numbers;
using curvefiles::readFile;

// Tc = 8a/(27 R b), Vc = 3b, Pc = a/(27 b^2) for water-like and carbon-dioxide-like constants.
TEST(FluidPhaseCritical, PureFluidCriticalPointOfVanDerWaals)
{
  struct Case {
    const char* name;
    double a, b;
  } cases[] = {{"water-like", testfluids::kWaterA, testfluids::kWaterB},
               {"CO2-like", testfluids::kCO2A, testfluids::kCO2B}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testfluids::VanDerWaalsCritical exact = testfluids::vanDerWaalsCritical(c.a, c.b);
    VanDerWaals fluid(kVapour, c.a, c.b);
    fluid.temperature(0.9 * exact.Tc);
    fluid.volume(1.1 * exact.Vc);
    testing::internal::CaptureStdout();
    fluid.search_the_critical_point_of_the_pure_component();
    const std::string trace = testing::internal::GetCapturedStdout();
    ASSERT_EQ(fluid.errorflag, 0);
    EXPECT_NEAR(fluid.T, exact.Tc, 1e-8 * exact.Tc);
    EXPECT_NEAR(fluid.V, exact.Vc, 1e-8 * exact.Vc);
    EXPECT_NEAR(fluid.P, exact.Pc, 1e-8 * exact.Pc);
    EXPECT_NEAR(fluid.Cv, 3 * R, 1e-9) << "the state functions are computed";
    EXPECT_EQ(fluid.Vc, -1) << "the search does not store the critical volume";
    // a caller that only needs the point gets no trace, and the solver prints nothing after
    EXPECT_EQ(trace, "");
    EXPECT_EQ(fluid.systemSolver->printing, 0);
  }
}

// Points outside T >= 50 K, V >= 1e-10 m3/mol are rejected before evaluation.
TEST(FluidPhaseCritical, PureResidualRejectsPointsOutsideItsDomain)
{
  VanDerWaals fluid;
  fluid.temperature(600);
  fluid.volume(1e-4);
  double G[2] = {7, 7};
  for (const auto& [T, V] : {std::pair{49.0, 1e-4}, std::pair{600.0, 5e-11}}) {
    double U[2] = {T, V};
    int err = 0;
    fluid.equationForCalculatingCriticalPoint1(U, G, nullptr, err, 0, nullptr);
    EXPECT_EQ(err, 1) << T << " " << V;
    EXPECT_EQ(fluid.T, 600) << "not evaluated";
  }
  EXPECT_EQ(G[0], 7);

  // a search that starts there fails; the estimates of a model that has none are 0
  fluid.temperature(40);
  fluid.volume(1e-4);
  testing::internal::CaptureStdout();
  fluid.search_the_critical_point_of_the_pure_component();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(fluid.errorflag, 1);
}

// The pure sum gives A and its V and T derivatives and clears A_x; the other composition
// members keep their values.
TEST(FluidPhaseCritical, PureSumAgainstTheClosedForm)
{
  const testfluids::VanDerWaalsClosedForm cf;
  VanDerWaals fluid;
  const double T = 520, V = 1.2e-4, a = cf.a, b = cf.b;
  fluid.temperature(T);
  fluid.volume(V);
  fluid.A_x = 3;
  fluid.A_xx = 5;
  fluid.criticality4 = 9;
  fluid.calculate_critical_parameters_of_pure_fluid();
  const double u = V - b;
  struct Case {
    const char* name;
    double value, expected;
  } cases[] = {
      {"A", fluid.A, cf.A(T, V)},
      {"A_V", fluid.A_V, -cf.P(T, V)},
      {"A_VV", fluid.A_VV, R * T / (u * u) - 2 * a / (V * V * V)},
      {"A_VVV", fluid.A_VVV, -2 * R * T / (u * u * u) + 6 * a / std::pow(V, 4)},
      {"A_VVVV", fluid.A_VVVV, 6 * R * T / std::pow(u, 4) - 24 * a / std::pow(V, 5)},
      {"A_T", fluid.A_T, -cf.S(T, V)},
      {"A_VT", fluid.A_VT, -R / u},
      {"A_VVT", fluid.A_VVT, R / (u * u)},
      {"A_VVVT", fluid.A_VVVT, -2 * R / (u * u * u)},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(c.value, c.expected, 1e-11 * std::fabs(c.expected)) << c.name;
  EXPECT_EQ(fluid.A_x, 0.0);
  EXPECT_EQ(fluid.A_xx, 5.0);
  EXPECT_EQ(fluid.criticality4, 9.0);
}

// Every member of the binary derivative record, ideal mixing included.
TEST(FluidPhaseCritical, MixtureSumAgainstTheClosedForm)
{
  const BinaryClosedForm cf;
  VanDerWaalsBinary fluid;
  const double T = 480, V = 1.1e-4, x = 0.3;
  fluid.temperature(T);
  fluid.volume(V);
  fluid.errorflag = 1;
  fluid.calculate_critical_parameters();
  EXPECT_EQ(fluid.errorflag, 0);
  for (const testfluids::BlockCell& c : testfluids::criticalBlockCells()) {
    const double expected = cf.derivative(c.v, c.x, c.t, T, V, x);
    // A_VVTT and A_xxTT vanish: their two sums cancel to rounding
    EXPECT_NEAR(fluid.*c.member, expected, 1e-10 * std::fabs(expected) + 1e-6) << c.name;
  }

  // a phase of one component has no composition variable
  VanDerWaals pure;
  pure.temperature(T);
  pure.volume(V);
  pure.calculate_critical_parameters();
  EXPECT_EQ(pure.errorflag, 1);
}

// The binary critical point in (T, V) from the pseudo-critical temperature of the mixture's
// constants (and 0.8 times its volume: the critical volume lies below it), then again in (x, V) at that temperature from a shifted composition.
TEST(FluidPhaseCritical, BinaryCriticalPointSatisfiesD2AndD3)
{
  const BinaryClosedForm cf;
  VanDerWaalsBinary fluid;
  const double x = 0.3;
  const double bm = (1 - x) * cf.b0 + x * cf.b1;
  const double a01 = (1 - cf.k01) * std::sqrt(cf.a0 * cf.a1);
  const double am = (1 - x) * (1 - x) * cf.a0 + 2 * x * (1 - x) * a01 + x * x * cf.a1;
  fluid.temperature(8 * am / (27 * R * bm));
  fluid.volume(0.8 * 3 * bm);
  fluid.search_a_critical_point(kCriticalPointTV);
  ASSERT_EQ(fluid.errorflag, 0);
  const double Tc = fluid.T, Vc = fluid.V;
  double D2, D2s, D3, D3s;
  cf.criticality(Tc, Vc, x, D2, D2s, D3, D3s);
  EXPECT_LT(std::fabs(D2), 1e-9 * D2s);
  EXPECT_LT(std::fabs(D3), 1e-9 * D3s);
  EXPECT_EQ(fluid.x[1], x) << "the composition is fixed";
  EXPECT_TRUE(std::isfinite(fluid.criticality4));
  EXPECT_GT(fluid.P, 0.0) << "the pressure of the critical state";

  fluid.composition({1 - (x + 0.02), x + 0.02});
  fluid.volume(Vc);
  fluid.search_a_critical_point(kCriticalPointXV);
  ASSERT_EQ(fluid.errorflag, 0);
  EXPECT_NEAR(fluid.x[1], x, 1e-8);
  EXPECT_NEAR(fluid.x[0], 1 - x, 1e-8);
  EXPECT_NEAR(fluid.V, Vc, 1e-8 * Vc);
  EXPECT_EQ(fluid.T, Tc);
}

TEST(FluidPhaseCritical, BinaryResidualsAndSearchesRejectWhatTheyCannotSolve)
{
  VanDerWaalsBinary fluid;
  fluid.temperature(600);
  fluid.volume(1e-4);
  double G[2];
  struct Case {
    double u0, u1;
  } outside[] = {{-0.1, 1e-4}, {1.1, 1e-4}, {0.5, 5e-10}};
  for (const Case& c : outside) {
    double U[2] = {c.u0, c.u1};
    int err = 0;
    fluid.equationForCalculatingCriticalPoint2xV(U, G, nullptr, err, 0, nullptr);
    EXPECT_EQ(err, 1) << c.u0 << " " << c.u1;
  }
  double U[2] = {-1, 1e-4};
  int err = 0;
  fluid.equationForCalculatingCriticalPoint2TV(U, G, nullptr, err, 0, nullptr);
  EXPECT_EQ(err, 1);

  testing::internal::CaptureStderr();
  fluid.search_a_critical_point(static_cast<CriticalPointFlag>(2));
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(fluid.errorflag, 1);

  VanDerWaals pure;
  pure.temperature(600);
  pure.volume(1e-4);
  testing::internal::CaptureStderr();
  pure.search_a_critical_point(kCriticalPointXV);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(pure.errorflag, 1);
  pure.search_a_critical_point(kCriticalPointTV);
  EXPECT_EQ(pure.errorflag, 1) << "no binary record for one component";
}

// The critical-point report on stdout and the one-row file "crit" + suffix.
TEST(FluidPhaseCritical, ReportAndCurveFile)
{
  TempDir dir(true);
  const testfluids::VanDerWaalsCritical exact =
      testfluids::vanDerWaalsCritical(testfluids::kWaterA, testfluids::kWaterB);
  VanDerWaals fluid;
  fluid.TcEstimate = 0.95 * exact.Tc;
  fluid.VcEstimate = 1.1 * exact.Vc;

  const TraceSwitch traced(true);  // the search's iterations are shown in a trace
  testing::internal::CaptureStdout();
  fluid.calculateTheCriticalPoint(1, "A1");
  const std::string report = testing::internal::GetCapturedStdout();
  ASSERT_EQ(fluid.errorflag, 0);
  char expected[512];
  std::snprintf(expected, sizeof expected,
                "T   %16.10f K (%16.10f\u00b0C) \nV   %12f cm3/mol\nrho %12f kg/m3\nP   %16.10f bar\n"
                "cv  %12f kJ/kg/K\ncp  infinite at the critical point\n",
                fluid.T, fluid.T - 273.15, 1e6 * fluid.V, fluid.M / fluid.V, 1e-5 * fluid.P,
                0.001 * fluid.Cv / fluid.M);
  ASSERT_GE(report.size(), std::strlen(expected));
  EXPECT_EQ(report.substr(report.size() - std::strlen(expected)), expected) << report;
  EXPECT_NE(report.find("V      91.470000 cm3/mol\n"), std::string::npos) << report;
  // the report shows the search's iterations, and the solver prints no more after it
  EXPECT_NE(report.find("modG"), std::string::npos) << report;
  EXPECT_EQ(fluid.systemSolver->printing, 0);

  const std::vector<std::string> igor = lines(readFile("critA1"));
  ASSERT_EQ(igor.size(), 5u);
  EXPECT_EQ(igor[0], "IGOR");
  EXPECT_EQ(igor[1], "WAVES     TA1           VA1         rhoA1           PA1           HA1"
                     "           AA1           UA1           SA1           GA1          HmA1"
                     "          UmA1");
  EXPECT_EQ(igor[2], "BEGIN");
  EXPECT_EQ(igor[4], "END");
  const std::vector<double> row = numbers(igor[3]);
  ASSERT_EQ(row.size(), 11u);
  EXPECT_NEAR(row[0], exact.Tc, 1e-6);
  EXPECT_NEAR(row[1], 1e6 * exact.Vc, 1e-6);
  EXPECT_NEAR(row[2], fluid.M / exact.Vc, 1e-6);
  EXPECT_NEAR(row[3], 1e-5 * exact.Pc, 1e-6);
  EXPECT_NEAR(row[9], 0.001 * fluid.H / fluid.M, 1e-6);
  EXPECT_NE(igor[3].find("  "), std::string::npos);

  // format 2 without a suffix: file "crit", numbered labels (no column 10), no BEGIN or END
  testing::internal::CaptureStdout();
  fluid.calculateTheCriticalPoint(2, "");
  testing::internal::GetCapturedStdout();
  const std::vector<std::string> table = lines(readFile("crit"));
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0], "#  T(1)         V(2)       rho(3)         P(4)         H(5)         A(6)"
                      "         U(7)         S(8)         G(9)       Hm(11)       Um(12)");
  EXPECT_EQ(numbers(table[1]).size(), 11u);

  // a suffix that would leave the working directory is refused: report, no file
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  fluid.calculateTheCriticalPoint(1, "/../x");
  const std::string refused = testing::internal::GetCapturedStderr();
  EXPECT_NE(testing::internal::GetCapturedStdout().find("cm3/mol"), std::string::npos);
  EXPECT_NE(refused.find("Suffix refused"), std::string::npos) << refused;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            2);
}

// A search that fails prints and writes nothing of the state it stopped at (it printed and
// wrote the row of its start, 20 K, as a critical point); it says so and the flag tells.
TEST(FluidPhaseCritical, AFailedSearchPrintsAndWritesNothing)
{
  TempDir dir(true);
  VanDerWaals fluid;
  fluid.TcEstimate = 20;  // below the 50 K of the residual's domain
  fluid.VcEstimate = 1e-4;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  fluid.calculateTheCriticalPoint(2, "F");
  const std::string report = testing::internal::GetCapturedStdout();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(fluid.errorflag, 1);
  EXPECT_EQ(report.find("T      20.000000 K"), std::string::npos) << report;
  EXPECT_NE(said.find("No critical point"), std::string::npos) << said;
  EXPECT_FALSE(std::filesystem::exists(dir.file("critF")));
}
