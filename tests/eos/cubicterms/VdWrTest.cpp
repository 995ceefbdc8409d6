// The covolume repulsion terms: -ln(V - b) and the minimum volume, the covolume and
// hard-sphere diameter setters, the quadratic covolume rule with kbij, the temperature step of
// the binary pair covolume and its refusals.
#include "kaldux/eos/cubicterms/VdWr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "DeathTestStreams.h"
#include "eos/TermFixture.h"
#include "eos/cubicterms/CubicTermModels.h"
#include "vle/CapturedOutput.h"

using namespace cubicterms;
using kaldux::VdWr1;
using kaldux::VdWr2;

// One component: a = -ln(V - b0), da/dV = -1/(V - b0); b is the minimum volume of the phase,
// 0 before the first evaluation.
TEST(VdWr, OneComponentClosedForm)
{
  auto t = repulsionTerm({3e-5});
  EXPECT_EQ(t->getVolumeMinimum(), 0.0);
  evaluate(*t, 300, 1e-4, {1});
  EXPECT_NEAR(*t->root->dv(), -std::log(1e-4 - 3e-5), 1e-14);
  EXPECT_NEAR(*t->root->dv(1), -1 / (1e-4 - 3e-5), 1e-9);
  EXPECT_NEAR(*t->root->dv(1, 1), 1 / ((1e-4 - 3e-5) * (1e-4 - 3e-5)), 1e-3);
  EXPECT_EQ(*t->root->dv(0), 0.0);
  EXPECT_DOUBLE_EQ(t->getVolumeMinimum(), 3e-5);
  EXPECT_STREQ(t->root->getName(), "A");
  EXPECT_NE(t->root->findByName("VdWr-A1"), nullptr);
  // at or below b the logarithm fails
  t->volume(2e-5);
  t->calculate_Z();
  EXPECT_EQ(t->failed, 1);
}

// b_i gives sigma_i = (3 b_i/(2 pi N_A))^(1/3) and back, through the two literals.
TEST(VdWr, CovolumeAndDiameterAreInverse)
{
  constexpr double NA = 6.02213674e23, pi = 3.14159265358979323846;
  auto t = repulsionTerm({3e-5, 4.5e-5});
  for (int i = 0; i < 2; ++i) {
    const double b = t->covolume[static_cast<size_t>(i)];
    EXPECT_NEAR(t->diameter[static_cast<size_t>(i)], std::cbrt(3 * b / (2 * pi * NA)),
                1e-15 * std::cbrt(b / NA));
  }
  const double sigma = t->diameter[1];
  t->set_hard_sphere_diameter(0, sigma);
  EXPECT_NEAR(t->covolume[0], 4.5e-5, 1e-15 * 4.5e-5);
  EXPECT_NEAR(t->covolume[0], 2 * pi * NA * sigma * sigma * sigma / 3, 1e-14 * 4.5e-5);
  t->set_hard_sphere_diameters({3e-10, 4e-10});
  EXPECT_EQ(t->diameter[0], 3e-10);
  EXPECT_NEAR(t->covolume[1], 1.2612733694198122e24 * 64e-30, 1e-20);
}

// The mixing rules are applied when the last component's covolume is set, and at every
// evaluation anyway; with kbij = 0 and sum x = 1, b = sum x_i b_i; kbij(1,0) = 0.1 with
// b0 = b1 gives b10 = 0.9 b.
TEST(VdWr, QuadraticCovolumeRule)
{
  auto t = std::make_unique<VdWr1>();
  t->number_of_components(3);
  t->set_covolume(0, 3e-5);
  t->set_covolume(1, 4.5e-5);
  EXPECT_EQ(t->bij[1][0], 0.0);  // not applied before the last component
  t->set_covolume(2, 2.7e-5);
  EXPECT_DOUBLE_EQ(t->bij[1][0], 3.75e-5);
  evaluate(*t, 300, 2e-4, {0.2, 0.5, 0.3});
  EXPECT_NEAR(t->getVolumeMinimum(), 0.2 * 3e-5 + 0.5 * 4.5e-5 + 0.3 * 2.7e-5, 1e-19);

  auto same = repulsionTerm({4e-5, 4e-5});
  same->set_binary_interaction_kbij(0, 1, 0.1);  // either order: (1, 0)
  EXPECT_DOUBLE_EQ(same->bij[1][0], 0.9 * 4e-5);
  EXPECT_EQ(same->kbij[1][0], 0.1);
  evaluate(*same, 300, 2e-4, {0.5, 0.5});
  EXPECT_NEAR(same->getVolumeMinimum(), 0.5 * 4e-5 + 0.5 * 0.9 * 4e-5, 1e-19);

  // a covolume changed after the kbij is in force at the next evaluation
  same->set_covolume(0, 5e-5);
  evaluate(*same, 300, 2e-4, {0.5, 0.5});
  EXPECT_NEAR(same->getVolumeMinimum(),
              0.25 * 5e-5 + 0.5 * 0.9 * 4.5e-5 + 0.25 * 4e-5, 1e-19);
}

