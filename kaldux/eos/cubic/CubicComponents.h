#pragma once
// Shared data of the cubic models: the built-in table of critical data of light gases and
// normal alkanes, the three binary pairs with built-in parameters, and the Soave alpha
// function.
#include <cmath>

#include "kaldux/fluid/Interaction.h"

namespace kaldux {

// One row of the component table.
struct CubicComponent {
  const char* name;
  const char* formula;  // second name, or null
  double Tc;            // K
  double Pc;            // Pa
  double omega;         // acentric factor
  double M;             // kg/mol
  double Vc;            // m3/mol
};

// Which names a lookup accepts besides the short ones ("C1", "C2" ... "nC10").
enum class CubicComponentNames {
  kWithFormulas,       // "CH4", "C2H6" ... "nC10H22" as well
  kMethaneFormulaOnly  // "CH4" as well, no other formula
};

// The row of the name (exact, case-sensitive), or null.
const CubicComponent* findCubicComponent(const char* name, CubicComponentNames names);

// The pairs whose binary parameters the cubic models know by name, in either order: methane
// ("CH4" or "C1") with CO2, methane with N2, CO2 with N2.
enum BuiltInPair { kMethaneCarbonDioxide = 0, kMethaneNitrogen = 1, kCarbonDioxideNitrogen = 2,
                   kNoBuiltInPair = -1 };
BuiltInPair builtInPair(const char* first, const char* second);
// Their constant kaij, by BuiltInPair.
inline constexpr double kBuiltInPairKaij[] = {0.1, 0.03, -0.035};

// f(i, j, pair) for every pair i < j of the n names that is a built-in pair, in row order.
template <class F>
void forEachBuiltInPair(char* const* names, int n, F&& f)
{
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const BuiltInPair pair = builtInPair(names[i], names[j]);
      if (pair != kNoBuiltInPair)
        f(i, j, pair);
    }
}

// Constants of a component of a Soave-type cubic: m = m0 + m1 w + m2 w^2,
// ac = Omega_a R^2 Tc^2/Pc (Pa m6/mol2), bc = Omega_b R Tc/Pc (m3/mol), R = 8.31434.
struct SoaveConstants {
  double m, ac, bc;
};

inline SoaveConstants soaveConstants(double Omega_a, double Omega_b, double m0, double m1,
                                     double m2, double Tc, double Pc, double omega)
{
  constexpr double R = kGasConstant;
  return {m0 + m1 * omega + m2 * omega * omega, Omega_a * R * R * Tc * Tc / Pc,
          Omega_b * R * Tc / Pc};
}

// Soave alpha function alpha = g^2, g = 1 + m (1 - sqrt(T/Tc)), with its first and second
// temperature derivatives: alpha' = -m g/sqrt(T Tc), alpha'' = (1/T - alpha'/alpha) m g/(2 sqrt(T Tc)).
struct SoaveAlpha {
  double g, alpha, dalpha, d2alpha;
};

inline SoaveAlpha soaveAlpha(double T, double Tc, double m)
{
  const double root = std::sqrt(T * Tc);
  const double g = 1 + m * (1 - std::sqrt(T / Tc));
  const double dalpha = -m * g / root;
  return {g, g * g, dalpha, (1 / T - dalpha / (g * g)) * m * g / (2 * root)};
}

}  // namespace kaldux
