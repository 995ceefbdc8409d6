/*
 * Holds the ranges, objects, legend and fonts of a plot and draws them. Screen and image output
 * share one drawing routine, which first derives margins and axis coefficients from the current
 * ranges and labels, then draws from back to front. Changes that can be undone are pushed as
 * commands, and the push itself applies them. One mutex guards the object list and the selected
 * point; drawing and searches work on a snapshot of the list. Redraw requests may come from other
 * threads and are passed on to the view's own.
 */
#include "gui/plot/CPlotView.h"

#include <QImage>
#include <QPaintEvent>
#include <QSettings>
#include <QThread>
#include <QUndoCommand>
#include <algorithm>
#include <array>
#include <cmath>

#include "gui/plot/CGraphCurve.h"
#include "gui/plot/CGraphPoint.h"
#include "gui/plot/CPlotContainer.h"
#include "gui/plot/PlotFormat.h"
#include "gui/plot/PlotPainter.h"

namespace tavol {

namespace {

using Range = std::array<float, 4>;  // x minimum, x maximum, y minimum, y maximum

// Accepts a setting stored as a colour or as text that QColor can parse, such as a colour name or
// #RRGGBB. A missing or unreadable value gives the fallback, so the result is valid whenever the
// fallback is.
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
  // Pushing a command on a QUndoStack calls redo at once, so the constructor only stores the two
  // ranges and must not apply anything itself.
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
  // A guarded pointer, because an undo stack supplied from outside can outlive the view; the
  // command then does nothing.
  QPointer<CPlotView> mView;
  Range mBefore;
  Range mAfter;
};

// The undoable move of the legend.
class LegendMoveCommand : public QUndoCommand {
public:
  LegendMoveCommand(CPlotView* view, QPointF before, QPointF after)
      : QUndoCommand(QStringLiteral("Move Of Legend")), mView(view), mBefore(before), mAfter(after)
  {
  }
  void redo() override { apply(mAfter); }
  void undo() override { apply(mBefore); }

private:
  void apply(QPointF p)
  {
    if (!mView)
      return;
    // Uses the legend the view has at that moment, so the command still works after the legend
    // object has been replaced. It moves the legend without showing a hidden one.
    mView->mLegend_->setPosition(static_cast<float>(p.x()), static_cast<float>(p.y()));
    mView->requestRedraw();
  }
  QPointer<CPlotView> mView;
  QPointF mBefore;
  QPointF mAfter;
};

// The undoable change of one of the three fonts.
class FontChangeCommand : public QUndoCommand {
public:
  FontChangeCommand(CPlotView* view, int choice, const QFont& before, const QFont& after)
      : mView(view), mChoice(choice), mBefore(before), mAfter(after)
  {
    // Choice 2 means ticks, 3 legends and any other value labels. The same mapping is used in
    // doChangeFont and applyFont, so the three must change together.
    setText(choice == 2   ? QStringLiteral("Changes of Ticks Font")
            : choice == 3 ? QStringLiteral("Changes of Legends Font")
                          : QStringLiteral("Changes Of Labels Font"));
  }
  void redo() override
  {
    if (mView)
      mView->applyFont(mAfter, mChoice);
  }
  void undo() override
  {
    if (mView)
      mView->applyFont(mBefore, mChoice);
  }

private:
  QPointer<CPlotView> mView;
  int mChoice;
  QFont mBefore;
  QFont mAfter;
};

CPlotView::CPlotView(const QRect& frame, QWidget* parent) : QWidget(parent)
{
  setGeometry(frame);
  // Tells Qt not to erase the background before painting; drawRect has to fill the whole widget
  // itself, which it does first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
  mGraphObjects.reserve(10);

  mLegend_ = std::make_shared<CGraphLegend>();
  mLegend_->setPlotView(this);
  // The legend exists from the start, so other methods use it without a null check. It stays
  // hidden until setLegendPosition shows it.
  mLegend_->setHidden(true);
  mTrackingRect = QRectF();

  mLabelsAttributes = systemFontAttributes();
  mTicksAttributes = labelFontAttributes();
  mLegendsAttributes = labelFontAttributes();
  mBackColor = preferenceColor(kMarginColorKey, QColor::fromRgbF(1.0f, 1.0f, 0.7f));
  mForeColor = preferenceColor(kPlotColorKey, QColor::fromRgbF(0.6f, 1.0f, 1.0f));
  // Must follow the setting of the label attributes, since the labels take a copy of them.
  setLabels(QStringLiteral("Undefined"), QStringLiteral("Undefined"));
  mOwnUndoStack = new QUndoStack(this);
  buildMenus();
}

CPlotView::~CPlotView() = default;

QRectF CPlotView::getPlotRect() const
{
  return plotRectangle(bounds(), mMarginLeft, mMarginTop, mMarginRight, mMarginBottom);
}

// Maps the ends of each axis to the edges of the plot rectangle. It relies on margins and, for a
// logarithmic axis, on decade limits that drawRect has set beforehand; after a range change the
// coefficients stay as they were until this runs again.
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
  // Changes only the displayed range, without an undo step and without asking for a redraw here.
  mCurrentMinX_ = minX;
  mCurrentMaxX_ = maxX;
  mCurrentMinY_ = minY;
  mCurrentMaxY_ = maxY;
  emit axisRangePanelUpdateRequested(this);
  emit axisPlotChanged(this);
}

