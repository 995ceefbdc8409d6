#include "gui/plot/CPlotView.h"

#include <QImage>
#include <QPaintEvent>
#include <QSettings>
#include <QThread>
#include <QUndoCommand>
#include <array>
#include <cmath>

#include "gui/plot/CPlotContainer.h"
#include "gui/plot/PlotPainter.h"

namespace tavol {

namespace {

using Range = std::array<float, 4>;  // x minimum, x maximum, y minimum, y maximum

QColor preferenceColor(const char* key, const QColor& fallback)
{
  const QVariant value = QSettings().value(QLatin1String(key));
  if (!value.isValid())
    return fallback;
  if (value.typeId() == QMetaType::QColor) {
    const QColor c = value.value<QColor>();
    return c.isValid() ? c : fallback;
  }
  const QColor c(value.toString());
  return c.isValid() ? c : fallback;
}

const QColor kGray = QColor::fromRgbF(0.5f, 0.5f, 0.5f);
const QColor kLightGray = QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3);
const QColor kKnobColor = QColor::fromRgbF(0.4f, 0.4f, 0.4f);

}  // namespace

// The undoable change of the displayed range: undo and redo both apply a range.
class AxisRangeCommand : public QUndoCommand {
public:
  AxisRangeCommand(CPlotView* view, const Range& before, const Range& after)
      : QUndoCommand(QStringLiteral("Changes Of Axis Ranges")),
        mView(view),
        mBefore(before),
        mAfter(after)
  {
  }
  void redo() override { apply(mAfter); }
  void undo() override { apply(mBefore); }

private:
  void apply(const Range& r)
  {
    if (mView)
      mView->applyAxisRanges(r[0], r[1], r[2], r[3]);
  }
  QPointer<CPlotView> mView;
  Range mBefore;
  Range mAfter;
};

CPlotView::CPlotView(const QRect& frame, QWidget* parent) : QWidget(parent)
{
  setGeometry(frame);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
  mGraphObjects.reserve(10);

  mLegend_ = std::make_shared<CGraphLegend>();
  mLegend_->setPlotView(this);
  mLegend_->setHidden(true);
  mTrackingRect = QRectF();

  mLabelsAttributes = systemFontAttributes();
  mTicksAttributes = labelFontAttributes();
  mLegendsAttributes = labelFontAttributes();
  mBackColor = preferenceColor(kMarginColorKey, QColor::fromRgbF(1.0f, 1.0f, 0.7f));
  mForeColor = preferenceColor(kPlotColorKey, QColor::fromRgbF(0.6f, 1.0f, 1.0f));
  setLabels(QStringLiteral("Undefined"), QStringLiteral("Undefined"));
  mOwnUndoStack = new QUndoStack(this);
}

CPlotView::~CPlotView() = default;

QRectF CPlotView::getPlotRect() const
{
  return plotRectangle(bounds(), mMarginLeft, mMarginTop, mMarginRight, mMarginBottom);
}

void CPlotView::calculateCoefficients()
{
  const QRectF r = getPlotRect();
  const float xlo = mXScale.log ? mXScale.logMin : mCurrentMinX_;
  const float xhi = mXScale.log ? mXScale.logMax : mCurrentMaxX_;
  const float ylo = mYScale.log ? mYScale.logMin : mCurrentMinY_;
  const float yhi = mYScale.log ? mYScale.logMax : mCurrentMaxY_;
  mXScale.calculate(static_cast<float>(r.x()), static_cast<float>(r.width()), xlo, xhi);
  mYScale.calculate(static_cast<float>(r.y()), static_cast<float>(r.height()), ylo, yhi);
}

// --- Ranges ---

void CPlotView::setXYRange(float minX, float maxX, float minY, float maxY)
{
  mCurrentMinX_ = minX;
  mCurrentMaxX_ = maxX;
  mCurrentMinY_ = minY;
  mCurrentMaxY_ = maxY;
  emit axisRangePanelUpdateRequested(this);
  emit axisPlotChanged(this);
}

void CPlotView::setDefaultXYRange(float minX, float maxX, float minY, float maxY)
{
  mMinX = minX;
  mMaxX = maxX;
  mMinY = minY;
  mMaxY = maxY;
  mCurrentMinX_ = minX;
  mCurrentMaxX_ = maxX;
  mCurrentMinY_ = minY;
  mCurrentMaxY_ = maxY;
  emit axisPlotChanged(this);
}

void CPlotView::setMaxXYRange(float minX, float maxX, float minY, float maxY)
{
  mMaxMinX = minX;
  mMaxMaxX = maxX;
  mMaxMinY = minY;
  mMaxMaxY = maxY;
}

