#pragma once
// The curve settings panel: colour and thickness (1, 2 or 3) of one curve, modal, live on
// the plot; OK keeps the changes, Cancel (or closing the panel) restores the colour and
// thickness the curve had when it was given to the panel.
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <optional>

#include "gui/plot/CGraphObject.h"
#include "gui/plot/ColorSwatch.h"

namespace tavol {

class CPlotView;

class CCurveSettingsWindow : public QDialog {
  Q_OBJECT

public:
  static CCurveSettingsWindow* sharedCurvesSettingsCtroller();
  CCurveSettingsWindow();

  void showWindow() {}
  void setPlotView(CPlotView* view) { mPlotView = view; }
  void setGraphCurve(const GraphObjectPtr& curve);
  // Runs the panel modally until OK or Cancel.
  void startModalSession();

  void onChangeColor(const QColor& color);
  void onChangeThickness(int index);
  void onOKButton();
  void onCancelButton();

  QComboBox* thicknessMenu() const { return mThicknessMenu; }
  ColorSwatch* colorWell() const { return mForeColorWell; }

  void reject() override;  // closing the panel is Cancel
  void done(int result) override;

private:
  void redraw();

  QComboBox* mThicknessMenu;
  ColorSwatch* mForeColorWell;
  std::weak_ptr<CGraphObject> mGraphCurve;
  QPointer<CPlotView> mPlotView;
  float mOldToolSizeFactor = 1;
  std::optional<QColor> mOldForeColor;
};

}  // namespace tavol
