// The Lee-Kessler mixture: component files and "LK.BIP" read in a temporary working
// directory, the pseudo-critical parameters, the interpolation between the reference fluids,
// the two binary-parameter sets and their setters, and the failures.
#include "kaldux/eos/leekessler/LK_EOS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "TempDir.h"
#include "kaldux/eos/leekessler/BWR_EOS.h"

using kaldux::BWR_EOS;
using kaldux::LK_EOS;

namespace {

// A working directory with "compo/" files of CO2, CH4 and two fluids with the reference
// fluids' acentric factors, and optionally "LK.BIP".
class LeeKesslerFiles : public testing::Test {
protected:
  LeeKesslerFiles()
  {
    std::filesystem::create_directories(dir.path() / "compo");
    write("compo/CO2", "Tc 304.21\nPc 7382500\nomega 0.225\nmw 0.04401\n");
    write("compo/CH4", "omega 0.013 Pc 4595000 Tc 190.555\n");
    write("compo/S0", "Tc 300 Pc 5000000 omega 0\n");
    write("compo/S1", "Tc 300 Pc 5000000 omega 0.3978\n");
  }
  void write(const std::string& name, const std::string& text)
  {
    std::ofstream(dir.path() / name) << text;
  }
  // A silent mixture of the named components, quiet on the standard error stream.
  std::unique_ptr<LK_EOS> mixture(std::initializer_list<const char*> names, int kind = 1,
                                  std::string* messages = nullptr)
  {
    auto m = std::make_unique<LK_EOS>(kind);
    m->setTraceStream(nullptr);
    m->number_of_components(static_cast<int>(names.size()));
    testing::internal::CaptureStderr();
    m->add_components(names);
    const std::string err = testing::internal::GetCapturedStderr();
    if (messages)
      *messages = err;
    return m;
  }
  // T in K, P in bar.
  static void solve(LK_EOS& m, double T, double P, std::initializer_list<double> x = {1.0})
  {
    m.temperature(T);
    m.pressure(P);
    if (m.n > 1)
      m.composition(x);
    m.calculate_molar_volume();
  }

  TempDir dir{true};
};

// Z and Vr of the reference fluid alone at (Tr, Pr).
std::pair<double, double> referenceState(const double* constants, int kind, double Tr, double Pr)
{
  BWR_EOS f(constants);
  f.setTraceStream(nullptr);
  f.set_the_phase_as(kind);
  f.temperature(Tr);
  f.pressure(Pr);
  f.describe();
  return {f.Z, f.V};
}

}  // namespace

// One component is reduced by its own critical point; CO2 at 400 K and 200 bar (computed).
TEST_F(LeeKesslerFiles, PureComponentIsReducedByItsCriticalPoint)
{
  auto co2 = mixture({"CO2"});
  EXPECT_EQ(co2->Tc[0], 304.21);
  EXPECT_EQ(co2->Pc[0], 7382500);
  EXPECT_EQ(co2->omega[0], 0.225);
  solve(*co2, 400, 200);
  ASSERT_EQ(co2->errorflag, 0);
  EXPECT_NEAR(co2->Tcm, 304.21, 1e-12 * 304.21);
  EXPECT_NEAR(co2->Pcm, 7382500, 1e-12 * 7382500);
  EXPECT_EQ(co2->omegam, 0.225);
  EXPECT_NEAR(co2->Z, 0.703556, 5e-7);
  EXPECT_NEAR(co2->V * 1e6, 116.992, 5e-4);
  EXPECT_EQ(co2->calculated, 1);
}

// omegam = 0 gives the simple fluid's Z unchanged, omegam = 0.3978 the reference fluid's.
TEST_F(LeeKesslerFiles, EndMembersAreTheReferenceFluids)
{
  struct Case {
    const char* name;
    const double* constants;
  } cases[] = {{"S0", BWR_EOS::d0}, {"S1", BWR_EOS::d1}};
  for (const Case& c : cases)
    for (auto [T, P, kind] : {std::tuple{450.0, 50.0, 1}, std::tuple{270.0, 20.0, 2}}) {
      auto m = mixture({c.name}, kind);
      solve(*m, T, P);
      ASSERT_EQ(m->errorflag, 0);
      const auto [Z, Vr] = referenceState(c.constants, kind, T / 300, P * 1e5 / 5e6);
      EXPECT_NEAR(m->Z, Z, 1e-14) << c.name << " " << T;
      EXPECT_NEAR(m->V, Vr * 8.31434 * 300 / 5e6, 1e-18) << c.name << " " << T;
    }
}

