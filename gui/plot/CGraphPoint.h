#pragma once
// A single marker at one position of the plot, drawn with the symbol of its marker type;
// it can write its name centred below the symbol. Tool size factor 3: a 7-point symbol
// (9 when highlighted) with a 1.3-point outline.
#include "gui/plot/CGraphObject.h"

namespace tavol {

class CGraphPoint : public CGraphObject {
public:
  CGraphPoint();
  static std::shared_ptr<CGraphPoint> newGraphPoint(float x, float y);

  Kind kind() const override { return Kind::Point; }
  std::shared_ptr<CGraphObject> copy() const override;

  void setPoint(float x, float y);
  float getX() const { return mX; }
  float getY() const { return mY; }
  virtual void setShowLabel(bool show) { mShowLabel = show; }
  bool showsLabel() const { return mShowLabel; }
  void setDefaultToolSize() { mToolSizeFactor = 1.0f; }

  void render(QPainter& painter) override;

  // Half size of the symbol: factor / 2 + 2 points, + 3 when highlighted.
  static float halfSize(float toolSizeFactor, bool hilited);
  // Outline width: 1 + factor / 10.
  static float outlineWidth(float toolSizeFactor) { return 1.0f + toolSizeFactor / 10.0f; }

protected:
  void copyPointInto(CGraphPoint& copy) const;
  // The label text and its offset from the centred position below the symbol.
  virtual QString labelText() const { return mName; }
  virtual QPointF labelOffset() const { return QPointF(0, 0); }

  float mX = 0;
  float mY = 0;
  bool mShowLabel = false;
};

}  // namespace tavol
