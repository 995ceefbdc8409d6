#pragma once
// The console input of the library's interactive drivers. It reads from an injectable
// stream (std::cin by default) so that tests and programs can feed it. An answer is bounded:
// one longer than kLongestConsoleAnswer characters (or input without end, /dev/zero) is
// refused, and the console input ends there.
#include <cstddef>
#include <istream>
#include <string>

namespace kaldux {

// The longest answer read, blanks before a word included.
constexpr std::size_t kLongestConsoleAnswer = 4096;

// The stream the console functions read from.
std::istream& consoleInput();

// Replaces the console stream; null restores std::cin. The caller keeps the stream alive. The
// new stream has refused nothing.
void setConsoleInput(std::istream* in);

// Reads one line without its end (a trailing carriage return is dropped too).
// Returns false at end of input, on a read error or for a line over the bound.
bool readConsoleLine(std::string& line);

// Reads the next whitespace-separated token. Returns false at end of input or for a token (with
// the blanks before it) over the bound.
bool readConsoleToken(std::string& token);

// An answer over the bound was met (said on stderr): every later read returns false, and the
// question it answered is not to take its default.
bool consoleInputRefused();

}  // namespace kaldux
