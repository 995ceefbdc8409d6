/*
 * Small stateless helpers for console input, script paths, tabbed output and clamping. The three
 * readers take one line each and return the caller's default before converting, so a conversion
 * gets at least one character. The printers put a tab before every value and end each row with a
 * newline, even a row without values.
 */
#include "kaldux/numeric/Util.h"

#include <filesystem>

#include "kaldux/platform/Console.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

char getChar(char defaultValue)
{
  std::string line;
  if (!readConsoleLine(line) || line.empty())
    return defaultValue;
  return line.front();
}

int getInteger(int defaultValue)
{
  std::string line;
  if (!readConsoleLine(line) || line.empty())
    return defaultValue;
  return atoiC(line);
}

double getDouble(double defaultValue)
{
  std::string line;
  if (!readConsoleLine(line) || line.empty())
    return defaultValue;
  return atofC(line);
}

std::string getMacIgorDir()
{
  std::error_code ec;
  // On failure this overload returns an empty path instead of throwing, and the result is then
  // "Macintosh HD:" alone.
  std::string dir = std::filesystem::current_path(ec).string();
  std::string mac = "Macintosh HD";
  for (char c : dir)
    mac += (c == '/') ? ':' : c;
  if (mac.back() != ':')
    mac += ':';
  return mac;
}

void printMatrix(std::FILE* stream, double** matrix, int n, int m)
{
  CNumericLocale c;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < m; ++j)
      std::fprintf(stream, "\t%f", printable(matrix[i][j]));
    std::fprintf(stream, "\n");
  }
}

void printVector(std::FILE* stream, const double* vector, int n)
{
  CNumericLocale c;
  for (int i = 0; i < n; ++i)
    std::fprintf(stream, "\t%f", printable(vector[i]));
  std::fprintf(stream, "\n");
}

double normalize(double x, double lower, double upper)
{
  // Both tests are false for a NaN x, which comes back unchanged.
  if (lower > x)
    return lower;
  if (x > upper)
    return upper;
  return x;
}

std::vector<double> variadicDoubles(double first, int count, std::va_list args)
{
  std::vector<double> values;
  if (count < 1)
    return values;
  values.reserve(static_cast<size_t>(count));
  values.push_back(first);
  for (int i = 1; i < count; ++i)
    values.push_back(va_arg(args, double));
  return values;
}

}  // namespace kaldux
