#include "kaldux/eos/anderko/AnderkoDispersion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eos/TermFixture.h"
#include "TermCheck.h"

using namespace kaldux;

namespace {

// The term's own arrays, as a test reads them.
struct Probe : AnderkoDispersion {
  // Number of factors supplied for the unlike tuples of k = 2 .. 5 indices.
  int factors(int k)
  {
    const int n = preparedComponents();
    int count = 0;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= i; ++j) {
        if (k == 2 && i != j)
          count += *bpa(i, j) != nullptr;
        for (int l3 = 0; l3 <= j; ++l3) {
          if (k == 3 && i != l3)
            count += *bpc(i, j, l3) != nullptr;
          for (int l4 = 0; l4 <= l3; ++l4) {
            if (k == 4 && i != l4)
              count += *bpd(i, j, l3, l4) != nullptr;
            for (int l5 = 0; l5 <= l4; ++l5)
              if (k == 5 && i != l5)
                count += *bpe(i, j, l3, l4, l5) != nullptr;
          }
        }
      }
    return count;
  }
  double covolume(int i) { return b[i]; }
  const char* aName(int i) { return (*ai(i))->getName(); }
  void dropFactor() { *bpc(1, 0, 0) = nullptr; }
};

// A term of a system code at T (K), V (m3/mol) and the mole fractions, evaluated to fourth
// order.
struct System : eostest::TermFixture<AnderkoDispersion> {
  explicit System(int code, int n)
  {
    term.setSystemCode(static_cast<char>(code));
    term.number_of_components(n);
  }
  System() : System(21, 3) {}
  void at(double T, double V, const std::vector<double>& x)
  {
    for (size_t i = 0; i < x.size(); ++i)
      term.x[i] = x[i];
    TermFixture::at(T, V);
  }
  using TermFixture::at;
};

// --- Systems ------------------------------------------------------------------------------------

