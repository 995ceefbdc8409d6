#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CheckReport.h"
#include "fluid/TestFluids.h"
#include "kaldux/expression/Operator.h"
#include "kaldux/fluid/Interaction.h"

using namespace kaldux;
using testfluids::R;

namespace {

std::string readFile(const std::string& path)
{
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// a = k x_0 x_1 / V written into one leaf by hand, every derivative to fourth order, with one
// entry (given by its sorted variable indices) multiplied by `factor`: a term with a wrong
// derivative for the checks to find.
class HandWrittenTerm : public Interaction {
public:
  explicit HandWrittenTerm(double k, std::vector<int> wrong = {}, double factor = 1.1)
      : k_(k), wrong_(std::move(wrong)), factor_(factor)
  {
    leaf_.retain();
    leaf_.setName("k x0 x1 / V");
    root = &leaf_;
    setModelName("hand-written");
  }
  ~HandWrittenTerm() override { root = nullptr; }

  void number_of_components(int count) override
  {
    Interaction::number_of_components(count);
    leaf_.number_of_variables(count + 2);
    leaf_.specify_variable_dependency(0, 0);
  }

  void calculate_volume_dependent_parameters() override
  {
    const int m = n + 2;
    *leaf_.dv() = entry({});
    for (int i = 0; i < m; ++i) {
      *leaf_.dv(i) = entry({i});
      for (int j = 0; j <= i; ++j) {
        *leaf_.dv(i, j) = entry({i, j});
        for (int l = 0; l <= j; ++l) {
          *leaf_.dv(i, j, l) = entry({i, j, l});
          for (int p = 0; p <= l; ++p)
            *leaf_.dv(i, j, l, p) = entry({i, j, l, p});
        }
      }
    }
  }

private:
  // d^k a / d(variables): a is linear in x_0 and in x_1 and m-th V derivative of 1/V is
  // (-1)^m m! / V^(m+1).
  double entry(const std::vector<int>& indices) const
  {
    int cV = 0, c0 = 0, c1 = 0;
    for (int i : indices) {
      if (i == 0)
        return 0;  // nothing depends on T
      cV += i == 1;
      c0 += i == 2;
      c1 += i == 3;
    }
    if (c0 > 1 || c1 > 1)
      return 0;
    double v = k_ * (c0 ? 1 : x[0]) * (c1 ? 1 : x[1]);
    double f = 1;
    for (int m = 1; m <= cV; ++m)
      f *= -m;
    v *= f / std::pow(V, cV + 1);
    return !wrong_.empty() && indices == wrong_ ? factor_ * v : v;
  }

  double k_;
  std::vector<int> wrong_;
  double factor_;
  Leaf leaf_;
};

// The numbers of "interaction.note" in the order written, labels dropped.
std::vector<double> noteNumbers(const std::string& text)
{
  std::vector<double> numbers;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    for (const char* prefix : {"num.", "ana.", "x"})
      if (token.rfind(prefix, 0) == 0 && token.size() > std::string(prefix).size())
        token = token.substr(std::string(prefix).size());
    char* end = nullptr;
    const double v = std::strtod(token.c_str(), &end);
    if (end != token.c_str() && *end == '\0')
      numbers.push_back(v);
  }
  return numbers;
}

// Numerical and analytic pairs of "interaction.note" of an n-component term.
std::vector<checkreport::Pair> fugacityPairs(const std::string& text, int n)
{
  const std::vector<double> v = noteNumbers(text);
  const size_t m = static_cast<size_t>(n);
  // T V P x(n) Z, dZdT and dZdV pairs, then lists of n numerical and n analytic values for
  // dZdx, rcp, drcpdT, drcpdV, and n x n of each for drcpdx
  EXPECT_EQ(v.size(), 4 + m + 4 + 8 * m + 2 * m * m) << text;
  std::vector<checkreport::Pair> pairs;
  if (v.size() != 4 + m + 4 + 8 * m + 2 * m * m)
    return pairs;
  size_t k = 4 + m;
  pairs.push_back({"dZdT", v[k + 1], v[k]});
  pairs.push_back({"dZdV", v[k + 3], v[k + 2]});
  k += 4;
  for (const char* label : {"dZdx", "rcp", "drcpdT", "drcpdV"}) {
    for (size_t i = 0; i < m; ++i)
      pairs.push_back({label + std::to_string(i), v[k + m + i], v[k + i]});
    k += 2 * m;
  }
  for (size_t i = 0; i < m * m; ++i)
    pairs.push_back({"drcpdx" + std::to_string(i), v[k + m * m + i], v[k + i]});
  return pairs;
}

std::vector<checkreport::Pair> derivativePairs(Interaction& term)
{
  testing::internal::CaptureStdout();
  term.check_derivatives();
  return checkreport::checkerPairs(testing::internal::GetCapturedStdout());
}

std::vector<checkreport::Pair> fugacityCheck(Interaction& term)
{
  testing::internal::CaptureStderr();  // the pager is not started in tests
  term.check_fugacities();
  testing::internal::GetCapturedStderr();
  return fugacityPairs(readFile("interaction.note"), term.n);
}

std::vector<checkreport::Pair> criticalCheck(Interaction& term)
{
  testing::internal::CaptureStderr();
  term.check_critical_parameters();
  testing::internal::GetCapturedStderr();
  return checkreport::numericThenAnalytic(readFile("critical.note"));
}

std::vector<std::string> labels(const std::vector<checkreport::Pair>& pairs)
{
  std::vector<std::string> l;
  for (const checkreport::Pair& p : pairs)
    l.push_back(p.label);
  return l;
}

constexpr double kRtol = 1e-4;  // the reports print six digits

}  // namespace

