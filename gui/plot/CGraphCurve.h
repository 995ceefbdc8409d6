#pragma once
// The polyline of a plot: points in plot coordinates joined by straight segments in the
// curve's colour, line width the tool size factor (plus 1 when highlighted), an optional dash
// style and an optional label centred on an anchor. A break point lifts the pen. The curve
// hit-tests its segments with a 5-point tolerance, interpolates y at an x, cuts out the
// stretch between two points and exports its points as IGOR or two-column text.
#include <QPointF>

#include "gui/plot/CGraphObject.h"
#include "gui/plot/CurveGeometry.h"
#include "gui/plot/FileChooser.h"

namespace tavol {

class CGraphCurve : public CGraphObject {
public:
  CGraphCurve();

  Kind kind() const override { return Kind::Curve; }
  std::shared_ptr<CGraphObject> copy() const override;

  void addPoint(float x, float y, bool isBreak = false);
  std::size_t pointCount() const { return mPointsList.size(); }
  // Point i, for i below the number of points; (0, 0) beyond.
  QPointF getPointAtIndex(std::size_t i) const;
  // The last point, break or not; false (values untouched) on an empty curve.
  bool getLastPointCoord(float& x, float& y) const;
  float getYFromX(float x) const { return interpolateY(mPointsList, x); }
  // The stretch between the points nearest to (x1, y1) and (x2, y2), points only.
  std::shared_ptr<CGraphCurve> makeCurveFrom(double x1, double y1, double x2, double y2) const;

  void setLabel(const QString& label, float x, float y);
  void setLineDash(int dash) { mDash = dash; }
  void setMDash(int dash) { mDash = dash; }
  int dash() const { return mDash; }
  void setMPointsList(const std::vector<CurvePoint>& points) { mPointsList = points; }
  const std::vector<CurvePoint>& points() const { return mPointsList; }
  void setMLabel(const QString& label) { mLabel = label; }
  const QString& label() const { return mLabel; }
  void setMLabelAnchor(const QPointF& anchor);
  QPointF labelAnchor() const { return QPointF(mLabelAnchorX, mLabelAnchorY); }

  void render(QPainter& painter) override;
  bool isHit(const QPointF& point) override;

  // Line width: the tool size factor, plus 1 when highlighted.
  float lineWidth() const { return mToolSizeFactor + (mHilited ? 1.0f : 0.0f); }
  // The dash pattern of a style in points: 0 solid, 2 (4, 4), 3 (4, 2, 2, 2), else (6, 3).
  static std::vector<double> dashPattern(int dash);

  // Export file contents, and the exports that ask for a file ("data.itx", "data.txt"):
  // cancelled, saved, or failed with nothing written.
  std::string igorText() const;
  std::string curveDataText() const;
  SaveResult exportToIgor(SaveFileChooser& chooser) const;
  SaveResult exportCurveData(SaveFileChooser& chooser) const;

private:
  std::vector<CurvePoint> mPointsList;
  QString mLabel;
  float mLabelAnchorX = 0;
  float mLabelAnchorY = 0;
  int mDash = 0;
};

}  // namespace tavol
