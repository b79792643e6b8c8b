/*
 * Carries work between two threads through two queues, each under its own mutex: _pendingJobs
 * takes jobs to the worker, and _pendingMainThreadWork takes completions back. WorkerLoop empties
 * the job queue in batches, RunJob runs one job and passes its completion to ExecuteInMainThread,
 * and either Update or an installed poster gets it run. The counters _scheduled and _ran, both
 * under _jobsLock, let WaitUntilIdle wait for a point in the job sequence instead of an empty
 * queue. With UseThread off, work runs directly in the caller and neither queue is used.
 */
#include "services/storage/BackgroundWork.h"

#include <pthread.h>

#include <exception>
#include <sstream>
#include <vector>

#include "core/common/Exceptions.h"
#include "services/ServicesLog.h"

namespace Duvevoze::Client::Services {

BackgroundWork::BackgroundWork() = default;

BackgroundWork::~BackgroundWork() {
    {
        std::lock_guard<std::mutex> lock(_jobsLock);
        // Changed under the lock so that the worker cannot test its wait condition, miss the
        // change and then sleep through the notify.
        _stop = true;
    }
    _workReady.notify_all();
    if (_workThread.joinable()) _workThread.join();
}

void BackgroundWork::Start() {
    // Assigning to a std::thread that is still joinable terminates the process, so a second call
    // must stop here.
    if (!UseThread || _workThread.joinable()) return;
    _workThread = std::thread([this] {
        // Set before any job runs, so completions always see the worker's id.
        _workThreadId = std::this_thread::get_id();
        WorkerLoop();
    });
    // Linux keeps at most 15 characters (plus the terminator) of a name.
    std::string name(ThreadName);
    // pthread_setname_np refuses a longer name instead of shortening it; the 22 characters of
    // ThreadName become "DuvevozeBackgro".
    if (name.size() > 15) name.resize(15);
    pthread_setname_np(_workThread.native_handle(), name.c_str());
}

void BackgroundWork::ScheduleBackgroundWork(Action work, Action onComplete) {
    if (!UseThread) {
        if (work) work();
        if (onComplete) onComplete();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_jobsLock);
        // Numbered under the same lock as the push, so sequence order is queue order. The first
        // job gets 1, and _scheduled is the number of the newest job.
        _pendingJobs.push_back(Job{std::move(work), std::move(onComplete), ++_scheduled});
    }
    _workReady.notify_one();
}

void BackgroundWork::ExecuteInMainThread(Action work) {
    if (!work) return;
    if (UseThread && IsWorkerThread()) {
        std::unique_lock<std::mutex> lock(_mainLock);
        if (_poster) {
            auto poster = _poster;
            // Released before the call, so a poster that comes back into this object and takes
            // _mainLock does not deadlock.
            lock.unlock();
            poster([work = std::move(work)] { RunOnMain(work); });
            return;
        }
        _pendingMainThreadWork.push_back(std::move(work));
        // Raised after the push and still under the lock, so an Update that sees the flag also
        // finds the work.
        _isMainThreadWorkPending.store(true, std::memory_order_release);
        return;
    }
    work();
}

void BackgroundWork::SetMainThreadPoster(std::function<void(Action)> poster) {
    std::lock_guard<std::mutex> lock(_mainLock);
    _poster = std::move(poster);
}

void BackgroundWork::RunOnMain(const Action& action) {
    try {
        action();
    } catch (...) {
        ServicesLog::Error("Exception executing work on main thread: " +
                           Common::ExceptionMessage(std::current_exception()));
    }
}

void BackgroundWork::Update() {
    if (!UseThread) return;
    // Spares the frames with nothing to run from taking the lock.
    if (!_isMainThreadWorkPending.load(std::memory_order_acquire)) return;
    std::deque<Action> local;
    {
        std::lock_guard<std::mutex> lock(_mainLock);
        // Swapping lets the actions run without the lock, so the worker can keep queuing; what it
        // adds meanwhile waits for the next Update.
        local.swap(_pendingMainThreadWork);
        _isMainThreadWorkPending.store(false, std::memory_order_release);
    }
    for (auto& action : local) RunOnMain(action);
}

