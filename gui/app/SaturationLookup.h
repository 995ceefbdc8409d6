#pragma once
// The document's saturation table read at a temperature or a pressure. The table is traced on
// the document's own water model from that model's critical point down to its lowest curve
// temperature, so it knows the model's two phases where the start-value fits of the
// reference water model do not (close to another model's critical point): the panels take
// their start volumes, their limits and the side of the saturation curve from it.
#include <optional>
#include <vector>

namespace tavol {

struct SharedTables;

// A saturation state of the table, interpolated linearly between its two neighbouring rows.
struct TableSaturation {
  double T;       // K
  double P;       // bar
  double Vl, Vv;  // cm3/mol
  double Sl, Sv;  // J/(mol K)
};

// The smallest ratio of the vapour's to the liquid's volume of two distinct phases; the
// critical row has a ratio of 1.
inline constexpr double kDistinctPhases = 1.001;

// The range the table covers: its coolest row, its critical row, and the hottest of the rows
// whose two phases are distinct (the highest temperature and pressure a saturation solve can
// reach).
struct TableSaturationRange {
  double Tmin, Tc, TtwoPhase;  // K
  double Pmin, Pc, PtwoPhase;  // bar
};

// None for an empty table.
std::optional<TableSaturationRange> tableSaturationRange(const SharedTables& tables);

// The saturation state at T (K); none outside the table's range (or for a value that is no
// number).
std::optional<TableSaturation> tableSaturationAtT(const SharedTables& tables, double T);

// The saturation state at P (bar), the same way.
std::optional<TableSaturation> tableSaturationAtP(const SharedTables& tables, double P);

// Start states for a saturation solve at T (K) or at P (bar): the state interpolated there,
// then the table's nearest cooler row, whose wider pair of volumes keeps the solve on its way
// where the saturated volumes change fast (close to the critical point). Only states of two
// distinct phases; none outside the table.
std::vector<TableSaturation> tableSaturationStartsAtT(const SharedTables& tables, double T);
std::vector<TableSaturation> tableSaturationStartsAtP(const SharedTables& tables, double P);

// The liquid and vapour spinodal volumes (cm3/mol) at T (K), interpolated linearly between
// rows of the document's spinodal tables that follow each other on the trace; none where
// either table does not reach T or has a gap there (rows left out).
struct TableSpinodals {
  double Vl, Vv;
};
std::optional<TableSpinodals> tableSpinodalsAtT(const SharedTables& tables, double T);

// The side of the saturation curve a state (T K, P bar) lies on: liquid above the saturation
// pressure, vapour below it; none above the critical temperature or outside the table.
enum class StableSide { Liquid, Vapour };
std::optional<StableSide> stableSideAt(const SharedTables& tables, double T, double P);

}  // namespace tavol
