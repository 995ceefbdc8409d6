#pragma once
// Reading back the curve files of the tests: text, lines, the numbers of a line, and the
// doubles of a binary file; writing an earlier run's file.
#include <cmath>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace curvefiles {

inline std::string readFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file of an earlier run, which a refused one must leave as it is.
inline void writeFile(const std::string& path, const std::string& text)
{
  std::ofstream(path, std::ios::binary) << text;
}

inline std::vector<std::string> lines(const std::string& text)
{
  std::vector<std::string> out;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);)
    out.push_back(line);
  return out;
}

// The numbers of a line ("nan" included).
inline std::vector<double> numbers(const std::string& line)
{
  std::vector<double> out;
  std::stringstream s(line);
  for (std::string word; s >> word;)
    out.push_back(std::strtod(word.c_str(), nullptr));
  return out;
}

inline std::vector<std::string> words(const std::string& line)
{
  std::vector<std::string> out;
  std::stringstream s(line);
  for (std::string word; s >> word;)
    out.push_back(word);
  return out;
}

inline std::vector<double> readDoubles(const std::string& path)
{
  const std::string bytes = readFile(path);
  std::vector<double> out(bytes.size() / sizeof(double));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(double));
  return out;
}

// The rows of a text curve file: every line that starts with a number or "nan".
inline std::vector<std::vector<double>> textRows(const std::string& path)
{
  std::vector<std::vector<double>> rows;
  for (const std::string& line : lines(readFile(path))) {
    const std::vector<std::string> w = words(line);
    if (w.empty())
      continue;
    char* end = nullptr;
    std::strtod(w[0].c_str(), &end);
    if (end != w[0].c_str() && *end == '\0')
      rows.push_back(numbers(line));
  }
  return rows;
}

// The indices of the break rows (every value nan) among rows of n values, where a curve goes
// on past a stretch without rows.
inline std::vector<size_t> breakRows(const std::vector<double>& rows, size_t n)
{
  std::vector<size_t> out;
  for (size_t k = 0; (k + 1) * n <= rows.size(); ++k) {
    bool all = true;
    for (size_t j = 0; j < n; ++j)
      all = all && std::isnan(rows[k * n + j]);
    if (all)
      out.push_back(k);
  }
  return out;
}

// The rows without their break rows.
inline std::vector<double> withoutBreakRows(const std::vector<double>& rows, size_t n)
{
  std::vector<double> out;
  const std::vector<size_t> breaks = breakRows(rows, n);
  for (size_t k = 0, b = 0; (k + 1) * n <= rows.size(); ++k) {
    if (b < breaks.size() && breaks[b] == k) {
      ++b;
      continue;
    }
    out.insert(out.end(), rows.begin() + static_cast<std::ptrdiff_t>(k * n),
               rows.begin() + static_cast<std::ptrdiff_t>((k + 1) * n));
  }
  return out;
}

}  // namespace curvefiles
