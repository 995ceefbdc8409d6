// Speed of the cubic terms: one fourth-order evaluation of the Soave attraction Soave1 for 2, 5
// and 10 components (every derivative in T, V and the mole fractions), a volume solve of the
// phase SRK1 (CO2-CH4, vapour and liquid), the volume of PRSV from its cubic in Z beside the
// framework's Newton solve, the water-methane curves of PRSV, the five saturation curves of the
// test routine of PRRuvek, a volume solve of SRK2, Daridon's water-hydrocarbon attraction with
// and without the analysis of its graph's dependencies, and the water-methane isotherm and
// isopleth of DaridonEOS, and the memory of PRSV and DaridonEOS with 10, 17 and 30 components.
// The counter "allocations" is the number of heap allocations per iteration (none is expected).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/CurveFileBench.h"
#include "bench/QuietStdout.h"
#include "kaldux/eos/cubicterms/DaridonEOS.h"
#include "kaldux/eos/cubicterms/PRRuvek.h"
#include "kaldux/eos/cubicterms/PRSV.h"
#include "kaldux/eos/cubicterms/SRK1.h"
#include "kaldux/eos/cubicterms/SRK2.h"
#include "kaldux/eos/cubicterms/TermGraphBudget.h"

using namespace kaldux;

namespace {

// Tc (K), Pc (Pa), omega of normal alkanes C1 .. C10.
constexpr double kAlkanes[10][3] = {
    {190.555, 4595000, 0.013}, {305.4, 4820000, 0.105}, {369.95, 4190000, 0.152},
    {425.2, 3750000, 0.193},   {469.7, 3325000, 0.251}, {507.4, 2975000, 0.296},
    {540.3, 2698000, 0.351},   {568.8, 2462000, 0.394}, {594.7, 2250000, 0.444},
    {617.9, 2072000, 0.49}};

void Soave1Calculate4(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  Soave1 term;
  term.number_of_components(n);
  for (int i = 0; i < n; ++i) {
    const double Tc = kAlkanes[i][0], Pc = kAlkanes[i][1], w = kAlkanes[i][2];
    term.set_ai_parameters(i, 29.550960330236702 * Tc * Tc / Pc, 0.48 + 1.574 * w - 0.176 * w * w,
                           Tc);
    term.set_covolume(i, 0.7205542527619 * Tc / Pc);
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < i; ++j)
      term.set_binary_interaction_kaij(i, j, 0.01 * (i - j));
  for (int i = 0; i < n; ++i)
    term.composition_of_component(i, 1.0 / n);
  term.volume(5e-4);
  double T = 400;
  AllocationCounter allocations(state);
  for (auto _ : state) {
    term.temperature(T);
    term.calculate();
    benchmark::DoNotOptimize(term.derivatives);
    T = T == 400 ? 401 : 400;
  }
}
BENCHMARK(Soave1Calculate4)->Arg(2)->Arg(5)->Arg(10)->ArgName("n");

// Arguments: phase kind.
void SRK1VolumeSolve(benchmark::State& state)
{
  const int kind = static_cast<int>(state.range(0));
  SRK1 phase(kind, 0);
  phase.number_of_components(2);
  phase.add_components({"CO2", "CH4"});
  phase.Vl0 = 4e-5;
  const bool liquid = kind == kLiquid;
  phase.composition({liquid ? 0.9 : 0.3, liquid ? 0.1 : 0.7});
  phase.pressure(100);
  const double T0 = liquid ? 250 : 300;
  double T = T0;
  AllocationCounter allocations(state);
  for (auto _ : state) {
    phase.temperature(T);
    phase.calculate_molar_volume();
    benchmark::DoNotOptimize(phase.V);
    T = T == T0 ? T0 + 1 : T0;
  }
  if (phase.errorflag != 0)
    state.SkipWithError("the volume solve failed");
}
BENCHMARK(SRK1VolumeSolve)->Arg(kVapour)->Arg(kLiquid)->ArgName("kind");

}  // namespace

