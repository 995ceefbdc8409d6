#pragma once
// Silences the standard output of a benchmark program around a measured loop.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

// While it lives, the standard output goes to /dev/null: the solves of the curves print their
// iteration traces (the critical-point search leaves the solver's printing on).
class QuietStdout {
public:
  QuietStdout()
  {
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      close(null);
    }
  }
  ~QuietStdout()
  {
    std::fflush(stdout);
    if (saved_ >= 0) {
      dup2(saved_, STDOUT_FILENO);
      close(saved_);
    }
  }
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;

private:
  int saved_ = -1;
};
