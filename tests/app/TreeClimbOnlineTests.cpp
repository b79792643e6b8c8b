// The assembled client against the developer server's tree climb on the
// loopback server, signed in as a new guest: the feature's manager is made,
// fetches the account's tree, and a score the server moves past two
// milestones has both claimed once and credited on the server and on the
// device.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "accounts/AuthenticationManager.h"
#include "app/TreeClimbBoardScreens.h"
#include "app/WakeUpClient.h"
#include "core/commands/CommandRegistry.h"
#include "core/config/ServerUrls.h"
#include "core/logging/EngineLogger.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "devserver/AccountServerFake.h"
#include "devserver/ConfigServerFake.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/GameServerFake.h"
#include "devserver/LoopbackGameServer.h"
#include "devserver/TreeClimbServerFake.h"
#include "engine/World.h"
#include "events/treeclimb/TreeClimbConsequenceViewModel.h"
#include "events/treeclimb/TreeClimbManager.h"
#include "gameplay/legacy/BaseGameBoardViewModel.h"
#include "gameplay/legacy/LegacyBoardSlots.h"
#include "games/store/GamesManager.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "gameplay/ports/ISignedInUser.h"
#include "services/accounts/UserService.h"
#include "services/economy/InventoryService.h"
#include "services/features/FeatureService.h"
#include "services/storage/LocalStorage.h"
#include "tests/app/ClientPump.h"
#include "tests/app/ClientReset.h"
#include "tests/app/ExecutableRun.h"
#include "tests/support/QuietWorld.h"

namespace {

using Duvevoze::Client::Services::FeatureService;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::TreeClimbManager;

class TreeClimbOnline : public ::testing::Test {
protected:
    Dice::Testing::LoopbackGameServer server;
    Dice::Testing::AccountServerFake accounts;
    Dice::Testing::ConfigServerFake config;
    Dice::Testing::GameServerFake games{server, accounts};
    Dice::Testing::EconomyServerFake economy{server, accounts, &games};
    Dice::Testing::TreeClimbServerFake treeClimb{accounts, games, economy};
    Dice::Testing::ScratchFolder data;
    std::unique_ptr<Engine::World> world;
    std::shared_ptr<Duvevoze::Common::ILoggerFactory> oldFactory = Duvevoze::Common::LogManager::Instance().Factory();

    void SetUp() override {
        economy.UseDeveloperDefaults();
        treeClimb.AddToEconomy();
        server.SetHandler([this](const Dice::Testing::RecordedRequest& request) {
            if (auto reply = config.Handle(request)) return *reply;
            if (auto reply = treeClimb.Handle(request)) return *reply;
            return economy.Handle(request);
        });
        Zidavo::Client::ServerUrls::SetLocalDevServerForThisRun(server.BaseUrl());
        Duvevoze::Common::LogManager::Instance().SetFactory(std::make_shared<Zidavo::Client::EngineLoggerFactory>());
    }
    void TearDown() override {
        if (world) {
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
    // Wakes the client in a build of every feature's version and signs in a
    // new guest, who is then ready to play.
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
            created = true;
        });
        ASSERT_TRUE(Pump([&] { return created && FeatureService::Instance().HasRefreshed(); }));
        CommonServiceFactory::GetService<Zidavo::Client::AuthenticationManager>().SetHasCompletedLogin(true);
    }
    bool Pump(const std::function<bool()>& done) {
        if (DiceTests::PumpInRealTime(*world, done)) return true;
        for (const auto& line : world->GetConsole().Lines()) ADD_FAILURE() << line.text;
        return false;
    }
    static TreeClimbManager* Manager() {
        return CommonServiceFactory::FindService<TreeClimbManager>();
    }
    static int32_t Held(const std::string& key) {
        const auto inventory = Duvevoze::Client::Services::InventoryService::Instance().Inventory();
        return inventory ? inventory->GetQuantity(key) : -1;
    }
};

