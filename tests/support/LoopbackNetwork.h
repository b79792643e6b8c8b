#pragma once
// The network service against a loopback server, as the loopback tests start
// it: anew on the server's address, its completions on the test's worker, two
// requests at a time, a time-out no loaded machine reaches, an unreachable
// server not an error, replies taken unsigned. Also the frames those tests
// step and the app-open that starts the realtime channel.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/events/DomainEvents.h"
#include "devserver/LoopbackPusherServer.h"
#include "engine/World.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserEvents.h"
#include "services/net/NetworkService.h"
#include "services/storage/BackgroundWork.h"

namespace Dice::Testing {

inline void StartLoopbackNetwork(const std::string& baseUrl, Duvevoze::Client::Services::BackgroundWork& worker) {
    using Duvevoze::Client::Services::NetworkService;
    NetworkService::Reset();
    NetworkService::Settings settings;
    settings.BaseUrl = baseUrl;
    settings.NetworkTimeoutSeconds = 180.0f;
    settings.MaxNumberOfConcurrentApiRequests = 2;
    settings.Worker = &worker;
    NetworkService::Initialize(settings);
    NetworkService::OfflineIsError = false;
    NetworkService::DisableResponseSignatures = true;
}

// One frame of `dt` fake seconds, with the request road stepped.
inline void StepLoopbackFrame(Engine::World& world, Duvevoze::Client::Services::BackgroundWork& worker, float dt = 0.0f) {
    world.Step(dt);
    worker.Update();
    Duvevoze::Client::Services::NetworkService::Update(1.0f / 60);
}

// Frames (no fake time passes) until `done`, real time bounded.
inline bool StepLoopbackUntil(Engine::World& world, Duvevoze::Client::Services::BackgroundWork& worker,
                              const std::function<bool()>& done) {
    return LoopbackPusherServer::WaitFor([&] {
        StepLoopbackFrame(world, worker);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return done();
    });
}

// The app opens with the loopback realtime service's key: a signed-in user's
// realtime service then connects and joins the user's channel.
inline void RaiseLoopbackAppOpen() {
    auto open = std::make_shared<Duvevoze::Common::OpenResponse>();
    open->PusherKey = LoopbackPusherServer::AppKey;
    Duvevoze::Client::Services::AppOpenEvent e;
    e.Response = open;
    Duvevoze::Client::Services::DomainEvents::Raise(e);
}

}  // namespace Dice::Testing
