/*
 * Flushes the standard output streams and leaves through std::exit, so atexit handlers and static
 * destructors still run, but destructors of the callers' locals do not.
 */
#include "kaldux/platform/Fatal.h"

#include <cstdarg>
#include <cstdlib>

namespace kaldux {

void fatal()
{
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(1);
}

void fatal(std::FILE* stream, const char* format, ...)
{
  if (stream && format) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stream, format, args);
    va_end(args);
  }
  fatal();
}

}  // namespace kaldux
