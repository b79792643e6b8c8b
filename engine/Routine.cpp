/*
 * Runs coroutines frame by frame. A RoutineRunner owns one root frame and tracks the leaf, the
 * innermost routine to resume. A co_await that suspends hands its WaitSpec to the runner; the
 * scheduler checks it in the routine phase or the end-of-frame phase and calls Resume when it is
 * due. Endings go through Finish, which destroys the frames, while the runner itself stays listed
 * until Compact, which must run outside both phases.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/detail/RoutineRunner.h"
#include "engine/detail/WorldImpl.h"

namespace Engine {

// --- Coroutine plumbing ----------------------------------------------------

void Routine::promise_type::unhandled_exception() noexcept {
    // Only stores the exception. FinalAwaiter then sees HasError and does not continue the parent,
    // so an exception in a nested routine ends the whole chain.
    if (runner) runner->SetError(std::current_exception());
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    detail::RoutineRunner* runner = promise.runner;
    if (promise.parent && runner && !runner->HasError()) {
        // A nested routine ended: continue the routine that awaited it.
        runner->SetLeaf(promise.parent);
        return promise.parent;
    }
    if (runner && !promise.parent) runner->MarkRootDone();
    // Hands control back to RoutineRunner::Resume, which reads the done and error flags and
    // destroys the frames from outside the coroutine.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    child.runner = parent.promise().runner;
    child.parent = parent;
    // Later waits suspend the child, so the runner must resume the child and not the root.
    if (child.runner) child.runner->SetLeaf(handle_);
    return handle_;  // start the nested routine at once
}

bool RoutineHandle::IsRunning() const {
    auto r = runner_.lock();
    // A finished runner stays alive until Compact, so a successful lock alone does not mean it is
    // running.
    return r && !r->Finished();
}

// True skips the suspension. Without a predicate, Until stays false and While counts as already
// over.
bool WaitAwaiter::await_ready() const {
    switch (spec.kind) {
        case detail::WaitKind::Until: return spec.predicate && spec.predicate();
        case detail::WaitKind::While: return !spec.predicate || !spec.predicate();
        case detail::WaitKind::Async: return !spec.operation || spec.operation->IsDone();
        default: return false;
    }
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    if (auto* runner = h.promise().runner) runner->SetWait(std::move(spec));
}

namespace detail {

// --- Runner ----------------------------------------------------------------

namespace {
// Absorbs rounding in summed times: ten steps of 0.1 give 0.9999999999999999, which would miss a
// target of 1.0 and cost another frame.
constexpr double TimeTolerance = 1e-6;
}

RoutineRunner::RoutineRunner(World& world, RoutineScheduler& scheduler, Component& owner, Routine routine)
    : world_(&world), scheduler_(&scheduler), owner_(&owner), rootHandle_(routine.Release()) {
    // Release moved the frame's ownership here. An empty routine leaves leaf_ null, and the first
    // Resume then finishes it.
    if (rootHandle_) {
        rootHandle_.promise().runner = this;
        leaf_ = rootHandle_;
    }
}

RoutineRunner::~RoutineRunner() {
    if (rootHandle_) rootHandle_.destroy();
}

void RoutineRunner::SetWait(WaitSpec spec) {
    // Dropping the old wait first keeps the scheduler's end-of-frame count balanced.
    ClearWait();
    wait_ = std::move(spec);
    const Clock& clock = world_->GetTime();
    waitFrame_ = clock.FrameCount();
    switch (wait_.kind) {
        case WaitKind::ScaledSeconds: target_ = clock.Time() + wait_.seconds; break;
        case WaitKind::RealSeconds: target_ = clock.UnscaledTime() + wait_.seconds; break;
        case WaitKind::EndOfFrame: {
            ++scheduler_->endOfFrameWaits_;
            // Set in frame 7 before its end-of-frame phase, the wait is due in frame 7; set during
            // or after that phase, or between frames, in frame 8.
            const bool beforeEndOfFrame = world_->IsInFrame() && !WorldAccess::Impl(*world_).endOfFramePhase;
            eligibleFrame_ = beforeEndOfFrame ? waitFrame_ : waitFrame_ + 1;
            break;
        }
        default: break;
    }
}

bool RoutineRunner::ReadyInRoutinePhase() {
    if (finished_ || executing_) return false;
    const Clock& clock = world_->GetTime();
    // A wait set in frame 7 is first checked in frame 8, even one of zero seconds.
    if (clock.FrameCount() <= waitFrame_) return false;
    switch (wait_.kind) {
        case WaitKind::None:
        case WaitKind::Frame: return true;
        case WaitKind::ScaledSeconds: return clock.Time() + TimeTolerance >= target_;
        case WaitKind::RealSeconds: return clock.UnscaledTime() + TimeTolerance >= target_;
        case WaitKind::EndOfFrame: return false;
        case WaitKind::Until:
        case WaitKind::While: {
            try {
                const bool holds = wait_.predicate && wait_.predicate();
                return wait_.kind == WaitKind::Until ? holds : !holds;
            } catch (...) {
                // A failing condition ends the routine like an exception inside it.
                error_ = std::current_exception();
                Finish();
                // Finish has destroyed the frames, so false keeps the scheduler from resuming
                // them.
                return false;
            }
        }
        case WaitKind::Async: return !wait_.operation || wait_.operation->IsDone();
    }
    return false;
}

bool RoutineRunner::ReadyAtEndOfFrame(std::int64_t frame) const {
    return !finished_ && !executing_ && wait_.kind == WaitKind::EndOfFrame && eligibleFrame_ <= frame;
}

void RoutineRunner::ClearWait() {
    // Setting the kind to None below makes a repeated call harmless: the count drops once per
    // wait.
    if (wait_.kind == WaitKind::EndOfFrame) --scheduler_->endOfFrameWaits_;
    wait_.kind = WaitKind::None;
    // Release what the wait captured, without allocating a fresh spec each frame.
    if (wait_.predicate) wait_.predicate = nullptr;
    if (wait_.operation) wait_.operation.reset();
}

// Runs the leaf up to its next suspension. The old wait is cleared beforehand because the
// coroutine may set a new one through SetWait before resume() returns.
void RoutineRunner::Resume() {
    if (finished_ || executing_) return;
    if (!leaf_) {
        Finish();
        return;
    }
    ClearWait();
    // While this is set, Stop is deferred and a re-entrant Resume does nothing.
    executing_ = true;
    leaf_.resume();
    executing_ = false;
    if (error_ || rootDone_ || stopRequested_) Finish();
}

void RoutineRunner::Stop() {
    if (finished_) return;
    if (executing_) {
        // A frame must not be destroyed while it executes; Resume acts on the flag once control is
        // back.
        stopRequested_ = true;  // ends at its next co_await
        return;
    }
    Finish();
}

void RoutineRunner::Finish() {
    if (finished_) return;
    // Set before any outside code runs, so a Stop or Finish called from a destructor in the frame
    // returns at once.
    finished_ = true;
    ++scheduler_->finishedSinceCompact_;
    if (error_) {
        std::string what = "unknown exception";
        try {
            // Rethrowing is how the message is read from an exception_ptr; types outside
            // std::exception keep the default text.
            std::rethrow_exception(error_);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        error_ = nullptr;
        world_->GetConsole().LogError("Exception in routine of " + owner_->GetType().FullName() + " on '" +
                                          owner_->Name() + "': " + what,
                                      owner_);
    }
    auto& list = owner_->routines_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    ClearWait();
    // Destroying the root frame destroys the nested frames it holds.
    Routine::Handle h = std::exchange(rootHandle_, {});
    leaf_ = {};
    if (h) h.destroy();
}

// --- Scheduler -------------------------------------------------------------

std::shared_ptr<RoutineRunner> RoutineScheduler::Add(World& world, Component& owner, Routine routine) {
    // Only registers the runner. The body has not started, since a Routine suspends initially; the
    // first Resume starts it.
    auto runner = std::make_shared<RoutineRunner>(world, *this, owner, std::move(routine));
    runners_.push_back(runner);
    return runner;
}

void RoutineScheduler::RunRoutinePhase() {
    // Routines started during the phase are appended; they were started in this
    // frame, so their waits are not due before the next one.
    for (std::size_t i = 0; i < runners_.size(); ++i) {
        // Runners leave the list only in Compact, never during a phase.
        RoutineRunner* r = runners_[i].get();
        if (r->ReadyInRoutinePhase()) r->Resume();
    }
}

void RoutineScheduler::RunEndOfFramePhase(std::int64_t frame) {
    if (endOfFrameWaits_ == 0) return;
    for (std::size_t i = 0; i < runners_.size(); ++i) {
        RoutineRunner* r = runners_[i].get();
        if (r->ReadyAtEndOfFrame(frame)) r->Resume();
    }
}

void RoutineScheduler::Compact() {
    // The counter lets frames in which nothing finished skip the scan.
    if (finishedSinceCompact_ == 0) return;
    finishedSinceCompact_ = 0;
    std::erase_if(runners_, [](const auto& r) { return r->Finished(); });
}

void RoutineScheduler::StopAll() {
    // Iterates a copy: destroying frames runs destructors, which could append to runners_ and
    // invalidate its iterators. Runners added meanwhile are not stopped.
    auto all = runners_;  // finished runners leave the list at the next Compact
    for (auto& r : all) r->Stop();
}

}  // namespace detail
}  // namespace Engine
