#pragma once
// The background job of the exsolution diagram: six iso-work curves (200 to 700 J/g) of one
// dissolved water volume, computed off the GUI thread and drawn on it.
//
// One job controller per document, with one worker that runs the jobs one after another, so
// that two jobs never compute on the document's background model at once. A job:
//   - on the GUI thread when it starts: takes its generation (the document's job counter) and
//     the volume, and, on an empty diagram only, places the legend, the saturation curve and the
//     marker;
//   - on the worker: computes the curves as plain data, one after the other, checking the
//     counter before and after each; once the counter has moved on it computes nothing more;
//   - on the GUI thread again, by a queued call per curve: adds the curve only while the job's
//     generation is still the counter, so that no curve of an older job lands after a purge.
// Closing increments the counter and waits for the curve in progress (at most one curve).
//
// Free of the toolkit and of the models: the worker, the diagram and the curve computation are
// given to it, so that tests drive it deterministically and under ThreadSanitizer.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "kaldux/magma/IsoWorkCurve.h"

namespace tavol {

// The works of the six iso-work curves, J/g of water, in the order they are drawn.
inline constexpr std::array<double, 6> kIsoWorks = {200, 300, 400, 500, 600, 700};

// Runs tasks one after another, off the calling thread.
class JobExecutor {
public:
  virtual ~JobExecutor() = default;
  // Queues a task (called on the GUI thread); dropped after shutdown.
  virtual void execute(std::function<void()> task) = 0;
  // Drops the queued tasks and waits for the running one to end; nothing runs afterwards.
  virtual void shutdown() = 0;
};

// The worker of a document: one thread of its own, started with the first task.
class WorkerThread : public JobExecutor {
public:
  WorkerThread() = default;
  ~WorkerThread() override;
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  void execute(std::function<void()> task) override;
  void shutdown() override;

private:
  void loop();

  std::mutex mMutex;
  std::condition_variable mWake;
  std::deque<std::function<void()>> mTasks;
  bool mStopping = false;
  std::thread mThread;
};

// The exsolution diagram as a job sees it. Every member runs on the GUI thread except post.
class IsoWorkDiagram {
public:
  virtual ~IsoWorkDiagram() = default;
  virtual bool isEmpty() const = 0;
  // Removes every curve, the legend entries and the selection.
  virtual void purge() = 0;
  // The first steps of a job on an empty diagram: legend, saturation curve, marker.
  virtual void prepare() = 0;
  // Curve `index` of kIsoWorks.
  virtual void addIsoWorkCurve(std::size_t index, const kaldux::IsoWorkCurve& curve) = 0;
  // Hands a call over to the GUI thread, where it runs later (never inside post); any thread.
  virtual void post(std::function<void()> call) = 0;
};

class ExsolutionJob {
public:
  // One iso-work curve: the work (J/g), the dissolved volume (m3/mol) and the top of the
  // pressure range the diagram shows (bar). Runs on the worker.
  using CurveFunction =
      std::function<kaldux::IsoWorkCurve(double work, double volume, double topPressure)>;

  ExsolutionJob(std::unique_ptr<JobExecutor> executor, CurveFunction curve);
  // Closes the controller.
  ~ExsolutionJob();
  ExsolutionJob(const ExsolutionJob&) = delete;
  ExsolutionJob& operator=(const ExsolutionJob&) = delete;

  // The job counter: a job is current while the counter equals its generation. Incremented
  // on the GUI thread only; read on both.
  int generation() const { return mGeneration->load(); }
  void incrementGeneration() { ++*mGeneration; }

  // The panel was shown: on an empty diagram, a new generation and its job, whose curves reach
  // the top pressure (bar). Without a volume (m3/mol) the job draws only what needs none.
  void startIfEmpty(IsoWorkDiagram& diagram, std::optional<double> volume,
                    double topPressure = 500);
  // The volume changed, or the diagram's range grew above the curves: a new generation, the
  // diagram emptied, and the new generation's job.
  void restart(IsoWorkDiagram& diagram, std::optional<double> volume, double topPressure = 500);
  // The top pressure of the newest job's curves (bar); 0 before any job. GUI thread only.
  double topPressure() const { return mTopPressure; }
  // A new generation that no job will follow, and the wait for the curve in progress. The
  // diagram may go afterwards; later starts do nothing.
  void close();

private:
  void start(IsoWorkDiagram& diagram, std::optional<double> volume, double topPressure);
  void run(IsoWorkDiagram* diagram, int generation, double volume, double topPressure);

  std::unique_ptr<JobExecutor> mExecutor;
  CurveFunction mCurve;
  // shared with the calls handed to the GUI thread, which do not depend on the controller
  std::shared_ptr<std::atomic<int>> mGeneration = std::make_shared<std::atomic<int>>(0);
  bool mClosed = false;
  double mTopPressure = 0;
};

}  // namespace tavol
