// Context menus, settings commands and exports of the plot view.
#include <QContextMenuEvent>
#include <QUndoCommand>

#include "gui/plot/CGraphCurve.h"
#include "gui/plot/CPlotContainer.h"
#include "gui/plot/CPlotView.h"
#include "gui/plot/FileChooser.h"
#include "gui/plot/PlotDocument.h"
#include "gui/plot/PlotPainter.h"
#include "gui/plot/PlotViewUi.h"
#include "gui/plot/ViewPdf.h"

namespace tavol {

// The undoable change of an object's tool size factor: set to a value, or one up or down.
class ToolSizeCommand : public QUndoCommand {
public:
  // Set works with absolute values and is undone by writing back mBefore. Increase and Decrease
  // are relative and undo each other by the opposite step, so neither reads mFactor or mBefore.
  enum class Kind { Set, Increase, Decrease };
  // The object must not be null, because its present factor is read here. That read goes through
  // mObject, as the parameter has been moved from, so mObject must stay declared before mBefore.
  // It also has to happen at construction: once the command is pushed, the old value is gone.
  ToolSizeCommand(CPlotView* view, GraphObjectPtr object, Kind kind, float factor = 0)
      : mView(view), mObject(std::move(object)), mKind(kind), mFactor(factor),
        mBefore(mObject->getToolSizeFactor())
  {
    setText(kind == Kind::Set        ? QStringLiteral("Change Of Line Thickness")
            : kind == Kind::Increase ? QStringLiteral("Increase Of Marker Size")
                                     : QStringLiteral("Decrease Of Marker Size"));
  }
  // QUndoStack::push calls this at once, so it also makes the change the first time. Code that
  // pushes the command must not apply the factor itself.
  void redo() override
  {
    if (mKind == Kind::Set)
      mObject->setToolSizeFactor(mFactor);
    else if (mKind == Kind::Increase)
      mObject->increaseToolSizeFactor();
    else
      mObject->decreaseToolSizeFactor();
    redraw();
  }
  void undo() override
  {
    if (mKind == Kind::Set)
      mObject->setToolSizeFactor(mBefore);
    else if (mKind == Kind::Increase)
      mObject->decreaseToolSizeFactor();
    else
      mObject->increaseToolSizeFactor();
    redraw();
  }

private:
  // The undo stack can outlive the view, whose QPointer then turns null. The object, in contrast,
  // is kept alive by the command's own shared pointer.
  void redraw()
  {
    if (mView)
      mView->requestRedraw();
  }
  QPointer<CPlotView> mView;
  GraphObjectPtr mObject;
  Kind mKind;
  float mFactor;
  float mBefore;
};

QObject* CPlotView::getDocument() const
{
  return documentOf(getController());
}

// A view with its own mUi uses that; the others share the application's. Panels, file choosers and
// new windows are all reached through here.
PlotViewUi& CPlotView::ui() const
{
  return mUi ? *mUi : applicationPlotViewUi();
}

// One lambda makes each of the four menus from its item table. A further call replaces the menus
// and deletes the old ones, so pointers obtained from menu() must not be kept across it.
void CPlotView::buildMenus()
{
  auto build = [this](PlotMenuKind kind) {
    auto menu = std::make_unique<QMenu>(plotMenuTitle(kind));
    for (const PlotMenuItem& item : plotMenuItems(kind)) {
      if (item.command == PlotCommand::None) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(item.title);
      // The command travels with the action as an int, which lets validateMenu work from the
      // action alone.
      action->setData(static_cast<int>(item.command));
      if (item.command == PlotCommand::ToggleShowLogX || item.command == PlotCommand::ToggleShowLogY)
        action->setCheckable(true);
      // Copied out of the item because the lambda runs long after this loop has ended.
      const PlotCommand command = item.command;
      connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
    }
    // The menu object stays at this address when the unique_ptr is moved into its member, so the
    // pointer caught by the lambda remains good.
    QMenu* raw = menu.get();
    connect(raw, &QMenu::aboutToShow, this, [this, raw] { validateMenu(raw); });
    return menu;
  };
  mPlotMenu = build(PlotMenuKind::Plot);
  mCurvesMenu = build(PlotMenuKind::Curves);
  mPointsMenu = build(PlotMenuKind::Points);
  mFontsMenu = build(PlotMenuKind::Texts);
}

// The view keeps ownership. The result is null for None, and for the other kinds until buildMenus
// has run.
QMenu* CPlotView::menu(PlotMenuKind kind) const
{
  switch (kind) {
    case PlotMenuKind::Plot:
      return mPlotMenu.get();
    case PlotMenuKind::Curves:
      return mCurvesMenu.get();
    case PlotMenuKind::Points:
      return mPointsMenu.get();
    case PlotMenuKind::Texts:
      return mFontsMenu.get();
    case PlotMenuKind::None:
      break;
  }
  return nullptr;
}

// Hit-tests like a press and leaves the object found as the selection, which the chosen menu's
// commands then work on. Only the point mark is put back afterwards.
PlotMenuKind CPlotView::menuForPoint(const QPointF& p)
{
  // the menu acts on the object under the pointer; a right click selects no point
  const SelectionMark mark = selectionMark();
  testClickedGraphObject(p);
  setSelectionMark(mark);
  const GraphObjectPtr selected = selectedObject();
  // Nothing was hit, which includes a click in the margins: the menu of the whole plot applies.
  if (!selected)
    return PlotMenuKind::Plot;
  switch (selected->kind()) {
    case CGraphObject::Kind::Curve:
      return PlotMenuKind::Curves;
    case CGraphObject::Kind::Point:
    case CGraphObject::Kind::PointCurve:
      return PlotMenuKind::Points;
    // Other kinds have no menu of their own; None makes menu() return null and contextMenuEvent
    // show nothing.
    default:
      return PlotMenuKind::None;
  }
}

PlotMenuContext CPlotView::menuContext() const
{
  PlotMenuContext c;
  c.hasZoomRectangle = hasZoomRectangle();
  c.logX = mXScale.log;
  c.logY = mYScale.log;
  c.grid = mDrawGrid;
  // An exact comparison of all four limits: a range that differs from the default by a rounding
  // error counts as changed.
  c.displayedRangeIsDefault = mCurrentMinX_ == mMinX && mCurrentMinY_ == mMinY &&
                              mCurrentMaxX_ == mMaxX && mCurrentMaxY_ == mMaxY;
  const GraphObjectPtr selected = selectedObject();
  // 0 stands for no selection.
  c.selectedToolSizeFactor = selected ? selected->getToolSizeFactor() : 0.0f;
  return c;
}

// Brings titles, ticks and enabled states in line with the view just before a menu is shown. A
// title or tick is touched only when the item's state carries one, so the rest keep what
// buildMenus gave them.
void CPlotView::validateMenu(QMenu* menu) const
{
  if (!menu)
    return;
  const PlotMenuContext context = menuContext();
  for (QAction* action : menu->actions()) {
    if (action->isSeparator())
      continue;
    const MenuItemState s = validateMenuItem(static_cast<PlotCommand>(action->data().toInt()), context);
    action->setEnabled(s.enabled);
    // A click on a checkable action has already flipped its tick, so the tick is set from the
    // view's state here. setChecked emits toggled, not triggered, and therefore runs no command.
    if (s.checked)
      action->setChecked(*s.checked);
    if (s.title)
      action->setText(*s.title);
  }
}

void CPlotView::contextMenuEvent(QContextMenuEvent* event)
{
  // Choosing the menu also changes the selection, and menuContext reads the selection. The menu
  // must therefore be validated after this line, not before.
  QMenu* m = menu(menuForPoint(viewPointFromWidget(event->pos(), height())));
  if (!m)
    return;
  validateMenu(m);
  m->exec(event->globalPos());
}

// Common target of the menu actions. None, which marks separators in the item tables, does
// nothing.
void CPlotView::runCommand(PlotCommand command)
{
  switch (command) {
    case PlotCommand::ZoomIn: onZoomIn(); break;
    case PlotCommand::ZoomOut: onZoomOut(); break;
    case PlotCommand::ShowAxisRangePanel: onShowAxisRangePanel(); break;
    case PlotCommand::AxisRangesByDefault: onAxisRangesByDefault(); break;
    case PlotCommand::MaximumAxisRanges: onMaximumAxisRanges(); break;
    case PlotCommand::LabelFontSettings: onLabelFontSettings(); break;
    case PlotCommand::GraduationFontSettings: onGraduationFontSettings(); break;
    case PlotCommand::ToggleShowLogX: onToggleShowLogX(); break;
    case PlotCommand::ToggleShowLogY: onToggleShowLogY(); break;
    case PlotCommand::ShowGrid: onShowGrid(); break;
    case PlotCommand::PrintPlot: onPrintPlot(); break;
    case PlotCommand::OpenNewPlotWindow: onOpenNewPlotWindow(); break;
    case PlotCommand::NormalThickness: onNormalThickness(); break;
    case PlotCommand::DoubleThickness: onDoubleThickness(); break;
    case PlotCommand::TripleThickness: onTripleThickness(); break;
    case PlotCommand::GraphObjectColor: onGraphObjectColor(); break;
    case PlotCommand::CurvesSettingsPanel: onCurvesSettingsPanel(); break;
    case PlotCommand::ExportCurveData: onExportCurveData(); break;
    case PlotCommand::ExportIgorData: onExportIgorData(); break;
    case PlotCommand::IncreasePointSize: onIncreasePointSize(); break;
    case PlotCommand::DecreasePointSize: onDecreasePointSize(); break;
    case PlotCommand::PointsSettingsPanel: onPointsSettingsPanel(); break;
    case PlotCommand::GraphObjectFont: onGraphObjectFont(); break;
    case PlotCommand::None: break;
  }
}

void CPlotView::onShowAxisRangePanel()
{
  ui().showAxisRangePanel(*this);
}

void CPlotView::onAxisRangesByDefault()
{
  // The arguments go as minimum and maximum of X, then minimum and maximum of Y. The four are easy
  // to swap unnoticed, since nothing but their position tells them apart.
  doChangeAxisRanges(mMinX, mMaxX, mMinY, mMaxY);
}

void CPlotView::onMaximumAxisRanges()
{
  doChangeAxisRanges(mMaxMinX, mMaxMaxX, mMaxMinY, mMaxMaxY);
}

// The flag changes before the signal goes out, so a listener that reads the view sees the new
// scale. No undo command is pushed here; running the command again switches back.
void CPlotView::onToggleShowLogX()
{
  mXScale.log = !mXScale.log;
  emit axisPlotChanged(this);
  requestRedraw();
}

void CPlotView::onToggleShowLogY()
{
  mYScale.log = !mYScale.log;
  emit axisPlotChanged(this);
  requestRedraw();
}

void CPlotView::onShowGrid()
{
  mDrawGrid = !mDrawGrid;
  requestRedraw();
  // The grid can be switched from the menu as well, so the container's button has to be told the
  // new state.
  if (mDrawPlotView)
    mDrawPlotView->updateGridButton(mDrawGrid);
}

// Opens for curves only, whereas onPointsSettingsPanel accepts whatever object is selected.
void CPlotView::onCurvesSettingsPanel()
{
  const GraphObjectPtr selected = selectedObject();
  if (selected && dynamic_cast<CGraphCurve*>(selected.get()))
    ui().openCurveSettings(*this, selected);
}

void CPlotView::onPointsSettingsPanel()
{
  if (const GraphObjectPtr selected = selectedObject())
    ui().openPointSettings(*this, selected);
}

void CPlotView::onGraphObjectColor()
{
  // An object without a colour of its own starts the panel at black.
  if (const GraphObjectPtr selected = selectedObject())
    ui().showColorPanel(*this, selected->color().value_or(QColor(Qt::black)));
}

// Called when a press selects an object, so that an open colour panel follows the selection. A
// hidden panel stays hidden, and an object without a colour leaves the panel as it is.
void CPlotView::updateColorPanel()
{
  const GraphObjectPtr selected = selectedObject();
  if (selected && selected->color() && ui().isColorPanelVisible())
    ui().setColorPanelColor(*selected->color());
}

// Colours are taken only while the panel is visible. The change goes straight to the object and
// does not pass through the undo stack.
void CPlotView::changeColor(const QColor& color)
{
  const GraphObjectPtr selected = selectedObject();
  if (!selected || !ui().isColorPanelVisible())
    return;
  selected->setColor(color);
  requestRedraw();
}

void CPlotView::doChangeToolSizeFactor(float factor, const GraphObjectPtr& object)
{
  if (!object)
    return;
  // The stack takes ownership of the command and runs its redo during push, so the new factor is
  // in force when this returns.
  undoStack()->push(new ToolSizeCommand(this, object, ToolSizeCommand::Kind::Set, factor));
}

// The three thickness commands differ only in their number. The factor goes through the undo stack
// first; setSize follows directly on the object.
void CPlotView::onNormalThickness()
{
  if (const GraphObjectPtr o = selectedObject()) {
    doChangeToolSizeFactor(1.0f, o);
    o->setSize(1.0f);
  }
}

void CPlotView::onDoubleThickness()
{
  if (const GraphObjectPtr o = selectedObject()) {
    doChangeToolSizeFactor(2.0f, o);
    o->setSize(2.0f);
  }
}

void CPlotView::onTripleThickness()
{
  if (const GraphObjectPtr o = selectedObject()) {
    doChangeToolSizeFactor(3.0f, o);
    o->setSize(3.0f);
  }
}

// With no object nothing is pushed, so the undo list gets no empty entry. The same holds for the
// decrease.
void CPlotView::doIncreasePointSizeOf(const GraphObjectPtr& object)
{
  if (object)
    undoStack()->push(new ToolSizeCommand(this, object, ToolSizeCommand::Kind::Increase));
}

void CPlotView::doDecreasePointSizeOf(const GraphObjectPtr& object)
{
  if (object)
    undoStack()->push(new ToolSizeCommand(this, object, ToolSizeCommand::Kind::Decrease));
}

void CPlotView::onIncreasePointSize()
{
  doIncreasePointSizeOf(selectedObject());
}

void CPlotView::onDecreasePointSize()
{
  doDecreasePointSizeOf(selectedObject());
}

void CPlotView::onLabelFontSettings()
{
  // 1 stands for the axis labels, 2 for the tick values and 3 for the legends. The number must be
  // set before the panel opens, because openFontPanel picks the starting font by it.
  mEditedFont = 1;
  openFontPanel();
}

void CPlotView::onGraduationFontSettings()
{
  mEditedFont = 2;
  openFontPanel();
}

void CPlotView::onGraphObjectFont()
{
  mEditedFont = 3;
  openFontPanel();
}

void CPlotView::openFontPanel()
{
  const QFont& font = mEditedFont == 2   ? mTicksAttributes.font
                      : mEditedFont == 3 ? mLegendsAttributes.font
                                         : mLabelsAttributes.font;
  ui().showFontPanel(*this, font);
}

// The panel does not say which text it edits: the font goes to the target that the last font
// command left in mEditedFont.
void CPlotView::changeFont(const QFont& font)
{
  doChangeFont(font, mEditedFont);
}

void CPlotView::onExportIgorData()
{
  const GraphObjectPtr selected = selectedObject();
  // dynamic_cast gives null for a null pointer too, so this one test covers both no selection and
  // a selected object that is not a curve.
  if (auto* curve = dynamic_cast<CGraphCurve*>(selected.get()))
    reportIfUnsaved(ui(), *this, curve->exportToIgor(ui().saveFileChooser(*this)));
}

void CPlotView::onExportCurveData()
{
  const GraphObjectPtr selected = selectedObject();
  if (auto* curve = dynamic_cast<CGraphCurve*>(selected.get()))
    reportIfUnsaved(ui(), *this, curve->exportCurveData(ui().saveFileChooser(*this)));
}

bool CPlotView::onPrintPlot()
{
  // The fallback name is stored in the view, so it remains the plot's name after this call.
  if (mPlotName.isEmpty())
    mPlotName = QStringLiteral("plot");
  const auto path = ui().saveFileChooser(*this).chooseSaveFile(mPlotName, QStringLiteral("pdf"));
  // No path was chosen: return false without a report, unlike a failed write, which is reported
  // below.
  if (!path)
    return false;
  const SaveResult result{writePdf(*path) ? SaveOutcome::Saved : SaveOutcome::Failed, *path};
  reportIfUnsaved(ui(), *this, result);
  return static_cast<bool>(result);
}

bool CPlotView::writePdf(const QString& path)
{
  // The page has the size of the view, so drawRect can use its usual coordinates. mIsPrinting is
  // raised just for that one drawing.
  return writeViewPdf(path, QSizeF(width(), height()), [this](QPainter& painter) {
    mIsPrinting = true;
    drawRect(painter);
    mIsPrinting = false;
  });
}

void CPlotView::onOpenNewPlotWindow()
{
  ui().openPlotWindow(copyView());
}

}  // namespace tavol
