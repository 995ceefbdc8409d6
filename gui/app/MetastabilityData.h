#pragma once
// What the metastability panel keeps besides its fields: the state of its last calculation and
// the metastable curve list, with the column maps that tell where each of the eleven diagram
// variables sits in a row of the shared tables and of each curve family.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kaldux {
class FluidPhase;
}

namespace tavol {

// The variables of diagram 2, in the order of its variable lists.
enum class MetaVariable { T, P, V, Rho, S, U, H, A, G, Cv, Cp };
inline constexpr int kMetaVariableCount = 11;

// A state as the model holds it after a calculation (SI: K, Pa, m3/mol, kg/mol, J/mol,
// J/(mol K)).
struct MetaState {
  double T = 0, P = 0, V = 0, M = 0;
  double S = 0, U = 0, H = 0, A = 0, G = 0, Cv = 0, Cp = 0;

  static MetaState of(const kaldux::FluidPhase& model);
  // The value of a diagram variable in the diagrams' molar units: T K, P bar, V cm3/mol,
  // rho kg/m3, energies J/mol, S, Cv, Cp J/(mol K). A row outside 0 to 10 gives T.
  double value(int variable) const;
};

// Where the rows of a source hold each variable.
enum class CurveSource {
  SaturationLiquid, SaturationVapour, Spinodal,
  Isotherm, Isobar, Isochor, Isentrope, Isenthalp, SteamFraction
};
inline constexpr int kConstantItem = -1;  // the curve holds the variable constant
inline constexpr int kNoItem = -2;        // the source has no such item
struct ColumnMap {
  CurveSource source;
  std::size_t stride;                        // numbers a point
  std::array<int, kMetaVariableCount> item;  // by MetaVariable
};
const ColumnMap& columnMap(CurveSource source);

// The family of a curve type code 0 to 11 (two codes a family, steam mass and volume
// fraction the last), none outside.
std::optional<CurveSource> curveFamilyOfType(int type);

// One curve of the metastable curve list, computed once when it was added: its rows (liquid
// branch, or the whole curve) and, for some isotherms and isobars, a vapour branch. The id
// names the curve for as long as it is in the list; diagram 2's curve keeps it as its
// reference object.
struct MetastableCurve {
  int type = 0;
  double value = 0;        // as typed, in the unit of the type
  bool biphasic = false;   // through the liquid-vapour region
  std::string label;       // "Isotherm", "Biphasic isobar", ...
  std::string valueLabel;  // the typed value in the type's format
  std::vector<double> liquid;
  std::optional<std::vector<double>> vapour;
  int id = 0;
};

struct MetastabilityData {
  std::optional<MetaState> state;  // of the last successful calculation
  std::vector<MetastableCurve> curves;
  int nextCurveId = 1;
};

}  // namespace tavol