bool BackgroundWork::HasWorkRemaining() const {
    std::lock_guard<std::mutex> lock(_jobsLock);
    return !_pendingJobs.empty();
}

bool BackgroundWork::HasUnfinishedWork() const {
    std::lock_guard<std::mutex> lock(_jobsLock);
    // RunJob queues a completion before WorkerLoop raises _ran, so a job bound for this object's
    // own queue does not slip between the two tests.
    return _ran != _scheduled || _isMainThreadWorkPending.load();
}

bool BackgroundWork::IsWorkerThread() const {
    return UseThread && _workThreadId.load() == std::this_thread::get_id();
}

void BackgroundWork::Drain() {
    if (!UseThread) return;
    // Without a running worker WaitUntilIdle returns at once, so jobs queued before Start need the
    // thread started here.
    if (!_workThread.joinable()) Start();
    WaitUntilIdle();
    Update();
}

void BackgroundWork::WaitUntilIdle() {
    // A worker never started runs nothing: its queue stays for the start (or the destructor).
    if (!UseThread || !_workThread.joinable() || IsWorkerThread()) return;
    std::unique_lock<std::mutex> lock(_jobsLock);
    // A snapshot: with _scheduled at 7 and _ran at 4 the wait ends when _ran reaches 7, even if
    // job 8 arrives meanwhile. This relies on jobs running in sequence.
    const std::uint64_t target = _scheduled;
    _jobDone.wait(lock, [&] { return _ran >= target; });
}

void BackgroundWork::RunJob(Job& job) {
    try {
        if (job.Work) job.Work();
    } catch (...) {
        std::ostringstream text;
        text << "Exception running background job: " << Common::ExceptionMessage(std::current_exception())
             << "\n for job #" << job.Sequence;
        ServicesLog::Error(text.str());
    }
    if (job.Completion) ExecuteInMainThread(std::move(job.Completion));
}

void BackgroundWork::WorkerLoop() {
    std::deque<Job> batch;
    for (;;) {
        try {
            {
                std::unique_lock<std::mutex> lock(_jobsLock);
                _workReady.wait(lock, [&] { return _stop || !_pendingJobs.empty(); });
                // Stopping alone is not enough to leave: jobs still queued are taken and run
                // first.
                if (_pendingJobs.empty() && _stop) return;
                while (!_pendingJobs.empty()) {
                    batch.push_back(std::move(_pendingJobs.front()));
                    _pendingJobs.pop_front();
                }
            }
            while (!batch.empty()) {
                Job job = std::move(batch.front());
                batch.pop_front();
                RunJob(job);
                {
                    // Held only for the count, never while a job runs, so jobs can schedule
                    // further jobs.
                    std::lock_guard<std::mutex> lock(_jobsLock);
                    ++_ran;
                }
                _jobDone.notify_all();
            }
        } catch (...) {
            ServicesLog::Error("Exception running thread loop: " + Common::ExceptionMessage(std::current_exception()));
        }
    }
}

void BackgroundWork::Log(LogType level, std::string message) {
    if (IsWorkerThread() && !message.empty())
        message += " - NOTE: logging from background workers is expensive and shouldn't be done in production builds";
    // The lambda owns the message because, coming from the worker, it runs after this call has
    // returned.
    ExecuteInMainThread([level, message = std::move(message)] {
        switch (level) {
            case LogType::Warning: ServicesLog::Warn(message); break;
            case LogType::Error:
            case LogType::Assert: ServicesLog::Error(message); break;
            case LogType::Log:
            case LogType::Exception: ServicesLog::Info(message); break;
        }
    });
}

}  // namespace Duvevoze::Client::Services
