#pragma once
// What a document draws into a diagram, as plain data: curves and markers in the order they
// are added to the plot view (calculations address markers by that position), with colours,
// names, legend entries and marker styles. The window turns them into graph objects.
#include <cstddef>
#include <string>
#include <vector>

namespace tavol {

enum class DiagramColor { Default, Blue, Black, Red, Magenta, DarkGray, LightGray };

struct DiagramPoint {
  float x = 0, y = 0;
};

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
};

struct DiagramContents {
  std::vector<DiagramObject> objects;
};

// A marker of a diagram moved to a new point (or hidden when its value is missing).
struct MarkerMove {
  std::size_t position;
  float x, y;
};

}  // namespace tavol
