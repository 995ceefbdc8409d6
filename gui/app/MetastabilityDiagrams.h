#pragma once
// The two diagrams of the metastability panel as plain data, from the document's shared
// tables (saturation and spinodal rows) and its metastable curve list:
//   - diagram 1, in the plane of the selected state pair: the saturation curve "Sat." (black;
//     in the planes of volume, density and entropy also its vapour side "G(L)", blue) and the
//     liquid and gas spinodals "Sp(L)" (dark grey) and "Sp(G)" (light grey), all in its legend;
//   - diagram 2, any two of eleven variables: the saturation curve's sides "L(G)" and "G(L)"
//     (black), the spinodals where both variables have a spinodal item (not Cv or Cp), then
//     every curve of the list, all named in its legend (upper left). Its S to Cp axes are per
//     gram (a factor 0.001/M on ranges, curves, constants and marker) unless the molar box is
//     on.
// Every value is narrowed to single precision when it becomes a point.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "gui/app/DiagramContents.h"
#include "gui/app/MetastabilityData.h"
#include "gui/app/ModelSaturation.h"
#include "gui/app/SharedTables.h"

namespace tavol {

class PanelFields;

// Labels, ranges (x minimum, x maximum, y minimum, y maximum) and legend of a diagram.
struct DiagramFrame {
  std::string xLabel, yLabel;
  std::array<float, 4> maximumRange{};
  std::array<float, 4> defaultRange{};
  std::optional<DiagramPoint> legend;
};

struct FramedDiagram {
  DiagramFrame frame;
  DiagramContents contents;
};

inline constexpr int kStatePairCount = 6;
// The rows of the state-pair list and of the two variable lists.
const std::array<const char*, kStatePairCount>& statePairTitles();
const std::array<const char*, kMetaVariableCount>& metaVariableNames();

// The default minimum of the pressure axes: -2000 bar with negative pressures, else 0.
float metaPressureMinimum(bool negativePressure);

// Diagram 1 of a state pair; a row outside 0 to 5 is drawn as row 0.
FramedDiagram buildMetaDiagram1(const SharedTables& tables, int row, bool negativePressure);

// Diagram 1's marker for a row from the fields as shown (T + 273.15 from the Celsius field,
// 1000 times the density in g/cm3); none when a field it reads shows no number.
std::optional<DiagramPoint> metaDiagram1Marker(const PanelFields& fields, int row);

// The isotherms and isobars of the curve list that have a vapour side: those up to the model's
// critical temperature and pressure (`critical`, modelCriticalPoint). Their vapour branch is
// computed up to the critical point and drawn below it.
bool hasVapourBranchAt(CurveSource family, double constant, const ModelCriticalPoint& critical);
bool drawsVapourBranchAt(CurveSource family, double constant, const ModelCriticalPoint& critical);

// Diagram 2 of the variables xi and yi; none (the diagram stays as it is) when either is
// outside 0 to 10 or both are the same. M: the model's molar mass (kg/mol); critical: its
// critical point (modelCriticalPoint), below which the curves' vapour branches are drawn.
std::optional<FramedDiagram> buildMetaDiagram2(const SharedTables& tables,
                                               const std::vector<MetastableCurve>& curves,
                                               int xi, int yi, bool molar,
                                               bool negativePressure, double M,
                                               const ModelCriticalPoint& critical);

// Diagram 2's marker at a state; a row outside 0 to 10 takes T.
DiagramPoint metaDiagram2Marker(const MetaState& state, int xi, int yi, bool molar);

}  // namespace tavol
