// The session open against the account fake over the loopback server, with
// the real request road and codec: after a server restart the session token
// is unknown, the server refuses it (4102), and the player is sent back to
// sign in once instead of the open being retried for ever; a refusal in the
// reply of any other request does the same, once however many replies say it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "accounts/AuthenticationEvents.h"
#include "accounts/AuthenticationManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserEvents.h"
#include "services/accounts/UserService.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkService.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/DiskBasedCache.h"
#include "services/storage/LocalStorage.h"
#include "devserver/AccountServerFake.h"
#include "devserver/LoopbackGameServer.h"
#include "wire/model/Serializers.h"

namespace {

using namespace Duvevoze::Client::Services;
using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::AuthenticationManager;
using Zidavo::Client::SessionState;

class AuthenticationLoopbackTest : public ::testing::Test {
protected:
    Dice::Testing::LoopbackGameServer server;
    std::unique_ptr<Dice::Testing::AccountServerFake> accounts = std::make_unique<Dice::Testing::AccountServerFake>(server);
    BackgroundWork worker;
    bool persistence = LocalStorage::IsFilePersistenceEnabled;
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    AuthenticationManager* auth = nullptr;

    void SetUp() override {
        worker.Start();
        NetworkService::Reset();
        NetworkService::Settings settings;
        settings.BaseUrl = server.BaseUrl();
        settings.NetworkTimeoutSeconds = 180.0f;
        settings.MaxNumberOfConcurrentApiRequests = 2;
        settings.DefaultQueryString = "c_app_data_id=install-1&c_device=linux";
        settings.Worker = &worker;
        NetworkService::Initialize(settings);
        NetworkService::OfflineIsError = false;
        NetworkService::DisableResponseSignatures = true;
        NetworkService::DefaultHeaders = nullptr;
        CommonServiceFactory::Register<Duvevoze::Common::ISerializer>(
            std::make_shared<Duvevoze::Common::ProtobufSerializer>(std::make_shared<Zidavo::Client::Serializers>()));
        LocalStorage::IsFilePersistenceEnabled = false;
        LocalCache::Flush();
        CommonServiceFactory::Unregister<UserService>();
        AuthenticationManager::SetFeatureRefresh([] {});
    }
    void TearDown() override {
        world.reset();
        worker.Drain();
        NetworkService::Reset();
        CommonServiceFactory::Unregister<UserService>();
        CommonServiceFactory::Unregister<Duvevoze::Common::ISerializer>();
        AuthenticationManager::SetFeatureRefresh(nullptr);
        LocalCache::Flush();
        LocalStorage::IsFilePersistenceEnabled = persistence;
        // The server's thread ends before the members its handlers read go.
        server.Stop();
    }

