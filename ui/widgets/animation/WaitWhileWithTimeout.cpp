#include "ui/widgets/animation/WaitWhileWithTimeout.h"

#include "engine/World.h"

namespace Zidavo::Client {

float WaitWhileWithTimeout::GameClock() {
    const Engine::World* world = Engine::World::Current();
    return world != nullptr ? static_cast<float>(world->GetTime().Time()) : 0.0f;
}

WaitWhileWithTimeout::WaitWhileWithTimeout(std::function<bool()> predicate, float maxSeconds)
    : _predicate(std::move(predicate)),
      _timeout(GameClock() + maxSeconds),
      // The scheduler's own while-wait asks KeepWaiting now and once per frame;
      // the object is not copied or moved, so `this` stays valid while awaited.
      _wait(Engine::WaitWhile([this] { return KeepWaiting(); })) {}

bool WaitWhileWithTimeout::KeepWaiting() const {
    if (!_predicate || !_predicate()) return false;
    return GameClock() < _timeout;
}

}  // namespace Zidavo::Client
