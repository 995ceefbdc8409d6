#pragma once
// The point settings panel: colour, marker type (1 to 12) and size (tool size factor 1 to
// 10) of a marker or marker series, modal, live on the plot; OK keeps the changes, Cancel
// (or closing the panel) restores all three.
#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <optional>

#include "gui/plot/CGraphObject.h"
#include "gui/plot/ColorSwatch.h"

namespace tavol {

class CPlotView;

class CPointSettingsWindow : public QDialog {
  Q_OBJECT

public:
  static CPointSettingsWindow* sharedPointsSettingsCtroller();
  CPointSettingsWindow();

  void showWindow() {}
  void setPlotView(CPlotView* view) { mPlotView = view; }
  void setGraphObject(const GraphObjectPtr& object);
  void startModalSession();

  void onChangeColor(const QColor& color);
  // Marker type index + 1 (no selection, -1, gives 0).
  void onChangeMarkerType(int index);
  // Tool size factor index + 1 for 0 to 9, else 1.
  void onChangeMarkerSize(int index);
  void onOKButton();
  void onCancelButton();

  QComboBox* markerTypeMenu() const { return mMarkerTypeMenu; }
  QComboBox* sizeMenu() const { return mSizeMenu; }
  ColorSwatch* colorWell() const { return mForeColorWell; }

  void reject() override;  // closing the panel is Cancel
  void done(int result) override;

private:
  void redraw();

  QComboBox* mMarkerTypeMenu;
  QComboBox* mSizeMenu;
  ColorSwatch* mForeColorWell;
  std::weak_ptr<CGraphObject> mGraphObject;
  QPointer<CPlotView> mPlotView;
  int mOldMarkerType = 0;
  float mOldToolSizeFactor = 1;
  std::optional<QColor> mOldForeColor;
};

}  // namespace tavol