// CO2-CH4 (0.5, 0.5) without binary parameters: the mixing rules give Tcm 243.0718 K and Pcm
// 58.80657 bar; at 300 K and 100 bar Z 0.681989 and V 170.109 cm3/mol (computed).
TEST_F(LeeKesslerFiles, BinaryMixtureWithoutParameters)
{
  auto m = mixture({"CO2", "CH4"});
  solve(*m, 300, 100, {0.5, 0.5});
  ASSERT_EQ(m->errorflag, 0);
  EXPECT_NEAR(m->Tcm, 243.0718, 5e-5);
  EXPECT_NEAR(m->Pcm / 1e5, 58.80657, 5e-6);
  EXPECT_NEAR(m->omegam, 0.119, 1e-15);
  EXPECT_NEAR(m->Z, 0.681989, 5e-7);
  EXPECT_NEAR(m->V * 1e6, 170.109, 5e-4);
}

// The model gives V and Z at (T, P) only: describe() solves the volume and then fails on the
// fugacities, and the pressure at a volume, the fugacities and the state functions are refused,
// each said once; V, Z and P of the volume solve stay (before, describe returned 0 and left Z 0,
// P 0 and infinite fugacity coefficients).
TEST_F(LeeKesslerFiles, OnlyVolumeAndZ)
{
  auto m = mixture({"CO2", "CH4"});
  solve(*m, 300, 100, {0.5, 0.5});
  ASSERT_EQ(m->errorflag, 0);
  const double V = m->V, Z = m->Z, P = m->P;
  testing::internal::CaptureStderr();
  EXPECT_EQ(m->describe(), 1);
  EXPECT_EQ(m->errorflag, 1);
  const struct {
    void (LK_EOS::*operation)();
    const char* said;
  } refused[] = {{&LK_EOS::calculate_fugacities, "no fugacities"},
                 {&LK_EOS::calculate_pressure, "no pressure at a given volume"},
                 {&LK_EOS::calculate_state_functions, "no state functions"}};
  for (const auto& r : refused)
    for (int k = 0; k < 2; ++k) {
      m->errorflag = 0;
      (m.get()->*r.operation)();
      EXPECT_EQ(m->errorflag, 1) << r.said;
    }
  const std::string said = testing::internal::GetCapturedStderr();
  for (const auto& r : refused) {
    const std::string line = std::string("Lee-Kessler mixture: ") + r.said +
                             "; the model gives only V and Z at given T and P\n";
    EXPECT_EQ(said.find(line), said.rfind(line)) << said;  // once
    EXPECT_NE(said.find(line), std::string::npos) << said;
  }
  EXPECT_EQ(m->V, V);
  EXPECT_EQ(m->Z, Z);
  EXPECT_EQ(m->P, P);
  EXPECT_NEAR(Z, 0.681989, 5e-7);
  EXPECT_NEAR(P * V / (8.31434 * 300), Z, 1e-12);
}

// Liquid CO2 at 250 K and 15 bar, then the vapour at the same state: the reference fluids
// search again for the other root. The liquid is within 1 % of the saturated liquid density
// of 1045.97 kg/m3 at 250 K (Span and Wagner 1996; 15 bar is 2.9 bar below saturation).
TEST_F(LeeKesslerFiles, VapourAfterLiquidAtOneState)
{
  auto co2 = mixture({"CO2"}, kaldux::kLiquid);
  solve(*co2, 250, 15);
  ASSERT_EQ(co2->errorflag, 0);
  EXPECT_NEAR(co2->Z, 0.0305793, 1e-5);
  EXPECT_NEAR(co2->V, 0.0440095 / 1045.97, 0.01 * 0.0440095 / 1045.97);
  co2->set_the_phase_as(kaldux::kVapour);
  co2->calculate_molar_volume();
  ASSERT_EQ(co2->errorflag, 0);
  EXPECT_NEAR(co2->Z, 0.842769, 5e-6);
  EXPECT_NEAR(co2->V * 1e6, 1167.84, 0.01);
}

