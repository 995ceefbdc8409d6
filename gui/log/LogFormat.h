#pragma once
// printf-style formatting for the log: numbers in the "C" locale, "%@" taking a string as
// "%s" does, and strings passed as QString, std::string or const char*. For rich text the
// string arguments are escaped, so that a value never changes the formatting around it; the
// format itself is always the writer's own text.
#include <QByteArray>
#include <QString>
#include <cstdarg>
#include <string>
#include <string_view>
#include <type_traits>

namespace tavol {

// "%@" becomes "%s"; "%%" is left alone.
std::string translateObjectConversions(const char* format);
// Formats with C varargs in the "C" numeric locale ("%@" allowed); string arguments must be
// NUL-terminated UTF-8.
std::string formatLogV(const char* format, va_list args);
std::string formatLogC(const char* format, ...);
// Backslashes and braces escaped for RTF.
std::string escapeRtf(std::string_view text);

namespace detail {

template <class T>
struct Held {
  T value;
  T get() const { return value; }
};
struct HeldString {
  std::string value;
  const char* get() const { return value.c_str(); }
};

template <class T>
auto hold(const T& v, bool escape)
{
  using U = std::decay_t<T>;
  if constexpr (std::is_same_v<U, QString>) {
    const std::string s = v.toStdString();
    return HeldString{escape ? escapeRtf(s) : s};
  } else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) {
    return HeldString{escape ? escapeRtf(v) : std::string(v)};
  } else if constexpr (std::is_array_v<T>) {
    const std::string s(v);  // a string literal or character array
    return HeldString{escape ? escapeRtf(s) : s};
  } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
    const std::string s = v ? v : "(null)";
    return HeldString{escape ? escapeRtf(s) : s};
  } else {
    static_assert(std::is_arithmetic_v<U> || std::is_pointer_v<U> || std::is_enum_v<U>,
                  "log formats take numbers and strings");
    return Held<U>{v};
  }
}

template <class... H>
std::string formatHeld(const char* format, const H&... held)
{
  return formatLogC(format, held.get()...);
}

}  // namespace detail

template <class... Args>
std::string formatLog(const char* format, const Args&... args)
{
  return detail::formatHeld(format, detail::hold(args, false)...);
}

template <class... Args>
std::string formatRtf(const char* format, const Args&... args)
{
  return detail::formatHeld(format, detail::hold(args, true)...);
}

}  // namespace tavol
