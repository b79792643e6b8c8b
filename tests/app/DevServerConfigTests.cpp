// The assembled client against the developer server's configuration side
// (the feature manifest and the remote settings) beside the account fake on
// the loopback server, signed in as a new guest: a feature the server rolls
// out creates its gated manager and a bare road creates none; the settings of
// "config" reach ConfigManager, a changed one included; an experiment
// variable of a developer run reaches its switch, which the server's feature
// still gates.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "accounts/AuthenticationManager.h"
#include "analytics/ExperimentService.h"
#include "analytics/FeatureActivation.h"
#include "app/ClientSeams.h"
#include "app/WakeUpClient.h"
#include "competition/wagering/PVPWageringManager.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "games/lobby/GameCellServices.h"
#include "games/ports/GamesFeaturePorts.h"
#include "core/config/ServerUrls.h"
#include "core/logging/EngineLogger.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "devserver/AccountServerFake.h"
#include "devserver/ConfigServerFake.h"
#include "devserver/LoopbackGameServer.h"
#include "engine/World.h"
#include "events/scratchers/ScratchersV2Manager.h"
#include "core/events/DomainEvents.h"
#include "events/scratchers/ScratcherV2Lobby.h"
#include "events/scratchers/ScratchersVersion.h"
#include "ui/widgets/feedback/AchievementToastCommands.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "games/lobby/HeaderPorts.h"
#include "store/ports/StoreScreenPorts.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "services/accounts/UserService.h"
#include "services/config/ConfigManager.h"
#include "services/features/FeatureService.h"
#include "services/storage/LocalStorage.h"
#include "tests/app/ClientPump.h"
#include "tests/app/ClientReset.h"
#include "tests/app/ExecutableRun.h"
#include "tests/support/QuietWorld.h"

namespace {

using Duvevoze::Client::Services::ConfigManager;
using Duvevoze::Client::Services::FeatureService;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;

class DevServerConfigTest : public ::testing::Test {
protected:
    Dice::Testing::LoopbackGameServer server;
    Dice::Testing::AccountServerFake accounts;
    Dice::Testing::ConfigServerFake config;
    Dice::Testing::ScratchFolder data;
    std::unique_ptr<Engine::World> world;
    std::shared_ptr<Duvevoze::Common::ILoggerFactory> oldFactory = Duvevoze::Common::LogManager::Instance().Factory();