// Each code's components in index order (by their covolumes and a functions) and its number of
// pair, triple, quadruple and quintuple factors.
TEST(AnderkoDispersion, SystemCodesPrepareTheirComponentsAndFactors)
{
  struct Row {
    int code;
    std::vector<const char*> a;
    std::vector<double> b;
    int factors[4];
  };
  const double H2O = AnderkoDispersion::kCovolumeH2O, NaCl = AnderkoDispersion::kCovolumeNaCl,
               KCl = AnderkoDispersion::kCovolumeKCl, CO2 = AnderkoDispersion::kCovolumeCO2,
               CH4 = AnderkoDispersion::kCovolumeCH4;
  const Row rows[] = {
      {1, {"aH2O"}, {H2O}, {0, 0, 0, 0}},
      {2, {"aCO2"}, {CO2}, {0, 0, 0, 0}},
      {3, {"aCH4"}, {CH4}, {0, 0, 0, 0}},
      {4, {"aNaCl"}, {NaCl}, {0, 0, 0, 0}},
      {5, {"aKCl"}, {KCl}, {0, 0, 0, 0}},
      {10, {"aH2O", "aNaCl"}, {H2O, NaCl}, {1, 2, 3, 4}},
      {11, {"aH2O", "aCO2"}, {H2O, CO2}, {1, 2, 3, 4}},
      {12, {"aH2O", "aCH4"}, {H2O, CH4}, {1, 2, 3, 4}},
      {13, {"aH2O", "aKCl"}, {H2O, KCl}, {1, 2, 3, 4}},
      {14, {"aNaCl", "aCO2"}, {NaCl, CO2}, {1, 2, 3, 4}},
      {15, {"aNaCl", "aCH4"}, {NaCl, CH4}, {1, 2, 3, 4}},
      {17, {"aKCl", "aCO2"}, {KCl, CO2}, {1, 2, 3, 4}},
      {18, {"aKCl", "aCH4"}, {KCl, CH4}, {1, 2, 3, 4}},
      {20, {"aH2O", "aNaCl", "aCO2"}, {H2O, NaCl, CO2}, {3, 7, 12, 18}},
      {21, {"aH2O", "aNaCl", "aCH4"}, {H2O, NaCl, CH4}, {3, 7, 12, 18}},
      {31, {"aH2O", "aNaCl", "aKCl"}, {H2O, NaCl, KCl}, {3, 6, 9, 12}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("code " + std::to_string(r.code));
    Probe p;
    testing::internal::CaptureStderr();
    p.setSystemCode(static_cast<char>(r.code));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    const int n = static_cast<int>(r.a.size());
    ASSERT_EQ(p.preparedComponents(), n);
    for (int i = 0; i < n; ++i) {
      EXPECT_STREQ(p.aName(i), r.a[i]) << i;
      EXPECT_EQ(p.covolume(i), r.b[i]) << i;
    }
    for (int k = 2; k <= 5; ++k)
      EXPECT_EQ(p.factors(k), r.factors[k - 2]) << k << " indices";
  }
}

// A code without a system leaves the term unprepared, silently; a prepared term keeps its
// system.
TEST(AnderkoDispersion, OtherCodesChangeNothing)
{
  for (int code : {0, 6, 9, 16, 19, 22, 30, 32, 33, 128, 255}) {
    Probe p;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    p.setSystemCode(static_cast<char>(code));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << code;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << code;
    EXPECT_EQ(p.preparedComponents(), 0) << code;
  }
  Probe p;
  p.setSystemCode(10);
  testing::internal::CaptureStderr();
  p.setSystemCode(21);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Dispersion Anderko: prepared already; system code 21 ignored\n");
  EXPECT_EQ(p.preparedComponents(), 2);
  EXPECT_STREQ(p.aName(1), "aNaCl");
}

// H2O-NaCl-KCl has no factors of the three together: building names the ten tuples, and the
// term fails.
TEST(AnderkoDispersion, SystemWithoutTripleFactorsFails)
{
  AnderkoDispersion term;
  term.setSystemCode(31);
  testing::internal::CaptureStderr();
  term.number_of_components(3);
  const std::string err = testing::internal::GetCapturedStderr();
  std::string expected;
  // in the order of the tuple walk
  for (const char* t : {"(2,1,0)", "(2,1,0,0)", "(2,1,0,0,0)", "(2,1,1,0)", "(2,1,1,0,0)",
                        "(2,1,1,1,0)", "(2,2,1,0)", "(2,2,1,0,0)", "(2,2,1,1,0)", "(2,2,2,1,0)"})
    expected += std::string("Dispersion Anderko: no factor for tuple ") + t + "\n";
  EXPECT_EQ(err, expected);
  EXPECT_FALSE(term.isBuilt());
  term.temperature(700);
  term.volume(5e-5);
  term.calculate();
  EXPECT_EQ(term.failed, 1);
}

// A factor the subclass left out: its message, and the term fails.
TEST(AnderkoDispersion, MissingFactorFails)
{
  Probe p;
  p.setSystemCode(10);
  p.dropFactor();
  testing::internal::CaptureStderr();
  p.number_of_components(2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Dispersion Anderko: no factor for tuple (1,0,0)\n");
  p.temperature(700);
  p.volume(4e-5);
  p.calculate_fugacities();
  EXPECT_EQ(p.failed, 1);
}

// --- Values -------------------------------------------------------------------------------------

// The component functions at their reducing temperatures (Tr = 1), nine digits.
TEST(AnderkoDispersion, ComponentFunctionsAtTheirCriticalTemperatures)
{
  struct Row {
    int code, n;
    double T;
    const char* node;
    double value;
  };
  const Row rows[] = {{1, 1, 647.067, "aH2O", 0.520048076},
                      {1, 1, 647.067, "TrH2O", 1.0},
                      {2, 1, 304.2, "aCO2", 0.400790538},
                      {3, 1, 190.55, "aCH4", 0.199380475}};
  for (const Row& r : rows) {
    System s(r.code, r.n);
    s.at(r.T, 1e-4, {1.0});
    EXPECT_NEAR(s.node(r.node), r.value, 5e-10) << r.node;
  }
}

// a_NaCl(T) rises from 0.44 to 1.64 J m3/mol2 between 540 and 750 K (its term in
// (0.01 T - 5.403)^3.26) and peaks near 900 K: the curvature makes the heat capacity of the
// term alone, Cv = -T d2A/dT2 = T a''(T) G(V) with
// G = 1/V + c b/(4V^2) + d b^2/(16V^3) + e b^3/(64V^4), swing from +1941 J/(mol K) at 604 K
// to -1932 at 683 K at 30 cm3/mol. a, A/RT and Cv from the formula evaluated with mpmath
// (40 digits); Cv here by central differences of the term's A/RT.
TEST(AnderkoDispersion, SodiumChlorideFunctionAndItsHeatCapacity)
{
  struct Row {
    double T;
    double a, A, Cv;  // J m3/mol2; A/RT; J/(mol K)
  };
  const Row rows[] = {{545, 0.442742360826161, -1.70671751001159, 106.5355305},
                      {604, 0.582442513669351, -2.02592423076259, 1940.692266},
                      {683, 1.36414276494416, -4.19610348401673, -1932.486045},
                      {750, 1.64259652904782, -4.60125928998381, 129.8463495},
                      {900, 2.00511179259167, -4.68061749592002, -852.6675327},
                      {1200, 1.44777554082829, -2.53470288474807, 104.784202}};
  const double R = 8.31434, V = 3e-5, h = 0.05;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.T);
    System s(4, 1);
    s.at(r.T, V, {1.0});
    EXPECT_NEAR(s.node("aNaCl"), r.a, 1e-13);
    EXPECT_NEAR(s.value(), r.A, 1e-13);
    double RTA[3];
    for (int k = 0; k < 3; ++k) {
      const double T = r.T + (k - 1) * h;
      s.at(T, V, {1.0});
      RTA[k] = R * T * s.value();
    }
    EXPECT_NEAR(-r.T * (RTA[2] - 2 * RTA[1] + RTA[0]) / (h * h), r.Cv, 2e-3);
  }
}

