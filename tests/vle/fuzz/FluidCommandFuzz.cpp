// libFuzzer target of the fluid command interpreter: any word list, with any console answers,
// run on a fresh one-component van der Waals fluid must end, never crash, read out of bounds,
// leak or hang. The input is the word list, then optionally a NUL byte and the console answers;
// both are split at blanks and line ends (at most 32 words). Files go to a private directory
// that is emptied after each input.
//
// An isochor takes a point a kelvin over the range it is given (up to 1e6 K by design): inputs
// that ask for one with numbers above 5000 in magnitude are skipped, so that every input stays
// within the per-input time limit.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "kaldux/platform/Console.h"
#include "kaldux/platform/NumberFormat.h"
#include "tests/fluid/TestFluids.h"

namespace {

constexpr std::size_t kMostWords = 32;
constexpr double kLargestIsochorNumber = 5000;

std::vector<std::string> split(const std::string& text)
{
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;)
    words.push_back(w);
  return words;
}

void removeWorkDirectory();

// The fluid's files in a directory of its own below the working directory, emptied after every
// input and removed at the end of the run.
const std::filesystem::path& workDirectory()
{
  // never destroyed: the exit handler that removes the directory still reads it
  static const std::filesystem::path* dir = [] {
    std::string pattern = (std::filesystem::current_path() / "fluid-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      std::abort();
    std::filesystem::current_path(pattern);
    auto* path = new std::filesystem::path(pattern);
    std::atexit(removeWorkDirectory);
    return path;
  }();
  return *dir;
}

void removeWorkDirectory()
{
  std::error_code ec;
  std::filesystem::current_path(workDirectory().parent_path(), ec);
  std::filesystem::remove_all(workDirectory(), ec);
}

void emptyWorkDirectory()
{
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(workDirectory(), ec))
    std::filesystem::remove_all(entry.path(), ec);
}

bool asksForALongIsochor(const std::vector<std::string>& words,
                         const std::vector<std::string>& answers)
{
  bool isochor = false;
  for (const std::string& w : words)
    isochor = isochor || w == "isoc";
  if (!isochor)
    return false;
  for (const auto* list : {&words, &answers})
    for (const std::string& w : *list) {
      double x = 0;
      if (kaldux::parseLeadingDouble(w, x) && !(std::fabs(x) <= kLargestIsochorNumber))
        return true;
    }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  workDirectory();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  std::vector<std::string> words = split(input.substr(0, nul));
  const std::vector<std::string> answers =
      nul == std::string::npos ? std::vector<std::string>{} : split(input.substr(nul + 1));
  if (words.size() > kMostWords || asksForALongIsochor(words, answers))
    return 0;

  std::string console;
  for (const std::string& a : answers)
    console += a + "\n";
  std::istringstream in(console);
  kaldux::setConsoleInput(&in);
  {
    testfluids::VanDerWaals fluid;
    const auto critical = 8 * testfluids::kWaterA / (27 * testfluids::R * testfluids::kWaterB);
    fluid.TcEstimate = 0.98 * critical;
    fluid.VcEstimate = 3.1 * testfluids::kWaterB;
    fluid.Tmin = 600;  // curves of some fifty points
    std::vector<char*> argv;
    for (std::string& w : words)
      argv.push_back(w.data());
    fluid.doCommand(static_cast<int>(argv.size()), argv.data());
  }
  kaldux::setConsoleInput(nullptr);
  emptyWorkDirectory();
  return 0;
}
