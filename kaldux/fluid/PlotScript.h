#pragma once
// Caller text in the gnuplot scripts that the fluid diagnostics write: file names and curve
// titles stand between quotes in "plot" commands, where a quote would end the string and let
// the rest be read as commands, a leading '<' or '|' would make gnuplot run a program, and a
// backquote runs the shell command it encloses even between quotes.
#include <string>
#include <string_view>

namespace kaldux {

// True when text can stand between quotes in a gnuplot command: not empty, no quote
// (" or '), no backquote, no backslash, no control character, and no leading '<' or '|'.
// Otherwise says on the standard error stream what was refused (`what`: "data file",
// "species name").
bool isGnuplotQuotable(std::string_view text, const char* what);

// Text for a "set title" line: backquotes are dropped; quotes, backslashes and control
// characters become blanks.
std::string gnuplotTitleText(std::string_view text);

}  // namespace kaldux
