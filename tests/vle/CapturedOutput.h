#pragma once
// The standard output and error of a call, captured (the point solvers print their blocks, the
// tracers their messages).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace capturedoutput {

struct Output {
  std::string out, err;
};

template <class F>
Output captured(F call)
{
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  call();
  Output o;
  o.out = testing::internal::GetCapturedStdout();
  o.err = testing::internal::GetCapturedStderr();
  return o;
}

// Label and value of every line "label value" of a printed text (a point block).
inline std::vector<std::pair<std::string, double>> labelledValues(const std::string& text)
{
  std::vector<std::pair<std::string, double>> values;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string label, value, more;
    if (words >> label >> value && !(words >> more))
      values.emplace_back(label, std::strtod(value.c_str(), nullptr));
  }
  return values;
}

}  // namespace capturedoutput
