#pragma once
// A series of markers sharing one marker type, colour and tool size factor (4: 8-point
// symbols), optionally joined by a 1-point line. Break points are dropped.
#include <QPointF>

#include "gui/plot/CGraphObject.h"

namespace tavol {

class CGraphPointCurve : public CGraphObject {
public:
  CGraphPointCurve();

  Kind kind() const override { return Kind::PointCurve; }
  std::shared_ptr<CGraphObject> copy() const override;

  // Appends the point unless the break flag is set (a series has no breaks).
  void addPoint(float x, float y, bool isBreak = false);
  void setJoinPoints(bool join) { mJoinPoints = join; }
  bool joinsPoints() const { return mJoinPoints; }
  void setMPointsList(const std::vector<QPointF>& points);
  std::vector<QPointF> mPointsList() const;

  void render(QPainter& painter) override;

private:
  struct Point {
    float x;
    float y;
  };
  std::vector<Point> mPoints;
  bool mJoinPoints = false;
};

}  // namespace tavol
