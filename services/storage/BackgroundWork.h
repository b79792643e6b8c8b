#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Duvevoze::Client::Services {

// Runs short jobs (file reads and writes, request encoding and signing, reply
// decoding) on one worker thread, strictly in order, and hands each job's
// completion back to the main thread, where the next per-frame Update() runs
// it. A job that throws is logged and its completion still runs: a completion
// means "finished", not "succeeded".
//
// Threads: ScheduleBackgroundWork from any thread; Update() and the
// completions on the main thread only. The worker is joined by the
// destructor after it has run every job already queued (so queued file
// writes are not lost), whose completions are then dropped.
// [dc:worker-joined-at-exit]
class BackgroundWork {
public:
    using Action = std::function<void()>;

    // Threads are used. Read on every call; when off, each job runs at once
    // on the caller's thread.
    static inline std::atomic<bool> UseThread{true};

    // The worker thread's name. The kernel keeps 15 characters of a thread
    // name, so "DuvevozeBackgroundWork" shows as its first 15.
    static constexpr const char* ThreadName = "DuvevozeBackgroundWork";

    BackgroundWork();
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // The component's start: starts the worker thread (once). Jobs scheduled
    // before it stay queued until then.
    void Start();

    void ScheduleBackgroundWork(Action work, Action onComplete = nullptr);

    // Routes completions to the host's main-thread queue (the engine's
    // PostToMainThread) instead of this object's own, drained by Update().
    void SetMainThreadPoster(std::function<void(Action)> poster);

    // From the worker: queued for the main thread. From any other thread:
    // run at once.
    void ExecuteInMainThread(Action work);

    // The per-frame step: runs the completions queued so far, in order.
    void Update();

    // Jobs queued but not yet taken by the worker.
    bool HasWorkRemaining() const;

    // Scheduled jobs whose completion has not yet run (taken or not). Lets a
    // caller wait until everything it scheduled has fully finished.
    bool HasUnfinishedWork() const;

    bool IsWorkerThread() const;

    // Blocks the calling (main) thread until every job scheduled so far has
    // run on the worker, then runs their completions. Used on pause so that
    // pending file writes reach the disk before the app may be killed.
    void Drain();

    // Blocks the calling thread until every job scheduled so far has run on the worker; their
    // completions stay queued (a caller tearing down must not run them).
    void WaitUntilIdle();

    // The engine console's levels, by their numbers.
    enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

    // From the worker the line crosses to the main thread (with a note that
    // this costs); elsewhere it is written at once. Warning is a warning,
    // Error and Assert are errors, Log and Exception plain lines.
    void Log(LogType level, std::string message);
    void Log(const std::string& message) { Log(LogType::Log, message); }
    void LogWarning(const std::string& message) { Log(LogType::Warning, message); }
    void LogError(const std::string& message) { Log(LogType::Error, message); }

private:
    struct Job {
        Action Work;
        Action Completion;
        std::uint64_t Sequence = 0;
    };

    void WorkerLoop();
    static void RunOnMain(const Action& action);
    void RunJob(Job& job);

    mutable std::mutex _jobsLock;
    std::condition_variable _workReady;
    std::condition_variable _jobDone;
    std::deque<Job> _pendingJobs;
    bool _stop = false;
    std::uint64_t _scheduled = 0;  // jobs ever scheduled (under _jobsLock)
    std::uint64_t _ran = 0;        // jobs whose Work has run (under _jobsLock)

    std::mutex _mainLock;
    std::deque<Action> _pendingMainThreadWork;
    std::atomic<bool> _isMainThreadWorkPending{false};

    std::function<void(Action)> _poster;  // under _mainLock
    std::thread _workThread;
    std::atomic<std::thread::id> _workThreadId{};
};

}  // namespace Duvevoze::Client::Services
