#pragma once
// The arithmetic of a curve that needs no view: hit test against its segments, linear
// interpolation, and the stretch between the points nearest to two references. Single
// precision, as the plot keeps its points.
#include <cstddef>
#include <utility>
#include <vector>

namespace tavol {

// One point of a curve; a point with the break flag lifts the pen: drawing and export leave
// it out, the hit test and interpolation start the next piece at it.
struct CurvePoint {
  float x = 0;
  float y = 0;
  bool isBreak = false;

  bool operator==(const CurvePoint&) const = default;
};

constexpr float kCurveHitTolerance = 5.0f;  // points

// Whether a click at (a, b) hits the polyline through the points (view coordinates): within
// 5 points in x and y of the first point or of the start of a segment, or within 5 points
// across a segment measured along the segment's shorter direction, inside its extent.
bool curveHitTest(const std::vector<CurvePoint>& viewPoints, float a, float b);

// y on the segment whose abscissa range holds x (start included, end excluded); 0 when x
// lies on no segment. A break point starts a new segment.
float interpolateY(const std::vector<CurvePoint>& points, float x);

// Indices of the points (break points skipped) nearest to (x1, y1) and to (x2, y2); an index
// stays 0 when no point is closer than sqrt(1e9).
std::pair<std::size_t, std::size_t> nearestPointIndices(const std::vector<CurvePoint>& points,
                                                        double x1, double y1, double x2,
                                                        double y2);

}  // namespace tavol
