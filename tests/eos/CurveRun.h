#pragma once
// A curve driver run in a fresh working directory: the numeric rows of the file it writes,
// the status flag it leaves, what it says on the standard error stream and whether it wrote
// any file at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fluid/CurveFiles.h"

namespace eostest {

struct CurveRun {
  std::vector<std::vector<double>> rows;
  short errorflag = 0;
  std::string err;
  bool written = false;
};

// drive() runs the driver (in the temporary directory, which is the working directory while
// it runs) and returns the phase's flag; file is the name the rows are read from.
template <class Drive>
CurveRun runCurveDriver(const std::string& file, Drive&& drive)
{
  TempDir dir(true);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  CurveRun c;
  c.errorflag = drive();
  testing::internal::GetCapturedStdout();
  c.err = testing::internal::GetCapturedStderr();
  c.written = !std::filesystem::is_empty(dir.path());
  if (std::filesystem::exists(file))
    c.rows = curvefiles::textRows(file);
  return c;
}

}  // namespace eostest
