/*
 * Builds the widget around one plot view: it draws the button icons, places the parts, and passes
 * clicks to the view and the view's reports back to the controls. A view is handed in first
 * through setPlotView or installPlotView, then installButtons adds the row, since it does nothing
 * without a view. Each resize runs layOut, where containerLayout computes the frames with y up and
 * widgetRectFromView flips them for Qt. The view is held by a QPointer, so clicks and layout skip
 * it once it has been deleted.
 */
#include "gui/plot/CDrawPlotView.h"

#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "gui/common/WindowMenu.h"
#include "gui/plot/CPlotView.h"

namespace tavol {

namespace {

// The pictures of the five buttons, drawn rather than loaded.
QIcon buttonImage(const QString& name)
{
  // A name that matches none of the branches leaves the pixmap transparent, so the button gets a
  // blank icon.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.5));
  if (name == "biggerUp" || name == "smallerUp") {
    p.drawEllipse(QRectF(2, 2, 9, 9));
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    p.drawLine(QPointF(4.5, 6.5), QPointF(8.5, 6.5));
    if (name == "biggerUp")
      p.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 8.5));
  } else if (name == "grid") {
    p.setPen(QPen(Qt::black, 1));
    for (double v : {2.5, 7.5, 12.5}) {
      p.drawLine(QPointF(v, 1), QPointF(v, 15));
      p.drawLine(QPointF(1, v), QPointF(15, v));
    }
  } else if (name == "resetOff") {
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock: this
    // arc starts at the top, (8, 3), and sweeps 270 degrees. The two lines meet at that start and
    // form the arrowhead.
    p.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
    p.drawLine(QPointF(8, 3), QPointF(11, 1));
    p.drawLine(QPointF(8, 3), QPointF(11, 5));
  } else if (name == "axis") {
    p.drawLine(QPointF(3, 1), QPointF(3, 13));
    p.drawLine(QPointF(3, 13), QPointF(15, 13));
    p.setPen(QPen(Qt::black, 1));
    for (double v : {6.0, 9.0, 12.0}) {
      p.drawLine(QPointF(v, 13), QPointF(v, 15));
      p.drawLine(QPointF(1, 13 - (v - 3)), QPointF(3, 13 - (v - 3)));
    }
  }
  return QIcon(pixmap);
}

}  // namespace

// The columns start 26 apart whatever s is, so a side of 22 leaves gaps of 4. For 400 by 300 the
// buttons start at x = 0, 26, 52, 78 and 104, the status line runs from x = 130 to 400, and the
// plot gets y = 25 and height 275.
ContainerLayout containerLayout(const QRectF& b, float s)
{
  ContainerLayout l;
  l.zoomIn = QRectF(b.x(), b.y(), s, s);
  l.zoomOut = QRectF(b.x() + 26, b.y(), s, s);
  l.grid = QRectF(b.x() + 52, b.y(), s, s);
  l.reset = QRectF(b.x() + 78, b.y(), s, s);
  l.axis = QRectF(b.x() + 104, b.y(), s, s);
  l.status = QRectF(b.x() + 130, b.y(), b.width() - 130, s);
  l.plot = QRectF(b.x(), b.y() + s + 3, b.width(), b.height() - s - 3);
  return l;
}

// The upper edge, y + height, becomes the widget's y: in a parent 300 high, a button at y = 0 with
// height 22 lands at 300 - 0 - 22 = 278. A container narrower than 130 gives the status line a
// negative width, which normalized() makes non-negative.
QRect widgetRectFromView(const QRectF& r, int parentHeight)
{
  return QRectF(r.x(), parentHeight - r.y() - r.height(), r.width(), r.height())
      .toAlignedRect()
      .normalized();
}

CDrawPlotView::CDrawPlotView(const QRect& frame, QWidget* parent) : QWidget(parent)
{
  setGeometry(frame);
}

// The view is a child widget that the QWidget destructor deletes after this body, so its link back
// to the container is cleared while the container is still whole.
CDrawPlotView::~CDrawPlotView()
{
  if (mPlotView)
    mPlotView->setDrawPlotView(nullptr);
}

void CDrawPlotView::setPlotView(CPlotView* view)
{
  if (!view)
    return;
  view->setParent(this);
  view->setGeometry(rect());
  mPlotView = view;
  view->setDrawPlotView(this);
  // Changing the parent hides a widget, so it has to be shown again.
  view->show();
}

