/*
 * KALDUX_TRACE must be exactly "1"; unset, empty or "01" means off.
 */
#include "kaldux/platform/Trace.h"

#include <cstdlib>
#include <cstring>

namespace kaldux {

bool traceWanted()
{
  const char* value = std::getenv("KALDUX_TRACE");
  return value && std::strcmp(value, "1") == 0;
}

}  // namespace kaldux