// Z of one component against a solve written anew here: Lee and Kessler's equation with their
// published constants (AIChE J. 21, 510, 1975, Table 1) for both reference fluids, each root
// bracketed on a grid of Vr and bisected to rounding, the smaller root for a liquid, the larger
// for a vapour, and Z interpolated in omega. Liquids converge as far as vapours (before, the
// searches stopped at a step of 1e-6 in Vr, which left liquid Z 1e-7 to 1e-4 of itself away).
TEST_F(LeeKesslerFiles, VolumesAgreeWithAnIndependentSolveToRounding)
{
  write("compo/nC10", "Tc 617.7 Pc 2110000 omega 0.492\n");
  write("compo/C3", "Tc 369.83 Pc 4248000 omega 0.152\n");
  struct Fluid {
    double b1, b2, b3, b4, c1, c2, c3, c4, d1, d2, beta, gamma;
    double Z(double Tr, double Vr) const
    {
      const double B = b1 - b2 / Tr - b3 / (Tr * Tr) - b4 / (Tr * Tr * Tr);
      const double C = c1 - c2 / Tr + c3 / (Tr * Tr * Tr);
      const double D = d1 + d2 / Tr;
      const double g = gamma / (Vr * Vr);
      return 1 + B / Vr + C / (Vr * Vr) + D / std::pow(Vr, 5) +
             c4 / (Tr * Tr * Tr * Vr * Vr) * (beta + g) * std::exp(-g);
    }
    // Pr Vr/Tr = Z: the first sign change on a geometric grid from the small volumes for a
    // liquid, from twice the ideal-gas volume down for a vapour, then bisection.
    double rootZ(double Tr, double Pr, bool liquid) const
    {
      auto f = [&](double Vr) { return Pr * Vr / Tr - Z(Tr, Vr); };
      const double top = 2 * Tr / Pr, bottom = 0.01;
      const int steps = 4000;
      const double ratio = std::pow(top / bottom, 1.0 / steps);
      double a = liquid ? bottom : top;
      for (int k = 0; k < steps; ++k) {
        double b = liquid ? a * ratio : a / ratio;
        if (f(a) * f(b) <= 0) {
          for (int i = 0; i < 200; ++i) {
            const double m = (a + b) / 2;
            (f(a) * f(m) <= 0 ? b : a) = m;
          }
          return Pr * (a + b) / 2 / Tr;
        }
        a = b;
      }
      return NAN;
    }
  };
  const Fluid simple{0.1181193, 0.265728,  0.15479,    0.030323,   0.0236744, 0.0186984,
                     0,         0.042724,  1.55488e-5, 6.23689e-5, 0.65392,   0.060167};
  const Fluid octane{0.2026579, 0.331511,  0.027655,  0.203488,   0.0313385, 0.0503618,
                     0.016901,  0.041577,  4.8736e-5, 7.40336e-6, 1.226,     0.03754};
  struct Case {
    const char* name;
    double Tc, Pc, omega, T, P;  // K, Pa, -, K, bar
    int kind;
  } cases[] = {
      {"nC10", 617.7, 2110000, 0.492, 450, 10, kaldux::kLiquid},
      {"CO2", 304.21, 7382500, 0.225, 260, 50, kaldux::kLiquid},
      {"C3", 369.83, 4248000, 0.152, 300, 20, kaldux::kLiquid},
      {"CO2", 304.21, 7382500, 0.225, 250, 15, kaldux::kLiquid},
      {"CO2", 304.21, 7382500, 0.225, 260, 10, kaldux::kVapour},
      {"C3", 369.83, 4248000, 0.152, 300, 5, kaldux::kVapour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.T << " K " << c.P << " bar kind "
                                    << c.kind);
    const double Tr = c.T / c.Tc, Pr = c.P * 1e5 / c.Pc, w = c.omega / 0.3978;
    const bool liquid = c.kind == kaldux::kLiquid;
    const double Z = (1 - w) * simple.rootZ(Tr, Pr, liquid) + w * octane.rootZ(Tr, Pr, liquid);
    auto m = mixture({c.name}, c.kind);
    solve(*m, c.T, c.P);
    ASSERT_EQ(m->errorflag, 0);
    EXPECT_NEAR(m->Z, Z, 1e-12 * Z);
    EXPECT_NEAR(m->P * m->V / (8.31434 * c.T), Z, 1e-12 * Z);
  }
}

