/*
 * Checks how a phase takes on a chemical system, chosen by numeric code or by name. A subclass
 * replaces the virtual reader of component data with a recorder, so the order and number of reads
 * can be compared with a table of expected systems without real data. The remaining tests cover
 * codes without a configuration, unknown names and phases that already have a size. There stderr
 * is captured just before the call, and the fields are then compared to see what the refusal left
 * untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kaldux/fluid/ChemicalSystems.h"
#include "kaldux/fluid/FluidPhase.h"

using namespace kaldux;

namespace {

// A phase that records the component data it is asked to read.
class RecordingPhase : public FluidPhase {
public:
  // The value 123 marks Tmin as untouched. No system in the table sets that value, so finding it
  // afterwards proves that the configuration left Tmin alone.
  RecordingPhase() : FluidPhase(0, kLiquid, 0) { Tmin = 123; }
  void read_component_data(int index, const char* name) override
  {
    read.push_back(std::to_string(index) + ":" + name);
  }
  std::vector<std::string> read;
};

struct SystemCase {
  int code;
  const char* name;  // null: no name
  std::vector<const char*> components;
  std::vector<double> molarMass;
  double Tc, Vc;
  double Tmin;  // 123: left as it was
};

constexpr double kW = 0.018015268, kC = 0.0440095, kM = 0.0160425, kN = 0.058443, kK = 0.074551;

// Tc and Vc follow the first component: rows starting with H2O share 648.6 and 6.174e-5, those
// starting with NaCl 2167 and 1.67e-4. Tmin follows no such rule (code 20 leaves it, code 21 sets
// 273.15), so a new row needs its own value.
const SystemCase kCases[] = {
    {1, "H2O", {"H2O"}, {kW}, 648.6, 6.174e-5, 123},
    {2, "CO2", {"CO2"}, {kC}, 305.0, 9.4e-5, 80},
    {3, "CH4", {"CH4"}, {kM}, 190.6, 6e-5, 100},
    {4, "NaCl", {"NaCl"}, {kN}, 2167, 1.67e-4, 123},
    {5, "KCl", {"KCl"}, {kK}, 2167, 1.67e-4, 123},
    {10, "H2O-NaCl", {"H2O", "NaCl"}, {kW, kN}, 648.6, 6.174e-5, 123},
    {11, "H2O-CO2", {"H2O", "CO2"}, {kW, kC}, 648.6, 6.174e-5, 273.15},
    {12, "H2O-CH4", {"H2O", "CH4"}, {kW, kM}, 648.6, 6.174e-5, 273.15},
    {13, "H2O-KCl", {"H2O", "KCl"}, {kW, kK}, 648.6, 6.174e-5, 123},
    {14, "NaCl-CO2", {"NaCl", "CO2"}, {kN, kC}, 2167, 1.67e-4, 123},
    {15, "NaCl-CH4", {"NaCl", "CH4"}, {kN, kM}, 2167, 1.67e-4, 123},
    {20, "H2O-NaCl-CO2", {"H2O", "NaCl", "CO2"}, {kW, kN, kC}, 648.6, 6.174e-5, 123},
    {21, "H2O-NaCl-CH4", {"H2O", "NaCl", "CH4"}, {kW, kN, kM}, 648.6, 6.174e-5, 273.15},
    {31, nullptr, {"H2O", "NaCl", "KCl"}, {kW, kN, kK}, 648.6, 6.174e-5, 273.15},
    {32,
     "H2O-NaCl-KCl-CO2-CH4",
     {"H2O", "NaCl", "KCl", "CO2", "CH4"},
     {kW, kN, kK, kC, kM},
     648.6,
     6.174e-5,
     273.15},
};

// The phase as the system configures it.
void expectConfigured(const RecordingPhase& phase, const SystemCase& c)
{
  const int k = static_cast<int>(c.components.size());
  SCOPED_TRACE(c.name ? c.name : "code 31");
  EXPECT_EQ(phase.systemCode, c.code);
  // A failed ASSERT leaves only this helper, before the loop can index past the arrays; the caller
  // goes on with the next system.
  ASSERT_EQ(phase.n, k);
  EXPECT_EQ(phase.nAdded, k);
  ASSERT_EQ(static_cast<int>(phase.read.size()), k) << "component data read once each";
  for (int i = 0; i < k; ++i) {
    EXPECT_STREQ(phase.componentName[i], c.components[static_cast<size_t>(i)]);
    EXPECT_EQ(phase.read[static_cast<size_t>(i)],
              std::to_string(i) + ":" + c.components[static_cast<size_t>(i)]);
    EXPECT_DOUBLE_EQ(phase.molarMass[i], c.molarMass[static_cast<size_t>(i)]);
    EXPECT_EQ(phase.x[i], i == 0 ? 1.0 : 0.0);
  }
  // The mean molar mass with x = (1, 0, ...) is just that of component 0.
  EXPECT_DOUBLE_EQ(phase.M, c.molarMass[0]) << "component 0 pure";
  EXPECT_EQ(phase.TcEstimate, c.Tc);
  EXPECT_EQ(phase.VcEstimate, c.Vc);
  EXPECT_EQ(phase.Tmin, c.Tmin);
}

}  // namespace

TEST(FluidPhaseSystems, EveryCodeConfiguresItsSystem)
{
  for (const SystemCase& c : kCases) {
    RecordingPhase byCode;
    byCode.setSystemCode(static_cast<char>(c.code));
    expectConfigured(byCode, c);
    if (c.name) {
      // A new phase is needed, because one that is already configured does not read its components
      // again.
      RecordingPhase byName;
      byName.setSystemType(c.name);
      expectConfigured(byName, c);
    }
  }
  // the table holds exactly these systems and code 30
  EXPECT_EQ(chemicalSystems().size(), std::size(kCases) + 1);
}

TEST(FluidPhaseSystems, NamedSystemWithoutConfigurationAndUnknownCodes)
{
  struct Code {
    int code;
    const char* message;
  };
  // Code 30 has a name but no configuration. The code travels as a char, so 200 becomes 200 - 256
  // = -56 where char is signed, and the message prints that value.
  const Code codes[] = {{30, "FluidPhase system type 30 not implemented\n"},
                        {0, "FluidPhase system type 0 not implemented\n"},
                        {33, "FluidPhase system type 33 not implemented\n"},
                        {200, "FluidPhase system type -56 not implemented\n"}};
  for (const Code& c : codes) {
    RecordingPhase phase;
    testing::internal::CaptureStderr();
    phase.setSystemCode(static_cast<char>(c.code));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    // The code is stored even though nothing is configured, so systemCode alone does not tell that
    // a phase is ready; n does.
    EXPECT_EQ(phase.systemCode, static_cast<char>(c.code));
    EXPECT_EQ(phase.n, 0) << "the phase stays as it was";
    EXPECT_EQ(phase.Tmin, 123);
  }
  RecordingPhase named;
  testing::internal::CaptureStderr();
  named.setSystemType("H2O-NaCl-CO2-CH4");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "FluidPhase system type 30 not implemented\n");
  EXPECT_EQ(named.systemCode, 30);
  EXPECT_EQ(named.n, 0);
}

// A phase sized before keeps its size: the system's arrays are written only when they fit, and a
// twin that receives the code of a configured phase reads no component twice.
TEST(FluidPhaseSystems, SizedPhases)
{
  RecordingPhase one;
  one.number_of_components(1);
  testing::internal::CaptureStderr();
  // Code 32 needs five components and the phase has room for one, so writing its molar masses
  // would run past the arrays.
  one.setSystemCode(32);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not configured"), std::string::npos);
  EXPECT_EQ(one.n, 1);
  EXPECT_EQ(one.molarMass[0], 0.0);
  EXPECT_TRUE(one.read.empty());

  RecordingPhase twin;
  twin.setSystemCode(10);
  // The composition is moved away from (1, 0) first; otherwise the check of its reset below would
  // pass without any reset.
  twin.composition({0.9, 0.1});
  twin.setSystemCode(10);
  EXPECT_EQ(twin.read.size(), 2u) << "names are not added again";
  EXPECT_EQ(twin.x[0], 1.0) << "the initial composition is set again";
}

// Names are compared exactly; the one system without a name cannot be chosen by one. An unknown
// name is refused (before, the program ended): the message, errorflag 1, the phase unsized.
TEST(FluidPhaseSystems, UnknownNamesAreRefused)
{
  // The first name lists the components of code 31, which has no name; the next two differ from
  // known names only in case.
  for (const char* name : {"H2O-NaCl-KCl", "h2o", "H2O-nacl", "Water", ""}) {
    SCOPED_TRACE(name);
    FluidPhase phase(0, 0, 0);
    testing::internal::CaptureStderr();
    phase.setSystemType(name);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "(" + std::string(name) + ") system type not implemented !\n");
    EXPECT_EQ(phase.errorflag, 1);
    EXPECT_EQ(phase.n, 0);
  }
}
