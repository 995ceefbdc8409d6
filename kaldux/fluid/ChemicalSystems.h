#pragma once
// Predefined chemical systems of the water and salt-water-gas models: a system is named by a
// text such as "H2O-NaCl-CO2" and identified by a small integer, the system code, that the
// phase keeps (FluidPhase::systemCode). FluidPhase::setSystemType maps a name to its code and
// FluidPhase::setSystemCode configures the phase from the table below; a model with systems
// of its own adds rows here or overrides setSystemCode.
#include <span>

namespace kaldux {

inline constexpr int kMaxSystemComponents = 5;

struct ChemicalSystem {
  int code;
  // Name for setSystemType; null for a system that can only be chosen by its code.
  const char* name;
  // Number of components; 0 for a system the base configuration does not set up.
  int componentCount;
  // Components in index order and their molar masses (kg/mol).
  const char* components[kMaxSystemComponents];
  double molarMass[kMaxSystemComponents];
  // Start estimates of the pure-fluid critical search (K, m3/mol).
  double TcEstimate;
  double VcEstimate;
  // Lowest temperature of the curve tracers (K); 0 keeps the phase's value.
  double Tmin;
  // Initial mole fractions.
  double x[kMaxSystemComponents];
};

// Every predefined system, by increasing code.
std::span<const ChemicalSystem> chemicalSystems();
// The system of a code, or null.
const ChemicalSystem* chemicalSystemOfCode(int code);
// The system of a name (exact, case-sensitive), or null; null for a null name.
const ChemicalSystem* chemicalSystemNamed(const char* name);

}  // namespace kaldux
