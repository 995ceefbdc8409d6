/*
 * Checks that the marker panel loads an object's type and size into its menus, applies each change
 * to the object at once and restores the old values on cancel. The tests call the handlers
 * directly with menu indices, which run one below the marker type and the size factor.
 */
#include <gtest/gtest.h>

#include "gui/plot/CGraphPoint.h"
#include "gui/plot/CGraphPointCurve.h"
#include "gui/plot/CPlotView.h"
#include "gui/plot/CPointSettingsWindow.h"

using namespace tavol;

TEST(PointSettingsPanel, OpensOnTheObjectsSettings)
{
  CPointSettingsWindow panel;
  auto p = CGraphPoint::newGraphPoint(1, 1);
  p->setSelector(3);
  p->setToolSizeFactor(5);
  panel.setGraphObject(p);
  EXPECT_EQ(panel.markerTypeMenu()->currentIndex(), 2);
  EXPECT_EQ(panel.sizeMenu()->currentIndex(), 4);
  EXPECT_EQ(panel.markerTypeMenu()->count(), 12);
  EXPECT_EQ(panel.sizeMenu()->count(), 10);
}

TEST(PointSettingsPanel, ChangesAndCancel)
{
  CPointSettingsWindow panel;
  CPlotView view;
  auto p = CGraphPoint::newGraphPoint(1, 1);
  p->setSelector(3);
  p->setToolSizeFactor(5);
  p->setColor(QColor(Qt::red));
  panel.setPlotView(&view);
  panel.setGraphObject(p);
  panel.onChangeMarkerSize(9);
  EXPECT_EQ(p->getToolSizeFactor(), 10);
  // Index -1 would give factor 0 by the usual shift, so the size is held at 1; the type below does
  // become 0.
  panel.onChangeMarkerSize(-1);
  EXPECT_EQ(p->getToolSizeFactor(), 1) << "no size selected gives 1";
  panel.onChangeMarkerType(10);
  EXPECT_EQ(p->selector(), 11);
  panel.onChangeMarkerType(-1);
  EXPECT_EQ(p->selector(), 0);
  panel.onChangeColor(QColor(Qt::blue));
  // Restores the state found by setGraphObject, however many changes came between.
  panel.onCancelButton();
  EXPECT_EQ(p->getToolSizeFactor(), 5);
  EXPECT_EQ(p->selector(), 3);
  EXPECT_EQ(*p->color(), QColor(Qt::red));
}

TEST(PointSettingsPanel, FactorZeroKeepsTheSizeMenu)
{
  CPointSettingsWindow panel;
  auto series = std::make_shared<CGraphPointCurve>();  // factor 4
  panel.setGraphObject(series);
  EXPECT_EQ(panel.sizeMenu()->currentIndex(), 3);
  auto shrunk = CGraphPoint::newGraphPoint(0, 0);
  shrunk->setToolSizeFactor(0);
  panel.setGraphObject(shrunk);
  EXPECT_EQ(panel.sizeMenu()->currentIndex(), 3) << "unchanged";
  EXPECT_EQ(panel.markerTypeMenu()->currentIndex(), -1) << "type 0 is no menu item";
  // The menu still shows factor 4 from the series, and accepting must not write that into the
  // object.
  panel.onOKButton();
  EXPECT_EQ(shrunk->getToolSizeFactor(), 0);
}