// Sets the default range and displays it as well, so any zoom is lost.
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
  // Read before the push, because the push runs redo and overwrites the current range.
  const Range before{mCurrentMinX_, mCurrentMaxX_, mCurrentMinY_, mCurrentMaxY_};
  undoStack()->push(new AxisRangeCommand(this, before, {minX, maxX, minY, maxY}));
}

// Common end of doing, undoing and redoing a range change. The zoom rectangle is dropped and the
// zoom controls are disabled, as the rectangle was drawn for the old axes; the fields are set
// first so that receivers of the signals read the new range.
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
  // Widens only, to one whole step beyond the truncated quotient. With a step of 10 and a minimum
  // of -23, the quotient is -2 and the new minimum (-2 - 1) * 10 = -30. A step that truncates to 0
  // is skipped, as it would be a divisor.
  if (minX < mMinX && s1 != 0 && std::isfinite(s1)) {
    const double q = std::trunc(std::trunc(static_cast<double>(minX)) / s1);
    if (std::isfinite(q))
      mMinX = static_cast<float>((q - 1) * lowerStep);
  }
  // The mirror case: a maximum of 47 with step 10 gives 50. A maximum already on a step still
  // gains one, so 50 gives 60.
  if (maxX > mMaxX && s2 != 0 && std::isfinite(s2)) {
    const double q = std::trunc(std::trunc(static_cast<double>(maxX)) / s2);
    if (std::isfinite(q))
      mMaxX = static_cast<float>((q + 1) * upperStep);
  }
  // The y limits take the new values as they are, without rounding to a step.
  if (minY < mMinY)
    mMinY = minY;
  if (maxY > mMaxY)
    mMaxY = maxY;
  // Also makes the widened range the displayed one and sends the signal, even when no limit
  // changed.
  setDefaultXYRange(mMinX, mMaxX, mMinY, mMaxY);
}

// Takes the displayed range of the other view, not its default, and uses it here for both.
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

// Both coordinates change under one lock, so getSelectedPoint cannot return the x of one point
// with the y of another. Setting them through the two single setters gives no such promise and
// asks for no redraw.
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

CPlotView::SelectionMark CPlotView::selectionMark() const
{
  SelectionMark mark;
  getSelectedPoint(mark.x, mark.y);
  mark.visible = mIsSelectingPointVisible;
  return mark;
}

// The closing call stores the visibility and also requests the redraw for the new position.
void CPlotView::setSelectionMark(const SelectionMark& mark)
{
  {
    std::lock_guard lock(mListMutex);
    mSelectedPointX = mark.x;
    mSelectedPointY = mark.y;
  }
  showSelectionPoint(mark.visible);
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
  // The lock covers the copying only. Callers walk their own list, whose shared pointers keep the
  // objects alive even if another thread removes them from the plot meanwhile.
  std::lock_guard lock(mListMutex);
  return mGraphObjects;
}

