/*
 * Checks that one colour dialog and one font dialog serve changing targets: show() sets the value,
 * the target object and its callback, and later picks go to the callback of the last show(). The
 * dialogs are reached through static functions and so outlast a single call, which is why each
 * test closes its panel at the end.
 */
#include <gtest/gtest.h>

#include "gui/plot/SharedPanels.h"

using namespace tavol;

TEST(SharedPanels, ColourDialogWorksForItsLastTarget)
{
  // Set before the first show(), so that the dialog counts as shown without a window appearing.
  SharedColorPanel::dialog()->setAttribute(Qt::WA_DontShowOnScreen);
  std::vector<QColor> first;
  std::vector<QColor> second;
  auto a = std::make_unique<QObject>();
  QObject b;
  SharedColorPanel::show(Qt::red, a.get(), [&](const QColor& c) { first.push_back(c); });
  SharedColorPanel::setColor(Qt::green);  // tells the dialog only
  EXPECT_TRUE(first.empty());
  SharedColorPanel::dialog()->setCurrentColor(Qt::blue);
  // One entry only: the red passed to show() and the green from setColor() did not reach the
  // callback.
  EXPECT_EQ(first, std::vector<QColor>{QColor(Qt::blue)});
  SharedColorPanel::show(Qt::red, &b, [&](const QColor& c) { second.push_back(c); });
  SharedColorPanel::dialog()->setCurrentColor(Qt::yellow);
  EXPECT_EQ(first.size(), 1u) << "the new target takes over";
  EXPECT_EQ(second, std::vector<QColor>{QColor(Qt::yellow)});
  SharedColorPanel::show(Qt::red, a.get(), [&](const QColor& c) { first.push_back(c); });
  // a is the current target again at this point, so the cyan pick would go to its callback if
  // destroying it did not end the connection.
  a.reset();
  SharedColorPanel::dialog()->setCurrentColor(Qt::cyan);  // the target is gone
  EXPECT_EQ(first.size(), 1u);
  SharedColorPanel::close();
  EXPECT_FALSE(SharedColorPanel::isVisible());
}

TEST(SharedPanels, FontDialogShowsViewPointsAsPoints)
{
  SharedFontPanel::dialog()->setAttribute(Qt::WA_DontShowOnScreen);
  QObject target;
  std::vector<QFont> picked;
  QFont font("DejaVu Sans");
  // A font set in pixels reports a pointSize() of -1, so the 13 expected below has to come from a
  // conversion, one point per pixel.
  font.setPixelSize(13);
  SharedFontPanel::show(font, &target, [&](const QFont& f) { picked.push_back(f); });
  EXPECT_TRUE(picked.empty()) << "showing sends no font";
  EXPECT_EQ(SharedFontPanel::dialog()->currentFont().pointSize(), 13);
  QFont bigger = font;
  bigger.setPointSize(20);
  SharedFontPanel::dialog()->setCurrentFont(bigger);
  ASSERT_FALSE(picked.empty());
  // Looks at the last font only, since one change in the dialog may send several.
  EXPECT_EQ(picked.back().pointSize(), 20);
  SharedFontPanel::close();
}
