/*
 * Draws a bar plot from data held in members and offers a context menu and a stepper to alter it.
 * Painting on screen, rendering to an image and writing a PDF all go through drawRect, which
 * computes a fresh layout from the current members and hands it to the title, axis and series
 * steps. Menu actions are routed by runCommand to handlers that change one member and ask for a
 * repaint, or that export. The drawing steps expect a painter whose origin is the lower-left
 * corner with y upwards.
 */
#include "gui/plot/CBarPlotView.h"

#include <QContextMenuEvent>
#include <QPaintEvent>

#include "gui/plot/CurveExport.h"
#include "gui/plot/PlotPainter.h"
#include "gui/plot/PlotViewUi.h"
#include "gui/plot/ViewPdf.h"

namespace tavol {

namespace {

const QColor kGridGray(128, 128, 128);

// Centred path; addEllipse takes radii, so a diameter of 10 passes 5 for both.
QPainterPath circle(const QPointF& centre, double diameter)
{
  QPainterPath p;
  p.addEllipse(centre, diameter / 2, diameter / 2);
  return p;
}

}  // namespace

// Command::None marks a separator: buildMenu tests the command, not the empty title.
std::vector<CBarPlotView::MenuItem> CBarPlotView::menuItems()
{
  return {
      {QStringLiteral("Logarithmic scale"), Command::ToggleScale},
      {QStringLiteral("Hide grid"), Command::ToggleGrid},
      {QString(), Command::None},
      {QStringLiteral("Bars"), Command::SetBars},
      {QStringLiteral("Lines"), Command::SetLines},
      {QStringLiteral("Lines and markers"), Command::SetLinesMarkers},
      {QString(), Command::None},
      {QStringLiteral("Save as PDF..."), Command::PrintPlot},
      {QStringLiteral("Export to Igor..."), Command::ExportToIgor},
  };
}

// A toggle's title names what choosing it will do, so it is the opposite of the present state:
// with the grid shown it reads "Hide grid". A field left unset means the item has no such
// property, and validateMenu then leaves that part of the action alone.
CBarPlotView::MenuItemState CBarPlotView::validateMenuItem(Command command) const
{
  MenuItemState s;
  switch (command) {
    case Command::ToggleScale:
      s.title = mLogarithmic ? QStringLiteral("Set linear scale")
                             : QStringLiteral("Set logarithmic scale");
      break;
    case Command::ToggleGrid:
      s.title = mShowGrid ? QStringLiteral("Hide grid") : QStringLiteral("Show grid");
      break;
    case Command::SetBars:
      s.checked = mMode == Mode::Bars;
      break;
    case Command::SetLines:
      s.checked = mMode == Mode::Lines;
      break;
    case Command::SetLinesMarkers:
      s.checked = mMode == Mode::LinesAndMarkers;
      break;
    default:
      break;
  }
  return s;
}

CBarPlotView::CBarPlotView(const QRect& frame, QWidget* parent) : QWidget(parent)
{
  setGeometry(frame);
  buildMenu();
  // in the upper-left corner (30 points high from the top of the frame)
  mStepperArrows = new StepperArrows(this);
  // Widget coordinates, with y downwards, so 0 is the top edge here, unlike in the drawing code.
  mStepperArrows->setGeometry(1, 0, 20, 30);
  connect(mStepperArrows, &StepperArrows::stepped, this, &CBarPlotView::onStepYmax);
}

CBarPlotView::~CBarPlotView() = default;

void CBarPlotView::buildMenu()
{
  mPlotMenu = std::make_unique<QMenu>(QStringLiteral("Barplot"));
  for (const MenuItem& item : menuItems()) {
    if (item.command == Command::None) {
      mPlotMenu->addSeparator();
      continue;
    }
    QAction* action = mPlotMenu->addAction(item.title);
    action->setData(static_cast<int>(item.command));
    // Asks whether a check state exists, not whether it is true: an unselected mode yields false,
    // yet its item must still be checkable.
    action->setCheckable(validateMenuItem(item.command).checked.has_value());
    // Copied because the lambda runs long after the temporary item list of this loop is gone.
    const Command command = item.command;
    connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
  }
  connect(mPlotMenu.get(), &QMenu::aboutToShow, this, &CBarPlotView::validateMenu);
}

void CBarPlotView::validateMenu()
{
  for (QAction* action : mPlotMenu->actions()) {
    if (action->isSeparator())
      continue;
    const MenuItemState s = validateMenuItem(static_cast<Command>(action->data().toInt()));
    action->setEnabled(true);
    if (s.title)
      action->setText(*s.title);
    // setChecked emits toggled but not triggered, so refreshing the marks does not run the mode
    // commands.
    if (s.checked)
      action->setChecked(*s.checked);
  }
}

void CBarPlotView::contextMenuEvent(QContextMenuEvent* event)
{
  validateMenu();
  mPlotMenu->exec(event->globalPos());
}

void CBarPlotView::runCommand(Command command)
{
  switch (command) {
    case Command::ToggleScale: onToggleScale(); break;
    case Command::ToggleGrid: onToggleGrid(); break;
    case Command::SetBars: onSetBars(); break;
    case Command::SetLines: onSetLines(); break;
    case Command::SetLinesMarkers: onSetLinesMarkers(); break;
    case Command::PrintPlot: onPrintPlot(); break;
    case Command::ExportToIgor: onExportToIgor(); break;
    case Command::None: break;
  }
}

void CBarPlotView::setReferenceLabels(const QStringList& labels, std::vector<double> values)
{
  mReferenceLabels = labels;
  mReferenceValues = std::move(values);
}

// The stepper holds its own copy of the range, so both are set together; otherwise the next step
// would work within the old bounds.
void CBarPlotView::setMinimumMaximum(float minimum, float maximum)
{
  mMinimum = minimum;
  mMaximum = maximum;
  mStepper.minimum = minimum;
  mStepper.maximum = maximum;
  // the stepper moves the top from where it is: a first step must not jump to its old value
  mStepper.value = maximum;
}

void CBarPlotView::setLabels(const QString& xTitle, const QString& yTitle)
{
  mXLabel = CAttributedText(xTitle, systemFontAttributes());
  mYLabel = CAttributedText(yTitle, systemFontAttributes());
}

void CBarPlotView::onToggleScale()
{
  mLogarithmic = !mLogarithmic;
  update();
}

void CBarPlotView::onToggleGrid()
{
  mShowGrid = !mShowGrid;
  update();
}

void CBarPlotView::onSetBars()
{
  mMode = Mode::Bars;
  update();
}

void CBarPlotView::onSetLines()
{
  mMode = Mode::Lines;
  update();
}

void CBarPlotView::onSetLinesMarkers()
{
  mMode = Mode::LinesAndMarkers;
  update();
}

// Moves only the top of the axis. The layout reads mMaximum, not the stepper, so the new value has
// to be copied over before the repaint.
void CBarPlotView::onStepYmax(int direction)
{
  mStepper.step(direction);
  mMaximum = mStepper.value;
  update();
}

// Looked up at each call, so passing null to setUi returns the view to the application's object.
ExportUi& CBarPlotView::ui() const
{
  return mUi ? *mUi : applicationPlotViewUi();
}

// A cancelled chooser returns before anything is hidden or reported. After that point there is no
// early return, so the stepper hidden for the writing is shown again whether or not the file was
// written.
bool CBarPlotView::onPrintPlot()
{
  const QString name = mPlotName.isEmpty() ? QStringLiteral("plot") : mPlotName;
  const auto path = ui().saveFileChooser(*this).chooseSaveFile(name, QStringLiteral("pdf"));
  if (!path)
    return false;
  mStepperArrows->hide();
  QString reason;
  const bool written = writeViewPdf(
      *path, QSizeF(width(), height()), [this](QPainter& painter) { drawRect(painter); }, &reason);
  mStepperArrows->show();
  const SaveResult result{written ? SaveOutcome::Saved : SaveOutcome::Failed, *path, reason};
  reportIfUnsaved(ui(), *this, result);
  return written;
}

void CBarPlotView::onExportToIgor()
{
  // The same number goes into the proposed name and the text, the first being data0.itx; it is
  // raised only afterwards, so a failed or cancelled export uses it again.
  const SaveResult result =
      saveTextAs(ui().saveFileChooser(*this), QStringLiteral("data%1.itx").arg(mIgorIndex),
                 QStringLiteral("itx"), barPlotIgorText(mValues, mLabels, mIgorIndex));
  if (result)
    ++mIgorIndex;
  reportIfUnsaved(ui(), *this, result);
}

BarPlotData CBarPlotView::data() const
{
  BarPlotData d;
  d.width = static_cast<float>(width());
  d.height = static_cast<float>(height());
  d.marginLeft = mMarginLeft;
  d.marginBottom = mMarginBottom;
  d.marginTop = mMarginTop;
  d.marginRight = mMarginRight;
  d.maximum = mMaximum;
  d.minimum = mMinimum;
  d.sepBarRatio = mSepBarRatio;
  d.logarithmic = mLogarithmic;
  d.showGrid = mShowGrid;
  // The layout receives the mode as a number, so the enumerators' values matter to it and not just
  // their names.
  d.mode = static_cast<int>(mMode);
  d.values = mValues;
  d.labels = mLabels;
  d.referenceLabels = mReferenceLabels;
  d.referenceValues = mReferenceValues;
  return d;
}

// Nothing is cached: changed data shows at the next paint without any invalidation, and each call
// pays for a full computation.
std::optional<BarPlotLayout> CBarPlotView::layout() const
{
  return layoutBarPlot(data());
}

void CBarPlotView::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  beginViewCoordinates(painter, height());
  drawRect(painter);
}

