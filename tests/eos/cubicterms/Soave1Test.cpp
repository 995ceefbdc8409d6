// The Soave attraction term: its mixture nodes a and b against the quadratic rules with kaij
// and kbij, the nodes and containers it builds, its covolume setters and its printout.
#include "kaldux/eos/cubicterms/Soave1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "eos/cubicterms/CubicTermModels.h"
#include "fluid/CountRefusal.h"

using namespace cubicterms;

namespace {

double alphaOf(const SoaveComponent& c, double T)
{
  const double f = 1 + c.m * (1 - std::sqrt(T / c.Tc));
  return c.ac * f * f;
}

}  // namespace

// a = sum x_i x_j (1 - kaij) (a_i a_j)^0.5 and b = sum x_i x_j (1 - kbij)(b_i + b_j)/2 for one
// to three components, and the term's value (a/(b R T)) ln(V/(V + b)).
TEST(Soave1, MixtureParametersFollowTheQuadraticRules)
{
  const SoaveComponent comps[3] = {kCO2, kCH4, kH2O};
  struct Case {
    int n;
    std::vector<double> x;
    double kaij10, kaij21, kbij10, kbij20;
  } cases[] = {{1, {1}, 0, 0, 0, 0},
               {2, {0.3, 0.7}, 0, 0, 0, 0},
               {2, {0.3, 0.7}, 0.1, 0, 0.02, 0},
               {2, {0.3, 0.7}, 1, 0, 1, 0},
               {3, {0.2, 0.3, 0.5}, 0.1, -0.2, 0.05, 0.03}};
  const double T = 320, V = 1.2e-4;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " components, kaij10 " << c.kaij10);
    kaldux::Soave1 t;
    t.number_of_components(c.n);
    for (int i = 0; i < c.n; ++i)
      t.set_ai_parameters(i, comps[i].ac, comps[i].m, comps[i].Tc);
    std::vector<double> b(static_cast<size_t>(c.n));
    for (int i = 0; i < c.n; ++i)
      b[static_cast<size_t>(i)] = comps[i].b;
    for (int i = 0; i < c.n; ++i)
      t.set_covolume(i, b[static_cast<size_t>(i)]);
    std::vector<std::vector<double>> ka(3, std::vector<double>(3, 0.0)), kb = ka;
    if (c.n > 1) {
      t.set_binary_interaction_kaij(0, 1, c.kaij10);
      t.set_binary_interaction_kbij(0, 1, c.kbij10);
      ka[1][0] = ka[0][1] = c.kaij10;
      kb[1][0] = kb[0][1] = c.kbij10;
    }
    if (c.n > 2) {
      t.set_binary_interaction_kaij(2, 1, c.kaij21);
      t.set_binary_interaction_kbij(2, 0, c.kbij20);
      ka[2][1] = ka[1][2] = c.kaij21;
      kb[2][0] = kb[0][2] = c.kbij20;
    }
    t.temperature(T);
    t.volume(V);
    int i = 0;
    for (double xi : c.x)
      t.composition_of_component(i++, xi);
    t.calculate();
    ASSERT_EQ(t.failed, 0);
    double a = 0, bm = 0;
    for (int p = 0; p < c.n; ++p)
      for (int q = 0; q < c.n; ++q) {
        const double xp = c.x[static_cast<size_t>(p)], xq = c.x[static_cast<size_t>(q)];
        a += xp * xq * (1 - ka[p][q]) * std::sqrt(alphaOf(comps[p], T) * alphaOf(comps[q], T));
        bm += xp * xq * (1 - kb[p][q]) * (b[static_cast<size_t>(p)] + b[static_cast<size_t>(q)]) / 2;
      }
    EXPECT_NEAR(*t.a->dv(), a, 1e-14 * a);
    EXPECT_NEAR(*t.b->dv(), bm, 1e-14 * bm);
    EXPECT_NEAR(*t.root->dv(), a / (bm * R * T) * std::log(V / (V + bm)), 1e-12);
    if (c.n == 2 && c.kaij10 == 0 && c.kbij10 == 0) {
      // (x1 sqrt(a1) + x2 sqrt(a2))^2 and x1 b1 + x2 b2
      const double s = 0.3 * std::sqrt(alphaOf(kCO2, T)) + 0.7 * std::sqrt(alphaOf(kCH4, T));
      EXPECT_NEAR(*t.a->dv(), s * s, 1e-14 * a);
      EXPECT_NEAR(*t.b->dv(), 0.3 * kCO2.b + 0.7 * kCH4.b, 1e-14 * bm);
    }
  }
}