void CPlotView::setGraphObjects(const std::vector<GraphObjectPtr>& objects)
{
  std::lock_guard lock(mListMutex);
  mGraphObjects.clear();
  // Null entries are dropped here and in addGraphObject, which lets the loops over the list
  // dereference without a check. The plot view of the objects is not set here, so the caller has
  // to do it, as copyView does.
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
  // Without its plot view an object converts each position to 0. The list is not searched for
  // duplicates: an object added twice is drawn twice.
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

void CPlotView::removeFromLegend(const GraphObjectPtr& object)
{
  mLegend_->removeReferenceObject(object);
}

void CPlotView::doChangeLegendPosition(float x, float y, float dx, float dy)
{
  float lx = 0;
  float ly = 0;
  mLegend_->getPosition(lx, ly);
  // The target is the given point less the offset: x 120 with dx 20 puts the legend at 100.
  undoStack()->push(new LegendMoveCommand(this, QPointF(lx, ly), QPointF(x - dx, y - dy)));
}

// Takes the object out of legend and list, all duplicates included. The selection is cleared
// whichever object was selected, unlike in removeMatching.
void CPlotView::removeGraphObject(const GraphObjectPtr& object)
{
  mLegend_->removeReferenceObject(object);
  if (object)
    object->setPlotView(nullptr);
  {
    std::lock_guard lock(mListMutex);
    std::erase(mGraphObjects, object);
  }
  mSelectedObject.reset();
}

void CPlotView::purge()
{
  mSelectedObject.reset();
  {
    std::lock_guard lock(mListMutex);
    mGraphObjects.clear();
  }
  mLegend_->purge();
}

GraphObjectPtr CPlotView::getGraphObjectWithName(const QString& name) const
{
  // The first match in list order wins. The null test matters because Qt treats a null and an
  // empty string as equal, so a search for "" would otherwise find an unnamed object.
  for (const GraphObjectPtr& o : graphObjects())
    if (!o->name().isNull() && o->name() == name)
      return o;
  return nullptr;
}

void CPlotView::removeGraphObjectWithName(const QString& name)
{
  if (GraphObjectPtr o = getGraphObjectWithName(name))
    removeGraphObject(o);
}

void CPlotView::removeGraphObjectWithKindOfName(const QString& prefix)
{
  // Each named object starts with the empty prefix, so without this test an empty argument would
  // remove them all.
  if (prefix.isEmpty())
    return;
  std::vector<GraphObjectPtr> matching;
  // Matches are gathered before anything is removed. The prefix "A1" takes "A1" and also "A10".
  for (const GraphObjectPtr& o : graphObjects())
    if (!o->name().isNull() && o->name().startsWith(prefix))
      matching.push_back(o);
  for (const GraphObjectPtr& o : matching) {
    mLegend_->removeReferenceObject(o);
    o->setPlotView(nullptr);
    std::lock_guard lock(mListMutex);
    std::erase(mGraphObjects, o);
  }
  if (!matching.empty())
    mSelectedObject.reset();
}

// The test runs twice on each object, once to collect and once to erase, so it must give the same
// answer both times. It is called with the list locked and must not call back into methods of the
// view that take the lock.
void CPlotView::removeMatching(const std::function<bool(const CGraphObject&)>& matches)
{
  std::vector<GraphObjectPtr> removed;
  {
    std::lock_guard lock(mListMutex);
    for (const GraphObjectPtr& o : mGraphObjects)
      if (matches(*o))
        removed.push_back(o);
    std::erase_if(mGraphObjects, [&](const GraphObjectPtr& o) { return matches(*o); });
  }
  // the legend and the selection must not keep what the plot no longer shows
  const GraphObjectPtr selected = selectedObject();
  for (const GraphObjectPtr& o : removed) {
    mLegend_->removeReferenceObject(o);
    if (o == selected)
      mSelectedObject.reset();
  }
}

void CPlotView::purgeReferenceObjects()
{
  // Goes by the reference object alone, whatever the kind of the graph object.
  removeMatching([](const CGraphObject& o) { return o.hasReferenceObject(); });
}

void CPlotView::purgeCurves()
{
  removeMatching([](const CGraphObject& o) { return o.kind() == CGraphObject::Kind::Curve; });
}

void CPlotView::purgePointCurves()
{
  // Series that carry a reference object are spared; purgeReferenceObjects removes those.
  removeMatching([](const CGraphObject& o) {
    return o.kind() == CGraphObject::Kind::PointCurve && !o.hasReferenceObject();
  });
}

QString CPlotView::postScriptFontName(const QString& family, bool bold, bool italic)
{
  // Tested before the single styles, as either of them would also match a bold italic font.
  if (bold && italic)
    return family + QStringLiteral("-BoldOblique");
  if (bold)
    return family + QStringLiteral("-Bold");
  if (italic)
    return family + QStringLiteral("-Oblique");
  return family;
}

CTextAttributes CPlotView::setTextAttributes(const QString& family, int size, bool bold,
                                             bool italic)
{
  return CTextAttributes::withFont(family, static_cast<float>(size), bold, italic);
}

void CPlotView::doChangeFont(const QFont& font, int choice)
{
  QFont viewFont = font;
  if (viewFont.pixelSize() <= 0) {
    // fonts from the font dialog come in points; the plot draws in view points
    const double points = viewFont.pointSizeF() > 0 ? viewFont.pointSizeF() : 12.0;
    // One point becomes one pixel, rounded: 10.5 gives 11. The lower limit of 1 is needed because
    // Qt rejects a pixel size of 0.
    viewFont.setPixelSize(std::max(1, static_cast<int>(std::lround(points))));
  }
  const QFont previous = choice == 2   ? mTicksAttributes.font
                         : choice == 3 ? mLegendsAttributes.font
                                       : mLabelsAttributes.font;
  undoStack()->push(new FontChangeCommand(this, choice, previous, viewFont));
}

void CPlotView::applyFont(const QFont& font, int choice)
{
  CTextAttributes& set = choice == 2   ? mTicksAttributes
                         : choice == 3 ? mLegendsAttributes
                                       : mLabelsAttributes;
  set = CTextAttributes{font};
  // The axis labels carry their own font, so changing the attribute set alone would not alter
  // labels already made. Ticks read their font from the set on each drawing.
  if (choice == 1) {
    if (mXLabel_)
      mXLabel_->font = font;
    if (mYLabel_)
      mYLabel_->font = font;
  }
  requestRedraw();
}

// Writes the default and displayed ranges and the legend position; fonts are not written here.
void CPlotView::updatePlotFormat(CPlotFormat& f) const
{
  f.minX = mMinX;
  f.maxX = mMaxX;
  f.minY = mMinY;
  f.maxY = mMaxY;
  f.currentMinX = mCurrentMinX_;
  f.currentMaxX = mCurrentMaxX_;
  f.currentMinY = mCurrentMinY_;
  f.currentMaxY = mCurrentMaxY_;
  mLegend_->getPosition(f.legendX, f.legendY);
}

void CPlotView::setFromPlotFormat(const CPlotFormat& f)
{
  mMinX = f.minX;
  mMaxX = f.maxX;
  mMinY = f.minY;
  mMaxY = f.maxY;
  mCurrentMinX_ = f.currentMinX;
  mCurrentMaxX_ = f.currentMaxX;
  mCurrentMinY_ = f.currentMinY;
  mCurrentMaxY_ = f.currentMaxY;
  // Also shows a legend that was hidden.
  setLegendPosition(f.legendX, f.legendY);
  // Replaces the attribute sets only: axis labels already made keep their font until they are set
  // again. This method sends no signal and asks for no redraw.
  auto apply = [](const std::shared_ptr<CTextFormat>& t, CTextAttributes& set) {
    if (t && t->fontName())  // a record decoded without a format leaves the font alone
      set = setTextAttributes(*t->fontName(), t->size(), t->isBold(), t->isItalic());
  };
  apply(f.legendFormat(), mLegendsAttributes);
  apply(f.labelsFormat(), mLabelsAttributes);
  apply(f.ticksFormat(), mTicksAttributes);
}

std::shared_ptr<CGraphCurve> CPlotView::plotFromArray(const std::vector<double>& values,
                                                      std::size_t stride, std::size_t xIndex,
                                                      std::size_t yIndex)
{
  // An index below the stride keeps each access within its row, and a stride of 0 would be a
  // divisor. On failure nothing is added to the plot.
  if (stride == 0 || xIndex >= stride || yIndex >= stride)
    return nullptr;
  auto curve = std::make_shared<CGraphCurve>();
  // Each row holds stride values and the integer division drops an incomplete last row: 10 values
  // with stride 3 give 3 points, and the tenth value is ignored.
  for (std::size_t i = 0; i < values.size() / stride; ++i)
    curve->addPoint(static_cast<float>(values[stride * i + xIndex]),
                    static_cast<float>(values[stride * i + yIndex]), false);
  addGraphObject(curve);
  return curve;
}

std::shared_ptr<CGraphCurve> CPlotView::plotFromArray(const std::vector<double>& values,
                                                      std::size_t stride, std::size_t xIndex,
                                                      std::size_t yIndex, double xScale,
                                                      double xOffset, double yScale,
                                                      double yOffset)
{
  if (stride == 0 || xIndex >= stride || yIndex >= stride)
    return nullptr;
  auto curve = std::make_shared<CGraphCurve>();
  for (std::size_t i = 0; i < values.size() / stride; ++i) {
    // Scales first and then shifts: the value 20 with scale 2 and offset 5 gives 45. The sum is
    // done in double and narrowed to float when the point is added.
    const double x = xScale * static_cast<float>(values[stride * i + xIndex]) + xOffset;
    const double y = yScale * static_cast<float>(values[stride * i + yIndex]) + yOffset;
    curve->addPoint(static_cast<float>(x), static_cast<float>(y), false);
  }
  addGraphObject(curve);
  return curve;
}

std::shared_ptr<CGraphPoint> CPlotView::plotPoint(double x, double y, int type,
                                                  const QColor& color)
{
  auto point = std::make_shared<CGraphPoint>();
  point->setPoint(static_cast<float>(x), static_cast<float>(y));
  // Name, size and tool size factor keep the defaults of a new marker; the caller can change them
  // through the returned pointer, which the plot shares.
  point->setSelector(type);
  point->setColor(color);
  addGraphObject(point);
  return point;
}

std::unique_ptr<CPlotView> CPlotView::copyView() const
{
  auto c = std::make_unique<CPlotView>(QRect(0, 0, width(), height()));
  c->setMNbXTicks(mNbXTicks_);
  c->setMNbYTicks(mNbYTicks_);
  c->setMXTicksDigits(mXTicksDigits_);
  c->setMYTicksDigits(mYTicksDigits_);
  c->setMXLabel(mXLabel_);
  c->setMYLabel(mYLabel_);
  c->setShowLogX(mXScale.log);
  c->setShowLogY(mYScale.log);

  // copies of the objects, and a legend that names the copies rather than the originals
  std::vector<GraphObjectPtr> copies;
  // Pairs each original with its copy by address, so that the legend entries can be translated
  // below.
  std::vector<std::pair<const CGraphObject*, GraphObjectPtr>> copyOf;
  for (const GraphObjectPtr& o : graphObjects()) {
    GraphObjectPtr copy = o->copy();
    copy->setPlotView(c.get());
    copies.push_back(copy);
    copyOf.emplace_back(o.get(), copy);
  }
  c->setGraphObjects(copies);
  // Has to come before the entry list is set, because it replaces the legend object of the new
  // view.
  c->setMLegend(*mLegend_);
  std::vector<GraphObjectPtr> entries;
  for (const GraphObjectPtr& e : mLegend_->mRefObjectList()) {
    auto found = std::find_if(copyOf.begin(), copyOf.end(),
                              [&](const auto& pair) { return pair.first == e.get(); });
    // An entry that stands in the legend but not in the plot has no partner in the list and gets a
    // copy of its own.
    entries.push_back(found != copyOf.end() ? found->second : e->copy());
  }
  c->mLegend()->setMRefObjectList(entries);
  c->mLegend()->setHidden(mLegend_->isHidden());
  // The range displayed here becomes the default of the copy, so a copy of a zoomed plot starts at
  // the zoomed range.
  c->setDefaultXYRange(mCurrentMinX_, mCurrentMaxX_, mCurrentMinY_, mCurrentMaxY_);
  c->setMaxXYRange(mMaxMinX, mMaxMaxX, mMaxMinY, mMaxMaxY);
  return c;
}

void CPlotView::setLabels(const QString& xLabel, const QString& yLabel)
{
  mXLabel_ = CAttributedText(xLabel, mLabelsAttributes);
  mYLabel_ = CAttributedText(yLabel, mLabelsAttributes);
}

void CPlotView::setMLegend(const CGraphLegend& legend)
{
  // The cast is unchecked and relies on the legend's copy method returning a legend. Pointers to
  // the former legend that callers still hold no longer refer to the one drawn.
  mLegend_ = std::static_pointer_cast<CGraphLegend>(legend.copy());
  mLegend_->setPlotView(this);
}

QUndoStack* CPlotView::undoStack() const
{
  // The external stack is preferred while it is set; otherwise the view's own stack serves, so
  // callers can push without a null check.
  return mExternalUndoStack ? mExternalUndoStack.data() : mOwnUndoStack;
}

void CPlotView::requestRedraw()
{
  // Widgets may be updated only from their own thread. From elsewhere the call is queued to that
  // thread, and Qt discards it if the view is destroyed first.
  if (QThread::currentThread() == thread())
    update();
  else
    QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
}

bool CPlotView::hasZoomRectangle() const
{
  const QRectF& t = mTrackingRect;
  // The all-zero rectangle stands for no zoom. A rectangle without width but with a corner away
  // from the origin still counts as one.
  return !(t.x() == 0 && t.y() == 0 && t.width() == 0 && t.height() == 0);
}

// --- Drawing ---

void CPlotView::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  // Turns the painter to view coordinates with y upwards, which the whole drawing below expects.
  beginViewCoordinates(painter, height());
  drawRect(painter);
}

