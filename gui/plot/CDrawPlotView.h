#pragma once
// The frame around one plot view: the plot fills it above a row of five buttons (zoom in,
// zoom out, grid, default ranges, axis-range panel) and a status line that shows the
// coordinates of the last press. Laid out in view coordinates (y up): the row runs along the
// bottom edge.
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <memory>

#include "gui/plot/CPlotContainer.h"

namespace tavol {

class CPlotView;

// Frames of the container's parts for its bounds (view coordinates, y up), buttons of side s.
struct ContainerLayout {
  QRectF zoomIn, zoomOut, grid, reset, axis, status, plot;
};
ContainerLayout containerLayout(const QRectF& bounds, float buttonSide = 22);

// A rectangle in view coordinates (y up) as a widget rectangle in a parent of that height.
QRect widgetRectFromView(const QRectF& viewRect, int parentHeight);

class CDrawPlotView : public QWidget, public CPlotContainer {
  Q_OBJECT

public:
  explicit CDrawPlotView(const QRect& frame = QRect(0, 0, 400, 300), QWidget* parent = nullptr);
  ~CDrawPlotView() override;

  // Takes a view that its caller has set up: it fills the container and reports to it.
  void setPlotView(CPlotView* view);
  // The same, keeping the view's own frame (a copy shown in a new window).
  void installPlotView(CPlotView* view);
  // Creates and lays out the buttons and the status line; the plot view must be installed.
  void installButtons();
  CPlotView* plotView() const { return mPlotView; }
  bool hasButtons() const { return mHasButtons; }

  void setEnabledZoomingControls(bool enabled) override;
  void updateGridButton(bool on) override;
  void setStatusMessage(const QString& text) override;

  QToolButton* zoomInButton() const { return mZoomInButton; }
  QToolButton* zoomOutButton() const { return mZoomOutButton; }
  QToolButton* gridButton() const { return mGridButton; }
  QToolButton* resetButton() const { return mResetButton; }
  QToolButton* axisButton() const { return mAxisButton; }
  QLineEdit* statusLine() const { return mStatusMessage; }

  static constexpr const char* kZoomInTip = "To zoom in the rectangular area";
  static constexpr const char* kZoomOutTip = "To zoom out of the rectangular area.";
  static constexpr const char* kZoomDisabledTip =
      "Disabled. To enable it, press and drag the mouse on the plot to delimit the area to zoom.";

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void layOut();
  QToolButton* makeButton(const QString& image, void (CPlotView::*action)());

  QPointer<CPlotView> mPlotView;
  bool mHasButtons = false;
  QToolButton* mZoomInButton = nullptr;
  QToolButton* mZoomOutButton = nullptr;
  QToolButton* mGridButton = nullptr;
  QToolButton* mResetButton = nullptr;
  QToolButton* mAxisButton = nullptr;
  QLineEdit* mStatusMessage = nullptr;
  float mButtonOffsety = 22.0f;
};

// Shows a plot view in a window of its own, 400 by 300 points, in a container with buttons.
QWidget* openPlotInNewWindow(std::unique_ptr<CPlotView> view);

}  // namespace tavol
