// The second-virial term: a = -ln V + B/V with B the binary mixing rule or the quadratic B(T),
// its derivatives to fourth order, its self-check, and its refusals.
#include "kaldux/eos/virial/Virial.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <cmath>

#include "eos/TermFixture.h"
#include "TermCheck.h"

using kaldux::Virial;

namespace {

struct BinaryVirial : Virial {
  BinaryVirial() : Virial(kBinary) {}
};
struct PureVirial : Virial {
  PureVirial() : Virial(kPureGas) {}
};

struct BinaryFixture : eostest::TermFixture<BinaryVirial> {
  BinaryFixture()
  {
    term.number_of_components(2);
    term.set_virial_parameters(-0.001165, -6.3e-5, -4.34e-5);
    term.composition({0.7, 0.3});
  }
};
struct PureFixture : eostest::TermFixture<PureVirial> {
  PureFixture() { term.number_of_components(1); }
};

}  // namespace

// B = x1^2 B11 + 2 x1 x2 B12 + x2^2 B22, Z = 1 + B/V, a = -ln V + B/V; B(T) = c1 T + c2 T^2 + c3
// with its T derivatives.
TEST(Virial, ValueIsTheTruncatedVirialEquation)
{
  BinaryFixture binary;
  binary.at(300, 2e-4);
  const double B = 0.49 * -0.001165 + 2 * 0.21 * -6.3e-5 + 0.09 * -4.34e-5;
  EXPECT_NEAR(binary.node("B"), B, 1e-18);
  EXPECT_NEAR(binary.value(), -std::log(2e-4) + B / 2e-4, 1e-13);
  binary.term.calculate_Z();
  EXPECT_NEAR(binary.term.Z, 1 + B / 2e-4, 1e-13);
  EXPECT_EQ(binary.term.Bij[0], -0.001165);
  EXPECT_EQ(binary.term.Bij[1], -6.3e-5);
  EXPECT_EQ(binary.term.Bij[2], -4.34e-5);
  // dB/dx_i of the mixing rule, at fixed other fraction
  EXPECT_NEAR(*binary.term.root->dv(2) * 2e-4, 2 * (0.7 * -0.001165 + 0.3 * -6.3e-5), 1e-15);

  PureFixture pure;
  pure.term.set_virial_parameters(7.007e-5, -9.04e-8, -0.140017);
  pure.at(373.15, 0.5);
  const double Bh = 7.007e-5 * 373.15 - 9.04e-8 * 373.15 * 373.15 - 0.140017;
  EXPECT_NEAR(pure.node("B"), Bh, 1e-15);
  EXPECT_NEAR(Bh, -0.126458, 5e-7);
  EXPECT_NEAR(*pure.term.root->dv(0), (7.007e-5 - 2 * 9.04e-8 * 373.15) / 0.5, 1e-15);
  EXPECT_NEAR(*pure.term.root->dv(0, 0), -2 * 9.04e-8 / 0.5, 1e-18);
}

TEST(Virial, DerivativesToFourthOrderAgreeWithDifferences)
{
  {
    SCOPED_TRACE("binary");
    BinaryFixture f;
    for (double V : {1.8e-5, 2e-3}) {
      const std::vector<double> x = {300, V, 0.9, 0.1};
      watertest::expectDerivativesMatchDifferences(f.term, x, {300, V, 1, 1}, 1e-4, 1e-7);
    }
  }
  {
    SCOPED_TRACE("pure gas");
    PureFixture f;
    f.term.set_virial_parameters(7.007e-5, -9.04e-8, -0.140017);
    for (double V : {1.8e-5, 0.2})
      watertest::expectDerivativesMatchDifferences(f.term, {300, V, 1}, {300, V, 1}, 1e-4, 1e-7);
  }
}

// The defaults after sizing: B11 1.0, B12 1.4, B22 2.0 m3/mol for the binary variant, the
// nitrogen row for the pure gas.
TEST(Virial, DefaultCoefficients)
{
  BinaryFixture binary;
  binary.term.set_virial_parameters({1.0, 1.4, 2.0});
  BinaryVirial fresh;
  fresh.number_of_components(2);
  EXPECT_EQ(fresh.Bij[0], 1.0);
  EXPECT_EQ(fresh.Bij[1], 1.4);
  EXPECT_EQ(fresh.Bij[2], 2.0);
  PureFixture pure;
  pure.at(300, 1.0);
  EXPECT_NEAR(pure.node("B"), 1.48e-7 * 300 - 4.8526e-5, 1e-18);
}

TEST(Virial, CheckedListOfCoefficientsRefusesAWrongCount)
{
  PureFixture f;
  testing::internal::CaptureStderr();
  f.term.set_virial_parameters({1.0, 2.0});
  EXPECT_NE(testing::internal::GetCapturedStderr().find("2 values given for 3"),
            std::string::npos);
  f.at(300, 1.0);
  EXPECT_NEAR(f.node("B"), 1.48e-7 * 300 - 4.8526e-5, 1e-18);
}

// A wrong component count or an unknown variant is refused: a message, the term's failure
// flag, no count taken (before, each ended the program).
TEST(Virial, WrongComponentCountOrVariantIsRefused)
{
  struct Case {
    std::function<void(std::unique_ptr<Virial>&)> make;
    const char* message;
  } cases[] = {
      {[](std::unique_ptr<Virial>& v) {
         v = std::make_unique<BinaryVirial>();
         v->number_of_components(1);
       },
       "binary variant takes 2 components, not 1"},
      {[](std::unique_ptr<Virial>& v) {
         v = std::make_unique<PureVirial>();
         v->number_of_components(2);
       },
       "pure-gas variant takes 1 component, not 2"},
      {[](std::unique_ptr<Virial>& v) {
         v = std::make_unique<Virial>(3);
         v->number_of_components(1);
       },
       "unknown variant 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::unique_ptr<Virial> v;
    testing::internal::CaptureStderr();
    c.make(v);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(c.message), std::string::npos);
    EXPECT_EQ(v->failed, 1);
    EXPECT_EQ(v->n, 0);
  }
}

// A volume that is not positive fails through the logarithm; the self-check prints the
// analytic derivatives beside their differences.
TEST(Virial, FailureAndSelfCheck)
{
  PureFixture f;
  f.term.temperature(300);
  f.term.volume(-1e-3);
  f.term.calculate_Z();
  EXPECT_EQ(f.term.failed, 1);

  for (int variant : {Virial::kBinary, Virial::kPureGas}) {
    Virial v(variant);
    testing::internal::CaptureStdout();
    v.test();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ana."), std::string::npos) << variant;
    EXPECT_NE(out.find("num."), std::string::npos) << variant;
    EXPECT_EQ(v.T, 300);
    EXPECT_EQ(v.V, 1.8e-5);
  }
}

TEST(Virial, BuildAndLifetime)
{
  eostest::expectSilentBuildAndClean<BinaryFixture>();
  eostest::expectSilentBuildAndClean<PureFixture>();
}
