#pragma once

#include "engine/Component.h"
#include "services/storage/BackgroundWork.h"

namespace Duvevoze::Client::Services {

// The engine component that hosts the services library's moving parts: it
// owns the background worker (completions reach the main thread through the
// engine's PostToMainThread), steps the network service every frame with the
// unscaled frame time, feeds it the platform's reachability, and on pause
// waits for queued file writes so that nothing stored is lost if the app is
// killed in the background.
class ServicesFrameDriver : public Engine::Component {
    ENGINE_CLASS(ServicesFrameDriver, Engine::Component)
public:
    BackgroundWork& Worker() { return _worker; }

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnAppPaused(bool paused) override;
    void OnTeardown() override;

private:
    BackgroundWork _worker;
};

}  // namespace Duvevoze::Client::Services
