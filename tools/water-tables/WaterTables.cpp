// water-tables DIR: traces the saturation and spinodal tables of the reference water model
// (Wagner and Pruss) the way the program traces them for the other water models, and writes
// them into DIR as "satu0", "spinol" and "spinog": IEEE-754 doubles in little-endian byte
// order, no header, each file written under a temporary name and renamed into place.
//   satu0   saturation curve from the critical point down to the model's lowest curve
//           temperature in steps of 1 K, 28 values a row
//   spinol  liquid spinodal from the critical point down, 12 values a row
//   spinog  gas spinodal from the critical point down, 12 values a row
// The solver traces that the library prints on the standard output go to DIR/water-tables.log,
// written as the tables are (a FIFO, a device or another user's link of that name is refused
// before anything is traced). Exit status 1, and no table replaced, when a curve cannot be traced
// or a table cannot be written: the three are put in place together.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/platform/AtomicFile.h"
#include "kaldux/platform/AtomicFileGroup.h"
#include "kaldux/platform/CurveArray.h"
#include "kaldux/platform/PreparedTemporaries.h"
#include "kaldux/platform/StandardOutput.h"
#include "kaldux/water/WagnerPruss.h"

namespace {

constexpr std::size_t kSaturationStride = 28;
constexpr std::size_t kSpinodalStride = 12;

std::vector<unsigned char> littleEndian(const std::vector<double>& values)
{
  std::vector<unsigned char> bytes;
  bytes.reserve(8 * values.size());
  for (double v : values) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int k = 0; k < 8; ++k)
      bytes.push_back(static_cast<unsigned char>(bits >> (8 * k)));
  }
  return bytes;
}

// A table of whole rows, at least the critical row and one more.
bool complete(const std::vector<double>& table, std::size_t stride)
{
  return table.size() >= 2 * stride && table.size() % stride == 0;
}

bool writeTable(const std::filesystem::path& dir, const char* name,
                const std::vector<double>& table)
{
  const std::vector<unsigned char> bytes = littleEndian(table);
  return kaldux::AtomicFile::writeWhole((dir / name).string(), bytes.data(), bytes.size());
}

// The standard output into a file written through an AtomicFile while the object lives: the
// output goes through a pipe to a thread that writes it, so that a failed write keeps its
// reason and the file takes its place whole.
class OutputIntoFile {
public:
  // False, with the reason on stderr, when the file cannot be written.
  bool open(const std::string& path)
  {
    if (!file_.open(path))
      return false;
    int ends[2];
    std::fflush(stdout);
    saved_ = ::dup(STDOUT_FILENO);
    if (saved_ < 0 || ::pipe2(ends, O_CLOEXEC) != 0) {
      std::fprintf(stderr, "water-tables: no pipe for the log: %s\n", std::strerror(errno));
      file_.discard();
      return false;
    }
    ::dup2(ends[1], STDOUT_FILENO);
    ::close(ends[1]);
    copier_ = std::thread([this, in = ends[0]] {
      char buffer[65536];
      for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
          continue;
        if (n <= 0)
          break;
        file_.write(buffer, static_cast<std::size_t>(n));
      }
      ::close(in);
    });
    return true;
  }

  // The standard output back to what it was, and the file put in place; false (said on stderr)
  // when it could not be written.
  bool close()
  {
    std::fflush(stdout);
    ::dup2(saved_, STDOUT_FILENO);  // the pipe's last writing end: the copier reads its end
    ::close(saved_);
    copier_.join();
    return file_.commit();
  }

private:
  kaldux::AtomicFile file_;
  int saved_ = -1;
  std::thread copier_;
};

}  // namespace

static int run(int argc, char** argv)
{
  // a table over the size limit (ulimit -f) fails with a message; a run stopped by a signal
  // leaves no temporary file
  kaldux::installProgramSignalHandlers();
  if (argc != 2) {
    std::fprintf(stderr, "usage: water-tables DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  // the three tables are one set: each target is checked before anything is traced
  const char* const tables[] = {"satu0", "spinol", "spinog"};
  std::vector<std::string> targets;
  for (const char* name : tables)
    targets.push_back((dir / name).string());
  if (!kaldux::AtomicFileGroup::mayWriteAll(targets)) {
    std::fprintf(stderr, "water-tables: no table is written\n");
    return 1;
  }
  OutputIntoFile log;
  if (!log.open((dir / "water-tables.log").string()))
    return 1;

  kaldux::CurveArray saturation, liquidSpinodal, gasSpinodal;
  {
    // one liquid model object for the three curves, as the program's table builder does
    kaldux::WagnerPruss water(kaldux::kLiquid);
    const double Tc0 = water.TcEstimate;
    const double Vc0 = water.VcEstimate;
    const double Tmin = water.Tmin;
    water.calculate_saturation_curve("", 2, Tc0, -1.0, Vc0, Vc0, Tmin, kaldux::kArrayOutput, "",
                                     &saturation);
    water.calculateSpinodalCurve("", Tc0, Vc0, 0, Tmin, kaldux::kArrayOutput, "",
                                 &liquidSpinodal);
    water.calculateSpinodalCurve("", Tc0, Vc0, 1, Tmin, kaldux::kArrayOutput, "", &gasSpinodal);
  }

  const bool logged = log.close();
  if (!complete(saturation, kSaturationStride) || !complete(liquidSpinodal, kSpinodalStride) ||
      !complete(gasSpinodal, kSpinodalStride)) {
    std::fprintf(stderr,
                 "water-tables: a curve of the reference water model could not be traced "
                 "(%zu saturation, %zu liquid spinodal, %zu gas spinodal values)\n",
                 saturation.size(), liquidSpinodal.size(), gasSpinodal.size());
    return 1;
  }
  // all three take their places, or none (every earlier table stays)
  kaldux::AtomicFileGroup set;
  if (!writeTable(dir, "satu0", saturation) || !writeTable(dir, "spinol", liquidSpinodal) ||
      !writeTable(dir, "spinog", gasSpinodal) || !set.commit()) {
    set.discard();
    std::fprintf(stderr, "water-tables: no table is written\n");
    return 1;
  }
  return logged ? 0 : 1;
}

int main(int argc, char** argv)
{
  // a report lost to a full disk or a closed standard output fails the run with its reason
  kaldux::holdStandardStreams();
  return kaldux::finishStandardOutput("water-tables", run(argc, argv));
}
