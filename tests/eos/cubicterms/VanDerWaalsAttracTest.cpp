// The two-component van der Waals attraction: a x1^2/(R T V), its pressure contribution, no
// dependence on x2, a zero parameter, its self-check and its refusal of another count.
#include "kaldux/eos/cubicterms/VanDerWaalsAttrac.h"

#include <gtest/gtest.h>

#include <string>

#include "kaldux/fluid/FluidPhase.h"
#include "eos/TermFixture.h"
#include "expression/GraphCheck.h"

using kaldux::VanDerWaalsAttrac;

namespace {

struct VdWFixture : eostest::TermFixture<VanDerWaalsAttrac> {
  VdWFixture()
  {
    term.number_of_components(2);
    term.composition({0.4, 0.6});
  }
};

}  // namespace

// a = -1 at 300 K, 1.8e-5 m3/mol and x = (0.4, 0.6): -0.16/(8.31434 x 300 x 1.8e-5), the
// pressure contribution -0.16/V^2, and every derivative in x2 is 0.
TEST(VanDerWaalsAttrac, ValuePressureAndNoSecondComponent)
{
  VdWFixture f;
  f.term.set_parameter(-1.0);
  f.at(300, 1.8e-5);
  EXPECT_DOUBLE_EQ(f.value(), -0.16 / (8.31434 * 300 * 1.8e-5));
  f.term.calculate_Z();
  EXPECT_NEAR(f.term.P, -0.16 / (1.8e-5 * 1.8e-5), 1e-6);
  graphcheck::expectZerosFor(*f.term.root, 4, 3);
  EXPECT_DOUBLE_EQ(*f.term.root->dv(2), 2 * -0.4 / (8.31434 * 300 * 1.8e-5));

  VdWFixture zero;
  zero.at(300, 1.8e-5);
  EXPECT_EQ(zero.value(), 0.0);
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(*zero.term.root->dv(k), 0.0);
}

TEST(VanDerWaalsAttrac, SelfCheckAndLifetime)
{
  VanDerWaalsAttrac t;
  testing::internal::CaptureStdout();
  t.test();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("ana."), std::string::npos);
  EXPECT_EQ(t.a, -1.0);
  eostest::expectSilentBuildAndClean<VdWFixture>();
}

// Another count than two is refused and the caller goes on (before, the program ended with
// exit status 1): the message on the standard error stream, the failure flag, nothing sized,
// and an evaluation fails. A phase holding the term refuses the count too: errorflag 1 and its
// message, the composition set without the term, the fugacities refused.
TEST(VanDerWaalsAttrac, OtherCountsAreRefused)
{
  for (int count : {1, 3}) {
    SCOPED_TRACE(count);
    VanDerWaalsAttrac t;
    testing::internal::CaptureStderr();
    t.number_of_components(count);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can handle only two-component system.\n");
    EXPECT_EQ(t.failed, 1);
    EXPECT_EQ(t.n, 0);
    t.temperature(300);
    t.volume(1.8e-5);
    t.calculate_Z();
    EXPECT_EQ(t.failed, 1);
  }
  kaldux::FluidPhase p(1, kaldux::kVapour, 0);
  p.set_interaction(0, new VanDerWaalsAttrac);
  testing::internal::CaptureStderr();
  p.number_of_components(3);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Can handle only two-component system."), std::string::npos) << err;
  EXPECT_NE(err.find("a term cannot take 3 components"), std::string::npos) << err;
  EXPECT_EQ(p.errorflag, 1);
  p.composition({0.2, 0.3, 0.5});
  p.temperature(300);
  p.volume(1e-4);
  p.errorflag = 0;
  p.calculate_fugacities();
  EXPECT_EQ(p.errorflag, 1);
}
