/*
 * Prints spaced progress lines for a long run. The constructor sets the first due time, and step
 * calls say once the clock reaches it. The default interval is an atomic shared by all threads and
 * read at construction, so a change leaves existing objects alone.
 */
#include "kaldux/platform/Progress.h"

#include <atomic>
#include <cstdio>
#include <utility>

#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

namespace {
std::atomic<Progress::Clock::rep> gDefaultInterval{Progress::kInterval.count()};
}

Progress::Clock::duration Progress::defaultInterval()
{
  return Clock::duration(gDefaultInterval.load());
}

void Progress::setDefaultInterval(Clock::duration interval)
{
  gDefaultInterval.store(interval.count());
}

Progress::Progress(std::string what, std::string unit, double total, Clock::duration interval)
    : what_(std::move(what)),
      unit_(std::move(unit)),
      total_(total),
      interval_(interval),
      start_(Clock::now()),
      next_(start_ + interval)
{
}

void Progress::say(double done)
{
  const Clock::time_point now = Clock::now();
  // Counted from now, not from the old due time, so one long step brings one line, not a burst.
  next_ = now + interval_;
  const long seconds = static_cast<long>(
      std::chrono::duration_cast<std::chrono::seconds>(now - start_).count());
  CNumericLocale c;
  std::string line = formatC("%s: %.0f", what_.c_str(), printable(done));
  if (total_ > 0)
    line += formatC(" of %.0f", total_);
  line += " " + unit_;
  if (total_ > 0)
    line += formatC(" (%.0f %%)", printable(100 * done / total_));
  line += formatC(", %ld min %02ld s\n", seconds / 60, seconds % 60);
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace kaldux