// The van der Waals terms pass every check: graph derivatives to fourth order, fugacity
// contributions and the critical set.
TEST(InteractionChecks, VanDerWaalsTermsPass)
{
  TempDir dir(true);
  testfluids::VanDerWaals pure(kLiquid);
  pure.temperature(600);
  pure.volume(5e-5);
  testfluids::VanDerWaalsBinary binary;
  binary.temperature(450);
  binary.volume(1.2e-4);
  binary.composition({0.7, 0.3});

  for (Interaction* term : {static_cast<Interaction*>(&pure.term()), pure.idealInteraction,
                            static_cast<Interaction*>(&binary.term())}) {
    SCOPED_TRACE(std::string(term->getModelName()) + ", " + std::to_string(term->n) +
                 " component(s)");
    const auto graph = derivativePairs(*term);
    const size_t m = static_cast<size_t>(term->n + 2);
    EXPECT_EQ(graph.size(), m + m * (m + 1) / 2 + m * (m + 1) * (m + 2) / 6 +
                                m * (m + 1) * (m + 2) * (m + 3) / 24);
    auto bad = checkreport::mismatches(graph, kRtol, 0);
    EXPECT_TRUE(bad.empty()) << checkreport::describe(bad);

    const double T = term->T, V = term->V, x0 = term->x[0];
    const auto fugacities = fugacityCheck(*term);
    bad = checkreport::mismatches(fugacities, kRtol, 1e-12);
    EXPECT_TRUE(bad.empty()) << checkreport::describe(bad) << readFile("interaction.note");
    EXPECT_EQ(term->T, T);
    EXPECT_EQ(term->V, V);
    EXPECT_EQ(term->x[0], x0);
  }

  const auto critical = criticalCheck(binary.term());
  ASSERT_EQ(critical.size(), 24u) << readFile("critical.note");
  const auto bad = checkreport::mismatches(critical, kRtol, 0);
  EXPECT_TRUE(bad.empty()) << checkreport::describe(bad) << readFile("critical.note");
  EXPECT_EQ(critical[0].label, "AT    ");
  EXPECT_EQ(critical[23].label, "Axxxx ");
}

