#pragma once
// Death tests match what the dying program wrote to the error stream: a program that prints
// its message on the standard output is matched after stdoutToStderr() in the death statement.
#include <unistd.h>

#include <cstdio>

// Sends everything the program writes to the standard output from now on to the error stream.
inline void stdoutToStderr()
{
  std::fflush(stdout);
  dup2(fileno(stderr), fileno(stdout));
}
