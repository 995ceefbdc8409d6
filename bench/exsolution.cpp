// Speed of the exsolution diagram on the reference water model (IAPWS-95): one iso-work curve
// (400 J/g, 1 to 500 bar by 1 bar, 12 cm3/mol dissolved), the whole background job of six
// curves on the document's worker thread from its start to its last curve handed over, and the
// time from a change of the dissolved volume to the end of the job it made stale (the worker is
// free for the new job once the stale one has finished its curve in progress). The change comes
// right after a curve began, the worst case, and halfway through a curve.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "gui/app/ExsolutionDiagram.h"
#include "gui/app/ExsolutionJob.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;
using namespace tavol;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kVolume = 12e-6;  // m3/mol

void IsoWorkCurve400(benchmark::State& state)
{
  WagnerPruss water(kLiquid);
  std::size_t points = 0;
  for (auto _ : state) {
    const IsoWorkCurve curve =
        water.calculateExsolutionWorkIsoCurve(400, 873.15, 1, 500, 1, kVolume);
    points = curve.size();
    benchmark::DoNotOptimize(curve.data());
  }
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(IsoWorkCurve400)->Unit(benchmark::kMillisecond);

// The GUI thread of the benchmark: the curves handed over wait until it takes them.
class WaitingDiagram : public IsoWorkDiagram {
public:
  bool isEmpty() const override { return mCurves == 0 && !mPrepared; }
  void purge() override
  {
    mCurves = 0;
    mPrepared = false;
  }
  void prepare() override { mPrepared = true; }
  void addIsoWorkCurve(std::size_t, const IsoWorkCurve&) override { ++mCurves; }
  void post(std::function<void()> call) override
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mPosted.push_back(std::move(call));
    mWake.notify_one();
  }
  // Delivers the calls handed over until the diagram holds n curves.
  void waitForCurves(std::size_t n)
  {
    while (mCurves < n) {
      std::function<void()> call;
      {
        std::unique_lock<std::mutex> lock(mMutex);
        mWake.wait(lock, [this] { return !mPosted.empty(); });
        call = std::move(mPosted.front());
        mPosted.pop_front();
      }
      call();
    }
  }

private:
  std::size_t mCurves = 0;
  bool mPrepared = false;
  std::mutex mMutex;
  std::condition_variable mWake;
  std::deque<std::function<void()>> mPosted;
};

void WholeJob(benchmark::State& state)
{
  WagnerPruss water(kLiquid);
  for (auto _ : state) {
    WaitingDiagram diagram;
    ExsolutionJob job(std::make_unique<WorkerThread>(), [&water](double work, double volume) {
      return exsolutionIsoWorkCurve(&water, work, volume);
    });
    job.startIfEmpty(diagram, kVolume);
    diagram.waitForCurves(kIsoWorks.size());
  }
}
BENCHMARK(WholeJob)->Unit(benchmark::kMillisecond)->UseRealTime();

// A volume change while curve 0 (200 J/g, the slowest) is computed, arg(0) percent of a
// curve's time after it began; the time from the change until the stale job has ended.
void VolumeChangeToEndOfStaleJob(benchmark::State& state)
{
  WagnerPruss water(kLiquid);
  const double fraction = static_cast<double>(state.range(0)) / 100;
  // how long curve 0 takes, for the delay
  const auto t0 = Clock::now();
  exsolutionIsoWorkCurve(&water, kIsoWorks[0], kVolume);
  const auto curveTime = Clock::now() - t0;

  for (auto _ : state) {
    std::mutex mutex;
    std::condition_variable wake;
    bool firstCurveBegun = false;
    bool newJobBegun = false;
    Clock::time_point newJobStart;
    WaitingDiagram diagram;
    ExsolutionJob job(std::make_unique<WorkerThread>(), [&](double work, double volume) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (volume == kVolume && work == kIsoWorks[0])
          firstCurveBegun = true;
        if (volume != kVolume && !newJobBegun) {
          newJobBegun = true;
          newJobStart = Clock::now();
        }
      }
      wake.notify_all();
      return volume == kVolume ? exsolutionIsoWorkCurve(&water, work, volume) : IsoWorkCurve{};
    });
    job.startIfEmpty(diagram, kVolume);
    {
      std::unique_lock<std::mutex> lock(mutex);
      wake.wait(lock, [&] { return firstCurveBegun; });
    }
    std::this_thread::sleep_for(
        std::chrono::duration_cast<Clock::duration>(curveTime * fraction));
    const auto change = Clock::now();
    job.restart(diagram, 13e-6);
    {
      std::unique_lock<std::mutex> lock(mutex);
      wake.wait(lock, [&] { return newJobBegun; });
    }
    state.SetIterationTime(std::chrono::duration<double>(newJobStart - change).count());
    job.close();
  }
  state.counters["curve_ms"] = std::chrono::duration<double, std::milli>(curveTime).count();
}
BENCHMARK(VolumeChangeToEndOfStaleJob)
    ->Arg(0)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
