/*
 * Lets tests drive a CPlotView with mouse gestures made in code and read back how it reacted.
 * PlotFixture connects the recorders to a view, sets its ranges and labels and renders it. A test
 * then turns data values into positions with at(), passes them to click, doubleClick or drag, and
 * looks at the recorders and the two signal counters.
 */
#pragma once
// Stand-ins for the plot view's surroundings: a container that records what the view tells
// it and a user interface that records the panels and dialogs the view asks for.
#include <QSignalBlocker>
#include <optional>
#include <vector>

#include "gui/plot/CPlotContainer.h"
#include "gui/plot/CPlotView.h"
#include "gui/plot/FileChooser.h"
#include "gui/plot/PlotViewUi.h"

namespace tavol::testing {

// Keeps the calls in order, so a test can check how often the view reported something as well as
// the last value.
class RecordingContainer : public CPlotContainer {
public:
  void setEnabledZoomingControls(bool enabled) override { zoomControls.push_back(enabled); }
  void updateGridButton(bool on) override { gridButton.push_back(on); }
  void setStatusMessage(const QString& text) override { status.push_back(text); }
  std::vector<bool> zoomControls;
  std::vector<bool> gridButton;
  std::vector<QString> status;
};

// Answers at once with a preset name instead of opening a dialog. answer starts empty, meaning
// that no file was chosen, so a test that wants a file written sets it before triggering the save.
class FixedChooser : public SaveFileChooser {
public:
  std::optional<QString> answer;
  QString proposedName;
  QString suffix;
  int asked = 0;
  std::optional<QString> chooseSaveFile(const QString& proposed, const QString& s) override
  {
    ++asked;
    proposedName = proposed;
    suffix = s;
    return answer;
  }
};

class RecordingUi : public PlotViewUi {
public:
  void showAxisRangePanel(CPlotView&) override { ++axisPanel; }
  void openCurveSettings(CPlotView&, const GraphObjectPtr& o) override { curveSettings.push_back(o); }
  void openPointSettings(CPlotView&, const GraphObjectPtr& o) override { pointSettings.push_back(o); }
  void showColorPanel(CPlotView&, const QColor& c) override
  {
    // Nothing in this class hides the panel again, so it stays visible until a test resets the
    // flag.
    colorPanelVisible = true;
    colorPanelColor = c;
  }
  bool isColorPanelVisible() const override { return colorPanelVisible; }
  void setColorPanelColor(const QColor& c) override { colorPanelColor = c; }
  void showFontPanel(CPlotView&, const QFont& f) override { fontPanel.push_back(f); }
  SaveFileChooser& saveFileChooser(QWidget&) override { return chooser; }
  void reportError(QWidget&, const QString& message) override { errors.push_back(message); }
  // Takes ownership of the copy and so keeps it alive for the test to inspect.
  void openPlotWindow(std::unique_ptr<CPlotView> copy) override { windows.push_back(std::move(copy)); }

  int axisPanel = 0;
  std::vector<GraphObjectPtr> curveSettings;
  std::vector<GraphObjectPtr> pointSettings;
  bool colorPanelVisible = false;
  std::optional<QColor> colorPanelColor;
  std::vector<QFont> fontPanel;
  FixedChooser chooser;
  std::vector<QString> errors;
  std::vector<std::unique_ptr<CPlotView>> windows;
};

// A drawn 400 x 300 view on 0..100 x 0..100, labels "T" and "P", one tick decimal, with a
// recording container and user interface, counting its notifications.
struct PlotFixture {
  CPlotView view;
  RecordingContainer container;
  RecordingUi ui;
  int selections = 0;
  int axisChanges = 0;

  PlotFixture()
  {
    view.setDefaultXYRange(0, 100, 0, 100);
    view.setMaxXYRange(-100, 200, -100, 200);
    view.setLabels("T", "P");
    view.setTicksDigits(1, 1);
    view.setDrawPlotView(&container);
    view.setUi(&ui);
    QObject::connect(&view, &CPlotView::plotSelection, [this](CPlotView*) { ++selections; });
    QObject::connect(&view, &CPlotView::axisPlotChanged, [this](CPlotView*) { ++axisChanges; });
    // Comes after the ranges, labels and digits so that the rendering uses them.
    view.renderToImage();
  }
  // Members are destroyed in reverse order, so container goes before view. Detaching it first
  // keeps the view from holding a pointer to a destroyed container.
  ~PlotFixture() { view.setDrawPlotView(nullptr); }
  QPointF at(float x, float y) const { return QPointF(view.getXValue(x), view.getYValue(y)); }
  void click(const QPointF& p, Qt::KeyboardModifiers m = Qt::NoModifier)
  {
    view.pressAt(p, m, 1);
    view.releaseAt(p);
  }
  // Qt delivers a double click after a complete single click, so the effects of the single click
  // come first here too.
  void doubleClick(const QPointF& p)
  {
    click(p);
    view.pressAt(p, Qt::NoModifier, 2);
    view.releaseAt(p);
  }
  void drag(const QPointF& from, const QPointF& to)
  {
    view.pressAt(from, Qt::NoModifier, 1);
    // A stop halfway gives the view an intermediate move, as a real drag would.
    view.dragTo((from + to) / 2);
    view.dragTo(to);
    view.releaseAt(to);
  }
  // The placeholder tells "no message yet" from an empty message and avoids calling back() on an
  // empty vector, which is undefined.
  QString lastStatus() const { return container.status.empty() ? "<none>" : container.status.back(); }
};

}  // namespace tavol::testing
