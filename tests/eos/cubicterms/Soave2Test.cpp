// The Soave attraction with binary parameters that step in temperature: the steps of kaij and
// kbij against tanh (their middle, slope and limits, a flat step), the term against Soave1 when
// both steps are flat at 0, its printout and its count of components.
#include "kaldux/eos/cubicterms/Soave2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eos/cubicterms/CubicTermModels.h"

using namespace cubicterms;

namespace {

constexpr double k1 = 0.05, k2 = 0.15, Ta = 290, dTa = 20;
constexpr double l1 = -0.02, l2 = 0.04, Tb = 305, dTb = 12;

// kaij (kbij) of the step at T from the term's pair nodes.
struct Pair {
  double kaij, dkaij, kbij, dkbij;
};

Pair pairAt(kaldux::Soave2& t, double T)
{
  evaluate(t, T, 1.5e-4, {0.4, 0.6});
  return {1 - *t.bpa10->dv(), -*t.bpa10->dv(0), *t.covolumes.kb->dv(), *t.covolumes.kb->dv(0)};
}

double stepOf(double low, double high, double centre, double width, double T)
{
  return (low + high) / 2 + (high - low) / 2 * std::tanh((T - centre) / (2 * width));
}

}  // namespace

// At the centre the mean of the limits with the slope (k2 - k1)/(4 dTa); elsewhere the tanh
// step; its limits far below and above, also where e^X overflows; a, b built on them.
TEST(Soave2, StepsOfTheBinaryParameters)
{
  auto t = soave2Term(kCO2, kCH4, {k1, k2, Ta, dTa}, {l1, l2, Tb, dTb});
  const Pair atTa = pairAt(*t, Ta);
  EXPECT_NEAR(atTa.kaij, (k1 + k2) / 2, 1e-15);
  EXPECT_NEAR(atTa.dkaij, (k2 - k1) / (4 * dTa), 1e-15);
  const Pair atTb = pairAt(*t, Tb);
  EXPECT_NEAR(atTb.kbij, (l1 + l2) / 2, 1e-15);
  EXPECT_NEAR(atTb.dkbij, (l2 - l1) / (4 * dTb), 1e-15);
  for (double T : {250.0, 300.0, 350.0, 2000.0, 1e5, 20.0}) {
    SCOPED_TRACE(T);
    const Pair p = pairAt(*t, T);
    EXPECT_NEAR(p.kaij, stepOf(k1, k2, Ta, dTa, T), 1e-15);
    EXPECT_NEAR(p.kbij, stepOf(l1, l2, Tb, dTb, T), 1e-15);
    // the mixture parameters of the quadratic rules with these kaij, kbij
    const double a0 = *t->alpha(0)->dv(), a1 = *t->alpha(1)->dv();
    EXPECT_NEAR(*t->a->dv(),
                0.16 * a0 + 2 * 0.24 * (1 - p.kaij) * std::sqrt(a0 * a1) + 0.36 * a1,
                1e-14 * *t->a->dv());
    EXPECT_NEAR(*t->b->dv(),
                0.16 * kCO2.b + 2 * 0.24 * (1 - p.kbij) * (kCO2.b + kCH4.b) / 2 + 0.36 * kCH4.b,
                1e-14 * *t->b->dv());
  }
  // a narrow step: its limits far from the centre, past the overflow of e^X too
  auto narrow = soave2Term(kCO2, kCH4, {k1, k2, Ta, 2}, {l1, l2, Tb, 2});
  for (double T : {Ta + 100, Ta + 1e4}) {
    const Pair p = pairAt(*narrow, T);
    EXPECT_NEAR(p.kaij, k2, 1e-16) << T;
    EXPECT_NEAR(p.kbij, l2, 1e-16) << T;
    EXPECT_TRUE(std::isfinite(p.dkaij));
  }
  for (double T : {Ta - 100, 1.0}) {
    const Pair p = pairAt(*narrow, T);
    EXPECT_NEAR(p.kaij, k1, 1e-16) << T;
    EXPECT_NEAR(p.kbij, l1, 1e-16) << T;
  }
}

