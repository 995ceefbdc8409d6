#pragma once
// The two diagrams of the expansion panel, whose base content is built once into an empty plot
// view from the document's tables, and the isentrope of state 3 that each calculation puts in.
//   - pressure-temperature (T degrees Celsius, P bar), legend at (100, 300):
//       0 "Sat." black (the saturation curve), 1 "Sp(L)" dark grey and 2 "Sp(G)" light grey
//       (the liquid and gas spinodals), all in the legend; 3 the isentrope, when there is one;
//   - pressure-entropy (S J/(mol K), P bar), legend at (30, 300):
//       0 "Sat." black (the liquid branch, in the legend), 1 the vapour branch (no name, no
//       colour, no legend entry), 2 "Sp(L)" dark grey and 3 "Sp(G)" light grey (in the legend),
//       4 "CP" blue at the critical point (hidden without a saturation row); 5 the isentrope.
// Table rows are read whole only; values are narrowed to single precision after the Celsius
// conversion.
#include <optional>

#include "gui/app/DiagramContents.h"
#include "gui/app/SharedTables.h"
#include "kaldux/platform/CurveArray.h"

namespace tavol {

constexpr DiagramPoint kExpansionPTLegend{100, 300};
constexpr DiagramPoint kExpansionPSLegend{30, 300};
// Objects of the base content; the isentrope follows them.
constexpr std::size_t kExpansionPTBaseObjects = 3;
constexpr std::size_t kExpansionPSBaseObjects = 5;

DiagramContents buildExpansionPTDiagram(const SharedTables& tables);
DiagramContents buildExpansionPSDiagram(const SharedTables& tables);

// The isentrope of state 3 in both diagrams, from the rows of the path record (13 values a
// row: T K at item 0, P bar at item 2, S J/(mol K) at item 6), ended at the spinodal point
// (T degrees Celsius, P bar) when one was found: in pressure-temperature the path itself, in
// pressure-entropy the vertical line at the entropy of the first row from its pressure to that
// of the last whole row. Blue, without name. Without a whole row there is none.
struct IsentropeCurves {
  DiagramObject pressureTemperature;
  DiagramObject pressureEntropy;
};
std::optional<IsentropeCurves> isentropeCurves(const kaldux::CurveArray& rows,
                                               const std::optional<DiagramPoint>& spinodal);

}  // namespace tavol
