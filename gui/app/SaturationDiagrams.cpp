/*
 * Turns the saturation table and the water model into lists of diagram objects. For the work
 * diagram, the saturated states at the external pressure are solved once and then each table row
 * at or above that pressure is decompressed to them. Objects are appended in a fixed order,
 * because the marker functions at the end address them by position; empty labels and markers are
 * hidden rather than left out. The document overload adds the reason when no curve could be drawn.
 */
#include "gui/app/SaturationDiagrams.h"

#include <algorithm>
#include <optional>

#include "gui/app/DocumentCore.h"
#include "gui/app/ModelSaturation.h"
#include "kaldux/magma/ExternalPressureRange.h"

namespace tavol {

namespace {

constexpr float kCelsius = 273.15f;

// Copies the first point of the given curve. An empty curve gives a hidden label with a
// placeholder point at (0, 0), so the object holds one point either way.
DiagramObject criticalPointLabel(const DiagramObject& of, DiagramColor color)
{
  DiagramObject p;
  p.kind = DiagramObject::Kind::LabelledPoint;
  p.color = color;
  p.selector = 1;
  p.size = 3;
  p.label = "CP";
  p.labelOffsetX = 15;
  p.labelOffsetY = 10;
  if (of.points.empty())
    p.hidden = true;  // nothing to label
  else
    p.points.push_back(of.points.front());
  if (p.points.empty())
    p.points.push_back({0, 0});
  return p;
}

// Either field lacking a number hides the marker; the 0 put in its place is only a placeholder
// coordinate.
DiagramObject marker(DiagramColor color, const PanelFields& fields, const char* workField)
{
  DiagramObject m;
  m.kind = DiagramObject::Kind::Point;
  m.color = color;
  m.selector = 2;
  m.size = 2;
  const std::optional<double> t = fields.value("mTsat");
  const std::optional<double> w = fields.value(workField);
  m.points.push_back({static_cast<float>(t.value_or(0)), static_cast<float>(w.value_or(0))});
  m.hidden = !t || !w;
  return m;
}

// Listed in the order of the work mode's marker positions; the flow mode uses the first two.
const char* const kWorkModeFields[] = {"mWrevliq", "mWrevgas", "mWirrliq", "mWirrgas"};

}  // namespace

DiagramContents buildPTDiagram(const SharedTables& tables)
{
  DiagramObject c;
  c.kind = DiagramObject::Kind::Curve;
  c.reference = ReferenceCurve{};
  const std::size_t n = tables.saturationRows();
  c.points.reserve(n);
  // Item 3 of a row is the temperature in K and item 0 the pressure in bar.
  for (std::size_t r = 0; r < n; ++r)
    c.points.push_back({static_cast<float>(tables.saturation(r, 3)) - kCelsius,
                        static_cast<float>(tables.saturation(r, 0))});
  DiagramContents d;
  d.objects.push_back(std::move(c));
  return d;
}

// The model reports failure through errorflag after the call, so the flag is tested before
// anything is copied and a failed solve leaves `at` untouched. The braces fill the struct in its
// declaration order, which must match.
bool saturatedStatesAtPex(kaldux::WaterEOS* model, double PexBar, SaturatedStatesAtPex& at)
{
  if (!model)
    return false;
  const kaldux::SaturatedPair s = model->calculateSaturatedPairAtP(PexBar);
  // no saturation at Pex (above the critical pressure, for one): no curve
  if (model->errorflag)
    return false;
  at = {s.T, s.Vl, s.Vv, s.Ul, s.Uv, s.Hl, s.Hv, s.Sl, s.Sv};
  return true;
}

// Table volumes go from cm3 to m3 (1e-6) and the pressure from bar to Pa (1e5), while energies are
// already per mole in J. The entropies, items 12 and 13, are passed before the enthalpies, items 6
// and 7, so the argument order does not follow the row.
bool saturationExpansionWorkForPex(kaldux::WaterEOS* model, const double* row, double PexBar,
                                   const SaturatedStatesAtPex& at, SaturationWorks& w)
{
  if (!model || !row)
    return false;
  // row: P bar, Vl, Vv cm3/mol, T K, Ul, Uv, Hl, Hv J/mol, ..., Sl, Sv J/(mol K) at 12, 13
  model->calculateSaturationExpansionWorkForPex(
      1e-6 * row[1], 1e-6 * row[2], row[4], row[5], row[12], row[13], row[6], row[7],
      1e5 * PexBar, at.Vlex, at.Vvex, at.Ulex, at.Uvex, at.Hlex, at.Hvex, at.Slex, at.Svex,
      w.xRevLiquid, w.xIrrLiquid, w.xRevSteam, w.xIrrSteam, w.wRevLiquid, w.wIrrLiquid,
      w.wRevSteam, w.wIrrSteam, w.flowLiquid, w.flowSteam);
  return true;
}

DiagramContents buildWorkDiagram(const SharedTables& tables, kaldux::WaterEOS* model,
                                 double PexBar, bool flowMode, const PanelFields& fields)
{
  // the decompression ends where the model has saturated water and steam to end in
  bool taken = model != nullptr;
  // The pressure is raised to the floor before the range is tested, so a value below the floor is
  // judged, and drawn, at the floor.
  if (model) {
    const kaldux::ExternalPressureRange ends = kaldux::externalPressureRange(*model);
    PexBar = std::max(PexBar, raisedExternalPressureFloor(ends));
    taken = ends.holds(PexBar);
  }
  DiagramObject c0 = legendCurve(DiagramColor::Blue, "Reversible: L(G)");
  DiagramObject c1 = legendCurve(DiagramColor::Black, "Reversible: G(L)");
  DiagramObject c2 = legendCurve(DiagramColor::Red, "Irreversible: L(G)");
  DiagramObject c3 = legendCurve(DiagramColor::Magenta, "Irreversible: G(L)");

  SaturatedStatesAtPex at;
  // One solve serves all rows, since they share the same final pressure.
  if (taken && saturatedStatesAtPex(model, PexBar, at)) {
    const std::size_t n = tables.saturationRows();
    for (std::size_t r = 0; r < n; ++r) {
      const double* row = &tables.satProperties[r * SharedTables::kSaturationStride];
      // A row below the external pressure would have to be compressed to reach it. With 1 bar
      // outside, a row at 0.5 bar is skipped and one at exactly 1 bar is kept.
      if (row[0] < PexBar)
        continue;
      SaturationWorks w;
      if (!saturationExpansionWorkForPex(model, row, PexBar, at, w))
        continue;
      const float x = static_cast<float>(row[3] - 273.15);
      // Flow works fill only the first two curves; the irreversible ones stay empty and are not
      // added below.
      if (flowMode) {
        c0.points.push_back({x, static_cast<float>(w.flowLiquid)});
        c1.points.push_back({x, static_cast<float>(w.flowSteam)});
      } else {
        c0.points.push_back({x, static_cast<float>(w.wRevLiquid)});
        c1.points.push_back({x, static_cast<float>(w.wRevSteam)});
        c2.points.push_back({x, static_cast<float>(w.wIrrLiquid)});
        c3.points.push_back({x, static_cast<float>(w.wIrrSteam)});
      }
    }
  }

  // Changing the order or number of these objects also requires changing
  // workDiagramMarkerPositions.
  DiagramContents d;
  d.objects.push_back(c0);
  d.objects.push_back(c1);
  if (!flowMode) {
    d.objects.push_back(c2);
    d.objects.push_back(c3);
  }
  // The label sits on the first row that gave a point, which is the critical end only while the
  // table starts there.
  d.objects.push_back(criticalPointLabel(c0, DiagramColor::Blue));
  if (!flowMode)
    d.objects.push_back(criticalPointLabel(c2, DiagramColor::Red));
  d.objects.push_back(marker(DiagramColor::Blue, fields, "mWrevliq"));
  d.objects.push_back(marker(DiagramColor::Blue, fields, "mWrevgas"));
  if (!flowMode) {
    d.objects.push_back(marker(DiagramColor::Red, fields, "mWirrliq"));
    d.objects.push_back(marker(DiagramColor::Red, fields, "mWirrgas"));
  }
  return d;
}

DiagramContents buildWorkDiagram(DocumentCore& document, std::string& note)
{
  note.clear();
  const PanelFields& f = document.fields();
  // An empty pressure field counts as 0 and is then raised to the floor like any low value.
  const double typed = f.value("mPex").value_or(0);
  kaldux::WaterEOS* model = document.panelFluid();
  DiagramContents d =
      buildWorkDiagram(document.tables(), model, typed, f.choice("mUseEnthalpy") == 1, f);
  // The first curve can stand for all of them, because each accepted row adds a point to every
  // curve of the mode.
  if (!d.objects.empty() && !d.objects.front().points.empty())
    return d;
  // without a model object or a table: what the document says of them
  if (!model || document.tables().saturationRows() == 0) {
    note = document.availabilityMessage();
    return d;
  }
  // the external pressure as the diagram took it, and the panel's reason for no works there
  const kaldux::ExternalPressureRange ends = externalPressureRangeOf(document);
  // Repeats the raising done inside the diagram, so that the note speaks of the pressure really
  // used.
  const double Pex = std::max(typed, raisedExternalPressureFloor(ends));
  // The negated comparisons also catch NaN. A pressure not above 0, or at or above ends.below,
  // gets the range's refusal; one in between gets the refusal for its saturated pair.
  note = !(Pex > 0) || !(Pex < ends.below)
             ? ends.refusal(fieldTitle("mPex"), Pex)
             : externalPressureRefusal("mPex", Pex, ends, true, document);
  return d;
}

// Flow mode has two curves and one label before its markers, hence 3 and 4; work mode has four
// curves and two labels, hence 6 to 9.
std::vector<std::size_t> workDiagramMarkerPositions(bool flowMode)
{
  if (flowMode)
    return {3, 4};
  return {6, 7, 8, 9};
}

std::vector<MarkerMove> workDiagramMarkerMoves(bool flowMode, const PanelFields& fields)
{
  std::vector<MarkerMove> moves;
  const std::optional<double> t = fields.value("mTsat");
  if (!t)
    return moves;
  const std::vector<std::size_t> positions = workDiagramMarkerPositions(flowMode);
  // Positions and field names are paired by the same index, so both lists must keep one order.
  for (std::size_t k = 0; k < positions.size(); ++k) {
    const std::optional<double> w = fields.value(kWorkModeFields[k]);
    if (w)
      moves.push_back({positions[k], static_cast<float>(*t), static_cast<float>(*w)});
  }
  return moves;
}

}  // namespace tavol
