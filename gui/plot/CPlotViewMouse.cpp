// Pointer handling of the plot view: hit test, selection, status line, notifications, the
// legend drag and the zoom rectangle, and the two zooms.
#include <QMouseEvent>

#include "gui/plot/CGraphCurve.h"
#include "gui/plot/CGraphPoint.h"
#include "gui/plot/CGraphPointCurve.h"
#include "gui/plot/CGraphStringPointCurve.h"
#include "gui/plot/CPlotContainer.h"
#include "gui/plot/CPlotView.h"
#include "gui/plot/PlotPainter.h"
#include "gui/plot/PlotViewUi.h"
#include "kaldux/platform/NumberFormat.h"

namespace tavol {

namespace {

// dynamic_cast also accepts derived classes. The pointer must be null-checked by the caller before
// it is dereferenced for this call.
bool isCurveOrMarker(const CGraphObject& o)
{
  return dynamic_cast<const CGraphCurve*>(&o) || dynamic_cast<const CGraphPoint*>(&o) ||
         dynamic_cast<const CGraphPointCurve*>(&o);
}

}  // namespace

// Tells whether an object or the legend was hit, and as a side effect sets mSelectedObject,
// mPressInside and the point mark. Coordinates are view coordinates with y upwards: at height 400
// and a top margin of 20, y = 385 lies above 380 and is outside. Callers that need the old mark
// must save it first.
bool CPlotView::testClickedGraphObject(const QPointF& p)
{
  const double w = width();
  const double h = height();
  if (p.x() < mMarginLeft || p.x() > w - mMarginRight || p.y() < mMarginBottom ||
      p.y() > h - mMarginTop) {
    mPressInside = false;
    // When the mark shows a state it belongs to that state, and a press in the margin must not
    // hide it.
    if (!mMarkShowsState)
      mIsSelectingPointVisible = false;
    mSelectedObject.reset();
    return false;
  }
  mPressInside = true;
  mIsSelectingPointVisible = true;
  {
    // The lock covers the two coordinates only and is released before the object list is walked.
    std::lock_guard lock(mListMutex);
    mSelectedPointX = getXFromPixelValue(static_cast<float>(p.x()));
    mSelectedPointY = getYFromPixelValue(static_cast<float>(p.y()));
  }
  // Remembered because the loop overwrites mSelectedObject. The old highlight is dropped once
  // something else is hit; pressAt then highlights the new object.
  const GraphObjectPtr before = selectedObject();
  bool hit = false;
  for (const GraphObjectPtr& o : graphObjects()) {
    if (!o->isHit(p))
      continue;
    if (before)
      before->setHilited(false);
    mSelectedObject = o;  // the last one hit, drawn on top, wins
    hit = true;
  }
  if (hit)
    return true;
  // Tried after all graph objects have missed, so a curve or marker at the same spot takes the
  // press instead of the legend.
  if (mLegend_->isHit(p)) {
    // no point of the plot is selected on the legend
    if (mMarkShowsState) {
      // Undoes the coordinates written above, using the mark that pressAt saved before calling
      // this method.
      std::lock_guard lock(mListMutex);
      mSelectedPointX = mMarkBeforePress.x;
      mSelectedPointY = mMarkBeforePress.y;
      mIsSelectingPointVisible = mMarkBeforePress.visible;
    } else {
      mIsSelectingPointVisible = false;
    }
    mSelectedObject = mLegend_;
    return true;
  }
  mSelectedObject.reset();
  return false;
}

// Highlights exactly one object of the list; null matches none and so clears them all.
void CPlotView::hilite(const GraphObjectPtr& object)
{
  for (const GraphObjectPtr& o : graphObjects())
    o->setHilited(o == object);
  requestRedraw();
}

// Adds a highlight without clearing others, and leaves the redraw to the caller.
void CPlotView::hilite1(const GraphObjectPtr& object)
{
  if (object)
    object->setHilited(true);
}

void CPlotView::adjustSelectionPoint(const CGraphPoint& marker)
{
  setSelectedPoint(marker.getX(), marker.getY());
}

QString CPlotView::statusText(int xDigits, int yDigits, const QString& name) const
{
  const std::string x = mXLabel_ ? mXLabel_->text.toStdString() : std::string();
  const std::string y = mYLabel_ ? mYLabel_->text.toStdString() : std::string();
  float px = 0;
  float py = 0;
  getSelectedPoint(px, py);
  // Each "%.*f" takes its digit count from the argument before the value. Labels T and P, digits 1
  // and 2 and the point (300, 1.5) give "T = 300.0, P = 1.50"; with the name melt, "melt : " goes
  // in front.
  std::string text = kaldux::formatC("%s = %.*f, %s = %.*f", x.c_str(), xDigits,
                                     kaldux::printable(px), y.c_str(), yDigits,
                                     kaldux::printable(py));
  // A null name means no prefix. An empty but non-null string still adds the separator.
  if (!name.isNull())
    text = name.toStdString() + " : " + text;
  return QString::fromStdString(text);
}

void CPlotView::updateStatusMessage()
{
  if (mDrawPlotView)
    mDrawPlotView->setStatusMessage(statusText(mXTicksDigits_, mYTicksDigits_));
}

void CPlotView::notifyObjectSelection()
{
  emit plotSelection(this);
}

// A press ends in one of three ways: a settings panel opens, a curve or marker is selected, or a
// drag of the legend or zoom rectangle is prepared for dragTo and releaseAt.
void CPlotView::pressAt(const QPointF& p, Qt::KeyboardModifiers modifiers, int clickCount)
{
  // The early returns below leave the state Idle, in which dragTo and releaseAt change nothing.
  mPointerState = PointerState::Idle;
  // Point and mark must be saved before the hit test, which overwrites both. finishPress puts the
  // point back after a zoom drag.
  getSelectedPoint(mSavedPointX, mSavedPointY);
  mMarkBeforePress = selectionMark();
  testClickedGraphObject(p);
  mSelectionKeyShift = modifiers.testFlag(Qt::ShiftModifier);
  mSelectionKeyControl = modifiers.testFlag(Qt::ControlModifier);
  mSelectionKeyOption = modifiers.testFlag(Qt::AltModifier);
  const GraphObjectPtr selected = selectedObject();

  // a double press on a curve or marker opens its settings panel instead
  if (selected && clickCount > 1) {
    if (dynamic_cast<CGraphCurve*>(selected.get())) {
      onCurvesSettingsPanel();
      requestRedraw();
      return;
    }
    if (dynamic_cast<CGraphPoint*>(selected.get()) ||
        dynamic_cast<CGraphPointCurve*>(selected.get()) ||
        dynamic_cast<CGraphStringPointCurve*>(selected.get())) {
      onPointsSettingsPanel();
      requestRedraw();
      return;
    }
  }

  if (!selected) {
    hilite(nullptr);
  } else if (isCurveOrMarker(*selected) ||
             dynamic_cast<CGraphStringPointCurve*>(selected.get())) {
    selected->setHilited(true);
    // A series with named points shows the name of the point that was hit, not that of the series.
    QString name = selected->name();
    if (auto* series = dynamic_cast<CGraphStringPointCurve*>(selected.get()))
      name = series->getHitPointName();
    // One digit more than the tick values, so a picked point reads finer than the axis.
    const QString text = statusText(mXTicksDigits_ + 1, mYTicksDigits_ + 1, name);
    if (mDrawPlotView)
      mDrawPlotView->setStatusMessage(text);
    updateColorPanel();
    notifyObjectSelection();
    requestRedraw();
    return;  // graph objects are not dragged
  } else if (selected == mLegend_) {
    mLegend_->setHilited(true);
    requestRedraw();
  }

  mPressPoint = p;
  mLastPoint = p;
  mMoved = false;
  const QRectF legendBox = mLegend_->getBounds();
  if (selected && selected == mLegend_ &&
      legendBoxContains(legendBox.topLeft(), mLegend_->width(), mLegend_->height(), p)) {
    // the legend follows the pointer; one drag is one undo step
    mPointerState = PointerState::LegendDrag;
    // Opened by the first real movement, so a mere click on the legend leaves no empty undo step.
    mLegendMacroOpen = false;
    // from where the box is drawn (kept inside the frame), which the anchor then follows
    mGrabOffset = p - legendBox.topLeft();
    return;
  }
  mPointerState = PointerState::ZoomTracking;
  // A new press discards the old zoom rectangle. The zoom buttons go off with it until a release
  // leaves another one.
  if (hasZoomRectangle()) {
    mTrackingRect = QRectF();
    requestRedraw();
    if (mDrawPlotView)
      mDrawPlotView->setEnabledZoomingControls(false);
  }
}

void CPlotView::dragTo(const QPointF& q)
{
  switch (mPointerState) {
    case PointerState::Idle:
      return;
    case PointerState::LegendDrag:
      if (q != mPressPoint) {
        // Every move pushes its own position change; the macro gathers them into one step and
        // stays open until releaseAt closes it.
        if (!mLegendMacroOpen) {
          undoStack()->beginMacro(QStringLiteral("Move Of Legend"));
          mLegendMacroOpen = true;
        }
        doChangeLegendPosition(getXFromPixelValue(static_cast<float>(q.x() - mGrabOffset.x())),
                               getYFromPixelValue(static_cast<float>(q.y() - mGrabOffset.y())),
                               0, 0);
      }
      return;
    case PointerState::ZoomTracking:
      // A release at the press point ends here without setting mMoved, which is how finishPress
      // tells a click from a drag.
      if (q != mLastPoint) {
        const QRectF rect = dragRectangle(mPressPoint, q);
        if (rect != mTrackingRect) {
          mIsSelectingPointVisible = false;
          mTrackingRect = rect;
          requestRedraw();
        }
        mLastPoint = q;
        mMoved = true;
      }
      return;
  }
}

void CPlotView::releaseAt(const QPointF& q)
{
  // The release position counts as a last move, in case no move event reported it.
  dragTo(q);
  const PointerState state = mPointerState;
  // Reset before the work below, so that code reached by the selection signal already finds the
  // view idle.
  mPointerState = PointerState::Idle;
  if (state == PointerState::LegendDrag) {
    mLegend_->setHilited(false);
    // endMacro may only follow a beginMacro, and a click without movement never opened one.
    if (mLegendMacroOpen)
      undoStack()->endMacro();
    mLegendMacroOpen = false;
    requestRedraw();
  } else if (state == PointerState::ZoomTracking) {
    if (hasZoomRectangle() && mDrawPlotView)
      mDrawPlotView->setEnabledZoomingControls(true);
    finishPress(mMoved);
  }
}

// Settles the point mark after a zoom drag or a plain click. Three cases: a drag restores the
// earlier point, a click in the plot reports the new one, and a click that left no visible mark
// clears the status line.
void CPlotView::finishPress(bool moved)
{
  if (moved) {
    // a zoom drag keeps the point selected before the press (and a state's mark as it was)
    std::lock_guard lock(mListMutex);
    mSelectedPointX = mSavedPointX;
    mSelectedPointY = mSavedPointY;
    mIsSelectingPointVisible = mMarkShowsState ? mMarkBeforePress.visible : true;
  } else if (mIsSelectingPointVisible) {
    if (mDrawPlotView)
      mDrawPlotView->setStatusMessage(statusText(mXTicksDigits_ + 1, mYTicksDigits_ + 1));
  } else {
    // A mark that shows a state keeps its coordinates; otherwise they go back to (0, 0).
    if (!mMarkShowsState) {
      std::lock_guard lock(mListMutex);
      mSelectedPointX = 0;
      mSelectedPointY = 0;
    }
    if (mDrawPlotView)
      mDrawPlotView->setStatusMessage(QString());
  }
  // a press outside the plot rectangle selects no point: no notice, so that no document
  // copies (0, 0) into its inputs
  if (!moved && mPressInside)
    notifyObjectSelection();
  requestRedraw();
}

void CPlotView::onZoomIn()
{
  // Without a rectangle, or with one that isZoomableRect refuses, the command does nothing. The
  // new range goes through doChangeAxisRanges, as the menu's range commands do.
  if (!hasZoomRectangle() || !isZoomableRect(mTrackingRect))
    return;
  const PlotRange r = zoomInRange(mTrackingRect, mXScale, mYScale, maximumRange());
  doChangeAxisRanges(r.minX, r.maxX, r.minY, r.maxY);
}

void CPlotView::onZoomOut()
{
  if (!hasZoomRectangle() || !isZoomableRect(mTrackingRect))
    return;
  // Brought up to date first, since the drawn rectangle is now put in relation to the whole plot
  // area.
  mPlotRect = getPlotRect();
  const PlotRange r = zoomOutRange(mTrackingRect, mPlotRect, displayedRange(), maximumRange());
  doChangeAxisRanges(r.minX, r.maxX, r.minY, r.maxY);
}

void CPlotView::mousePressEvent(QMouseEvent* event)
{
  // Other buttons go to the base class and start no selection or drag; the context menu does its
  // own hit test.
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  pressAt(viewPointFromWidget(event->position(), height()), event->modifiers(), 1);
}

// Qt sends this in place of the second press, so the first click has already run through pressAt
// with a count of 1.
void CPlotView::mouseDoubleClickEvent(QMouseEvent* event)
{
  if (event->button() != Qt::LeftButton) {
    QWidget::mouseDoubleClickEvent(event);
    return;
  }
  pressAt(viewPointFromWidget(event->position(), height()), event->modifiers(), 2);
}

void CPlotView::mouseMoveEvent(QMouseEvent* event)
{
  // In a move event button() is always NoButton; the held buttons are in buttons().
  if (event->buttons() & Qt::LeftButton)
    dragTo(viewPointFromWidget(event->position(), height()));
}

void CPlotView::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton)
    releaseAt(viewPointFromWidget(event->position(), height()));
}

}  // namespace tavol
