// The tree-climb lobbies in the assembled client against the developer
// server's tree climb and content on the loopback server, signed in as a new
// guest: the second lobby's content comes from the package "treeclimb"
// through the real transport and bundle manager, the main menu's port shows
// it (acknowledgement, column, cells filled in their holders, the showing
// ended by the refresh), and the first lobby shows the same tree.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "accounts/AuthenticationManager.h"
#include "app/WakeUpClient.h"
#include "core/config/ServerUrls.h"
#include "core/logging/EngineLogger.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "devserver/AccountServerFake.h"
#include "devserver/ConfigServerFake.h"
#include "devserver/ContentServerFake.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/GameServerFake.h"
#include "devserver/LoopbackGameServer.h"
#include "devserver/TreeClimbServerFake.h"
#include "engine/World.h"
#include "events/treeclimb/TreeClimbLobby.h"
#include "events/treeclimb/TreeClimbManager.h"
#include "events/treeclimb/TreeClimbV2Lobby.h"
#include "games/lobby/MainMenuServices.h"
#include "services/accounts/UserService.h"
#include "services/features/FeatureService.h"
#include "services/storage/LocalStorage.h"
#include "tests/app/ClientPump.h"
#include "tests/app/ClientReset.h"
#include "tests/app/ExecutableRun.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace {

using Duvevoze::Client::Services::FeatureService;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;

// Runs the assembled client in one process against fakes that answer on a loopback server. SetUp
// prepares the fakes and points the client's server address at the loopback; StartSignedIn then
// builds the world, wakes the client and creates a guest, so a test calls it first. From there the
// test advances through Pump, which steps the world until a condition holds. The client's services
// are process-wide, reached through CommonServiceFactory and singletons, so state is reset both
// before a start and in TearDown.
class TreeClimbLobbyOnline : public ::testing::Test {
protected:
    // Declaration order matters from here to `content`: members are built top to bottom, and the
    // later fakes take references to the earlier ones.
    Dice::Testing::LoopbackGameServer server;
    Dice::Testing::AccountServerFake accounts;
    Dice::Testing::ConfigServerFake config;
    Dice::Testing::GameServerFake games{server, accounts};
    Dice::Testing::EconomyServerFake economy{server, accounts, &games};
    Dice::Testing::TreeClimbServerFake treeClimb{accounts, games, economy};
    // The handler tries config, then the tree climb, and each may decline with an empty reply.
    // Economy comes last and its reply is returned as it is, so a new fake has to go ahead of it.
    Dice::Testing::ContentServerFake content{server, [this](const Dice::Testing::RecordedRequest& request) {
        if (auto reply = config.Handle(request)) return *reply;
        if (auto reply = treeClimb.Handle(request)) return *reply;
        return economy.Handle(request);
    }};
    Dice::Testing::ScratchFolder data;
    std::unique_ptr<Engine::World> world;
    // Read while the fixture is constructed, before SetUp installs its own factory, so TearDown
    // can put the earlier one back.
    std::shared_ptr<Duvevoze::Common::ILoggerFactory> oldFactory = Duvevoze::Common::LogManager::Instance().Factory();

    void SetUp() override {
        economy.UseDeveloperDefaults();
        treeClimb.AddToEconomy();
        treeClimb.AddContent(content);
        Zidavo::Client::ServerUrls::SetLocalDevServerForThisRun(server.BaseUrl());
        Duvevoze::Common::LogManager::Instance().SetFactory(std::make_shared<Zidavo::Client::EngineLoggerFactory>());
    }
    void TearDown() override {
        // Null when a test ends before StartSignedIn made the world; then there is no client to
        // take down.
        if (world) {
            // Writes finish first, while the world and the scratch folder they may go to still
            // exist; `data` is removed only with the fixture, after TearDown.
            Duvevoze::Client::Services::LocalStorage::WaitForAllPendingWrites();
            CommonServiceFactory::Unregister<UserService>();
            DiceTests::ResetClientState();
            world->Shutdown();
            world.reset();
        }
        server.Stop();
        Zidavo::Client::ServerUrls::SetLocalDevServerForThisRun("");
        if (oldFactory) Duvevoze::Common::LogManager::Instance().SetFactory(oldFactory);
    }
    // An ASSERT in here only leaves this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test too.
    void StartSignedIn() {
        DiceTests::ResetClientState();
        Engine::WorldOptions options = DiceTests::QuietWorld();
        options.persistentDataPath = data.Path();
        options.temporaryCachePath = data.Path() / "cache";
        world = std::make_unique<Engine::World>(options);
        Zidavo::Client::StartClient(*world);
        ASSERT_TRUE(Zidavo::Client::StepUntilAwake(*world));
        FeatureService::Instance().SetVersion("5.0.0");
        bool created = false;
        UserService::Instance().Create([&](const auto& error) {
            EXPECT_EQ(error, nullptr);
            // Set on an error as well, so a failed creation is reported by the EXPECT above and
            // doesn't also hold up the wait on `created`.
            created = true;
        });
        ASSERT_TRUE(Pump([&] { return created && FeatureService::Instance().HasRefreshed(); }));
        CommonServiceFactory::GetService<Zidavo::Client::AuthenticationManager>().SetHasCompletedLogin(true);
    }
    // Needs `world`. On a timeout each console line becomes a failure of its own, so the client's
    // log appears in the test report, and false lets the caller's ASSERT_TRUE stop the test.
    bool Pump(const std::function<bool()>& done) {
        if (DiceTests::PumpInRealTime(*world, done)) return true;
        for (const auto& line : world->GetConsole().Lines()) ADD_FAILURE() << line.text;
        return false;
    }
    // Null until the manager is registered, hence the `Manager() &&` in the wait below.
    static Zidavo::Client::TreeClimbManager* Manager() {
        return CommonServiceFactory::FindService<Zidavo::Client::TreeClimbManager>();
    }
};

