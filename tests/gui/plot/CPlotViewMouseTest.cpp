/*
 * Checks what pointer presses, drags and releases do to a plot: picking curves and markers,
 * placing the selection point, dragging the legend and drawing a zoom rectangle. A press decides
 * what follows: on the legend it starts a legend drag, on a curve it selects and ends there, and
 * on empty plot area it can grow into a zoom drag. A click inside the plot posts one selection
 * notice, while legend and zoom drags post none. Pointer positions have their origin at the bottom
 * left, with y growing upwards.
 */
#include <gtest/gtest.h>

#include "PlotTestSupport.h"
#include "gui/plot/CGraphCurve.h"
#include "gui/plot/CGraphPoint.h"
#include "gui/plot/CGraphStringPointCurve.h"
#include "gui/plot/CGraphText.h"

using namespace tavol;
using namespace tavol::testing;

namespace {

// A red level line from x = 10 to 90. A null name leaves the curve unnamed.
std::shared_ptr<CGraphCurve> horizontalCurve(const char* name, float y)
{
  auto c = std::make_shared<CGraphCurve>();
  if (name)
    c->setName(name);
  c->setColor(QColor(Qt::red));
  c->addPoint(10, y);
  c->addPoint(90, y);
  return c;
}

}  // namespace

TEST(PlotMouse, PressOnNothingInsideThePlot)
{
  PlotFixture f;
  auto c = horizontalCurve("Sat.", 80);
  f.view.addGraphObject(c);
  // Highlighted by hand and not by a click, so the press must clear the highlight of an object
  // that is not the selected one.
  c->setHilited(true);
  f.click(f.at(50, 25));
  EXPECT_EQ(f.view.selectedObject(), nullptr);
  EXPECT_FALSE(c->isHilited()) << "every hilite cleared";
  EXPECT_TRUE(f.view.isSelectingPointVisible());
  EXPECT_NEAR(f.view.selectedPointX(), 50, 1e-3);
  EXPECT_EQ(f.lastStatus(), "T = 50.00, P = 25.00") << "one decimal more than the ticks";
  EXPECT_EQ(f.selections, 1);
  EXPECT_EQ(f.view.pointerState(), CPlotView::PointerState::Idle);
}

TEST(PlotMouse, PressOutsideThePlotPostsNothing)
{
  PlotFixture f;
  // A point is set first, so the zeros below show a reset and not just the starting values.
  f.view.setSelectedPoint(40, 40);
  f.click(QPointF(5, 5));  // in the bottom-left margin
  EXPECT_FALSE(f.view.isSelectingPointVisible());
  EXPECT_EQ(f.view.selectedPointX(), 0);
  EXPECT_EQ(f.view.selectedPointY(), 0);
  EXPECT_EQ(f.lastStatus(), "");
  EXPECT_EQ(f.selections, 0) << "no selection notice with the point (0, 0)";
}

TEST(PlotMouse, EdgesOfThePlotRectangleCountAsInside)
{
  PlotFixture f;
  // This press lies exactly on the left edge of the plot rectangle and counts as inside; the later
  // one, half a unit further left, does not and leaves the notice count at 1.
  f.click(QPointF(f.view.marginLeft(), f.view.marginBottom() + 20));
  EXPECT_TRUE(f.view.isSelectingPointVisible());
  EXPECT_EQ(f.selections, 1);
  f.click(QPointF(f.view.marginLeft() - 0.5, f.view.marginBottom() + 20));
  EXPECT_FALSE(f.view.isSelectingPointVisible());
  EXPECT_EQ(f.selections, 1);
}

