// The Stryjek-Vera attraction term: its alpha function against the closed form (1 at the
// critical temperature, the Peng-Robinson alpha when kappa1 = 0), the Peng-Robinson form of
// the term with its mixing rules, its nodes, its printout and its self-check routine.
#include "kaldux/eos/cubicterms/StryjekVera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eos/cubicterms/CubicTermModels.h"
#include "kaldux/eos/cubic/CubicComponents.h"
#include "fluid/CountRefusal.h"

using namespace cubicterms;

namespace {

// alpha = [1 + kappa (1 - Tr^0.5)]^2, kappa = kappa0 + kappa1 (1 + Tr^0.5)(0.7 - Tr)
double svAlpha(const StryjekVeraComponent& c, double T)
{
  const double Tr = T / c.Tc, r = std::sqrt(Tr);
  const double kappa = c.kappa0 + c.kappa1 * (1 + r) * (0.7 - Tr);
  const double g = 1 + kappa * (1 - r);
  return g * g;
}

// Value and first and second T derivatives of a_i for a one-component term at T.
struct Attraction {
  double a, dT, dTT;
};

Attraction attractionAt(const StryjekVeraComponent& c, double T)
{
  auto t = stryjekVeraTerm({c});
  evaluate(*t, T, 1e-4, {1});
  kaldux::Expression& ai = **t->ai(0);
  return {*ai.dv(), *ai.dv(0), *ai.dv(0, 0)};
}

}  // namespace

// At T = Tc, alpha = 1 whatever kappa0 and kappa1, and da/dT = -ac kappa(Tc)/Tc with
// kappa(Tc) = kappa0 - 0.6 kappa1; elsewhere the closed form.
TEST(StryjekVera, AlphaFunction)
{
  const StryjekVeraComponent cases[] = {
      {0.5, 304, 0, 0, 2e-5}, {0.5, 304, 1.2, 0.04, 2e-5}, {0.5, 304, 0.4, -0.3, 2e-5},
      kSVWater};
  for (const StryjekVeraComponent& c : cases) {
    SCOPED_TRACE(testing::Message() << "kappa0 " << c.kappa0 << " kappa1 " << c.kappa1);
    const Attraction atTc = attractionAt(c, c.Tc);
    EXPECT_NEAR(atTc.a, c.ac, 1e-15 * c.ac);
    EXPECT_NEAR(atTc.dT, -c.ac * (c.kappa0 - 0.6 * c.kappa1) / c.Tc, 1e-13 * c.ac / c.Tc);
    for (double Tr : {0.45, 0.7, 1.6}) {
      const Attraction at = attractionAt(c, Tr * c.Tc);
      EXPECT_NEAR(at.a, c.ac * svAlpha(c, Tr * c.Tc), 1e-14 * c.ac) << "Tr " << Tr;
    }
  }
}

// kappa1 = 0: the Peng-Robinson (Soave) alpha with the slope kappa0, with its derivatives.
TEST(StryjekVera, Kappa1ZeroIsThePengRobinsonAlpha)
{
  const StryjekVeraComponent water{kSVWater.ac, kSVWater.Tc, kSVWater.kappa0, 0.0, kSVWater.b};
  for (double T : {280.0, 373.15, 647.096, 900.0}) {
    const Attraction at = attractionAt(water, T);
    const kaldux::SoaveAlpha pr = kaldux::soaveAlpha(T, water.Tc, water.kappa0);
    EXPECT_NEAR(at.a, water.ac * pr.alpha, 1e-14 * water.ac) << T;
    EXPECT_NEAR(at.dT, water.ac * pr.dalpha, 1e-12 * std::fabs(water.ac * pr.dalpha)) << T;
    EXPECT_NEAR(at.dTT, water.ac * pr.d2alpha, 1e-11 * std::fabs(water.ac * pr.d2alpha)) << T;
  }
}

// The Peng-Robinson term (a/(2^1.5 b R T)) ln((V + (1 - 2^0.5) b)/(V + (1 + 2^0.5) b)) over
// the quadratic rules: one component (no pair nodes), and a binary with kaij 0 and 1.
TEST(StryjekVera, PengRobinsonTermWithQuadraticRules)
{
  struct Case {
    const char* name;
    std::vector<StryjekVeraComponent> comps;
    std::vector<double> x;
    double kaij;
  } cases[] = {{"one component", {kSVWater}, {1}, 0},
               {"binary, kaij 0", {kSVWater, kSVTest1}, {0.6, 0.4}, 0},
               {"binary, kaij 1", {kSVWater, kSVTest1}, {0.6, 0.4}, 1}};
  const double T = 450, V = 8e-5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kaldux::StryjekVera t;
    const int n = static_cast<int>(c.comps.size());
    t.number_of_components(n);
    for (int i = 0; i < n; ++i) {
      const StryjekVeraComponent& k = c.comps[static_cast<size_t>(i)];
      t.set_ai_parameters(i, k.ac, k.Tc, k.kappa0, k.kappa1);
      t.set_covolume(i, k.b);
    }
    if (n > 1)
      t.set_binary_interaction_kaij(0, 1, c.kaij);
    t.temperature(T);
    t.volume(V);
    for (int i = 0; i < n; ++i)
      t.composition_of_component(i, c.x[static_cast<size_t>(i)]);
    t.calculate();
    ASSERT_EQ(t.failed, 0);
    double a = 0, b = 0;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const StryjekVeraComponent &p = c.comps[static_cast<size_t>(i)],
                                   &q = c.comps[static_cast<size_t>(j)];
        const double xx = c.x[static_cast<size_t>(i)] * c.x[static_cast<size_t>(j)];
        a += xx * (i == j ? 1 : 1 - c.kaij) *
             std::sqrt(p.ac * svAlpha(p, T) * q.ac * svAlpha(q, T));
        b += xx * (p.b + q.b) / 2;
      }
    EXPECT_NEAR(*t.a->dv(), a, 1e-14 * a);
    EXPECT_NEAR(*t.b->dv(), b, 1e-14 * b);
    const double s2 = std::sqrt(2.0);
    EXPECT_NEAR(*t.root->dv(),
                a / (2 * s2 * b * R * T) * std::log((V + (1 - s2) * b) / (V + (1 + s2) * b)),
                1e-12);
    EXPECT_EQ(t.aij.getSize(), n);
    EXPECT_EQ(*t.aij(n - 1, n - 1), *t.ai(n - 1));
  }
}