// l1 = l2: b does not depend on T (every T derivative 0); with both steps flat at 0 the term is
// Soave1 on the same components.
TEST(Soave2, FlatStepsAndSoave1)
{
  auto flat = soave2Term(kCO2, kCH4, {k1, k2, Ta, dTa}, {0.03, 0.03, Tb, dTb});
  evaluate(*flat, 320, 1.5e-4, {0.4, 0.6});
  EXPECT_EQ(*flat->b->dv(0), 0.0);
  EXPECT_EQ(*flat->b->dv(0, 0), 0.0);
  EXPECT_EQ(*flat->b->dv(0, 0, 0, 0), 0.0);

  auto zero = soave2Term(kCO2, kCH4, {0, 0, Ta, dTa}, {0, 0, Tb, dTb});
  auto soave1 = soaveTerm({kCO2, kCH4});
  for (kaldux::Interaction* t : {static_cast<kaldux::Interaction*>(zero.get()),
                                 static_cast<kaldux::Interaction*>(soave1.get())})
    evaluate(*t, 320, 1.5e-4, {0.4, 0.6});
  EXPECT_NEAR(*zero->root->dv(), *soave1->root->dv(), 1e-15 * std::fabs(*soave1->root->dv()));
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(*zero->root->dv(i), *soave1->root->dv(i),
                1e-13 * std::fabs(*soave1->root->dv(i)))
        << i;
}

// "bi/ai" per component, "aij/bpa/bpb" per pair with the diagonal (bpa and bpb 0 there), and
// the "a/b" line; the pair line of component 1 holds aij, 1 - kaij(T), kbij(T).
TEST(Soave2, PrintedParameters)
{
  auto t = soave2Term(kCO2, kCH4, {k1, k2, Ta, dTa}, {l1, l2, Tb, dTb});
  t->temperature(Ta);
  t->volume(1e-4);
  t->composition({0.3, 0.7});
  const std::vector<std::string> lines = printedLines(*t);
  ASSERT_NO_FATAL_FAILURE(expectTwoComponentPrintout(lines));
  double aij = 0, bpa = 0, bpb = 0;
  std::sscanf(lines[1].c_str(), "aij %lg  bpa %lg  bpb %lg", &aij, &bpa, &bpb);
  EXPECT_EQ(bpa, 0.0);
  EXPECT_EQ(bpb, 0.0);
  std::sscanf(lines[3].c_str(), "aij %lg  bpa %lg  bpb %lg", &aij, &bpa, &bpb);
  EXPECT_NEAR(bpa, 1 - (k1 + k2) / 2, 5e-6);
  EXPECT_NEAR(bpb, stepOf(l1, l2, Tb, dTb, Ta), 5e-6 * std::fabs(bpb));
  double b0 = 0, a0 = 0;
  std::sscanf(lines[0].c_str(), "bi %lg ai %lg", &b0, &a0);
  EXPECT_NEAR(b0, kCO2.b, 5e-6 * kCO2.b);
}

// A width of 0 or not finite is refused, the step kept.
TEST(Soave2, StepWidthRefused)
{
  auto t = soave2Term(kCO2, kCH4, {k1, k2, Ta, dTa}, {l1, l2, Tb, dTb});
  for (double width : {0.0, static_cast<double>(NAN)}) {
    testing::internal::CaptureStderr();
    t->set_binary_interaction_kaij(1, 0, 0.5, 0.6, 100, width);
    t->set_binary_interaction_kbij(1, 0, 0.5, 0.6, 100, width);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
    EXPECT_EQ(t->dTa, dTa);
    EXPECT_EQ(t->k1, k1);
    EXPECT_EQ(t->dTb, dTb);
    EXPECT_EQ(t->l2, l2);
  }
}

// Another count than two is refused and the caller goes on (before, the program ended with
// exit status 1): the message on the standard error stream, the failure flag, nothing sized.
TEST(Soave2, TwoComponentsOnly)
{
  for (int count : {1, 3}) {
    kaldux::Soave2 t;
    testing::internal::CaptureStderr();
    t.number_of_components(count);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't handle only two-component systems\n")
        << count;
    EXPECT_EQ(t.failed, 1);
    EXPECT_EQ(t.n, 0);
  }
}
