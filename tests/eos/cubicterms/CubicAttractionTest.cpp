// The generic cubic attraction (Schmidt and Schmidt0): the pressure contribution
// -a/(V^2 + u b V + w b^2) of the Soave-Redlich-Kwong and Peng-Robinson constants, the
// logarithm's argument, the 1/(RT) leaf, the limit of large volumes and the refusal of
// undefined constants.
#include "kaldux/eos/cubicterms/CubicAttraction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "eos/TermFixture.h"
#include "eos/cubicterms/CubicTermModels.h"
#include "kaldux/eos/cubicterms/Schmidt0.h"

using namespace cubicterms;

namespace {

// A Soave1 of two components whose a and b at 300 K are known.
std::unique_ptr<kaldux::Soave1> soaveBinary()
{
  auto t = soaveTerm({kCO2, kCH4});
  t->set_binary_interaction_kaij(1, 0, 0.1);
  return t;
}

}  // namespace

// For any a, b, T and V > b: -R T d(a/RT term)/dV = -a/(V^2 + u b V + w b^2), with a and b
// the values of the term's own mixture nodes.
TEST(CubicAttraction, PressureContributionOfTheCubic)
{
  struct Case {
    const char* name;
    std::function<std::unique_ptr<kaldux::CubicAttraction>()> make;
    double u, w;
  } cases[] = {
      {"Schmidt, SRK (1, 0)",
       [] {
         return std::make_unique<TestSchmidt>(1.0, 0.0, std::vector<std::vector<double>>{{110}, {60, 40}},
                                              std::vector<double>{2.7e-5, 3e-5});
       },
       1, 0},
      {"Schmidt, Peng-Robinson (2, -1)",
       [] {
         return std::make_unique<TestSchmidt>(2.0, -1.0, std::vector<std::vector<double>>{{110}, {60, 40}},
                                              std::vector<double>{2.7e-5, 3e-5});
       },
       2, -1},
      {"Soave1 (1, 0)", [] { return soaveBinary(); }, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto t = c.make();
    EXPECT_EQ(t->u, c.u);
    EXPECT_EQ(t->w, c.w);
    EXPECT_EQ(t->delta, c.u * c.u - 4 * c.w);
    for (double V : {4e-5, 1e-4, 1e-2}) {
      evaluate(*t, 300, V, {0.3, 0.7});
      const double a = *t->a->dv(), b = *t->b->dv();
      t->calculate_Z();
      ASSERT_EQ(t->failed, 0);
      const double P = -a / (V * V + c.u * b * V + c.w * b * b);
      EXPECT_NEAR(t->P, P, 1e-12 * std::fabs(P)) << V;
    }
    // the term vanishes as V grows
    evaluate(*t, 300, 1e6, {0.3, 0.7});
    EXPECT_NEAR(*t->root->dv(), 0, 1e-9);
  }
}

// u = 1, w = 0 at V = 1e-4 and b = 3e-5: A1 = ln(V/(V + b)) = ln(1/1.3); with u = 2, w = -1
// the arguments are V + (1 -+ sqrt 2) b, s = 2 sqrt 2.
TEST(CubicAttraction, LogarithmOfTheCubic)
{
  TestSchmidt srk(1.0, 0.0, {{100}}, {3e-5});
  evaluate(srk, 300, 1e-4, {1});
  EXPECT_NEAR(*srk.A1->dv(), std::log(1 / 1.3), 1e-15);
  EXPECT_NEAR(*srk.root->dv(), (100.0 / 300) / (3e-5 * R * 300) * std::log(1 / 1.3), 1e-12);

  TestSchmidt pr(2.0, -1.0, {{100}}, {3e-5});
  evaluate(pr, 300, 1e-4, {1});
  const double r2 = std::sqrt(2.0);
  EXPECT_NEAR(*pr.A1->dv(),
              std::log((1e-4 + (1 - r2) * 3e-5) / (1e-4 + (1 + r2) * 3e-5)) / (2 * r2), 1e-15);
  EXPECT_NEAR(*pr.mRT->dv(), 1 / (R * 300), 1e-18);
}

// The leaf 1/(RT) of Schmidt0 and its derivatives in closed form: at 300 K the fourth is
// 24/(R 300^5); the leaf 2V has the slope 2.
TEST(CubicAttraction, LeavesOfSchmidt0)
{
  auto t = soaveBinary();
  evaluate(*t, 300, 1e-4, {0.5, 0.5});
  EXPECT_DOUBLE_EQ(*t->mRT->dv(), 1 / (R * 300));
  EXPECT_DOUBLE_EQ(*t->mRT->dv(0), -1 / (R * 300 * 300));
  EXPECT_DOUBLE_EQ(*t->mRT->dv(0, 0), 2 / (R * std::pow(300, 3)));
  EXPECT_DOUBLE_EQ(*t->mRT->dv(0, 0, 0), -6 / (R * std::pow(300, 4)));
  EXPECT_DOUBLE_EQ(*t->mRT->dv(0, 0, 0, 0), 24 / (R * std::pow(300, 5)));
  EXPECT_EQ(t->mRT->isDependent(1), 0);
  EXPECT_DOUBLE_EQ(*t->twoV->dv(), 2e-4);
  EXPECT_EQ(*t->twoV->dv(1), 2.0);
  EXPECT_EQ(t->twoV->isDependent(0), 0);
}

// u^2 - 4w <= 0 leaves the term undefined: a message when it is made, and every evaluation
// fails.
TEST(CubicAttraction, UndefinedConstantsAreRefused)
{
  for (auto [u, w] : {std::pair{1.0, 0.25}, std::pair{0.0, 1.0}}) {
    testing::internal::CaptureStderr();
    TestSchmidt t(u, w, {{100}}, {3e-5});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("is not positive"), std::string::npos);
    EXPECT_FALSE(t.constantsDefined());
    t.temperature(300);
    t.volume(1e-4);
    t.calculate_Z();
    EXPECT_EQ(t.failed, 1) << u << " " << w;
    t.calculate();
    EXPECT_EQ(t.failed, 1);
  }
  // the same for a Schmidt0 term, over leaves a and b of a test subclass
  struct Undefined : kaldux::Schmidt0 {
    Undefined() : Schmidt0(1.0, 1.0)
    {
      a = nodes_.make<kaldux::Leaf>("a");
      b = nodes_.make<kaldux::Leaf>("b");
      build_parse_graph();
    }
  };
  testing::internal::CaptureStderr();
  Undefined t;
  EXPECT_NE(testing::internal::GetCapturedStderr().find("u^2 - 4w = -3"), std::string::npos);
  t.number_of_components(1);
  t.temperature(300);
  t.volume(1e-4);
  t.calculate_Z();
  EXPECT_EQ(t.failed, 1);

  testing::internal::CaptureStderr();
  kaldux::Soave1 defined;
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(defined.constantsDefined());
}

namespace {

struct PengRobinsonSchmidt : TestSchmidt {
  PengRobinsonSchmidt() : TestSchmidt(2.0, -1.0, {{110}, {60, 40}}, {2.7e-5, 3e-5}) {}
};
struct SchmidtFixture : eostest::TermFixture<PengRobinsonSchmidt> {
  SchmidtFixture() { term.composition({0.3, 0.7}); }
};
struct Schmidt0Fixture : eostest::TermFixture<kaldux::Soave1> {
  Schmidt0Fixture()
  {
    term.number_of_components(2);
    term.set_ai_parameters(0, kCO2.ac, kCO2.m, kCO2.Tc);
    term.set_ai_parameters(1, kCH4.ac, kCH4.m, kCH4.Tc);
    term.set_covolumes({kCO2.b, kCH4.b});
    term.composition({0.3, 0.7});
  }
};

}  // namespace

TEST(CubicAttraction, BuildAndLifetime)
{
  eostest::expectSilentBuildAndClean<SchmidtFixture>();
  eostest::expectSilentBuildAndClean<Schmidt0Fixture>();
}
