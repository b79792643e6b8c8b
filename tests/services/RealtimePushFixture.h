#pragma once
// The realtime channel against the loopback servers, for tests that push
// server events and see them raised on the bus: the HTTP server answers the
// channel's authorisation, the service connects once the app opens for a
// signed-in user, and the frames step the world, the worker and the requests.

#include "services/realtime/PusherService.h"
// (the serializer interface comes first through the line above)
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserEvents.h"
#include "services/accounts/UserService.h"
#include "services/net/NetworkService.h"
#include "services/realtime/ServerEvents.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/BackgroundWork.h"
#include "devserver/LoopbackGameServer.h"
#include "devserver/LoopbackPusherServer.h"
#include "wire/model/Serializers.h"
#include "tests/support/LoopbackNetwork.h"

namespace Dice::Testing {

class RealtimePushTest : public ::testing::Test {
protected:
    Engine::World world;
    LoopbackGameServer http;
    LoopbackPusherServer ws;
    Duvevoze::Client::Services::BackgroundWork worker;
    std::unique_ptr<Duvevoze::Client::Services::PusherService> service;
    std::vector<std::string> seen;  // main thread only
    std::thread::id mainThread = std::this_thread::get_id();
    bool offMainThread = false;

    void SetUp() override {
        using namespace Duvevoze::Client::Services;
        Duvevoze::Client::Services::DomainEvents::RemoveAllHandlers();
        Realtime::ServerEvents::ResetForTests();
        Duvevoze::Common::CommonServiceFactory::Register<Duvevoze::Common::ISerializer>(
            std::make_shared<Duvevoze::Common::ProtobufSerializer>(std::make_shared<const ::Zidavo::Client::Serializers>()));
        worker.Start();
        Dice::Testing::StartLoopbackNetwork(http.BaseUrl(), worker);
        http.SetHandler([this](const RecordedRequest& r) {
            if (r.Route() == "pusher/authenticate") return ws.AuthorizeReply(r);
            return LoopbackGameServer::DefaultReply(r);
        });
        Realtime::PusherOptions options;
        options.Scheme = "ws";
        options.Host = ws.Host();
        options.ClientId = "dice-test";
        options.Connection.BackOffScale = 0.001;
        service = std::make_unique<PusherService>(options);
    }
    void TearDown() override {
        using namespace Duvevoze::Client::Services;
        service.reset();
        worker.Drain();
        NetworkService::Reset();
        Duvevoze::Common::CommonServiceFactory::Unregister<UserService>();
        Duvevoze::Common::CommonServiceFactory::Unregister<Duvevoze::Common::ISerializer>();
        Duvevoze::Client::Services::DomainEvents::RemoveAllHandlers();
        Realtime::ServerEvents::ResetForTests();
    }

    // Each raised E becomes the line describe(e) in `seen`; one raised off the main thread is noted.
    template <class E, class F>
    void Track(F describe) {
        Duvevoze::Client::Services::DomainEvents::RegisterDomainEventHandler<E>([this, describe](const E& e) {
            if (std::this_thread::get_id() != mainThread) offMainThread = true;
            seen.push_back(describe(e));
        });
    }

    void SignIn(int userId) {
        auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
        user->Id = userId;
        Duvevoze::Common::CommonServiceFactory::GetService<Duvevoze::Client::Services::UserService>().SetUser(user);
    }
    void AppOpen() { RaiseLoopbackAppOpen(); }
    // Signs the user in and opens the app: the service then joins the user's channel.
    void Connect(int userId) {
        SignIn(userId);
        AppOpen();
    }

    void Frame() { StepLoopbackFrame(world, worker); }
    bool FramesUntil(const std::function<bool()>& done) { return StepLoopbackUntil(world, worker, done); }
    bool Subscribed(const std::string& channel) {
        for (const auto& s : ws.Subscriptions())
            if (s.Channel == channel && s.AuthOk) return true;
        return false;
    }
};

}  // namespace Dice::Testing
