#pragma once
// Molar masses (kg/mol) of the library's components from the standard atomic weights
// (H 1.00794, C 12.0107, N 14.0067, O 15.9994, S 32.065, Na 22.98977, Cl 35.453,
// K 39.0983, Ar 39.948); water's is the 18.015268 g/mol of IAPWS. Models whose equation
// works in molar units take these; a value that enters a published equation in mass units
// stays as its publication gives it, beside that equation.

namespace kaldux {

constexpr double kMolarMassH2O = 0.018015268;
constexpr double kMolarMassCO2 = 0.0440095;
constexpr double kMolarMassCH4 = 0.0160425;
constexpr double kMolarMassN2 = 0.0280134;
constexpr double kMolarMassH2S = 0.034081;
constexpr double kMolarMassC2H6 = 0.030069;
constexpr double kMolarMassAr = 0.039948;
constexpr double kMolarMassNaCl = 0.058443;
constexpr double kMolarMassKCl = 0.074551;

// What a report prints for the mass density of a fluid whose molar mass is not known (0).
constexpr char kNoMassDensity[] = "unknown";

}  // namespace kaldux
