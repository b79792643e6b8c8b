#pragma once
// Internal: one started routine (its root coroutine frame, the frame being
// resumed, and what it waits for). Owned by the world's scheduler.
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace Engine {
class Component;
class World;

namespace detail {

class RoutineScheduler;

class RoutineRunner {
public:
    RoutineRunner(World& world, RoutineScheduler& scheduler, Component& owner, Routine routine);
    ~RoutineRunner();

    // Runs the current frame until it suspends or ends.
    void Resume();
    // Ends the routine: now when idle, at its next suspension when running.
    void Stop();
    bool Finished() const { return finished_; }
    bool Executing() const { return executing_; }
    Component* Owner() const { return owner_; }

    // Wait bookkeeping (used by the awaiters and the scheduler).
    void SetWait(WaitSpec spec);
    const WaitSpec& Wait() const { return wait_; }
    // Step 6: is the wait over? Step 8: WaitEndOfFrame due in `frame`?
    bool ReadyInRoutinePhase();
    bool ReadyAtEndOfFrame(std::int64_t frame) const;

    // Coroutine plumbing.
    void SetLeaf(Routine::Handle h) { leaf_ = h; }
    void SetError(std::exception_ptr e) { error_ = e; }
    bool HasError() const { return static_cast<bool>(error_); }
    void MarkRootDone() { rootDone_ = true; }

private:
    void Finish();
    void ClearWait();

    World* world_;
    RoutineScheduler* scheduler_;
    Component* owner_;
    Routine::Handle rootHandle_;  // owned: destroyed in Finish / the destructor
    Routine::Handle leaf_;
    WaitSpec wait_;
    std::int64_t waitFrame_ = 0;    // frame in which the wait was set
    std::int64_t eligibleFrame_ = 0;
    double target_ = 0.0;
    std::exception_ptr error_;
    bool executing_ = false;
    bool stopRequested_ = false;
    bool rootDone_ = false;
    bool finished_ = false;
};

// The world's list of routines, in start order.
class RoutineScheduler {
public:
    std::shared_ptr<RoutineRunner> Add(World& world, Component& owner, Routine routine);
    void RunRoutinePhase();
    void RunEndOfFramePhase(std::int64_t frame);
    // Drops finished runners.
    void Compact();
    void StopAll();
    std::size_t Count() const { return runners_.size(); }

private:
    friend class RoutineRunner;
    std::vector<std::shared_ptr<RoutineRunner>> runners_;
    // Lets a frame skip work nobody needs: the end-of-frame pass and compaction.
    std::size_t endOfFrameWaits_ = 0;
    std::size_t finishedSinceCompact_ = 0;
};

}  // namespace detail
}  // namespace Engine
