// Speed of the Lee-Kessler mixture: one call of LK_EOS::calculate_molar_volume for a
// three-component gas (CO2, CH4, N2, with binary parameters) with the reference fluids'
// trace silenced, once at a new temperature every call (both reference fluids search their
// reduced volume) and once at one state (the reference fluids keep their solution), for the
// vapour and the liquid. The component files are written to a temporary working directory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "kaldux/eos/leekessler/LK_EOS.h"

using namespace kaldux;

namespace {

// A temporary working directory with the component files and "LK.BIP", for the life of the
// object.
class Fixtures {
public:
  Fixtures()
  {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("tavol-bench-lk-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_ / "compo");
    std::ofstream(dir_ / "compo/CO2") << "Tc 304.21 Pc 7382500 omega 0.225\n";
    std::ofstream(dir_ / "compo/CH4") << "Tc 190.555 Pc 4595000 omega 0.013\n";
    std::ofstream(dir_ / "compo/N2") << "Tc 126.2 Pc 3398000 omega 0.039\n";
    std::ofstream(dir_ / "LK.BIP") << "CO2 CH4 0.05 0 0.02 0\nCO2 N2 0.08 0 0.03 0\n";
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  ~Fixtures()
  {
    std::filesystem::current_path(previous_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

private:
  std::filesystem::path dir_, previous_;
};

// Arguments: phase kind, and 1 for a new temperature every call.
void MolarVolume(benchmark::State& state)
{
  Fixtures files;
  const int kind = static_cast<int>(state.range(0));
  const bool newState = state.range(1) != 0;
  LK_EOS mixture(kind);
  mixture.setTraceStream(nullptr);
  mixture.number_of_components(3);
  mixture.add_components({"CO2", "CH4", "N2"});
  // vapour: 300 K, 100 bar; liquid: 220 K, 100 bar (CO2-rich)
  const double T0 = kind == kLiquid ? 220 : 300;
  if (kind == kLiquid)
    mixture.composition({0.8, 0.15, 0.05});
  else
    mixture.composition({0.3, 0.6, 0.1});
  mixture.pressure(100);
  long i = 0;
  for (auto _ : state) {
    mixture.temperature(T0 + (newState ? 1e-3 * static_cast<double>(i++ % 1000) : 0));
    mixture.calculate_molar_volume();
    benchmark::DoNotOptimize(mixture.V);
  }
  if (mixture.errorflag != 0)
    state.SkipWithError("the volume solve failed");
}

BENCHMARK(MolarVolume)
    ->Args({kVapour, 1})
    ->Args({kVapour, 0})
    ->Args({kLiquid, 1})
    ->Args({kLiquid, 0})
    ->ArgNames({"kind", "newT"});

}  // namespace
