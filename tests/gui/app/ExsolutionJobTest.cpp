// The exsolution diagram's job controller, driven deterministically by a fake worker, a fake
// diagram whose queued calls the test delivers as the GUI thread would, and a fake curve
// function that tells which volume a curve belongs to; then on its real worker thread. Needs
// neither the toolkit nor a model, so that it also runs under ThreadSanitizer.
#include "gui/app/ExsolutionJob.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace tavol;

namespace {

// Queued tasks run when the test says so.
struct FakeWorker {
  std::deque<std::function<void()>> tasks;
  bool shut = false;

  void runAll()
  {
    while (!tasks.empty()) {
      std::function<void()> task = std::move(tasks.front());
      tasks.pop_front();
      task();
    }
  }
};

class FakeExecutor : public JobExecutor {
public:
  explicit FakeExecutor(FakeWorker& worker) : mWorker(worker) {}
  void execute(std::function<void()> task) override
  {
    if (!mWorker.shut)
      mWorker.tasks.push_back(std::move(task));
  }
  void shutdown() override
  {
    mWorker.shut = true;
    mWorker.tasks.clear();
  }

private:
  FakeWorker& mWorker;
};

// The diagram as the names of its curves: "Sat." and "<work>@<volume in cm3/mol>". Calls
// handed to the GUI thread wait until deliver(); post may come from another thread.
class FakeDiagram : public IsoWorkDiagram {
public:
  std::vector<std::string> curves;
  int purges = 0;

  bool isEmpty() const override { return curves.empty(); }
  void purge() override
  {
    curves.clear();
    ++purges;
  }
  void prepare() override { curves.push_back("Sat."); }
  void addIsoWorkCurve(std::size_t index, const kaldux::IsoWorkCurve& curve) override
  {
    // the fake curve function puts the volume into the pressure of its one point
    curves.push_back(std::to_string(static_cast<int>(kIsoWorks.at(index))) + "@" +
                     std::to_string(static_cast<int>(curve.at(0).P)));
  }
  void post(std::function<void()> call) override
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mPosted.push_back(std::move(call));
  }
  // Runs the calls handed over so far, on the calling thread; returns how many ran.
  std::size_t deliver()
  {
    std::deque<std::function<void()>> calls;
    {
      std::lock_guard<std::mutex> lock(mMutex);
      calls.swap(mPosted);
    }
    for (auto& call : calls)
      call();
    return calls.size();
  }
  std::size_t waiting()
  {
    std::lock_guard<std::mutex> lock(mMutex);
    return mPosted.size();
  }

private:
  std::mutex mMutex;
  std::deque<std::function<void()>> mPosted;
};

std::vector<std::string> finishedDiagram(int volumeCm3)
{
  std::vector<std::string> names = {"Sat."};
  for (double w : kIsoWorks)
    names.push_back(std::to_string(static_cast<int>(w)) + "@" + std::to_string(volumeCm3));
  return names;
}

// One point (T = work, P = volume in cm3/mol), counting the calls and keeping the top pressure
// of the last one.
struct CountingCurve {
  std::atomic<int> calls{0};
  std::atomic<double> top{0};
  kaldux::IsoWorkCurve operator()(double work, double volume, double topPressure)
  {
    ++calls;
    top = topPressure;
    return {{work, volume * 1e6 + 0.5}};
  }
};

struct ExsolutionJobTest : testing::Test {
  ExsolutionJobTest()
      : job(std::make_unique<FakeExecutor>(worker),
            [this](double w, double v, double top) { return curve(w, v, top); })
  {
  }
  FakeWorker worker;
  CountingCurve curve;
  FakeDiagram diagram;
  ExsolutionJob job;
};

}  // namespace

TEST_F(ExsolutionJobTest, AShownEmptyDiagramGetsOneJobAndKeepsItsCurves)
{
  job.startIfEmpty(diagram, 12e-6);
  EXPECT_EQ(job.generation(), 1);
  // the first steps ran at once on the GUI thread, the curves wait for the worker
  EXPECT_EQ(diagram.curves, std::vector<std::string>{"Sat."});
  ASSERT_EQ(worker.tasks.size(), 1u);
  worker.runAll();
  EXPECT_EQ(curve.calls, 6);
  EXPECT_EQ(diagram.curves.size(), 1u) << "curves are added on the GUI thread only";
  EXPECT_EQ(diagram.deliver(), 6u);
  EXPECT_EQ(diagram.curves, finishedDiagram(12));

  // shown again: the diagram is finished, nothing starts
  job.startIfEmpty(diagram, 13e-6);
  EXPECT_EQ(job.generation(), 1);
  EXPECT_TRUE(worker.tasks.empty());
  EXPECT_EQ(diagram.curves, finishedDiagram(12));
}