TEST(PlotMouse, PressOnACurveSelectsAndNames)
{
  PlotFixture f;
  auto c = horizontalCurve("Sat.", 50);
  f.view.addGraphObject(c);
  // Opened beforehand to see the press pass the curve's red on to it.
  f.ui.colorPanelVisible = true;
  f.view.pressAt(f.at(40, 50), Qt::ShiftModifier | Qt::AltModifier, 1);
  EXPECT_EQ(f.view.selectedObject(), c);
  EXPECT_TRUE(c->isHilited());
  EXPECT_EQ(f.lastStatus(), "Sat. : T = 40.00, P = 50.00");
  EXPECT_EQ(f.selections, 1);
  EXPECT_EQ(f.ui.colorPanelColor, QColor(Qt::red)) << "an open colour panel follows";
  // Qt's Alt modifier is reported as the option key; Control was not pressed and has to read
  // false.
  EXPECT_TRUE(f.view.selectionKeyShift());
  EXPECT_FALSE(f.view.selectionKeyControl());
  EXPECT_TRUE(f.view.selectionKeyOption());
  // a press that picks a curve is not followed by a drag
  EXPECT_EQ(f.view.pointerState(), CPlotView::PointerState::Idle);
  f.view.dragTo(f.at(60, 60));
  f.view.releaseAt(f.at(60, 60));
  EXPECT_FALSE(f.view.hasZoomRectangle());
  EXPECT_EQ(f.selections, 1);
}

TEST(PlotMouse, TheLaterOfTwoOverlappingCurvesIsPicked)
{
  PlotFixture f;
  auto first = horizontalCurve("first", 50);
  // Both curves cover the same points, so only the order of adding can decide which is picked.
  auto second = horizontalCurve("second", 50);
  f.view.addGraphObject(first);
  f.view.addGraphObject(second);
  f.click(f.at(20, 50));
  EXPECT_EQ(f.view.selectedObject(), second);
  EXPECT_TRUE(second->isHilited());
  EXPECT_FALSE(first->isHilited());
}

TEST(PlotMouse, NamedAndUnnamedMarkers)
{
  PlotFixture f;
  auto named = CGraphPoint::newGraphPoint(30, 30);
  named->setName("State 1");
  auto unnamed = CGraphPoint::newGraphPoint(70, 70);
  f.view.addGraphObject(named);
  f.view.addGraphObject(unnamed);
  f.view.renderToImage();  // the markers' hit areas come from their drawing
  f.click(f.at(30, 30));
  EXPECT_EQ(f.lastStatus(), "State 1 : T = 30.00, P = 30.00");
  f.click(f.at(70, 70));
  EXPECT_EQ(f.view.selectedObject(), unnamed);
  EXPECT_EQ(f.lastStatus(), "T = 70.00, P = 70.00");
  EXPECT_TRUE(unnamed->isHilited());
  EXPECT_FALSE(named->isHilited()) << "the earlier selection loses its hilite";
}

TEST(PlotMouse, LabelledSeriesNamesTheMarkerHit)
{
  PlotFixture f;
  auto series = std::make_shared<CGraphStringPointCurve>();
  series->addPoint("A", 20, 20);
  series->addPoint("B", 60, 40);
  f.view.addGraphObject(series);
  f.view.renderToImage();
  // The click is off the marker's centre by (1, 1), yet the status shows exactly 60.00 and 40.00,
  // because the hit sets the point to the marker's own values.
  f.click(f.at(60, 40) + QPointF(1, 1));
  EXPECT_EQ(f.view.selectedObject(), series);
  EXPECT_EQ(f.lastStatus(), "B : T = 60.00, P = 40.00") << "the point moved onto the marker";
  EXPECT_EQ(f.selections, 1);
}

TEST(PlotMouse, DoublePressOpensTheSettingsPanels)
{
  PlotFixture f;
  auto c = horizontalCurve("Sat.", 50);
  auto m = CGraphPoint::newGraphPoint(30, 80);
  auto text = std::make_shared<CGraphText>();
  text->setText("note");
  text->setSelectable(true);
  f.view.addGraphObject(c);
  f.view.addGraphObject(m);
  f.view.addGraphObject(text);
  f.view.renderToImage();
  f.doubleClick(f.at(40, 50));
  EXPECT_EQ(f.ui.curveSettings, std::vector<GraphObjectPtr>{c});
  EXPECT_EQ(f.selections, 1) << "only the first press of the pair posts";
  f.doubleClick(f.at(30, 80));
  EXPECT_EQ(f.ui.pointSettings, std::vector<GraphObjectPtr>{m});
  EXPECT_EQ(f.selections, 2);
}