namespace {

// The PRSV phase of water and methane at 500 K, 50 bar and x = (0.3, 0.7) (vapour) or 400 K,
// 100 bar and x = (0.99, 0.01) (liquid): the volume from the cubic in Z (argument 1) or by the
// framework's Newton solve on the same state (0). Arguments: solve, phase kind.
void PRSVVolumeSolve(benchmark::State& state)
{
  const bool cubic = state.range(0) != 0;
  const int kind = static_cast<int>(state.range(1));
  const bool liquid = kind == kLiquid;
  PRSV phase(kind, 0);
  phase.number_of_components(2);
  phase.add_components({"H2O", "CH4"});
  phase.composition({liquid ? 0.99 : 0.3, liquid ? 0.01 : 0.7});
  phase.pressure(liquid ? 100 : 50);
  phase.Vl0 = 2.2e-5;
  const double T0 = liquid ? 400 : 500;
  double T = T0;
  AllocationCounter allocations(state);
  for (auto _ : state) {
    phase.temperature(T);
    if (cubic)
      phase.calculate_molar_volume();
    else
      phase.FluidPhase::calculate_molar_volume();
    benchmark::DoNotOptimize(phase.V);
    T = T == T0 ? T0 + 1 : T0;
  }
  if (phase.errorflag != 0)
    state.SkipWithError("the volume solve failed");
}
BENCHMARK(PRSVVolumeSolve)
    ->Args({1, kVapour})
    ->Args({0, kVapour})
    ->Args({1, kLiquid})
    ->Args({0, kLiquid})
    ->ArgNames({"cubic", "kind"});

// The curves of the PRSV water-methane binary into their files in a fresh working directory,
// a user's wait: the isotherm at 500 K (argument 0) and the critical curve from the critical
// point of water (1, the estimates of water set by hand: methane's are the phase's). The
// counter "rows" is the number of points of the file.
void PRSVWaterMethaneCurve(benchmark::State& state)
{
  const bool critical = state.range(0) != 0;
  BenchDirectory dir;
  if (!dir.ok()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  PRSV phase(kLiquid, 0);
  phase.number_of_components(2);
  phase.add_components({"H2O", "CH4"});
  {
    QuietStdout quiet;
    for (auto _ : state) {
      if (critical) {
        phase.TcEstimate = 649;
        phase.VcEstimate = 7e-5;
        phase.calculateTheCriticalCurve("bench");
      } else {
        phase.calculateTheIsotherm(500, "bench");
      }
    }
  }
  state.counters["rows"] = curveRows(critical ? "critbench" : "isotbench");
}
BENCHMARK(PRSVWaterMethaneCurve)->Arg(0)->Arg(1)->ArgName("critical")->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The test routine of PRRuvek: five saturation curves of water (the reference model's and four
// of PRRuvek) into their files in a fresh working directory. The counter "rows" is the number
// of points of the model's curve "satu1".
void PRRuvekTestRoutine(benchmark::State& state)
{
  BenchDirectory dir;
  if (!dir.ok()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  {
    QuietStdout quiet;
    for (auto _ : state)
      PRRuvekTest0();
  }
  state.counters["rows"] = curveRows("satu1");
}
BENCHMARK(PRRuvekTestRoutine)->Unit(benchmark::kMillisecond);

// One volume solve of SRK2 (CO2-CH4 from component files, the built-in flat steps) at 300 K,
// 100 bar and x = (0.3, 0.7), vapour.
void SRK2VolumeSolve(benchmark::State& state)
{
  BenchDirectory dir;
  if (!dir.ok()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  std::filesystem::create_directory("compo");
  std::ofstream("compo/CO2") << "Tc 304.21 Pc 7382500 omega 0.225 mw 0.044\n";
  std::ofstream("compo/CH4") << "Tc 190.555 Pc 4595000 omega 0.013 mw 0.016\n";
  std::ofstream("compo/standard.txt") << "CO2 10.57 0.21 -94054 51.06 CO2\n"
                                      << "CH4 5.65 1.14 -17895 44.49 CH4\n";
  SRK2 phase(kVapour);
  phase.number_of_components(2);
  phase.add_components({"CO2", "CH4"});
  phase.composition({0.3, 0.7});
  phase.pressure(100);
  double T = 300;
  AllocationCounter allocations(state);
  for (auto _ : state) {
    phase.temperature(T);
    phase.calculate_molar_volume();
    benchmark::DoNotOptimize(phase.V);
    T = T == 300 ? 301 : 300;
  }
  if (phase.errorflag != 0)
    state.SkipWithError("the volume solve failed");
}
BENCHMARK(SRK2VolumeSolve);

}  // namespace

namespace {

// Tc (K), Pc (Pa), omega of water, methane, ethane, propane, n-butane.
constexpr double kDaridonComponents[5][3] = {{647.096, 22064000, 0.344},
                                             {190.564, 4599200, 0.01142},
                                             {305.32, 4872000, 0.0995},
                                             {369.83, 4248000, 0.1523},
                                             {425.12, 3796000, 0.2002}};
// k0, beta0, beta1, beta2, lambda of the water pairs of methane .. n-butane.
constexpr double kDaridonPairs[4][5] = {{0.5, -1.7885, 2.616, -1.0792, 1.0},
                                        {0.5, -1.3332, 1.7226, -0.5821, 1.0},
                                        {0.52, -1.436, 1.928, -0.821, 1.0},
                                        {0.48332, -1.32614, 1.614, -0.5712, 2.0}};

// One fourth-order evaluation of Daridon's water-hydrocarbon attraction for water with 1 or 4
// hydrocarbons. Arguments: n, dependency analysis (1) or not (0).
void DaridonIntCalculate4(benchmark::State& state)
{
  const int n = static_cast<int>(state.range(0));
  DaridonInt term(state.range(1) != 0);
  term.number_of_components(n);
  constexpr double R = 8.31434;
  for (int i = 0; i < n; ++i) {
    const double Tc = kDaridonComponents[i][0], Pc = kDaridonComponents[i][1],
                 w = kDaridonComponents[i][2];
    term.set_parametersx(i, 0.45724 * R * R * Tc * Tc / Pc, 0.418 + 1.58 * w - 0.58 * w * w, Tc,
                         0.0778 * R * Tc / Pc);
    if (i > 0) {
      const double* p = kDaridonPairs[i - 1];
      term.set_binary_parameters(i, p[0], p[1], p[2], p[3], p[4]);
    }
  }
  term.composition_of_component(0, 0.6);
  for (int i = 1; i < n; ++i)
    term.composition_of_component(i, 0.4 / (n - 1));
  term.volume(5e-5);
  double T = 450;
  AllocationCounter allocations(state);
  for (auto _ : state) {
    term.temperature(T);
    term.calculate();
    benchmark::DoNotOptimize(term.derivatives);
    T = T == 450 ? 451 : 450;
  }
}
BENCHMARK(DaridonIntCalculate4)
    ->Args({2, 1})
    ->Args({2, 0})
    ->Args({5, 1})
    ->Args({5, 0})
    ->ArgNames({"n", "analysis"});

// The curves of water and methane with DaridonEOS (components from files written in a fresh
// working directory) into their files: the isotherm at 500 K (argument 0) and the bubble line
// of x1 = 0.005 from 300 K in steps of 1 K towards 1300 K (1). The counter "rows" is the number
// of points.
void DaridonWaterMethaneCurve(benchmark::State& state)
{
  const bool isopleth = state.range(0) != 0;
  BenchDirectory dir;
  if (!dir.ok()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  std::filesystem::create_directory("compo");
  std::ofstream("compo/H2O") << "Tc 647.096 Pc 22064000 omega 0.344 mw 0.018015268\n";
  std::ofstream("compo/CH4") << "Tc 190.564 Pc 4599200 omega 0.01142 mw 0.016043\n";
  DaridonEOS phase(kLiquid);
  phase.number_of_components(2);
  phase.add_components({"H2O", "CH4"});
  {
    QuietStdout quiet;
    for (auto _ : state) {
      if (isopleth)
        phase.calculateTheIsopleth2("bench", 300, 0.005, 1);
      else
        phase.calculateTheIsotherm(500, "bench");
    }
  }
  if (phase.errorflag != 0)
    state.SkipWithError("the curve failed");
  state.counters["rows"] = curveRows(isopleth ? "isopbench" : "isotbench");
}
BENCHMARK(DaridonWaterMethaneCurve)->Arg(0)->Arg(1)->ArgName("isopleth")->Unit(benchmark::kMillisecond);

// Bytes of the heap in use (glibc), mapped blocks included.
double heapInUse()
{
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

// The memory of a phase of n components (argument 1) for PRSV (argument 0 = 0: n alkane-like
// components from files) and DaridonEOS (1: water and n - 1 of them): the phase made, sized and
// given its components, and one volume solve of an equimolar gas at 600 K and 10 bar. The
// counters: "MB" the heap the phase holds, "estimateMB" the budget's estimate of its terms'
// graphs (TermGraphBudget.h), which refuses counts above 34.
void TermPhaseMemory(benchmark::State& state)
{
  const bool daridon = state.range(0) != 0;
  const int n = static_cast<int>(state.range(1));
  BenchDirectory dir;
  if (!dir.ok()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  std::filesystem::create_directory("compo");
  std::ofstream("compo/H2O") << "Tc 647.096 Pc 22064000 omega 0.344 mw 0.018015268\n";
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) {
    if (daridon && i == 0) {
      names.emplace_back("H2O");
      continue;
    }
    std::string name = "G";
    name += std::to_string(i);
    names.push_back(name);
    std::ofstream(std::filesystem::path("compo") / name)
        << "Tc " << 300 + 10 * i << " Pc " << 4.5e6 - 5e4 * i << " omega " << 0.01 + 0.02 * i
        << " mw 0.1\n";
  }
  double held = 0;
  short flag = 0;
  for (auto _ : state) {
    const double before = heapInUse();
    std::unique_ptr<FluidPhase> phase;
    if (daridon)
      phase = std::make_unique<DaridonEOS>(kVapour);
    else
      phase = std::make_unique<PRSV>(kVapour, 0);
    phase->number_of_components(n);
    for (const std::string& name : names)
      phase->add_component(name.c_str());
    std::vector<double> x(static_cast<size_t>(n), 1.0 / n);
    phase->composition(x.data());
    phase->temperature(600);
    phase->pressure(10);
    phase->calculate_molar_volume();
    flag = phase->errorflag;
    held = heapInUse() - before;
  }
  if (flag != 0)
    state.SkipWithError("the volume solve failed");
  state.counters["MB"] = 1e-6 * held;
  state.counters["estimateMB"] = 1e-6 * termGraphBytes(n);
}
BENCHMARK(TermPhaseMemory)
    ->ArgsProduct({{0, 1}, {10, 17, 30}})
    ->ArgNames({"daridon", "n"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
