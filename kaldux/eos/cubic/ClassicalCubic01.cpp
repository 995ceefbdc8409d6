/*
 * Gives each eligible pair a kaij computed from the critical data already read, and stores it
 * through the symmetric setter.
 */
#include "kaldux/eos/cubic/ClassicalCubic01.h"

#include <cmath>
#include <cstring>

namespace kaldux {

namespace {

constexpr double R = kGasConstant;  // J/(mol K)

bool excludedFromCorrelation(const char* name)
{
  return !name || std::strcmp(name, "CO2") == 0 || std::strcmp(name, "N2") == 0 ||
         std::strcmp(name, "H2O") == 0;
}

}  // namespace

void ClassicalCubic01::read_BIP()
{
  for (int i = 0; i < n; ++i) {
    // A component without data can still have Tc = 0, and Zc would then be 0/0.
    if (excludedFromCorrelation(componentName[i]) || !componentData.complete(i))
      continue;
    for (int j = 0; j < i; ++j) {
      if (excludedFromCorrelation(componentName[j]) || !componentData.complete(j))
        continue;
      if (molarMass[i] > 0.156 || molarMass[j] > 0.156)
        continue;
      const double Zci = Pc[i] * Vc[i] / (R * Tc[i]);
      const double Zcj = Pc[j] * Vc[j] / (R * Tc[j]);
      // Equal Tc give 1 and so kaij 0. With 200 K and 800 K it is 2 * 400 / 1000 = 0.8; both Zc at
      // 0.25 then give kaij = 1 - 0.8^0.25, about 0.054.
      const double ratio = 2 * std::sqrt(Tc[i] * Tc[j]) / (Tc[i] + Tc[j]);
      set_binary_interaction_kaij(i, j, 1 - std::pow(ratio, (Zci + Zcj) / 2));
    }
  }
}

}  // namespace kaldux
