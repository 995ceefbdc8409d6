#pragma once
// The x-y plot: a view that draws an ordered list of graph objects inside a plot rectangle
// framed by axes with ticks, tick labels, two axis labels, an optional grid and a legend.
//
// The view keeps three ranges (default, displayed, maximum), single precision, independent of
// each other. Drawing recomputes the left and bottom margins, the decades of logarithmic axes
// and the mapping coefficients; every conversion between plot values and view coordinates uses
// those of the last drawing. View coordinates are points from the bottom-left corner, y up.
//
// Notifications are signals: plotSelection (a click selected a point) and axisPlotChanged (the
// displayed range or an axis scale changed). Undoable changes go on the view's undo stack
// (the document's stack when one is set).
#include <QColor>
#include <QMenu>
#include <QPointer>
#include <QRectF>
#include <QUndoStack>
#include <QWidget>
#include <functional>
#include <mutex>
#include <optional>

#include "gui/plot/CGraphLegend.h"
#include "gui/plot/CGraphObject.h"
#include "gui/plot/PlotMenus.h"
#include "gui/plot/PlotScale.h"
#include "gui/plot/PlotTicks.h"
#include "gui/plot/PlotZoom.h"
#include "gui/plot/TextAttributes.h"

namespace tavol {

class CGraphCurve;
class CGraphPoint;
class CPlotContainer;
class CPlotFormat;
class PlotViewUi;

class CPlotView : public QWidget {
  Q_OBJECT

public:
  // A view with the defaults on a frame (widget coordinates of the parent).
  explicit CPlotView(const QRect& frame = QRect(0, 0, 400, 300), QWidget* parent = nullptr);
  ~CPlotView() override;

  // --- Geometry and mapping (view coordinates) ---
  QRectF bounds() const { return QRectF(0, 0, width(), height()); }
  // The bounds shrunk by the margins; not stored.
  QRectF getPlotRect() const;
  // Coefficients from the plot rectangle and the drawn ranges; drawing calls it.
  void calculateCoefficients();
  float getXValue(float x) const { return mXScale.toView(x); }
  float getYValue(float y) const { return mYScale.toView(y); }
  float getXFromPixelValue(float px) const { return mXScale.fromView(px); }
  float getYFromPixelValue(float py) const { return mYScale.fromView(py); }
  const AxisScale& xScale() const { return mXScale; }
  const AxisScale& yScale() const { return mYScale; }
  float mAx() const { return mXScale.a; }
  float mBx() const { return mXScale.b; }
  float mAy() const { return mYScale.a; }
  float mBy() const { return mYScale.b; }

  // --- Ranges (x minimum, x maximum, y minimum, y maximum) ---
  // The displayed range; refreshes the axis-range panel, posts axisPlotChanged, no redraw.
  void setXYRange(float minX, float maxX, float minY, float maxY);
  // Default and displayed range; posts axisPlotChanged.
  void setDefaultXYRange(float minX, float maxX, float minY, float maxY);
  // The bound of zooming; posts nothing.
  void setMaxXYRange(float minX, float maxX, float minY, float maxY);
  void getXYRange(float& minX, float& maxX, float& minY, float& maxY) const;
  void getDefaultXYRange(float& minX, float& maxX, float& minY, float& maxY) const;
  void getMaxXYRange(float& minX, float& maxX, float& minY, float& maxY) const;
  // The undoable change of the displayed range ("Changes Of Axis Ranges").
  void doChangeAxisRanges(float minX, float maxX, float minY, float maxY);
  // Widens the default range to enclose the given one, x ends to whole multiples of the
  // integer parts of the steps; an end whose step has no integer part stays where it is.
  void adjustXYRange(float minX, float maxX, float minY, float maxY, float lowerStep,
                     float upperStep);
  // Takes another view's displayed range as this view's default and displayed range.
  void getSameXYRange(const CPlotView& other);

  float mCurrentMinX() const { return mCurrentMinX_; }
  float mCurrentMaxX() const { return mCurrentMaxX_; }
  float mCurrentMinY() const { return mCurrentMinY_; }
  float mCurrentMaxY() const { return mCurrentMaxY_; }
  void setMCurrentMinX(float v) { mCurrentMinX_ = v; }
  void setMCurrentMaxX(float v) { mCurrentMaxX_ = v; }
  void setMCurrentMinY(float v) { mCurrentMinY_ = v; }
  void setMCurrentMaxY(float v) { mCurrentMaxY_ = v; }

