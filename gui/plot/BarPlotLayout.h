#pragma once
// The arithmetic of a bar plot: one series of values over a row of named categories, drawn as
// bars, a line or a line with markers against a value axis that is linear (0 to a maximum,
// fixed label sets) or logarithmic (whole decades). Everything here is computed before any
// drawing; the view only draws what the layout holds. View coordinates are points from the
// lower-left corner of the view, y upwards; lengths single precision.
//
// The plot area starts at (marginLeft, marginBottom) and is W - (left + right margins + 40)
// wide and H - (top + bottom margins) high; slots start 40 points right of the left margin,
// the value axis stands at marginLeft + 35, its tick labels start at marginLeft.
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tavol {

// What the view holds and the layout reads.
struct BarPlotData {
  float width = 0, height = 0;  // W, H
  float marginLeft = 20, marginBottom = 40, marginTop = 20, marginRight = 20;
  float maximum = 0;  // top of the linear axis; its decade tops the logarithmic one
  float minimum = 0;  // its decade starts the logarithmic axis
  float sepBarRatio = 0.2f;
  bool logarithmic = false;
  bool showGrid = false;
  int mode = 2;  // 0 bars, 1 line, 2 line with markers
  std::vector<double> values;
  QStringList labels;
  QStringList referenceLabels;
  std::vector<double> referenceValues;
};

// A value-axis tick: its height and its label.
struct BarValueTick {
  float y = 0;
  QString label;
  bool operator==(const BarValueTick&) const = default;
};

// The linear axis: the fixed label set chosen by the maximum, each label at
// bottom + plotHeight * t / maximum, up to the first label t above the maximum.
std::vector<BarValueTick> linearValueTicks(float maximum, float bottom, float plotHeight);

// The logarithmic axis spans the whole decades lo to hi (lo below hi).
struct LogDecades {
  double lo = 0, hi = 0;
};
LogDecades logDecades(const std::vector<float>& values, float minimum, float maximum);
// The label of decade e: six characters for e = -3 to 4 (" 0.001" ... "10 000"), else "1e%1d".
QString logDecadeLabel(int e);
std::vector<BarValueTick> logValueTicks(const LogDecades& decades, float bottom,
                                        float plotHeight);

// A value's height above the bottom of the plot area, at least 1 point; none when the value
// draws nothing (0 or less on the logarithmic axis, or a height that is no number, such as
// any value over a linear maximum of 0).
std::optional<float> barHeight(float value, const BarPlotData& data, const LogDecades& decades,
                               float plotHeight);

// Indices of the category labels drawn: the first, then each one more than 25 points past
// the last drawn one, counted in slot pitches.
std::vector<int> drawnCategoryLabels(int labelCount, float pitch);

struct BarPlotLayout {
  float plotWidth = 0, plotHeight = 0;  // pw, ph
  float barWidth = 0;                   // w: pw / (n + sepBarRatio (n - 1)), at most 50
  float pitch = 0;                      // s: (1 + sepBarRatio) w
  float slotsLeft = 0;                  // marginLeft + 40

  struct CategoryLabel {
    int index = 0;
    float centreX = 0;  // the label is centred here, its lower edge at marginBottom - 18
  };
  std::vector<CategoryLabel> categoryLabels;
  std::vector<float> slotTicks;  // x of the ticks below the category axis
  std::vector<BarValueTick> valueTicks;
  LogDecades decades;

  // One slot a value, in order: its bar or point when the value draws, and the centre of a
  // reference marker when its category has a reference value that draws.
  struct Slot {
    bool drawn = false;
    QRectF bar;     // mode 0: the bar from the plot's bottom
    QPointF point;  // modes 1 and 2: the top of the would-be bar
    std::optional<QPointF> reference;
  };
  std::vector<Slot> series;
};

// The whole layout; nothing when there are no values.
std::optional<BarPlotLayout> layoutBarPlot(const BarPlotData& data);

}  // namespace tavol
