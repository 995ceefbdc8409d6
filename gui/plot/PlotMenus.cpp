/*
 * Supplies the context menus as lists of titles and commands, and works out a command's state from
 * a snapshot of the plot. Neither part keeps state or touches a view. The command is the link
 * between an item and its rule, so one rule serves it in whichever menu it appears, as with the
 * colour command shared by curves and points.
 */
#include "gui/plot/PlotMenus.h"

namespace tavol {

QString plotMenuTitle(PlotMenuKind kind)
{
  switch (kind) {
    case PlotMenuKind::Plot:
      return QStringLiteral("Plot");
    case PlotMenuKind::Curves:
      return QStringLiteral("Curves");
    case PlotMenuKind::Points:
      return QStringLiteral("Points");
    case PlotMenuKind::Texts:
      return QStringLiteral("Texts");
    // Naming None instead of writing a default lets a compiler warn when a new kind has no case
    // here.
    case PlotMenuKind::None:
      break;
  }
  return QString();
}

std::vector<PlotMenuItem> plotMenuItems(PlotMenuKind kind)
{
  // validateMenuItem reports None as enabled, so code that builds a menu has to recognise a
  // separator by its empty title or its command, not by its state.
  const PlotMenuItem separator{QString(), PlotCommand::None};
  switch (kind) {
    case PlotMenuKind::Plot:
      return {{"Zoom in", PlotCommand::ZoomIn},
              {"Zoom out", PlotCommand::ZoomOut},
              {"Set Axis ranges...", PlotCommand::ShowAxisRangePanel},
              {"Axis ranges by default...", PlotCommand::AxisRangesByDefault},
              {"Axis label font...", PlotCommand::LabelFontSettings},
              {"Axis graduation font...", PlotCommand::GraduationFontSettings},
              {"Logarithmic X axis", PlotCommand::ToggleShowLogX},
              {"Logarithmic Y axis", PlotCommand::ToggleShowLogY},
              separator,
              {"Save as PDF...", PlotCommand::PrintPlot},
              separator,
              {"Open in a new window...", PlotCommand::OpenNewPlotWindow}};
    case PlotMenuKind::Curves:
      return {{"Normal thickness", PlotCommand::NormalThickness},
              {"Double thickness", PlotCommand::DoubleThickness},
              {"Triple thickness", PlotCommand::TripleThickness},
              separator,
              {"Color...", PlotCommand::GraphObjectColor},
              separator,
              {"Settings panel...", PlotCommand::CurvesSettingsPanel},
              separator,
              {"Save to ASCII data file...", PlotCommand::ExportCurveData},
              {"Save to Igor data file...", PlotCommand::ExportIgorData}};
    case PlotMenuKind::Points:
      return {{"Increase size", PlotCommand::IncreasePointSize},
              {"Decrease size", PlotCommand::DecreasePointSize},
              separator,
              {"Color...", PlotCommand::GraphObjectColor},
              separator,
              {"Settings panel...", PlotCommand::PointsSettingsPanel}};
    case PlotMenuKind::Texts:
      return {{"Font", PlotCommand::GraphObjectFont}};
    case PlotMenuKind::None:
      break;
  }
  return {};
}

MenuItemState validateMenuItem(PlotCommand command, const PlotMenuContext& c)
{
  // Starts enabled, with no check state and no new title; a command without a case below keeps
  // that.
  MenuItemState s;
  switch (command) {
    case PlotCommand::ZoomIn:
    case PlotCommand::ZoomOut:
      s.enabled = c.hasZoomRectangle;
      break;
    case PlotCommand::ToggleShowLogX:
      // Storing a value, even false, is what marks the item as a toggle; for other commands it
      // stays unset.
      s.checked = c.logX;
      break;
    case PlotCommand::ToggleShowLogY:
      s.checked = c.logY;
      break;
    case PlotCommand::ShowGrid:
      // The title offers the opposite of the present state, so a grid on show gives "Hide Grid".
      s.title = c.grid ? QStringLiteral("Hide Grid") : QStringLiteral("Show Grid");
      break;
    case PlotCommand::AxisRangesByDefault:
      s.enabled = !c.displayedRangeIsDefault;
      break;
    case PlotCommand::NormalThickness:
      // Comparing floats exactly works here because 1, 2 and 3 have exact float values. A factor
      // of 2 disables the double item alone, and 0, for no selection, leaves all three enabled.
      s.enabled = c.selectedToolSizeFactor != 1.0f;
      break;
    case PlotCommand::DoubleThickness:
      s.enabled = c.selectedToolSizeFactor != 2.0f;
      break;
    case PlotCommand::TripleThickness:
      s.enabled = c.selectedToolSizeFactor != 3.0f;
      break;
    default:
      break;
  }
  return s;
}

}  // namespace tavol