  // --- Ticks, axes, flags ---
  void setTicksNumber(int x, int y);
  void setTicksDigits(int x, int y);
  int mNbXTicks() const { return mNbXTicks_; }
  int mNbYTicks() const { return mNbYTicks_; }
  int mXTicksDigits() const { return mXTicksDigits_; }
  int mYTicksDigits() const { return mYTicksDigits_; }
  void setMNbXTicks(int n) { mNbXTicks_ = n; }
  void setMNbYTicks(int n) { mNbYTicks_ = n; }
  void setMXTicksDigits(int d) { mXTicksDigits_ = d; }
  void setMYTicksDigits(int d) { mYTicksDigits_ = d; }
  bool showLogX() const { return mXScale.log; }
  bool showLogY() const { return mYScale.log; }
  void setShowLogX(bool on) { mXScale.log = on; }
  void setShowLogY(bool on) { mYScale.log = on; }
  bool drawsGrid() const { return mDrawGrid; }
  void setDrawGrid(bool on) { mDrawGrid = on; }
  float marginLeft() const { return mMarginLeft; }
  float marginTop() const { return mMarginTop; }
  float marginRight() const { return mMarginRight; }
  float marginBottom() const { return mMarginBottom; }
  bool isPrinting() const { return mIsPrinting; }
  void setPrinting(bool on) { mIsPrinting = on; }
  const QRectF& trackingRect() const { return mTrackingRect; }
  void setTrackingRect(const QRectF& rect) { mTrackingRect = rect; }
  // Whether a zoom rectangle exists (the zero rectangle means none).
  bool hasZoomRectangle() const;

  // --- Selection ---
  bool selectionKeyShift() const { return mSelectionKeyShift; }
  bool selectionKeyControl() const { return mSelectionKeyControl; }
  bool selectionKeyOption() const { return mSelectionKeyOption; }
  void setSelectionKeyShift(bool on) { mSelectionKeyShift = on; }
  void setSelectionKeyControl(bool on) { mSelectionKeyControl = on; }
  void setSelectionKeyOption(bool on) { mSelectionKeyOption = on; }
  float selectedPointX() const;
  float selectedPointY() const;
  void setSelectedPointX(float x);
  void setSelectedPointY(float y);
  // Moves the selected point and requests a redraw (any thread).
  void setSelectedPoint(float x, float y);
  void showSelectionPoint(bool show);
  bool isSelectingPointVisible() const { return mIsSelectingPointVisible; }
  // The selection mark: its point and whether it is shown.
  struct SelectionMark {
    float x = 0, y = 0;
    bool visible = false;
  };
  SelectionMark selectionMark() const;
  void setSelectionMark(const SelectionMark& mark);
  // The mark as it was before the last press in the view.
  SelectionMark markBeforePress() const { return mMarkBeforePress; }
  // A mark that shows the state of an application's panel (the document's diagrams): a press
  // that selects no point of the plot (outside the plot rectangle, on the legend) and a zoom
  // drag leave it as it was; a click in the plot moves it there for the notice, and the
  // application then puts it where its state is.
  void setMarkShowsState(bool on) { mMarkShowsState = on; }
  GraphObjectPtr selectedObject() const { return mSelectedObject.lock(); }
  void setSelectedObject(const GraphObjectPtr& object) { mSelectedObject = object; }
  void getSelection(float& x, float& y, GraphObjectPtr& object) const;
  void getSelectedPoint(float& x, float& y) const;

  // --- Container, objects, labels, legend, name ---
  CPlotContainer* drawPlotView() const { return mDrawPlotView; }
  void setDrawPlotView(CPlotContainer* container) { mDrawPlotView = container; }
  // A snapshot of the list (drawing order); the objects are shared.
  std::vector<GraphObjectPtr> graphObjects() const;
  void setGraphObjects(const std::vector<GraphObjectPtr>& objects);
  // Appends an object and attaches it to the view (no legend entry, no redraw); any thread.
  void addGraphObject(const GraphObjectPtr& object);
  // Adds an object to the legend's entries; any thread.
  void includesIntoLegend(const GraphObjectPtr& object);
  // Shows the legend at a plot position.
  void setLegendPosition(float x, float y);
  void removeFromLegend(const GraphObjectPtr& object);
  // The undoable move of the legend to (x - dx, y - dy) ("Move Of Legend").
  void doChangeLegendPosition(float x, float y, float dx, float dy);