    // Frames of 1/60 s of game time, with the request road stepped in real
    // time, until done() or ~10 s of real time pass.
    bool Pump(const std::function<bool()>& done, double limitSeconds = 10.0) {
        const auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(limitSeconds)) return false;
            world->Step(1.0f / 60);
            worker.Update();
            NetworkService::Update(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST_F(AuthenticationLoopbackTest, AfterAServerRestartTheRefusedTokenSendsThePlayerBackToSignIn) {
    auto& users = UserService::Instance();
    std::optional<ErrorPtr> created;
    users.Create([&](const ErrorPtr& e) { created = e; });
    ASSERT_TRUE(Pump([&] { return created.has_value(); }));
    ASSERT_EQ(*created, nullptr) << (*created)->ToString();

    auth = &world->CreateObject("Singletons").AddComponent<AuthenticationManager>();
    auth->SetHasCompletedLogin(true);
    ASSERT_TRUE(Pump([&] { return auth->IsSessionOpen(); }));
    EXPECT_EQ(auth->State(), SessionState::Open);

    // The server restarts and forgets every account and session (the new
    // fake takes the requests before the old one goes).
    auto restarted = std::make_unique<Dice::Testing::AccountServerFake>(server);
    std::swap(accounts, restarted);
    restarted.reset();
    const std::size_t opensBefore = server.RequestsTo("device/open").size();
    // The app comes back after 90 s away: the session is opened again.
    world->SetAppPaused(true);
    world->Step(90.0f);
    world->SetAppPaused(false);
    ASSERT_TRUE(Pump([&] { return auth->State() == SessionState::Refused; }));
    EXPECT_FALSE(users.IsLoggedIn());
    EXPECT_FALSE(auth->HasCompletedLogin());
    ASSERT_NE(auth->LastError(), nullptr);
    EXPECT_EQ(auth->LastError()->ErrorCode, 4102);

    // A minute of game time later: still one open since the restart.
    for (int i = 0; i < 60; ++i) world->Step(1.0f);
    (void)Pump([] { return false; }, 0.3);
    EXPECT_EQ(server.RequestsTo("device/open").size(), opensBefore + 1);
    EXPECT_EQ(auth->State(), SessionState::Refused);

    // Signing in again (a new guest here) opens a session of its own.
    created.reset();
    users.Create([&](const ErrorPtr& e) { created = e; });
    ASSERT_TRUE(Pump([&] { return created.has_value() && auth->IsSessionOpen(); }));
    EXPECT_EQ(auth->State(), SessionState::Open);
}

// The server forgets the session while the player plays: the next ordinary
// requests are refused (4101/4102) and the player is sent back to sign in,
// once, with the refusal as the reason; the open is not tried again.
TEST_F(AuthenticationLoopbackTest, ARefusedTokenOnAnyRequestSendsThePlayerBackToSignInOnce) {
    auto& users = UserService::Instance();
    std::optional<ErrorPtr> created;
    users.Create([&](const ErrorPtr& e) { created = e; });
    ASSERT_TRUE(Pump([&] { return created.has_value(); }));
    auth = &world->CreateObject("Singletons").AddComponent<AuthenticationManager>();
    auth->SetHasCompletedLogin(true);
    ASSERT_TRUE(Pump([&] { return auth->IsSessionOpen(); }));

    int refusedStates = 0, signOuts = 0;
    auto states = DomainEvents::Subscribe<Zidavo::Client::SessionStateChangedEvent>(
        [&](const Zidavo::Client::SessionStateChangedEvent& e) { refusedStates += e.State == SessionState::Refused; });
    auto outs = DomainEvents::Subscribe<UserLoggedOutEvent>([&](const UserLoggedOutEvent&) { ++signOuts; });
    auto restarted = std::make_unique<Dice::Testing::AccountServerFake>(server);
    std::swap(accounts, restarted);
    restarted.reset();
    const std::size_t opensBefore = server.RequestsTo("device/open").size();

    Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory factory;
    std::vector<int> codes;
    for (int i = 0; i < 3; ++i)
        NetworkService::QueueNetworkRequest(factory.LoadProfileSettings(
            [&](const auto& error, const auto&) { codes.push_back(error ? error->ErrorCode : 0); }));
    ASSERT_TRUE(Pump([&] { return codes.size() == 3; }));
    for (const int code : codes) EXPECT_TRUE(code == 4101 || code == 4102) << code;
    ASSERT_TRUE(Pump([&] { return auth->State() == SessionState::Refused; }));
    EXPECT_FALSE(users.IsLoggedIn());
    EXPECT_FALSE(auth->HasCompletedLogin());
    ASSERT_NE(auth->LastError(), nullptr);
    EXPECT_TRUE(AuthenticationManager::IsTokenRefusal(*auth->LastError()));
    EXPECT_EQ(refusedStates, 1) << "announced once";
    EXPECT_EQ(signOuts, 1) << "signed out once";
    for (int i = 0; i < 30; ++i) world->Step(1.0f);
    (void)Pump([] { return false; }, 0.3);
    EXPECT_EQ(server.RequestsTo("device/open").size(), opensBefore) << "nothing retried under the dead session";
}

}  // namespace