void CDrawPlotView::installPlotView(CPlotView* view)
{
  if (!view)
    return;
  // Read before setParent, which moves the widget to (0, 0) of its new parent. The restored frame
  // lasts until the next layOut.
  const QRect frame = view->geometry();
  view->setParent(this);
  view->setGeometry(frame);
  mPlotView = view;
  view->setDrawPlotView(this);
  view->show();
}

QToolButton* CDrawPlotView::makeButton(const QString& image, void (CPlotView::*action)())
{
  auto* button = new QToolButton(this);
  button->setIcon(buttonImage(image));
  button->setIconSize(QSize(16, 16));
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // The view is looked up at each click, so the buttons act on whichever view is current and do
  // nothing when there is none.
  connect(button, &QToolButton::clicked, this, [this, action] {
    if (mPlotView)
      (mPlotView.data()->*action)();
  });
  button->show();
  return button;
}

void CDrawPlotView::installButtons()
{
  if (mHasButtons || !mPlotView)
    return;
  mZoomInButton = makeButton(QStringLiteral("biggerUp"), &CPlotView::onZoomIn);
  mZoomOutButton = makeButton(QStringLiteral("smallerUp"), &CPlotView::onZoomOut);
  mGridButton = makeButton(QStringLiteral("grid"), &CPlotView::onShowGrid);
  mGridButton->setCheckable(true);
  mResetButton = makeButton(QStringLiteral("resetOff"), &CPlotView::onAxisRangesByDefault);
  mResetButton->setToolTip(QStringLiteral("To return to the axis ranges by default"));
  mAxisButton = makeButton(QStringLiteral("axis"), &CPlotView::onShowAxisRangePanel);
  mAxisButton->setToolTip(QStringLiteral("To set the axes ranges"));
  mStatusMessage = new QLineEdit(this);
  mStatusMessage->setReadOnly(true);
  mStatusMessage->setAlignment(Qt::AlignLeft);
  mStatusMessage->setToolTip(QStringLiteral("The status bar"));
  mStatusMessage->show();
  // Must be set before layOut, which places the buttons only when this flag is on.
  mHasButtons = true;
  layOut();
}

void CDrawPlotView::layOut()
{
  const int h = height();
  const ContainerLayout l = containerLayout(QRectF(0, 0, width(), h), mButtonOffsety);
  if (mHasButtons) {
    mZoomInButton->setGeometry(widgetRectFromView(l.zoomIn, h));
    mZoomOutButton->setGeometry(widgetRectFromView(l.zoomOut, h));
    mGridButton->setGeometry(widgetRectFromView(l.grid, h));
    mResetButton->setGeometry(widgetRectFromView(l.reset, h));
    mAxisButton->setGeometry(widgetRectFromView(l.axis, h));
    mStatusMessage->setGeometry(widgetRectFromView(l.status, h));
    if (mPlotView)
      mPlotView->setGeometry(widgetRectFromView(l.plot, h));
  } else if (mPlotView) {
    mPlotView->setGeometry(rect());
  }
}

void CDrawPlotView::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  layOut();
}

void CDrawPlotView::setEnabledZoomingControls(bool enabled)
{
  if (!mHasButtons)
    return;
  mZoomInButton->setEnabled(enabled);
  mZoomOutButton->setEnabled(enabled);
  mZoomInButton->setToolTip(enabled ? kZoomInTip : kZoomDisabledTip);
  mZoomOutButton->setToolTip(enabled ? kZoomOutTip : kZoomDisabledTip);
}

// setChecked does not emit clicked, so reporting the grid state here does not run onShowGrid
// again.
void CDrawPlotView::updateGridButton(bool on)
{
  if (mHasButtons)
    mGridButton->setChecked(on);
}

void CDrawPlotView::setStatusMessage(const QString& text)
{
  if (mHasButtons)
    mStatusMessage->setText(text);
}

QWidget* openPlotInNewWindow(std::unique_ptr<CPlotView> view)
{
  auto* window = new QWidget(nullptr, Qt::Window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setAttribute(Qt::WA_ShowWithoutActivating);
  window->resize(400, 300);
  auto* container = new CDrawPlotView(QRect(0, 0, 400, 300), window);
  // Ownership passes from the unique_ptr to Qt's parent chain: closing the window deletes it, and
  // the container and the view with it.
  container->installPlotView(view.release());
  container->installButtons();
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(container);
  installWindowMenu(window);
  window->show();
  return window;
}

}  // namespace tavol
