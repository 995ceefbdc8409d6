// The progress lines of a long run: their text with and without a known total, and none for a
// run shorter than the interval.
#include "kaldux/platform/Progress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace kaldux;

TEST(Progress, LinesOnStderrOncePerInterval)
{
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  {
    Progress every("Energy table", "states", 400, Progress::Clock::duration::zero());
    every.step(0);
    every.step(100);
    Progress unknown("Energy diagram", "mass ratios", 0, Progress::Clock::duration::zero());
    unknown.step(7);
    Progress quiet("Volume fraction diagram", "states", 1e6);  // every 15 s
    for (int k = 0; k < 1000; ++k)
      quiet.step(k);
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(err, "Energy table: 0 of 400 states (0 %), 0 min 00 s\n"
                 "Energy table: 100 of 400 states (25 %), 0 min 00 s\n"
                 "Energy diagram: 7 mass ratios, 0 min 00 s\n");
}
