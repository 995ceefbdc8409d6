#pragma once
// A study or a cycle run on a water model with its outputs captured: the model's flag after
// it, and what it printed and said.
#include <gtest/gtest.h>

#include <string>

#include "kaldux/magma/WaterMagmaCalculationInfo.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/water/WagnerPruss.h"

struct StudyRun {
  int flag;
  std::string out, err;
};

// run(w) on the model given
template <class Model, class Run>
StudyRun captureRun(Model& w, Run run)
{
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  run(w);
  StudyRun r{w.errorflag, testing::internal::GetCapturedStdout(), ""};
  r.err = testing::internal::GetCapturedStderr();
  return r;
}

template <class Study>
StudyRun runStudy(Study study)
{
  kaldux::WagnerPruss w(kaldux::kLiquid);
  w.errorflag = 0;
  return captureRun(w, study);
}

// calculateWaterMagmaCycle on the model given
inline StudyRun runCycle(kaldux::WaterEOS& w, kaldux::WaterMagmaCalculationInfo& I,
                         kaldux::WaterMagmaCalculationResult& r, char paths, char report)
{
  return captureRun(w, [&](kaldux::WaterEOS& m) {
    m.calculateWaterMagmaCycle(I, r, paths, report);
  });
}