TEST_F(ExsolutionJobTest, TwoQuickVolumeChangesLeaveOnlyTheCurvesOfTheLastVolume)
{
  job.startIfEmpty(diagram, 12e-6);
  job.restart(diagram, 13e-6);
  job.restart(diagram, 14e-6);
  EXPECT_EQ(job.generation(), 3);
  EXPECT_EQ(diagram.purges, 2);
  EXPECT_EQ(diagram.curves, std::vector<std::string>{"Sat."});
  worker.runAll();  // three jobs one after the other: the older two compute nothing
  EXPECT_EQ(curve.calls, 6);
  diagram.deliver();
  EXPECT_EQ(diagram.curves, finishedDiagram(14));
}

TEST_F(ExsolutionJobTest, CurvesFinishedForAnOlderGenerationAreDropped)
{
  job.startIfEmpty(diagram, 12e-6);
  worker.runAll();  // six curves handed over, not yet delivered
  job.restart(diagram, 13e-6);
  EXPECT_EQ(diagram.deliver(), 6u);
  EXPECT_EQ(diagram.curves, std::vector<std::string>{"Sat."}) << "no stale curve after the purge";
  worker.runAll();
  diagram.deliver();
  EXPECT_EQ(diagram.curves, finishedDiagram(13));
}

TEST_F(ExsolutionJobTest, AJobNoticesANewerOneAfterTheCurveInProgress)
{
  // the volume changes while the second curve of the first job is computed
  ExsolutionJob* controller = nullptr;
  FakeDiagram* shown = &diagram;
  int calls = 0;
  ExsolutionJob interrupted(std::make_unique<FakeExecutor>(worker),
                            [&](double w, double v, double) -> kaldux::IsoWorkCurve {
                              if (++calls == 2)
                                controller->restart(*shown, 13e-6);
                              return {{w, v * 1e6 + 0.5}};
                            });
  controller = &interrupted;
  interrupted.startIfEmpty(diagram, 12e-6);
  worker.runAll();
  EXPECT_EQ(calls, 2 + 6) << "the first job stops after its second curve";
  diagram.deliver();
  EXPECT_EQ(diagram.curves, finishedDiagram(13));
}

TEST_F(ExsolutionJobTest, WithoutAVolumeOnlyTheSaturationCurveIsDrawn)
{
  job.startIfEmpty(diagram, std::nullopt);
  EXPECT_EQ(diagram.curves, std::vector<std::string>{"Sat."});
  EXPECT_TRUE(worker.tasks.empty());
  job.restart(diagram, 12e-6);  // a volume typed later draws its curves
  worker.runAll();
  diagram.deliver();
  EXPECT_EQ(diagram.curves, finishedDiagram(12));
}

TEST_F(ExsolutionJobTest, AfterClosingNothingStartsAndNothingLands)
{
  job.startIfEmpty(diagram, 12e-6);
  job.close();
  EXPECT_TRUE(worker.shut);
  EXPECT_EQ(job.generation(), 2);
  job.restart(diagram, 13e-6);
  EXPECT_EQ(job.generation(), 2);
  EXPECT_TRUE(worker.tasks.empty());
  EXPECT_EQ(diagram.deliver(), 0u);
  EXPECT_EQ(curve.calls, 0);
}

// ---- on the real worker thread -------------------------------------------------------------

TEST(ExsolutionJobOnItsThread, ClosingDuringAJobReturnsWithinOneCurve)
{
  std::promise<void> entered;
  std::atomic<int> calls{0};
  ExsolutionJob* job = nullptr;
  std::atomic<int> started{-1};
  ExsolutionJob controller(std::make_unique<WorkerThread>(), [&](double w, double v, double) {
    if (++calls == 1) {
      entered.set_value();
      // a long curve: it runs until the document closes
      while (job->generation() == started.load())
        std::this_thread::yield();
    }
    return kaldux::IsoWorkCurve{{w, v}};
  });
  job = &controller;
  FakeDiagram diagram;
  started = 1;
  controller.startIfEmpty(diagram, 12e-6);
  entered.get_future().wait();
  controller.close();  // returns once the curve in progress is done
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(diagram.waiting(), 0u) << "the abandoned curve is not handed over";
}

TEST(ExsolutionJobOnItsThread, RestartsWhileCurvesAreComputedEndWithTheLastVolume)
{
  FakeDiagram diagram;
  std::atomic<int> calls{0};
  ExsolutionJob controller(std::make_unique<WorkerThread>(), [&](double w, double v, double) {
    ++calls;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    return kaldux::IsoWorkCurve{{w, v * 1e6 + 0.5}};
  });
  controller.startIfEmpty(diagram, 12e-6);
  for (int volume = 13; volume <= 16; ++volume) {
    diagram.deliver();  // the GUI thread goes on between the changes
    controller.restart(diagram, volume * 1e-6);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (diagram.curves.size() < 7 && std::chrono::steady_clock::now() < deadline) {
    diagram.deliver();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  controller.close();
  diagram.deliver();
  EXPECT_EQ(diagram.curves, finishedDiagram(16));
  EXPECT_LE(calls, 6 + 4) << "each stale job computes at most its curve in progress";
}
