#include "services/ServicesFrameDriver.h"

#include "engine/World.h"
#include "services/net/NetworkService.h"
#include "services/storage/LocalStorage.h"

namespace Duvevoze::Client::Services {

void ServicesFrameDriver::OnCreated() {
    Engine::Component::OnCreated();
    Engine::World* world = &GetWorld();
    _worker.SetMainThreadPoster([world](BackgroundWork::Action action) { world->PostToMainThread(std::move(action)); });
    NetworkService::ReachabilitySource = [world] { return world->GetApplication().InternetReachability(); };
}

void ServicesFrameDriver::OnFirstFrame() {
    Engine::Component::OnFirstFrame();
    _worker.Start();
}

void ServicesFrameDriver::OnFrame() {
    Engine::Component::OnFrame();
    _worker.Update();  // completions queued before a poster was set
    NetworkService::Update(GetWorld().GetTime().UnscaledDeltaTime());
}

void ServicesFrameDriver::OnAppPaused(bool paused) {
    Engine::Component::OnAppPaused(paused);
    if (paused && LocalStorage::Worker() == &_worker) LocalStorage::WaitForAllPendingWrites();
}

void ServicesFrameDriver::OnTeardown() {
    if (LocalStorage::Worker() == &_worker) LocalStorage::Shutdown();
    // The world is going: completions still to come stay in the worker's own
    // queue and are dropped with it.
    _worker.SetMainThreadPoster(nullptr);
    NetworkService::ReachabilitySource = nullptr;
    Engine::Component::OnTeardown();
}

}  // namespace Duvevoze::Client::Services
