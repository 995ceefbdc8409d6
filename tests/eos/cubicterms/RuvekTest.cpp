// The six-parameter alpha attraction term: its four alpha functions against their closed
// forms (1 at the critical temperature, 1 everywhere with the parameters 0, the Soave form, the
// reductions of variants 2 and 3), its component constants, a refused variant and its
// self-check routine.
#include "kaldux/eos/cubicterms/Ruvek.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "eos/cubicterms/CubicTermModels.h"
#include "kaldux/eos/cubic/CubicComponents.h"

using namespace cubicterms;

namespace {

// ac = 0.45724 R^2 Tc^2/Pc
double acOf(const RuvekComponent& c)
{
  return 0.45724 * R * R * c.Tc * c.Tc / c.Pc;
}

// alpha of the variant at T, closed form.
double alphaOf(int variant, const RuvekComponent& c, double T)
{
  const double Tr = T / c.Tc;
  switch (variant) {
  case 0: {
    const double g = 1 + c.m * (1 - std::sqrt(Tr));
    return g * g;
  }
  case 1:
    return std::exp(c.L2 * (1 - Tr));
  case 2:
    return (1 - c.omega) * std::exp(c.L30 * (1 - Tr)) + c.omega * std::exp(c.L31 * (1 - Tr));
  default:
    return std::exp(c.L4 * (1 - std::pow(Tr, c.N4)));
  }
}

// a_i of a one-component term of the variant at T, with its first and second T derivatives.
struct Attraction {
  double a, dT, dTT;
};

Attraction attractionAt(int variant, const RuvekComponent& c, double T)
{
  auto t = ruvekTerm(variant, {c});
  evaluate(*t, T, 1e-4, {1});
  EXPECT_EQ(t->failed, 0);
  kaldux::Expression& ai = **t->ai(0);
  return {*ai.dv(), *ai.dv(0), *ai.dv(0, 0)};
}

}  // namespace

// Every variant: a_i = ac alpha of its closed form; alpha = 1 at T = Tc; and with the six
// parameters 0, alpha = 1 (a_i = ac, no slope) at every temperature.
TEST(Ruvek, AlphaFunctions)
{
  const RuvekComponent flat{kRuvekGas.Tc, kRuvekGas.Pc, kRuvekGas.omega, 0, 0, 0, 0, 0, 0};
  for (int variant = 0; variant < 4; ++variant) {
    SCOPED_TRACE(testing::Message() << "variant " << variant);
    for (const RuvekComponent& c : {kRuvekWater, kRuvekGas}) {
      const double ac = acOf(c);
      EXPECT_NEAR(attractionAt(variant, c, c.Tc).a, ac, 1e-14 * ac);
      for (double Tr : {0.45, 0.8, 1.7})
        EXPECT_NEAR(attractionAt(variant, c, Tr * c.Tc).a, ac * alphaOf(variant, c, Tr * c.Tc),
                    1e-13 * ac)
            << "Tr " << Tr;
    }
    for (double T : {200.0, 304.21, 900.0}) {
      const Attraction at = attractionAt(variant, flat, T);
      EXPECT_NEAR(at.a, acOf(flat), 1e-14 * acOf(flat)) << T;
      EXPECT_EQ(at.dT, 0.0) << T;
      EXPECT_EQ(at.dTT, 0.0) << T;
    }
  }
}