TEST_F(TreeClimbLobbyOnline, BothLobbiesShowTheAccountsTreeTheSecondFromItsPackage) {
    using Zidavo::Client::TreeClimbEntryMethod;
    ASSERT_NO_FATAL_FAILURE(StartSignedIn());
    ASSERT_TRUE(Pump([] { return Manager() && Manager()->HasCurrentTreeClimb(); }));
    // Ends on failure as well as on content, so a package that can't load fails at the HasContent
    // check instead of running out the wait.
    ASSERT_TRUE(Pump([] {
        const auto* container = Zidavo::Client::TreeClimbV2LobbyContainerViewModel::Find();
        return container && (container->HasContent() || container->ContentFailed());
    }));
    auto* container = Zidavo::Client::TreeClimbV2LobbyContainerViewModel::Find();
    ASSERT_TRUE(container->HasContent()) << "the package's content template arrived";
    auto* lobby = container->Lobby();
    ASSERT_NE(lobby, nullptr);

    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    auto& lobbies = CommonServiceFactory::GetService<Zidavo::Client::IMenuTreeClimbLobbies>();
    // The flag picks the lobby: true is the second, from the package, and false the first, shown
    // at the end.
    ASSERT_TRUE(lobbies.HasLobby(true));
    ASSERT_TRUE(Pump([&] { return stack.Current() && !stack.Current()->IsTransitioning(); }));
    KivoGUI::KivoApplication::StartApplicationRoutine(lobbies.Show(true, TreeClimbEntryMethod::Push, true));
    ASSERT_TRUE(Pump([&] { return stack.Current() == container && lobby->IsCellsUpdated(); }));
    EXPECT_EQ(lobby->TreeClimbLobbyCellsData().size(), 6u) << "goal, 15, timed 12, 10, 5 and the padding";
    // Cell data and cell views are separate: six entries can exist before their holders are
    // filled, so the views get a wait of their own.
    ASSERT_TRUE(Pump([&] { return lobby->IsLobbyCellsReady() && lobby->CellViews().size() == 6; }))
        << "each holder filled with the package's cell content";
    ASSERT_TRUE(Pump([&] { return !container->IsShowing(); })) << "the refresh ended the showing";
    EXPECT_EQ(lobby->TreeClimbLobbyTitle(), "Winter Tree");
    EXPECT_FALSE(lobby->EndGoalScore().empty());

    // Back to the menu, then the first lobby over the same tree.
    ASSERT_TRUE(Pump([&] { return !container->IsTransitioning(); }));
    lobby->NavigateBack();
    // The top of the stack can be null, so it is tested before its transition is read.
    ASSERT_TRUE(Pump([&] { return stack.Current() != container && stack.Current() && !stack.Current()->IsTransitioning(); }));
    auto* first = Zidavo::Client::TreeClimbLobbyViewModel::Find();
    ASSERT_NE(first, nullptr);
    KivoGUI::KivoApplication::StartApplicationRoutine(lobbies.Show(false, TreeClimbEntryMethod::Push, true));
    ASSERT_TRUE(Pump([&] { return stack.Current() == first; }));
    // Being on top is not enough: the cells are rebuilt on activation, so the wait covers both the
    // active state and the count of six.
    ASSERT_TRUE(Pump([&] { return first->IsActiveAndEnabled() && first->TreeClimbLobbyCellsData().size() == 6u; }))
        << "rebuilt as it became active";
    // The front cell's 20 stands above the 15, 12, 10 and 5 named for the second lobby.
    EXPECT_EQ(first->TreeClimbLobbyCellsData().front().Score, 20);
}

}  // namespace
