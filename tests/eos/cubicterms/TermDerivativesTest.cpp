// Every derivative to fourth order of the cubic terms, over temperature, volume and the mole
// fractions, against differences: one table over the repulsion and attraction terms.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eos/cubicterms/CubicTermModels.h"
#include "kaldux/eos/cubicterms/VanDerWaalsAttrac.h"
#include "TermCheck.h"

using namespace cubicterms;

namespace {

// Derivatives are compared scaled by the variables (T^k d^k a/dT^k ...); the step of VdWr2 is
// judged on its own temperature scale dTb (Tscale), on which its derivatives are those in X.
struct Case {
  // Shown through SCOPED_TRACE, so a failure inside the shared check can be traced to its row.
  const char* name;
  // A factory rather than a built term: the table stays a list of recipes, and a row's term is
  // built when the loop reaches it, so no state passes from one row to the next.
  std::function<std::unique_ptr<kaldux::Interaction>()> make;
  double T, V;
  // Needs as many entries as the term has components, because the loop turns them into the
  // variables after T and V.
  std::vector<double> x;
  double Tscale = 0;  // 0: T
};

// Ruvek of the variant over water and a gas, with kaij and kbij.
std::unique_ptr<kaldux::Interaction> ruvekPair(int variant)
{
  // Water is component 0 and the gas component 1, so the fractions {0.6, 0.4} of the rows that
  // call this are mostly water.
  auto t = ruvekTerm(variant, {kRuvekWater, kRuvekGas});
  t->set_binary_interaction_kaij(1, 0, 0.2);
  t->set_binary_interaction_kbij(0, 1, 0.03);
  return t;
}

}  // namespace

