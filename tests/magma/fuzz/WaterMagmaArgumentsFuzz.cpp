// libFuzzer target of the water-magma command line and its prompts: the first line of the input
// holds the words of a command line, the rest the console answers. An accepted record has a
// suffix of one safe character and describes water and magma that can meet (a sediment with
// pore water, at least one recharge or batch when asked, a mass ratio above 0, a magma warmer
// than the water at the contact); prompts that were all answered leave the same suffix and
// yes/no flags; the prompts end at the end of the answers; never a crash, a hang or a read past
// the words.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "kaldux/magma/WaterMagmaCalculationInfo.h"
#include "kaldux/platform/Console.h"

namespace {

void check(bool condition)
{
  if (!condition)
    std::abort();
}

// The suffix and the flags of a record whose questions were all answered.
void checkAnswered(const kaldux::WaterMagmaCalculationInfo& info)
{
  const char s = info.suffix[0];
  check(info.suffix[1] == 0);
  check(std::isalnum(static_cast<unsigned char>(s)) || s == '_');
  check(info.pyroclast == 0 || info.pyroclast == 1);
  check(info.recharge == 0 || info.recharge == 1);
}

void checkAccepted(const kaldux::WaterMagmaCalculationInfo& info)
{
  checkAnswered(info);
  check(info.porosity > 0 && info.satu > 0);
  check(!info.recharge || info.max >= 1);
  check(!info.fractionation || info.frac >= 1);
  check(info.m > 0);
  check(info.Tm > info.T1 + info.depth * info.geo);
  check(info.refusal().empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::size_t end = text.find('\n');
  std::istringstream line(text.substr(0, end));
  std::vector<std::string> words;
  for (std::string w; line >> w;)
    words.push_back(w);
  std::vector<const char*> argv;
  for (const std::string& w : words)
    argv.push_back(w.c_str());
  const std::string answers = end == std::string::npos ? "" : text.substr(end + 1);

  std::istringstream in(answers);
  kaldux::setConsoleInput(&in);
  kaldux::WaterMagmaCalculationInfo read;
  if (read.readArguments(static_cast<int>(argv.size()), argv.data()))
    checkAccepted(read);

  // every prompt on the same answers
  std::istringstream again(answers);
  kaldux::setConsoleInput(&again);
  kaldux::WaterMagmaCalculationInfo asked;
  if (asked.askToUser())
    checkAnswered(asked);
  kaldux::setConsoleInput(nullptr);
  return 0;
}