void CPlotView::getXYRange(float& minX, float& maxX, float& minY, float& maxY) const
{
  minX = mCurrentMinX_;
  maxX = mCurrentMaxX_;
  minY = mCurrentMinY_;
  maxY = mCurrentMaxY_;
}

void CPlotView::getDefaultXYRange(float& minX, float& maxX, float& minY, float& maxY) const
{
  minX = mMinX;
  maxX = mMaxX;
  minY = mMinY;
  maxY = mMaxY;
}

void CPlotView::getMaxXYRange(float& minX, float& maxX, float& minY, float& maxY) const
{
  minX = mMaxMinX;
  maxX = mMaxMaxX;
  minY = mMaxMinY;
  maxY = mMaxMaxY;
}

void CPlotView::doChangeAxisRanges(float minX, float maxX, float minY, float maxY)
{
  const Range before{mCurrentMinX_, mCurrentMaxX_, mCurrentMinY_, mCurrentMaxY_};
  undoStack()->push(new AxisRangeCommand(this, before, {minX, maxX, minY, maxY}));
}

void CPlotView::applyAxisRanges(float minX, float maxX, float minY, float maxY)
{
  mCurrentMinX_ = minX;
  mCurrentMaxX_ = maxX;
  mCurrentMinY_ = minY;
  mCurrentMaxY_ = maxY;
  mTrackingRect = QRectF();
  emit axisRangePanelUpdateRequested(this);
  if (mDrawPlotView)
    mDrawPlotView->setEnabledZoomingControls(false);
  requestRedraw();
  emit axisPlotChanged(this);
}

void CPlotView::adjustXYRange(float minX, float maxX, float minY, float maxY, float lowerStep,
                              float upperStep)
{
  // integer parts, computed in double so that no value overflows an integer type
  const double s1 = std::trunc(static_cast<double>(lowerStep));
  const double s2 = std::trunc(static_cast<double>(upperStep));
  if (minX < mMinX && s1 != 0 && std::isfinite(s1)) {
    const double q = std::trunc(std::trunc(static_cast<double>(minX)) / s1);
    if (std::isfinite(q))
      mMinX = static_cast<float>((q - 1) * lowerStep);
  }
  if (maxX > mMaxX && s2 != 0 && std::isfinite(s2)) {
    const double q = std::trunc(std::trunc(static_cast<double>(maxX)) / s2);
    if (std::isfinite(q))
      mMaxX = static_cast<float>((q + 1) * upperStep);
  }
  if (minY < mMinY)
    mMinY = minY;
  if (maxY > mMaxY)
    mMaxY = maxY;
  setDefaultXYRange(mMinX, mMaxX, mMinY, mMaxY);
}

void CPlotView::getSameXYRange(const CPlotView& other)
{
  mCurrentMinX_ = mMinX = other.mCurrentMinX();
  mCurrentMaxX_ = mMaxX = other.mCurrentMaxX();
  mCurrentMinY_ = mMinY = other.mCurrentMinY();
  mCurrentMaxY_ = mMaxY = other.mCurrentMaxY();
  emit axisPlotChanged(this);
}

// --- Ticks and selection ---

void CPlotView::setTicksNumber(int x, int y)
{
  mNbXTicks_ = x;
  mNbYTicks_ = y;
}

void CPlotView::setTicksDigits(int x, int y)
{
  mXTicksDigits_ = x;
  mYTicksDigits_ = y;
}

float CPlotView::selectedPointX() const
{
  std::lock_guard lock(mListMutex);
  return mSelectedPointX;
}

float CPlotView::selectedPointY() const
{
  std::lock_guard lock(mListMutex);
  return mSelectedPointY;
}

void CPlotView::setSelectedPointX(float x)
{
  std::lock_guard lock(mListMutex);
  mSelectedPointX = x;
}

void CPlotView::setSelectedPointY(float y)
{
  std::lock_guard lock(mListMutex);
  mSelectedPointY = y;
}

void CPlotView::setSelectedPoint(float x, float y)
{
  {
    std::lock_guard lock(mListMutex);
    mSelectedPointX = x;
    mSelectedPointY = y;
  }
  requestRedraw();
}

void CPlotView::showSelectionPoint(bool show)
{
  mIsSelectingPointVisible = show;
  requestRedraw();
}

void CPlotView::getSelection(float& x, float& y, GraphObjectPtr& object) const
{
  getSelectedPoint(x, y);
  object = selectedObject();
}