// "LK.BIP": a pair named in either order, a later record winning, records of other components
// ignored, malformed records skipped with the number of their line. The one-argument
// constructor mixes with the first set, the five-argument one with the second.
TEST_F(LeeKesslerFiles, BinaryParameterFile)
{
  write("LK.BIP",
        "CO2 CH4 0.1 0.2 0.3 0.4\n"
        "\n"
        "N2 CH4 0.9 0.9 0.9 0.9\n"
        "CH4 CO2 0.05 0.06 0.07 0.08\n"
        "CO2 CH4 0.5 0.5\n"
        "CO2 CH4 0.5 x 0.5 0.5\n");
  std::string messages;
  auto first = mixture({"CO2", "CH4"}, 1, &messages);
  EXPECT_NE(messages.find("LK.BIP line 5: fewer than six fields"), std::string::npos) << messages;
  EXPECT_NE(messages.find("LK.BIP line 6: a parameter is no number"), std::string::npos)
      << messages;
  for (auto [i, j] : {std::pair{0, 1}, std::pair{1, 0}}) {
    EXPECT_EQ(first->kt0[i][j], 0.05);
    EXPECT_EQ(first->kt1[i][j], 0.06);
    EXPECT_EQ(first->kv0[i][j], 0.07);
    EXPECT_EQ(first->kv1[i][j], 0.08);
  }
  EXPECT_EQ(first->kt0[0][0], 0.0);
  // computed from the mixing rules with kt = 0.05, kv = 0.07 and with kt = 0.06, kv = 0.08
  solve(*first, 300, 100, {0.5, 0.5});
  ASSERT_EQ(first->errorflag, 0);
  EXPECT_EQ(first->kt[0][1], 0.05);
  EXPECT_NEAR(first->Tcm, 237.355783, 5e-6);
  EXPECT_NEAR(first->Pcm / 1e5, 59.505962, 5e-6);
  EXPECT_NEAR(first->Z, 0.719424, 5e-6);

  auto second = std::make_unique<LK_EOS>(1, new BWR_EOS(BWR_EOS::d0), new BWR_EOS(BWR_EOS::d1),
                                         0.0, 0.3978);
  second->setTraceStream(nullptr);
  EXPECT_EQ(second->bipWeight, 0.0);
  second->number_of_components(2);
  testing::internal::CaptureStderr();
  second->add_components({"CH4", "CO2"});
  testing::internal::GetCapturedStderr();
  solve(*second, 300, 100, {0.5, 0.5});
  ASSERT_EQ(second->errorflag, 0);
  EXPECT_EQ(second->kt[0][1], 0.06);
  EXPECT_EQ(second->kv[1][0], 0.08);
  EXPECT_NEAR(second->Tcm, 236.247281, 5e-6);
  EXPECT_NEAR(second->Z, 0.725696, 5e-6);

  // the blend weight: below and at 1.05 the second set, far above it the first
  for (auto [weight, kt] : {std::pair{1.05, 0.06}, std::pair{0.0, 0.06}, std::pair{100.0, 0.05}}) {
    first->bipWeight = weight;
    first->calculate_the_pseudo_critical_parameters();
    EXPECT_EQ(first->kt[1][0], kt) << weight;
  }
  first->bipWeight = 2.05;  // w = exp(-1/2)
  first->calculate_the_pseudo_critical_parameters();
  EXPECT_NEAR(first->kt[1][0], 0.05 + std::exp(-0.5) * 0.01, 1e-15);
}

// No "LK.BIP": the Part's message and every parameter 0; a missing file of the last component
// leaves the parameters at 0 even with "LK.BIP" there, and the mixture cannot be solved.
TEST_F(LeeKesslerFiles, MissingFiles)
{
  std::string messages;
  auto m = mixture({"CO2", "CH4"}, 1, &messages);
  EXPECT_NE(messages.find("Cannot find LK.BIP file !\n"), std::string::npos) << messages;
  EXPECT_EQ(m->kt0[0][1], 0.0);

  write("LK.BIP", "CO2 CH4 0.1 0.2 0.3 0.4\n");
  auto missing = mixture({"CO2", "XX"}, 1, &messages);
  EXPECT_NE(messages.find("Cannot find compo/XX file !\n"), std::string::npos) << messages;
  EXPECT_NE(messages.find("no data for component XX"), std::string::npos) << messages;
  EXPECT_EQ(missing->kt0[0][1], 0.0);
  missing->V = 1.0;
  missing->Z = 0.5;
  testing::internal::CaptureStderr();
  solve(*missing, 300, 100, {0.5, 0.5});
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(missing->errorflag, 1);
  EXPECT_EQ(missing->V, 1.0);
  EXPECT_EQ(missing->Z, 0.5);
}

// A file without one of the three data, or with a keyword not followed by a number, makes an
// incomplete component: named on the standard error stream, and every volume solve fails.
TEST_F(LeeKesslerFiles, IncompleteComponents)
{
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"Tc 300 Pc 5e6\n", "no data for component F (Tc, Pc or omega missing)"},
      {"Tc 300 omega 0.1\n", "no data for component F (Tc, Pc or omega missing)"},
      {"Tc 300 Pc abc omega 0.1\n", "no number after Pc in compo/F"},
      {"Tc -300 Pc 5e6 omega 0.1\n", "no data for component F (Tc or Pc missing or not positive)"},
  };
  for (const Case& c : cases) {
    write("compo/F", c.text);
    std::string messages;
    auto m = mixture({"F"}, 1, &messages);
    EXPECT_NE(messages.find(c.message), std::string::npos) << c.text << messages;
    testing::internal::CaptureStderr();
    solve(*m, 300, 10);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(m->errorflag, 1) << c.text;
    EXPECT_EQ(m->V, 0.0) << c.text;
  }
}

