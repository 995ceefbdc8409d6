/*
 * Carries curve computation through a mutex-guarded queue to one worker thread and sends each
 * finished curve back as a posted call. Starting or closing moves the atomic counter first; a job
 * compares the number it captured before computing, before posting and inside the posted call, so
 * outdated work drops out at the next comparison. The mutex guards the queue and the stop flag,
 * not a running task.
 */
#include "gui/app/ExsolutionJob.h"

#include <utility>

namespace tavol {

// ---- the worker -----------------------------------------------------------------------------

WorkerThread::~WorkerThread()
{
  // A std::thread destroyed while joinable terminates the program; after an earlier shutdown this
  // finds nothing to join.
  shutdown();
}

void WorkerThread::execute(std::function<void()> task)
{
  std::lock_guard<std::mutex> lock(mMutex);
  if (mStopping)
    return;
  mTasks.push_back(std::move(task));
  if (!mThread.joinable())
    mThread = std::thread([this] { loop(); });
  mWake.notify_one();
}

void WorkerThread::shutdown()
{
  // Outlives the lock, so the captures of dropped tasks are destroyed with the mutex released.
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mStopping = true;
    dropped.swap(mTasks);
  }
  mWake.notify_one();
  if (mThread.joinable())
    mThread.join();
}

void WorkerThread::loop()
{
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock<std::mutex> lock(mMutex);
      // The predicate is tested before sleeping, so a notify that came earlier is not lost.
      mWake.wait(lock, [this] { return mStopping || !mTasks.empty(); });
      if (mStopping)
        return;
      task = std::move(mTasks.front());
      mTasks.pop_front();
    }
    task();
  }
}

// ---- the job controller ---------------------------------------------------------------------

ExsolutionJob::ExsolutionJob(std::unique_ptr<JobExecutor> executor, CurveFunction curve)
    : mExecutor(std::move(executor)), mCurve(std::move(curve))
{
}

ExsolutionJob::~ExsolutionJob()
{
  close();
}

void ExsolutionJob::startIfEmpty(IsoWorkDiagram& diagram, std::optional<double> volume,
                                 double topPressure)
{
  if (mClosed || !diagram.isEmpty())
    return;
  incrementGeneration();
  start(diagram, volume, topPressure);
}

void ExsolutionJob::restart(IsoWorkDiagram& diagram, std::optional<double> volume,
                            double topPressure)
{
  if (mClosed)
    return;
  // the counter moves first, so that no older curve is added to the emptied diagram
  incrementGeneration();
  diagram.purge();
  start(diagram, volume, topPressure);
}

void ExsolutionJob::close()
{
  if (mClosed)
    return;
  mClosed = true;
  // Must precede the join in shutdown: a job busy with its second curve then returns at the next
  // check, instead of computing the other four first.
  incrementGeneration();
  if (mExecutor)
    mExecutor->shutdown();
}

void ExsolutionJob::start(IsoWorkDiagram& diagram, std::optional<double> volume,
                          double topPressure)
{
  // a diagram that holds anything is finished, or belongs to a newer job
  if (!diagram.isEmpty())
    return;
  const int generation = mGeneration->load();
  mTopPressure = topPressure;
  diagram.prepare();
  if (!volume || !mExecutor || !mCurve)
    return;
  IsoWorkDiagram* target = &diagram;
  const double v = *volume;
  mExecutor->execute(
      [this, target, generation, v, topPressure] { run(target, generation, v, topPressure); });
}

void ExsolutionJob::run(IsoWorkDiagram* diagram, int generation, double volume,
                        double topPressure)
{
  // Each posted call shares ownership of the counter, since it may run after this controller is
  // gone; the changed value then keeps it off the diagram pointer.
  const std::shared_ptr<std::atomic<int>> counter = mGeneration;
  for (std::size_t i = 0; i < kIsoWorks.size(); ++i) {
    if (counter->load() != generation)
      return;
    kaldux::IsoWorkCurve curve = mCurve(kIsoWorks[i], volume, topPressure);
    if (counter->load() != generation)
      return;  // a newer job (or the closing document) has taken over
    diagram->post([counter, diagram, generation, i, curve = std::move(curve)] {
      if (counter->load() == generation)
        diagram->addIsoWorkCurve(i, curve);
    });
  }
}

}  // namespace tavol
