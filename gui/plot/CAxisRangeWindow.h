#pragma once
// The axis-range panel: reads and edits the displayed range of one plot view in four fields
// with steppers, with buttons for the maximum and default ranges, OK and Cancel. Every step
// and applied field reaches the plot at once; Cancel restores the range the plot had when
// the panel was attached to it. From the width of each range it chooses the steppers'
// increment and the plot's tick decimals. When another window becomes the application's main
// window it attaches to the plot that window's document offers (PlotDocument.h) and moves
// beside that window, or detaches when there is none.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <optional>

#include "gui/plot/StepperArrows.h"

namespace tavol {

class CPlotView;

// Increment of the steppers and tick decimals for a range width (see the table in the .cpp);
// reversed y ranges have a mirrored table, x ranges none.
struct AxisRangeStep {
  float increment;
  std::optional<int> decimals;  // none: the plot's decimals stay as they are
};
AxisRangeStep axisRangeStep(float width, bool isY);

// Where the panel goes beside a main window: 10 points right of its frame, its lower edge
// 10 points above the main window's lower edge, its size unchanged (screen coordinates,
// y downwards).
QRect axisPanelFrameBeside(const QRect& mainFrame, const QRect& panelFrame);

class CAxisRangeWindow : public QObject {
  Q_OBJECT

public:
  enum Edge { XMin = 0, XMax = 1, YMin = 2, YMax = 3 };

  // The panel of the application, created on first demand and kept for the run.
  static CAxisRangeWindow* sharedAxisRangeWindowCtroller();

  explicit CAxisRangeWindow(QObject* parent = nullptr);
  ~CAxisRangeWindow() override;

  QWidget* window();  // built on first request ("AxisPanel" keeps its frame)
  bool isWindowLoaded() const { return mWindow != nullptr; }
  void showWindow();
  bool isVisible() const;

  void setCurrentPlotView(CPlotView* view);
  // Attaches to the plot the window's document offers, or detaches when it offers none.
  void setCurrentPlotWindow(QWidget* window);
  CPlotView* currentPlotView() const { return mPlotView; }
  void updatePanel();
  // Another window became the application's main window (the panel attaches to the plot its
  // document offers and, with one, moves beside it) / the main window resigned.
  void mainWindowChanged(QWidget* window);
  void mainWindowResigned();

  void onStep(Edge edge, int direction);
  // Applies the four fields; a field that holds no finite number keeps the plot's value and
  // the panel says so. False when a field was refused.
  bool onChangeCoordinates();
  void onOKButton();
  void onCancelButton();
  void onUseMaximumRangeValues();
  void onUseDefaultRangeValues();

  QLineEdit* field(Edge edge) const { return mFields[edge]; }
  const StepperValue& stepper(Edge edge) const { return mSteppers[edge]; }
  // Why the last typed values were refused; empty when they were all taken.
  QString message() const { return mMessage ? mMessage->text() : QString(); }
  // The twelve controls, all enabled (attached) or all disabled (detached).
  bool controlsEnabled() const;

private:
  void windowDidLoad();
  void followFocusWindow();
  void setControlsEnabled(bool enabled);

  QPointer<CPlotView> mPlotView;
  QMetaObject::Connection mRangeConnection;
  float mOldXmin = 0, mOldXmax = 0, mOldYmin = 0, mOldYmax = 0;
  QPointer<QWidget> mWindow;
  QPointer<QWidget> mMainWindow;
  std::array<QLineEdit*, 4> mFields{};
  std::array<QWidget*, 4> mStepperWidgets{};
  std::array<StepperValue, 4> mSteppers{};
  QPushButton* mUseDefaultButton = nullptr;
  QPushButton* mUseMaxButton = nullptr;
  QPushButton* mCancelButton = nullptr;
  QPushButton* mOKButton = nullptr;
  QLabel* mMessage = nullptr;
};

}  // namespace tavol
