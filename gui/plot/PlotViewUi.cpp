/*
 * Routes a plot view's requests to the application's shared windows and dialogs. The settings
 * windows are fetched, shown and then given what to edit, while the colour and font dialogs get a
 * callback that changes the view later. A failed save passes through reportIfUnsaved, which builds
 * the message and hands it to the ExportUi it was given. One object serves every caller of
 * applicationPlotViewUi, so its only state, the current file chooser, is shared by them.
 */
#include "gui/plot/PlotViewUi.h"

#include <QFile>
#include <QMessageBox>

#include "gui/common/UnsavedFileMessage.h"
#include "gui/plot/CAxisRangeWindow.h"
#include "gui/plot/CCurveSettingsWindow.h"
#include "gui/plot/CDrawPlotView.h"
#include "gui/plot/CPlotView.h"
#include "gui/plot/CPointSettingsWindow.h"
#include "gui/plot/FileChooser.h"
#include "gui/plot/SharedPanels.h"
#include "kaldux/platform/AtomicFile.h"

namespace tavol {

namespace {

class ApplicationPlotViewUi : public PlotViewUi {
public:
  void showAxisRangePanel(CPlotView& view) override
  {
    CAxisRangeWindow* panel = CAxisRangeWindow::sharedAxisRangeWindowCtroller();
    panel->showWindow();
    panel->setCurrentPlotView(&view);
  }
  void openCurveSettings(CPlotView& view, const GraphObjectPtr& curve) override
  {
    CCurveSettingsWindow* panel = CCurveSettingsWindow::sharedCurvesSettingsCtroller();
    panel->showWindow();
    panel->setPlotView(&view);
    panel->setGraphCurve(curve);
    // The view and the curve have to be set by now, as this call returns only when the panel is
    // closed.
    panel->startModalSession();
  }
  void openPointSettings(CPlotView& view, const GraphObjectPtr& object) override
  {
    CPointSettingsWindow* panel = CPointSettingsWindow::sharedPointsSettingsCtroller();
    panel->showWindow();
    panel->setPlotView(&view);
    panel->setGraphObject(object);
    panel->startModalSession();
  }
  void showColorPanel(CPlotView& view, const QColor& color) override
  {
    // The shared dialog can keep this callback longer than the view lives; the QPointer reads null
    // once the view is destroyed, so a late colour is dropped.
    QPointer<CPlotView> target(&view);
    SharedColorPanel::show(color, &view, [target](const QColor& c) {
      if (target)
        target->changeColor(c);
    });
  }
  bool isColorPanelVisible() const override { return SharedColorPanel::isVisible(); }
  void setColorPanelColor(const QColor& color) override { SharedColorPanel::setColor(color); }
  void showFontPanel(CPlotView& view, const QFont& font) override
  {
    QPointer<CPlotView> target(&view);
    SharedFontPanel::show(font, &view, [target](const QFont& f) {
      if (target)
        target->changeFont(f);
    });
  }
  SaveFileChooser& saveFileChooser(QWidget& view) override
  {
    // Replaces and destroys the previous chooser, so a reference returned by an earlier call must
    // not be used after this one.
    mChooser = std::make_unique<DialogSaveFileChooser>(view.window());
    return *mChooser;
  }
  void reportError(QWidget& view, const QString& message) override
  {
    QMessageBox::warning(view.window(), QStringLiteral("Tavol"), message);
  }
  void openPlotWindow(std::unique_ptr<CPlotView> copy) override
  {
    openPlotInNewWindow(std::move(copy));
  }

private:
  std::unique_ptr<DialogSaveFileChooser> mChooser;
};

}  // namespace

void reportIfUnsaved(ExportUi& ui, QWidget& view, const SaveResult& result)
{
  if (result.outcome != SaveOutcome::Failed)
    return;
  // why, in the system's words ("No space left on device") or what was refused ("it is a
  // pipe (FIFO)")
  const QString reason =
      !result.reason.isEmpty()
          ? result.reason
          : QString::fromStdString(
                kaldux::AtomicFile::refusal(QFile::encodeName(result.path).toStdString()));
  ui.reportError(view, unsavedFileMessage(result.path, reason));
}

PlotViewUi& applicationPlotViewUi()
{
  static ApplicationPlotViewUi ui;
  return ui;
}

}  // namespace tavol