void CPlotView::getSelectedPoint(float& x, float& y) const
{
  std::lock_guard lock(mListMutex);
  x = mSelectedPointX;
  y = mSelectedPointY;
}

// --- Objects, labels, legend ---

std::vector<GraphObjectPtr> CPlotView::graphObjects() const
{
  std::lock_guard lock(mListMutex);
  return mGraphObjects;
}

void CPlotView::setGraphObjects(const std::vector<GraphObjectPtr>& objects)
{
  std::lock_guard lock(mListMutex);
  mGraphObjects.clear();
  for (const auto& o : objects)
    if (o)
      mGraphObjects.push_back(o);
}

void CPlotView::addGraphObject(const GraphObjectPtr& object)
{
  if (!object)
    return;
  std::lock_guard lock(mListMutex);
  mGraphObjects.push_back(object);
  object->setPlotView(this);
}

void CPlotView::includesIntoLegend(const GraphObjectPtr& object)
{
  mLegend_->addReferenceObject(object);
}

void CPlotView::setLegendPosition(float x, float y)
{
  mLegend_->setHidden(false);
  mLegend_->setPosition(x, y);
}

void CPlotView::setLabels(const QString& xLabel, const QString& yLabel)
{
  mXLabel_ = CAttributedText(xLabel, mLabelsAttributes);
  mYLabel_ = CAttributedText(yLabel, mLabelsAttributes);
}

void CPlotView::setMLegend(const CGraphLegend& legend)
{
  mLegend_ = std::static_pointer_cast<CGraphLegend>(legend.copy());
  mLegend_->setPlotView(this);
}

QUndoStack* CPlotView::undoStack() const
{
  return mExternalUndoStack ? mExternalUndoStack.data() : mOwnUndoStack;
}

void CPlotView::requestRedraw()
{
  if (QThread::currentThread() == thread())
    update();
  else
    QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
}

bool CPlotView::hasZoomRectangle() const
{
  const QRectF& t = mTrackingRect;
  return !(t.x() == 0 && t.y() == 0 && t.width() == 0 && t.height() == 0);
}

// --- Drawing ---

void CPlotView::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  beginViewCoordinates(painter, height());
  drawRect(painter);
}

