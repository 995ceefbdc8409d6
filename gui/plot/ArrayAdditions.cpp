/*
 * Loads flat numeric tables and interpolates in them between neighbouring rows. Both searches walk
 * the rows once, comparing each key with the one before, so the keys need not be sorted. One
 * collects whole rows at the crossings, the other stops at the first crossing and returns a single
 * value.
 */
#include "gui/plot/ArrayAdditions.h"

#include "gui/common/RawDoubleTable.h"

namespace tavol {

namespace {

bool crosses(double k0, double k1, double t)
{
  // Unequal keys are required because the callers divide by k1 - k0.
  return k0 != k1 && ((k0 <= t && t <= k1) || (k1 <= t && t <= k0));
}

bool inRow(int stride, int column)
{
  return column >= 0 && column < stride;
}

}  // namespace

std::vector<double> arrayWithDataInFile(const QString& resourceName)
{
  return readTableResource(resourceName);
}

std::vector<double> search(const std::vector<double>& table, int stride, int column,
                           double value)
{
  std::vector<double> hits;
  // Checked before the casts below, where a negative column would turn into a huge index.
  if (stride < 1 || !inRow(stride, column))
    return hits;
  const auto width = static_cast<std::size_t>(stride);
  const std::size_t n = table.size() / width;
  auto at = [&](std::size_t row, std::size_t j) { return table[row * width + j]; };
  const auto key = static_cast<std::size_t>(column);
  if (n == 0)
    return hits;
  double k0 = at(0, key);
  for (std::size_t i = 1; i < n; ++i) {
    const double k1 = at(i, key);
    if (crosses(k0, k1, value)) {
      // Keys 0 and 10 with a target of 2.5 give f = 0.25, so a column going from 100 to 200 yields
      // 125.
      const double f = (value - k0) / (k1 - k0);
      for (std::size_t j = 0; j < width; ++j)
        hits.push_back(at(i - 1, j) + f * (at(i, j) - at(i - 1, j)));
    }
    k0 = k1;
    if (k0 == value) {
      // the pair that starts at an exact match would report the row again
      if (++i >= n)
        break;
      k0 = at(i, key);
    }
  }
  return hits;
}

double search(const std::vector<double>& table, int stride, int keyColumn, int valueColumn,
              double x, bool& found)
{
  found = false;
  if (stride < 1 || !inRow(stride, keyColumn) || !inRow(stride, valueColumn))
    return 0.0;
  const auto width = static_cast<std::size_t>(stride);
  const std::size_t n = table.size() / width;
  if (n == 0)
    return 0.0;
  const auto key = static_cast<std::size_t>(keyColumn);
  const auto val = static_cast<std::size_t>(valueColumn);
  double k0 = table[key];
  double y0 = table[val];
  // A table of one row has no pair, so it finds nothing even when its key equals x.
  for (std::size_t i = 1; i < n; ++i) {
    const double k1 = table[i * width + key];
    const double y1 = table[i * width + val];
    if (crosses(k0, k1, x)) {
      found = true;
      return y0 + (y1 - y0) * (x - k0) / (k1 - k0);
    }
    k0 = k1;
    y0 = y1;
  }
  return 0.0;
}

}  // namespace tavol
