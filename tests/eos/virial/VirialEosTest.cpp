// The second-virial gas: its report of B and of the two characteristic volumes, the built-in
// gases, the framework's pressure, fugacities and enthalpy over the term against the closed
// forms of the truncated equation, the Z table and the model's own demonstration.
#include "kaldux/eos/virial/VirialEos.h"

#include "StandardMolarMasses.h"
#include "kaldux/eos/ch4/IUPACCH4.h"
#include "kaldux/eos/n2/Jacobsen.h"
#include "kaldux/fluid/Ideal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using kaldux::Virial;
using kaldux::VirialEos;

namespace {

constexpr double R = 8.31434;  // J/(mol K)

std::unique_ptr<VirialEos> pureGas(const char* name)
{
  auto p = std::make_unique<VirialEos>(kaldux::kVapour, Virial::kPureGas, 0);
  p->add_component(name);
  return p;
}

// The binary variant as H2O-CO2 with the coefficients of the model's demonstration (m3/mol).
std::unique_ptr<VirialEos> waterCarbonDioxide()
{
  auto p = std::make_unique<VirialEos>(kaldux::kVapour, Virial::kBinary, 0);
  p->add_components({"H2O", "CO2"});
  p->set_virial_coefficients(-0.001165, -6.3e-5, -4.34e-5);
  return p;
}

std::string printVirialAt(VirialEos& p, double T)
{
  p.temperature(T);
  testing::internal::CaptureStdout();
  p.printVirial();
  return testing::internal::GetCapturedStdout();
}

double virialCoefficient(VirialEos& p, double T)
{
  p.temperature(T);
  p.volume(1.0);
  p.calculate_pressure();
  return *p.term()->virialCoefficient()->dv();
}

}  // namespace

TEST(VirialEos, NewPhases)
{
  VirialEos binary(kaldux::kVapour, Virial::kBinary, 0);
  EXPECT_STREQ(binary.getModelName(), "virial");
  EXPECT_EQ(binary.systemCode, Virial::kBinary);
  EXPECT_EQ(binary.n, 2);
  EXPECT_EQ(binary.Vl0, 2e-5);
  EXPECT_EQ(binary.idealInteraction, nullptr);
  EXPECT_EQ(binary.term()->root->getNumberOfVariables(), 4);
  VirialEos pure(kaldux::kLiquid, Virial::kPureGas, 0);
  EXPECT_EQ(pure.systemCode, Virial::kPureGas);
  EXPECT_EQ(pure.n, 1);
  EXPECT_EQ(pure.phaseKind, kaldux::kLiquid);
}

// B of nitrogen at 300 K is -4.126 cm3/mol: dP/dV of the truncated equation vanishes at
// V1 = -2B and its inflection is at V2 = -3B. At 373.15 K B is positive: the B line alone.
TEST(VirialEos, ReportOfNitrogen)
{
  auto n2 = pureGas("N2");
  EXPECT_EQ(printVirialAt(*n2, 300),
            "B  :       -4.126 (cm3/mol)\n"
            "v1 :        8.252   p1 :      1511.33\n"
            "v2 :       12.378   p2 :      1343.41\n");
  EXPECT_EQ(printVirialAt(*n2, 373.15), "B  :       6.7002 (cm3/mol)\n");

  // the pressures of the report are the truncated equation's extremum and inflection
  const double T = 300, B = -4.126e-6;
  auto P = [&](double V) { return (1 + B / V) * R * T / V; };
  const double h = 1e-10;
  EXPECT_NEAR((P(-2 * B + h) - P(-2 * B - h)) / (2 * h), 0, 1e-3 * P(-2 * B) / (-2 * B));
}

// The nitrogen row's B vanishes at c3/c1 = 327.88 K, within 1 K of the measured Boyle
// temperature of nitrogen, 327.2 K.
TEST(VirialEos, NitrogenBoyleTemperature)
{
  auto n2 = pureGas("N2");
  EXPECT_LT(virialCoefficient(*n2, 327.2 - 1), 0);
  EXPECT_GT(virialCoefficient(*n2, 327.2 + 1), 0);
  EXPECT_NEAR(virialCoefficient(*n2, 4.8526e-5 / 1.48e-7), 0, 1e-18);
}

