#include <gtest/gtest.h>

#include "gui/plot/CPlotView.h"
#include "gui/plot/CGraphCurve.h"

using namespace tavol;

TEST(CPlotView, Smoke)
{
  CPlotView view;
  auto c = std::make_shared<CGraphCurve>();
  c->addPoint(0.1f, 0.1f);
  c->addPoint(0.9f, 0.9f);
  c->setColor(QColor(Qt::red));
  view.addGraphObject(c);
  QImage img = view.renderToImage();
  EXPECT_EQ(img.width(), 400);
}
