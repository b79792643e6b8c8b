#pragma once
// Routines: C++20 coroutines that the engine resumes frame by frame.
//
//   Engine::Routine FadeOut(Engine::Ref<Panel> panel, float seconds) {
//       co_await Engine::WaitSeconds(seconds);             // game time (scaled)
//       co_await Engine::WaitUntil([panel] { return !panel || panel->Done(); });
//       co_await OtherRoutine();                            // nested: runs it to its end
//   }
//   Engine::RoutineHandle h = component.StartRoutine(FadeOut(panel, 0.5f));
//
// Rules (see docs/drafts/engine.md for the frame order):
// - The first step runs synchronously inside StartRoutine: code up to the
//   first suspending co_await has run when StartRoutine returns, and a routine
//   that never suspends has finished by then.
// - WaitUntil / WaitWhile / co_await of a done AsyncOperation do not suspend
//   when their condition already holds. WaitFrame, WaitSeconds and
//   WaitRealSeconds always suspend until at least the next frame's routine
//   phase. WaitEndOfFrame resumes at the end of the current frame (or of the
//   next one when called outside or after that point of a frame).
// - A routine belongs to the component that started it. It stops (its frame
//   and locals are destroyed) when the component's object becomes inactive in
//   the hierarchy, when the component is destroyed, or on Stop. Disabling the
//   component alone does not stop it. Stopping a routine from inside itself
//   takes effect at its next co_await.
// - An exception escaping a routine is logged on the console's error channel
//   and ends that routine.
// - Coroutine parameters are copied into the frame; pass values or Refs, not
//   references to things that may die while the routine waits. Member
//   coroutines may use `this`: the routine dies with its component.
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/AsyncOperation.h"

namespace Engine {

namespace detail {
class RoutineRunner;

enum class WaitKind { None, Frame, ScaledSeconds, RealSeconds, EndOfFrame, Until, While, Async };

struct WaitSpec {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> predicate;
    std::optional<AsyncOperation> operation;  // optional: most waits need no shared state
};
}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineRunner* runner = nullptr;  // set when started or nested
        Handle parent;                             // the awaiting routine, when nested
        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }

    // co_await on a Routine runs it nested: it starts at once and the awaiting
    // routine continues when it ends.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Weak handle to a started routine; empty handles are never running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineRunner> r) : runner_(std::move(r)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle& o) const { return !runner_.owner_before(o.runner_) && !o.runner_.owner_before(runner_); }
    const std::weak_ptr<detail::RoutineRunner>& Runner() const { return runner_; }

private:
    std::weak_ptr<detail::RoutineRunner> runner_;
};

// The awaitable behind every Wait...() below.
struct WaitAwaiter {
    detail::WaitSpec spec;
    bool await_ready() const;
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

namespace detail {
inline WaitAwaiter MakeWait(detail::WaitKind kind, double seconds = 0.0, std::function<bool()> predicate = {},
                            std::optional<AsyncOperation> operation = std::nullopt) {
    return WaitAwaiter{detail::WaitSpec{kind, seconds, std::move(predicate), std::move(operation)}};
}
}  // namespace detail

inline WaitAwaiter WaitFrame() { return detail::MakeWait(detail::WaitKind::Frame); }
// Game seconds: follows the time scale (paused at scale 0).
inline WaitAwaiter WaitSeconds(double seconds) { return detail::MakeWait(detail::WaitKind::ScaledSeconds, seconds); }
// Real seconds: ignores the time scale.
inline WaitAwaiter WaitRealSeconds(double seconds) { return detail::MakeWait(detail::WaitKind::RealSeconds, seconds); }
inline WaitAwaiter WaitEndOfFrame() { return detail::MakeWait(detail::WaitKind::EndOfFrame); }
// Resumes on the first check (now, then once per frame) where predicate() is true.
inline WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return detail::MakeWait(detail::WaitKind::Until, 0.0, std::move(predicate));
}
// Resumes on the first check where predicate() is false.
inline WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return detail::MakeWait(detail::WaitKind::While, 0.0, std::move(predicate));
}
// co_await op;  resumes once the operation is done.
inline WaitAwaiter operator co_await(const AsyncOperation& op) {
    return detail::MakeWait(detail::WaitKind::Async, 0.0, {}, op);
}
// co_await handle;  resumes once that routine has ended (or at once if it has).
inline WaitAwaiter operator co_await(const RoutineHandle& h) {
    return detail::MakeWait(detail::WaitKind::Until, 0.0, [h] { return !h.IsRunning(); });
}

}  // namespace Engine
