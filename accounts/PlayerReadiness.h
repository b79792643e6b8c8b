#pragma once
// Whether the player may play: what every manager that talks to the server for
// a signed-in player waits for. A manager's own readiness is a ReadyCheck, so
// that its tests can stand in for the whole condition without a signed-in
// player.
//
//   ReadyCheck& Ready() { static ReadyCheck check(PlayerReadyToPlay); return check; }
//   co_await Engine::WaitUntil([] { return Ready()(); });
//   Ready().SetTest([] { return true; });    // a test; an empty one ends it
#include <functional>
#include <utility>

namespace Zidavo::Client {

// The authentication manager is registered and has a user past the login step.
bool PlayerReadyToPlay();

// The services library is up and the player may play.
bool ServicesUpAndPlayerReady();

class ReadyCheck {
public:
    using Condition = std::function<bool()>;
    explicit ReadyCheck(Condition condition) : _condition(std::move(condition)) {}
    bool operator()() const { return _test ? _test() : _condition(); }
    void SetTest(Condition test) { _test = std::move(test); }

private:
    Condition _condition;
    Condition _test;
};

}  // namespace Zidavo::Client
