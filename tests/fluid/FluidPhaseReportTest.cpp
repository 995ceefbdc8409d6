// State report, parse-tree printing and the derivative self-checks of a fluid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/TestFluids.h"
#include "kaldux/fluid/FluidPhase.h"

using namespace kaldux;
using testfluids::VanDerWaals;
using testfluids::VanDerWaalsBinary;

namespace {

std::vector<std::string> lines(const std::string& text)
{
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    out.push_back(line);
  return out;
}

std::string dumped(FluidPhase& phase)
{
  testing::internal::CaptureStdout();
  phase.dump();
  return testing::internal::GetCapturedStdout();
}

// Labelled lists of numbers; a line that starts with a number continues the list above it.
using Labelled = std::map<std::string, std::vector<double>>;

Labelled parse(const std::vector<std::string>& text, size_t from, size_t to)
{
  Labelled out;
  std::string label;
  for (size_t i = from; i < to && i < text.size(); ++i) {
    std::istringstream in(text[i]);
    std::string first;
    if (!(in >> first))
      continue;
    char* end = nullptr;
    const double value = std::strtod(first.c_str(), &end);
    if (*end == '\0') {
      out[label].push_back(value);
    } else {
      label = first;
      out[label];
    }
    double v;
    while (in >> v)
      out[label].push_back(v);
  }
  return out;
}

size_t find(const std::vector<std::string>& text, const std::string& start, size_t from = 0)
{
  for (size_t i = from; i < text.size(); ++i)
    if (text[i].rfind(start, 0) == 0)
      return i;
  return text.size();
}

// Every label of the analytic block that the numerical block has too agrees to the printed
// digits (relative to the largest value of its list).
void expectBlocksAgree(const Labelled& analytic, const Labelled& numeric, double tol,
                       const std::string& where)
{
  int compared = 0;
  for (const auto& [label, values] : analytic) {
    auto it = numeric.find(label);
    if (it == numeric.end() || label.empty())
      continue;
    ASSERT_EQ(values.size(), it->second.size()) << where << " " << label;
    double scale = 0;
    for (double v : values)
      scale = std::max(scale, std::fabs(v));
    for (size_t k = 0; k < values.size(); ++k)
      EXPECT_NEAR(values[k], it->second[k], tol * scale) << where << " " << label << " " << k;
    ++compared;
  }
  EXPECT_GT(compared, 0) << where;
}

}  // namespace

TEST(FluidPhaseReport, DumpOfOneComponent)
{
  VanDerWaals fluid(kVapour);
  fluid.calculateFromTP(500, 10, 0);
  const std::vector<std::string> text = lines(dumped(fluid));
  ASSERT_EQ(text.size(), 14u);
  EXPECT_EQ(text[0], "** T    500.00 K    (    226.85\u00b0C )");
  EXPECT_EQ(text[1], "** P     10.00 bar    ");
  EXPECT_EQ(text[2].rfind("-> V   ", 0), 0u);
  EXPECT_NE(text[2].find(" m3/mol   "), std::string::npos);
  EXPECT_EQ(text[4].rfind("-> Z   ", 0), 0u);
  EXPECT_EQ(text[5].rfind("->              h ", 0), 0u);
  EXPECT_NE(text[5].find("kJ/mol   err 0 "), std::string::npos);
  EXPECT_EQ(text[10].rfind("->          alpha ", 0), 0u);
  EXPECT_EQ(text[11].rfind("->    fugacity[0] ", 0), 0u);
  EXPECT_EQ(text[12].rfind("->  Joule-Thomson ", 0), 0u);
  EXPECT_EQ(text[13].rfind("      Sound speed ", 0), 0u);
  // -> rho: M/V in kg/m3 and 0.001/V in mol/dm3
  char expected[80];
  std::snprintf(expected, sizeof expected, "-> rho %12f kg/m3    %12f mol/dm3",
                fluid.M / fluid.V, 0.001 / fluid.V);
  EXPECT_EQ(text[3], expected);
}

// A van der Waals fluid whose ideal-gas term has no heat capacity, as the salt-water-gas
// model, with or without one of its substance (3 R) to take in its place.
class VanDerWaalsWithoutIdealGasCv : public FluidPhase {
public:
  explicit VanDerWaalsWithoutIdealGasCv(bool substance) : FluidPhase(1, kVapour, 0), substance_(substance)
  {
    set_interaction(0, new testfluids::VanDerWaalsTerm({testfluids::kWaterA}, {testfluids::kWaterB}));
    idealInteraction = new testfluids::IdealGasTerm(0.0, 0.0, 0.0);
    number_of_components(1);
    molarMass[0] = M = 0.018015268;
  }
  double substanceIdealGasCv(double) override { return substance_ ? 3 * 8.31434 : 0; }
  const char* substanceIdealGasName() const override { return "the test gas"; }

private:
  bool substance_;
};

