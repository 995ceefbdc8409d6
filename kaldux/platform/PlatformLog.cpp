/*
 * Joins each message with its newline so one fwrite keeps threads' lines whole.
 */
#include "kaldux/platform/PlatformLog.h"

#include <cstdio>
#include <string>

namespace kaldux {

void platformLog(std::string_view message)
{
  std::string line(message);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace kaldux
