/*
 * Drives the curve settings panel directly on a curve and checks what remains afterwards. Handing
 * over a curve loads its thickness and colour into the controls; choices then reach the curve at
 * once, OK leaves them there, and Cancel or closing puts back the values from before the changes.
 * The colour dialog is shared, so the panel borrows it and has to give it back when it ends.
 */
#include <gtest/gtest.h>

#include "gui/plot/CCurveSettingsWindow.h"
#include "gui/plot/CGraphCurve.h"
#include "gui/plot/CPlotView.h"
#include "gui/plot/SharedPanels.h"

using namespace tavol;

// The panel is driven through its operations; no test runs its modal loop.

TEST(CurveSettingsPanel, ThicknessChoiceAndCancel)
{
  CCurveSettingsWindow panel;
  CPlotView view;
  auto curve = std::make_shared<CGraphCurve>();
  curve->setToolSizeFactor(2);
  curve->setColor(QColor(Qt::red));
  panel.setPlotView(&view);
  panel.setGraphCurve(curve);
  EXPECT_EQ(panel.thicknessMenu()->currentIndex(), 1);
  EXPECT_EQ(panel.colorWell()->color(), QColor(Qt::red));
  // Menu indices start at 0 and lie one below the factor: factor 2 selected index 1 above, and
  // index 2 gives factor 3.
  panel.onChangeThickness(2);
  EXPECT_EQ(curve->getToolSizeFactor(), 3) << "live on the plot";
  panel.onChangeThickness(-1);
  EXPECT_EQ(curve->getToolSizeFactor(), 3) << "no selection changes nothing";
  // Two changes in a row: if the second one overwrote the remembered colour, Cancel would bring
  // back green instead of red.
  panel.onChangeColor(QColor(Qt::green));
  panel.onChangeColor(QColor(Qt::blue));
  EXPECT_EQ(*curve->color(), QColor(Qt::blue));
  panel.onCancelButton();
  EXPECT_EQ(curve->getToolSizeFactor(), 2);
  EXPECT_EQ(*curve->color(), QColor(Qt::red)) << "the colour from before the first change";
  EXPECT_EQ(view.undoStack()->count(), 0);
}

TEST(CurveSettingsPanel, OddFactorKeepsTheMenuAndOkKeepsTheCurve)
{
  CCurveSettingsWindow panel;
  auto first = std::make_shared<CGraphCurve>();
  first->setToolSizeFactor(3);
  panel.setGraphCurve(first);
  auto thick = std::make_shared<CGraphCurve>();
  // Factor 4 has no entry in the menu, so the index stays at the 2 that factor 3 of the first
  // curve selected.
  thick->setToolSizeFactor(4);
  panel.setGraphCurve(thick);
  EXPECT_EQ(panel.thicknessMenu()->currentIndex(), 2) << "the previous curve's choice";
  panel.onOKButton();
  EXPECT_EQ(thick->getToolSizeFactor(), 4);
  // OK ended the session, so the curve is handed over again; reject then takes factor 1, from
  // index 0, back to 4.
  panel.setGraphCurve(thick);
  panel.onChangeThickness(0);
  panel.reject();  // closing the panel is Cancel
  EXPECT_EQ(thick->getToolSizeFactor(), 4);
}

TEST(CurveSettingsPanel, ClosingClosesTheColourPanelAndACurveMayDisappear)
{
  CCurveSettingsWindow panel;
  auto curve = std::make_shared<CGraphCurve>();
  panel.setGraphCurve(curve);
  // Set before the click opens the dialog, so that Qt counts it as visible while no window
  // appears.
  SharedColorPanel::dialog()->setAttribute(Qt::WA_DontShowOnScreen);
  panel.colorWell()->click();
  EXPECT_TRUE(SharedColorPanel::isVisible());
  SharedColorPanel::dialog()->setCurrentColor(QColor(Qt::magenta));
  EXPECT_EQ(*curve->color(), QColor(Qt::magenta)) << "the colour dialog works for the panel";
  panel.onOKButton();
  EXPECT_FALSE(SharedColorPanel::isVisible());
  EXPECT_EQ(SharedColorPanel::dialog()->parentWidget(), nullptr) << "no longer lent to the panel";
  curve.reset();
  panel.onChangeThickness(1);  // the curve is gone: nothing to change
  panel.onCancelButton();
}
