#pragma once
// Whether a solve runs on this thread. Its trial points are no states anyone asked for: what
// refuses one says nothing on the console (the solve's outcome says why it failed, once).

namespace kaldux {

// Held by a solve for its whole run; nested solves nest.
class SolveInProgress {
public:
  SolveInProgress();
  ~SolveInProgress();
  SolveInProgress(const SolveInProgress&) = delete;
  SolveInProgress& operator=(const SolveInProgress&) = delete;

  // Whether one is held on this thread.
  static bool active();
  // Whether two are: a solve inside another, whose failure is a trial of the outer one (which
  // says why it failed, if it does): its singular systems say nothing.
  static bool nested();
};

// A note of a computation (where a curve starts or ends, what it skips) on stderr, printf-style,
// unless a solve runs on this thread: a curve traced inside one, as the program's own tables
// are, says nothing of its own.
void noteUnlessSolving(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kaldux
