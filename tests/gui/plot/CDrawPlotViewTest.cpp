/*
 * Checks the container that places a row of buttons and a status line under a plot view. The
 * layout is computed from the container's size alone in coordinates that grow upward, then turned
 * into widget rectangles, and it is applied again on a resize. Clicks on the buttons act on the
 * view, while the view's zoom rectangle decides whether the zoom buttons are enabled. The last
 * test opens a copied view in a window of its own.
 */
#include <gtest/gtest.h>

#include "gui/plot/CDrawPlotView.h"
#include "gui/plot/CPlotView.h"

using namespace tavol;

// Buttons are 22 wide with gaps of 4, so they start at 0, 26, 52, 78 and 104. The status line
// starts at 130 and takes the rest of the width: 500 - 130 = 370. The plot starts at 25, 3 above
// the row, and gets 300 - 25 = 275 of the height.
TEST(CDrawPlotView, LayoutFromTheContainerSize)
{
  const ContainerLayout l = containerLayout(QRectF(0, 0, 500, 300));
  EXPECT_EQ(l.zoomIn, QRectF(0, 0, 22, 22));
  EXPECT_EQ(l.zoomOut, QRectF(26, 0, 22, 22));
  EXPECT_EQ(l.grid, QRectF(52, 0, 22, 22));
  EXPECT_EQ(l.reset, QRectF(78, 0, 22, 22));
  EXPECT_EQ(l.axis, QRectF(104, 0, 22, 22));
  EXPECT_EQ(l.status, QRectF(130, 0, 370, 22));
  EXPECT_EQ(l.plot, QRectF(0, 25, 500, 275));
  const ContainerLayout wider = containerLayout(QRectF(0, 0, 600, 300));
  EXPECT_EQ(wider.status.width(), 470);
  EXPECT_EQ(wider.plot.width(), 600);
  EXPECT_EQ(wider.axis, l.axis) << "the buttons do not move";
  // the row runs along the bottom edge of the widget
  EXPECT_EQ(widgetRectFromView(l.zoomIn, 300), QRect(0, 278, 22, 22));
  // Widget y grows downward, so the top is the height minus the rectangle's far edge: 300 - (0 +
  // 22) = 278 for the button, 300 - (25 + 275) = 0 for the plot.
  EXPECT_EQ(widgetRectFromView(l.plot, 300), QRect(0, 0, 500, 275));
}

TEST(CDrawPlotView, ButtonsStatusAndResizing)
{
  CDrawPlotView container(QRect(0, 0, 500, 300));
  auto* view = new CPlotView(QRect(0, 0, 100, 100));
  container.setStatusMessage("ignored");  // no buttons yet: nothing happens
  container.setEnabledZoomingControls(true);
  container.setPlotView(view);
  EXPECT_EQ(view->geometry(), QRect(0, 0, 500, 300)) << "the view fills its container";
  EXPECT_EQ(view->drawPlotView(), &container);
  // Until this call the view has the full height of 300; the row then takes 25 of it.
  container.installButtons();
  ASSERT_TRUE(container.hasButtons());
  EXPECT_EQ(container.statusLine()->text(), "");
  EXPECT_EQ(view->geometry(), QRect(0, 0, 500, 275));
  EXPECT_EQ(container.statusLine()->geometry(), QRect(130, 278, 370, 22));
  EXPECT_TRUE(container.zoomInButton()->isEnabled()) << "enabled until the view says otherwise";
  EXPECT_EQ(container.resetButton()->toolTip(), "To return to the axis ranges by default");
  EXPECT_EQ(container.axisButton()->toolTip(), "To set the axes ranges");
  EXPECT_EQ(container.statusLine()->toolTip(), "The status bar");
  EXPECT_TRUE(container.statusLine()->isReadOnly());

  container.setAttribute(Qt::WA_DontShowOnScreen);  // laid out as shown, never on screen
  // Qt holds back the resize event of a widget that is not visible, so the container has to be
  // shown before the new size can reach its children.
  container.show();
  container.resize(600, 300);
  EXPECT_EQ(container.statusLine()->width(), 470);
  EXPECT_EQ(view->width(), 600);
  EXPECT_EQ(container.axisButton()->geometry().topLeft(), QPoint(104, 278));

  container.setStatusMessage("T = 1.00, P = 2.00");
  EXPECT_EQ(container.statusLine()->text(), "T = 1.00, P = 2.00");
}

TEST(CDrawPlotView, ZoomButtonsFollowTheZoomRectangle)
{
  CDrawPlotView container(QRect(0, 0, 500, 300));
  auto* view = new CPlotView;
  view->setDefaultXYRange(0, 100, 0, 100);
  view->setMaxXYRange(0, 100, 0, 100);
  container.setPlotView(view);
  container.installButtons();
  // The first drawing sets the mapping from axis values to view coordinates; the points below
  // would be wrong without it.
  view->renderToImage();
  const QPointF a(view->getXValue(20), view->getYValue(20));
  const QPointF b(view->getXValue(40), view->getYValue(50));
  // Press, drag and release leave a zoom rectangle over x 20 to 40 and y 20 to 50; those edges
  // become the axis range after the click on zoom in.
  view->pressAt(a, Qt::NoModifier, 1);
  view->dragTo(b);
  view->releaseAt(b);
  EXPECT_TRUE(container.zoomInButton()->isEnabled());
  EXPECT_EQ(container.zoomInButton()->toolTip(), CDrawPlotView::kZoomInTip);
  EXPECT_EQ(container.zoomOutButton()->toolTip(), CDrawPlotView::kZoomOutTip);
  // Zooming uses up the rectangle, so both zoom buttons are disabled again and the tip changes
  // with them.
  container.zoomInButton()->click();
  EXPECT_FALSE(container.zoomInButton()->isEnabled());
  EXPECT_FALSE(container.zoomOutButton()->isEnabled());
  EXPECT_EQ(container.zoomInButton()->toolTip(), CDrawPlotView::kZoomDisabledTip);
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  view->getXYRange(minX, maxX, minY, maxY);
  EXPECT_NEAR(minX, 20, 1e-3);
  EXPECT_NEAR(maxY, 50, 1e-3);
  container.resetButton()->click();
  view->getXYRange(minX, maxX, minY, maxY);
  EXPECT_EQ(maxX, 100);

  // The grid flag of the view and the checked state of the button must change together, on with
  // the first click and off with the second.
  container.gridButton()->click();
  EXPECT_TRUE(view->drawsGrid());
  EXPECT_TRUE(container.gridButton()->isChecked());
  container.gridButton()->click();
  EXPECT_FALSE(view->drawsGrid());
  EXPECT_FALSE(container.gridButton()->isChecked());
}

TEST(CDrawPlotView, NewWindowHoldsTheCopy)
{
  CPlotView source;
  source.setDefaultXYRange(0, 10, 0, 10);
  QWidget* window = openPlotInNewWindow(source.copyView());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->size(), QSize(400, 300));
  // The container is looked up as a descendant of the window, which also means that deleting the
  // window at the end destroys it.
  auto* container = window->findChild<CDrawPlotView*>();
  ASSERT_NE(container, nullptr);
  EXPECT_TRUE(container->hasButtons());
  ASSERT_NE(container->plotView(), nullptr);
  EXPECT_EQ(container->plotView()->drawPlotView(), container);
  delete window;
}
