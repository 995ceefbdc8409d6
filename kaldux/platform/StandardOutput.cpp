#include "kaldux/platform/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

namespace kaldux {

void holdStandardStreams()
{
  // lowest number first: open() takes the lowest free descriptor
  const int modes[] = {O_RDONLY, O_RDONLY, O_WRONLY};
  for (int fd = 0; fd <= 2; ++fd)
    if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
      const int held = open("/dev/null", modes[fd]);
      if (held >= 0 && held != fd) {
        dup2(held, fd);
        close(held);
      }
    }
}

int finishStandardOutput(const char* program, int status)
{
  // stdout first: std::cout, synchronised with it, would flush it and lose the reason
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  int reason = flushed ? 0 : errno;
  std::cout.flush();
  const bool streamFailed = std::cout.bad();
  const bool failed = !flushed || std::ferror(stdout) != 0 || streamFailed;
  errno = 0;
  const bool closed = std::fclose(stdout) == 0;
  if (!closed && reason == 0)
    reason = errno;
  if (!failed && closed)
    return status;
  std::fprintf(stderr, "%s: standard output: %s\n", program,
               reason != 0 ? std::strerror(reason) : "a write failed");
  return status == 0 ? 1 : status;
}

}  // namespace kaldux
