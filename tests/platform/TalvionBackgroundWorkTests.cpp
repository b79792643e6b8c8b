// The platform's worker: jobs in order on one thread, completions and
// main-thread work drained once a frame, logging from the worker handed to the
// main thread with its note, and a teardown that stops and joins the thread.
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/talvion/BackgroundWork.h"
#include "tests/platform/TalvionFixture.h"

namespace Talvion::Testing {
namespace {

// Queues jobs from the test's thread, steps the world so that the component starts its thread and
// drains its queue, and checks what the jobs and completions left behind. StepUntil steps frames
// until a condition holds, so it waits and drives the drain at once. What a job writes is atomic
// or under a lock, while completions write plain variables because they run on the test's own
// thread. Jobs capture locals by reference, so a test has to see them finish or be dropped before
// it returns.
class TalvionWorkerTest : public TalvionFixture {
protected:
    BackgroundWork& worker = world.CreateObject("Worker").AddComponent<BackgroundWork>();
    std::vector<std::string> mainThreadOrder;  // main thread only
};

TEST_F(TalvionWorkerTest, JobsScheduledBeforeTheStartRunInOrderAndCompleteOnTheMainThread) {
    std::mutex lock;
    std::vector<int> ran;
    // Starts true and is only ever cleared, so a single job on the main thread is enough to fail
    // the check at the end.
    std::atomic<bool> offMain{true};
    const std::thread::id main = std::this_thread::get_id();
    for (int i = 0; i < 5; ++i)
        worker.ScheduleBackgroundWork(
            [&, i] {
                if (std::this_thread::get_id() == main) offMain = false;
                std::lock_guard g(lock);
                ran.push_back(i);
            },
            [&, i] {
                EXPECT_EQ(std::this_thread::get_id(), main);
                mainThreadOrder.push_back("done " + std::to_string(i));
            });
    // Real time passes but no frame does, so a thread that had started too early would get the
    // chance to run a job and be noticed.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    {
        std::lock_guard g(lock);
        EXPECT_TRUE(ran.empty()) << "nothing runs before the component starts";
    }
    ASSERT_TRUE(StepUntil([&] { return mainThreadOrder.size() == 5; }));
    // Read without the lock: a completion follows its job, so five completions mean that no job is
    // still writing.
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(offMain);
    EXPECT_EQ(mainThreadOrder, (std::vector<std::string>{"done 0", "done 1", "done 2", "done 3", "done 4"}));
}

TEST_F(TalvionWorkerTest, AThrowingJobLogsItsErrorAndItsCompletionStillRuns) {
    bool completed = false;
    worker.ScheduleBackgroundWork([] { throw std::runtime_error("disk full"); }, [&] { completed = true; });
    ASSERT_TRUE(StepUntil([&] { return completed; }));
    // Waited for on its own, because the error is written by the worker and reaches the console
    // through the main thread, possibly after the completion. Its text ends with a line break and
    // a mention of the job.
    ASSERT_TRUE(StepUntil([&] { return Logged(Engine::LogChannel::Error, "Exception running background job: disk full\n for job "); }));
    EXPECT_EQ(world.GetConsole().Count(Engine::LogChannel::Error), 1u);
}

TEST_F(TalvionWorkerTest, MainThreadWorkRunsAtOnceOnTheMainThreadAndNextFrameFromTheWorker) {
    bool atOnce = false;
    // On the main thread the action runs inside the call; no frame is stepped before the check.
    worker.ExecuteInMainThread([&] { atOnce = true; });
    EXPECT_TRUE(atOnce);
    EXPECT_FALSE(worker.IsWorkerThread());

    world.Step(1.0f / 60);  // the thread starts
    std::atomic<bool> queued{false};
    // A plain bool is enough, because both the action that sets it and the checks run on the main
    // thread. The flag set by the job itself has to be atomic.
    bool ran = false;
    worker.ScheduleBackgroundWork([&] {
        EXPECT_TRUE(worker.IsWorkerThread());
        worker.ExecuteInMainThread([&] { ran = true; });
        queued = true;
    });
    // No frame while waiting: the action may only run at a drain.
    for (int i = 0; i < 2000 && !queued; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(queued);
    EXPECT_FALSE(ran) << "queued from the worker: waits for the next drain";
    world.Step(1.0f / 60);
    EXPECT_TRUE(ran);
}

TEST_F(TalvionWorkerTest, AThrowingMainThreadActionIsAWarningAndTheNextStillRuns) {
    std::atomic<bool> queued{false};
    // Both actions come from one job, so the throwing one is ahead in the queue and its exception
    // meets the drain before the second has run.
    worker.ScheduleBackgroundWork([&] {
        worker.ExecuteInMainThread([] { throw std::runtime_error("bad action"); });
        worker.ExecuteInMainThread([&] { mainThreadOrder.push_back("next"); });
        queued = true;
    });
    ASSERT_TRUE(StepUntil([&] { return queued && !mainThreadOrder.empty(); }));
    EXPECT_TRUE(Logged(Engine::LogChannel::Warning, "Exception executing work on main thread: bad action"));
    EXPECT_EQ(mainThreadOrder, std::vector<std::string>{"next"});
}

TEST_F(TalvionWorkerTest, LoggingFromTheWorkerCarriesTheNoteAndWaitsForTheMainThread) {
    // Written at once and without the note, since no step lies between the call and the check.
    worker.LogWarning("on main");
    EXPECT_TRUE(Logged(Engine::LogChannel::Warning, "on main"));
    EXPECT_FALSE(Logged(Engine::LogChannel::Warning, "NOTE"));

    std::atomic<bool> logged{false};
    worker.ScheduleBackgroundWork([&] {
        worker.LogWarning("from worker");
        logged = true;
    });
    ASSERT_TRUE(StepUntil([&] { return logged.load(); }));
    // The flag is set once LogWarning has returned, so the line is queued by then; one more frame
    // drains it if the last step of the wait came too early.
    world.Step(1.0f / 60);
    EXPECT_TRUE(Logged(Engine::LogChannel::Warning, std::string("from worker") + BackgroundWork::WorkerNote));
}

TEST_F(TalvionWorkerTest, TeardownFinishesTheRunningJobDropsTheRestAndJoins) {
    world.Step(1.0f / 60);  // the thread starts
    // A handshake: started tells the test that the job is running, release lets it go on, and
    // finished shows that it reached its end and was not cut off.
    std::atomic<bool> started{false}, release{false}, finished{false};
    std::atomic<int> laterRan{0};
    worker.ScheduleBackgroundWork([&] {
        started = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        finished = true;
    });
    // Queued behind a job that is held up, so they are still waiting while it runs.
    for (int i = 0; i < 3; ++i) worker.ScheduleBackgroundWork([&] { ++laterRan; });
    ASSERT_TRUE(StepUntil([&] { return started.load(); }));
    // The release needs a third thread: the test's thread blocks in DestroyImmediate and the
    // worker in its job, and they would wait for each other without end. The 50 ms let the
    // teardown begin while the job still runs.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release = true;
    });
    // The worker reference is dead after this line, so only locals and the console are read below.
    world.DestroyImmediate(worker.GetGameObject());  // blocks until the running job is done
    releaser.join();
    EXPECT_TRUE(finished);
    EXPECT_EQ(laterRan, 0);
    // The number counts the dropped jobs and leaves out the one that was running.
    EXPECT_TRUE(Logged(Engine::LogChannel::Plain, "Talvion.BackgroundWork stopped: 3 queued jobs"));
}

}  // namespace
}  // namespace Talvion::Testing
