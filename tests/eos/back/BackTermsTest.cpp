// The four BACK terms side by side: every derivative to fourth order (mixed T, V, x included)
// against differences and the library's own checks, and the states each term refuses.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TermCheck.h"
#include "eos/back/BackCheck.h"

using namespace kaldux;
using backtest::row;

namespace {

const backtest::Binary kCO2CH4 = {"CO2", "CH4", 1.05, 20.5, 0.0, 0.94};

struct TermCase {
  const char* name;
  std::function<std::unique_ptr<Interaction>()> make;
  std::vector<double> x;  // mole fractions
};

const TermCase kTerms[] = {
    {"HCB1 CO2", [] { return backtest::hcb1(row("CO2")); }, {1.0}},
    {"Kreglewski1 CO2", [] { return backtest::kreglewski1(row("CO2")); }, {1.0}},
    {"HCB2 CO2-CH4", [] { return backtest::hcb2(row("CO2"), row("CH4"), 1.05); }, {0.3, 0.7}},
    {"Kreglewski2 CO2-CH4",
     [] { return backtest::kreglewski2(row("CO2"), row("CH4"), kCO2CH4); },
     {0.3, 0.7}},
};

// Dilute gas, the critical region and dense liquid of carbon dioxide and methane.
struct State {
  const char* name;
  double T, V;
};
const State kStates[] = {{"dilute gas", 400, 1e-2}, {"near critical", 300, 9.5e-5},
                         {"dense liquid", 220, 4e-5}};

class BackTerms : public testing::TestWithParam<TermCase> {};

TEST_P(BackTerms, DerivativesToFourthOrderMatchDifferences)
{
  const TermCase& c = GetParam();
  auto term = c.make();
  for (const State& s : kStates) {
    SCOPED_TRACE(s.name);
    std::vector<double> x = {s.T, s.V}, scale = {s.T, s.V};
    for (double xi : c.x) {
      x.push_back(xi);
      scale.push_back(1.0);
    }
    watertest::expectDerivativesMatchDifferences(*term, x, scale, 1e-4, 1e-7);
  }
  std::vector<double> x = {300, 1e-4}, h = {0.03, 1e-9}, scale = {300, 1e-4};
  for (double xi : c.x) {
    x.push_back(xi);
    h.push_back(1e-4);
    scale.push_back(1.0);
  }
  watertest::expectCheckerAgrees(*term, x, h, scale);
}

// The self-check of a term finds every node linked and runs to its end.
TEST_P(BackTerms, SelfCheckFindsTheGraphComplete)
{
  auto term = GetParam().make();
  term->temperature(300);
  term->volume(1e-4);
  testing::internal::CaptureStdout();
  term->checkInteraction();
  const std::string report = testing::internal::GetCapturedStdout();
  EXPECT_EQ(report.find("not linked"), std::string::npos);
  EXPECT_EQ(report.find("Error"), std::string::npos);
  EXPECT_EQ(term->failed, 0);
}

// A temperature or a volume that is not positive fails every term; a packing fraction of 1 or
// more fails the repulsion terms (the logarithm of 1 - zeta). The next sound state clears it.
TEST_P(BackTerms, RefusedStates)
{
  const TermCase& c = GetParam();
  auto term = c.make();
  const bool repulsion = std::string(c.name).rfind("HCB", 0) == 0;
  for (int i = 0; i < static_cast<int>(c.x.size()); ++i)
    term->composition_of_component(i, c.x[static_cast<size_t>(i)]);
  struct Refused {
    double T, V;
    bool fails;
  };
  // the core volume of CO2 and CH4 is about 2e-5 m3/mol: zeta = 1 near 1.5e-5 m3/mol
  for (const Refused& r : {Refused{300, 0.0, true}, Refused{300, -1e-4, true},
                           Refused{0.0, 1e-4, true}, Refused{-50, 1e-4, true},
                           Refused{300, 1.2e-5, repulsion}}) {
    term->temperature(r.T);
    term->volume(r.V);
    term->calculate_Z();
    EXPECT_EQ(term->failed, r.fails ? 1 : 0) << r.T << " K, " << r.V;
    term->temperature(300);
    term->volume(1e-4);
    term->calculate_Z();
    EXPECT_EQ(term->failed, 0);
    EXPECT_TRUE(std::isfinite(term->Z));
  }
}

INSTANTIATE_TEST_SUITE_P(Back, BackTerms, testing::ValuesIn(kTerms),
                         [](const testing::TestParamInfo<TermCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == ' ' || ch == '-')
                               ch = '_';
                           return name;
                         });

// New terms destroyed after no, one and two evaluations (for the sanitizers).
TEST(BackTermsLifetime, DestroyTheirGraphs)
{
  for (const TermCase& c : kTerms)
    for (int k = 0; k < 3; ++k) {
      auto term = c.make();
      for (int j = 0; j < k; ++j) {
        term->temperature(250 + 50 * j);
        term->volume(1e-4);
        term->calculate();
        term->calculate_fugacities();
      }
    }
}

}  // namespace
