#pragma once
// What the tests of the salt-water-gas model share: the output of a call, the lines of a file
// and the start-table directory of a test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fluid/CurveFiles.h"
#include "vle/CapturedOutput.h"
#include "kaldux/eos/anderko/StartTables.h"

namespace anderkotest {

using Output = capturedoutput::Output;

// What the call wrote to the standard output and the error stream.
inline Output outputOf(const std::function<void()>& call)
{
  return capturedoutput::captured(call);
}

// The start tables of a directory for the life of the object.
struct Tables {
  explicit Tables(const std::string& directory) { kaldux::setStartTableDirectory(directory); }
  ~Tables() { kaldux::setStartTableDirectory(""); }
};

inline std::vector<std::string> linesOf(const std::string& path)
{
  return curvefiles::lines(curvefiles::readFile(path));
}

}  // namespace anderkotest
