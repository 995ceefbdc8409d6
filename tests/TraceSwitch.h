#pragma once
// Sets KALDUX_TRACE for the life of the object (on: "1"; off: unset), then restores it: the
// solvers and tracers write their traces only while it is on.
#include <cstdlib>
#include <optional>
#include <string>

class TraceSwitch {
public:
  explicit TraceSwitch(bool on)
  {
    if (const char* v = std::getenv("KALDUX_TRACE"))
      previous_ = v;
    if (on)
      setenv("KALDUX_TRACE", "1", 1);
    else
      unsetenv("KALDUX_TRACE");
  }
  ~TraceSwitch()
  {
    if (previous_)
      setenv("KALDUX_TRACE", previous_->c_str(), 1);
    else
      unsetenv("KALDUX_TRACE");
  }
  TraceSwitch(const TraceSwitch&) = delete;
  TraceSwitch& operator=(const TraceSwitch&) = delete;

private:
  std::optional<std::string> previous_;
};
