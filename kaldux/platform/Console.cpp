/*
 * Reads answers character by character from one shared stream, counting as it goes so that endless
 * input cannot grow a string without limit. An overlong answer sets a shared flag that both
 * readers test first, so input stays ended until setConsoleInput clears it.
 */
#include "kaldux/platform/Console.h"

#include <atomic>
#include <cstdio>
#include <iostream>

namespace kaldux {

namespace {

std::atomic<std::istream*> gInput{nullptr};
std::atomic<bool> gRefused{false};

bool isBlank(int c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// An answer over the bound: the input ends here.
bool refuse()
{
  std::fprintf(stderr, "An answer of more than %zu characters is refused; the console input "
                       "ends here.\n",
               kLongestConsoleAnswer);
  gRefused = true;
  return false;
}

}  // namespace

std::istream& consoleInput()
{
  // Loaded once, so that the null test and the dereference see the same pointer.
  std::istream* in = gInput.load();
  return in ? *in : std::cin;
}

void setConsoleInput(std::istream* in)
{
  gInput.store(in);
  gRefused = false;
}

bool consoleInputRefused()
{
  return gRefused;
}

bool readConsoleLine(std::string& line)
{
  line.clear();
  if (gRefused)
    return false;
  std::istream& in = consoleInput();
  for (;;) {
    const int c = in.get();
    if (c == std::char_traits<char>::eof())
      return !line.empty();  // a last line without its end
    if (c == '\n')
      break;
    // The test comes after the line end is ruled out, so exactly 4096 characters followed by '\n'
    // pass. A '\r' counts towards the bound, although it is dropped below.
    if (line.size() >= kLongestConsoleAnswer)
      return refuse();
    line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return true;
}

bool readConsoleToken(std::string& token)
{
  token.clear();
  if (gRefused)
    return false;
  std::istream& in = consoleInput();
  constexpr int kEnd = std::char_traits<char>::eof();
  std::size_t read = 0;
  int c = in.get();
  for (; c != kEnd && isBlank(c); c = in.get())
    if (++read > kLongestConsoleAnswer)
      return refuse();
  if (c == kEnd)
    return false;
  token.push_back(static_cast<char>(c));
  // the blank after the word stays in the input, as operator>> leaves it
  for (c = in.peek(); c != kEnd && !isBlank(c); c = in.peek()) {
    if (read + token.size() >= kLongestConsoleAnswer)
      return refuse();
    token.push_back(static_cast<char>(in.get()));
  }
  return true;
}

}  // namespace kaldux
