#include "kaldux/platform/RegularFile.h"

#include <sys/stat.h>

namespace kaldux {

std::string notRegularFileReason(unsigned mode)
{
  const char* kind;
  if (S_ISREG(mode))
    return std::string();
  if (S_ISDIR(mode))
    kind = "a folder";
  else if (S_ISFIFO(mode))
    kind = "a pipe (FIFO)";
  else if (S_ISCHR(mode) || S_ISBLK(mode))
    kind = "a device";
  else if (S_ISSOCK(mode))
    kind = "a socket";
  else
    kind = "no regular file";
  return std::string("it is ") + kind + ", not a regular file";
}

}  // namespace kaldux
