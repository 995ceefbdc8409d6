// Speed of the closed-form equations of state: one state from temperature and pressure (the
// volume solve and the fugacities, for Vadide also the state functions) per call. The
// counter "allocations" is the number of heap allocations per iteration (none is expected).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/AllocationCounter.h"
#include "kaldux/eos/cubic/CriticalInterpolationSRK.h"
#include "kaldux/eos/cubic/Vadide.h"
#include "kaldux/eos/heyen/ThreePar.h"

using namespace kaldux;

namespace {

// The seventeen-component petroleum fluid: a natural gas at 300 K and 100 bar, and a liquid
// of the heavier components at 350 K and 200 bar.
void VadideState(benchmark::State& state)
{
  const bool liquid = state.range(0) == kLiquid;
  const double gas[17] = {0.02, 0.02, 0, 0.85, 0.07, 0.03, 0, 0, 0, 0, 0, 0, 0, 0, 0.01, 0, 0};
  const double oil[17] = {0,    0.01, 0,    0.2,  0.05, 0.05, 0.02, 0.03, 0.03,
                          0.03, 0.06, 0.08, 0.08, 0.08, 0.08, 0.1,  0.1};
  Vadide fluid(liquid ? kLiquid : kVapour);
  fluid.temperature(liquid ? 350 : 300);
  fluid.pressure(liquid ? 200 : 100);
  for (int i = 0; i < 17; ++i)
    fluid.composition_of_component(i, liquid ? oil[i] : gas[i]);
  {
    AllocationCounter count(state);
    for (auto _ : state) {
      fluid.calculate_molar_volume();
      fluid.calculate_fugacities();
      fluid.calculate_state_functions();
      benchmark::DoNotOptimize(fluid.dfugacitydx[16][16]);
      benchmark::DoNotOptimize(fluid.H);
    }
  }
  if (fluid.errorflag != 0)
    state.SkipWithError("the state failed");
}
BENCHMARK(VadideState)->Arg(kVapour)->Arg(kLiquid);

// A CO2-CH4-N2 gas at 300 K and 100 bar, and a CO2-rich liquid at 250 K and 100 bar: the volume
// solve and the fugacities (with their derivatives where the model has them).
struct MixtureState {
  int kind;
  double T, Pbar;
  double x[3];
};

MixtureState mixtureState(benchmark::State& state)
{
  if (state.range(0) == kLiquid)
    return {kLiquid, 250, 100, {0.85, 0.1, 0.05}};
  return {kVapour, 300, 100, {0.2, 0.7, 0.1}};
}

template <class Model>
void timeVolumeAndFugacities(benchmark::State& state, Model& fluid, const MixtureState& s)
{
  fluid.temperature(s.T);
  fluid.pressure(s.Pbar);
  for (int i = 0; i < 3; ++i)
    fluid.composition_of_component(i, s.x[i]);
  {
    AllocationCounter count(state);
    for (auto _ : state) {
      fluid.calculate_molar_volume();
      fluid.calculate_fugacities();
      benchmark::DoNotOptimize(fluid.fugacity[2]);
    }
  }
  if (fluid.errorflag != 0)
    state.SkipWithError("the state failed");
}

// The pair parameters moved along their temperature step beforehand.
void CriticalInterpolationSRKState(benchmark::State& state)
{
  const MixtureState s = mixtureState(state);
  CriticalInterpolationSRK fluid(s.kind);
  fluid.number_of_components(3);
  fluid.add_components({"CO2", "CH4", "N2"});
  fluid.temperature(s.T);
  fluid.correct_BIP(1.2);
  timeVolumeAndFugacities(state, fluid, s);
}
BENCHMARK(CriticalInterpolationSRKState)->Arg(kVapour)->Arg(kLiquid);

// Components read from data files written into a scratch folder for the construction.
void ThreeParState(benchmark::State& state)
{
  const MixtureState s = mixtureState(state);
  const std::filesystem::path previous = std::filesystem::current_path();
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() /
      ("tavol-bench-eos-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch / "compo");
  std::filesystem::current_path(scratch);
  std::ofstream("compo/CO2") << "Tc 304.21 Pc 7382500 omega 0.225 mw 0.044\n";
  std::ofstream("compo/CH4") << "Tc 190.555 Pc 4595000 omega 0.013 mw 0.016\n";
  std::ofstream("compo/N2") << "Tc 126.2 Pc 3390000 omega 0.04 mw 0.028\n";
  ThreePar fluid(s.kind);
  fluid.number_of_components(3);
  fluid.add_components({"CO2", "CH4", "N2"});
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(scratch);
  timeVolumeAndFugacities(state, fluid, s);
}
BENCHMARK(ThreeParState)->Arg(kVapour)->Arg(kLiquid);

}  // namespace
