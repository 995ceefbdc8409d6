/*
 * Exercises the base Phase: sizing, naming of components, composition and mole bookkeeping, unit
 * conversions, the printed summary and refusal of bad indices. number_of_components comes first in
 * each test because it provides the arrays x, moles, molarMass and componentName that the later
 * calls fill or read. State is kept in SI units, so the setters taking bar or specific volumes are
 * checked against the converted fields P and V. Rejected input is checked through captured stderr
 * and errorflag.
 */
#include "kaldux/fluid/Phase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"

using namespace kaldux;

namespace {

// Records the component-data hooks.
class RecordingPhase : public Phase {
public:
  // Index and name joined, as in "0H2O", so one comparison covers the row, the name and the call
  // order.
  std::vector<std::string> read;
  int remaining = 0;
  void read_component_data(int index, const char* name) override
  {
    read.push_back(std::to_string(index) + name);
  }
  void read_remaining_component_data() override { ++remaining; }
};

}  // namespace

TEST(Phase, SizingOnceAndComponents)
{
  RecordingPhase p;
  EXPECT_EQ(p.n, 0);
  EXPECT_EQ(p.ntot, 0);
  EXPECT_EQ(p.phaseKind, kPhaseUnset);
  EXPECT_STREQ(p.getModelName(), "noname");
  p.number_of_components(2);
  double* x = p.x;
  p.number_of_components(3);  // the first size stays
  EXPECT_EQ(p.n, 2);
  // The same pointer means the second call did not reallocate, so pointers taken after the first
  // sizing stay valid.
  EXPECT_EQ(p.x, x);

  p.add_components("H2O", "CO2");
  p.add_component("CH4");  // one too many: ignored
  EXPECT_EQ(p.nAdded, 2);
  EXPECT_STREQ(p.componentName[1], "CO2");
  EXPECT_EQ(p.read, (std::vector<std::string>{"0H2O", "1CO2"}));
  // The closing hook ran once for the two accepted names and not again for the ignored third.
  EXPECT_EQ(p.remaining, 1);

  Phase one;
  one.number_of_components(1);
  // A single component starts out pure with one mole, whereas the two-component phase above starts
  // with ntot = 0.
  EXPECT_EQ(one.x[0], 1);
  EXPECT_EQ(one.moles[0], 1);
  EXPECT_EQ(one.ntot, 1);
  EXPECT_EQ(one.componentName[0], nullptr);
}

TEST(Phase, CompositionNormalisationAndMolarMass)
{
  struct Case {
    std::vector<double> x;
    std::vector<double> expected;
  } cases[] = {
      {{0.2, 0.2}, {0.5, 0.5}},             // sum 0.4: rescaled
      {{0.50005, 0.5}, {0.50005, 0.5}},     // sum 1.00005: left alone
      {{0, 0}, {0, 0}},                     // zero stays zero
      {{3, 1}, {0.75, 0.25}},
  };
  for (const Case& c : cases) {
    Phase p;
    p.number_of_components(2);
    p.molarMass[0] = 0.018015268;
    p.molarMass[1] = 0.0440098;
    p.composition(c.x[0], c.x[1]);
    EXPECT_DOUBLE_EQ(p.x[0], c.expected[0]);
    EXPECT_DOUBLE_EQ(p.x[1], c.expected[1]);
    // M must follow the stored fractions, not the arguments: {3, 1} gives 0.75 * 0.018015268 +
    // 0.25 * 0.0440098 = 0.0245139 kg/mol.
    EXPECT_DOUBLE_EQ(p.M, c.expected[0] * 0.018015268 + c.expected[1] * 0.0440098);
  }
  Phase p;
  p.number_of_components(2);
  p.composition({0.3, 0.7});
  EXPECT_DOUBLE_EQ(p.x[1], 0.7);
  p.composition_of("CO2", 0.1);  // no component of that name
  EXPECT_DOUBLE_EQ(p.x[1], 0.7);
}