// Variant 0 is the Soave form with the slope m; variant 2 with omega 0 or 1 is one exponential
// (in L30 or L31); variant 3 with N4 = 1 is variant 1 with L2 = L4 (derivatives too).
TEST(Ruvek, ReductionsOfTheVariants)
{
  const RuvekComponent& w = kRuvekWater;
  const double ac = acOf(w);
  for (double T : {300.0, 500.0, 800.0}) {
    SCOPED_TRACE(T);
    const Attraction soave = attractionAt(0, w, T);
    const kaldux::SoaveAlpha s = kaldux::soaveAlpha(T, w.Tc, w.m);
    EXPECT_NEAR(soave.a, ac * s.alpha, 1e-14 * ac);
    EXPECT_NEAR(soave.dT, ac * s.dalpha, 1e-12 * std::fabs(ac * s.dalpha));
    EXPECT_NEAR(soave.dTT, ac * s.d2alpha, 1e-11 * std::fabs(ac * s.d2alpha));

    RuvekComponent only0 = w, only1 = w;
    only0.omega = 0;
    only1.omega = 1;
    EXPECT_NEAR(attractionAt(2, only0, T).a, acOf(only0) * std::exp(w.L30 * (1 - T / w.Tc)),
                1e-14 * ac);
    EXPECT_NEAR(attractionAt(2, only1, T).a, acOf(only1) * std::exp(w.L31 * (1 - T / w.Tc)),
                1e-14 * ac);

    RuvekComponent linear = w;
    linear.N4 = 1;
    linear.L2 = linear.L4;
    const Attraction v3 = attractionAt(3, linear, T), v1 = attractionAt(1, linear, T);
    EXPECT_NEAR(v3.a, v1.a, 1e-15 * ac);
    EXPECT_NEAR(v3.dT, v1.dT, 1e-12 * std::fabs(v1.dT));
    EXPECT_NEAR(v3.dTT, v1.dTT, 1e-12 * std::fabs(v1.dTT));
  }
}

// ac = 31.60820086338174 Tc^2/Pc (0.45724 R^2) and the term's covolume 0.6466893652 Tc/Pc
// (0.07778 R Tc/Pc); the last component applies the mixing rule.
TEST(Ruvek, ComponentConstants)
{
  auto t = ruvekTerm(1, {kRuvekWater, kRuvekGas});
  const double b0 = 0.6466893652 * 647.13 / 22055000;
  EXPECT_DOUBLE_EQ(t->covolume[0], b0);
  EXPECT_NEAR(t->covolume[0] / (R * 647.13 / 22055000), 0.07778, 5e-9);
  EXPECT_DOUBLE_EQ(t->bij[1][0], (b0 + t->covolume[1]) / 2);
  EXPECT_NEAR(t->diameter[0], std::cbrt(b0 * kaldux::kDiameterOfCovolume), 1e-25);
  EXPECT_NEAR(attractionAt(1, kRuvekWater, kRuvekWater.Tc).a,
              31.60820086338174 * 647.13 * 647.13 / 22055000, 1e-15);
}

// A variant outside 0 to 3: a message at construction, and every evaluation fails without
// evaluating a node that has no operand.
TEST(Ruvek, VariantOutsideTheFourRefused)
{
  for (int variant : {4, -1}) {
    SCOPED_TRACE(variant);
    testing::internal::CaptureStderr();
    auto t = ruvekTerm(variant, {kRuvekWater});
    EXPECT_NE(testing::internal::GetCapturedStderr().find("alpha variant"), std::string::npos);
    EXPECT_FALSE(t->variantDefined());
    testing::internal::CaptureStderr();
    t->temperature(400);
    t->volume(1e-4);
    t->calculate_Z();
    EXPECT_EQ(t->failed, 1);
    t->calculate();
    EXPECT_EQ(t->failed, 1);
    EXPECT_FALSE(t->evaluateMixtureParameters());
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("not linked"), std::string::npos);
  }
}

// The self-check routine sizes a new term for water at 373.15 K and 2e-5 m3/mol, and prints the
// analytic derivatives beside differences.
TEST(Ruvek, SelfCheckRoutine)
{
  kaldux::Ruvek t(2);
  testing::internal::CaptureStdout();
  t.test();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("num."), std::string::npos);
  EXPECT_EQ(t.failed, 0);
  EXPECT_EQ(t.n, 1);
  EXPECT_EQ(t.T, 373.15);
  EXPECT_EQ(t.V, 2e-5);
  EXPECT_NEAR(*(*t.ai(0))->dv(), acOf(kRuvekWater) * alphaOf(2, kRuvekWater, 373.15), 1e-15);
}