    void SetUp() override {
        server.SetHandler([this](const Dice::Testing::RecordedRequest& request) {
            if (auto reply = config.Handle(request)) return *reply;
            return accounts.Handle(request);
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
        Zidavo::Client::ServerUrls::SetLocalDevServerForThisRun("");
        if (oldFactory) Duvevoze::Common::LogManager::Instance().SetFactory(oldFactory);
        // The server's thread ends before the members its handlers read go.
        server.Stop();
    }

    // Wakes the client (with the developer run's experiment variables), in a
    // build of every feature's version, and signs in a new guest, whose
    // session open fetches the feature manifest; the player is then ready to
    // play, which starts the settings' download.
    void StartSignedIn(std::map<std::string, std::string> experiments = {}) {
        DiceTests::ResetClientState();
        Talvion::ExperimentService::SetDeveloperVariables(std::move(experiments));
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
        // What the login screen (the terminal's sign-in) does: the player is ready to play.
        CommonServiceFactory::GetService<Zidavo::Client::AuthenticationManager>().SetHasCompletedLogin(true);
        for (int i = 0; i < 3; ++i) world->Step(1.0f / 60);
    }
    bool Pump(const std::function<bool()>& done) {
        if (DiceTests::PumpInRealTime(*world, done)) return true;
        for (const auto& line : world->GetConsole().Lines()) ADD_FAILURE() << line.text;
        return false;
    }
    // The switch's evaluation, once it has one.
    template <class Switch>
    std::optional<bool> Evaluated() {
        EXPECT_TRUE(Pump([] {
            return CommonServiceFactory::ServiceExists<Switch>() &&
                   CommonServiceFactory::GetService<Switch>().IsFeatureEnabled().has_value();
        }));
        if (!CommonServiceFactory::ServiceExists<Switch>()) return std::nullopt;
        return CommonServiceFactory::GetService<Switch>().IsFeatureEnabled();
    }
};

TEST_F(DevServerConfigTest, ByDefaultEveryFeatureIsOnAndTheGatedManagerIsCreated) {
    ASSERT_NO_FATAL_FAILURE(StartSignedIn());
    for (const std::string& feature : Dice::Testing::ConfigServerFake::ClientFeatures())
        EXPECT_TRUE(FeatureService::Instance().HasFeature(feature)) << feature;
    ASSERT_TRUE(Pump([] { return CommonServiceFactory::ServiceExists<Zidavo::Client::EndGameManager>(); }));
    EXPECT_EQ(server.RequestsTo("config/features").size(), 1u);
}

TEST_F(DevServerConfigTest, OnABareRoadTheGatedManagerStaysAway) {
    ASSERT_EQ(config.ApplyOption("--features", "none"), std::nullopt);
    ASSERT_NO_FATAL_FAILURE(StartSignedIn());
    for (const std::string& feature : Dice::Testing::ConfigServerFake::ClientFeatures())
        EXPECT_FALSE(FeatureService::Instance().HasFeature(feature)) << feature;
    for (int i = 0; i < 10; ++i) world->Step(1.0f / 60);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<Zidavo::Client::EndGameManager>());
}

TEST_F(DevServerConfigTest, TheNamedFeaturesAloneAreOn) {
    ASSERT_EQ(config.ApplyOption("--features", "EndOfGameOverlay,Maze"), std::nullopt);
    ASSERT_NO_FATAL_FAILURE(StartSignedIn());
    EXPECT_TRUE(FeatureService::Instance().HasFeature("EndOfGameOverlay"));
    EXPECT_TRUE(FeatureService::Instance().HasFeature("Maze"));
    EXPECT_FALSE(FeatureService::Instance().HasFeature("TreeClimb"));
    ASSERT_TRUE(Pump([] { return CommonServiceFactory::ServiceExists<Zidavo::Client::EndGameManager>(); }));
}

TEST_F(DevServerConfigTest, TheServersSettingsReachConfigManagerAfterTheFirstDownload) {
    ASSERT_EQ(config.ApplyOption("--setting", "ab_iap_selected_index=1"), std::nullopt);
    ASSERT_EQ(config.ApplyOption("--setting", "ranked_play_enabled=false"), std::nullopt);
    ASSERT_EQ(config.ApplyOption("--setting", "pvp_turns_to_show_ads=2, 4,6"), std::nullopt);
    ASSERT_NO_FATAL_FAILURE(StartSignedIn());
    ASSERT_TRUE(Pump([] {
        return CommonServiceFactory::ServiceExists<ConfigManager>() &&
               CommonServiceFactory::GetService<ConfigManager>().HasSettings();
    }));
    const auto& settings = CommonServiceFactory::GetService<ConfigManager>();
    EXPECT_EQ(settings.IapInitialSelectedIndex(), 1);
    EXPECT_FALSE(settings.RankedPlayEnabled());
    EXPECT_EQ(settings.TurnsToShowAdsForPvp(), (std::vector<int>{2, 4, 6}));
    // The rest of the server's table: the values the client assumes without it.
    EXPECT_TRUE(settings.TournamentSeasonsEnabled());
    EXPECT_EQ(settings.MaxBonusRollVideosUse(), 3);
    EXPECT_EQ(settings.PushPromptsCooldownInterval(), 129600);
    EXPECT_EQ(settings.PassedBuddyToastCoolDown(), 20);
    EXPECT_EQ(settings.FeaturesMainMenuOrder(), ConfigManager::DefaultMainMenuOrder());
    EXPECT_EQ(server.RequestsTo("config").size(), 1u);
}

TEST_F(DevServerConfigTest, AnExperimentVariableOfADeveloperRunReachesItsSwitch) {
    ASSERT_NO_FATAL_FAILURE(StartSignedIn({{"IsPvPWageringEnabled", "true"}, {"IsScratchersV2Enabled", "TRUE"}}));
    EXPECT_EQ(Evaluated<Talvion::PvPWageringActivation>(), true);
    EXPECT_EQ(Evaluated<Talvion::ScratchersV2Activation>(), true);
    // The second version's manager comes with its feature, reads its first page and follows the switch.
    using Zidavo::Client::ScratchersV2Manager;
    ASSERT_TRUE(Pump([] {
        auto* manager = CommonServiceFactory::FindService<ScratchersV2Manager>();
        return manager && !manager->IsRefreshing() && manager->IsScratchersV2Enabled();
    }));
    EXPECT_EQ(CommonServiceFactory::GetService<ScratchersV2Manager>().FormattedScratchersCount(), "0");
    EXPECT_EQ(server.RequestsTo("me/scratchers/v2/").size(), 1u);
}

// With the switch on, the first version's callers take the second version:
// the games' refresh port asks the server for the second version's first page
// and opens the second version's lobby (this server holds no card of either
// version), the storefronts report the second version, and the header's port
// reads the switch.
TEST_F(DevServerConfigTest, WithTheSwitchOnTheFirstVersionsCallersTakeTheSecondVersion) {
    ASSERT_NO_FATAL_FAILURE(StartSignedIn({{"IsScratchersV2Enabled", "true"}}));
    using namespace Zidavo::Client;
    ASSERT_TRUE(Pump([] {
        auto* manager = ScratchersV2InUse();
        return manager && !manager->IsRefreshing();
    }));
    EXPECT_EQ(CommonServiceFactory::GetService<IHeaderScratchers>().IsV2Enabled(), std::optional<bool>(true));
    EXPECT_TRUE(CommonServiceFactory::GetService<IStoreScratchers>().IsScratchersV2Enabled());
    auto& refresh = CommonServiceFactory::GetService<IScratchersRefresh>();
    const size_t pages = server.RequestsTo("me/scratchers/v2/").size();
    refresh.UpdateScratchers();
    ASSERT_TRUE(Pump([&] { return server.RequestsTo("me/scratchers/v2/").size() == pages + 1; }))
        << "the refresh asks for the second version's first page";
    EXPECT_EQ(refresh.ScratchersCount(), ScratchersV2InUse()->ScratchersCount());
    refresh.PresentScratcher();
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    ASSERT_TRUE(Pump([&] {
        auto* lobby = dynamic_cast<ScratcherV2Lobby*>(stack.Current());
        return lobby && !lobby->IsTransitioning();
    })) << "the second version's lobby is on top";
    auto* lobby = dynamic_cast<ScratcherV2Lobby*>(stack.Current());
    lobby->Dismiss();
    ASSERT_TRUE(Pump([&] { return stack.Current() != lobby && !lobby->IsTransitioning(); }));

    // Cards bought in the store, toasted: the toast's scratch button opens the
    // lobby on them, its redeem-all button saying so.
    Duvevoze::Zidavo::Common::ScratchersV2::ScratcherObtainedEvent bought;
    bought.Scratchers = RecordModel::MakeList<std::shared_ptr<Duvevoze::Zidavo::Common::ScratchersV2::ScratcherDto>>();
    for (const char* id : {"bought-1", "bought-2"}) {
        auto card = std::make_shared<Duvevoze::Zidavo::Common::ScratchersV2::ScratcherDto>();
        card->Id = id;
        card->PrizeBoxTypeId = "Super";
        bought.Scratchers->push_back(card);
    }
    bought.FromStore = true;
    Duvevoze::Client::Services::DomainEvents::Raise(bought);
    CommonServiceFactory::GetService<IAchievementToastCommands>().Scratch();
    ASSERT_TRUE(Pump([&] {
        auto* opened = dynamic_cast<ScratcherV2Lobby*>(stack.Current());
        return opened && !opened->IsTransitioning() && !opened->IsFilling();
    })) << "the toast opens the lobby";
    EXPECT_EQ(lobby->DisplayedScratchers().size(), 2u);
    EXPECT_EQ(lobby->RedeemButtonText(), "Redeem Bought");
}

TEST_F(DevServerConfigTest, WithoutTheVariableOrWithoutTheServersFeatureTheSwitchStaysOff) {
    ASSERT_EQ(config.ApplyOption("--features", "PvPWagering"), std::nullopt);
    ASSERT_NO_FATAL_FAILURE(StartSignedIn({{"IsScratchersV2Enabled", "true"}, {"IsPvPWageringEnabled", "not a word"}}));
    EXPECT_EQ(Evaluated<Talvion::PvPWageringActivation>(), false) << "a value that is no boolean keeps the default";
    EXPECT_EQ(Evaluated<Talvion::ScratchersV2Activation>(), false) << "the server does not roll ScratchersV2 out";
}

// The wagering manager comes with its feature (on by default) and installs
// the games manager's, the game cells' and the legacy board's ports; its art
// comes with its scene.
TEST_F(DevServerConfigTest, TheWageringManagerComesWithItsFeatureAndInstallsItsSeams) {
    ASSERT_NO_FATAL_FAILURE(StartSignedIn({{"IsPvPWageringEnabled", "true"}}));
    ASSERT_TRUE(Pump([] { return CommonServiceFactory::ServiceExists<Zidavo::Client::PVPWageringManager>(); }));
    for (const char* name : {"IPvPWageringManager", "ICellWagering", "IPvpWageringBoard", "ICellWageringAssets", "IProgressWagering"}) {
        const auto& seams = Zidavo::Client::ClientSeams();
        const auto row = std::find_if(seams.begin(), seams.end(), [&](const Zidavo::Client::ClientSeam& s) { return s.Name == name; });
        ASSERT_NE(row, seams.end()) << name;
        EXPECT_TRUE(row->HasInstaller()) << name;
        EXPECT_EQ(row->Measure(), Zidavo::Client::SeamState::Installed) << name;
    }
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IPvPWageringManager>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::ICellWagering>());
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IPvpWageringBoard>());
}

}  // namespace
