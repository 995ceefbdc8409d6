#pragma once
// A study run on a fresh reference water model with its outputs captured: the model's flag
// after it, and what it printed and said.
#include <gtest/gtest.h>

#include <string>

#include "kaldux/water/WagnerPruss.h"

struct StudyRun {
  int flag;
  std::string out, err;
};

template <class Study>
StudyRun runStudy(Study study)
{
  kaldux::WagnerPruss w(kaldux::kLiquid);
  w.errorflag = 0;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  study(w);
  StudyRun r{w.errorflag, testing::internal::GetCapturedStdout(), ""};
  r.err = testing::internal::GetCapturedStderr();
  return r;
}