// The H2O-CO2 and NaCl-CO2 triple factor switches at exactly 773 K; the H2O-CH4 pair factor
// follows three branches, switching at 623.15 K and 712 K.
TEST(AnderkoDispersion, TemperatureSwitchesOfTheGasFactors)
{
  auto line = [](double a, double b) { return [a, b](double T) { return a * T + b; }; };
  const auto low = line(-0.000702857143, 1.41683554), high = line(-0.0002, 1.03463);
  struct Gas {
    int code;
    const char* node;
    const char* lowNode;
  };
  for (const Gas& g : {Gas{11, "bpc0_H2OCO2", "bpc0a_H2OCO2"},
                       Gas{14, "bpc0_NaClCO2", "bpc0a_NaClCO2"}}) {
    System s(g.code, 2);
    s.at(773.0, 5e-5, {0.5, 0.5});
    EXPECT_NEAR(s.node(g.node), 0.88003, 1e-12);
    // the branch not taken is not evaluated: its value at 773 K by itself
    Expression* lowBranch = s.term.root->findByName(g.lowNode);
    ASSERT_NE(lowBranch, nullptr);
    lowBranch->calculate(0);
    EXPECT_NEAR(*lowBranch->dv(), 0.873527, 5e-7);
    s.at(772.99, 5e-5, {0.5, 0.5});
    EXPECT_NEAR(s.node(g.node), low(772.99), 1e-12);
    s.at(773.01, 5e-5, {0.5, 0.5});
    EXPECT_NEAR(s.node(g.node), high(773.01), 1e-12);
  }
  auto bpa01 = [](double T) {
    return 0.017232 * T - 8.0121744e-06 * T * T + 1856.526 / T - 9.66938;
  };
  auto bpa02 = [](double T) {
    return -0.0004084253 * T + 1.11761627e-07 * T * T - 416.0727 / T + 1.8132932;
  };
  System s(12, 2);
  for (double T : {500.0, 623.14, 623.15, 700.0, 711.99, 712.0, 900.0}) {
    s.at(T, 5e-5, {0.5, 0.5});
    const double expected = T < 623.15 ? bpa01(T) : (T < 712 ? bpa02(T) : 1.0);
    EXPECT_NEAR(s.node("bpa0"), expected, 1e-12) << T;
  }
}

// A/RT of four systems (values computed from the published coefficients).
TEST(AnderkoDispersion, DispersionOfSalineSystems)
{
  struct Row {
    int code;
    double T, V;
    std::vector<double> x;
    double A;
  };
  const Row rows[] = {{10, 700, 4e-5, {0.95, 0.05}, -1.87822326},
                      {13, 700, 4e-5, {0.95, 0.05}, -2.39087349},
                      {21, 800, 5e-5, {0.8, 0.02, 0.18}, -1.07960443},
                      {20, 900, 4e-5, {0.7, 0.05, 0.25}, -1.45748708}};
  for (const Row& r : rows) {
    System s(r.code, static_cast<int>(r.x.size()));
    s.at(r.T, r.V, r.x);
    EXPECT_EQ(s.term.failed, 0);
    EXPECT_NEAR(s.value(), r.A, 1e-8 * std::fabs(r.A)) << "code " << r.code;
  }
}

// The H2O-salt factors have no real value below 573.1 K, a_NaCl none below 540.3 K; and a_CH4
// turns negative below about 150 K, under the square root of the H2O-CH4 pair. Those states
// fail; the next sound one evaluates.
TEST(AnderkoDispersion, TemperaturesWithoutRealCoefficientsFail)
{
  struct Row {
    int code, n;
    double T;
    short failed;
  };
  const Row rows[] = {{10, 2, 570, 1}, {10, 2, 575, 0}, {13, 2, 573.0, 1}, {13, 2, 573.2, 0},
                      {4, 1, 540.2, 1}, {4, 1, 540.4, 0}, {14, 2, 540.2, 1}, {12, 2, 140, 1},
                      {12, 2, 300, 0}};
  for (const Row& r : rows) {
    System s(r.code, r.n);
    const std::vector<double> x = r.n == 1 ? std::vector<double>{1.0} : std::vector<double>{0.9, 0.1};
    for (int i = 0; i < r.n; ++i)
      s.term.x[i] = x[i];
    s.term.temperature(r.T);
    s.term.volume(4e-5);
    for (int pass = 0; pass < 2; ++pass) {  // the second at the same temperature
      s.term.calculate_Z();
      EXPECT_EQ(s.term.failed, r.failed) << "code " << r.code << " at " << r.T << " K";
      if (!r.failed) {
        EXPECT_TRUE(std::isfinite(s.term.Z)) << r.code;
      }
    }
    s.term.temperature(700);
    s.term.calculate_Z();
    EXPECT_EQ(s.term.failed, 0) << "code " << r.code << " at 700 K";
  }
}