// The per-component and pair nodes, named after their containers; the pair leaves hold
// 1 - kaij and depend on no variable; a kbij set after the covolumes acts at the next
// evaluation, which applies the mixing rules.
TEST(Soave1, NodesAndBinaryParameters)
{
  auto t = soaveTerm({kCO2, kCH4, kH2O});
  EXPECT_STREQ((*t->ai(2))->getName(), "ai(2)");
  EXPECT_STREQ((*t->aij(2, 1))->getName(), "aij(2,1)");
  EXPECT_EQ(*t->aij(1, 1), *t->ai(1));
  EXPECT_STREQ((*t->bpa(1, 0))->getName(), "bpa(1,0)");
  EXPECT_STREQ((*t->aijp(2, 0))->getName(), "aijp(2,0)");
  EXPECT_STREQ((*t->aijr(2, 0))->getName(), "aijr(2,0)");
  EXPECT_EQ(*(*t->bpa(2, 0))->dv(), 1.0);
  t->set_binary_interaction_kaij(0, 2, 0.15);
  EXPECT_EQ(*(*t->bpa(2, 0))->dv(), 0.85);
  EXPECT_EQ(t->kaij[0][2], 0.15);
  EXPECT_EQ(t->kaij[2][0], 0.15);
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ((*t->bpa(2, 0))->isDependent(k), 0);
  EXPECT_EQ(t->alpha(1)->Tc, kCH4.Tc);
  EXPECT_EQ(t->alpha(1)->ac, kCH4.ac);
  EXPECT_EQ(t->alpha(1)->m, kCH4.m);

  t->set_binary_interaction_kbij(1, 2, 0.2);
  EXPECT_DOUBLE_EQ(t->bij[2][1], 0.8 * (kCH4.b + kH2O.b) / 2);
  t->set_covolume(1, 5e-5);  // not the last: not applied
  EXPECT_DOUBLE_EQ(t->bij[2][1], 0.8 * (kCH4.b + kH2O.b) / 2);
  evaluate(*t, 400, 2e-4, {0, 0, 1});
  EXPECT_DOUBLE_EQ(t->bij[2][1], 0.8 * (5e-5 + kH2O.b) / 2);
  EXPECT_DOUBLE_EQ(t->bij[1][1], 5e-5);
}

TEST(Soave1, CovolumeSetters)
{
  kaldux::Soave1 t;
  t.number_of_components(2);
  t.set_covolumes(3e-5, 4e-5);
  EXPECT_EQ(t.covolume[1], 4e-5);
  EXPECT_DOUBLE_EQ(t.bij[1][0], 3.5e-5);
  const double sigma = t.diameter[0];
  t.set_hard_sphere_diameters(sigma, t.diameter[1]);
  EXPECT_NEAR(t.covolume[0], 3e-5, 1e-15 * 3e-5);
  testing::internal::CaptureStderr();
  t.set_covolumes({1e-5});
  EXPECT_NE(testing::internal::GetCapturedStderr().find("1 values given for 2 components"),
            std::string::npos);
  EXPECT_NEAR(t.covolume[0], 3e-5, 1e-15 * 3e-5);
}

// "bi/ai" per component, "aij/bpa/bij" per pair with the diagonal, and the "a/b" line.
TEST(Soave1, PrintedParameters)
{
  auto t = soaveTerm({kCO2, kCH4});
  t->set_binary_interaction_kaij(1, 0, 0.1);
  t->temperature(300);
  t->volume(1e-4);
  t->composition({0.3, 0.7});
  const std::vector<std::string> lines = printedLines(*t);
  ASSERT_NO_FATAL_FAILURE(expectTwoComponentPrintout(lines));
  double a1 = 0, b1 = 0;
  std::sscanf(lines[2].c_str(), "bi %lg ai %lg", &b1, &a1);
  EXPECT_NEAR(b1, kCH4.b, 5e-6 * kCH4.b);
  EXPECT_NEAR(a1, alphaOf(kCH4, 300), 5e-6 * a1);
  double aij = 0, bpa = 0, bij = 0;
  std::sscanf(lines[3].c_str(), "aij %lg  bpa %lg  bij %lg", &aij, &bpa, &bij);
  EXPECT_NEAR(aij, 0.9 * std::sqrt(alphaOf(kCO2, 300) * alphaOf(kCH4, 300)), 5e-6 * aij);
  EXPECT_EQ(bpa, 0.9);
  EXPECT_NEAR(bij, (kCO2.b + kCH4.b) / 2, 5e-6 * bij);
}

// Indices outside the term are refused (before, the program ended): a message and the failure
// flag.
TEST(Soave1, IndicesOutsideTheTermAreRefused)
{
  auto two = soaveTerm({kCO2, kCH4});
  auto one = soaveTerm({kCO2});
  fluidtest::expectIndexRefusals(
      {{*two, "component index 2 out of range",
        [&] { two->set_binary_interaction_kaij(2, 0, 0.1); }},
       {*one, "set_ai_parameters: component index 1 out of range",
        [&] { one->set_ai_parameters(1, 1, 1, 1); }}});
}
