/*
 * Pins down the plot's context menus: which items each kind lists, in what order, and how an
 * item's state follows from the view. The lists come from plotMenuItems, while validateMenuItem
 * computes enabled state, check mark and title from a command and a PlotMenuContext. Both are
 * called here without building a menu or a view.
 */
#include <gtest/gtest.h>

#include "gui/plot/PlotMenus.h"

using namespace tavol;

namespace {

// Flattens a menu to its titles so that one expectation compares the whole order. An item with an
// empty title becomes "-", so its position is checked as well.
std::vector<QString> titles(PlotMenuKind kind)
{
  std::vector<QString> out;
  for (const PlotMenuItem& item : plotMenuItems(kind))
    out.push_back(item.title.isEmpty() ? QStringLiteral("-") : item.title);
  return out;
}

}  // namespace

TEST(PlotMenus, ItemsInOrder)
{
  EXPECT_EQ(plotMenuTitle(PlotMenuKind::Plot), "Plot");
  EXPECT_EQ(plotMenuTitle(PlotMenuKind::Texts), "Texts");
  EXPECT_EQ(titles(PlotMenuKind::Plot),
            (std::vector<QString>{"Zoom in", "Zoom out", "Set Axis ranges...",
                                  "Axis ranges by default...", "Axis label font...",
                                  "Axis graduation font...", "Logarithmic X axis",
                                  "Logarithmic Y axis", "-", "Save as PDF...", "-",
                                  "Open in a new window..."}));
  EXPECT_EQ(titles(PlotMenuKind::Curves),
            (std::vector<QString>{"Normal thickness", "Double thickness", "Triple thickness", "-",
                                  "Color...", "-", "Settings panel...", "-",
                                  "Save to ASCII data file...", "Save to Igor data file..."}));
  EXPECT_EQ(titles(PlotMenuKind::Points),
            (std::vector<QString>{"Increase size", "Decrease size", "-", "Color...", "-",
                                  "Settings panel..."}));
  EXPECT_EQ(titles(PlotMenuKind::Texts), (std::vector<QString>{"Font"}));
  EXPECT_TRUE(plotMenuItems(PlotMenuKind::None).empty());
}

TEST(PlotMenus, Validation)
{
  // Keeps the context's defaults: no zoom rectangle, the default range displayed, linear axes, no
  // grid and no selected thickness.
  PlotMenuContext plain;
  PlotMenuContext zoomed;
  zoomed.hasZoomRectangle = true;
  zoomed.displayedRangeIsDefault = false;
  zoomed.logX = true;
  zoomed.grid = true;
  // Factor 2 means the selection already has double thickness, so that item is disabled while
  // triple stays enabled.
  zoomed.selectedToolSizeFactor = 2;
  struct Case {
    const char* what;
    PlotCommand command;
    const PlotMenuContext* context;
    bool enabled;
    // An empty optional differs from false: {} in the table means the command has no check mark at
    // all, false means a toggle that is off. Likewise an empty title means that validation
    // supplies none; of the commands below only ShowGrid gets one, switching between Show and
    // Hide.
    std::optional<bool> checked;
    std::optional<QString> title;
  } cases[] = {
      {"zoom in without a zoom rectangle", PlotCommand::ZoomIn, &plain, false, {}, {}},
      {"zoom out with one", PlotCommand::ZoomOut, &zoomed, true, {}, {}},
      {"default ranges while displayed", PlotCommand::AxisRangesByDefault, &plain, false, {}, {}},
      {"default ranges after a zoom", PlotCommand::AxisRangesByDefault, &zoomed, true, {}, {}},
      {"log x unchecked", PlotCommand::ToggleShowLogX, &plain, true, false, {}},
      {"log x checked", PlotCommand::ToggleShowLogX, &zoomed, true, true, {}},
      {"log y", PlotCommand::ToggleShowLogY, &zoomed, true, false, {}},
      {"grid off", PlotCommand::ShowGrid, &plain, true, {}, QString("Show Grid")},
      {"grid on", PlotCommand::ShowGrid, &zoomed, true, {}, QString("Hide Grid")},
      {"double thickness at factor 2", PlotCommand::DoubleThickness, &zoomed, false, {}, {}},
      {"triple thickness at factor 2", PlotCommand::TripleThickness, &zoomed, true, {}, {}},
      {"normal thickness, nothing selected", PlotCommand::NormalThickness, &plain, true, {}, {}},
      {"decrease size", PlotCommand::DecreasePointSize, &plain, true, {}, {}},
      {"export", PlotCommand::ExportIgorData, &plain, true, {}, {}},
  };
  for (const Case& c : cases) {
    // The expectations on checked and title compare optionals, so an item that reports false where
    // no check mark is expected fails.
    const MenuItemState s = validateMenuItem(c.command, *c.context);
    EXPECT_EQ(s.enabled, c.enabled) << c.what;
    EXPECT_EQ(s.checked, c.checked) << c.what;
    EXPECT_EQ(s.title, c.title) << c.what;
  }
}