// Without an ideal-gas heat capacity the report prints no Cv, Cp, Joule-Thomson coefficient
// or speed of sound (the residual part alone is none of them: the salt-water-gas model printed
// Cv -60.97 J/(mol K) and no speed of sound at 700 K and 300 bar); with the substance's it
// prints them as the van der Waals fluid of Cv = 3 R has them, and says so.
TEST(FluidPhaseReport, DumpWithoutTheModelsOwnIdealGasHeatCapacity)
{
  VanDerWaalsWithoutIdealGasCv none(false);
  none.calculateFromTP(500, 10, 0);
  ASSERT_EQ(none.errorflag, 0);
  std::vector<std::string> text = lines(dumped(none));
  ASSERT_EQ(text.size(), 14u);
  const char* kNone = "not computed: the model has no ideal-gas part";
  for (size_t i : {8u, 9u, 12u, 13u})
    EXPECT_NE(text[i].find(kNone), std::string::npos) << text[i];
  EXPECT_EQ(text[10].rfind("->          alpha ", 0), 0u);

  VanDerWaalsWithoutIdealGasCv substance(true);
  VanDerWaals reference(kVapour);  // its ideal-gas term has Cv = 3 R
  for (FluidPhase* f : {static_cast<FluidPhase*>(&substance), static_cast<FluidPhase*>(&reference)})
    f->calculateFromTP(500, 10, 0);
  text = lines(dumped(substance));
  const std::vector<std::string> expected = lines(dumped(reference));
  ASSERT_EQ(text.size(), 15u);
  for (size_t i : {8u, 9u, 12u, 13u})
    EXPECT_EQ(text[i], expected[i]);
  EXPECT_NE(text[14].find("with the ideal-gas heat capacity of the test gas"), std::string::npos);
}

TEST(FluidPhaseReport, DumpOfMixtures)
{
  // water with 10 mol% NaCl: about 6.2 mol/kg and 26.5 wt%
  VanDerWaalsBinary brine(kLiquid);
  brine.add_components("H2O", "NaCl");
  brine.molarMass[1] = 0.058443;
  brine.composition({0.9, 0.1});
  brine.calculateFromTP(400, 100, 0);
  std::vector<std::string> text = lines(dumped(brine));
  ASSERT_EQ(text.size(), 17u);
  EXPECT_EQ(text[5], "x(0)     0.900000");
  int i = 0;
  double x = 0, m = 0, wt = 0;
  ASSERT_EQ(std::sscanf(text[6].c_str(), "x(%d) %lf  m(%*d) %lf  wt(%*d)  %lf", &i, &x, &m, &wt), 4)
      << text[6];
  EXPECT_EQ(i, 1);
  EXPECT_NEAR(m, 0.1 / (0.9 * 0.018015268), 1e-6);
  EXPECT_NEAR(m, 6.2, 0.05);
  EXPECT_NEAR(wt, 100 * 0.1 * 0.058443 / (0.9 * 0.018015268 + 0.1 * 0.058443), 1e-6);
  EXPECT_NEAR(wt, 26.5, 0.05);

  VanDerWaalsBinary other(kVapour);
  other.calculateFromTP(400, 10, 0);
  text = lines(dumped(other));
  ASSERT_EQ(text.size(), 17u);
  EXPECT_EQ(text[5], "x(i)     0.700000");
  EXPECT_EQ(text[6], "x(i)     0.300000");
}

TEST(FluidPhaseReport, ParseTree)
{
  VanDerWaals fluid;
  fluid.calculateFromTV(500, 1e-3, 0);
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&buffer, &size);
  fluid.print_parse_tree(out);
  std::fclose(out);
  const std::string text(buffer, size);
  std::free(buffer);
  const std::string rule(56, '=');
  const std::string named = "\n\n\n" + rule + "\n\t\tvan der Waals\n" + rule + "\n\n";
  const std::string ideal = "\n\n\n" + rule + "\n\t\tideal gas\n" + rule + "\n\n";
  // formulas of the term, of the ideal-gas term, then the values of both
  const size_t f1 = text.find(named), f2 = text.find(ideal, f1);
  const size_t v1 = text.find(named, f2), v2 = text.find(ideal, v1);
  ASSERT_NE(f1, std::string::npos);
  ASSERT_NE(f2, std::string::npos);
  ASSERT_NE(v1, std::string::npos);
  ASSERT_NE(v2, std::string::npos);
  EXPECT_EQ(f1, 0u);
  EXPECT_NE(text.find("vdW", f1), std::string::npos);

  // a term without a name gets the bare banner
  fluid.interactions[0]->setModelName(nullptr);
  out = open_memstream(&buffer, &size);
  fluid.print_parse_tree(out);
  std::fclose(out);
  const std::string bare(buffer, size);
  std::free(buffer);
  EXPECT_EQ(bare.rfind("\n\n\n" + rule + "\n", 0), 0u);
  EXPECT_NE(bare.substr(0, 70).find(rule + "\n\t\t"), 0u);
  EXPECT_EQ(bare.find("\t\tvan der Waals"), std::string::npos);
}

