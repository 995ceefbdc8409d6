#pragma once
// What a document draws into a diagram, as plain data: curves and markers in the order they
// are added to the plot view (calculations address markers by that position), with colours,
// names, legend entries and marker styles. The window turns them into graph objects.
#include <any>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavol {

// The named colours of the diagrams; Default leaves a graph object its own colour.
enum class DiagramColor {
  Default, Blue, Black, Red, Magenta, Green, Orange, Yellow, Brown, DarkGray, LightGray, Purple
};

// A colour as red, green and blue fractions from 0 to 1.
struct DiagramRgb {
  float red, green, blue;
};

// The one table of the named colours (none for Default).
constexpr std::optional<DiagramRgb> rgbOf(DiagramColor color)
{
  switch (color) {
    case DiagramColor::Blue:
      return DiagramRgb{0, 0, 1};
    case DiagramColor::Black:
      return DiagramRgb{0, 0, 0};
    case DiagramColor::Red:
      return DiagramRgb{1, 0, 0};
    case DiagramColor::Magenta:
      return DiagramRgb{1, 0, 1};
    case DiagramColor::Green:
      return DiagramRgb{0, 1, 0};
    case DiagramColor::Orange:
      return DiagramRgb{1, 0.5f, 0};
    case DiagramColor::Yellow:
      return DiagramRgb{1, 1, 0};
    case DiagramColor::Brown:
      return DiagramRgb{0.6f, 0.4f, 0.2f};
    case DiagramColor::DarkGray:
      return DiagramRgb{1 / 3.0f, 1 / 3.0f, 1 / 3.0f};
    case DiagramColor::LightGray:
      return DiagramRgb{2 / 3.0f, 2 / 3.0f, 2 / 3.0f};
    case DiagramColor::Purple:
      return DiagramRgb{0.5f, 0, 0.5f};
    case DiagramColor::Default:
      break;
  }
  return std::nullopt;
}

// A curve's point; a break lifts the pen before the next point (it stands at that point).
struct DiagramPoint {
  float x = 0, y = 0;
  bool isBreak = false;
};

// Appends the point of a curve's row. A row with no number in x or y (the break row a curve
// builder writes where the curve goes on past a stretch without rows) lifts the pen, so that
// no line joins the points on its two sides: a break at the next point, as spinodal tables
// place theirs (a break after the last point stays without one, drawn as none).
inline void appendCurvePoint(std::vector<DiagramPoint>& points, float x, float y)
{
  if (!std::isfinite(x) || !std::isfinite(y)) {
    if (!points.empty() && !points.back().isBreak)
      points.push_back({x, y, true});
    return;
  }
  if (!points.empty() && points.back().isBreak && !std::isfinite(points.back().x))
    points.back() = {x, y, true};
  points.push_back({x, y});
}

struct DiagramObject {
  enum class Kind { Curve, Point, LabelledPoint } kind = Kind::Curve;
  DiagramColor color = DiagramColor::Default;
  std::string name;       // legend and status line; "" for none
  bool inLegend = false;  // curves only
  std::vector<DiagramPoint> points;  // curves: the points; markers: one point
  int selector = 0;       // marker style
  float size = 0;
  std::string label;      // labelled points
  float labelOffsetX = 0, labelOffsetY = 0;
  bool hidden = false;    // a marker with nothing to show keeps its position in the list
  std::any reference;     // the graph object's reference object, when it has one
};

// A curve with its name in the legend.
inline DiagramObject legendCurve(DiagramColor color, std::string name)
{
  DiagramObject c;
  c.kind = DiagramObject::Kind::Curve;
  c.color = color;
  c.name = std::move(name);
  c.inLegend = true;
  return c;
}

// The reference object of a reference curve (saturation, spinodals, curves of equal work):
// drawn where it falls, it does not widen its diagram's range, which follows the user's states,
// markers and paths (holdDiagramContents).
struct ReferenceCurve {};

// A reference curve with its name in the legend.
inline DiagramObject referenceCurve(DiagramColor color, std::string name)
{
  DiagramObject c = legendCurve(color, std::move(name));
  c.reference = ReferenceCurve{};
  return c;
}

struct DiagramContents {
  std::vector<DiagramObject> objects;
};

// A marker of a diagram moved to a new point (or hidden when its value is missing).
struct MarkerMove {
  std::size_t position;
  float x, y;
};

}  // namespace tavol
