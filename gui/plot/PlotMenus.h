#pragma once
// The four context menus of a plot view, item by item, and the rule that enables, checks or
// retitles an item. Both are plain data so that they can be checked without showing a menu.
#include <QString>
#include <optional>
#include <vector>

namespace tavol {

enum class PlotCommand {
  None,
  ZoomIn,
  ZoomOut,
  ShowAxisRangePanel,
  AxisRangesByDefault,
  MaximumAxisRanges,
  LabelFontSettings,
  GraduationFontSettings,
  ToggleShowLogX,
  ToggleShowLogY,
  ShowGrid,
  PrintPlot,
  OpenNewPlotWindow,
  NormalThickness,
  DoubleThickness,
  TripleThickness,
  GraphObjectColor,
  CurvesSettingsPanel,
  ExportCurveData,
  ExportIgorData,
  IncreasePointSize,
  DecreasePointSize,
  PointsSettingsPanel,
  GraphObjectFont,
};

enum class PlotMenuKind { None, Plot, Curves, Points, Texts };

struct PlotMenuItem {
  QString title;        // empty for a separator
  PlotCommand command;  // None for a separator
};

// The menu's title ("Plot", "Curves", "Points", "Texts") and its items in order.
QString plotMenuTitle(PlotMenuKind kind);
std::vector<PlotMenuItem> plotMenuItems(PlotMenuKind kind);

// What the enabling rule looks at.
struct PlotMenuContext {
  bool hasZoomRectangle = false;
  bool logX = false;
  bool logY = false;
  bool grid = false;
  bool displayedRangeIsDefault = true;
  float selectedToolSizeFactor = 0;  // 0 when nothing is selected
};

struct MenuItemState {
  bool enabled = true;
  std::optional<bool> checked;   // set for the toggles
  std::optional<QString> title;  // set for the grid toggle
};

MenuItemState validateMenuItem(PlotCommand command, const PlotMenuContext& context);

}  // namespace tavol