  // Removes every occurrence of an object (and its legend entries), detaches it and clears the
  // selection.
  void removeGraphObject(const GraphObjectPtr& object);
  // Empties the list and the legend and clears the selection; the objects stay attached.
  void purge();
  // The first object with exactly this name (unnamed objects never match), or null.
  GraphObjectPtr getGraphObjectWithName(const QString& name) const;
  void removeGraphObjectWithName(const QString& name);
  // Removes every object whose name begins with the prefix (an empty prefix begins none).
  void removeGraphObjectWithKindOfName(const QString& prefix);
  // Remove objects that have a reference object; exactly curves; exactly marker series without
  // a reference object. Their legend entries and the selection go with them.
  void purgeReferenceObjects();
  void purgeCurves();
  void purgePointCurves();

  // An attribute set of a font family at a size in points, bold and italic as the PostScript
  // style suffix says ("Arial-BoldOblique").
  static CTextAttributes setTextAttributes(const QString& family, int size, bool bold,
                                           bool italic);
  static QString postScriptFontName(const QString& family, bool bold, bool italic);
  // The undoable change of a font: 1 axis labels (re-applied to both labels), 2 tick labels,
  // 3 legend and texts; any other choice edits the axis-label font.
  void doChangeFont(const QFont& font, int choice);
  int editedFont() const { return mEditedFont; }
  void setEditedFont(int choice) { mEditedFont = choice; }

  // Writes the ranges and the legend position into a record / applies a whole record.
  void updatePlotFormat(CPlotFormat& format) const;
  void setFromPlotFormat(const CPlotFormat& format);

  // A curve through groups of stride values (x and y at their indices in each group), added
  // to the view; null when the stride or an index is out of bounds.
  std::shared_ptr<CGraphCurve> plotFromArray(const std::vector<double>& values, std::size_t stride,
                                             std::size_t xIndex, std::size_t yIndex);
  std::shared_ptr<CGraphCurve> plotFromArray(const std::vector<double>& values, std::size_t stride,
                                             std::size_t xIndex, std::size_t yIndex,
                                             double xScale, double xOffset, double yScale,
                                             double yOffset);
  // A marker of a type and colour at (x, y), added to the view.
  std::shared_ptr<CGraphPoint> plotPoint(double x, double y, int type, const QColor& color);

  // A new view of the same size showing copies of the objects at this view's displayed range
  // (also its default range), with the same maximum range, tick counts, digits, labels, log
  // axes and a legend naming the copies.
  std::unique_ptr<CPlotView> copyView() const;

  const std::optional<CAttributedText>& mXLabel() const { return mXLabel_; }
  const std::optional<CAttributedText>& mYLabel() const { return mYLabel_; }
  void setMXLabel(const std::optional<CAttributedText>& label) { mXLabel_ = label; }
  void setMYLabel(const std::optional<CAttributedText>& label) { mYLabel_ = label; }
  // Both axis labels, carrying the axis-label font as it is now.
  void setLabels(const QString& xLabel, const QString& yLabel);
  const std::shared_ptr<CGraphLegend>& mLegend() const { return mLegend_; }
  // Replaces the legend by a copy of the given one, attached to this view.
  void setMLegend(const CGraphLegend& legend);
  const QString& plotName() const { return mPlotName; }
  void setPlotName(const QString& name) { mPlotName = name; }
  const CTextAttributes& getLegendsAttributes() const { return mLegendsAttributes; }
  const CTextAttributes& labelsAttributes() const { return mLabelsAttributes; }
  const CTextAttributes& ticksAttributes() const { return mTicksAttributes; }
  void setLabelsAttributes(const CTextAttributes& a) { mLabelsAttributes = a; }
  void setTicksAttributes(const CTextAttributes& a) { mTicksAttributes = a; }
  void setLegendsAttributes(const CTextAttributes& a) { mLegendsAttributes = a; }
  const QColor& backColor() const { return mBackColor; }
  const QColor& foreColor() const { return mForeColor; }
  void setModified() {}