TEST(CubicTerms, DerivativesToFourthOrderAgreeWithDifferences)
{
  // Local copies for the VdWr2 rows, whose lambdas capture them by value.
  const double b0 = kCO2.b, b1 = kCH4.b;
  // In the step rows X = (T - centre)/width: 310 K with centre 300 and width 20 gives 0.5, and 500
  // K with width 5 gives 40. At |X| = 40 the Soave2 step, a tanh of X/2, equals its limit to
  // double precision. X = 1000 goes further, since e^1000 is beyond the range of a double, so
  // these rows also cover the overflow region on both sides of the centre.
  const Case cases[] = {
      {"VdWr1, one component", [] { return repulsionTerm({3e-5}); }, 300, 1e-4, {1}},
      {"VdWr1, three components with kbij",
       [] {
         auto t = repulsionTerm({3e-5, 4.5e-5, 2.7e-5});
         t->set_binary_interaction_kbij(1, 0, 0.1);
         // The two kbij have opposite signs, and pair 0-2 keeps its default.
         t->set_binary_interaction_kbij(1, 2, -0.05);
         return t;
       },
       300, 2e-4, {0.2, 0.5, 0.3}},
      {"VdWr2 inside the step (X = 0.5)",
       [=] { return stepRepulsionTerm(b0, b1, -0.1, 0.2, 300, 20); }, 310, 1.5e-4, {0.4, 0.6}, 20},
      {"VdWr2 at X = 40", [=] { return stepRepulsionTerm(b0, b1, -0.1, 0.2, 300, 5); }, 500,
       1.5e-4, {0.4, 0.6}, 5},
      {"VdWr2 at X = -40", [=] { return stepRepulsionTerm(b0, b1, -0.1, 0.2, 300, 5); }, 100,
       1.5e-4, {0.4, 0.6}, 5},
      {"VdWr2 at X = 1000", [=] { return stepRepulsionTerm(b0, b1, -0.1, 0.2, 300, 0.1); }, 400,
       1.5e-4, {0.4, 0.6}, 0.1},
      {"VdWr2 at X = -1000", [=] { return stepRepulsionTerm(b0, b1, -0.1, 0.2, 300, 0.1); },
       200, 1.5e-4, {0.4, 0.6}, 0.1},
      {"Soave1, one component", [] { return soaveTerm({kCO2}); }, 300, 1e-4, {1}},
      {"Soave1, two components with kaij and kbij",
       [] {
         auto t = soaveTerm({kCO2, kCH4});
         // The pair's attraction is multiplied by 1 - 0.1 = 0.9, and its covolume is 0.98 times
         // the mean of the two.
         t->set_binary_interaction_kaij(1, 0, 0.1);
         t->set_binary_interaction_kbij(1, 0, 0.02);
         return t;
       },
       250, 6e-5, {0.9, 0.1}},
      {"Soave1, three components with kaij and kbij",
       [] {
         auto t = soaveTerm({kCO2, kCH4, kH2O});
         // Pairs 0-1 and 0-2 get a kaij and pair 1-2 a kbij, so no pair has both. The negative
         // kaij strengthens its pair: 1 + 0.2 = 1.2.
         t->set_binary_interaction_kaij(0, 1, 0.1);
         t->set_binary_interaction_kaij(2, 0, -0.2);
         t->set_binary_interaction_kbij(2, 1, 0.05);
         return t;
       },
       450, 1e-4, {0.3, 0.2, 0.5}},
      {"StryjekVera, its self-check case",
       [] { return stryjekVeraTerm({kSVTest0, kSVTest1}); }, 373.15, 3e-5, {0.8, 0.2}},
      {"StryjekVera, three components with kaij and kbij",
       [] {
         auto t = stryjekVeraTerm({kSVTest0, kSVTest1, kSVWater});
         // Water is component 2 here. With kaij 0.6 the pair of components 1 and 2 keeps 0.4 of
         // its geometric mean.
         t->set_binary_interaction_kaij(2, 1, 0.6);
         t->set_binary_interaction_kaij(0, 2, -0.1);
         t->set_binary_interaction_kbij(1, 0, 0.03);
         return t;
       },
       420, 6e-5, {0.2, 0.3, 0.5}},
      {"Ruvek, variant 0, its self-check case", [] { return ruvekTerm(0, {kRuvekWater}); },
       373.15, 2e-5, {1}},
      {"Ruvek, variant 1, its self-check case", [] { return ruvekTerm(1, {kRuvekWater}); },
       373.15, 2e-5, {1}},
      {"Ruvek, variant 2, its self-check case", [] { return ruvekTerm(2, {kRuvekWater}); },
       373.15, 2e-5, {1}},
      {"Ruvek, variant 3, its self-check case", [] { return ruvekTerm(3, {kRuvekWater}); },
       373.15, 2e-5, {1}},
      {"Ruvek, variant 0, two components with kaij and kbij",
       [] { return ruvekPair(0); }, 450, 8e-5, {0.6, 0.4}},
      {"Ruvek, variant 1, two components with kaij and kbij",
       [] { return ruvekPair(1); }, 450, 8e-5, {0.6, 0.4}},
      {"Ruvek, variant 2, two components with kaij and kbij",
       [] { return ruvekPair(2); }, 450, 8e-5, {0.6, 0.4}},
      {"Ruvek, variant 3, two components with kaij and kbij",
       [] { return ruvekPair(3); }, 450, 8e-5, {0.6, 0.4}},
      {"Soave2 inside both steps (X = 0.5 and -0.25)",
       [] { return soave2Term(kCO2, kCH4, {0.05, 0.15, 290, 20}, {-0.02, 0.04, 305, 20}); },
       300, 1.5e-4, {0.4, 0.6}, 20},
      {"Soave2 at X = 40", [] { return soave2Term(kCO2, kCH4, {0.05, 0.15, 300, 5}, {-0.02, 0.04, 300, 5}); },
       500, 1.5e-4, {0.4, 0.6}, 5},
      {"Soave2 at X = -40", [] { return soave2Term(kCO2, kCH4, {0.05, 0.15, 300, 5}, {-0.02, 0.04, 300, 5}); },
       100, 1.5e-4, {0.4, 0.6}, 5},
      {"Soave2 at X = 1000", [] { return soave2Term(kCO2, kCH4, {0.05, 0.15, 300, 0.1}, {-0.02, 0.04, 300, 0.1}); },
       400, 1.5e-4, {0.4, 0.6}, 0.1},
      {"Soave2 at X = -1000", [] { return soave2Term(kCO2, kCH4, {0.05, 0.15, 300, 0.1}, {-0.02, 0.04, 300, 0.1}); },
       200, 1.5e-4, {0.4, 0.6}, 0.1},
      {"DaridonInt, water and methane",
       [] { return daridonTerm({kDaridonWater, kDaridonMethane}); }, 500, 5e-5, {0.7, 0.3}},
      {"DaridonInt, water, methane and n-butane",
       [] { return daridonTerm({kDaridonWater, kDaridonMethane, kDaridonButane}); }, 450, 6e-5,
       {0.5, 0.3, 0.2}},
      {"DaridonInt without the dependency analysis",
       [] { return daridonTerm({kDaridonWater, kDaridonMethane, kDaridonButane}, false); }, 450,
       6e-5, {0.5, 0.3, 0.2}},
      {"VanDerWaalsAttrac",
       [] {
         auto t = std::make_unique<kaldux::VanDerWaalsAttrac>();
         t->number_of_components(2);
         t->set_parameter(-0.16);
         return t;
       },
       300, 1.8e-5, {0.4, 0.6}},
      {"Schmidt (Peng-Robinson constants), bound by a test subclass",
       [] {
         // 2 and -1 are the coefficients in the Peng-Robinson denominator V^2 + 2bV - b^2. The
         // nested lists have the shape of a lower triangle with its diagonal, one entry and then
         // two. The vector types are spelled out because make_unique cannot deduce them from bare
         // braces.
         return std::make_unique<TestSchmidt>(
             2.0, -1.0, std::vector<std::vector<double>>{{110}, {60, 40}},
             std::vector<double>{2.7e-5, 3e-5});
       },
       300, 1e-4, {0.3, 0.7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto term = c.make();
    // x and s run in parallel: temperature at index 0, volume at 1, component i at 2 + i. The
    // first Soave2 row gives x = {300, 1.5e-4, 0.4, 0.6} and s = {20, 1.5e-4, 1, 1}; without a
    // Tscale the first scale would be 300.
    std::vector<double> x = {c.T, c.V}, s = {c.Tscale > 0 ? c.Tscale : c.T, c.V};
    for (double xi : c.x) {
      x.push_back(xi);
      // Fractions are already of order one, so their scale is 1 whatever their value.
      s.push_back(1.0);
    }
    watertest::expectDerivativesMatchDifferences(*term, x, s, 1e-4, 1e-6);
  }
}
