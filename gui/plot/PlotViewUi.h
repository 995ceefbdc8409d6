#pragma once
// Where a plot view's commands reach the rest of the user interface: the settings panels,
// the shared colour and font dialogs, file choosing, error messages and new windows. The
// application uses the real panels; tests give a view a stand-in that records the requests.
#include <QColor>
#include <QFont>
#include <QString>
#include <memory>

#include "gui/plot/CGraphObject.h"

namespace tavol {

class CPlotView;
class SaveFileChooser;

class PlotViewUi {
public:
  virtual ~PlotViewUi() = default;
  // Shows the shared axis-range panel attached to the view.
  virtual void showAxisRangePanel(CPlotView& view) = 0;
  // Run the curve or marker settings panel on an object; return when it is closed.
  virtual void openCurveSettings(CPlotView& view, const GraphObjectPtr& curve) = 0;
  virtual void openPointSettings(CPlotView& view, const GraphObjectPtr& object) = 0;
  // The shared colour dialog: shown for the view with a colour, or only told a colour.
  virtual void showColorPanel(CPlotView& view, const QColor& color) = 0;
  virtual bool isColorPanelVisible() const = 0;
  virtual void setColorPanelColor(const QColor& color) = 0;
  // The shared font dialog, shown for the view with the font it edits.
  virtual void showFontPanel(CPlotView& view, const QFont& font) = 0;
  virtual SaveFileChooser& saveFileChooser(CPlotView& view) = 0;
  virtual void reportError(CPlotView& view, const QString& message) = 0;
  // Shows a copy of a plot in a window of its own.
  virtual void openPlotWindow(std::unique_ptr<CPlotView> copy) = 0;
};

// The application's panels and dialogs.
PlotViewUi& applicationPlotViewUi();

}  // namespace tavol
