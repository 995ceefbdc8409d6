#include "kaldux/numeric/SolveInProgress.h"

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

}  // namespace kaldux