// A wrong mixed derivative a_Vx1 is found by every check that sees it, and only there; the same
// term without the error passes.
TEST(InteractionChecks, WrongDerivativeIsFlagged)
{
  TempDir dir(true);
  for (bool wrong : {false, true}) {
    HandWrittenTerm term(-0.8e-4, wrong ? std::vector<int>{3, 1} : std::vector<int>{});
    term.number_of_components(2);
    term.temperature(400);
    term.volume(1e-4);
    term.composition({0.35, 0.65});
    SCOPED_TRACE(wrong ? "wrong a_Vx1" : "correct");

    auto bad = checkreport::mismatches(derivativePairs(term), kRtol, 0);
    auto expected = wrong ? std::vector<std::string>{"d2 ana. ( 3 , 1 )"}
                          : std::vector<std::string>{};
    EXPECT_EQ(labels(bad), expected) << checkreport::describe(bad);

    // a_Vx1 enters dZ/dx_1 = -V a_V1, d rcp_i / dV and, through dZ/dx_1, column 1 of drcpdx
    bad = checkreport::mismatches(fugacityCheck(term), kRtol, 1e-12);
    expected = wrong ? std::vector<std::string>{"dZdx1", "drcpdV0", "drcpdV1", "drcpdx1",
                                                "drcpdx3"}
                     : std::vector<std::string>{};
    EXPECT_EQ(labels(bad), expected) << checkreport::describe(bad);

    // a_xV itself, and the difference of a_xV that stands beside a_xxV
    bad = checkreport::mismatches(criticalCheck(term), kRtol, 0);
    expected = wrong ? std::vector<std::string>{"Avx   ", "Avxx  "} : std::vector<std::string>{};
    EXPECT_EQ(labels(bad), expected) << checkreport::describe(bad);
  }
}

TEST(InteractionChecks, ReportsOfTheFugacityAndCriticalChecks)
{
  TempDir dir(true);
  // a term linear in the mole fractions has zero drcpdx, numerically and analytically
  testfluids::VanDerWaalsBinary binary;
  binary.temperature(450);
  binary.volume(1.2e-4);
  testfluids::IdealGasTerm& ideal = *static_cast<testfluids::IdealGasTerm*>(binary.idealInteraction);
  const auto pairs = fugacityCheck(ideal);
  ASSERT_EQ(pairs.size(), 2 + 4 * 2 + 4u);
  for (size_t k = pairs.size() - 4; k < pairs.size(); ++k) {
    EXPECT_EQ(pairs[k].analytic, 0.0);
    EXPECT_EQ(pairs[k].numeric, 0.0);
  }
  const std::string note = readFile("interaction.note");
  char header[128];
  std::snprintf(header, sizeof header, "T 450\nV 120\nP %lg\nx0.7 0.3 \n\nZ  1\n",
                R * 450 / 1.2e-4 * 1e-5);
  EXPECT_EQ(note.substr(0, std::string(header).size()), header);
  EXPECT_NE(note.find("\nrcp      num."), std::string::npos);
  EXPECT_NE(note.find("\n             "), std::string::npos);
  EXPECT_NE(note.find("\ndrcpdx   num."), std::string::npos);

  // the term's own drcpdx is usable after the check
  testfluids::VanDerWaalsTerm& vdw = binary.term();
  vdw.calculate_fugacities();
  const double before = vdw.drcpdx[1][0];
  fugacityCheck(vdw);
  vdw.calculate_fugacities();
  EXPECT_EQ(vdw.drcpdx[1][0], before);

  // the critical set needs two components
  std::filesystem::remove("critical.note");
  testfluids::VanDerWaals pure;
  testing::internal::CaptureStderr();
  pure.term().check_critical_parameters();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Works only for binary fluids\n");
  EXPECT_FALSE(std::filesystem::exists("critical.note"));
}

namespace {

std::vector<std::vector<double>> rows(const std::string& path)
{
  std::vector<std::vector<double>> r;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    std::vector<double> v;
    double d;
    while (s >> d)
      v.push_back(d);
    r.push_back(v);
  }
  return r;
}

}  // namespace

