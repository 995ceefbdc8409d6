#pragma once
// A bar plot: one series of values over a row of named categories, as bars, a line or a line
// with markers, against a linear (0 to a maximum) or logarithmic value axis, with an optional
// grid and black reference markers for chosen categories. Its context menu ("Barplot")
// switches scale, grid and mode and saves a PDF image or an IGOR text file of the data; a
// stepper in the upper-left corner moves the top of the value axis.
//
// The arithmetic is BarPlotLayout's; the view keeps the data and draws the layout in its own
// coordinates (points from its lower-left corner, y upwards). Setters do not redraw.
#include <QMenu>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "gui/plot/BarPlotLayout.h"
#include "gui/plot/StepperArrows.h"
#include "gui/plot/TextAttributes.h"

namespace tavol {

class ExportUi;

class CBarPlotView : public QWidget {
  Q_OBJECT

public:
  enum class Mode { Bars = 0, Lines = 1, LinesAndMarkers = 2 };
  enum class Command {
    None,
    ToggleScale,
    ToggleGrid,
    SetBars,
    SetLines,
    SetLinesMarkers,
    PrintPlot,
    ExportToIgor,
  };
  struct MenuItem {
    QString title;  // empty for a separator
    Command command;
  };
  // The "Barplot" menu as it is created; the first two titles change with the view's state.
  static std::vector<MenuItem> menuItems();
  struct MenuItemState {
    std::optional<QString> title;  // the scale and grid toggles
    std::optional<bool> checked;   // the three modes
  };
  // What an item shows now (every item is enabled).
  MenuItemState validateMenuItem(Command command) const;

  explicit CBarPlotView(const QRect& frame = QRect(0, 0, 400, 300), QWidget* parent = nullptr);
  ~CBarPlotView() override;

  // --- Data ---
  void setValues(std::vector<double> values) { mValues = std::move(values); }
  const std::vector<double>& values() const { return mValues; }
  // The category names, in the order of the values.
  void setLabels(const QStringList& labels) { mLabels = labels; }
  const QStringList& labels() const { return mLabels; }
  // Categories that get a reference marker, and their values (same length).
  void setReferenceLabels(const QStringList& labels, std::vector<double> values);
  // The range of the value axis, also the stepper's bounds (its value stays).
  void setMinimumMaximum(float minimum, float maximum);
  float minimum() const { return mMinimum; }
  float maximum() const { return mMaximum; }
  void setIsLogarithmic(bool logarithmic) { mLogarithmic = logarithmic; }
  bool isLogarithmic() const { return mLogarithmic; }
  bool showsGrid() const { return mShowGrid; }
  Mode mode() const { return mMode; }
  // The titles of the category axis and of the value axis, in the system font.
  void setLabels(const QString& xTitle, const QString& yTitle);
  const std::optional<CAttributedText>& xLabel() const { return mXLabel; }
  const std::optional<CAttributedText>& yLabel() const { return mYLabel; }
  const CTextAttributes& ticksAttributes() const { return mTicksAttributes; }
  // The name proposed for the PDF file ("plot" while it is unset).
  void setPlotName(const QString& name) { mPlotName = name; }
  const QString& plotName() const { return mPlotName; }
  // The number of the next IGOR export.
  int igorIndex() const { return mIgorIndex; }

  // What the layout reads, and the layout of the view as it is now.
  BarPlotData data() const;
  std::optional<BarPlotLayout> layout() const;

  // --- Menu, commands, stepper ---
  QMenu* plotMenu() const { return mPlotMenu.get(); }
  // Titles and check marks of the menu's items from the view's state.
  void validateMenu();
  void runCommand(Command command);
  void onToggleScale();
  void onToggleGrid();
  void onSetBars();
  void onSetLines();
  void onSetLinesMarkers();
  // Saves the view as a PDF file at a chosen path; false when cancelled or not written (the
  // user is told then).
  bool onPrintPlot();
  // Saves values and labels as an IGOR text file at a chosen path ("data<k>.itx"); the export
  // number grows only when the file was written; a file that cannot be written is reported.
  void onExportToIgor();
  const StepperValue& stepper() const { return mStepper; }
  StepperArrows* stepperWidget() const { return mStepperArrows; }
  // One step of the stepper: the value axis tops at its new value.
  void onStepYmax(int direction);

  // The file chooser and error messages (the application's unless set).
  void setUi(ExportUi* ui) { mUi = ui; }
  ExportUi& ui() const;

  // --- Drawing ---
  // Paints the whole view with a painter prepared for view coordinates.
  void drawRect(QPainter& painter);
  QImage renderToImage();

protected:
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  void drawTitles(QPainter& painter, const BarPlotLayout& l);
  void drawAxes(QPainter& painter, const BarPlotLayout& l);
  void drawSeries(QPainter& painter, const BarPlotLayout& l);
  void buildMenu();

  std::vector<double> mValues;
  QStringList mLabels;
  CTextAttributes mTicksAttributes = labelFontAttributes();
  float mMarginLeft = 20, mMarginBottom = 40, mMarginTop = 20, mMarginRight = 20;
  float mMaximum = 0;
  float mMinimum = 0;
  float mSepBarRatio = 0.2f;
  bool mLogarithmic = false;
  bool mShowGrid = false;
  std::unique_ptr<QMenu> mPlotMenu;
  int mIgorIndex = 0;
  Mode mMode = Mode::LinesAndMarkers;
  QStringList mReferenceLabels;
  std::vector<double> mReferenceValues;
  StepperValue mStepper{100, 1, 0, 100};
  StepperArrows* mStepperArrows = nullptr;
  std::optional<CAttributedText> mXLabel, mYLabel;
  QString mPlotName;
  ExportUi* mUi = nullptr;
};

}  // namespace tavol
