/*
 * Stores a curve as a list of points and breaks in plot coordinates and converts it to view
 * coordinates whenever it is drawn or hit-tested, so changed axis ranges need no update here.
 * Drawing, cutting out a stretch, hit tests and exports all start from that one list. The plot
 * view supplies the conversion, the label font and the column names of the text export.
 */
#include "gui/plot/CGraphCurve.h"

#include "gui/plot/CPlotView.h"
#include "gui/plot/CurveExport.h"
#include "gui/plot/PlotPainter.h"

#include <cmath>

namespace tavol {

CGraphCurve::CGraphCurve()
{
  mPointsList.reserve(5);
  mSelectable = true;
  mSize = 1.0f;
}

std::shared_ptr<CGraphObject> CGraphCurve::copy() const
{
  auto c = std::make_shared<CGraphCurve>();
  copyBaseInto(*c);
  c->mPointsList = mPointsList;
  c->mLabel = mLabel;
  c->mLabelAnchorX = mLabelAnchorX;
  c->mLabelAnchorY = mLabelAnchorY;
  c->mDash = mDash;
  return c;
}

void CGraphCurve::addPoint(float x, float y, bool isBreak)
{
  mPointsList.push_back({x, y, isBreak});
}

// The (0, 0) returned beyond the end looks the same as a real point at the origin, so a caller
// that must tell them apart checks pointCount first.
QPointF CGraphCurve::getPointAtIndex(std::size_t i) const
{
  if (i >= mPointsList.size())
    return QPointF();
  return QPointF(mPointsList[i].x, mPointsList[i].y);
}

bool CGraphCurve::getLastPointCoord(float& x, float& y) const
{
  if (mPointsList.empty())
    return false;
  x = mPointsList.back().x;
  y = mPointsList.back().y;
  return true;
}

// The result runs in this curve's own order, whichever end is given first: nearest indices 8 and 3
// give points 3 to 8. Breaks are left out, so the pieces on either side of one become joined in
// the new curve.
std::shared_ptr<CGraphCurve> CGraphCurve::makeCurveFrom(double x1, double y1, double x2,
                                                        double y2) const
{
  auto stretch = std::make_shared<CGraphCurve>();
  const auto [i1, i2] = nearestPointIndices(mPointsList, x1, y1, x2, y2);
  const std::size_t from = std::min(i1, i2);
  const std::size_t to = std::max(i1, i2);
  // The test against the size keeps an empty list from being read, whatever indices the search
  // returned.
  for (std::size_t i = from; i <= to && i < mPointsList.size(); ++i)
    if (!mPointsList[i].isBreak)
      stretch->addPoint(mPointsList[i].x, mPointsList[i].y, false);
  return stretch;
}

void CGraphCurve::setLabel(const QString& label, float x, float y)
{
  mLabel = label;
  mLabelAnchorX = x;
  mLabelAnchorY = y;
}

void CGraphCurve::setMLabelAnchor(const QPointF& anchor)
{
  mLabelAnchorX = static_cast<float>(anchor.x());
  mLabelAnchorY = static_cast<float>(anchor.y());
}

std::vector<double> CGraphCurve::dashPattern(int dash)
{
  switch (dash) {
    case 0:
      return {};
    case 2:
      return {4, 4};
    case 3:
      return {4, 2, 2, 2};
    default:
      return {6, 3};
  }
}

void CGraphCurve::render(QPainter& painter)
{
  if (mHidden)
    return;
  beginPlotDrawing(painter);

  QPainterPath path;
  bool started = false;
  bool pendingBreak = false;
  // A break only sets a flag, and the next drawable point then starts a new piece. Points A, B,
  // break, C, D give moveTo A, lineTo B, moveTo C, lineTo D; several breaks in a row act as one.
  for (const CurvePoint& p : mPointsList) {
    if (p.isBreak) {
      pendingBreak = true;
      continue;
    }
    const QPointF v(viewX(p.x), viewY(p.y));
    if (!std::isfinite(v.x()) || !std::isfinite(v.y())) {
      pendingBreak = true;  // a point the axes cannot show (NaN, or 0 on a broken scale)
      continue;
    }
    if (!started || pendingBreak) {
      path.moveTo(v);
      started = true;
      pendingBreak = false;
    } else {
      path.lineTo(v);
    }
  }
  mPath = path;

  strokePath(painter, path, lineWidth(), dashPattern(mDash));

  // The anchor is the middle of the text, so half the size is taken off: a 40 by 12 label anchored
  // at (100, 50) is drawn from (80, 44). The plot rectangle's clip is still in force here, so a
  // label near the edge can be cut off.
  if (!mLabel.isNull() && mPlotView) {
    const QFont font = mPlotView->getLegendsAttributes().font;
    const QSizeF size = measureText(mLabel, font);
    const QPointF anchor(viewX(mLabelAnchorX), viewY(mLabelAnchorY));
    drawTextAt(painter, QPointF(anchor.x() - size.width() / 2, anchor.y() - size.height() / 2),
               mLabel, font);
  }
  painter.restore();
}

// The points are converted first so that the tolerance is measured in view units and stays the
// same at any zoom. Breaks are passed along so that the hit test can tell them from ordinary
// points.
bool CGraphCurve::isHit(const QPointF& point)
{
  if (mHidden || !mSelectable || mPointsList.empty())
    return false;
  std::vector<CurvePoint> view;
  view.reserve(mPointsList.size());
  for (const CurvePoint& p : mPointsList)
    view.push_back({viewX(p.x), viewY(p.y), p.isBreak});
  return curveHitTest(view, static_cast<float>(point.x()), static_cast<float>(point.y()));
}

std::string CGraphCurve::igorText() const
{
  return igorWaveText(mPointsList, mName);
}

std::string CGraphCurve::curveDataText() const
{
  // the columns are named by the axes of the view that shows the curve ("Undefined" names none)
  const auto label = [](const std::optional<CAttributedText>& l) {
    return l && l->text != QLatin1String("Undefined") ? l->text : QString();
  };
  const QString x = mPlotView ? label(mPlotView->mXLabel()) : QString();
  const QString y = mPlotView ? label(mPlotView->mYLabel()) : QString();
  return asciiCurveText(mPointsList, mName, x, y);
}

// The text is built as an argument, before saveTextAs runs, so it is produced even when the user
// then cancels.
SaveResult CGraphCurve::exportToIgor(SaveFileChooser& chooser) const
{
  return saveTextAs(chooser, QStringLiteral("data.itx"), QStringLiteral("itx"), igorText());
}

SaveResult CGraphCurve::exportCurveData(SaveFileChooser& chooser) const
{
  return saveTextAs(chooser, QStringLiteral("data.txt"), QStringLiteral("txt"), curveDataText());
}

}  // namespace tavol
