#pragma once
// The console input of the library's interactive drivers. It reads from an injectable
// stream (std::cin by default) so that tests and programs can feed it.
#include <istream>
#include <string>

namespace kaldux {

// The stream the console functions read from.
std::istream& consoleInput();

// Replaces the console stream; null restores std::cin. The caller keeps the stream alive.
void setConsoleInput(std::istream* in);

// Reads one line without its end (a trailing carriage return is dropped too).
// Returns false at end of input or on a read error.
bool readConsoleLine(std::string& line);

// Reads the next whitespace-separated token. Returns false at end of input.
bool readConsoleToken(std::string& token);

}  // namespace kaldux