// A phase runs the temperature hook of its terms on its own before a volume solve, when no
// evaluation has yet handed the graph its variables: the coefficients are checked at the
// term's temperature all the same, and that check holds for the evaluations that follow.
TEST(AnderkoDispersion, TemperatureHookAloneChecksAtTheTermsTemperature)
{
  struct Row {
    int code;
    double T;
    short failed;
  };
  for (const Row& r : {Row{12, 673.15, 0}, Row{10, 700, 0}, Row{10, 570, 1}}) {
    System s(r.code, 2);
    s.term.x[0] = 0.8;
    s.term.x[1] = 0.2;
    s.term.temperature(r.T);
    s.term.volume(4e-5);
    s.term.failed = 0;
    s.term.calculate_fixed_parameters();
    EXPECT_EQ(s.term.failed, r.failed) << "code " << r.code << " at " << r.T << " K";
    s.term.calculate_Z();
    EXPECT_EQ(s.term.failed, r.failed) << "code " << r.code << " at " << r.T << " K";
  }
}

// --- Derivatives --------------------------------------------------------------------------------

// Every stored derivative to fourth order, T, V and mole fractions mixed, against differences,
// below and above the 773 K switch of the CO2 factors and between those of H2O-CH4.
TEST(AnderkoDispersion, DerivativesToFourthOrderMatchDifferences)
{
  struct State {
    int code;
    double T, V;
    std::vector<double> x;
  };
  const State states[] = {
      {10, 600, 3e-5, {0.9, 0.1}},          {10, 750, 1e-3, {0.7, 0.3}},
      {10, 1000, 6e-5, {0.95, 0.05}},       {21, 650, 4e-5, {0.85, 0.05, 0.1}},
      {21, 800, 1e-3, {0.6, 0.1, 0.3}},     {21, 1100, 5e-5, {0.8, 0.02, 0.18}},
      {20, 700, 4e-5, {0.7, 0.05, 0.25}},   {20, 900, 4e-5, {0.7, 0.05, 0.25}},
  };
  for (const State& st : states) {
    SCOPED_TRACE("code " + std::to_string(st.code) + " at " + std::to_string(st.T) + " K");
    System s(st.code, static_cast<int>(st.x.size()));
    std::vector<double> v = {st.T, st.V}, scale = {st.T, st.V};
    for (double xi : st.x) {
      v.push_back(xi);
      scale.push_back(1.0);
    }
    watertest::expectDerivativesMatchDifferences(s.term, v, scale, 1e-4, 1e-7);
  }
  System s(10, 2);
  watertest::expectCheckerAgrees(s.term, {700, 4e-5, 0.9, 0.1}, {1e-3, 1e-11, 1e-5, 1e-5},
                                 {700, 4e-5, 1, 1});
}

// Declaring K a function of T and the volume leaves functions of V changes no number (it
// saves the products the work on entries that are 0).
TEST(AnderkoDispersion, DependencyDeclarationChangesNoNumber)
{
  struct Undeclared : AnderkoDispersion {
    void number_of_components(int n) override
    {
      Dispersion0::number_of_components(n);
      root->number_of_variables(n + 2);
      root->analyze_dependencies();
    }
  };
  System declared(21, 3);
  Undeclared undeclared;
  undeclared.setSystemCode(21);
  undeclared.number_of_components(3);
  for (double T : {650.0, 900.0}) {
    declared.at(T, 5e-5, {0.8, 0.02, 0.18});
    for (int i = 0; i < 3; ++i)
      undeclared.x[i] = declared.term.x[i];
    undeclared.temperature(T);
    undeclared.volume(5e-5);
    undeclared.calculate();
    for (int order = 0; order <= 4; ++order)
      for (const auto& t : graphcheck::tuples(5, order)) {
        const double u = graphcheck::entry(*undeclared.root, t);
        EXPECT_NEAR(graphcheck::entry(*declared.term.root, t), u, 1e-15 * std::fabs(u))
            << T << " K, " << graphcheck::describe(t);
      }
  }
}

// A new term builds without a word and is destroyed cleanly after evaluations.
TEST(AnderkoDispersion, SilentBuildAndClean)
{
  struct Fixture : System {
    void at(double T, double V) { System::at(T, V, {0.8, 0.02, 0.18}); }
  };
  eostest::expectSilentBuildAndClean<Fixture>();
}

}  // namespace
