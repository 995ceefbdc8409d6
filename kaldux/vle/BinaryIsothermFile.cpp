/*
 * Joins the two branches of an isotherm into one IGOR text. The data rows are cut out of each
 * branch as plain lines, the decreasing branch is turned round by row number, and the increasing
 * one follows it unchanged. Values are copied as text, so no digits are lost.
 */
#include "kaldux/vle/BinaryIsothermFile.h"

#include <algorithm>
#include <sstream>

#include "kaldux/platform/AtomicFile.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {

// The row number: the last word of a row.
double rowNumber(const std::string& row)
{
  // Trailing blanks and a carriage return are skipped first, so the word found is the number and
  // not an empty one.
  const size_t end = row.find_last_not_of(" \t\r");
  if (end == std::string::npos)
    return 0;
  const size_t begin = row.find_last_of(" \t", end);
  double value = 0;
  parseLeadingDouble(row.substr(begin == std::string::npos ? 0 : begin + 1), value);
  return value;
}

}  // namespace

std::vector<std::string> isothermDataRows(const std::string& text)
{
  std::vector<std::string> rows;
  std::istringstream in(text);
  bool inData = false;
  for (std::string line; std::getline(in, line);) {
    if (!inData) {
      // The marker must be the whole line; the header lines before it are dropped.
      inData = line == "BEGIN";
      continue;
    }
    if (line == "END")
      break;
    if (line.find_first_not_of(" \t\r") != std::string::npos)
      rows.push_back(line);
  }
  return rows;
}

bool writeJoinedIsotherm(const std::string& path, const std::string& suffix,
                         const std::string& increasing, const std::string& decreasing)
{
  std::vector<std::string> down = isothermDataRows(decreasing);
  // Compared as numbers, row 10 comes before row 9, which a text comparison would reverse; rows of
  // equal number keep their order.
  std::stable_sort(down.begin(), down.end(), [](const std::string& a, const std::string& b) {
    return rowNumber(a) > rowNumber(b);
  });
  const char* sfx = suffix.c_str();
  std::string text = "IGOR\n";
  text += formatC("WAVES %5s%s  %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s "
                  "%11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s %11s%s\n",
                  "T", sfx, "P", sfx, "xl0", sfx, "xl1", sfx, "xv0", sfx, "xv1", sfx, "Vl", sfx,
                  "Vv", sfx, "rhol", sfx, "rhov", sfx, "ul", sfx, "uv", sfx, "hl", sfx, "hv", sfx,
                  "ulm", sfx, "uvm", sfx, "hlm", sfx, "hvm", sfx, "i", sfx);
  text += "BEGIN\n";
  for (const std::string& row : down)
    text += row + "\n";
  // both branches start at the flash point: where they join it is written once
  const std::vector<std::string> up = isothermDataRows(increasing);
  // The whole rows must match as text. Branches numbered 3, 2, 1 and 1, 2, 3 with the same row 1
  // give 3, 2, 1, 2, 3.
  const bool sharedStart = !down.empty() && !up.empty() && up.front() == down.back();
  for (std::size_t i = sharedStart ? 1 : 0; i < up.size(); ++i)
    text += up[i] + "\n";
  text += "END\n";
  return AtomicFile::writeWhole(path, text.data(), text.size());
}

}  // namespace kaldux
