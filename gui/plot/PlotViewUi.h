#pragma once
// Where a plot view's commands reach the rest of the user interface: the settings panels,
// the shared colour and font dialogs, file choosing, error messages and new windows. The
// application uses the real panels; tests give a view a stand-in that records the requests.
#include <QColor>
#include <QFont>
#include <QString>
#include <memory>

#include "gui/plot/CGraphObject.h"
#include "gui/plot/FileChooser.h"

class QWidget;

namespace tavol {

class CPlotView;

// Where a view that saves files reaches the user: the file chooser and error messages.
class ExportUi {
public:
  virtual ~ExportUi() = default;
  virtual SaveFileChooser& saveFileChooser(QWidget& view) = 0;
  virtual void reportError(QWidget& view, const QString& message) = 0;
};

// Tells the user, through the view's interface, about a save whose file could not be
// written; cancelled and saved results say nothing.
void reportIfUnsaved(ExportUi& ui, QWidget& view, const SaveResult& result);

class PlotViewUi : public ExportUi {
public:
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
  // Shows a copy of a plot in a window of its own.
  virtual void openPlotWindow(std::unique_ptr<CPlotView> copy) = 0;
};

// The application's panels and dialogs.
PlotViewUi& applicationPlotViewUi();

}  // namespace tavol
