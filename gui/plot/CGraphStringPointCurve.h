#pragma once
// A series of labelled markers drawn with the series' marker type, colour and tool size
// factor; its hit test tells which marker was clicked, so that the plot can name it.
#include "gui/plot/CGraphObject.h"
#include "gui/plot/CGraphStringPoint.h"

namespace tavol {

class CGraphStringPointCurve : public CGraphObject {
public:
  CGraphStringPointCurve();

  Kind kind() const override { return Kind::StringPointCurve; }
  // A copy shares the labelled markers and shows its labels.
  std::shared_ptr<CGraphObject> copy() const override;

  void addPoint(const QString& label, float x, float y);
  void setShowLabels(bool show) { mShowLabels = show ? 1 : 0; }
  bool showsLabels() const { return mShowLabels != 0; }
  void setMStringPointArray(const std::vector<std::shared_ptr<CGraphStringPoint>>& points)
  {
    mStringPointArray = points;
  }
  const std::vector<std::shared_ptr<CGraphStringPoint>>& stringPoints() const
  {
    return mStringPointArray;
  }

  void render(QPainter& painter) override;
  // Inside the symbols of the last drawing: true, and the index of the marker within
  // 2 + factor / 2 points of the click (which also becomes the plot's selected point), or the
  // number of markers when none is that close.
  bool isHit(const QPointF& point) override;
  int lastHitPointIndex() const { return mLastHitPointIndex; }
  // Label of the marker named by the last hit test; null when it named none.
  QString getHitPointName() const;

private:
  std::vector<std::shared_ptr<CGraphStringPoint>> mStringPointArray;
  int mLastHitPointIndex = 0;
  int mShowLabels = 1;
};

}  // namespace tavol
