#pragma once
// The result block a binary point solver prints on the standard output: "err  <status flag>",
// then one line a value, its label (blank-padded as the caller gives it) and the value with 10
// significant digits, in the "C" locale.
#include <initializer_list>
#include <utility>

namespace kaldux {

void printPointBlock(short errorflag,
                     std::initializer_list<std::pair<const char*, double>> labelledValues);

}  // namespace kaldux
