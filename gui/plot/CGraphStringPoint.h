#pragma once
// A marker with a label of its own, shifted by a free offset (points, x right, y up); the
// critical-point markers ("CP") of the diagrams. Its name still serves legend and status line.
#include "gui/plot/CGraphPoint.h"

namespace tavol {

class CGraphStringPoint : public CGraphPoint {
public:
  CGraphStringPoint();
  static std::shared_ptr<CGraphStringPoint> newGraphStringPoint(float x, float y);

  Kind kind() const override { return Kind::StringPoint; }
  std::shared_ptr<CGraphObject> copy() const override;

  void setLabel(const QString& label) { mLabel = label; }
  const QString& getLabel() const { return mLabel; }
  void setOffsetX(float dx) { mOffsetX = dx; }
  float offsetX() const { return mOffsetX; }
  void setOffsetY(float dy) { mOffsetY = dy; }
  float offsetY() const { return mOffsetY; }
  void setShowLabel(bool show) override { mShowLabel = show; }

protected:
  QString labelText() const override { return mLabel; }
  QPointF labelOffset() const override { return QPointF(mOffsetX, mOffsetY); }

private:
  QString mLabel;
  float mOffsetX = 0;
  float mOffsetY = 0;
};

}  // namespace tavol
