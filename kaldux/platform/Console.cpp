#include "kaldux/platform/Console.h"

#include <atomic>
#include <iostream>

namespace kaldux {

namespace {
std::atomic<std::istream*> gInput{nullptr};
}

std::istream& consoleInput()
{
  std::istream* in = gInput.load();
  return in ? *in : std::cin;
}

void setConsoleInput(std::istream* in)
{
  gInput.store(in);
}

bool readConsoleLine(std::string& line)
{
  line.clear();
  std::istream& in = consoleInput();
  if (!std::getline(in, line))
    return !line.empty();
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return true;
}

bool readConsoleToken(std::string& token)
{
  token.clear();
  return static_cast<bool>(consoleInput() >> token);
}

}  // namespace kaldux