TEST(PlotMouse, LegendDragIsOneUndoStep)
{
  PlotFixture f;
  auto c = horizontalCurve("Sat.", 50);
  f.view.addGraphObject(c);
  f.view.includesIntoLegend(c);
  f.view.setLegendPosition(20, 20);
  f.view.renderToImage();
  const QRectF box = f.view.mLegend()->getBounds();
  // A point a little inside the legend's corner; the bounds are read after a rendering that
  // includes the legend.
  const QPointF grab = box.topLeft() + QPointF(5, 3);
  const std::size_t statusBefore = f.container.status.size();
  f.view.pressAt(grab, Qt::NoModifier, 1);
  EXPECT_EQ(f.view.pointerState(), CPlotView::PointerState::LegendDrag);
  EXPECT_FALSE(f.view.isSelectingPointVisible());
  EXPECT_TRUE(f.view.mLegend()->isHilited());
  // The last of the five moves ends at (50, 30) from the grab point, the same spot as the release.
  for (int i = 1; i <= 5; ++i)
    f.view.dragTo(grab + QPointF(10 * i, 6 * i));
  f.view.releaseAt(grab + QPointF(50, 30));
  float x = 0;
  float y = 0;
  f.view.mLegend()->getPosition(x, y);
  // The legend's position is in axis values while the drag is in view units, so both sides are
  // converted before comparing: the shift must be 50 across and 30 up.
  EXPECT_NEAR(f.view.getXValue(x), f.view.getXValue(20) + 50, 1e-2);
  EXPECT_NEAR(f.view.getYValue(y), f.view.getYValue(20) + 30, 1e-2);
  EXPECT_FALSE(f.view.mLegend()->isHilited());
  EXPECT_EQ(f.view.undoStack()->count(), 1);
  EXPECT_EQ(f.view.undoStack()->undoText(), "Move Of Legend");
  EXPECT_EQ(f.selections, 0);
  EXPECT_EQ(f.container.status.size(), statusBefore) << "the status line is left alone";
  f.view.undoStack()->undo();
  f.view.mLegend()->getPosition(x, y);
  EXPECT_FLOAT_EQ(x, 20);
  EXPECT_FLOAT_EQ(y, 20);

  // a press on the legend without movement: no step, no notice
  f.view.pressAt(grab, Qt::NoModifier, 1);
  // The undo has put the legend back, so the old grab point lies on it again.
  f.view.releaseAt(grab);
  EXPECT_EQ(f.view.undoStack()->count(), 1);
  EXPECT_EQ(f.selections, 0);
}

TEST(PlotMouse, ZoomDragAndZoomIn)
{
  PlotFixture f;
  f.click(f.at(10, 10));
  const float beforeX = f.view.selectedPointX();
  f.drag(f.at(60, 70), f.at(20, 30));  // right to left, top to bottom
  EXPECT_TRUE(f.view.hasZoomRectangle());
  const QRectF r = f.view.trackingRect();
  // The rectangle is normalised whatever the drag direction: its left edge is x = 20, the end of
  // the drag, and its bottom is y = 70, the start.
  EXPECT_NEAR(r.left(), f.at(20, 30).x(), 1e-3);
  EXPECT_NEAR(r.bottom(), f.at(60, 70).y(), 1e-3);  // QRectF bottom is the larger y
  EXPECT_EQ(f.container.zoomControls.back(), true);
  EXPECT_EQ(f.view.selectedPointX(), beforeX) << "a drag keeps the point from before";
  EXPECT_TRUE(f.view.isSelectingPointVisible());
  EXPECT_EQ(f.selections, 1) << "no notice for the drag";

  f.view.onZoomIn();
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  f.view.getXYRange(minX, maxX, minY, maxY);
  // The rectangle's corners become the new ranges, 20 to 60 and 30 to 70; the tolerance absorbs
  // the way through view units and back.
  EXPECT_NEAR(minX, 20, 1e-3);
  EXPECT_NEAR(maxX, 60, 1e-3);
  EXPECT_NEAR(minY, 30, 1e-3);
  EXPECT_NEAR(maxY, 70, 1e-3);
  EXPECT_FALSE(f.view.hasZoomRectangle());
  EXPECT_EQ(f.container.zoomControls.back(), false);
  EXPECT_EQ(f.view.undoStack()->undoText(), "Changes Of Axis Ranges");
  f.view.undoStack()->undo();
  f.view.getXYRange(minX, maxX, minY, maxY);
  EXPECT_EQ(minX, 0);
  EXPECT_EQ(maxX, 100);
}

