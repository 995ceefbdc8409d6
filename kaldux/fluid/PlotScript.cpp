/*
 * Screens caller text for gnuplot scripts with one shared character test: text to be quoted is
 * refused with a message, while titles are cleaned and kept.
 */
#include "kaldux/fluid/PlotScript.h"

#include <cstdio>

namespace kaldux {

namespace {

bool breaksQuotes(char c)
{
  // Without the cast, bytes from 0x80 up, as in UTF-8 text, would be negative where char is signed
  // and count as control characters.
  const unsigned char u = static_cast<unsigned char>(c);
  return c == '"' || c == '\'' || c == '\\' || u < 0x20 || u == 0x7f;
}

}  // namespace

bool isGnuplotQuotable(std::string_view text, const char* what)
{
  bool ok = !text.empty() && text.front() != '<' && text.front() != '|';
  for (char c : text)
    if (breaksQuotes(c) || c == '`')
      ok = false;
  if (!ok)
    std::fprintf(stderr,
                 "The %s is refused for a gnuplot script: it may not be empty, hold quotes, "
                 "backquotes, backslashes or control characters, or start with '<' or '|'\n",
                 what);
  return ok;
}

std::string gnuplotTitleText(std::string_view text)
{
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (c != '`')
      s += breaksQuotes(c) ? ' ' : c;
  return s;
}

}  // namespace kaldux
