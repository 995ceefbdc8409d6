/*
 * Computes where the bars, points, ticks and labels of a bar plot go, without drawing.
 * layoutBarPlot() first fixes the bar width and the slot pitch, then the value axis, then one slot
 * for each value. On a logarithmic axis the decades must be known before the slots, since ticks
 * and bar heights are both scaled by them. Values that cannot be placed become empty optionals or
 * missing ticks, not odd coordinates.
 */
#include "gui/plot/BarPlotLayout.h"

#include <algorithm>
#include <cmath>

#include "kaldux/platform/NumberFormat.h"

namespace tavol {

namespace {

// The label sets of the linear axis, chosen by the first row whose bound the maximum is
// above (strictly); the last row takes every other maximum.
struct LinearLabelSet {
  float above;
  std::vector<const char*> labels;
};
// The rows have to stay in falling order, because the first match is taken. A maximum of 80 is not
// above 80 and gets the labels up to 80.0, while 81 gets those up to 100.0.
const std::vector<LinearLabelSet>& linearLabelSets()
{
  static const std::vector<LinearLabelSet> sets = {
      {80, {"0.0", "20.0", "40.0", "60.0", "80.0", "100.0"}},
      {60, {"0.0", "20.0", "40.0", "60.0", "80.0"}},
      {40, {"0.0", "15.0", "30.0", "45.0", "60.0"}},
      {20, {"0.0", "10.0", "20.0", "30.0", "40.0"}},
      {10, {"0.0", "4.0", "8.0", "12.0", "16.0", "20.0"}},
      {-INFINITY, {"0.0", "2.0", "4.0", "6.0", "8.0", "10.0"}},
  };
  return sets;
}

// Decades -3 to 4 have names of six characters.
const char* const kDecadeNames[] = {" 0.001", "  0.01", "   0.1", "     1",
                                    "    10", "   100", "  1000", "10 000"};

// More decades than any float spans: a bound that keeps a tick loop short.
constexpr double kMostDecades = 100;

}  // namespace

std::vector<BarValueTick> linearValueTicks(float maximum, float bottom, float plotHeight)
{
  const auto& sets = linearLabelSets();
  // The last row is also the choice for a NaN maximum, which is above no bound.
  const LinearLabelSet* chosen = &sets.back();
  for (const LinearLabelSet& s : sets)
    if (maximum > s.above) {
      chosen = &s;
      break;
    }
  std::vector<BarValueTick> ticks;
  for (const char* label : chosen->labels) {
    // The position is parsed from the label itself, so the two cannot disagree. With a maximum of
    // 50, a bottom of 40 and a height of 100, "30.0" stands at 40 + 100 * 30 / 50 = 100.
    const float t = std::strtof(label, nullptr);
    if (t > maximum)
      break;
    const float y = bottom + plotHeight * t / maximum;
    if (std::isfinite(y))  // a maximum of 0 places no tick
      ticks.push_back({y, QString::fromLatin1(label)});
  }
  return ticks;
}

LogDecades logDecades(const std::vector<float>& values, float minimum, float maximum)
{
  double lo = 0;
  if (minimum > 0) {
    lo = std::floor(std::log10(minimum));
  } else {
    // Without a positive minimum the smallest value decides. A zero or negative value counts as
    // 0.01, and a NaN is ignored. If no value counts, lo stays at 1e9 and logValueTicks() returns
    // no ticks.
    lo = 1e9;
    for (float v : values) {
      if (v > 0)
        lo = std::min(lo, std::log10(static_cast<double>(v)));
      else if (v <= 0)
        lo = std::min(lo, -2.0);
    }
    lo = std::floor(lo);
  }
  const double hi = maximum > 0 ? std::ceil(std::log10(maximum)) : 2.0;
  // Equal ends would make the scale divide by zero: a minimum and maximum of 1 both give decade 0,
  // and the axis then runs from -2 to 0.
  if (lo == hi)
    lo = hi - 2;
  return {lo, hi};
}

QString logDecadeLabel(int e)
{
  // The offset of 3 maps decade -3 to index 0 and 4 to index 7, so this range and kDecadeNames
  // must change together.
  if (e >= -3 && e <= 4)
    return QString::fromLatin1(kDecadeNames[e + 3]);
  return QString::fromStdString(kaldux::formatC("1e%1d", e));
}

std::vector<BarValueTick> logValueTicks(const LogDecades& d, float bottom, float plotHeight)
{
  std::vector<BarValueTick> ticks;
  if (!std::isfinite(d.lo) || !std::isfinite(d.hi) || !(d.lo < d.hi) ||
      d.hi - d.lo > kMostDecades)
    return ticks;
  // Both ends come as whole numbers from logDecades(), so stepping by 1 reaches hi exactly. From
  // -1 to 3 over 200 points, the ticks are 50 points apart.
  for (double e = d.lo; e <= d.hi; e += 1) {
    const auto y = static_cast<float>(bottom + plotHeight * (e - d.lo) / (d.hi - d.lo));
    ticks.push_back({y, logDecadeLabel(static_cast<int>(e))});
  }
  return ticks;
}

std::optional<float> barHeight(float value, const BarPlotData& data, const LogDecades& d,
                               float plotHeight)
{
  float h = 0;
  if (data.logarithmic) {
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!(value > 0))
      return std::nullopt;
    h = static_cast<float>(plotHeight * (std::log10(value) - d.lo) / (d.hi - d.lo));
  } else {
    h = plotHeight * value / data.maximum;
  }
  if (!std::isfinite(h))
    return std::nullopt;
  // Small values, and negative ones on a linear axis, still show as a sliver of 1 point. There is
  // no upper limit, so a value above the maximum is higher than the plot area.
  return std::max(h, 1.0f);
}