// A state that a reference fluid cannot solve sets errorflag and writes no V or Z.
TEST_F(LeeKesslerFiles, FailedReferenceFluidWritesNothing)
{
  auto co2 = mixture({"CO2"});
  solve(*co2, 400, 200);
  ASSERT_EQ(co2->errorflag, 0);
  const double V = co2->V, Z = co2->Z;
  for (auto [T, P] : {std::pair{400.0, 0.0}, std::pair{-10.0, 10.0}, std::pair{static_cast<double>(NAN), 10.0}}) {
    solve(*co2, T, P);
    EXPECT_EQ(co2->errorflag, 1) << T << " K " << P << " bar";
    EXPECT_EQ(co2->V, V);
    EXPECT_EQ(co2->Z, Z);
  }
  // a pair of reference fluids with one acentric factor cannot interpolate
  auto same = std::make_unique<LK_EOS>(1, new BWR_EOS(BWR_EOS::d0), new BWR_EOS(BWR_EOS::d1),
                                       0.2, 0.2);
  same->setTraceStream(nullptr);
  same->number_of_components(1);
  testing::internal::CaptureStderr();
  same->add_component("CO2");
  testing::internal::GetCapturedStderr();
  solve(*same, 400, 200);
  EXPECT_EQ(same->errorflag, 1);
}

// The dzeta setters store the second set in both orders, pair by pair in row order.
TEST_F(LeeKesslerFiles, DzetaSetters)
{
  auto m = mixture({"CO2", "CH4", "S0"});
  m->set_binary_interaction_dzetaij(0, 1, 0.1, 0.2);
  EXPECT_EQ(m->kt1[1][0], 0.1);
  EXPECT_EQ(m->kv1[1][0], 0.2);
  m->set_binary_interaction_dzeta_parameters(0.01, 0.02, 0.03, 0.04, 0.05, 0.06);
  const double expected[3][2] = {{0.01, 0.02}, {0.03, 0.04}, {0.05, 0.06}};
  const std::pair<int, int> pairs[3] = {{0, 1}, {0, 2}, {1, 2}};
  for (int p = 0; p < 3; ++p) {
    auto [i, j] = pairs[p];
    EXPECT_EQ(m->kt1[i][j], expected[p][0]);
    EXPECT_EQ(m->kt1[j][i], expected[p][0]);
    EXPECT_EQ(m->kv1[j][i], expected[p][1]);
  }
  m->set_binary_interaction_dzeta_parameters({0.1, 0.2, 0.3, 0.4, 0.5, 0.6});
  EXPECT_EQ(m->kv1[2][1], 0.6);
  testing::internal::CaptureStderr();
  m->set_binary_interaction_dzeta_parameters({0.7, 0.8});
  EXPECT_NE(testing::internal::GetCapturedStderr().find("2 values given for 3 pairs"),
            std::string::npos);
  EXPECT_EQ(m->kt1[1][0], 0.1);
  // an index outside the phase is refused (before, the program ended): nothing stored
  for (auto [i, j] : {std::pair{0, 3}, std::pair{-1, 1}}) {
    m->errorflag = 0;
    testing::internal::CaptureStderr();
    m->set_binary_interaction_dzetaij(i, j, 0.9, 0.9);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("component index " + std::to_string(i < 0 ? i : j) + " out of range"),
              std::string::npos)
        << err;
    EXPECT_EQ(m->errorflag, 1);
    EXPECT_EQ(m->kt1[1][0], 0.1);
    EXPECT_EQ(m->kv1[2][1], 0.6);
  }
}

// The reference fluids print their four lines per residual on the standard output unless
// told otherwise.
TEST_F(LeeKesslerFiles, TraceOfTheReferenceFluids)
{
  auto co2 = std::make_unique<LK_EOS>(1);
  co2->number_of_components(1);
  testing::internal::CaptureStderr();
  co2->add_component("CO2");
  testing::internal::GetCapturedStderr();
  testing::internal::CaptureStdout();
  solve(*co2, 400, 200);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("B/V ", 0), 0u);
  EXPECT_NE(out.find("\nE "), std::string::npos);
  co2->setTraceStream(nullptr);
  testing::internal::CaptureStdout();
  solve(*co2, 410, 200);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}