QImage CPlotView::renderToImage()
{
  // Runs the same drawing as the screen at the widget's current size; like a paint event it also
  // renews margins, coefficients and tick lists.
  return renderViewImage(size(), [this](QPainter& painter) { drawRect(painter); });
}

void CPlotView::drawYLabel(QPainter& painter, float a, float b)
{
  if (!mYLabel_)
    return;
  drawTextTurnedUp(painter, QPointF(a, b), mYLabel_->text, mYLabel_->effectiveFont(),
                   mYLabel_->effectiveColor());
}

// The order of steps matters: decade limits, then margins, then coefficients, then ticks, each
// needing the one before. Later drawing covers earlier drawing, which puts the legend and the zoom
// rectangle on top.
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
  // The room for tick labels must be known before the plot rectangle and therefore before the real
  // ticks, so one sample label per axis stands in for them.
  const QSizeF xSample = measureText(
      QString::fromStdString(tickLabelText(sampleTickValue(xlo, xhi), mXScale.log, mXTicksDigits_)),
      tickFont);
  const QSizeF ySample = measureText(
      QString::fromStdString(tickLabelText(sampleTickValue(ylo, yhi), mYScale.log, mYTicksDigits_)),
      tickFont);
  const Margins margins = marginsFor(xLabelSize, yLabelSize, xSample, ySample);
  // Only the bottom and left margins follow the label sizes; top and right stay as they are.
  mMarginBottom = margins.bottom;
  mMarginLeft = margins.left;
  calculateCoefficients();

  const QRectF r = getPlotRect();
  fillRect(p, r, mForeColor);
  setCurrentColor(p, Qt::black);

  if (mXLabel_)
    drawTextAt(p, QPointF(r.x() + r.width() / 2 - xLabelSize.width() / 2, 5), mXLabel_->text,
               mXLabel_->effectiveFont(), mXLabel_->effectiveColor());
  // The first value runs along the turned text and centres it on the plot: with the plot from y
  // 60, 200 high, and a label 80 wide, it is 60 + 100 - 40 = 120.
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
  // Starts as a copy of the x input to take over the empty flag; the axis fields are then all
  // replaced.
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
  // Each tick mark is a separate piece of the frame path, reaching 5 points outward from the plot
  // edge.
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
      // The lines begin at the outer end of the tick marks and run across to the opposite edge.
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
    // The top of the text lies 15 points below the bottom margin: with margin 50 and sample height
    // 12 the text starts at y 23.
    drawTextAt(p, QPointF(x, mMarginBottom - 15 - xSample.height()), text, tickFont);
  }
  for (double t : mLastYTicks.labels) {
    const QString text = QString::fromStdString(tickLabelText(t, mYScale.log, mYTicksDigits_));
    const QSizeF size = measureText(text, tickFont);
    const double y = mYScale.tickToView(t) - ySample.height() / 2;
    // Uses the width of each text, so the labels line up on the right, 10 points before the plot.
    // With the plot at x 60, a label 24 wide runs from 26 to 50.
    drawTextAt(p, QPointF(r.x() - 10 - size.width(), y), text, tickFont);
  }

  // List order is drawing order, so an object added later covers earlier ones.
  for (const GraphObjectPtr& object : graphObjects())
    object->render(p);

  // selection mark
  float sx = 0;
  float sy = 0;
  getSelectedPoint(sx, sy);
  const float px = getXValue(sx);
  const float py = getYValue(sy);
  // The test uses the displayed range, not the decades: on a logarithmic axis showing 2 to 50, a
  // point at 70 gets no mark though the axis reaches 100. The finite test drops points the axis
  // cannot place.
  if (mIsSelectingPointVisible && !mIsPrinting && mCurrentMinX_ <= sx && sx <= mCurrentMaxX_ &&
      mCurrentMinY_ <= sy && sy <= mCurrentMaxY_ && std::isfinite(px) && std::isfinite(py)) {
    QPainterPath mark;
    // A circle 10 points wide with a cross through its centre; the size is in view points and does
    // not change with zoom.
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
