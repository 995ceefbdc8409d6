#include "kaldux/eos/anderko/Boublik.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eos/TermFixture.h"
#include "expression/GraphCheck.h"
#include "TermCheck.h"

using namespace kaldux;

namespace {

constexpr double kWaterCovolume = 2.84959143e-05;  // m3/mol

// A one-component term of water's covolume.
struct WaterSpheres : eostest::TermFixture<Boublik> {
  WaterSpheres()
  {
    term.number_of_components(1);
    term.set_parameters({kWaterCovolume});
  }
};

// The binary of the term's self-check: diameters 2.33e-10 and 4.2e-10 m, x = (0.8, 0.2).
void makeTestBinary(Boublik& term)
{
  term.number_of_components(2);
  term.set_hard_sphere_diameters({2.33e-10, 4.2e-10});
  term.composition({0.8, 0.2});
}

// --- Values of the equation ------------------------------------------------------------------

// Water's covolume: d = 2.8269912e-10 m; at 2e-5 m3/mol eta = 0.35619893 and the hard-sphere
// part (without -ln V) is 2.5192124.
TEST(Boublik, WaterSpheresAtTwentyCubicCentimetres)
{
  WaterSpheres w;
  EXPECT_NEAR(w.term.diameter(0), 2.8269912e-10, 1e-17);
  EXPECT_EQ(w.term.covolume(0), kWaterCovolume);
  w.at(600, 2e-5);
  EXPECT_NEAR(w.node("eta"), 0.35619893, 5e-9);
  EXPECT_NEAR(w.value() + std::log(2e-5), 2.5192124, 5e-8);
}

// The self-check binary: covolumes 1.5954272e-5 and 9.3445221e-5 m3/mol, b = 3.1452462e-5,
// eta = 0.39315577 and A = 13.423621 (2.6038429 without -ln V), whatever T.
TEST(Boublik, SelfCheckBinary)
{
  Boublik term;
  makeTestBinary(term);
  EXPECT_NEAR(term.covolume(0), 1.5954272e-05, 5e-13);
  EXPECT_NEAR(term.covolume(1), 9.3445221e-05, 5e-13);
  for (double T : {300.0, 1000.0}) {
    term.temperature(T);
    term.volume(2e-5);
    term.calculate();
    EXPECT_NEAR(term.mixtureCovolume(), 3.1452462e-05, 5e-13) << T;
    EXPECT_NEAR(*term.root->findByName("eta")->dv(), 0.39315577, 5e-9) << T;
    EXPECT_NEAR(*term.root->dv(), 13.423621, 5e-7) << T;
    EXPECT_NEAR(*term.root->dv() + std::log(2e-5), 2.6038429, 5e-8) << T;
    EXPECT_EQ(*term.root->dv(0), 0.0) << T;
  }
}

// One component: A = -ln V + (4 eta - 3 eta^2)/(1 - eta)^2 and the Carnahan-Starling
// Z = (1 + eta + eta^2 - eta^3)/(1 - eta)^3 of the term (its -ln V gives the 1).
TEST(Boublik, OneComponentIsCarnahanStarling)
{
  WaterSpheres w;
  for (double eta : {1e-6, 0.01, 0.1, 0.3, 0.5, 0.7, 0.9, 0.99}) {
    const double V = kWaterCovolume / (4 * eta);
    w.at(450, V);
    const double A = -std::log(V) + (4 * eta - 3 * eta * eta) / ((1 - eta) * (1 - eta));
    EXPECT_NEAR(w.value(), A, 1e-12 * std::fabs(A)) << eta;
    w.term.calculate_Z();
    const double Z = (1 + eta + eta * eta - eta * eta * eta) / std::pow(1 - eta, 3);
    EXPECT_NEAR(w.term.Z, Z, 1e-12 * Z) << eta;
    EXPECT_EQ(w.term.failed, 0);
  }
}

// A binary of two equal diameters is the one-component fluid, in value and in every T and V
// derivative, whatever the composition.
TEST(Boublik, BinaryOfEqualSpheresIsOneComponent)
{
  WaterSpheres one;
  Boublik two;
  two.number_of_components(2);
  two.set_parameters({kWaterCovolume, kWaterCovolume});
  for (double x1 : {0.0, 0.3, 1.0}) {
    for (double V : {2e-5, 1e-3}) {
      two.composition({1 - x1, x1});
      two.temperature(500);
      two.volume(V);
      two.calculate();
      one.at(500, V);
      for (const std::vector<int>& t : {std::vector<int>{}, {1}, {1, 1}, {1, 1, 1}, {1, 1, 1, 1}}) {
        const double expected = graphcheck::entry(*one.term.root, t);
        EXPECT_NEAR(graphcheck::entry(*two.root, t), expected, 1e-12 * std::fabs(expected))
            << "x1 " << x1 << ", V " << V << ", " << graphcheck::describe(t);
      }
    }
  }
}

// --- Derivatives -----------------------------------------------------------------------------

TEST(Boublik, DerivativesToFourthOrderMatchDifferences)
{
  WaterSpheres w;
  watertest::expectDerivativesAtStates(
      w.term, {{"dilute", 500, 0.5}, {"liquid", 300, 1000}, {"near critical", 647, 330}});
}

// The binary of the self-check and a dense binary: every mixed T-V-x derivative, and the
// library's checker (what test() prints) agrees with its differences.
TEST(Boublik, BinaryDerivativesMatchDifferences)
{
  Boublik term;
  makeTestBinary(term);
  for (double V : {2e-5, 1e-3}) {
    SCOPED_TRACE(V);
    watertest::expectDerivativesMatchDifferences(term, {300, V, 0.8, 0.2}, {300, V, 1, 1}, 1e-4,
                                                 1e-7);
  }
  watertest::expectCheckerAgrees(term, {300, 2e-5, 0.8, 0.2}, {1e-3, 1e-11, 1e-5, 1e-5},
                                 {300, 2e-5, 1, 1});
}

// test() builds the binary and prints the formulas, the values and the checked derivatives.
TEST(Boublik, SelfCheckPrintsTheGraphAndTheDerivatives)
{
  Boublik term;
  testing::internal::CaptureStdout();
  term.test();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(term.n, 2);
  EXPECT_EQ(term.failed, 0);
  for (const char* text : {"A0", "E3F2", "mlogV", "ana.", "num."})
    EXPECT_NE(out.find(text), std::string::npos) << text;
  EXPECT_EQ(out.find("not linked"), std::string::npos) << out;
}

// --- Parameters ------------------------------------------------------------------------------

// Covolumes to diameters and back.
TEST(Boublik, CovolumesAndDiametersConvertBothWays)
{
  Boublik a, b;
  a.number_of_components(3);
  b.number_of_components(3);
  a.set_parameters(1.5e-5, 2.84959143e-05, 9e-5);
  b.set_hard_sphere_diameters(a.diameter(0), a.diameter(1), a.diameter(2));
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(b.covolume(i), a.covolume(i), 1e-14 * a.covolume(i)) << i;
  b.set_hard_sphere_diameter(1, 3e-10);
  EXPECT_EQ(b.diameter(1), 3e-10);
  EXPECT_NEAR(b.covolume(1), Boublik::kCovolumePerCubedDiameter * 2.7e-29, 1e-20);
}

// A list of the wrong length or an index out of range is refused with a message and changes
// nothing (before, the index ended the program); the index also raises the failure flag.
TEST(Boublik, WrongParameterCountsAreRefused)
{
  Boublik term;
  term.number_of_components(2);
  term.set_parameters({1e-5, 2e-5});
  for (auto set : {+[](Boublik& t) { t.set_parameters({3e-5}); },
                   +[](Boublik& t) { t.set_hard_sphere_diameters({1e-10, 2e-10, 3e-10}); }}) {
    testing::internal::CaptureStderr();
    set(term);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("values given for 2 components"), std::string::npos) << err;
    EXPECT_EQ(term.covolume(0), 1e-5);
    EXPECT_EQ(term.covolume(1), 2e-5);
  }
  for (int index : {2, -1}) {
    term.failed = 0;
    testing::internal::CaptureStderr();
    term.set_hard_sphere_diameter(index, 1e-10);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("component index " + std::to_string(index) + " out of range"),
              std::string::npos)
        << err;
    EXPECT_EQ(term.failed, 1);
    EXPECT_EQ(term.covolume(0), 1e-5);
    EXPECT_EQ(term.covolume(1), 2e-5);
  }
}

