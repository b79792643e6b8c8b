#pragma once
// The platform's own worker: one thread that runs jobs in the order they were
// scheduled and hands their completions, and any other work that must run on
// the main thread, back to the main thread once a frame. Separate from the
// services library's worker: it cannot be switched off and has no name.
//
//   worker.ScheduleBackgroundWork([] { WriteBatch(); }, [] { OnStored(); });
//
// Threads: ScheduleBackgroundWork, ExecuteInMainThread and the Log calls from
// any thread; the drain (OnFrame) on the main thread. Two locks, one per
// queue, each held only to append or to move the queue out; no job or action
// runs under a lock.
//
// Lifetime: the thread starts when the component starts. When the component
// is torn down the worker finishes the job it is running, the jobs still
// queued are dropped with one log line, and the thread is joined, so no job
// runs against a destroyed world [dc:platform-worker-joined-at-teardown].
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Component.h"

namespace Talvion {

class BackgroundWork : public Engine::Component {
    ENGINE_CLASS(BackgroundWork, Engine::Component)
public:
    using Action = std::function<void()>;

    // The engine's log types, by their numbers.
    enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

    struct Job {
        Job(Action work, Action completion) : Work(std::move(work)), Completion(std::move(completion)) {}
        Action Work;
        Action Completion;  // may be empty
    };

    static constexpr const char* WorkerNote =
        " - NOTE: logging from background workers is expensive and shouldn't be done in production builds";

    ~BackgroundWork() override;

    void ScheduleBackgroundWork(Action work, Action onComplete = nullptr);
    // Not on the worker: runs work now. On the worker: queued for the next drain.
    void ExecuteInMainThread(Action work);
    bool IsWorkerThread() const;

    void Log(const std::string& msg) { Log(LogType::Log, msg); }
    void LogWarning(const std::string& msg) { Log(LogType::Warning, msg); }
    void LogError(const std::string& msg) { Log(LogType::Error, msg); }
    void Log(LogType logType, const std::string& msg);

    // The main-thread drain; the engine calls it once a frame (OnFrame).
    void DrainMainThreadWork();

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTeardown() override;

private:
    void Run();
    void Stop(bool logDropped);

    std::mutex _jobsLock;
    std::deque<Job> pendingJobs;
    std::mutex _mainLock;
    std::deque<Action> pendingMainThreadWork;
    // The auto-reset event: set by a schedule, cleared by the wake that sees it.
    std::condition_variable workReadyEvent;
    bool _workReadySignalled = false;  // under _jobsLock
    bool _stopRequested = false;        // under _jobsLock
    std::atomic<bool> isMainThreadWorkPending{false};
    std::thread workThread;
    std::atomic<std::thread::id> _workerId{};
};

}  // namespace Talvion