// kbij(T) = (l1 + l2)/2 + (l2 - l1)/2 tanh((T - Tb)/(2 dTb)): (l1 + l2)/2 at Tb, the limits far
// from it (also past the overflow of exp), constant for l1 = l2; b01 = (1 - kbij)(b0 + b1)/2.
TEST(VdWr, TemperatureStepOfThePairCovolume)
{
  const double b0 = 3e-5, b1 = 4.5e-5, l1 = -0.1, l2 = 0.2, Tb = 300, dTb = 20;
  auto t = stepRepulsionTerm(b0, b1, l1, l2, Tb, dTb);
  struct Case {
    double T, kb;
  } cases[] = {{Tb, (l1 + l2) / 2},
               {Tb + 30, (l1 + l2) / 2 + (l2 - l1) / 2 * std::tanh(30 / (2 * dTb))},
               {Tb - 30, (l1 + l2) / 2 - (l2 - l1) / 2 * std::tanh(30 / (2 * dTb))},
               {Tb + 1000 * dTb, l2},
               {Tb - 100000 * dTb, l1}};
  for (const Case& c : cases) {
    evaluate(*t, c.T, 2e-4, {0.4, 0.6});
    EXPECT_NEAR(*t->covolumes.kb->dv(), c.kb, 1e-15) << c.T;
    EXPECT_NEAR(t->getVolumeMinimum(),
                0.16 * b0 + 2 * 0.24 * (1 - c.kb) * (b0 + b1) / 2 + 0.36 * b1, 1e-19)
        << c.T;
  }
  // at Tb the slope of kbij is (l2 - l1)/(4 dTb)
  evaluate(*t, Tb, 2e-4, {0.4, 0.6});
  EXPECT_NEAR(*t->covolumes.kb->dv(0), (l2 - l1) / (4 * dTb), 1e-15);

  auto flat = stepRepulsionTerm(b0, b1, 0.05, 0.05, Tb, dTb);
  for (double T : {200.0, 300.0, 450.0}) {
    evaluate(*flat, T, 2e-4, {0.4, 0.6});
    EXPECT_NEAR(*flat->covolumes.kb->dv(), 0.05, 1e-16);
    EXPECT_EQ(*flat->root->dv(0), 0.0);
  }

  // before its setter the step gives kbij = 0
  auto fresh = std::make_unique<VdWr2>();
  fresh->number_of_components(2);
  fresh->set_covolumes({b0, b1});
  evaluate(*fresh, 350, 2e-4, {0.5, 0.5});
  EXPECT_EQ(*fresh->covolumes.kb->dv(), 0.0);
  EXPECT_NEAR(fresh->getVolumeMinimum(), 0.25 * b0 + 0.5 * (b0 + b1) / 2 + 0.25 * b1, 1e-19);
}

TEST(VdWr, StepWidthRefused)
{
  auto t = stepRepulsionTerm(3e-5, 4.5e-5, -0.1, 0.2, 300, 20);
  for (double width : {0.0, static_cast<double>(NAN), static_cast<double>(INFINITY)}) {
    testing::internal::CaptureStderr();
    t->set_binary_interaction_kbij(1, 0, 0.5, 0.6, 100, width);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
    EXPECT_EQ(t->dTb, 20);
    EXPECT_EQ(t->l1, -0.1);
  }
}

// A count other than two is refused and the caller goes on (before, the program ended with
// exit status 1): the message on the standard error stream, the failure flag, nothing sized.
TEST(VdWr, WrongCountsAreRefused)
{
  for (int count : {1, 3}) {
    VdWr2 t;
    testing::internal::CaptureStderr();
    t.number_of_components(count);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can handle only two-component systems\n")
        << count;
    EXPECT_EQ(t.failed, 1);
    EXPECT_EQ(t.n, 0);
  }
}

// Indices outside the term are refused (before, the program ended): a message, the failure
// flag, the covolumes as they were.
TEST(VdWr, IndicesOutsideTheTermAreRefused)
{
  auto one = repulsionTerm({3e-5});
  one->failed = 0;
  std::string err = capturedoutput::captured([&] { one->set_covolume(1, 1e-5); }).err;
  EXPECT_NE(err.find("set_covolume: component index 1 out of range"), std::string::npos) << err;
  EXPECT_EQ(one->failed, 1);
  EXPECT_EQ(one->covolume[0], 3e-5);
  auto two = repulsionTerm({3e-5, 4e-5});
  two->failed = 0;
  err = capturedoutput::captured([&] { two->set_binary_interaction_kbij(2, 0, 0.1); }).err;
  EXPECT_NE(err.find("component index 2 out of range"), std::string::npos) << err;
  EXPECT_EQ(two->failed, 1);
}

namespace {

struct RepulsionFixture : eostest::TermFixture<VdWr1> {
  RepulsionFixture()
  {
    term.number_of_components(2);
    term.set_covolumes({3e-5, 4e-5});
    term.composition({0.5, 0.5});
  }
};
struct StepFixture : eostest::TermFixture<VdWr2> {
  StepFixture()
  {
    term.number_of_components(2);
    term.set_covolumes({3e-5, 4e-5});
    term.set_binary_interaction_kbij(1, 0, 0, 0.1, 450, 20);
    term.composition({0.5, 0.5});
  }
};

}  // namespace

TEST(VdWr, BuildAndLifetime)
{
  eostest::expectSilentBuildAndClean<RepulsionFixture>();
  eostest::expectSilentBuildAndClean<StepFixture>();
}
