#pragma once
// WaitWhileWithTimeout: a routine wait that goes on while a condition holds,
// but never past a deadline on the game clock (scaled time, as of the start
// of the frame). The deadline is fixed when the object is built, so build it
// where it is awaited:
//
//   auto loaded = WaitWhileWithTimeout([this] { return !_currencyLoaded; }, 10.0f);
//   co_await loaded;                       // bound to a local (GCC 12 rule)
//   if (!_currencyLoaded) ...              // the wait does not say why it ended
//
// The condition is asked first; the clock is read only while it holds. With
// the time scale at 0 the clock stands still and only the condition can end
// the wait.
#include <functional>

#include "engine/Routine.h"

namespace Zidavo::Client {

class WaitWhileWithTimeout {
public:
    WaitWhileWithTimeout(std::function<bool()> predicate, float maxSeconds);
    WaitWhileWithTimeout(const WaitWhileWithTimeout&) = delete;
    WaitWhileWithTimeout& operator=(const WaitWhileWithTimeout&) = delete;

    // True exactly while the condition holds and the clock is below the deadline.
    bool KeepWaiting() const;
    float Deadline() const { return _timeout; }

    bool await_ready() const { return _wait.await_ready(); }
    void await_suspend(Engine::Routine::Handle h) { _wait.await_suspend(h); }
    void await_resume() const noexcept {}

private:
    static float GameClock();

    std::function<bool()> _predicate;
    float _timeout;
    Engine::WaitAwaiter _wait;
};

}  // namespace Zidavo::Client