QImage CPlotView::renderToImage()
{
  QImage image(size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  beginViewCoordinates(painter, height());
  drawRect(painter);
  painter.end();
  return image;
}

void CPlotView::drawYLabel(QPainter& painter, float a, float b)
{
  if (!mYLabel_)
    return;
  painter.save();
  painter.rotate(90);  // counter-clockwise in view coordinates: (a, b) lands at (-b, a)
  drawTextAt(painter, QPointF(a, b), mYLabel_->text, mYLabel_->effectiveFont(),
             mYLabel_->effectiveColor());
  painter.restore();
}

void CPlotView::drawRect(QPainter& p)
{
  p.save();
  const QRectF bounds = this->bounds();
  fillRect(p, bounds, mBackColor);
  frameRectInside(p, bounds, kGray);

  // logarithmic axes span whole decades of the displayed range
  if (mXScale.log)
    logDecades(mCurrentMinX_, mCurrentMaxX_, mXScale.logMin, mXScale.logMax);
  if (mYScale.log)
    logDecades(mCurrentMinY_, mCurrentMaxY_, mYScale.logMin, mYScale.logMax);
  const float xlo = mXScale.log ? mXScale.logMin : mCurrentMinX_;
  const float xhi = mXScale.log ? mXScale.logMax : mCurrentMaxX_;
  const float ylo = mYScale.log ? mYScale.logMin : mCurrentMinY_;
  const float yhi = mYScale.log ? mYScale.logMax : mCurrentMaxY_;

  // margins from the labels and a sample tick label per axis
  const QSizeF xLabelSize = mXLabel_ ? mXLabel_->size() : QSizeF();
  const QSizeF yLabelSize = mYLabel_ ? mYLabel_->size() : QSizeF();
  const QFont& tickFont = mTicksAttributes.font;
  const QSizeF xSample = measureText(
      QString::fromStdString(tickLabelText(sampleTickValue(xlo, xhi), mXScale.log, mXTicksDigits_)),
      tickFont);
  const QSizeF ySample = measureText(
      QString::fromStdString(tickLabelText(sampleTickValue(ylo, yhi), mYScale.log, mYTicksDigits_)),
      tickFont);
  const Margins margins = marginsFor(xLabelSize, yLabelSize, xSample, ySample);
  mMarginBottom = margins.bottom;
  mMarginLeft = margins.left;
  calculateCoefficients();

  const QRectF r = getPlotRect();
  fillRect(p, r, mForeColor);
  setCurrentColor(p, Qt::black);

  if (mXLabel_)
    drawTextAt(p, QPointF(r.x() + r.width() / 2 - xLabelSize.width() / 2, 5), mXLabel_->text,
               mXLabel_->effectiveFont(), mXLabel_->effectiveColor());
  drawYLabel(p, static_cast<float>(r.y() + r.height() / 2 - yLabelSize.width() / 2),
             static_cast<float>(-5 - yLabelSize.height()));

  // frame and tick marks
  const bool rectEmpty = !(r.width() > 0 && r.height() > 0);
  AxisTickInput xin;
  xin.lo = xlo;
  xin.hi = xhi;
  xin.count = mNbXTicks_;
  xin.log = mXScale.log;
  xin.isY = false;
  xin.scale = mXScale.a;
  xin.labelExtent = static_cast<float>(xSample.width());
  xin.plotRectEmpty = rectEmpty;
  AxisTickInput yin = xin;
  yin.lo = ylo;
  yin.hi = yhi;
  yin.count = mNbYTicks_;
  yin.log = mYScale.log;
  yin.isY = true;
  yin.scale = mYScale.a;
  yin.labelExtent = static_cast<float>(ySample.height());
  mLastXTicks = computeAxisTicks(xin);
  mLastYTicks = computeAxisTicks(yin);

  QPainterPath frame;
  frame.moveTo(r.x(), r.y() + r.height());
  frame.lineTo(r.x(), r.y());
  frame.lineTo(r.x() + r.width(), r.y());
  frame.lineTo(r.x() + r.width(), r.y() + r.height());
  frame.lineTo(r.x(), r.y() + r.height());
  for (double t : mLastXTicks.ticks) {
    const float x = mXScale.tickToView(t);
    frame.moveTo(x, r.y());
    frame.lineTo(x, r.y() - 5);
  }
  for (double t : mLastYTicks.ticks) {
    const float y = mYScale.tickToView(t);
    frame.moveTo(r.x(), y);
    frame.lineTo(r.x() - 5, y);
  }

  if (mDrawGrid) {
    if (mIsPrinting)
      setCurrentColor(p, kLightGray);
    QPainterPath grid;
    for (double t : mLastXTicks.ticks) {
      const float x = mXScale.tickToView(t);
      grid.moveTo(x, r.y() - 5);
      grid.lineTo(x, r.y() + r.height());
    }
    for (double t : mLastYTicks.ticks) {
      const float y = mYScale.tickToView(t);
      grid.moveTo(r.x() - 5, y);
      grid.lineTo(r.x() + r.width(), y);
    }
    strokePath(p, grid, 0.3, {5, 2});
  }
  strokePath(p, frame, 1.0);

  // tick labels
  for (double t : mLastXTicks.labels) {
    const QString text = QString::fromStdString(tickLabelText(t, mXScale.log, mXTicksDigits_));
    const double x = mXScale.tickToView(t) - xSample.width() / 2;
    drawTextAt(p, QPointF(x, mMarginBottom - 15 - xSample.height()), text, tickFont);
  }
  for (double t : mLastYTicks.labels) {
    const QString text = QString::fromStdString(tickLabelText(t, mYScale.log, mYTicksDigits_));
    const QSizeF size = measureText(text, tickFont);
    const double y = mYScale.tickToView(t) - ySample.height() / 2;
    drawTextAt(p, QPointF(r.x() - 10 - size.width(), y), text, tickFont);
  }

  for (const GraphObjectPtr& object : graphObjects())
    object->render(p);

  // selection mark
  float sx = 0;
  float sy = 0;
  getSelectedPoint(sx, sy);
  const float px = getXValue(sx);
  const float py = getYValue(sy);
  if (mIsSelectingPointVisible && !mIsPrinting && mCurrentMinX_ <= sx && sx <= mCurrentMaxX_ &&
      mCurrentMinY_ <= sy && sy <= mCurrentMaxY_ && std::isfinite(px) && std::isfinite(py)) {
    QPainterPath mark;
    mark.addEllipse(QRectF(px - 5, py - 5, 10, 10));
    mark.moveTo(px, py - 5);
    mark.lineTo(px, py + 5);
    mark.moveTo(px - 5, py);
    mark.lineTo(px + 5, py);
    setCurrentColor(p, Qt::black);
    strokePath(p, mark, 1.0);
  }

  mLegend_->render(p);

  if (hasZoomRectangle())
    frameRectInside(p, mTrackingRect, kKnobColor);
  p.restore();
}

}  // namespace tavol