QImage CBarPlotView::renderToImage()
{
  return renderViewImage(size(), [this](QPainter& painter) { drawRect(painter); });
}

// The white ground is filled first, so when there is no layout the result is a blank page and not
// leftover pixels. Saving and restoring keeps the caller's painter state unchanged.
void CBarPlotView::drawRect(QPainter& painter)
{
  painter.save();
  fillRect(painter, QRectF(0, 0, width(), height()), Qt::white);
  if (const std::optional<BarPlotLayout> l = layout()) {
    drawTitles(painter, *l);
    drawAxes(painter, *l);
    drawSeries(painter, *l);
  }
  painter.restore();
}

void CBarPlotView::drawTitles(QPainter& painter, const BarPlotLayout& l)
{
  if (mXLabel) {
    const QSizeF size = mXLabel->size();
    drawTextAt(painter, QPointF(l.slotsLeft + l.plotWidth / 2 - size.width() / 2, 5),
               mXLabel->text, mXLabel->effectiveFont(), mXLabel->effectiveColor());
  }
  if (mYLabel) {
    // reading upwards, its lines from x = 5 to 5 + its height, centred on the plot area
    const QSizeF size = mYLabel->size();
    // In the turned frame the first coordinate runs up the view and the second runs to the left,
    // hence the minus sign. A title 16 high is placed at -21 and covers x from 5 to 21.
    drawTextTurnedUp(painter,
                     QPointF(mMarginBottom + l.plotHeight / 2 - size.width() / 2,
                             -5 - size.height()),
                     mYLabel->text, mYLabel->effectiveFont(), mYLabel->effectiveColor());
  }
}