TEST_F(TreeClimbOnline, TheManagerFetchesTheAccountsTreeAndClaimsTheMilestonesTheScoreReached) {
    ASSERT_NO_FATAL_FAILURE(StartSignedIn());
    ASSERT_TRUE(Pump([] { return Manager() && Manager()->HasCurrentTreeClimb(); }));
    TreeClimbManager& manager = *Manager();
    EXPECT_EQ(manager.CurrentTreeName(), "Winter Tree");
    EXPECT_TRUE(manager.IsInNormalPeriod());
    EXPECT_TRUE(manager.FreeGameAvailable());
    EXPECT_EQ(manager.PaidGameCost(), 5);
    ASSERT_TRUE(Pump([] { return Held("BonusRoll") >= 0; })) << "the inventory arrives";
    const int32_t rolls = Held("BonusRoll");
    const auto me = Zidavo::Client::SignedInUserId();
    ASSERT_TRUE(me);

    // The developer command moves the server's score to 10: the refresh claims the milestones at 5 and 10.
    ASSERT_TRUE(Duvevoze::Common::CommandRegistry::Instance().Execute("setScoreTc 10 0"));
    ASSERT_TRUE(Pump([&] { return treeClimb.StateOf(*me).Score == 10; }));
    manager.RefreshCurrentTreeClimb();
    ASSERT_TRUE(Pump([&] { return treeClimb.StateOf(*me).Claimed.size() == 2 && manager.PendingRewards() == 0; }));
    EXPECT_EQ(treeClimb.StateOf(*me).Claimed, (std::set<std::string>{"fixed-10", "fixed-5"}));
    ASSERT_TRUE(Pump([&] { return Held("BonusRoll") == rolls + 5; })) << "the milestone at 5 credits 5 bonus rolls on the device";
    EXPECT_EQ(economy.Holding(*me, "BonusRoll"), rolls + 5);
    EXPECT_EQ(economy.Holding(*me, "ZizizevEdud"), 10 + 10) << "the milestone at 10, once";
    ASSERT_TRUE(Pump([&] { return manager.CurrentTreeClimb()->FixedRewards->at(1)->Claimed; }));
    EXPECT_FALSE(manager.HasScoreReachedUnclaimedReward());
}


// On the legacy board a free tree-climb game opens on the tree-climb board,
// the developer command plays it to its end against the house opponent, and
// the game, ended in Finalizing, brings the results screen with the result
// pending.
TEST_F(TreeClimbOnline, AFreeGameOnTheLegacyBoardIsPlayedToItsEndAndItsResultsArePending) {
    ASSERT_NO_FATAL_FAILURE(StartSignedIn());
    ASSERT_TRUE(Pump([] { return Manager() && Manager()->HasCurrentTreeClimb(); }));
    auto& gamesManager = CommonServiceFactory::GetService<Zidavo::Client::GamesManager>();
    gamesManager.SetSelectedGameBoardMode(Zidavo::Client::GamesManager::GameboardMode::legacyGameboard);
    auto& views = CommonServiceFactory::GetService<KivoGUI::Views>();
    if (!views.GetNamed(TreeClimbManager::ConsequenceViewName))
        world->LoadScene(Zidavo::Client::TreeClimbScreensSceneName, Engine::LoadSceneMode::Additive);
    ASSERT_TRUE(Pump([&] { return views.GetNamed(TreeClimbManager::ConsequenceViewName) != nullptr; }));
    auto* results = dynamic_cast<Zidavo::Client::TreeClimbConsequenceViewModel*>(views.GetNamed(TreeClimbManager::ConsequenceViewName));
    ASSERT_NE(results, nullptr);

    // A fresh install's first screen, the tutorial's offer, may still be
    // coming in after the sign-in (a second's segue; the sign-in and the tree
    // take frames of their own), and no board is pushed over a screen in its
    // segue: the entry's answer would find no board to open. A player starts
    // the game from a screen at rest. (Signed in, the offer comes no more.)
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    ASSERT_TRUE(Pump([&] { return stack.Current() && !stack.Current()->IsTransitioningInHierarchy(); }))
        << "the screen on top comes to rest";
    Manager()->StartTreeClimbGame();
    Zidavo::Client::BaseGameBoardViewModel* board = nullptr;
    ASSERT_TRUE(Pump([&] {
        board = Zidavo::Client::FindLegacyBoard(Zidavo::Client::LegacyBoardKind::TreeClimb);
        return board && board->GetGame() && stack.Current() == board && !board->IsTransitioning();
    })) << "the tree-climb board shows the new game" << [&] {
        // What stood in the way, should it not come.
        auto* top = stack.Current();
        return std::string("; on top: ") + (top ? typeid(*top).name() : "nothing") +
               (top && top->IsTransitioningInHierarchy() ? " (in its segue)" : "") + "; board: " +
               (board ? (board->GetGame() ? "with a game" : "without a game") : "none") +
               (Manager() && Manager()->IsGameStartPending() ? "; the entry is unanswered" : "");
    }();
    EXPECT_EQ(board->GetGame()->GameMode, Duvevoze::Common::GameMode::TreeClimb);

    ASSERT_TRUE(Duvevoze::Common::CommandRegistry::Instance().Execute("AutoplayTc"));
    ASSERT_TRUE(Pump([&] { return stack.Current() == results; })) << "the game ended and its results came";
    EXPECT_TRUE(results->ResultsPending());
    EXPECT_EQ(results->GameOutcomeText(), "You Scored");
    ASSERT_TRUE(Manager()->FinishedGame());
    EXPECT_EQ(Manager()->FinishedGame()->Status, Duvevoze::Common::GameStatus::Finalizing);
    EXPECT_GT(results->Score(), 0);
    EXPECT_EQ(results->EventName(), "Winter Tree");
}

}  // namespace
