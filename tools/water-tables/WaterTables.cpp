// water-tables DIR: traces the saturation and spinodal tables of the reference water model
// (Wagner and Pruss) the way the program traces them for the other water models, and writes
// them into DIR as "satu0", "spinol" and "spinog": IEEE-754 doubles in little-endian byte
// order, no header, each file written under a temporary name and renamed into place.
//   satu0   saturation curve from the critical point down to the model's lowest curve
//           temperature in steps of 1 K, 28 values a row
//   spinol  liquid spinodal from the critical point down, 12 values a row
//   spinog  gas spinodal from the critical point down, 12 values a row
// The solver traces that the library prints on the standard output go to DIR/water-tables.log.
// Exit status 1 (and no file replaced by an empty one) when a curve cannot be traced.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kaldux/fluid/CurveWriter.h"
#include "kaldux/platform/AtomicFile.h"
#include "kaldux/platform/CurveArray.h"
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

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: water-tables DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  const std::string log = (dir / "water-tables.log").string();
  if (!std::freopen(log.c_str(), "w", stdout)) {
    std::fprintf(stderr, "water-tables: cannot write %s\n", log.c_str());
    return 1;
  }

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

  if (!complete(saturation, kSaturationStride) || !complete(liquidSpinodal, kSpinodalStride) ||
      !complete(gasSpinodal, kSpinodalStride)) {
    std::fprintf(stderr,
                 "water-tables: a curve of the reference water model could not be traced "
                 "(%zu saturation, %zu liquid spinodal, %zu gas spinodal values)\n",
                 saturation.size(), liquidSpinodal.size(), gasSpinodal.size());
    return 1;
  }
  if (!writeTable(dir, "satu0", saturation) || !writeTable(dir, "spinol", liquidSpinodal) ||
      !writeTable(dir, "spinog", gasSpinodal))
    return 1;
  return 0;
}
