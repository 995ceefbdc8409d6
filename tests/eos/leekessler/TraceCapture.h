#pragma once
// The trace lines a Lee-Kessler reference fluid prints, captured in memory.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace lktest {

class TraceCapture {
public:
  TraceCapture() { stream_ = open_memstream(&buffer_, &size_); }
  ~TraceCapture()
  {
    if (stream_)
      std::fclose(stream_);
    std::free(buffer_);
  }
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  std::FILE* stream() { return stream_; }
  // The lines written so far.
  std::vector<std::string> lines()
  {
    std::fflush(stream_);
    std::vector<std::string> out;
    std::istringstream in(std::string(buffer_ ? buffer_ : "", size_));
    for (std::string line; std::getline(in, line);)
      out.push_back(line);
    return out;
  }

private:
  std::FILE* stream_ = nullptr;
  char* buffer_ = nullptr;
  size_t size_ = 0;
};

// The number after the label of a trace line ("B/V 0.123" -> 0.123).
inline double traceValue(const std::string& line)
{
  return std::stod(line.substr(line.find(' ') + 1));
}

}  // namespace lktest