// --- Failures --------------------------------------------------------------------------------

// Below b/4 (eta > 1) the term fails; just above it A is finite and very large. A volume that
// is not positive fails too, and the next valid one evaluates.
TEST(Boublik, PackingFractionAboveOneFails)
{
  WaterSpheres w;
  const double closePacked = kWaterCovolume / 4;
  for (double V : {closePacked * (1 - 1e-9), 0.5 * closePacked, 0.0, -1e-5,
                   static_cast<double>(NAN)}) {
    w.term.temperature(500);
    w.term.volume(V);
    w.term.calculate_Z();
    EXPECT_EQ(w.term.failed, 1) << V;
  }
  w.at(500, closePacked * (1 + 1e-9));
  EXPECT_EQ(w.term.failed, 0);
  EXPECT_TRUE(std::isfinite(w.value()));
  EXPECT_GT(w.value(), 1e17);
}

// Before its diameters are set (or before it is sized) the term cannot be evaluated.
TEST(Boublik, EvaluationBeforeTheParametersFails)
{
  Boublik unsized;
  unsized.temperature(500);
  unsized.volume(1e-4);
  unsized.calculate_Z();
  EXPECT_EQ(unsized.failed, 1);

  Boublik term;
  term.number_of_components(1);
  term.temperature(500);
  term.volume(1e-4);
  term.calculate_Z();
  EXPECT_EQ(term.failed, 1);
  term.set_parameters({kWaterCovolume});
  term.calculate_Z();
  EXPECT_EQ(term.failed, 0);
  EXPECT_TRUE(std::isfinite(term.Z));
}

TEST(Boublik, BuildsSilentlyAndDestroysItsGraph)
{
  eostest::expectSilentBuildAndClean<WaterSpheres>();
}

}  // namespace
