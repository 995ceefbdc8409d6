/*
 * Checks the path from a window to its document and on to the plot that document offers. Each link
 * may be absent, which gives null instead of an error.
 */
#include <gtest/gtest.h>

#include "DocumentFixtures.h"
#include "gui/plot/CPlotView.h"

using namespace tavol;
using tavol::testing::FixtureDocument;
using tavol::testing::FixtureWindow;

TEST(PlotDocument, WindowsDocumentsAndTheirPlots)
{
  CPlotView plot;
  FixtureDocument offering(&plot);
  FixtureWindow window(&offering);
  EXPECT_EQ(documentOf(&window), &offering);
  EXPECT_EQ(plotOfferedBy(&window), &plot);

  // Has a document but no PlotOffering interface, so only the second step fails.
  QObject plain;  // a document that offers nothing
  FixtureWindow other(&plain);
  EXPECT_EQ(documentOf(&other), &plain);
  EXPECT_EQ(plotOfferedBy(&other), nullptr);

  QWidget bare;  // a window without a document
  EXPECT_EQ(documentOf(&bare), nullptr);
  EXPECT_EQ(plotOfferedBy(&bare), nullptr);
  EXPECT_EQ(plotOfferedBy(nullptr), nullptr);
}

TEST(PlotDocument, APlotViewFindsItsWindowsDocument)
{
  QObject document;
  FixtureWindow window(&document);
  // The parent window deletes this view, so the test does not.
  auto* plot = new CPlotView(QRect(0, 0, 200, 100), &window);
  EXPECT_EQ(plot->getController(), &window);
  EXPECT_EQ(plot->getDocument(), &document);
  CPlotView alone;
  // Without a parent the view is its own controller and has no document.
  EXPECT_EQ(alone.getController(), &alone);
  EXPECT_EQ(alone.getDocument(), nullptr);
}