  // --- Pointer (view coordinates) ---
  // The press handling as a state machine: a press picks an object, the legend or nothing;
  // a following drag moves the legend or delimits the zoom rectangle; the release ends it.
  enum class PointerState { Idle, LegendDrag, ZoomTracking };
  void pressAt(const QPointF& p, Qt::KeyboardModifiers modifiers, int clickCount);
  void dragTo(const QPointF& q);
  void releaseAt(const QPointF& q);
  PointerState pointerState() const { return mPointerState; }
  // Hit test of a press: sets the selected point, the mark and the selected object.
  bool testClickedGraphObject(const QPointF& p);
  // Highlights the given object (none: no object) and no other.
  void hilite(const GraphObjectPtr& object);
  void hilite1(const GraphObjectPtr& object);
  void adjustSelectionPoint(const CGraphPoint& marker);
  // The selected point in the status line with the tick decimals.
  void updateStatusMessage();
  void notifyObjectSelection();
  // "x label = x, y label = y", with a name and a colon in front when one is given.
  QString statusText(int xDigits, int yDigits, const QString& name = QString()) const;

  // --- Zoom ---
  void onZoomIn();
  void onZoomOut();

  // --- Menus and settings commands ---
  // Which context menu a click at p shows (it selects the object there as a press does,
  // without highlighting, status text, notification or redraw; the selected point and its mark
  // stay where they are).
  PlotMenuKind menuForPoint(const QPointF& p);
  PlotMenuContext menuContext() const;
  QMenu* menu(PlotMenuKind kind) const;
  // Enables, checks and titles the items of a menu by validateMenuItem.
  void validateMenu(QMenu* menu) const;
  void runCommand(PlotCommand command);
  void onShowAxisRangePanel();
  void onAxisRangesByDefault();
  void onMaximumAxisRanges();
  void onToggleShowLogX();
  void onToggleShowLogY();
  void onShowGrid();
  void onCurvesSettingsPanel();
  void onPointsSettingsPanel();
  void onGraphObjectColor();
  void updateColorPanel();
  // A colour picked in the shared colour dialog, for the selected object.
  void changeColor(const QColor& color);
  void onNormalThickness();
  void onDoubleThickness();
  void onTripleThickness();
  // Undoable: "Change Of Line Thickness", "Increase Of Marker Size", "Decrease Of Marker Size".
  void doChangeToolSizeFactor(float factor, const GraphObjectPtr& object);
  void onIncreasePointSize();
  void onDecreasePointSize();
  void doIncreasePointSizeOf(const GraphObjectPtr& object);
  void doDecreasePointSizeOf(const GraphObjectPtr& object);
  void onLabelFontSettings();
  void onGraduationFontSettings();
  void onGraphObjectFont();
  void openFontPanel();
  // A font picked in the shared font dialog, for the font the view edits.
  void changeFont(const QFont& font);

  // --- Exports ---
  void onExportIgorData();
  void onExportCurveData();
  // Saves the view as PDF at a chosen path ("plot" proposed when the view has no name);
  // false when cancelled or when the file could not be written (the user is told).
  bool onPrintPlot();
  // Writes the whole view as a one-page PDF of its size in points.
  bool writePdf(const QString& path);
  void onOpenNewPlotWindow();

  // The window the view is in (in Qt the window plays its controller's part) and the
  // document that window holds (PlotDocument.h), or null.
  QWidget* getController() const { return window(); }
  QObject* getDocument() const;

  // The dialogs and panels the commands reach (the application's unless set).
  void setUi(PlotViewUi* ui) { mUi = ui; }
  PlotViewUi& ui() const;

  // --- Undo ---
  // The document's undo stack when one is set, else the view's own.
  QUndoStack* undoStack() const;
  void setUndoStack(QUndoStack* stack) { mExternalUndoStack = stack; }