TEST(Phase, MolesFollowFractionsOnlyWithATotal)
{
  Phase p;
  p.number_of_components(2);
  p.composition_of_component(0, 0.4);
  EXPECT_EQ(p.moles[0], 0);  // ntot = 0
  p.number_of_moles_of_component(1, 3);
  EXPECT_EQ(p.x[1], 0);
  p.total_number_of_moles(4);
  p.number_of_moles(1.0, 3.0);
  // Setting the moles rederives the fractions: 1 / (1 + 3) = 0.25.
  EXPECT_DOUBLE_EQ(p.x[0], 0.25);
  EXPECT_DOUBLE_EQ(p.x[1], 0.75);
  p.composition_of_component(0, 0.5);
  // With a total of 4 mol, the fraction 0.5 gives 0.5 * 4 = 2 mol.
  EXPECT_DOUBLE_EQ(p.moles[0], 2);
}

TEST(Phase, StateSettersAndUnits)
{
  Phase water;
  water.number_of_components(1);
  water.molarMass[0] = 0.018015268;
  water.pressure(1.0);
  EXPECT_EQ(water.P, 100000);
  water.gcm3(1.0);
  // 1 g/cm3 is 1000 kg/m3, so V = 0.018015268 / 1000 m3/mol; the molar mass must be set before
  // these conversions.
  EXPECT_DOUBLE_EQ(water.V, 1.8015268e-5);
  water.cm3g(1.0);
  EXPECT_DOUBLE_EQ(water.V, 1.8015268e-5);
  water.ft3lb(1.0);
  EXPECT_DOUBLE_EQ(water.V, 0.062428 * 0.018015268);
  water.calculateBulkMolarWeight();
  EXPECT_DOUBLE_EQ(water.rho, 0.018015268 / water.V);
  water.setModelName("Wagner & Pruss");
  water.setModelName("IAPWS-95");
  EXPECT_STREQ(water.getModelName(), "IAPWS-95");

  // The base class answers these three calls with a message each instead of failing.
  testing::internal::CaptureStderr();
  water.tune(nullptr);
  water.set_model_parameter(0, 1);
  water.calculate_molar_volume();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Not implemented\nNot implemented\nNot implemented\n");
}

TEST(Phase, PrintSummary)
{
  TempDir dir;
  Phase p;
  p.number_of_components(2);
  p.composition(0.25, 0.75);
  p.temperature(300);
  p.pressure(2);
  p.volume(2.5e-5);
  std::FILE* f = std::fopen(dir.file("print").c_str(), "w");
  p.print(f);
  // Closing flushes the buffered text, without which the second handle could read an empty file.
  std::fclose(f);
  std::FILE* r = std::fopen(dir.file("print").c_str(), "r");
  char buffer[256] = {};
  size_t len = std::fread(buffer, 1, sizeof buffer - 1, r);
  std::fclose(r);
  EXPECT_EQ(std::string(buffer, len),
            "errorflag 0\nx    0.25 0.75 \nT    300 K\nP    2 bar\nV    25 cm3/mol\n\n");
}

// Indices and list lengths are checked: refused with a message and errorflag 1, the phase as it
// was (before, the program ended).
TEST(Phase, ComponentIndicesAreChecked)
{
  struct Case {
    const char* expected;
    void (*call)(Phase&);
  };
  const Case cases[] = {
      {"index 2 out of range", [](Phase& p) { p.composition_of_component(2, 0.5); }},
      {"index -1 out of range", [](Phase& p) { p.composition_of_component(-1, 0.5); }},
      {"index 5 out of range", [](Phase& p) { p.setComponent(5, "X"); }},
      {"3 fractions given for 2", [](Phase& p) { p.composition({0.5, 0.3, 0.2}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Phase p;
    p.number_of_components(2);
    p.composition({0.25, 0.75});
    // Cleared so that the 1 expected below can come from the refused call alone.
    p.errorflag = 0;
    testing::internal::CaptureStderr();
    c.call(p);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(c.expected), std::string::npos);
    EXPECT_EQ(p.errorflag, 1);
    // A refused list must not be partly stored: {0.5, 0.3, 0.2} would leave 0.5 here.
    EXPECT_EQ(p.x[0], 0.25);
    EXPECT_EQ(p.x[1], 0.75);
  }
}
