// The gas models' molar masses: the standard ones, summed from the atomic weights, in every
// model whose equation is molar; the per-mass conversions (a density in g/cm3 to a molar
// volume) follow them. Rounded ones (CO2 0.044, CH4 0.016, N2 0.028, Ar 0.04, C2H6 0.03)
// put densities off by up to 2.7e-3.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "StandardMolarMasses.h"
#include "eos/CubicTestModels.h"
#include "kaldux/eos/back/Kreglewski_EOS.h"
#include "kaldux/eos/ch4/DuanCH4.h"
#include "kaldux/eos/ch4/IUPACCH4.h"
#include "kaldux/eos/co2/AnderkoCO2.h"
#include "kaldux/eos/co2/DuanCO2.h"
#include "kaldux/eos/co2/IUPACCO2.h"
#include "kaldux/eos/co2/Sterner.h"
#include "kaldux/eos/cubicterms/PRSV.h"
#include "kaldux/eos/cubicterms/SRK1.h"
#include "kaldux/eos/duan/DMW1.h"
#include "kaldux/eos/leekessler/BWREOS.h"
#include "kaldux/eos/virial/Virial.h"
#include "kaldux/eos/virial/VirialEos.h"

using namespace kaldux;

namespace {

// Gives a model its single component by name and hands it back as the base type, so that the table
// can hold models of different classes. The count is set to 1 unconditionally, unlike the helper
// of this name in FailedVolumeSolveTest.cpp, which sets it only where n is 0.
template <class Phase>
std::unique_ptr<FluidPhase> named(std::unique_ptr<Phase> p, const char* name)
{
  // Count first, then the name: the order withComponents in EosChecks.h keeps too.
  p->number_of_components(1);
  p->add_component(name);
  // The return converts to a pointer to FluidPhase, so Phase has to derive from it.
  return p;
}

struct Case {
  const char* what;
  // A factory and not a finished phase: no model is built while the static table is initialised,
  // and each call gives a new one that the caller owns.
  std::function<std::unique_ptr<FluidPhase>()> make;
  double M;  // kg/mol
};

// Models of one fixed substance are constructed directly, those that take a component by name go
// through named(). Each entry must end with exactly one component, since the test reads index 0
// alone.
const Case kCases[] = {
    {"Anderko CO2", [] { return std::unique_ptr<FluidPhase>(new AnderkoCO2(kVapour)); },
     molarmass::kCO2},
    {"DMW CO2", [] { return std::unique_ptr<FluidPhase>(new DuanCO2(kVapour)); }, molarmass::kCO2},
    {"Sterner-Pitzer CO2", [] { return std::unique_ptr<FluidPhase>(new Sterner(kVapour)); },
     molarmass::kCO2},
    {"IUPAC CO2", [] { return std::unique_ptr<FluidPhase>(new IUPACCO2(kVapour)); },
     molarmass::kCO2},
    {"DMW CH4", [] { return std::unique_ptr<FluidPhase>(new DuanCH4(kVapour)); }, molarmass::kCH4},
    {"IUPAC CH4", [] { return std::unique_ptr<FluidPhase>(new IUPACCH4(kVapour)); },
     molarmass::kCH4},
    {"Duan CH4", [] { return named(std::make_unique<DMW1>(kVapour), "CH4"); }, molarmass::kCH4},
    {"Duan CO2", [] { return named(std::make_unique<DMW1>(kVapour), "CO2"); }, molarmass::kCO2},
    {"Duan N2", [] { return named(std::make_unique<DMW1>(kVapour), "N2"); }, molarmass::kN2},
    {"BACK CH4", [] { return named(std::make_unique<Kreglewski_EOS>(kVapour), "CH4"); },
     molarmass::kCH4},
    {"BACK CO2", [] { return named(std::make_unique<Kreglewski_EOS>(kVapour), "CO2"); },
     molarmass::kCO2},
    {"BACK N2", [] { return named(std::make_unique<Kreglewski_EOS>(kVapour), "N2"); },
     molarmass::kN2},
    {"BACK H2S", [] { return named(std::make_unique<Kreglewski_EOS>(kVapour), "H2S"); },
     molarmass::kH2S},
    {"SRK1 CO2", [] { return named(std::make_unique<SRK1>(kVapour, 0), "CO2"); }, molarmass::kCO2},
    {"SRK1 CH4", [] { return named(std::make_unique<SRK1>(kVapour, 0), "CH4"); }, molarmass::kCH4},
    {"SRK1 H2S", [] { return named(std::make_unique<SRK1>(kVapour, 0), "H2S"); }, molarmass::kH2S},
    {"SRK1 C2H6", [] { return named(std::make_unique<SRK1>(kVapour, 0), "C2H6"); },
     molarmass::kC2H6},
    {"PRSV CO2", [] { return named(std::make_unique<PRSV>(kVapour, 0), "CO2"); }, molarmass::kCO2},
    {"PRSV CH4", [] { return named(std::make_unique<PRSV>(kVapour, 0), "CH4"); }, molarmass::kCH4},
    {"cubic C1",
     [] {
       // makeCubic takes the component names itself, so named() is not needed; "C1" is held to the
       // mass of CH4, as "C2" below is to that of C2H6.
       return std::unique_ptr<FluidPhase>(
           cubictest::makeCubic(cubictest::srkLiteral(), kVapour, {"C1"}));
     },
     molarmass::kCH4},
    {"cubic CO2",
     [] {
       return std::unique_ptr<FluidPhase>(
           cubictest::makeCubic(cubictest::srkLiteral(), kVapour, {"CO2"}));
     },
     molarmass::kCO2},
    {"cubic N2",
     [] {
       return std::unique_ptr<FluidPhase>(
           cubictest::makeCubic(cubictest::srkLiteral(), kVapour, {"N2"}));
     },
     molarmass::kN2},
    {"cubic C2",
     [] {
       return std::unique_ptr<FluidPhase>(
           cubictest::makeCubic(cubictest::srkLiteral(), kVapour, {"C2"}));
     },
     molarmass::kC2H6},
    {"virial N2",
     [] { return named(std::make_unique<VirialEos>(kVapour, Virial::kPureGas, 0), "N2"); },
     molarmass::kN2},
    {"virial Ar",
     [] { return named(std::make_unique<VirialEos>(kVapour, Virial::kPureGas, 0), "Ar"); },
     molarmass::kArgon},
    {"virial CH4",
     [] { return named(std::make_unique<VirialEos>(kVapour, Virial::kPureGas, 0), "CH4"); },
     molarmass::kCH4},
    {"BWR C1", [] { return named(std::make_unique<BWREOS>(kVapour), "C1"); }, molarmass::kCH4},
};

}  // namespace

// The component's molar mass, and the molar volume of a density of 0.5 g/cm3: M / 500 kg/m3
// (5e-6: the last digit the tables give).
TEST(MolarMass, GasModelsUseTheStandardOnes)
{
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<FluidPhase> p = c.make();
    // Guards the index 0 below. A failure here leaves the whole test, so the cases after it do not
    // run.
    ASSERT_EQ(p->n, 1);
    // The tolerance is relative: for CO2, 0.0440095 kg/mol, it allows about 2.2e-7, while a
    // rounded 0.044 is off by 9.5e-6 and fails.
    EXPECT_NEAR(p->molarMass[0], c.M, 5e-6 * c.M);
    // No temperature, pressure or volume solve is needed: the density alone fixes V through the
    // molar mass. For CO2, 0.0440095 / 500 gives 8.8019e-5 m3/mol, so a conversion using another
    // mass than the one checked above shows up here.
    p->gcm3(0.5);
    EXPECT_NEAR(p->V, c.M / 500, 5e-6 * c.M / 500);
  }
}
