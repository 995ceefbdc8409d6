/*
 * Constructors and destructors keep a per-thread count of live guards, which the queries and the
 * note function read.
 */
#include "kaldux/numeric/SolveInProgress.h"

#include <cstdarg>
#include <cstdio>

namespace kaldux {

namespace {

thread_local int depth = 0;

}  // namespace

SolveInProgress::SolveInProgress()
{
  ++depth;
}

SolveInProgress::~SolveInProgress()
{
  --depth;
}

bool SolveInProgress::active()
{
  return depth > 0;
}

bool SolveInProgress::nested()
{
  return depth > 1;
}

void noteUnlessSolving(const char* format, ...)
{
  // Leaving before va_start owes no va_end; a solve on another thread does not mute this one.
  if (depth > 0)
    return;
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
}

}  // namespace kaldux
