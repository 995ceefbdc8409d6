#pragma once
// A click in a diagram of the document: the clicked point (the plot view's selected point, in
// the diagram's units) becomes the inputs of the diagram's panel, which then recalculates; in
// the curve diagram of the metastability panel a click on a curve selects its row of the curve
// list. The containers and what their clicks write:
//   mPTView       saturation: (374, 220) beyond 374 C or 221 bar; T C, P bar or the depth of P
//                 by the leading input (mFixTsat)
//   mSatWorkView  saturation: T C (at most 374) as the leading input says (the pressure and
//                 depth from the model's saturation pressure at T), and the steam percentage
//                 at which the mixture's reversible work at that T is the clicked work
//   mExsolView    exsolution: T C and P bar
//   mExpaPTView   expansion: T3 C and P3 bar
//   mExpaPSView   expansion: the state of the clicked entropy at the clicked pressure on the
//                 side the phase choice asks for, solved from the click alone
//   mGraphView1   metastability: the inputs of the selected state pair
//   mGraphView2   metastability: the clicked curve's row of the curve list
// A click either sets the inputs and has its panel calculate, or changes nothing and says why
// (no state of that entropy on that side, no saturation at the clicked temperature, a state
// beyond the accepted ones, inputs the panel's calculation refuses: it is tried on them, without
// a report, before the click keeps them); the diagram's marker stays where the panel's state is
// until a calculation moves it.
#include <optional>
#include <string>

namespace tavol {

class DocumentCore;

enum class ClickFollowUp { None, Saturation, Exsolution, Expansion, Metastability, SelectCurve };

struct DiagramClick {
  ClickFollowUp followUp = ClickFollowUp::None;
  int curveRow = -1;     // the row to select with SelectCurve
  std::string message;   // with None: why the click changes nothing ("" for nothing to say)
};

// Writes the fields of the click on a container's diagram at (x, y). curveId: the id a clicked
// curve of mGraphView2 keeps as its reference object, if any.
DiagramClick applyDiagramClick(DocumentCore& document, const std::string& container, float x,
                               float y, std::optional<int> curveId = std::nullopt);

}  // namespace tavol
