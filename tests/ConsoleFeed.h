#pragma once
// Feeds the console loops from a string for the life of the object.
#include <sstream>
#include <string>

#include "kaldux/platform/Console.h"

class ConsoleFeed {
public:
  explicit ConsoleFeed(const std::string& text) : in_(text) { kaldux::setConsoleInput(&in_); }
  ~ConsoleFeed() { kaldux::setConsoleInput(nullptr); }
  ConsoleFeed(const ConsoleFeed&) = delete;
  ConsoleFeed& operator=(const ConsoleFeed&) = delete;
  std::istringstream& stream() { return in_; }

private:
  std::istringstream in_;
};
