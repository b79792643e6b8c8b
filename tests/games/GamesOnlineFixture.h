#pragma once
// The games manager against the loopback game server: a fresh world with its
// data folder, the request road to the server's account and games fakes, the
// real codec, local storage on the background worker, a signed-in guest and
// the games manager on its own object. Frames step with real elapsed time
// (the road waits on a real socket) under a generous bound.
#include "services/api/DiceNetworkRequestFactory.h"
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "accounts/AuthenticationManager.h"
#include "core/config/AppConfig.h"
#include "core/events/DomainEvents.h"
#include "core/commands/CommandRegistry.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "games/store/GamesManager.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/net/NetworkService.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/LocalStorage.h"
#include "devserver/AccountServerFake.h"
#include "devserver/GameServerFake.h"
#include "devserver/LoopbackGameServer.h"
#include "tests/services/NetTestSupport.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"

namespace GamesTests {

using namespace Duvevoze::Client::Services;
using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::GamesManager;
namespace fs = std::filesystem;

inline fs::path ScratchFolder(const std::string& prefix) {
    static std::mt19937_64 random{std::random_device{}()};
    const fs::path folder = fs::temp_directory_path() / (prefix + std::to_string(random()));
    fs::create_directories(folder);
    return folder;
}

// The request road of the services tests (server, worker, network service),
// with the real codec instead of their test bodies.
class GamesOnlineTest : public ServicesTests::LoopbackTest {
public:
    fs::path data = ScratchFolder("dice-games-");
    Engine::World world{Options(data)};
    Dice::Testing::AccountServerFake accounts;
    Dice::Testing::GameServerFake games{server, accounts};
    GamesManager* manager = nullptr;
    bool persistence = LocalStorage::IsFilePersistenceEnabled;
    std::string previousData = IOUtility::PersistentDataPath(), previousTemp = IOUtility::TemporaryCachePath();

    static Engine::WorldOptions Options(const fs::path& folder) {
        Engine::WorldOptions o = DiceTests::QuietWorld();
        o.persistentDataPath = folder.string();
        o.temporaryCachePath = folder.string();
        return o;
    }

    void SetUp() override {
        KivoGUI::KivoApplication::ResetForNewWorld();
        LoopbackTest::SetUp();
        NetworkService::DefaultHeaders = nullptr;  // no session until a user signs in
        SetRecordEncoderForTests(nullptr);
        auto codec =
            std::make_shared<Duvevoze::Common::ProtobufSerializer>(std::make_shared<Zidavo::Client::Serializers>());
        CommonServiceFactory::Register<Duvevoze::Common::ISerializer>(codec);
        IOUtility::SetPaths(data.string(), data.string());
        LocalStorage::IsFilePersistenceEnabled = true;
        LocalStorage::Initialize(worker, codec);
        CommonServiceFactory::Register<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>());
        CommonServiceFactory::Unregister<UserService>();
        Zidavo::Client::AppConfig::SetIsDuvevozeServicesInitialized(true);
    }

    void TearDown() override {
        if (manager) manager->GetGameObject().Destroy();
        world.Step(0.01f);
        LocalStorage::WaitForAllPendingWrites();
        LoopbackTest::TearDown();
        world.Shutdown();
        KivoGUI::KivoApplication::ResetForNewWorld();
        Zidavo::Client::AppConfig::SetIsDuvevozeServicesInitialized(false);
        CommonServiceFactory::Unregister<UserService>();
        CommonServiceFactory::Unregister<Duvevoze::Common::ISerializer>();
        DomainEvents::RemoveAllHandlers();
        Duvevoze::Common::CommandRegistry::Instance().Clear();
        LocalStorage::IsFilePersistenceEnabled = persistence;
        IOUtility::SetPaths(previousData, previousTemp);
        std::error_code ignored;
        fs::remove_all(data, ignored);
    }

    // Steps frames, the worker and the road until done() or the bound passes.
    bool Pump(const std::function<bool()>& done, double limitSeconds = 20.0) {
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        while (!done()) {
            const auto now = std::chrono::steady_clock::now();
            if (now - start > std::chrono::duration<double>(limitSeconds)) return false;
            const float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            worker.Update();
            NetworkService::Update(dt);
            world.Step(dt > 0 ? dt : 0.001f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // A guest account signed in on this device.
    void SignInGuest() {
        int calls = 0;
        UserService::Instance().Create([&](const ErrorPtr&) { ++calls; });
        ASSERT_TRUE(Pump([&] { return calls > 0; }));
        ASSERT_TRUE(UserService::Instance().IsLoggedIn());
    }
    int DeviceUserId() const { return static_cast<int>(UserService::Instance().User()->Id); }

    // The games manager on its object; its start routine runs from the first frame.
    // With the start-up sign-in beside it (the login step counts as done).
    GamesManager& StartGamesManager() {
        if (!CommonServiceFactory::ServiceExists<Zidavo::Client::AuthenticationManager>())
            world.CreateObject("Authentication").AddComponent<Zidavo::Client::AuthenticationManager>().SetHasCompletedLogin(true);
        manager = &world.CreateObject("Games").AddComponent<GamesManager>();
        return *manager;
    }
    // Started, with its first sync merged.
    GamesManager& StartedAndSynced() {
        GamesManager& games = StartGamesManager();
        EXPECT_TRUE(Pump([&] { return games.SummariesLoaded(); }));
        return games;
    }

    void PumpFor(double seconds) { Pump([] { return false; }, seconds); }
    std::size_t RequestsTo(const std::string& route) const { return server.RequestsTo(route).size(); }
};

}  // namespace GamesTests
