/*
 * Runs queued jobs one after another on a single worker thread and brings their completions back
 * to the main thread. Jobs wait in one queue under its own lock; completions and worker log lines
 * wait in a second, which is emptied once per frame. The worker starts on the first frame, so jobs
 * scheduled earlier wait until then. Stopping joins the worker before either queue is cleared.
 */
#include "platform/talvion/BackgroundWork.h"

#include <exception>
#include <typeinfo>

#include "engine/World.h"

namespace Talvion {

namespace {

std::string JobText(const BackgroundWork::Job& job) {
    return std::string("Talvion.BackgroundWork.Job (work ") + job.Work.target_type().name() +
           (job.Completion ? ", with completion)" : ", no completion)");
}

// Exception goes to the plain channel, not to the error one. Error and Assert break out to the
// final return, which also covers a value outside the enum.
Engine::LogChannel ChannelOf(BackgroundWork::LogType type) {
    switch (type) {
        case BackgroundWork::LogType::Warning: return Engine::LogChannel::Warning;
        case BackgroundWork::LogType::Log:
        case BackgroundWork::LogType::Exception: return Engine::LogChannel::Plain;
        case BackgroundWork::LogType::Error:
        case BackgroundWork::LogType::Assert: break;
    }
    return Engine::LogChannel::Error;
}

}  // namespace

// Does nothing after a teardown that already stopped the worker. Passing false also keeps the
// destructor from reaching for the world's console.
BackgroundWork::~BackgroundWork() { Stop(false); }

void BackgroundWork::ScheduleBackgroundWork(Action work, Action onComplete) {
    {
        std::lock_guard lock(_jobsLock);
        pendingJobs.emplace_back(std::move(work), std::move(onComplete));
        // Set under the same lock the worker holds while it tests its wait condition, so a
        // notification sent before the worker waits is not lost.
        _workReadySignalled = true;
    }
    workReadyEvent.notify_one();
}

void BackgroundWork::ExecuteInMainThread(Action work) {
    // On any thread but the worker the action runs at once, inside this call, and its exceptions
    // reach the caller. Only the worker's actions are queued.
    if (!IsWorkerThread()) {
        work();
        return;
    }
    std::lock_guard lock(_mainLock);
    pendingMainThreadWork.push_back(std::move(work));
    isMainThreadWorkPending.store(true, std::memory_order_seq_cst);
}

bool BackgroundWork::IsWorkerThread() const {
    // Until the worker has stored its id this holds the default id, which no running thread has,
    // so the answer is false.
    return _workerId.load() == std::this_thread::get_id();
}

void BackgroundWork::Log(LogType logType, const std::string& msg) {
    Engine::LogChannel channel = ChannelOf(logType);
    Engine::Console& console = GetWorld().GetConsole();
    if (IsWorkerThread()) {
        std::string text = msg + WorkerNote;
        ExecuteInMainThread([&console, channel, text = std::move(text)] { console.Write(channel, text); });
        return;
    }
    console.Write(channel, msg);
}

void BackgroundWork::OnFirstFrame() {
    Component::OnFirstFrame();
    // Assigning to a thread that is still joinable would end the process, so a repeated first
    // frame must not start another.
    if (workThread.joinable()) return;
    workThread = std::thread([this] { Run(); });
}

void BackgroundWork::OnFrame() {
    Component::OnFrame();
    DrainMainThreadWork();
}

void BackgroundWork::OnTeardown() {
    Component::OnTeardown();
    Stop(true);
}

void BackgroundWork::DrainMainThreadWork() {
    // Spares the lock on frames with nothing queued.
    if (!isMainThreadWorkPending.load(std::memory_order_seq_cst)) return;
    std::deque<Action> local;
    {
        std::lock_guard lock(_mainLock);
        // The queue is swapped out so that actions run without the lock; the worker can go on
        // queuing, and what it adds runs on a later frame.
        local.swap(pendingMainThreadWork);
        isMainThreadWorkPending.store(false, std::memory_order_seq_cst);
    }
    for (Action& action : local) {
        // Caught per action, so one that throws does not cost the others their turn.
        try {
            action();
        } catch (const std::exception& e) {
            GetWorld().GetConsole().LogWarning(std::string("Exception executing work on main thread: ") + e.what());
        } catch (...) {
            GetWorld().GetConsole().LogWarning("Exception executing work on main thread: unknown exception");
        }
    }
}

void BackgroundWork::Run() {
    // Must come before any job runs: logging and completions go by this id to tell that they are
    // on the worker.
    _workerId.store(std::this_thread::get_id());
    for (;;) {
        try {
            std::deque<Job> local;
            {
                std::unique_lock lock(_jobsLock);
                workReadyEvent.wait(lock, [this] { return _workReadySignalled || _stopRequested; });
                _workReadySignalled = false;
                // Tested before the swap, so jobs not yet taken stay in the shared queue, where
                // Stop counts them.
                if (_stopRequested) return;
                local.swap(pendingJobs);
            }
            while (!local.empty()) {
                Job job = std::move(local.front());
                local.pop_front();
                try {
                    if (job.Work) job.Work();
                } catch (const std::exception& e) {
                    Log(LogType::Error, std::string("Exception running background job: ") + e.what() +
                                            "\n for job " + JobText(job));
                } catch (...) {
                    Log(LogType::Error, "Exception running background job: unknown exception\n for job " + JobText(job));
                }
                // Queued even when the work threw, so a completion does not mean that the job
                // succeeded.
                if (job.Completion) ExecuteInMainThread(std::move(job.Completion));
                // A stop finishes the job that runs and drops the ones after it.
                std::lock_guard lock(_jobsLock);
                // Jobs not started go back to the shared queue to be counted as dropped. With five
                // jobs taken and a stop during the second, three go back; the second's completion
                // is already in the main-thread queue and is dropped there.
                if (_stopRequested) {
                    for (Job& rest : local) pendingJobs.push_back(std::move(rest));
                    return;
                }
            }
        } catch (const std::exception& e) {
            Log(LogType::Error, std::string("Exception running thread loop: ") + e.what());
        }
    }
}

void BackgroundWork::Stop(bool logDropped) {
    std::size_t dropped = 0;
    {
        std::lock_guard lock(_jobsLock);
        // Makes a second call harmless, as when the destructor follows teardown. The flag is never
        // cleared, so a stopped object runs no more jobs.
        if (_stopRequested) return;
        _stopRequested = true;
    }
    workReadyEvent.notify_one();
    // Waits for the running job however long it takes. The jobs lock must be free here, because
    // the worker takes it before it can see the stop. Once joined, the worker can add nothing
    // more, so the counts below miss none of its work.
    if (workThread.joinable()) workThread.join();
    {
        std::lock_guard lock(_jobsLock);
        dropped = pendingJobs.size();
        pendingJobs.clear();
    }
    std::size_t droppedActions = 0;
    {
        std::lock_guard lock(_mainLock);
        droppedActions = pendingMainThreadWork.size();
        pendingMainThreadWork.clear();
        isMainThreadWorkPending.store(false);
    }
    if (logDropped && (dropped || droppedActions))
        GetWorld().GetConsole().Log("Talvion.BackgroundWork stopped: " + std::to_string(dropped) +
                                    " queued jobs and " + std::to_string(droppedActions) +
                                    " main-thread actions dropped");
}

}  // namespace Talvion
