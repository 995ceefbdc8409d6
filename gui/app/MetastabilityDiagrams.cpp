/*
 * Turns the shared saturation and spinodal tables and the list of user curves into labelled,
 * ranged point lists for two diagrams, and places a state's marker on them. Both builders pick an
 * axis source for x and y, run the table rows through it into curves, and append them to the
 * contents, saturation first, then the spinodals. The second builder also scales its axes by one
 * factor per variable, which ranges, curves, held constants and marker must share to line up.
 * Nothing is kept between calls but two constant name lists, so every call rebuilds its diagram
 * from its arguments.
 */
#include "gui/app/MetastabilityDiagrams.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "gui/app/PanelFields.h"
#include "gui/plot/AxisRounding.h"

namespace tavol {

namespace {

constexpr double kCelsius = 273.15;

// ---- diagram 1 --------------------------------------------------------------------------------

// The plane of a state pair: labels, ranges (the default pressure minimum follows the
// negative-pressure box), legend, and the items of the saturation rows (liquid and vapour
// side) and of the spinodal rows on each axis.
struct PairPlane {
  const char* xLabel;
  const char* yLabel;
  std::array<float, 4> maximum;
  std::array<float, 4> defaultRange;
  // True where y is the pressure; buildMetaDiagram1 then replaces the default y range by one that
  // starts at the pressure minimum.
  bool pressureOnY;
  DiagramPoint legend;
  // Equal entries mean that both sides share the coordinate; when x and y are both shared, as in
  // the T-P plane, one curve serves for both sides.
  int satX[2], satY[2];  // liquid, vapour
  // Spinodal rows are laid out differently from saturation rows: the temperature is item 0 here
  // but item 3 there, so the two sets of indices can't be exchanged.
  int spinX, spinY;
};

// The order of the rows must match statePairTitles and the cases of metaDiagram1Marker, since all
// three are chosen by the same row number.
constexpr PairPlane kPlanes[kStatePairCount] = {
    {"T (K)", "P (bar)", {200, 2000, -2000, 10000}, {200, 1000, 0, 2000}, true, {240, 1200},
     {3, 3}, {0, 0}, 0, 1},
    {"v (cm3/mol)", "P (bar)", {0, 5000, -2000, 10000}, {0, 1000, 0, 300}, true, {10, 240},
     {1, 2}, {0, 0}, 2, 1},
    {"rho (kg/m3)", "P (bar)", {0, 2000, -2000, 10000}, {0, 1100, 0, 300}, true, {100, -1600},
     {25, 26}, {0, 0}, 11, 1},
    {"S (J/mol/K)", "T (K)", {0, 150, 200, 2000}, {0, 150, 270, 900}, false, {10, 700},
     {12, 13}, {3, 3}, 7, 0},
    {"v (cm3/mol)", "T (K)", {0, 10000, 0, 2000}, {0, 5000, 200, 900}, false, {100, 700},
     {1, 2}, {3, 3}, 2, 0},
    {"rho (kg/m3)", "T (K)", {0, 1100, 200, 1000}, {0, 1100, 200, 900}, false, {100, 700},
     {25, 26}, {3, 3}, 11, 0},
};

// Where a coordinate comes from: an item of each row times a scale, or a constant.
struct AxisSource {
  // kConstantItem here selects the constant instead of a row item.
  int item;
  double scale = 1;
  // Used as it stands, without the scale, so it must already be in the axis's units.
  float constant = 0;
};

float coordinate(const double* row, const AxisSource& a)
{
  // The product is formed in double and narrowed once at the end, so scaling adds no
  // single-precision error of its own.
  return a.item == kConstantItem ? a.constant : static_cast<float>(row[a.item] * a.scale);
}

// One point per whole row of the first `rows` rows (all when more are asked), the pen lifted
// at a break row (appendCurvePoint).
std::vector<DiagramPoint> pointsOf(const std::vector<double>& values, std::size_t stride,
                                   const AxisSource& x, const AxisSource& y,
                                   std::size_t rows = SIZE_MAX)
{
  std::vector<DiagramPoint> points;
  // The integer division drops an incomplete last row, and the minimum turns the SIZE_MAX default
  // into "all rows". With 10 values and a stride of 4, two rows are read.
  const std::size_t n = std::min(rows, values.size() / stride);
  points.reserve(n);
  for (std::size_t r = 0; r < n; ++r) {
    const double* row = values.data() + r * stride;
    appendCurvePoint(points, coordinate(row, x), coordinate(row, y));
  }
  return points;
}

DiagramObject curve(DiagramColor color, std::string name, bool inLegend,
                    std::vector<DiagramPoint> points)
{
  DiagramObject c = legendCurve(color, std::move(name));
  c.inLegend = inLegend;
  c.points = std::move(points);
  return c;
}

// The points of a spinodal table of that step, broken where the table has a gap.
std::vector<DiagramPoint> spinodalPointsOf(const std::vector<double>& table, double step,
                                           const AxisSource& x, const AxisSource& y)
{
  // The lambda holds x and y by reference, which is enough as long as it is used only during this
  // call.
  return spinodalCurvePoints(table, step, [&](const double* row) {
    return DiagramPoint{coordinate(row, x), coordinate(row, y)};
  });
}

// The two spinodals through the same items: "Sp(L)" dark grey, "Sp(G)" light grey.
void addSpinodals(DiagramContents& contents, const SharedTables& tables, const AxisSource& x,
                  const AxisSource& y, bool inLegend)
{
  // Each spinodal table goes with its own step; with the other table's step the gaps would be
  // judged by the wrong spacing.
  contents.objects.push_back(curve(DiagramColor::DarkGray, "Sp(L)", inLegend,
                                   spinodalPointsOf(tables.splProperties,
                                                    tables.liquidSpinodalStep(), x, y)));
  contents.objects.push_back(curve(DiagramColor::LightGray, "Sp(G)", inLegend,
                                   spinodalPointsOf(tables.spgProperties,
                                                    tables.gasSpinodalStep(), x, y)));
}

// ---- diagram 2 --------------------------------------------------------------------------------

struct VariableAxis {
  const char* name;
  bool perGram;  // S to Cp: per gram unless the molar box is on
  std::array<float, 2> maximum;
  std::array<float, 2> defaultRange;
};

// Indexed by the value of MetaVariable, so the order must follow that enum. The S to Cp ranges are
// molar and are scaled by axisFactor before they reach a frame.
constexpr VariableAxis kVariables[kMetaVariableCount] = {
    {"T (K)", false, {220, 2000}, {270, 900}},
    {"P (bar)", false, {-2000, 10000}, {0, 300}},  // default minimum: the pressure minimum
    {"V (cm3/mol)", false, {0, 10000}, {0, 2000}},
    {"rho (kg/m3)", false, {0, 1300}, {0, 1100}},
    {"S", true, {0, 130}, {0, 130}},
    {"U", true, {0, 60000}, {0, 60000}},
    {"H", true, {0, 60000}, {0, 60000}},
    {"A", true, {-20000, 0}, {-20000, 0}},
    {"G", true, {-20000, 0}, {-20000, 0}},
    {"Cv", true, {0, 300}, {0, 300}},
    {"Cp", true, {0, 300}, {0, 300}},
};

bool isVariable(int row)
{
  return row >= 0 && row < kMetaVariableCount;
}

double axisFactor(int variable, bool molar, double M)
{
  // The rows hold molar values, and 0.001/M turns "per mol" into "per gram". With M = 0.018 kg/mol
  // the factor is about 0.0556, so the entropy maximum of 130 becomes about 7.2. M must not be
  // zero when a per-gram axis is asked for.
  return molar || !kVariables[variable].perGram ? 1.0 : 0.001 / M;
}

// The spinodal rows hold U, H, A and G in kJ/mol.
double spinodalScale(int variable)
{
  // The result brings these items to J/mol, the unit of the saturation rows, so that the same axis
  // factor can follow for both.
  switch (static_cast<MetaVariable>(variable)) {
    case MetaVariable::U:
    case MetaVariable::H:
    case MetaVariable::A:
    case MetaVariable::G:
      return 1000;
    default:
      return 1;
  }
}

// The variable a curve family holds constant, at the record's value read in single
// precision, in the diagram's units (factor: the variable's axis factor).
float familyConstant(const MetastableCurve& c, MetaVariable variable, double factor, double M)
{
  const float value = static_cast<float>(c.value);
  const float grams = static_cast<float>(1000 * M);  // g/mol
  // The factor is applied only to S and H: T, P, V and Rho are not per-gram variables, so their
  // axis factor is 1.
  switch (variable) {
    case MetaVariable::T:
      // Type 0 holds degrees Celsius, other types kelvin: a value of 100 becomes 373.15.
      return c.type == 0 ? value + static_cast<float>(kCelsius) : value;
    case MetaVariable::P:
      // Type 3 is in a unit ten times the bar: a value of 2.5 becomes 25 bar.
      return c.type == 3 ? 10 * value : value;
    case MetaVariable::V:
    case MetaVariable::Rho: {
      // Type 5 holds a density in g/cm3, so its inverse is the volume per gram; other types hold
      // that volume directly. For type 5 with value 0.5 and M = 0.018, Vi = 2 * 18 = 36 cm3/mol,
      // and the density below comes to 1e6 * 0.018 / 36 = 500 kg/m3.
      const float Vi = (c.type == 5 ? 1 / value : value) * grams;  // cm3/mol
      return variable == MetaVariable::V ? Vi : static_cast<float>(1e6 * M / Vi);
    }
    case MetaVariable::S:
    case MetaVariable::H: {
      // Types 7 and 9 are per gram and are first made molar, so that the factor means the same for
      // both kinds. On a per-gram axis the two steps cancel: 2 J/(g K) gives 36 molar at M =
      // 0.018, then 2 again.
      const bool perGram = c.type == 7 || c.type == 9;
      return static_cast<float>((perGram ? value * grams : value) * factor);
    }
    default:
      return 0;
  }
}

DiagramColor familyColor(CurveSource family)
{
  switch (family) {
    case CurveSource::Isobar:
      return DiagramColor::Magenta;
    case CurveSource::Isochor:
      return DiagramColor::Brown;
    case CurveSource::Isenthalp:
    case CurveSource::SteamFraction:
      return DiagramColor::Red;
    default:
      return DiagramColor::Blue;
  }
}

// An isobar's liquid branch ends before its first row of entropy below -10 J/(mol K).
std::size_t rowsAboveEntropyCut(const std::vector<double>& rows, const ColumnMap& map)
{
  constexpr double kLowestEntropy = -10;
  const std::size_t s = static_cast<std::size_t>(map.item[static_cast<int>(MetaVariable::S)]);
  const std::size_t n = rows.size() / map.stride;
  // The cut is at the first low row, even if later rows rise again: entropies 5, -3, -12, 1 keep
  // two rows. A row at exactly -10 is kept.
  for (std::size_t r = 0; r < n; ++r)
    if (rows[r * map.stride + s] < kLowestEntropy)
      return r;
  return n;
}

// The constant of the isotherms (K) and isobars (bar) from which on the model has no vapour
// side: its own critical temperature and pressure; NaN for the other families.
double vapourSideEnd(CurveSource family, const ModelCriticalPoint& critical)
{
  if (family == CurveSource::Isotherm)
    return critical.T;
  if (family == CurveSource::Isobar)
    return critical.P;
  // A comparison with NaN is false, so both hasVapourBranchAt and drawsVapourBranchAt answer no
  // for these families without a test of their own.
  return std::numeric_limits<double>::quiet_NaN();
}

// What each user curve needs to be placed on the axes: the two variables, their axis factors, the
// molar mass and the critical point. It is filled once per diagram.
struct Diagram2Axes {
  int x, y;
  double fx, fy;
  double M;
  ModelCriticalPoint critical;
};

// The isotherms and isobars below the model's critical temperature and pressure have a vapour
// branch to draw (red and purple).
std::optional<DiagramColor> vapourBranchColor(const MetastableCurve& c, CurveSource family,
                                              const Diagram2Axes& a)
{
  // addUserCurve dereferences the vapour rows whenever a colour comes back, so this test must stay
  // ahead of any return of a colour.
  if (!c.vapour)
    return std::nullopt;
  // Families other than isotherms are read as pressures here; for those that are not isobars the
  // value doesn't matter, as drawsVapourBranchAt refuses them whatever it is.
  const MetaVariable held = family == CurveSource::Isotherm ? MetaVariable::T : MetaVariable::P;
  // The factor 1 leaves the constant in kelvin or bar, the units of the critical point.
  if (!drawsVapourBranchAt(family, familyConstant(c, held, 1, a.M), a.critical))
    return std::nullopt;
  return family == CurveSource::Isotherm ? DiagramColor::Red : DiagramColor::Purple;
}

AxisSource curveAxis(const MetastableCurve& c, const ColumnMap& map, int variable, double factor,
                     double M)
{
  // The variable the family holds constant is not stored in the rows. It comes from the curve's
  // record, already multiplied by the factor, while a stored item takes the factor as its scale.
  const int item = map.item[variable];
  if (item == kConstantItem)
    return {item, 1, familyConstant(c, static_cast<MetaVariable>(variable), factor, M)};
  return {item, factor};
}

void addUserCurve(DiagramContents& contents, const MetastableCurve& c, const Diagram2Axes& a)
{
  const std::optional<CurveSource> family = curveFamilyOfType(c.type);
  // A curve of a type without a family is left out, and the rest of the list is still drawn.
  if (!family)
    return;
  const ColumnMap& map = columnMap(*family);
  const AxisSource x = curveAxis(c, map, a.x, a.fx, a.M);
  const AxisSource y = curveAxis(c, map, a.y, a.fy, a.M);
  // Only the liquid rows of an isobar are cut; its vapour branch below is drawn whole.
  const std::size_t rows =
      *family == CurveSource::Isobar ? rowsAboveEntropyCut(c.liquid, map) : SIZE_MAX;
  DiagramObject main = curve(familyColor(*family), c.label + " " + c.valueLabel, true,
                             pointsOf(c.liquid, map.stride, x, y, rows));
  // Ties the drawn curve to its record by id. The vapour branch gets neither this reference nor a
  // legend entry, so the legend names each record once.
  main.reference = c.id;
  contents.objects.push_back(std::move(main));
  // The vapour rows share the liquid rows' layout, so the same map and axis sources serve both
  // branches.
  if (const std::optional<DiagramColor> color = vapourBranchColor(c, *family, a))
    contents.objects.push_back(curve(*color, "", false, pointsOf(*c.vapour, map.stride, x, y)));
}

}  // namespace

const std::array<const char*, kStatePairCount>& statePairTitles()
{
  static const std::array<const char*, kStatePairCount> titles = {
      "Pressure - Temperature",     "Pressure - Molar volume",    "Pressure - Density",
      "Temperature - Entropy",      "Temperature - Molar volume", "Temperature - Density",
  };
  return titles;
}

const std::array<const char*, kMetaVariableCount>& metaVariableNames()
{
  // Built once, on the first call, from the axis table, so the variable lists and the axis labels
  // can't differ.
  static const std::array<const char*, kMetaVariableCount> names = [] {
    std::array<const char*, kMetaVariableCount> out{};
    for (int i = 0; i < kMetaVariableCount; ++i)
      out[static_cast<std::size_t>(i)] = kVariables[i].name;
    return out;
  }();
  return names;
}

float metaPressureMinimum(bool negativePressure)
{
  return negativePressure ? -2000.0f : 0.0f;
}

namespace {

// A default pressure axis from the pressure minimum on; the negative pressures widen it to round
// ends (-2000 to 500 bar rather than 300), so that its ticks are round values.
void widenToPressureMinimum(float& lo, float& hi, bool negativePressure)
{
  // Without negative pressures only the minimum is set and the upper end stays as given; with them
  // roundAxisRange may move both ends.
  lo = metaPressureMinimum(negativePressure);
  if (negativePressure)
    roundAxisRange(lo, hi);
}

}  // namespace

FramedDiagram buildMetaDiagram1(const SharedTables& tables, int row, bool negativePressure)
{
  const PairPlane& plane = kPlanes[row >= 0 && row < kStatePairCount ? row : 0];
  FramedDiagram d;
  d.frame.xLabel = plane.xLabel;
  d.frame.yLabel = plane.yLabel;
  d.frame.maximumRange = plane.maximum;
  d.frame.defaultRange = plane.defaultRange;
  // Entries 2 and 3 are the y minimum and maximum. In these planes the pressure is never on x, so
  // no x range needs this.
  if (plane.pressureOnY)
    widenToPressureMinimum(d.frame.defaultRange[2], d.frame.defaultRange[3], negativePressure);
  d.frame.legend = plane.legend;

  constexpr std::size_t stride = SharedTables::kSaturationStride;
  DiagramContents& c = d.contents;
  c.objects.push_back(curve(DiagramColor::Black, "Sat.", true,
                            pointsOf(tables.satProperties, stride, {plane.satX[0]},
                                     {plane.satY[0]})));
  // Where both sides use the same items, a second curve would retrace the first and add a needless
  // legend entry.
  if (plane.satX[0] != plane.satX[1] || plane.satY[0] != plane.satY[1])
    c.objects.push_back(curve(DiagramColor::Blue, "G(L)", true,
                              pointsOf(tables.satProperties, stride, {plane.satX[1]},
                                       {plane.satY[1]})));
  addSpinodals(c, tables, {plane.spinX}, {plane.spinY}, true);
  return d;
}

std::optional<DiagramPoint> metaDiagram1Marker(const PanelFields& f, int row)
{
  const auto celsiusToKelvin = [&f]() -> std::optional<double> {
    const std::optional<double> t = f.value("mMetaT");
    return t ? std::optional<double>(*t + kCelsius) : std::nullopt;
  };
  const auto density = [&f]() -> std::optional<double> {
    const std::optional<double> r = f.value("mMetaRho");
    return r ? std::optional<double>(1000 * *r) : std::nullopt;
  };
  std::optional<double> x, y;
  // The cases follow the rows of kPlanes, x first, in the units of its labels. Row 0 falls to the
  // default together with rows out of range, as in buildMetaDiagram1.
  switch (row) {
    case 1:
      x = f.value("mMetaV"), y = f.value("mMetaP");
      break;
    case 2:
      x = density(), y = f.value("mMetaP");
      break;
    case 3:
      x = f.value("mMetaS"), y = celsiusToKelvin();
      break;
    case 4:
      x = f.value("mMetaV"), y = celsiusToKelvin();
      break;
    case 5:
      x = density(), y = celsiusToKelvin();
      break;
    default:
      x = celsiusToKelvin(), y = f.value("mMetaP");
      break;
  }
  if (!x || !y)
    return std::nullopt;
  return DiagramPoint{static_cast<float>(*x), static_cast<float>(*y)};
}

std::optional<FramedDiagram> buildMetaDiagram2(const SharedTables& tables,
                                               const std::vector<MetastableCurve>& curves,
                                               int xi, int yi, bool molar,
                                               bool negativePressure, double M,
                                               const ModelCriticalPoint& critical)
{
  // The row test must come first, since xi and yi index kVariables and the column maps from here
  // on.
  if (!isVariable(xi) || !isVariable(yi) || xi == yi)
    return std::nullopt;
  const Diagram2Axes a{xi, yi, axisFactor(xi, molar, M), axisFactor(yi, molar, M), M, critical};
  const VariableAxis& vx = kVariables[xi];
  const VariableAxis& vy = kVariables[yi];
  FramedDiagram d;
  d.frame.xLabel = vx.name;
  d.frame.yLabel = vy.name;
  const auto scaled = [](const std::array<float, 2>& r, double f) {
    return std::array<float, 2>{static_cast<float>(r[0] * f), static_cast<float>(r[1] * f)};
  };
  // The pressure range is widened on a copy in unscaled units, before the axis factor is applied;
  // the table itself stays as it is.
  const auto defaultOf = [negativePressure](int variable, const VariableAxis& v) {
    std::array<float, 2> r = v.defaultRange;
    if (static_cast<MetaVariable>(variable) == MetaVariable::P)
      widenToPressureMinimum(r[0], r[1], negativePressure);
    return r;
  };
  const std::array<float, 2> mx = scaled(vx.maximum, a.fx), my = scaled(vy.maximum, a.fy);
  const std::array<float, 2> dx = scaled(defaultOf(xi, vx), a.fx);
  const std::array<float, 2> dy = scaled(defaultOf(yi, vy), a.fy);
  d.frame.maximumRange = {mx[0], mx[1], my[0], my[1]};
  d.frame.defaultRange = {dx[0], dx[1], dy[0], dy[1]};
  // the legend in the upper left corner (its box is kept inside the frame)
  d.frame.legend = DiagramPoint{dx[0] + 0.03f * (dx[1] - dx[0]), dy[1]};

  DiagramContents& c = d.contents;
  const ColumnMap& liquid = columnMap(CurveSource::SaturationLiquid);
  const ColumnMap& vapour = columnMap(CurveSource::SaturationVapour);
  c.objects.push_back(curve(DiagramColor::Black, "L(G)", true,
                            pointsOf(tables.satProperties, liquid.stride,
                                     {liquid.item[xi], a.fx}, {liquid.item[yi], a.fy})));
  // As in diagram 1, the second side is drawn only if at least one of its items differs.
  if (liquid.item[xi] != vapour.item[xi] || liquid.item[yi] != vapour.item[yi])
    c.objects.push_back(curve(DiagramColor::Black, "G(L)", true,
                              pointsOf(tables.satProperties, vapour.stride,
                                       {vapour.item[xi], a.fx}, {vapour.item[yi], a.fy})));
  const ColumnMap& spinodal = columnMap(CurveSource::Spinodal);
  // A single variable without a spinodal item rules out both spinodals, as a point needs both
  // coordinates.
  if (spinodal.item[xi] != kNoItem && spinodal.item[yi] != kNoItem)
    addSpinodals(c, tables, {spinodal.item[xi], spinodalScale(xi) * a.fx},
                 {spinodal.item[yi], spinodalScale(yi) * a.fy}, true);
  // The user curves come last and in list order, so they follow the saturation curves and
  // spinodals in the contents.
  for (const MetastableCurve& curveRecord : curves)
    addUserCurve(c, curveRecord, a);
  return d;
}

bool hasVapourBranchAt(CurveSource family, double constant, const ModelCriticalPoint& critical)
{
  // The end itself counts here but not in drawsVapourBranchAt: an isotherm at exactly the critical
  // temperature has a vapour branch computed, yet not drawn.
  return constant <= vapourSideEnd(family, critical);
}

bool drawsVapourBranchAt(CurveSource family, double constant, const ModelCriticalPoint& critical)
{
  return constant < vapourSideEnd(family, critical);
}

DiagramPoint metaDiagram2Marker(const MetaState& state, int xi, int yi, bool molar)
{
  const auto at = [&](int variable) {
    // The fallback row is used for both the value and its factor, so a replaced variable is never
    // scaled by another one's factor.
    const int v = isVariable(variable) ? variable : 0;
    return static_cast<float>(state.value(v) * axisFactor(v, molar, state.M));
  };
  return {at(xi), at(yi)};
}

}  // namespace tavol
