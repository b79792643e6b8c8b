#include "core/registry/ApplicationRoutines.h"

#include "core/logging/EngineConsoleSink.h"
#include "engine/World.h"

namespace Duvevoze::Common {

namespace {

// The hidden, persistent object of the current world that runs the routines
// when no other host is installed.
class PersistentRoutineHost final : public Engine::Component {
public:
    static constexpr const char* ObjectName = "[ApplicationRoutines]";
};

Engine::Routine Watch(ApplicationRoutines::Step step) { co_await Engine::WaitUntil(std::move(step)); }

ApplicationRoutines::Host& InstalledHost() {
    static ApplicationRoutines::Host host;
    return host;
}

PersistentRoutineHost* DefaultHost(Engine::World& world) {
    static Engine::Ref<PersistentRoutineHost> host;
    static Engine::World* hostWorld = nullptr;
    if (!host || hostWorld != &world) {
        Engine::GameObject& object = world.CreateObject(PersistentRoutineHost::ObjectName);
        world.DontDestroyOnLoad(object);
        host = Engine::Ref<PersistentRoutineHost>(&object.AddComponent<PersistentRoutineHost>());
        hostWorld = &world;
    }
    return host.Get();
}

}  // namespace

void ApplicationRoutines::Start(Step step) {
    if (const Host& host = InstalledHost()) {
        host(std::move(step));
        return;
    }
    Engine::World* world = Engine::World::Current();
    if (world == nullptr) {
        // No frame loop to resume on: the routine gets its first step only.
        if (!step()) Zidavo::Client::EngineConsoleSink::LogError("No engine world is running: a routine that waits for later frames was dropped");
        return;
    }
    // The routine's first step (the first test) runs within StartRoutine.
    DefaultHost(*world)->StartRoutine(Watch(std::move(step)));
}

void ApplicationRoutines::SetHost(Host host) { InstalledHost() = std::move(host); }

}  // namespace Duvevoze::Common
