#pragma once
// Checks of the printed grids of deviations between two models (kaldux/eos/DeviationGrid.h):
// the header, 43 lines of a pressure and its numbers, and a printout made while the program's
// numeric locale is one with a decimal comma.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "kaldux/eos/DeviationGrid.h"

namespace eostest {

inline std::vector<std::string> linesOf(const std::string& out)
{
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

inline std::vector<double> numbersOf(const std::string& line)
{
  std::vector<double> values;
  std::istringstream in(line);
  for (double v; in >> v;)
    values.push_back(v);
  return values;
}

// "P(bar)\ T(degrees C)" (the degree sign the byte 0xA1) and the ten temperatures.
inline std::string gridHeader()
{
  std::string header = "P(bar)\\ T(\xA1" "C)";
  for (double t : kaldux::kGridTemperatures) {
    char field[32];
    std::snprintf(field, sizeof field, "%12g ", t);
    header += field;
  }
  return header;
}

// The rows of a printed grid: the header, then for each grid pressure a line of the pressure
// and `columns` finite numbers. Returns the rows of numbers, the pressure first.
inline std::vector<std::vector<double>> expectGrid(const std::string& out, size_t columns)
{
  std::vector<std::vector<double>> rows;
  const std::vector<std::string> lines = linesOf(out);
  EXPECT_EQ(lines.size(), static_cast<size_t>(kaldux::kGridPressureCount + 1));
  if (lines.empty())
    return rows;
  EXPECT_EQ(lines[0], gridHeader());
  for (size_t k = 1; k < lines.size(); ++k) {
    rows.push_back(numbersOf(lines[k]));
    const std::vector<double>& v = rows.back();
    EXPECT_EQ(v.size(), columns + 1) << lines[k];
    if (v.empty())
      continue;
    EXPECT_EQ(v[0], kaldux::gridPressure(static_cast<int>(k - 1))) << lines[k];
    for (double d : v)
      EXPECT_TRUE(std::isfinite(d)) << lines[k];
  }
  return rows;
}

// The standard output of print, run while the numeric locale is German where the system has it
// (the test holds either way); no decimal comma may show.
inline std::string printedInAForeignLocale(const std::function<void()>& print)
{
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  testing::internal::CaptureStdout();
  print();
  const std::string out = testing::internal::GetCapturedStdout();
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(out.find(','), std::string::npos);
  return out;
}

}  // namespace eostest
