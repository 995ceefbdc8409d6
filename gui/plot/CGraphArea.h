#pragma once
// A filled polygon of a plot: vertices in plot coordinates, filled in the area's colour
// (non-zero winding) without an outline, clipped to the plot rectangle. The vertices can be
// copied from a curve in either direction, and a second curve can close the polygon with the
// stretch of its points that runs from near the last vertex back to near the first, so that
// the area fills the band between two curves. Not selectable unless a caller makes it so.
#include "gui/plot/CGraphCurve.h"
#include "gui/plot/CGraphObject.h"

namespace tavol {

class CGraphArea : public CGraphObject {
public:
  // One vertex, plot coordinates.
  struct Vertex {
    float x = 0;
    float y = 0;
    bool operator==(const Vertex&) const = default;
  };

  CGraphArea();

  Kind kind() const override { return Kind::Area; }
  std::shared_ptr<CGraphObject> copy() const override;

  void addPoint(float x, float y);
  // Appends the curve's points that are no breaks, in the curve's order or reversed.
  void addCurve(const CGraphCurve& curve, bool reverse);
  // Appends the curve's points from the one nearest the last vertex to the one nearest the
  // first vertex (breaks skipped); nothing with fewer than two vertices. Without a curve it
  // writes "no curve" to the platform log.
  void addSubcurve(const CGraphCurve* curve);

  void setMPointsList(const std::vector<Vertex>& points) { mPointsList = points; }
  const std::vector<Vertex>& points() const { return mPointsList; }

  void render(QPainter& painter) override;

private:
  std::vector<Vertex> mPointsList;
};

}  // namespace tavol
