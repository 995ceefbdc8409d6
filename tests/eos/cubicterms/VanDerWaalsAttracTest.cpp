// The two-component van der Waals attraction: a x1^2/(R T V), its pressure contribution, no
// dependence on x2, a zero parameter, its self-check and its refusal of another count.
#include "kaldux/eos/cubicterms/VanDerWaalsAttrac.h"

#include <gtest/gtest.h>

#include "DeathTestStreams.h"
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

// The message goes to the standard output (sent to the error stream in the dying child, where
// the death test reads it).
TEST(VanDerWaalsAttracDeathTest, OtherCountsEndTheProgram)
{
  for (int count : {1, 3})
    EXPECT_EXIT(
        {
          stdoutToStderr();
          VanDerWaalsAttrac().number_of_components(count);
        },
        testing::ExitedWithCode(1), "Can handle only two-component system\\.")
        << count;
}