  // --- Drawing ---
  // Paints the whole view with a painter prepared for view coordinates.
  void drawRect(QPainter& painter);
  // Draws the y label turned by 90 degrees at (a, b) of the turned system.
  void drawYLabel(QPainter& painter, float a, float b);
  // The ticks of the last drawing (for tests and exports).
  const AxisTicks& lastXTicks() const { return mLastXTicks; }
  const AxisTicks& lastYTicks() const { return mLastYTicks; }
  // Renders the view into an image of its size (logical points, scale 1).
  QImage renderToImage();

  // Requests a redraw; safe from any thread.
  void requestRedraw();

  // Preference keys of the two colours.
  static constexpr const char* kMarginColorKey = "backColorMarginArea";
  static constexpr const char* kPlotColorKey = "backColorPlotArea";

signals:
  void plotSelection(tavol::CPlotView* view);
  void axisPlotChanged(tavol::CPlotView* view);
  // The displayed range was set by the panel or changed by an undoable step: an open
  // axis-range panel should show it.
  void axisRangePanelUpdateRequested(tavol::CPlotView* view);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  friend class AxisRangeCommand;
  friend class ToolSizeCommand;
  void buildMenus();
  void finishPress(bool moved);
  PlotRange maximumRange() const { return {mMaxMinX, mMaxMaxX, mMaxMinY, mMaxMaxY}; }
  PlotRange displayedRange() const
  {
    return {mCurrentMinX_, mCurrentMaxX_, mCurrentMinY_, mCurrentMaxY_};
  }
  friend class LegendMoveCommand;
  friend class FontChangeCommand;
  void applyFont(const QFont& font, int choice);
  // Removes the objects matching a test, with their legend entries and the selection.
  void removeMatching(const std::function<bool(const CGraphObject&)>& matches);
  void applyAxisRanges(float minX, float maxX, float minY, float maxY);

  CPlotContainer* mDrawPlotView = nullptr;
  mutable std::mutex mListMutex;  // the object list and the selected point
  std::vector<GraphObjectPtr> mGraphObjects;
  float mMinX = 0, mMinY = 0, mMaxX = 1, mMaxY = 1;
  float mCurrentMinX_ = 0, mCurrentMaxX_ = 1, mCurrentMinY_ = 0, mCurrentMaxY_ = 1;
  float mMaxMinX = 0, mMaxMaxX = 1, mMaxMinY = 0, mMaxMaxY = 1;
  int mNbXTicks_ = 2, mNbYTicks_ = 2;
  std::optional<CAttributedText> mXLabel_, mYLabel_;
  int mXTicksDigits_ = 3, mYTicksDigits_ = 3;
  QRectF mPlotRect;
  float mMarginLeft = 80, mMarginTop = 15, mMarginRight = 30, mMarginBottom = 60;
  bool mDrawGrid = false;
  AxisScale mXScale, mYScale;  // coefficients, log flags and decades
  bool mIsSelectingPointVisible = false;
  float mSelectedPointX = 0, mSelectedPointY = 0;
  std::weak_ptr<CGraphObject> mSelectedObject;
  bool mSelectionKeyShift = false, mSelectionKeyControl = false, mSelectionKeyOption = false;
  std::shared_ptr<CGraphLegend> mLegend_;
  CTextAttributes mLabelsAttributes, mTicksAttributes, mLegendsAttributes;
  int mEditedFont = 0;
  QRectF mTrackingRect;
  QColor mBackColor, mForeColor;
  QString mPlotName;
  bool mIsPrinting = false;
  QUndoStack* mOwnUndoStack = nullptr;
  QPointer<QUndoStack> mExternalUndoStack;
  AxisTicks mLastXTicks, mLastYTicks;
  PlotViewUi* mUi = nullptr;
  std::unique_ptr<QMenu> mPlotMenu, mCurvesMenu, mPointsMenu, mFontsMenu;
  // press state
  PointerState mPointerState = PointerState::Idle;
  QPointF mPressPoint;
  QPointF mLastPoint;
  QPointF mGrabOffset;
  float mSavedPointX = 0, mSavedPointY = 0;
  SelectionMark mMarkBeforePress;
  bool mMarkShowsState = false;
  bool mPressInside = false;
  bool mMoved = false;
  bool mLegendMacroOpen = false;
};

}  // namespace tavol
