/*
 * Runs BackgroundWork with a real worker thread and checks where jobs and their completions run,
 * in what order, and how failures and log lines surface. A test schedules lambdas that write to
 * its own locals, then either steps frames with Update through StepUntil or blocks in Drain or
 * WaitUntilIdle before it reads those locals. Drain has to leave nothing unfinished, while
 * WaitUntilIdle leaves the completions for a later Update. The UseThread switch is static, so the
 * test that turns it off also turns it back on.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "services/ServicesLog.h"
#include "services/storage/BackgroundWork.h"
#include "tests/services/TestLogCapture.h"

using namespace Duvevoze::Client::Services;

namespace {
// Steps frames until the predicate holds or a generous real-time bound runs
// out (the worker is a real thread).
template <class Pred>
bool StepUntil(BackgroundWork& work, Pred done) {
    // The steady clock keeps the ten seconds true even if the system time is changed. A predicate
    // that already holds returns true without stepping a frame.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        work.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
}  // namespace

TEST(BackgroundWork, WithoutThreadsBothActionsRunAtOnceOnTheCaller) {
    BackgroundWork::UseThread = false;
    BackgroundWork work;
    work.Start();
    auto caller = std::this_thread::get_id();
    std::thread::id workThread, completionThread;
    // No Update follows, so both ids can only be filled in from inside this call. A
    // default-constructed id equals no running thread, so a lambda that was skipped fails the
    // checks too.
    work.ScheduleBackgroundWork([&] { workThread = std::this_thread::get_id(); },
                                [&] { completionThread = std::this_thread::get_id(); });
    EXPECT_EQ(workThread, caller);
    EXPECT_EQ(completionThread, caller);
    // Still reached when a check above fails, because EXPECT carries on; an ASSERT there would
    // return early and leave the switch off for later tests.
    BackgroundWork::UseThread = true;
}

TEST(BackgroundWork, JobsRunInOrderAndCompletionsComeBackOnLaterFrames) {
    BackgroundWork work;
    std::vector<int> ran, completed;
    // Guards ran, which the worker fills. completed needs no lock because completions run inside
    // Update on this thread.
    std::mutex m;
    // Scheduled before the first frame: waits for Start.
    for (int i = 0; i < 3; ++i)
        work.ScheduleBackgroundWork(
            [&, i] {
                std::lock_guard<std::mutex> g(m);
                ran.push_back(i);
            },
            [&, i] { completed.push_back(i); });
    EXPECT_TRUE(work.HasWorkRemaining());
    work.Update();
    EXPECT_TRUE(completed.empty());  // never within the scheduling frame
    work.Start();
    ASSERT_TRUE(StepUntil(work, [&] { return completed.size() == 3; }));
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(completed, (std::vector<int>{0, 1, 2}));
}

TEST(BackgroundWork, WorkerThreadIsNamedWithinTheKernelLimit) {
    BackgroundWork work;
    work.Start();
    std::string name;
    std::atomic<bool> done{false};
    work.ScheduleBackgroundWork([&] {
        char buf[32] = {};
        pthread_getname_np(pthread_self(), buf, sizeof buf);
        name = buf;
        // Stored last: the atomic publishes name, so the main thread may read the string without a
        // lock once it sees true.
        done = true;
    });
    ASSERT_TRUE(StepUntil(work, [&] { return done.load(); }));
    // Linux allows 16 bytes for a thread name including the terminator, and pthread_setname_np
    // refuses a longer name instead of cutting it.
    EXPECT_EQ(name, "DuvevozeBackgro");  // 15 characters of "DuvevozeBackgroundWork"
}

TEST(BackgroundWork, ThrowingJobIsLoggedAndStillCompletes) {
    TestLogCapture log;
    BackgroundWork work;
    work.Start();
    bool completed = false;
    work.ScheduleBackgroundWork([] { throw std::runtime_error("disk on fire"); }, [&] { completed = true; });
    ASSERT_TRUE(StepUntil(work, [&] { return completed; }));
    EXPECT_TRUE(log.Contains(Duvevoze::Client::Services::LogLevel::Error, "Exception running background job: disk on fire\n for job"));
}

TEST(BackgroundWork, ThrowingCompletionDoesNotStopTheOthers) {
    TestLogCapture log;
    BackgroundWork work;
    work.Start();
    bool second = false;
    work.ScheduleBackgroundWork([] {}, [] { throw std::runtime_error("boom"); });
    // Queued behind the throwing one, so second becomes true only if that exception stops neither
    // Update nor the completions after it.
    work.ScheduleBackgroundWork([] {}, [&] { second = true; });
    ASSERT_TRUE(StepUntil(work, [&] { return second; }));
    EXPECT_TRUE(log.Contains(Duvevoze::Client::Services::LogLevel::Error, "Exception executing work on main thread: boom"));
}

TEST(BackgroundWork, HasWorkRemainingIsFalseWhileTheLastTakenJobRuns) {
    BackgroundWork work;
    work.Start();
    std::atomic<bool> started{false}, release{false};
    work.ScheduleBackgroundWork([&] {
        started = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    ASSERT_TRUE(StepUntil(work, [&] { return started.load(); }));
    // The job has left the queue, so nothing remains to be taken, yet it is still running. Only
    // HasUnfinishedWork covers that state.
    EXPECT_FALSE(work.HasWorkRemaining());
    EXPECT_TRUE(work.HasUnfinishedWork());
    // Must come before Drain, which would otherwise wait for a job that never ends.
    release = true;
    work.Drain();
    EXPECT_FALSE(work.HasUnfinishedWork());
}

TEST(BackgroundWork, LoggingFromTheWorkerCarriesTheNoteAndReachesTheMainThread) {
    TestLogCapture log;
    BackgroundWork work;
    work.Start();
    work.ScheduleBackgroundWork([&] { work.LogWarning("slow disk"); });
    work.Drain();
    EXPECT_TRUE(log.Contains(Duvevoze::Client::Services::LogLevel::Warn, "slow disk - NOTE: logging from background workers is expensive"));
}

TEST(BackgroundWork, EachConsoleLevelLandsAtItsLogLevel) {
    using Type = BackgroundWork::LogType;
    using Written = Duvevoze::Client::Services::LogLevel;
    // Assert is written as Error and Exception as Info, so the five types fall onto three levels.
    const struct {
        Type Given;
        Written Level;
    } cases[] = {
        {Type::Error, Written::Error},   {Type::Assert, Written::Error}, {Type::Warning, Written::Warn},
        {Type::Log, Written::Info},      {Type::Exception, Written::Info},
    };
    const std::string note = " - NOTE: logging from background workers is expensive";
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Given));
        TestLogCapture log;
        BackgroundWork work;
        work.Start();
        work.ScheduleBackgroundWork([&] {
            work.Log(c.Given, "from the worker");
            work.Log(c.Given, "");
        });
        work.Drain();
        // The same method called on the test's own thread must write the text without the note.
        work.Log(c.Given, "from the main thread");
        EXPECT_EQ(log.Count(c.Level, "from the worker" + note), 1u);
        EXPECT_EQ(log.Count(c.Level, "from the main thread"), 1u);
        EXPECT_FALSE(log.AnyContains("from the main thread" + note));
        EXPECT_EQ(log.Count(c.Level, note), 1u);  // the empty line carries no note
    }
}

TEST(BackgroundWork, WaitUntilIdleReturnsAfterTheRunningJobAndKeepsItsCompletion) {
    // What a tear-down relies on: once it returns no job touches shared state any more, and no
    // completion has run on the caller.
    BackgroundWork work;
    work.Start();
    std::atomic<bool> finished{false};
    bool completed = false;
    work.ScheduleBackgroundWork(
        [&] {
            // Keeps the job busy while WaitUntilIdle is entered, so returning too early would show
            // as finished still being false.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            finished = true;
        },
        [&] { completed = true; });
    work.WaitUntilIdle();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(completed);
    // A single Update is enough here, since the job has already ended and only its completion is
    // waiting.
    work.Update();
    EXPECT_TRUE(completed);
}