std::vector<int> drawnCategoryLabels(int labelCount, float pitch)
{
  std::vector<int> drawn;
  float sinceLast = 31;  // the first label is always drawn
  for (int i = 0; i < labelCount; ++i) {
    // With a pitch of 10 the labels 0, 3, 6 and so on are drawn, as 30 is the first distance above
    // 25; at exactly 25 every second one is drawn.
    if (sinceLast > 25) {
      drawn.push_back(i);
      sinceLast = 0;
    }
    sinceLast += pitch;
  }
  return drawn;
}

std::optional<BarPlotLayout> layoutBarPlot(const BarPlotData& data)
{
  if (data.values.empty())
    return std::nullopt;
  BarPlotLayout l;
  const auto n = static_cast<float>(data.values.size());
  const float r = data.sepBarRatio;
  l.plotWidth = data.width - (data.marginLeft + data.marginRight + 40);
  l.plotHeight = data.height - (data.marginTop + data.marginBottom);
  // The width is shared by n bars and the n - 1 gaps between them. For 320 points, 10 bars and a
  // ratio of 0.2 that is 320 / 11.8, about 27.1, with a pitch of about 32.5.
  l.barWidth = std::min(l.plotWidth / (n + r * (n - 1)), 50.0f);
  l.pitch = (1 + r) * l.barWidth;
  l.slotsLeft = data.marginLeft + 40;

  const int labelCount = static_cast<int>(data.labels.size());
  for (int i : drawnCategoryLabels(labelCount, l.pitch))
    l.categoryLabels.push_back({i, l.slotsLeft + l.pitch / 2 + static_cast<float>(i) * l.pitch});
  // One tick more than there are labels, so that both edges of each labelled slot are marked.
  for (int k = 0; k <= labelCount; ++k)
    l.slotTicks.push_back(l.slotsLeft + static_cast<float>(k) * l.pitch);

  std::vector<float> values;
  values.reserve(data.values.size());
  for (double v : data.values)
    values.push_back(static_cast<float>(v));
  if (data.logarithmic) {
    l.decades = logDecades(values, data.minimum, data.maximum);
    l.valueTicks = logValueTicks(l.decades, data.marginBottom, l.plotHeight);
  } else {
    l.valueTicks = linearValueTicks(data.maximum, data.marginBottom, l.plotHeight);
  }

  for (std::size_t i = 0; i < values.size(); ++i) {
    // Half a gap before the bar puts its centre at half a pitch, the same x as the category label.
    const float bx = l.slotsLeft + r * l.barWidth / 2 + static_cast<float>(i) * l.pitch;
    const float centre = bx + l.barWidth / 2;
    // Added before anything can skip the rest, so that series[i] belongs to values[i] even when
    // nothing is drawn.
    BarPlotLayout::Slot& slot = l.series.emplace_back();
    if (const auto h = barHeight(values[i], data, l.decades, l.plotHeight)) {
      slot.drawn = true;
      slot.bar = QRectF(bx, data.marginBottom, l.barWidth, *h);
      slot.point = QPointF(centre, data.marginBottom + *h);
    }
    // a reference marker where the slot's category is among the reference labels
    if (data.referenceLabels.isEmpty() || i >= static_cast<std::size_t>(data.labels.size()))
      continue;
    // The first match counts when a reference label is repeated; a label without a value of its
    // own places no marker.
    const qsizetype j = data.referenceLabels.indexOf(data.labels[static_cast<qsizetype>(i)]);
    if (j < 0 || static_cast<std::size_t>(j) >= data.referenceValues.size())
      continue;
    const auto reference = static_cast<float>(data.referenceValues[static_cast<std::size_t>(j)]);
    if (const auto hr = barHeight(reference, data, l.decades, l.plotHeight))
      slot.reference = QPointF(centre, data.marginBottom + *hr);
  }
  return l;
}

}  // namespace tavol