TEST(PlotMouse, PressWithoutMovementRemovesTheZoomRectangle)
{
  PlotFixture f;
  f.drag(f.at(20, 20), f.at(40, 40));
  ASSERT_TRUE(f.view.hasZoomRectangle());
  f.click(f.at(70, 70));
  EXPECT_FALSE(f.view.hasZoomRectangle());
  EXPECT_EQ(f.container.zoomControls.back(), false);
  f.view.onZoomIn();  // nothing to zoom to
  EXPECT_EQ(f.view.undoStack()->count(), 0);
}

TEST(PlotMouse, LogarithmicAxisGivesDataValues)
{
  PlotFixture f;
  f.view.setDefaultXYRange(1, 1000, 0, 100);
  f.view.setShowLogX(true);
  f.view.renderToImage();
  // On a logarithmic axis from 1 to 1000, the value 100 lies two thirds along. Read as linear, the
  // same spot would give about 667, so the check tells the two apart.
  f.click(QPointF(f.view.getXValue(100), f.view.getYValue(50)));
  EXPECT_NEAR(f.view.selectedPointX(), 100, 1e-3);
}

// A mark that shows an application's state (a document's diagrams) stays where it is on a
// press that selects no point of the plot and after a zoom drag; a click in the plot still
// moves it to the click for the notice, and the mark as it was before is known.
TEST(PlotMouse, AMarkThatShowsAStateStaysOnPressesThatSelectNoPoint)
{
  // Run with the mark shown and with it hidden, as a hidden mark must stay hidden through the same
  // presses.
  const struct {
    bool visible;
  } marks[] = {{true}, {false}};
  for (const auto& m : marks) {
    PlotFixture f;
    f.view.setMarkShowsState(true);
    auto c = horizontalCurve("Sat.", 50);
    f.view.addGraphObject(c);
    f.view.includesIntoLegend(c);
    f.view.setLegendPosition(20, 20);
    f.view.renderToImage();
    // The mark at (40, 60) is away from every press below, so a move could not go unnoticed.
    f.view.setSelectionMark({40, 60, m.visible});
    // Checks position and visibility together; the text names the step in a failure.
    const auto expectMark = [&f, &m](const char* what) {
      EXPECT_EQ(f.view.selectedPointX(), 40) << what;
      EXPECT_EQ(f.view.selectedPointY(), 60) << what;
      EXPECT_EQ(f.view.isSelectingPointVisible(), m.visible) << what;
    };
    f.click(QPointF(5, 5));  // in the margin
    expectMark("a press outside the plot");
    const QPointF legend = f.view.mLegend()->getBounds().topLeft() + QPointF(5, 3);
    f.view.pressAt(legend, Qt::NoModifier, 1);
    f.view.releaseAt(legend);
    expectMark("a press on the legend");
    f.drag(f.at(60, 70), f.at(20, 30));
    expectMark("a zoom drag");
    // Margin press, legend press and zoom drag have passed without a single notice.
    EXPECT_EQ(f.selections, 0);

    f.click(f.at(70, 30));
    EXPECT_NEAR(f.view.selectedPointX(), 70, 1e-3);
    EXPECT_TRUE(f.view.isSelectingPointVisible());
    EXPECT_EQ(f.selections, 1);
    // The click has moved the mark to (70, 30) and shown it, but its state before the press is
    // kept, visibility included, and can still be read after the notice.
    const CPlotView::SelectionMark before = f.view.markBeforePress();
    EXPECT_EQ(before.x, 40);
    EXPECT_EQ(before.y, 60);
    EXPECT_EQ(before.visible, m.visible);
  }
}