void CBarPlotView::drawAxes(QPainter& painter, const BarPlotLayout& l)
{
  const QFont& font = mTicksAttributes.font;
  const float w = static_cast<float>(width());
  const float h = static_cast<float>(height());
  for (const BarPlotLayout::CategoryLabel& c : l.categoryLabels) {
    // The index refers to mLabels, so the layout must come from the current labels; drawRect
    // computes it just before this call.
    const QString& text = mLabels[c.index];
    drawTextAt(painter, QPointF(c.centreX - measureText(text, font).width() / 2, mMarginBottom - 18),
               text, font);
  }

  // With the left margin of 20 the axis stands at x = 55, its ticks run from 50 to 55 and the
  // value labels start at 20, which leaves them 30 points before the ticks.
  const float axisX = mMarginLeft + 35;
  QPainterPath axes;
  axes.moveTo(axisX, mMarginBottom);
  axes.lineTo(axisX, h - mMarginTop + 10);
  axes.moveTo(axisX, mMarginBottom);
  axes.lineTo(w - mMarginRight + 5, mMarginBottom);
  // The grid is collected in separate paths because it is stroked in gray after the black axes.
  QPainterPath horizontalGrid, verticalGrid;
  for (float x : l.slotTicks) {
    if (mShowGrid) {
      verticalGrid.moveTo(x, mMarginBottom);
      verticalGrid.lineTo(x, h - mMarginTop);
    }
    axes.moveTo(x, mMarginBottom);
    axes.lineTo(x, mMarginBottom - 5);
  }
  for (const BarValueTick& t : l.valueTicks) {
    axes.moveTo(mMarginLeft + 30, t.y);
    axes.lineTo(axisX, t.y);
    drawTextAt(painter, QPointF(mMarginLeft, t.y), t.label, font);
    if (mShowGrid) {
      // Starts 5 points right of the axis, so the gray lines stroked later do not cross it.
      horizontalGrid.moveTo(mMarginLeft + 40, t.y);
      horizontalGrid.lineTo(w - mMarginRight + 5, t.y);
    }
  }
  setCurrentColor(painter, Qt::black);
  strokePath(painter, axes, 1.0);
  if (mShowGrid) {
    setCurrentColor(painter, kGridGray);
    strokePath(painter, horizontalGrid, 1.0);
    strokePath(painter, verticalGrid, 1.0);
  }
}

// A slot that is not drawn adds no point, so the line joins its neighbours directly: with slots 0
// and 2 drawn and 1 not, it runs straight from 0 to 2.
void CBarPlotView::drawSeries(QPainter& painter, const BarPlotLayout& l)
{
  QPainterPath line;
  bool started = false;
  for (const BarPlotLayout::Slot& slot : l.series) {
    if (slot.drawn) {
      if (mMode == Mode::Bars) {
        fillRect(painter, slot.bar, Qt::red);
        frameRectInside(painter, slot.bar, Qt::black);
      } else {
        if (started) {
          line.lineTo(slot.point);
        } else {
          // The first drawn point must open the path; lineTo on an empty path would add a line
          // from the origin.
          line.moveTo(slot.point);
          started = true;
        }
        if (mMode == Mode::LinesAndMarkers) {
          const QPainterPath marker = circle(slot.point, 10);
          setCurrentColor(painter, Qt::white);
          fillPath(painter, marker);
          setCurrentColor(painter, Qt::blue);
          strokePath(painter, marker, 1.0);
        }
      }
    }
    // Independent of slot.drawn, so a category without a drawn value can still show its reference
    // marker.
    if (slot.reference) {
      setCurrentColor(painter, Qt::black);
      fillPath(painter, circle(*slot.reference, 10));
    }
  }
  if (mMode != Mode::Bars) {
    setCurrentColor(painter, Qt::blue);
    strokePath(painter, line, 1.0);  // over the markers
  }
}

}  // namespace tavol