TEST(FluidPhaseReport, FugacityCheck)
{
  VanDerWaalsBinary fluid(kVapour);
  fluid.temperature(400);
  fluid.pressure(20);
  fluid.volume(1.5e-3);
  const double T0 = fluid.T, V0 = fluid.V, x0 = fluid.x[0], x1 = fluid.x[1];
  testing::internal::CaptureStdout();
  fluid.check_fugacities();
  const std::vector<std::string> text = lines(testing::internal::GetCapturedStdout());
  EXPECT_EQ(fluid.T, T0);
  EXPECT_EQ(fluid.V, V0);
  EXPECT_EQ(fluid.x[0], x0);
  EXPECT_EQ(fluid.x[1], x1);
  EXPECT_EQ(fluid.interactions[0]->V, V0);

  const size_t aP = find(text, "Analytical derivatives as a function of T, P and x");
  const size_t nP = find(text, "Numerical derivatives", aP);
  const size_t aV = find(text, "Analytical derivatives as a function of T, V and x", nP);
  const size_t nV = find(text, "Numerical derivatives", aV);
  ASSERT_LT(nV, text.size());
  EXPECT_EQ(text[0], "T 400");
  EXPECT_EQ(text[1], "P 20");
  expectBlocksAgree(parse(text, aP + 1, nP), parse(text, nP + 1, aV - 6), 1e-4, "constant P");
  const Labelled analytic = parse(text, aV + 1, nV), numeric = parse(text, nV + 1, text.size());
  EXPECT_EQ(numeric.at("dfugacitydx").size(), 4u);
  EXPECT_EQ(numeric.count("dfugcoefdP"), 0u);
  expectBlocksAgree(analytic, numeric, 1e-4, "constant V");
}

TEST(FluidPhaseReport, ExpansivityCheckWritesItsReport)
{
  TempDir dir(true);
  VanDerWaals fluid(kLiquid);
  fluid.temperature(450);
  fluid.pressure(50);
  fluid.calculate_molar_volume();
  const double P0 = fluid.P;
  fluid.check_expansivity_parameters();
  EXPECT_EQ(fluid.T, 450);
  EXPECT_EQ(fluid.P, P0);

  std::ifstream in("Check.report");
  ASSERT_TRUE(in.good());
  std::stringstream content;
  content << in.rdbuf();
  const std::vector<std::string> text = lines(content.str());
  const std::vector<std::string> order = {
      "T ", "P ", "dZdT ", "dZdV ", "d2ZdT2 ", "d2ZdTdV ", "d2ZdV2 ", "", "dPdT ", "dPdV ",
      "d2PdT2 ", "d2PdTdV ", "d2PdV2 ", "", "Numerical derivatives", "", "dZdT ", "dZdV ",
      "d2ZdT2 ", "d2ZdTdV ", "d2ZdV2 ", "dPdT ", "dPdV ", "d2PdT2 ", "d2PdTdV ", "d2PdV2 ", "",
      "Analytical derivatives", "dVdT ", "d2VdT2 ", "", "Numerical derivatives", "dVdT ",
      "d2VdT2 "};
  ASSERT_EQ(text.size(), order.size()) << content.str();
  for (size_t i = 0; i < order.size(); ++i)
    EXPECT_EQ(text[i].rfind(order[i], 0), 0u) << i << ": " << text[i];

  auto value = [&](size_t i) {
    std::istringstream line(text[i]);
    std::string label;
    double v = 0;
    line >> label >> v;
    return v;
  };
  // analytic against numerical: Z and P blocks, then dV/dT and d2V/dT2 along the isobar
  const size_t analytic[] = {2, 3, 4, 5, 6, 8, 9, 11, 12, 28, 29};
  const size_t numeric[] = {16, 17, 18, 19, 20, 21, 22, 24, 25, 32, 33};
  for (size_t k = 0; k < std::size(analytic); ++k)
    EXPECT_NEAR(value(analytic[k]), value(numeric[k]), 1e-4 * std::fabs(value(analytic[k])))
        << text[analytic[k]];
  EXPECT_NEAR(value(10), 0.0, 1e-9) << "d2P/dT2 of van der Waals";
}
