#pragma once
// Reading the reports of the derivative self-checks back: pairs of an analytic and a numerical
// value, compared to a relative tolerance. The reports print six significant digits.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace checkreport {

struct Pair {
  std::string label;  // the analytic line up to its value
  double analytic;
  double numeric;
};

// The last number of a line.
inline double lastNumber(const std::string& line)
{
  const size_t end = line.find_last_not_of(' ');
  const size_t start = line.find_last_of(' ', end);
  return std::strtod(line.substr(start + 1, end - start).c_str(), nullptr);
}

// Pairs of the expression checker's output: a line with "ana." and the next line with "num.".
inline std::vector<Pair> checkerPairs(const std::string& text)
{
  std::vector<Pair> pairs;
  std::istringstream in(text);
  std::string line, pending;
  double analytic = 0;
  while (std::getline(in, line)) {
    if (line.find("ana.") != std::string::npos) {
      analytic = lastNumber(line);
      const size_t end = line.find_last_not_of(' ');
      pending = line.substr(0, line.find_last_of(' ', end));
      pending.erase(pending.find_last_not_of(' ') + 1);
    } else if (line.find("num.") != std::string::npos && !pending.empty()) {
      pairs.push_back({pending, analytic, lastNumber(line)});
      pending.clear();
    }
  }
  return pairs;
}

// Pairs of the critical-set report: "label num. value" followed by "      ana. value".
inline std::vector<Pair> numericThenAnalytic(const std::string& text)
{
  std::vector<Pair> pairs;
  std::istringstream in(text);
  std::string line, label;
  double numeric = 0;
  while (std::getline(in, line)) {
    const size_t num = line.find("num.");
    const size_t ana = line.find("ana.");
    if (num != std::string::npos) {
      label = line.substr(0, num);
      numeric = lastNumber(line);
    } else if (ana != std::string::npos && !label.empty()) {
      pairs.push_back({label, lastNumber(line), numeric});
      label.clear();
    }
  }
  return pairs;
}

// Pairs whose values differ by more than rtol relative to the larger and more than atol.
inline std::vector<Pair> mismatches(const std::vector<Pair>& pairs, double rtol, double atol)
{
  std::vector<Pair> bad;
  for (const Pair& p : pairs) {
    const double d = std::fabs(p.analytic - p.numeric);
    const double scale = std::fmax(std::fabs(p.analytic), std::fabs(p.numeric));
    if (!(d <= rtol * scale || d <= atol))
      bad.push_back(p);
  }
  return bad;
}

inline std::string describe(const std::vector<Pair>& pairs)
{
  std::ostringstream out;
  for (const Pair& p : pairs)
    out << p.label << ": " << p.analytic << " against " << p.numeric << "\n";
  return out.str();
}

}  // namespace checkreport
