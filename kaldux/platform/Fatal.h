#pragma once
// The one place where the library ends the process.
#include <cstdio>

namespace kaldux {

// Ends the program with exit status 1 and no message.
[[noreturn]] void fatal();

// Writes the printf-style message to the stream, then ends the program with exit status 1.
[[noreturn]] void fatal(std::FILE* stream, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

}  // namespace kaldux
