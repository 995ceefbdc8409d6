#pragma once
// Numbers read back from what a window says, in the "C" format whatever the locale.
#include <QString>

#include <cmath>
#include <regex>
#include <string>

#include "kaldux/platform/NumberFormat.h"

// The text of the number that follows `after` in the text; empty where `after` is missing or
// no number follows it.
inline std::string numberTextAfter(const std::string& text, const std::string& after)
{
  const std::size_t at = text.find(after);
  if (at == std::string::npos)
    return "";
  static const std::regex number("^-?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?");
  std::smatch m;
  const std::string rest = text.substr(at + after.size());
  return std::regex_search(rest, m, number) ? m.str() : "";
}

// That number; NaN without one.
inline double numberAfter(const std::string& text, const std::string& after)
{
  const std::string number = numberTextAfter(text, after);
  return number.empty() ? std::nan("") : kaldux::atofC(number);
}

inline double numberAfter(const QString& text, const std::string& after)
{
  return numberAfter(text.toStdString(), after);
}
