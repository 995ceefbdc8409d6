#pragma once
// The ideal-gas heat capacity of water vapour: reference values of the JANAF thermochemical
// tables (M. W. Chase, JANAF Thermochemical Tables, 4th ed., 1998, H2O ideal gas), and Cp of an
// ideal-gas term from its temperature derivatives.
#include "kaldux/fluid/Interaction.h"

namespace watertest {

struct JanafCp {
  double T;   // K
  double Cp;  // J/(mol K)
};

inline constexpr JanafCp kJanafCp[] = {{300, 33.596}, {500, 35.226}, {1000, 41.268}};

// Cp = Cv + R with Cv = -R (2 T a_T + T^2 a_TT), a = A/(RT) of a temperature-only term, in the
// library's gas constant (J/(mol K)).
inline double idealGasCp(kaldux::Interaction& term, double T)
{
  constexpr double R = 8.31434;
  term.temperature(T);
  term.volume(1.0);
  term.calculate();
  const double aT = term.derivatives[kaldux::kA_T], aTT = term.derivatives[kaldux::kA_TT];
  return R * (1 - 2 * T * aT - T * T * aTT);
}

}  // namespace watertest
