// The water-hydrocarbon attraction term: Daridon's water pair against its formula (the water-
// methane value, the limits of infinite dilution and of no water, constant k0 without beta),
// the exponential attraction of the components, the mixture parameters with a pair without
// water, and the nodes it builds.
#include "kaldux/eos/cubicterms/DaridonInt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eos/cubicterms/CubicTermModels.h"
#include "fluid/CountRefusal.h"

using namespace cubicterms;

namespace {

double valueOf(kaldux::Expression* e)
{
  return *e->dv();
}

// k_iw of the formula.
double kiwOf(const DaridonComponent& c, double Trw, double xi, double xw)
{
  const double beta = c.beta0 + c.beta1 * Trw + c.beta2 * Trw * Trw;
  const double share = xi / (xi + xw);
  return c.k0 + beta * std::exp(-std::pow(10.0, c.lambda) * std::pow(share, 4));
}

double attractionOf(const DaridonComponent& c, double T)
{
  return c.ac * std::exp(c.m * (1 - T / c.Tc));
}

}  // namespace

// Water and methane at Tr_w = 0.5 and x_w = 0.5: beta = -0.7503, kw = exp(-0.625) and
// k_iw = 0.5 + beta kw = 0.0983934; the limits x_i -> 0 (k0 + beta) and x_w -> 0
// (k0 + beta exp(-10^lambda)); k_iw = k0 at every state when the betas are 0.
TEST(DaridonInt, WaterPair)
{
  const DaridonComponent& ch4 = kDaridonMethane;
  auto t = daridonTerm({kDaridonWater, ch4});
  const double T = 0.5 * kDaridonWater.Tc;
  evaluate(*t, T, 1e-4, {0.5, 0.5});
  EXPECT_NEAR(valueOf(*t->betai(1)), -0.7503, 1e-15);
  EXPECT_NEAR(valueOf(*t->kw(1)), std::exp(-0.625), 1e-15);
  EXPECT_NEAR(valueOf(*t->kiw(1)), -0.7503 * std::exp(-0.625), 1e-15);
  EXPECT_NEAR(1 - valueOf(*t->mkij(1, 0)), 0.0983934, 5e-8);

  struct Limit {
    const char* name;
    double xi, xw, kiw;
  } limits[] = {{"infinite dilution in water", 0, 1, ch4.k0 - 0.7503},
                {"no water", 1, 0, ch4.k0 - 0.7503 * std::exp(-10.0)},
                {"between", 0.2, 0.8, kiwOf(ch4, 0.5, 0.2, 0.8)}};
  for (const Limit& l : limits) {
    evaluate(*t, T, 1e-4, {l.xw, l.xi});
    EXPECT_NEAR(1 - valueOf(*t->mkij(1, 0)), l.kiw, 1e-15) << l.name;
  }

  DaridonComponent flat = ch4;
  flat.beta0 = flat.beta1 = flat.beta2 = 0;
  auto constant = daridonTerm({kDaridonWater, flat});
  for (double Tk : {300.0, 500.0})
    for (double x1 : {0.01, 0.5, 0.99}) {
      evaluate(*constant, Tk, 1e-4, {1 - x1, x1});
      EXPECT_EQ(1 - valueOf(*constant->mkij(1, 0)), flat.k0) << Tk << " " << x1;
      EXPECT_EQ(*(*constant->mkij(1, 0))->dv(0), 0.0);
    }
}

// a_i = ac exp(m (1 - T/Tc)): ac at Tc with the slope -ac m/Tc; the mixture a of three
// components with the water pairs and the butane-methane pair without k (a_21 =
// (a_2 a_1)^(1/2)), b = sum x_i b_i, and the Peng-Robinson form of the term.
TEST(DaridonInt, MixtureParameters)
{
  const std::vector<DaridonComponent> c = {kDaridonWater, kDaridonMethane, kDaridonButane};
  auto t = daridonTerm({c[0], c[1], c[2]});
  for (int i = 0; i < 3; ++i) {
    evaluate(*t, c[static_cast<size_t>(i)].Tc, 1e-4, {0.5, 0.3, 0.2});
    const DaridonComponent& k = c[static_cast<size_t>(i)];
    EXPECT_NEAR(valueOf(*t->ai(i)), k.ac, 1e-15 * k.ac) << i;
    EXPECT_NEAR(*(*t->ai(i))->dv(0), -k.ac * k.m / k.Tc, 1e-14 * k.ac / k.Tc) << i;
  }
  const double T = 420, V = 7e-5;
  const std::vector<double> x = {0.5, 0.3, 0.2};
  evaluate(*t, T, V, {x[0], x[1], x[2]});
  EXPECT_EQ(valueOf(*t->mkij(2, 1)), 1.0);
  double a = 0, b = 0;
  for (size_t i = 0; i < 3; ++i) {
    b += x[i] * c[i].b;
    for (size_t j = 0; j < 3; ++j) {
      double k = 0;
      if (i != j && (i == 0 || j == 0)) {
        const size_t h = i == 0 ? j : i;
        k = kiwOf(c[h], T / c[0].Tc, x[h], x[0]);
      }
      a += x[i] * x[j] * (1 - k) * std::sqrt(attractionOf(c[i], T) * attractionOf(c[j], T));
    }
  }
  EXPECT_NEAR(*t->a->dv(), a, 1e-14 * a);
  EXPECT_NEAR(*t->b->dv(), b, 1e-14 * b);
  const double s2 = std::sqrt(2.0);
  EXPECT_NEAR(*t->root->dv(),
              a / (2 * s2 * b * R * T) * std::log((V + (1 - s2) * b) / (V + (1 + s2) * b)),
              1e-12);
}

// The nodes of the containers under their names; water's kiw a leaf holding 0 outside the
// graph; the setters refuse water's own pair.
TEST(DaridonInt, Nodes)
{
  auto t = daridonTerm({kDaridonWater, kDaridonMethane, kDaridonButane});
  EXPECT_STREQ(t->getModelName(), "daridon");
  EXPECT_STREQ((*t->kw(2))->getName(), "kw(2)");
  EXPECT_STREQ((*t->aijr(2, 1))->getName(), "aijr(2,1)");
  EXPECT_STREQ((*t->mkij(1, 0))->getName(), "mkij(1,0)");
  EXPECT_STREQ(t->xw->getName(), "xw");
  EXPECT_STREQ((*t->kiw(0))->getType(), "Leaf");
  EXPECT_EQ(valueOf(*t->kiw(0)), 0.0);
  evaluate(*t, 400, 1e-4, {0.5, 0.3, 0.2});
  EXPECT_EQ(t->root->findByName("kiw(0)"), nullptr);
  testing::internal::CaptureStderr();
  t->set_binary_parameters(0, 1, 1, 1, 1, 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("water"), std::string::npos);
}

// Indices outside the term are refused (before, the program ended): a message and the failure
// flag.
TEST(DaridonInt, IndicesOutsideTheTermAreRefused)
{
  auto two = daridonTerm({kDaridonWater, kDaridonMethane});
  auto one = daridonTerm({kDaridonWater});
  fluidtest::expectIndexRefusals(
      {{*two, "component index 2 out of range",
        [&] { two->set_binary_parameters(2, 0, 1, 0, 0, 1); }},
       {*one, "set_parametersx: component index 1 out of range",
        [&] { one->set_parametersx(1, 1, 1, 1, 1); }}});
}