// The alpha chain of each component is named after its containers and depends on T alone.
TEST(StryjekVera, AlphaNodes)
{
  auto t = stryjekVeraTerm({kSVTest0, kSVTest1});
  evaluate(*t, 373.15, 3e-5, {0.8, 0.2});
  const char* names[] = {"Ti(1)", "Tri(1)", "Tri1(1)", "Tri2(1)", "Ti2(1)", "Tip(1)", "Ki(1)",
                         "KTi(1)", "ali(1)", "alpi(1)", "ai(1)"};
  for (const char* name : names) {
    kaldux::Expression* e = t->root->findByName(name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_EQ(e->isDependent(0), 1) << name;
    for (int k = 1; k < 4; ++k)
      EXPECT_EQ(e->isDependent(k), 0) << name << " on variable " << k;
  }
  // kappa of component 1 at Tr = 373.15/190
  const double Tr = 373.15 / 190, r = std::sqrt(Tr);
  EXPECT_NEAR(*(*t->Ki(1))->dv(), 0.4 + 0.001 * (1 + r) * (0.7 - Tr), 1e-15);
}

// "bi/ai" per component, "aij/bpa/bij" per pair with the diagonal, and the "a/b" line.
TEST(StryjekVera, PrintedParameters)
{
  auto t = stryjekVeraTerm({kSVTest0, kSVTest1});
  t->set_binary_interaction_kaij(0, 1, 0.25);
  t->temperature(373.15);
  t->volume(3e-5);
  t->composition({0.8, 0.2});
  const std::vector<std::string> lines = printedLines(*t);
  ASSERT_NO_FATAL_FAILURE(expectTwoComponentPrintout(lines));
  double b0 = 0, a0 = 0;
  std::sscanf(lines[0].c_str(), "bi %lg ai %lg", &b0, &a0);
  EXPECT_EQ(b0, 1.8e-5);
  EXPECT_NEAR(a0, 0.5 * svAlpha(kSVTest0, 373.15), 5e-6 * a0);
  double aij = 0, bpa = 0, bij = 0;
  std::sscanf(lines[3].c_str(), "aij %lg  bpa %lg  bij %lg", &aij, &bpa, &bij);
  EXPECT_EQ(bpa, 0.75);
  EXPECT_NEAR(aij, 0.75 * std::sqrt(0.5 * svAlpha(kSVTest0, 373.15) * 0.1 *
                                    svAlpha(kSVTest1, 373.15)),
              5e-6 * aij);
  EXPECT_NEAR(bij, 2.15e-5, 5e-6 * bij);
}

// The self-check routine sizes a new term for its two components at 373.15 K, 3e-5 m3/mol and
// x = (0.8, 0.2), and prints the analytic derivatives beside differences.
TEST(StryjekVera, SelfCheckRoutine)
{
  kaldux::StryjekVera t;
  testing::internal::CaptureStdout();
  t.test();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("num."), std::string::npos);
  EXPECT_EQ(t.failed, 0);
  EXPECT_EQ(t.n, 2);
  EXPECT_EQ(t.T, 373.15);
  EXPECT_EQ(t.V, 3e-5);
  EXPECT_EQ(t.x[0], 0.8);
  EXPECT_EQ(t.covolume[1], 2.5e-5);
  EXPECT_NEAR(*(*t.ai(0))->dv(), 0.5 * svAlpha(kSVTest0, 373.15), 1e-15);
}

// Indices outside the term are refused (before, the program ended): a message and the failure
// flag.
TEST(StryjekVera, IndicesOutsideTheTermAreRefused)
{
  auto two = stryjekVeraTerm({kSVTest0, kSVTest1});
  auto one = stryjekVeraTerm({kSVTest0});
  fluidtest::expectIndexRefusals(
      {{*two, "component index 2 out of range",
        [&] { two->set_binary_interaction_kbij(0, 2, 0.1); }},
       {*one, "set_ai_parameters: component index -1 out of range",
        [&] { one->set_ai_parameters(-1, 1, 1, 1, 1); }}});
}

// The phase runs the temperature hook of its terms before it evaluates them (the volume solve
// of the cubic in Z reads a at once): a term evaluated, then given a new temperature through
// its hook, gives the values of a new term at that temperature.
TEST(StryjekVera, TemperatureHookBeforeAnEvaluation)
{
  auto t = stryjekVeraTerm({kSVWater, kSVTest1});
  evaluate(*t, 400, 1e-4, {0.7, 0.3});
  t->temperature(500);
  t->calculate_fixed_parameters();
  t->calculate();
  auto fresh = stryjekVeraTerm({kSVWater, kSVTest1});
  evaluate(*fresh, 500, 1e-4, {0.7, 0.3});
  EXPECT_EQ(*t->a->dv(), *fresh->a->dv());
  EXPECT_EQ(*t->a->dv(0), *fresh->a->dv(0));
  EXPECT_EQ(*t->root->dv(), *fresh->root->dv());
}