// The isochor runs from Tmin to Tmax in geometric steps; a, A = R T a (kJ/mol) and T per row.
TEST(InteractionChecks, HelmholtzEnergyPlots)
{
  TempDir dir(true);
  testfluids::VanDerWaals fluid;
  testfluids::VanDerWaalsTerm& term = fluid.term();
  testfluids::VanDerWaalsClosedForm vdw;
  // the residual a of the term alone: -ln(1 - b/V) - a/(R T V)
  auto a = [&](double T, double V) { return -std::log(1 - vdw.b / V) - vdw.a / (R * T * V); };

  term.calculate_Helmholtz_free_energy_isochor("isochor.dat", 1e-4, 300, 600, 4);
  auto r = rows("isochor.dat");
  ASSERT_EQ(r.size(), 5u);
  EXPECT_NEAR(r[0][2], 300, 1e-9);
  EXPECT_NEAR(r[4][2], 600, 1e-3);
  for (const auto& row : r) {
    ASSERT_EQ(row.size(), 3u);
    EXPECT_NEAR(row[0], a(row[2], 1e-4), 1e-5 * std::fabs(row[0]));
    EXPECT_NEAR(row[1], 0.001 * row[0] * R * row[2], 1e-5 * std::fabs(row[1]));
  }
  EXPECT_NEAR(term.T, 300 * std::pow(2.0, 5.0 / 4), 1e-9) << "one step beyond the last row";
  const std::string g1 = readFile("g1.gp");
  EXPECT_NE(g1.find("set title \"Isochor (100.00 cm^3/mol) Ar - van der Waals -\"\n"),
            std::string::npos);
  EXPECT_NE(g1.find("plot \"isochor.dat\" using 3:1 with lines title 'Ar(T)'\n"),
            std::string::npos);
  EXPECT_NE(g1.find("plot \"isochor.dat\" using 3:2 with lines title 'A(T)'\nunset multiplot\n"),
            std::string::npos);

  // the isotherm leaves Vmax out, the surface takes it in
  term.calculate_Helmholtz_free_energy_isotherm("isotherm.dat", 400, 5e-5, 1e-3, 4);
  r = rows("isotherm.dat");
  ASSERT_EQ(r.size(), 4u);
  EXPECT_NEAR(r[0][2], 50, 1e-9);
  EXPECT_NEAR(r[1][0], a(400, r[1][2] * 1e-6), 1e-5 * std::fabs(r[1][0]));
  EXPECT_NE(readFile("g2.gp").find("set title \"Isotherm (400.00 K) A - van der Waals -\""),
            std::string::npos);
  term.temperature(400);
  term.calculate_Helmholtz_free_energy_isotherm("empty.dat", 400, 1e-3, 1e-3, 4);
  EXPECT_TRUE(rows("empty.dat").empty()) << "no row when Vmin >= Vmax";

  term.calculate_Helmholtz_free_energy_surface("surface.dat", 300, 400, 5e-5, 1e-3, 2, 3);
  r = rows("surface.dat");
  ASSERT_EQ(r.size(), 3 * (4 + 1u)) << "three temperatures of four volumes, each closed by an "
                                       "empty line";
  for (size_t t = 0; t < 3; ++t) {
    EXPECT_TRUE(r[5 * t + 4].empty());
    EXPECT_NEAR(r[5 * t][1], 300 + 50.0 * static_cast<double>(t), 1e-9);
    EXPECT_NEAR(r[5 * t + 3][0], 1000, 1e-3);
    const double T = r[5 * t][1], V = r[5 * t + 1][0] * 1e-6;
    // the term's pressure: R T / (V - b) - a / V^2 less the ideal R T / V
    const double P = vdw.P(T, V) - R * T / V;
    EXPECT_NEAR(r[5 * t + 1][3], P * 1e-5, 1e-5 * std::fabs(P * 1e-5));
  }
  EXPECT_NE(readFile("g3.gp").find("splot \"surface.dat\" using 1:2:4\n"), std::string::npos);

  // a negative or empty step count ends nothing and hangs nothing
  testing::internal::CaptureStderr();
  term.calculate_Helmholtz_free_energy_isotherm("none.dat", 400, 5e-5, 1e-3, -3);
  term.calculate_Helmholtz_free_energy_surface("none.dat", 300, 400, 5e-5, 1e-3, 2, 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("at least one"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("none.dat"));
}

// A data path that would end the quotes of the plot command or make gnuplot run a program is
// refused: no data, no script.
TEST(InteractionChecks, PlotPathsThatGnuplotWouldMisread)
{
  TempDir dir(true);
  testfluids::VanDerWaals fluid;
  for (const char* path : {"a\"; ! touch pwned; \"", "<cat /etc/passwd", "|ls",
                           "two\nlines", "it's", ""}) {
    testing::internal::CaptureStderr();
    fluid.term().calculate_Helmholtz_free_energy_isochor(path, 1e-4, 300, 600, 4);
    fluid.term().calculate_Helmholtz_free_energy_isotherm(path, 400, 5e-5, 1e-3, 4);
    fluid.term().calculate_Helmholtz_free_energy_surface(path, 300, 400, 5e-5, 1e-3, 2, 3);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos) << path;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}