TEST(VirialEos, BuiltInGases)
{
  struct Case {
    const char* name;
    double molarMass, c1, c2, c3;
  } cases[] = {{"N2", molarmass::kN2, 1.48e-7, 0, -4.8526e-5},
               {"Ar", molarmass::kArgon, 1.56e-7, 0, -6.1811e-5},
               {"CH4", molarmass::kCH4, 2.876e-7, 0, -1.2846e-4},
               {"H2O", molarmass::kH2O, 7.007e-5, -9.04e-8, -0.0140017}};
  for (const Case& c : cases) {
    auto p = pureGas(c.name);
    EXPECT_NEAR(p->molarMass[0], c.molarMass, 5e-6 * c.molarMass) << c.name;
    EXPECT_EQ(p->M, p->molarMass[0]) << c.name;
    for (double T : {250.0, 500.0})
      EXPECT_NEAR(virialCoefficient(*p, T), c.c1 * T + c.c2 * T * T + c.c3, 1e-17) << c.name;
  }
  // in the binary variant a name is only a label
  VirialEos binary(kaldux::kVapour, Virial::kBinary, 0);
  binary.add_components({"N2", "CH4"});
  EXPECT_STREQ(binary.componentName[0], "N2");
  EXPECT_EQ(binary.molarMass[0], 0.0);
  EXPECT_EQ(binary.molarMass[1], 0.0);
  EXPECT_EQ(binary.term()->Bij[1], 1.4);
}

// A pure gas outside the table has no data: the phase reports it and computes nothing.
TEST(VirialEos, UnknownPureGasComputesNothing)
{
  auto p = std::make_unique<VirialEos>(kaldux::kVapour, Virial::kPureGas, 0);
  testing::internal::CaptureStderr();
  p->add_component("CO2");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "virial: no data for component CO2 (not a gas of the built-in table), calculations "
            "with this phase fail\n");
  p->temperature(300);
  p->pressure(1);
  p->calculate_molar_volume();
  EXPECT_EQ(p->errorflag, 1);
  EXPECT_EQ(p->V, 0.0);
  p->errorflag = 0;
  p->volume(0.02);
  p->calculate_pressure();
  EXPECT_EQ(p->errorflag, 1);
  EXPECT_EQ(p->Z, 0.0);
}

// A mole fraction that is not a number: the volume, pressure, fugacity and state-function
// operations fail with one message and change nothing (the volume solve gave the ideal-gas
// volume with the flag clear); a good composition computes again.
TEST(VirialEos, CompositionNotANumberIsRefused)
{
  auto gas = waterCarbonDioxide();
  VirialEos& binary = *gas;
  binary.temperature(500);
  binary.pressure(10);
  binary.composition({0.5, 0.5});
  binary.calculate_molar_volume();
  ASSERT_EQ(binary.errorflag, 0);
  const double V = binary.V, Z = binary.Z;
  binary.composition_of_component(0, std::nan(""));
  testing::internal::CaptureStderr();
  for (void (VirialEos::*operation)() :
       {&VirialEos::calculate_molar_volume, &VirialEos::calculate_pressure,
        &VirialEos::calculate_fugacities, &VirialEos::calculate_state_functions}) {
    binary.errorflag = 0;
    (binary.*operation)();
    EXPECT_EQ(binary.errorflag, 1);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "virial: the mole fraction of component 0 is not a number; no calculation\n");
  EXPECT_EQ(binary.V, V);
  EXPECT_EQ(binary.Z, Z);
  binary.composition({0.5, 0.5});
  binary.calculate_molar_volume();
  EXPECT_EQ(binary.errorflag, 0);
  EXPECT_EQ(binary.V, V);
}

// Framework results over the term against the closed forms of Z = 1 + B/V:
// ln phi_i = (2/V) sum_j x_j B_ij - ln Z, H - R T = R T (B - T dB/dT)/V.
TEST(VirialEos, FugacitiesAndEnthalpyAreTheClosedForms)
{
  VirialEos binary(kaldux::kVapour, Virial::kBinary, 0);
  binary.add_components({"H2O", "CO2"});
  const double B11 = -1.165e-3, B12 = -6.3e-5, B22 = -4.34e-5;
  binary.set_virial_coefficients(B11, B12, B22);
  binary.temperature(298.15);
  binary.volume(0.01);
  binary.composition({0.7, 0.3});
  binary.calculate_fugacities();
  const double B = 0.49 * B11 + 0.42 * B12 + 0.09 * B22, Z = 1 + B / 0.01;
  EXPECT_NEAR(binary.Z, Z, 1e-12);
  EXPECT_NEAR(std::log(binary.fugcoef[0]), 2 * (0.7 * B11 + 0.3 * B12) / 0.01 - std::log(Z), 1e-10);
  EXPECT_NEAR(std::log(binary.fugcoef[1]), 2 * (0.7 * B12 + 0.3 * B22) / 0.01 - std::log(Z), 1e-10);

  auto ch4 = pureGas("CH4");
  const double T = 250, V = 1e-3;
  ch4->temperature(T);
  ch4->volume(V);
  ch4->calculate_state_functions();
  const double Bm = 2.876e-7 * T - 1.2846e-4, dB = 2.876e-7;
  EXPECT_NEAR(ch4->Z, 1 + Bm / V, 1e-12);
  EXPECT_NEAR(ch4->H - R * T, R * T * (Bm - T * dB) / V, 1e-9 * R * T);
}

