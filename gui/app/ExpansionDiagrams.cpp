/*
 * Turns the shared saturation and spinodal tables into the fixed curves of a pressure-temperature
 * and a pressure-entropy plot, and the rows of a calculated path into one curve for each plot. The
 * two builders pick the table columns, and the two helpers read the rows, convert kelvin where
 * asked and narrow to float. The path curves are made separately from the path rows and an
 * optional end point, so a new path needs no table read again.
 */
#include "gui/app/ExpansionDiagrams.h"

namespace tavol {

namespace {

constexpr double kCelsius = 273.15;
constexpr std::size_t kPathRowValues = 13;

// One point per whole row of a table: (item x, item y), x in K shown in degrees Celsius when
// asked; the pen lifted at a break row (appendCurvePoint).
void addRows(DiagramObject& c, const std::vector<double>& table, std::size_t stride,
             std::size_t x, std::size_t y, bool celsius)
{
  // Integer division drops an incomplete last row: 30 values at a stride of 14 give 2 rows, and
  // the last 2 values are not read. An empty table gives 0 rows and adds no point.
  const std::size_t rows = table.size() / stride;
  c.points.reserve(c.points.size() + rows);
  for (std::size_t r = 0; r < rows; ++r) {
    const double* row = &table[r * stride];
    appendCurvePoint(c.points, static_cast<float>(celsius ? row[x] - kCelsius : row[x]),
                     static_cast<float>(row[y]));
  }
}

// The rows of a spinodal table of that step, the curve broken where the table has a gap.
void addSpinodalRows(DiagramObject& c, const std::vector<double>& table, double step,
                     std::size_t x, std::size_t y, bool celsius)
{
  const std::vector<DiagramPoint> points =
      spinodalCurvePoints(table, step, [&](const double* row) {
        return DiagramPoint{static_cast<float>(celsius ? row[x] - kCelsius : row[x]),
                            static_cast<float>(row[y])};
      });
  c.points.insert(c.points.end(), points.begin(), points.end());
}

}  // namespace

DiagramContents buildExpansionPTDiagram(const SharedTables& t)
{
  DiagramObject saturation = referenceCurve(DiagramColor::Black, "Sat.");
  addRows(saturation, t.satProperties, SharedTables::kSaturationStride, 3, 0, true);
  DiagramObject liquid = referenceCurve(DiagramColor::DarkGray, "Sp(L)");
  addSpinodalRows(liquid, t.splProperties, t.liquidSpinodalStep(), 0, 1, true);
  DiagramObject gas = referenceCurve(DiagramColor::LightGray, "Sp(G)");
  addSpinodalRows(gas, t.spgProperties, t.gasSpinodalStep(), 0, 1, true);
  DiagramContents d;
  // The order fixes each object's index, and the count must stay equal to kExpansionPTBaseObjects
  // because the isentrope follows these objects.
  d.objects = {saturation, liquid, gas};
  return d;
}

DiagramContents buildExpansionPSDiagram(const SharedTables& t)
{
  DiagramObject liquidBranch = referenceCurve(DiagramColor::Black, "Sat.");
  // Both branches share the pressure in item 0 and differ only in the entropy column, 12 here and
  // 13 for the vapour; entropy needs no Celsius shift.
  addRows(liquidBranch, t.satProperties, SharedTables::kSaturationStride, 12, 0, false);
  DiagramObject vapourBranch;
  vapourBranch.kind = DiagramObject::Kind::Curve;
  vapourBranch.reference = ReferenceCurve{};
  addRows(vapourBranch, t.satProperties, SharedTables::kSaturationStride, 13, 0, false);
  DiagramObject liquid = referenceCurve(DiagramColor::DarkGray, "Sp(L)");
  addSpinodalRows(liquid, t.splProperties, t.liquidSpinodalStep(), 7, 1, false);
  DiagramObject gas = referenceCurve(DiagramColor::LightGray, "Sp(G)");
  addSpinodalRows(gas, t.spgProperties, t.gasSpinodalStep(), 7, 1, false);

  // the critical point, where the saturation table starts
  DiagramObject cp;
  cp.kind = DiagramObject::Kind::LabelledPoint;
  cp.color = DiagramColor::Blue;
  cp.selector = 1;
  cp.size = 3;
  cp.label = "CP";
  cp.labelOffsetY = 20;
  // Row 0 may be read only when the table has one.
  if (t.saturationRows() > 0) {
    cp.points.push_back({static_cast<float>(t.saturation(0, 13)),
                         static_cast<float>(t.saturation(0, 0))});
  } else {
    cp.points.push_back({0, 0});
    cp.hidden = true;  // no table: nothing to mark, the position stays
  }
  DiagramContents d;
  d.objects = {liquidBranch, vapourBranch, liquid, gas, cp};
  return d;
}

std::optional<IsentropeCurves> isentropeCurves(const kaldux::CurveArray& rows,
                                               const std::optional<DiagramPoint>& spinodal)
{
  const std::size_t n = rows.size() / kPathRowValues;
  // Returning here keeps the reads of rows[6] and rows[2] below within the first row, and n - 1
  // from wrapping below zero.
  if (n == 0)
    return std::nullopt;
  IsentropeCurves c;
  for (DiagramObject* o : {&c.pressureTemperature, &c.pressureEntropy}) {
    o->kind = DiagramObject::Kind::Curve;
    o->color = DiagramColor::Blue;
  }
  // The extra place is for the spinodal point.
  c.pressureTemperature.points.reserve(n + 1);
  for (std::size_t r = 0; r < n; ++r) {
    const double* row = &rows[r * kPathRowValues];
    appendCurvePoint(c.pressureTemperature.points, static_cast<float>(row[0] - kCelsius),
                     static_cast<float>(row[2]));
  }
  const float s = static_cast<float>(rows[6]);
  // With 3 rows the end pressure is item 2 * 13 + 2 = 28; with a single row both ends coincide.
  c.pressureEntropy.points = {{s, static_cast<float>(rows[2])},
                              {s, static_cast<float>(rows[(n - 1) * kPathRowValues + 2])}};
  if (spinodal) {
    c.pressureTemperature.points.push_back(*spinodal);
    // Only the pressure of the spinodal point is used here, since its x is a temperature; keeping
    // s leaves the line vertical.
    c.pressureEntropy.points.push_back({s, spinodal->y});
  }
  return c;
}

}  // namespace tavol
