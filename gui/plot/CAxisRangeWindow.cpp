/*
 * Runs a floating panel that shows and edits the x and y ranges of the plot in the current main
 * window. The widgets are built on the first call of window(), which also starts following the
 * application's focus. A change of main window ends in setCurrentPlotView(), which remembers the
 * plot's range for Cancel and refreshes the panel. Data then flows two ways: updatePanel() copies
 * the plot's range into the fields and steppers, and onChangeCoordinates() reads the fields back
 * into the plot. Without a plot the controls are disabled and the edit handlers return early.
 */
#include "gui/plot/CAxisRangeWindow.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <limits>

#include "gui/plot/CPlotView.h"
#include "gui/plot/PlotDocument.h"
#include "kaldux/platform/NumberFormat.h"

namespace tavol {

namespace {

const char kFrameKey[] = "AxisPanel";

// The panel's window: its frame is kept between runs.
class AxisPanelFrame : public QWidget {
public:
  AxisPanelFrame() : QWidget(nullptr, Qt::Tool)
  {
    setWindowTitle(QStringLiteral("Axis ranges"));
  }

protected:
  void hideEvent(QHideEvent* event) override
  {
    // Saved at each hide and not at destruction, so the frame is stored however the panel was
    // closed.
    QSettings().setValue(kFrameKey, saveGeometry());
    QWidget::hideEvent(event);
  }
};

QString fieldText(float v)
{
  // Seven significant digits hide the noise of the widening, so 0.1f shows as 0.1. QString::number
  // ignores the user's locale, which keeps the text in the form fieldValue() reads.
  return QString::number(static_cast<double>(v), 'g', 7);
}

// The value a field holds: one finite number in the "C" format that a float can hold, or
// nothing.
std::optional<float> fieldValue(const QLineEdit* field)
{
  double v = 0;
  // The range is tested before the cast because converting a double too large for a float is
  // undefined.
  if (!kaldux::parseNumber(field->text().toStdString(), v) ||
      std::fabs(v) > std::numeric_limits<float>::max())
    return std::nullopt;
  return static_cast<float>(v);
}

}  // namespace

// Picks the stepper increment and the number of tick decimals from the width w of a range. A width
// of 300 is above 200 and gives steps of 10 with no decimals; exactly 1000 is not above 1000 and
// gives 20.
AxisRangeStep axisRangeStep(float w, bool isY)
{
  struct Row {
    float above;
    float increment;
    int decimals;
  };
  static const Row kRows[] = {{1000, 50, 0}, {500, 20, 0}, {200, 10, 0},      {100, 5, 0},
                              {10, 1, 1},    {1, 0.1f, 1}, {0.1f, 0.01f, 2},  {0.01f, 0.001f, 3},
                              {0.001f, 0.0001f, 4}};
  // A y range of -300 gives an increment of -10, so the arrows keep their sense on the reversed
  // axis. A width of 0 matches no row and gives an increment of 0.
  if (isY && !(w > 0)) {
    // a reversed y range steps downwards
    for (const Row& r : kRows)
      if (w < -r.above)
        return {-r.increment, r.decimals};
    return {w, std::nullopt};
  }
  for (const Row& r : kRows)
    if (w > r.above)
      return {r.increment, r.decimals};
  // Very narrow ranges step by their whole width, and the missing decimals tell updatePanel() to
  // leave the tick digits alone.
  return {w, std::nullopt};
}

QRect axisPanelFrameBeside(const QRect& mainFrame, const QRect& panelFrame)
{
  // 10 points right of the main window; lower edges 10 points apart, the panel's higher
  const int left = mainFrame.x() + mainFrame.width() + 10;
  const int bottom = mainFrame.y() + mainFrame.height() - 10;
  // A main frame at (100, 100) of 800 by 600 puts a panel 300 high at x = 910, with its lower edge
  // at 690 and its top at 390.
  return QRect(left, bottom - panelFrame.height(), panelFrame.width(), panelFrame.height());
}

CAxisRangeWindow* CAxisRangeWindow::sharedAxisRangeWindowCtroller()
{
  // Created at the first call and not deleted at exit, so its widgets are not torn down after the
  // application object has gone.
  static CAxisRangeWindow* const shared = new CAxisRangeWindow;
  return shared;
}

CAxisRangeWindow::CAxisRangeWindow(QObject* parent) : QObject(parent) {}

CAxisRangeWindow::~CAxisRangeWindow()
{
  // The panel has no parent widget that would delete it; its fields and buttons are its children
  // and go with it.
  delete mWindow.data();
}

QWidget* CAxisRangeWindow::window()
{
  if (!mWindow)
    windowDidLoad();
  return mWindow;
}

// Builds the panel once, then hooks it to the focus changes. The Edge values serve as grid row, as
// index into the names and as index into the field and stepper arrays, so their order must stay X
// min, X max, Y min, Y max.
void CAxisRangeWindow::windowDidLoad()
{
  auto* frame = new AxisPanelFrame;
  auto* grid = new QGridLayout;
  static const char* const kNames[] = {"X min", "X max", "Y min", "Y max"};
  for (int e = XMin; e <= YMax; ++e) {
    const Edge edge = static_cast<Edge>(e);
    auto* field = new QLineEdit(frame);
    field->setAlignment(Qt::AlignRight);
    // Return in one field applies all four, since onChangeCoordinates() reads every field.
    connect(field, &QLineEdit::returnPressed, this, &CAxisRangeWindow::onChangeCoordinates);
    auto* stepper = new StepperArrows(frame);
    connect(stepper, &StepperArrows::stepped, this,
            [this, edge](int direction) { onStep(edge, direction); });
    grid->addWidget(new QLabel(QString::fromLatin1(kNames[e]), frame), e, 0);
    grid->addWidget(field, e, 1);
    grid->addWidget(stepper, e, 2);
    mFields[e] = field;
    mStepperWidgets[e] = stepper;
  }
  mUseMaxButton = new QPushButton(QStringLiteral("Maximum ranges"), frame);
  mUseDefaultButton = new QPushButton(QStringLiteral("Default ranges"), frame);
  mCancelButton = new QPushButton(QStringLiteral("Cancel"), frame);
  mOKButton = new QPushButton(QStringLiteral("OK"), frame);
  connect(mUseMaxButton, &QPushButton::clicked, this, &CAxisRangeWindow::onUseMaximumRangeValues);
  connect(mUseDefaultButton, &QPushButton::clicked, this,
          &CAxisRangeWindow::onUseDefaultRangeValues);
  connect(mCancelButton, &QPushButton::clicked, this, &CAxisRangeWindow::onCancelButton);
  connect(mOKButton, &QPushButton::clicked, this, &CAxisRangeWindow::onOKButton);
  auto* ranges = new QHBoxLayout;
  ranges->addWidget(mUseMaxButton);
  ranges->addWidget(mUseDefaultButton);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(mCancelButton);
  buttons->addWidget(mOKButton);
  mMessage = new QLabel(frame);
  mMessage->setWordWrap(true);
  mMessage->hide();
  auto* layout = new QVBoxLayout(frame);
  layout->addLayout(grid);
  layout->addWidget(mMessage);
  layout->addLayout(ranges);
  layout->addLayout(buttons);
  const QByteArray saved = QSettings().value(kFrameKey).toByteArray();
  if (!saved.isEmpty())
    frame->restoreGeometry(saved);
  // Set before mainWindowChanged() below, because moving and filling the panel are skipped while
  // mWindow is null.
  mWindow = frame;

  // the panel follows the application's main window: the one that was active last, other
  // than the panel and the dialogs; the current one counts as just become main
  QWidget* main = QApplication::activeWindow() != frame ? QApplication::activeWindow() : nullptr;
  mainWindowChanged(main);
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    connect(app, &QGuiApplication::focusWindowChanged, this,
            &CAxisRangeWindow::followFocusWindow);
}

void CAxisRangeWindow::followFocusWindow()
{
  // No active window means that the application has lost the focus; the panel then keeps its plot.
  QWidget* active = QApplication::activeWindow();
  // Qt::Popup consists of several bits, one of them shared by all window types, so the masked
  // value is compared whole; a test for non-zero would reject ordinary windows too.
  if (!active || active == mWindow || (active->windowFlags() & Qt::Popup) == Qt::Popup ||
      active->windowType() == Qt::Dialog || active->windowType() == Qt::Tool)
    return;  // the panel itself, a menu or a dialog does not change the main window
  // Coming back from the panel to the same window must not count as a change: that would replace
  // the range kept for Cancel and move the panel.
  if (active != mMainWindow)
    mainWindowChanged(active);
}

void CAxisRangeWindow::mainWindowChanged(QWidget* window)
{
  mMainWindow = window;
  setCurrentPlotWindow(window);
  // The panel moves only beside a window that offers a plot, which overrides the restored
  // position; otherwise it stays where it is.
  if (mPlotView && mWindow)
    mWindow->move(axisPanelFrameBeside(window->frameGeometry(), mWindow->frameGeometry())
                      .topLeft());
}

void CAxisRangeWindow::setCurrentPlotWindow(QWidget* window)
{
  setCurrentPlotView(plotOfferedBy(window));
}

void CAxisRangeWindow::mainWindowResigned()
{
  setCurrentPlotView(nullptr);
}

void CAxisRangeWindow::showWindow()
{
  QWidget* w = window();
  w->show();
  w->raise();
}

bool CAxisRangeWindow::isVisible() const
{
  return mWindow && mWindow->isVisible();
}

void CAxisRangeWindow::setCurrentPlotView(CPlotView* view)
{
  // Dropped first, or the previous plot would go on refreshing the panel.
  disconnect(mRangeConnection);
  mPlotView = view;
  // The plot can be set before the panel is built, when there is no message label yet.
  if (mMessage) {
    mMessage->clear();
    mMessage->hide();
  }
  if (view) {
    // Taken once, when the plot becomes current. Later edits do not touch these values, so
    // onCancelButton() goes back to this range.
    view->getXYRange(mOldXmin, mOldXmax, mOldYmin, mOldYmax);
    mRangeConnection = connect(view, &CPlotView::axisRangePanelUpdateRequested, this, [this] {
      if (isVisible())
        updatePanel();
    });
  }
  updatePanel();
}

// The fields and buttons must exist: updatePanel() calls this only after checking mWindow.
void CAxisRangeWindow::setControlsEnabled(bool enabled)
{
  for (QLineEdit* f : mFields)
    f->setEnabled(enabled);
  for (QWidget* s : mStepperWidgets)
    s->setEnabled(enabled);
  for (QPushButton* b : {mUseDefaultButton, mOKButton, mCancelButton, mUseMaxButton})
    b->setEnabled(enabled);
}

bool CAxisRangeWindow::controlsEnabled() const
{
  if (!mWindow)
    return false;
  bool all = true;
  for (QLineEdit* f : mFields)
    all = all && f->isEnabled();
  for (QWidget* s : mStepperWidgets)
    all = all && s->isEnabled();
  for (QPushButton* b : {mUseDefaultButton, mOKButton, mCancelButton, mUseMaxButton})
    all = all && b->isEnabled();
  return all;
}

void CAxisRangeWindow::updatePanel()
{
  if (!mWindow)
    return;
  if (!mPlotView) {
    setControlsEnabled(false);
    return;
  }
  setControlsEnabled(true);
  float range[4] = {0, 0, 0, 0};
  mPlotView->getXYRange(range[XMin], range[XMax], range[YMin], range[YMax]);
  const AxisRangeStep x = axisRangeStep(range[XMax] - range[XMin], false);
  const AxisRangeStep y = axisRangeStep(range[YMax] - range[YMin], true);
  // The digits go to the plot, not to the fields, so refreshing the panel also sets how the axis
  // ticks are written.
  if (x.decimals)
    mPlotView->setMXTicksDigits(*x.decimals);
  if (y.decimals)
    mPlotView->setMYTicksDigits(*y.decimals);
  mSteppers[XMin].increment = mSteppers[XMax].increment = x.increment;
  mSteppers[YMin].increment = mSteppers[YMax].increment = y.increment;
  for (int e = XMin; e <= YMax; ++e) {
    mFields[e]->setText(fieldText(range[e]));
    // The stepper's value is held within its own limits, while the field above shows the plot's
    // value as it is.
    mSteppers[e].value = std::clamp(range[e], mSteppers[e].minimum, mSteppers[e].maximum);
  }
}

void CAxisRangeWindow::onStep(Edge edge, int direction)
{
  if (!mPlotView)
    return;
  mSteppers[edge].step(direction);
  mFields[edge]->setText(fieldText(mSteppers[edge].value));
  // Goes through the same path as typing, so a step also applies whatever the other three fields
  // hold.
  onChangeCoordinates();
}

// Applies all four fields to the plot and returns true only when each held a number. The order of
// the ends is not checked here: a Y min above Y max is handed on as typed.
bool CAxisRangeWindow::onChangeCoordinates()
{
  if (!mPlotView || !mWindow)
    return false;
  static const char* const kNames[] = {"X min", "X max", "Y min", "Y max"};
  float range[4] = {0, 0, 0, 0};
  // Starting from the plot's own range is what lets a refused field keep its value while the
  // others are applied.
  mPlotView->getXYRange(range[XMin], range[XMax], range[YMin], range[YMax]);
  QStringList refused;
  for (int e = XMin; e <= YMax; ++e) {
    if (const std::optional<float> v = fieldValue(mFields[e])) {
      range[e] = *v;
    } else {
      // a field that holds no number keeps the plot's value
      refused << QStringLiteral("%1 \"%2\"").arg(QLatin1String(kNames[e]), mFields[e]->text());
      mFields[e]->setText(fieldText(range[e]));
    }
  }
  mMessage->setText(refused.isEmpty()
                        ? QString()
                        : QStringLiteral("Not a number: %1; the previous value is kept (write "
                                         "numbers with a decimal point, such as 1.5 or 2e3).")
                              .arg(refused.join(QStringLiteral(", "))));
  mMessage->setVisible(!refused.isEmpty());
  mPlotView->setXYRange(range[XMin], range[XMax], range[YMin], range[YMax]);
  mPlotView->requestRedraw();
  return refused.isEmpty();
}

void CAxisRangeWindow::onOKButton()
{
  // with a refused value the panel stays open, showing why
  if (onChangeCoordinates() && mWindow)
    mWindow->hide();
}

void CAxisRangeWindow::onCancelButton()
{
  // The plot may be gone by now; the panel is hidden in either case.
  if (mPlotView) {
    mPlotView->setXYRange(mOldXmin, mOldXmax, mOldYmin, mOldYmax);
    mPlotView->requestRedraw();
  }
  if (mWindow)
    mWindow->hide();
}

void CAxisRangeWindow::onUseMaximumRangeValues()
{
  if (!mPlotView)
    return;
  mPlotView->onMaximumAxisRanges();
  // The plot chooses the new range itself, so it has to be read back for the fields and steppers
  // to match.
  updatePanel();
}

void CAxisRangeWindow::onUseDefaultRangeValues()
{
  if (!mPlotView)
    return;
  mPlotView->onAxisRangesByDefault();
  updatePanel();
}

}  // namespace tavol
