#pragma once
// The components of the Duan-Moller-Weare gas phases (Duan, Moller and Weare 1992): critical
// constants, molar masses and constant sets by name, and the binary type of a pair of names.
//
// Nitrogen is loaded by corresponding states from its Lennard-Jones energy 101 K and diameter
// 3.63 angstrom, with the constants of the general equation, which reduces volumes by
// 1000 (sigma/3.691)^3 cm3/mol: Tc = 101/154 K and Pc = 0.0831434 * 101 / (3.062 * 3.63^3) bar,
// a reducing volume of 9.5105e-4 m3/mol.
#include "kaldux/eos/duan/Duan1.h"

namespace kaldux {

struct DuanComponent {
  const char* name;
  double Tc;         // K
  double Pc;         // bar
  double molarMass;  // kg/mol
  const Duan1::Constants* constants;
};

// Nitrogen by corresponding states.
inline constexpr Duan1::ConstantSet kDuanNitrogen = {
    101.0 / 154.0, 0.0831434 * 101.0 / (3.062 * 3.63 * 3.63 * 3.63),
    {0.0375504388, -10873.0273, 1109648.61, 0.000541589372, 112.094559, -5921.91393,
     4.37200027e-06, 0.495790731, -164.902948, -7.07442825e-08, 0.00965727297, 0.487945175,
     16225.7402, 1.0, 0.00899}};

// "H2O", "CH4", "CO2" (exact, case-sensitive) and, when nitrogen is accepted, "N2"; null for any
// other name.
const DuanComponent* findDuanComponent(const char* name, bool acceptNitrogen);

// The component of a name of the mixture phases (DMWEOS, DMW2); another name gets null after
// "either H2O, CO2 or CH4 must be defined as a component of the system" on the standard error
// stream.
const DuanComponent* mixtureComponent(const char* name);

class Duan2;
// Component `index` of a binary into its term: the constants, and for the second component the
// binary type of the pair of names (none for the same name twice) with the order of its table
// (water first with carbon dioxide and methane, carbon dioxide first with methane).
void loadBinaryComponent(Duan2& term, int index, const DuanComponent& component,
                         char* const* names);

// The binary type of the mixture term for a pair of names in either order: 1 "CO2" with
// "H2O", 2 "CH4" with "H2O", 3 "CH4" with "CO2"; 0 for any other pair.
short duanBinaryType(const char* first, const char* second);

}  // namespace kaldux
