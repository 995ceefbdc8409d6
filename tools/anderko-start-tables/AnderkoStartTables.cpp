// anderko-start-tables DIRECTORY [JOBS]: the start-point tables of the salt-water-gas model,
// traced with the model itself and written whole into DIRECTORY: "initH2ONaCl" (H2O-NaCl
// isotherms, BrineIsotherms.cpp), and "LG_H2ONaClCH4" and "initH2ONaClCh4" (H2O-NaCl-CH4
// bubble lines, GasBrineIsopleths.cpp; the same rows serve the liquid-gas isopleth and the
// ternary diagram). JOBS threads trace the bubble lines (by default the processors, at most
// four). What was traced goes to the standard error stream, the tracers' own lines to the
// standard output. Exit status 1 when DIRECTORY is none or a table cannot be made or written,
// 2 for a wrong command line.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BrineIsotherms.h"
#include "GasBrineIsopleths.h"
#include "kaldux/eos/anderko/StartTables.h"
#include "kaldux/platform/AtomicFile.h"
#include "kaldux/platform/AtomicFileGroup.h"
#include "kaldux/platform/NumberFormat.h"
#include "kaldux/platform/PreparedTemporaries.h"
#include "kaldux/platform/StandardOutput.h"

using namespace kaldux;

namespace {

constexpr int kMostJobs = 4;

void usage()
{
  std::fprintf(stderr, "usage: anderko-start-tables DIRECTORY [JOBS]\n");
}

bool write(const std::string& directory, const char* name, const std::string& text)
{
  const std::string path = directory + "/" + name;
  if (AtomicFile::writeWhole(path, text.data(), text.size()))
    return true;
  std::fprintf(stderr, "anderko-start-tables: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

static int run(int argc, char** argv)
{
  // a table over the size limit (ulimit -f) fails with a message; a run stopped by a signal
  // leaves no temporary file
  installProgramSignalHandlers();
  if (argc != 2 && argc != 3) {
    usage();
    return 2;
  }
  int jobs = static_cast<int>(std::min<unsigned>(std::thread::hardware_concurrency(), kMostJobs));
  if (argc == 3) {
    const std::string word = argv[2];
    const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), jobs);
    if (error != std::errc() || stop != word.data() + word.size() || jobs < 1 || jobs > 64) {
      std::fprintf(stderr, "anderko-start-tables: JOBS is a whole number from 1 to 64, not "
                           "\"%s\"\n",
                   argv[2]);
      return 2;
    }
  }
  jobs = std::max(jobs, 1);
  const std::string directory = argv[1];
  std::error_code error;
  if (!std::filesystem::is_directory(directory, error)) {
    std::fprintf(stderr, "anderko-start-tables: %s is not a directory\n", directory.c_str());
    return 1;
  }
  CNumericLocale c;
  // the tables are one set: a table that could not be made or written leaves every earlier one
  // as it was; each target is checked before anything is traced
  const char* const tables[] = {kStartTableH2ONaCl, kStartTableLiquidGas, kStartTableTernary};
  std::vector<std::string> targets;
  for (const char* name : tables)
    targets.push_back(directory + "/" + name);
  if (!AtomicFileGroup::mayWriteAll(targets)) {
    std::fprintf(stderr, "anderko-start-tables: no table is written\n");
    return 1;
  }
  const std::optional<std::string> brine = starttables::brineIsotherms();
  if (!brine) {
    std::fprintf(stderr, "anderko-start-tables: %s could not be made; no table is written\n",
                 kStartTableH2ONaCl);
    return 1;
  }
  const std::string gasBrine = starttables::gasBrineIsopleths(jobs);
  AtomicFileGroup set;
  const bool written = write(directory, kStartTableH2ONaCl, *brine) &&
                       write(directory, kStartTableLiquidGas, gasBrine) &&
                       write(directory, kStartTableTernary, gasBrine) && set.commit();
  if (!written) {
    set.discard();
    std::fprintf(stderr, "anderko-start-tables: no table is written\n");
  }
  return written ? 0 : 1;
}

int main(int argc, char** argv)
{
  // a report lost to a full disk or a closed standard output fails the run with its reason
  kaldux::holdStandardStreams();
  return kaldux::finishStandardOutput("anderko-start-tables", run(argc, argv));
}
