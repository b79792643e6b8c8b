#pragma once
// HeartbeatOnWake: when the app comes back from a pause with a signed-in
// user, queues the game's heartbeat request, whose reply's "Date" header
// re-synchronises the server clock. One lives on the application host for as
// long as the app runs.
#include "engine/Component.h"

namespace Zidavo::Client::Modules::Networking {

class HeartbeatOnWake : public Engine::Component {
    ENGINE_CLASS(HeartbeatOnWake, Engine::Component)
public:
    void OnAppPaused(bool paused) override;
};

}  // namespace Zidavo::Client::Modules::Networking
