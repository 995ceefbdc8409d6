#include "kaldux/eos/virial/VirialEos.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "kaldux/fluid/MolarMasses.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/water/WaterEOS.h"

namespace kaldux {

namespace {

constexpr double R = kGasConstant;  // J/(mol K)

struct VirialGas {
  const char* name;
  double molarMass;   // kg/mol
  double c1, c2, c3;  // B = c1 T + c2 T^2 + c3, m3/mol
  double Tmin, Tmax;  // K, where B keeps to the measured one
  double Pmax;        // bar, where Z = 1 + B/V keeps within 1 % of the gas's Z
};

// The water row's c3 is -0.0140017: with -0.140017 (a decimal place lost) B(373.15 K) would be
// -0.1265 m3/mol, 280 times that of steam.
// The pressures: Z of the truncated equation first leaves 1 % of the reference equations at
// 69 bar for nitrogen (Span et al. 2000, at 300 K) and 45 bar for methane (IUPAC, at 300 K),
// about a fifth of the critical density; argon, alike, to a fifth of its critical density;
// water up to its saturation pressure at 380 K.
constexpr VirialGas kGases[] = {
    {"N2", kMolarMassN2, 1.48e-7, 0, -4.8526e-5, 275, 400, 60},
    {"Ar", kMolarMassAr, 1.56e-7, 0, -6.1811e-5, 275, 400, 50},
    {"CH4", kMolarMassCH4, 2.876e-7, 0, -1.2846e-4, 275, 400, 40},
    {"H2O", kMolarMassH2O, 7.007e-5, -9.04e-8, -0.0140017, 300, 380, 1.29},
};

}  // namespace

VirialEos::VirialEos(int kind, int variant, char dynamic)
    : ComponentCheckedPhase(1, kind, dynamic)
{
  systemCode = static_cast<char>(variant);
  set_interaction(0, new Virial(variant));
  ComponentCheckedPhase::number_of_components(variant == Virial::kBinary ? 2 : 1);
  // the binary variant takes its coefficients from set_virial_coefficients, not from names
  if (variant == Virial::kBinary) {
    componentData.markComplete(0);
    componentData.markComplete(1);
  }
  setModelName("virial");
  Vl0 = 2e-5;
}

VirialEos::~VirialEos() = default;

void VirialEos::read_component_data(int index, const char* name)
{
  if (systemCode != Virial::kPureGas || !name)
    return;
  for (const VirialGas& gas : kGases)
    if (std::strcmp(name, gas.name) == 0) {
      molarMass[index] = gas.molarMass;
      M = gas.molarMass;
      term()->set_virial_parameters(gas.c1, gas.c2, gas.c3);
      setPublishedRange(gas.Tmin, gas.Tmax, gas.Pmax);
      // a range of this program's: where B keeps to the measured one and the truncation to Z
      rangePublished = false;
      rangeNote = "where its B keeps to the measured one and Z = 1 + B/V within 1 % of the gas's";
      water_ = std::strcmp(name, "H2O") == 0;
      componentData.markComplete(index);
      return;
    }
  componentData.markIncomplete(index, *this, name, "not a gas of the built-in table");
}

void VirialEos::set_virial_coefficients(double c1, double c2, double c3)
{
  term()->set_virial_parameters(c1, c2, c3);
  // the caller's coefficients come with no range of the table's
  setPublishedRange(0, 0, 0);
  rangeNote.clear();
  water_ = false;
}

double VirialEos::publishedPmaxAt(double t) const
{
  if (!water_ || !(rangePmax > 0))
    return rangePmax;
  // above the saturation pressure the steam is supersaturated
  return std::fmin(rangePmax, WaterEOS::saturationPressureWagnerPruss(t));
}

void VirialEos::printVirial()
{
  Virial& t = *term();
  t.assignVariables();
  t.calculate_fixed_parameters();
  t.calculate_volume_dependent_parameters();
  t.root->calculate(0);
  const double B = *t.virialCoefficient()->dv();
  CNumericLocale c;
  std::printf("B  : %12lg (cm3/mol)\n", printable(1e6 * B));
  if (B < 0) {
    const double V1 = -2 * B, V2 = -3 * B;
    const double P1 = (1 + B / V1) * R * T / V1, P2 = (1 + B / V2) * R * T / V2;
    std::printf("v1 : %12lg   p1 : %12lg\n", printable(1e6 * V1), printable(1e-5 * P1));
    std::printf("v2 : %12lg   p2 : %12lg\n", printable(1e6 * V2), printable(1e-5 * P2));
  }
}

void VirialEos::plotVirial()
{
  const double factor = std::pow(1000 / 0.01, 1.0 / 100);
  for (double v = 0.01; v <= 1000; v *= factor) {
    volume(v);
    calculate_pressure();
    calculate_fugacities();
    CNumericLocale c;
    std::printf("%12lg %12lg %12lg \n", printable(v), printable(Z), printable(1e6 * v * (Z - 1)));
  }
}

void VirialEos::test()
{
  if (systemCode == Virial::kBinary) {
    add_components({"H2O", "CO2"});
    set_virial_coefficients(-0.001165, -6.3e-5, -4.34e-5);
    temperature(298.15);
    volume(0.01);
    composition({1.0, 0.0});
    calculate_pressure();
    calculate_state_functions();
    dump();
    calculate_fugacities();
    CNumericLocale c;
    std::printf("fugcoef 0 : %12lg\n", printable(fugcoef[0]));
    std::printf("fugcoef 1 : %12lg\n", printable(fugcoef[1]));
    plotVirial();
  } else if (systemCode == Virial::kPureGas) {
    add_component("H2O");
    temperature(373.15);
    printVirial();
    pressure(0.01);
    Vl0 = R * T / P;
    calculate_molar_volume();
    calculate_state_functions();
    dump();
    calculate_fugacities();
    const double B = *term()->virialCoefficient()->dv();
    CNumericLocale c;
    std::printf("fugcoef 0 : %12lg\n", printable(fugcoef[0]));
    std::printf("B         : %12lg cm3/mol\n", printable(1e6 * B));
  }
}

}  // namespace kaldux