// Variant 0 with x = (1, 0) at 298.15 K and 0.01 m3/mol: Z = 1 + B11/V = 0.8835 and
// P = Z R T/V = 2.19013 bar; the table's third column is 1e6 B on every row.
TEST(VirialEos, BinaryDemonstrationAndTable)
{
  {
    auto gas = waterCarbonDioxide();
    VirialEos& binary = *gas;
    binary.temperature(298.15);
    binary.volume(0.01);
    binary.composition({1.0, 0.0});
    binary.calculate_pressure();
    EXPECT_NEAR(binary.Z, 0.8835, 1e-12);
    EXPECT_NEAR(binary.P, 0.8835 * R * 298.15 / 0.01, 1e-7);
    EXPECT_NEAR(binary.P / 1e5, 2.19013, 5e-6);
  }
  VirialEos binary(kaldux::kVapour, Virial::kBinary, 0);
  testing::internal::CaptureStdout();
  binary.test();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("-> Z         0.8835\n"), std::string::npos) << out;
  EXPECT_NE(out.find("** P      2.19 bar"), std::string::npos) << out;
  EXPECT_NE(out.find("fugcoef 0 : "), std::string::npos);
  EXPECT_NE(out.find("fugcoef 1 : "), std::string::npos);

  testing::internal::CaptureStdout();
  binary.plotVirial();
  std::istringstream rows(testing::internal::GetCapturedStdout());
  std::vector<double> V, third;
  for (double v, z, b; rows >> v >> z >> b;) {
    V.push_back(v);
    third.push_back(b);
  }
  ASSERT_GE(V.size(), 100u);
  EXPECT_LE(V.size(), 101u);
  EXPECT_NEAR(V.front(), 0.01, 1e-15);
  EXPECT_LE(V.back(), 1000);
  for (double b : third)
    EXPECT_NEAR(b, -1165, 1e-3);
}

// The model's water: B(373.15 K) = -0.126458 m3/mol from its row (about 280 times the
// measured -4.5e-4 m3/mol), so that Z = 0.957428 at 0.01 bar, where the measured B would give
// 0.99985.
TEST(VirialEos, WaterDemonstration)
{
  VirialEos water(kaldux::kVapour, Virial::kPureGas, 0);
  testing::internal::CaptureStdout();
  water.test();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(water.errorflag, 0);
  // B(373.15 K) = -442.459 cm3/mol (IAPWS-95: -451.13), Z = 1 + B P/(R T) at 0.01 bar
  EXPECT_NEAR(water.Z, 1 - 442.459e-6 * 1e3 / (8.31434 * 373.15), 5e-8);
  EXPECT_NE(out.find("B  :     -442.459 (cm3/mol)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("-> Z       0.999857"), std::string::npos) << out;
  EXPECT_NE(out.find("B         :     -442.459 cm3/mol\n"), std::string::npos) << out;

  water.set_virial_coefficients(0, 0, -4.5e-4);
  water.calculate_molar_volume();
  EXPECT_NEAR(water.Z, 0.99985, 5e-6);
}

// B of the built-in gases inside their ranges against references: water from IAPWS-95
// (python iapws, IAPWS95._virial), nitrogen from the equation of Span et al. (2000) and methane
// from the IUPAC equation, both as (Z - 1) V at 10 m3/mol. Water within 7.1 % (the row's
// former c3 made B 280 times too large), the others within 3 cm3/mol.
TEST(VirialEos, SecondVirialCoefficientsKeepToTheReferences)
{
  struct Case {
    const char* name;
    double T, B;       // K, cm3/mol (0: from the reference model)
    double tolerance;  // cm3/mol
  };
  const Case cases[] = {{"H2O", 300, -1201.30, 0.071 * 1201.30},
                        {"H2O", 325, -809.66, 0.071 * 809.66},
                        {"H2O", 350, -583.65, 0.071 * 583.65},
                        {"H2O", 373.15, -451.13, 0.071 * 451.13},
                        {"H2O", 380, -420.89, 0.071 * 420.89},
                        {"N2", 275, 0, 3},
                        {"N2", 325, 0, 3},
                        {"N2", 400, 0, 3},
                        {"CH4", 275, 0, 3},
                        {"CH4", 325, 0, 3},
                        {"CH4", 400, 0, 3}};
  kaldux::Jacobsen nitrogen(kaldux::kVapour);
  kaldux::IUPACCH4 methane(kaldux::kVapour);
  auto referenceB = [](kaldux::FluidPhase& model, double T) {
    model.temperature(T);
    model.volume(10);
    model.calculate_pressure();
    // Z = P V/(R T) with the model's own gas constant (the phase's Z counts the library's)
    const kaldux::Ideal* ideal = model.idealInteraction->asIdeal();
    return (model.Z / ideal->gasConstantRatio() - 1) * 10 * 1e6;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.T) + " K");
    auto p = pureGas(c.name);
    double B = c.B;
    if (B == 0)
      B = std::string(c.name) == "N2" ? referenceB(nitrogen, c.T) : referenceB(methane, c.T);
    EXPECT_NEAR(virialCoefficient(*p, c.T) * 1e6, B, c.tolerance);
    // and the phase's own state there, a gas below water's saturation pressure (at 0.1
    // m3/mol water at 300 and 325 K would be supersaturated steam)
    p->temperature(c.T);
    p->volume(10);
    p->errorflag = 0;
    p->calculate_pressure();
    EXPECT_EQ(p->errorflag, 0);
  }
}

