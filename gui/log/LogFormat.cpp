/*
 * Prepares text for the log: printf-style formatting that also accepts "%@", and escaping for RTF.
 * The variadic formatLogC passes its arguments to formatLogV, which translates the format first.
 */
#include "gui/log/LogFormat.h"

#include <cstdio>
#include <vector>

#include "kaldux/platform/NumberFormat.h"

namespace tavol {

std::string translateObjectConversions(const char* format)
{
  std::string out;
  if (!format)
    return out;
  for (const char* p = format; *p; ++p) {
    // Tested before "%@", so that "%%@" stays a literal percent sign and "@". An argument for "%@"
    // must be a C string, as it is read by "%s".
    if (p[0] == '%' && p[1] == '%') {
      out += "%%";
      ++p;
    } else if (p[0] == '%' && p[1] == '@') {
      out += "%s";
      ++p;
    } else {
      out.push_back(*p);
    }
  }
  return out;
}

std::string formatLogV(const char* format, va_list args)
{
  const std::string f = translateObjectConversions(format);
  kaldux::CNumericLocale c;
  va_list copy;
  // The first vsnprintf uses up args; a second pass needs its own copy.
  va_copy(copy, args);
  char small[512];
  const int n = std::vsnprintf(small, sizeof small, f.c_str(), args);
  std::string out;
  // n leaves out the final null: 511 characters fit, 512 take the second pass. A negative n gives
  // an empty string.
  if (n >= 0 && static_cast<std::size_t>(n) < sizeof small) {
    out.assign(small, static_cast<std::size_t>(n));
  } else if (n >= 0) {
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), f.c_str(), copy);
    out.assign(big.data(), static_cast<std::size_t>(n));
  }
  va_end(copy);
  return out;
}

std::string formatLogC(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  std::string out = formatLogV(format, args);
  va_end(args);
  return out;
}

std::string escapeRtf(std::string_view text)
{
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // "a{b}" becomes "a\{b\}"; other characters, line breaks included, pass unchanged.
    if (c == '\\' || c == '{' || c == '}')
      out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

}  // namespace tavol
