#pragma once
// The two diagrams of the saturation panel, built once into an empty plot view:
//   - the pressure-temperature diagram: the saturation curve of the document's table
//     (T in degrees Celsius, P in bar);
//   - the work diagram: against the saturation temperature, the works that saturated liquid
//     (L) and steam (G) release when decompressed to the external pressure, reversibly and
//     irreversibly (or, in the flow-work mode, their flow works), from the table's rows at or
//     above the external pressure, with "CP" labels at the critical end and markers at the
//     panel's current state.
// Objects of the work diagram, in order (work mode / flow-work mode positions):
//   0/0 curve blue "Reversible: L(G)"     1/1 curve black "Reversible: G(L)"
//   2/- curve red "Irreversible: L(G)"    3/- curve magenta "Irreversible: G(L)"
//   4/2 "CP" blue at the first point of curve 0   5/- "CP" red at the first point of curve 2
//   6/3 marker blue (mTsat, mWrevliq)     7/4 marker blue (mTsat, mWrevgas)
//   8/- marker red (mTsat, mWirrliq)      9/- marker red (mTsat, mWirrgas)
// A "CP" label whose curve is empty (an external pressure above every row) and a marker whose
// field shows no number are hidden, so that the positions stay the same.
#include "gui/app/DiagramContents.h"
#include "gui/app/PanelFields.h"
#include "gui/app/SharedTables.h"
#include "kaldux/water/WaterEOS.h"

namespace tavol {

class DocumentCore;

DiagramContents buildPTDiagram(const SharedTables& tables);

// Saturated liquid and vapour at the external pressure (SI: m3/mol, J/mol, J/(mol K)).
struct SaturatedStatesAtPex {
  double Tex = 0;
  double Vlex = 0, Vvex = 0;
  double Ulex = 0, Uvex = 0;
  double Hlex = 0, Hvex = 0;
  double Slex = 0, Svex = 0;
};

// Decompression of one saturated state pair to Pex: liquid fractions x and works in J/g,
// positive when the water gives energy away.
struct SaturationWorks {
  double xRevLiquid = 0, xIrrLiquid = 0, xRevSteam = 0, xIrrSteam = 0;
  double wRevLiquid = 0, wIrrLiquid = 0, wRevSteam = 0, wIrrSteam = 0;
  double flowLiquid = 0, flowSteam = 0;
};

// The water model's saturated expansion work for the diagram. Both return false, and write
// nothing, without a model object.
//   saturatedStatesAtPex: the saturated states at PexBar on the model object (saturation
//     start values at Pex, saturation temperature solve, then the state functions of the
//     saturated liquid and vapour); false as well when the solve finds no saturation at Pex;
//   saturationExpansionWorkForPex: the works of one table row (P bar, Vl and Vv cm3/mol,
//     T K, Ul, Uv, Hl, Hv J/mol, Sl, Sv J/(mol K) at items 0-7, 12, 13) decompressed to Pex.
bool saturatedStatesAtPex(kaldux::WaterEOS* model, double PexBar, SaturatedStatesAtPex& at);
bool saturationExpansionWorkForPex(kaldux::WaterEOS* model, const double* row, double PexBar,
                                   const SaturatedStatesAtPex& at, SaturationWorks& works);

// The work diagram for an external pressure and mode (raised as the panel raises it, and with
// no curves outside the model's external-pressure range); the markers at the values the fields
// show.
DiagramContents buildWorkDiagram(const SharedTables& tables, kaldux::WaterEOS* model,
                                 double PexBar, bool flowMode, const PanelFields& fields);

// The work diagram of the document's saturation panel: its external pressure (mPex) and mode
// (mUseEnthalpy) on the document's tables and model object. Where it draws no curve, `note`
// says why as the panel says it: the external pressure outside the model's range, or no
// saturated water and steam there (a pair the model refuses, with its reason and where it
// serves pairs); empty where it draws them.
DiagramContents buildWorkDiagram(DocumentCore& document, std::string& note);

// The positions of the mode's markers in the work diagram's object list.
std::vector<std::size_t> workDiagramMarkerPositions(bool flowMode);

// The markers' new points after a saturation calculation: (mTsat, work field) for the markers
// of the mode; a marker whose field shows no number is left where it is.
std::vector<MarkerMove> workDiagramMarkerMoves(bool flowMode, const PanelFields& fields);

}  // namespace tavol
