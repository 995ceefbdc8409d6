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
  const char* name;
  std::function<std::unique_ptr<kaldux::Interaction>()> make;
  double T, V;
  std::vector<double> x;
  double Tscale = 0;  // 0: T
};

}  // namespace

TEST(CubicTerms, DerivativesToFourthOrderAgreeWithDifferences)
{
  const double b0 = kCO2.b, b1 = kCH4.b;
  const Case cases[] = {
      {"VdWr1, one component", [] { return repulsionTerm({3e-5}); }, 300, 1e-4, {1}},
      {"VdWr1, three components with kbij",
       [] {
         auto t = repulsionTerm({3e-5, 4.5e-5, 2.7e-5});
         t->set_binary_interaction_kbij(1, 0, 0.1);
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
         t->set_binary_interaction_kaij(1, 0, 0.1);
         t->set_binary_interaction_kbij(1, 0, 0.02);
         return t;
       },
       250, 6e-5, {0.9, 0.1}},
      {"Soave1, three components with kaij and kbij",
       [] {
         auto t = soaveTerm({kCO2, kCH4, kH2O});
         t->set_binary_interaction_kaij(0, 1, 0.1);
         t->set_binary_interaction_kaij(2, 0, -0.2);
         t->set_binary_interaction_kbij(2, 1, 0.05);
         return t;
       },
       450, 1e-4, {0.3, 0.2, 0.5}},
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
         return std::make_unique<TestSchmidt>(
             2.0, -1.0, std::vector<std::vector<double>>{{110}, {60, 40}},
             std::vector<double>{2.7e-5, 3e-5});
       },
       300, 1e-4, {0.3, 0.7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto term = c.make();
    std::vector<double> x = {c.T, c.V}, s = {c.Tscale > 0 ? c.Tscale : c.T, c.V};
    for (double xi : c.x) {
      x.push_back(xi);
      s.push_back(1.0);
    }
    watertest::expectDerivativesMatchDifferences(*term, x, s, 1e-4, 1e-6);
  }
}