// Outside its range a built-in gas has no state: the pressure at (T, V), the volume at (T, P),
// the fugacities and the state functions all fail (water at 373.15 K and 0.1 m3/mol gave
// -0.082 bar with the flag clear; nitrogen and methane at 200 K have B 47 % and 30 % off).
// Coefficients of the caller's own carry no range.
TEST(VirialEos, GasesOutsideTheirRangeHaveNoState)
{
  struct Case {
    const char* name;
    double T;
  };
  for (const Case& c : {Case{"H2O", 290}, Case{"H2O", 400}, Case{"N2", 200}, Case{"N2", 450},
                        Case{"CH4", 200}, Case{"CH4", 450}}) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.T) + " K");
    auto p = pureGas(c.name);
    p->temperature(c.T);
    p->pressure(1);
    p->calculate_molar_volume();
    EXPECT_EQ(p->errorflag, 1);
    p->volume(0.1);
    p->errorflag = 0;
    p->calculate_pressure();
    EXPECT_EQ(p->errorflag, 1);
    p->errorflag = 0;
    p->calculate_fugacities();
    EXPECT_EQ(p->errorflag, 1);
    p->errorflag = 0;
    p->calculate_state_functions();
    EXPECT_EQ(p->errorflag, 1);
  }
  auto own = pureGas("N2");
  own->set_virial_coefficients(1.48e-7, 0, -4.8526e-5);
  own->temperature(200);
  own->pressure(1);
  own->calculate_molar_volume();
  EXPECT_EQ(own->errorflag, 0);
}

