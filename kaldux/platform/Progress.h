#pragma once
// The progress of a long run on stderr, a line now and then (every 15 s: four lines a minute),
// so that a run of minutes says that it goes on and how far it is; a run shorter than the
// interval says nothing.
#include <chrono>
#include <string>

namespace kaldux {

class Progress {
public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kInterval = std::chrono::seconds(15);

  // what names the run ("Energy diagram"), unit its steps ("mass ratios"); total is the number
  // of steps, 0 when it is not known beforehand.
  Progress(std::string what, std::string unit, double total = 0,
           Clock::duration interval = defaultInterval());

  // The interval of the runs that take the default: kInterval, or what setDefaultInterval gave
  // (for every thread: a test that drives a whole run sees its lines at once).
  static Clock::duration defaultInterval();
  static void setDefaultInterval(Clock::duration interval);

  // `done` steps are done: a line "what: done of total unit (p %), t s" when the interval has
  // passed since the last line (or the start).
  void step(double done)
  {
    if (Clock::now() >= next_)
      say(done);
  }

private:
  void say(double done);

  std::string what_, unit_;
  double total_;
  Clock::duration interval_;
  Clock::time_point start_, next_;
};

}  // namespace kaldux