// The equation truncated after B holds only at low densities: Z = 1 + B/V keeps within 1 % of
// the reference equations (nitrogen: Span et al. 2000; methane: the IUPAC equation, which the
// equation of Setzmann and Wagner 1991 meets within 0.1 % here) up to 60 bar for N2 and 40 bar
// for CH4 over 275-400 K; above, where it strays (N2 at 300 K and 500 bar Z 0.909, the
// reference 1.364; CH4 at 350 K and 200 bar 0.743 against 0.923), a gas has no state: the
// volume solve is refused with one message, and a volume whose pressure lies above the bound
// fails the pressure.
TEST(VirialEos, GasesHoldOnlyUpToTheirPressureBound)
{
  kaldux::Jacobsen nitrogen(kaldux::kVapour);
  kaldux::IUPACCH4 methane(kaldux::kVapour);
  auto referenceZ = [](kaldux::FluidPhase& model, double T, double P) {
    model.temperature(T);
    model.pressure(P);
    model.calculate_molar_volume();
    EXPECT_EQ(model.errorflag, 0);
    return model.Z;
  };
  struct Case {
    const char* name;
    double T, P;  // K, bar
    double Z;     // of the reference equation; 0: from the library's reference model
    bool inside;
  };
  const Case cases[] = {
      {"N2", 275, 60, 0, true},         {"N2", 300, 60, 0, true},
      {"N2", 400, 60, 0, true},         {"CH4", 275, 40, 0, true},
      {"CH4", 300, 40, 0, true},        {"CH4", 400, 40, 0, true},
      {"N2", 300, 500, 1.36388, false}, {"CH4", 350, 200, 0.922698, false},
      {"N2", 300, 61, 0, false},        {"CH4", 300, 41, 0, false},
      {"Ar", 300, 51, 0, false},        {"H2O", 373.15, 1.3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.T) + " K and " +
                 std::to_string(c.P) + " bar");
    auto p = pureGas(c.name);
    p->temperature(c.T);
    p->pressure(c.P);
    testing::internal::CaptureStderr();
    p->calculate_molar_volume();
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.inside) {
      ASSERT_EQ(p->errorflag, 0) << said;
      const double Z = std::string(c.name) == "N2" ? referenceZ(nitrogen, c.T, c.P)
                                                   : referenceZ(methane, c.T, c.P);
      EXPECT_NEAR(p->Z, Z, 0.01 * Z);
      continue;
    }
    if (c.Z > 0) {
      // the reference model gives the published value the truncated equation missed
      kaldux::FluidPhase& ref =
          std::string(c.name) == "N2" ? static_cast<kaldux::FluidPhase&>(nitrogen) : methane;
      EXPECT_NEAR(referenceZ(ref, c.T, c.P), c.Z, 1e-3 * c.Z);
    }
    EXPECT_EQ(p->errorflag, 1);
    // the bounds are this program's, where the truncation keeps to the gas: no published range
    EXPECT_NE(said.find("outside its range of validity"), std::string::npos) << said;
    EXPECT_NE(said.find("Z = 1 + B/V within 1 %"), std::string::npos) << said;
    EXPECT_EQ(said.find("published"), std::string::npos) << said;
    // the volume of the bound's pressure, compressed: its pressure lies above the bound
    p->errorflag = 0;
    p->volume(0.5 * 8.31434 * c.T / (c.P * 1e5));
    p->calculate_pressure();
    EXPECT_EQ(p->errorflag, 1);
  }
  // the stable state past the bound, as a caller reads it ("outside its published range (275
  // to 400 K, up to 60 bar)" before)
  auto n2 = pureGas("N2");
  testing::internal::CaptureStderr();
  n2->calculateStableStateFromTP(300, 60.01, 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(n2->errorflag, 1);
  EXPECT_NE(n2->refusal.find("no state at 300 K and 60.01 bar, outside its range of validity "
                             "(275 to 400 K, up to 60 bar): where its B keeps to the measured "
                             "one and Z = 1 + B/V within 1 % of the gas's"),
            std::string::npos)
      << n2->refusal;
}

namespace {

// The table's water is steam up to water's saturation pressure at each temperature: between
// it and 1.29 bar (the bound at 380 K) the steam is supersaturated, and such states were
// served without a word. Below it Z keeps within 0.2 % of IAPWS-95 (python iapws, at 0.99 of
// the saturation pressure: 0.035368, 0.416817 and 1.01418 bar; Z 0.998262, 0.991455,
// 0.984670); above it the volume solve is refused with the reason, and so is the pressure
// of a volume there.
TEST(VirialEos, WaterOnlyUpToItsSaturationPressure)
{
  const struct {
    double T, Psat, Z;  // K, bar, at 0.99 Psat
  } cases[] = {{300, 0.0353681, 0.998262}, {350, 0.416817, 0.991455}, {373.15, 1.01418, 0.98467}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.T);
    auto steam = pureGas("H2O");
    steam->temperature(c.T);
    steam->pressure(0.99 * c.Psat);
    steam->calculate_molar_volume();
    ASSERT_EQ(steam->errorflag, 0);
    EXPECT_NEAR(steam->Z, c.Z, 0.002 * c.Z);

    auto supersaturated = pureGas("H2O");
    supersaturated->temperature(c.T);
    supersaturated->pressure(1.01 * c.Psat);
    testing::internal::CaptureStderr();
    supersaturated->calculate_molar_volume();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(supersaturated->errorflag, 1);
    EXPECT_NE(said.find("where it condenses"), std::string::npos) << said;
    supersaturated->errorflag = 0;
    supersaturated->volume(8.31434 * c.T / (1.02 * c.Psat * 1e5));
    supersaturated->calculate_pressure();
    EXPECT_EQ(supersaturated->errorflag, 1);
  }
}

}  // namespace
