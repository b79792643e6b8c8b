// The ports the assembled client implements itself over the features above
// the layers that read them: the end-of-turn overlay's promotion switches,
// the main lobby's push gate and the settings' diagnostics link.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "accounts/screens/LoginViewModel.h"
#include "accounts/screens/SettingsPorts.h"
#include "app/DiagnosticsLink.h"
#include "app/WakeUpClient.h"
#include "competition/ranked/RankedPlayManager.h"
#include "competition/towers/TowersManager.h"
#include "competition/tournaments/TournamentManager.h"
#include "core/config/AppConfig.h"
#include "core/config/ClientVersion.h"
#include "core/config/FeatureGate.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "events/scratchers/ScratcherViewModel.h"
#include "gameplay/endofturn/EndOfTurnPromotions.h"
#include "gameplay/legacy/NoAlternateTurnsGameBoardViewModel.h"
#include "games/lobby/MainMenuViewModel.h"
#include "services/features/FeatureService.h"
#include "social/suggested/SuggestedUsersManager.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace AppTests {
namespace {

using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::Bootstrap;
using Zidavo::Client::SceneLoader;

class AssembledClientPorts : public ::testing::Test {
protected:
    AssembledClientPorts() {
        KivoGUI::KivoApplication::ResetForNewWorld();
        SceneLoader::ResetForTests();
        Bootstrap::ResetForTests();
        Zidavo::Client::StartClient(world);
        EXPECT_TRUE(Zidavo::Client::StepUntilAwake(world));
    }
    ~AssembledClientPorts() override {
        world.Shutdown();
        SceneLoader::ResetForTests();
        Bootstrap::ResetForTests();
        Zidavo::Client::AppConfig::ResetForTests();
    }
    void Step(int frames) { DiceTests::StepFrames(world, frames, 1.0f / 60); }
    template <class T>
    T& Inactive(const std::string& name) {
        Engine::World::BuildScope scope(world);
        Engine::GameObject& object = world.CreateObject(name);
        object.SetActive(false);
        return object.AddComponent<T>();
    }

    Engine::World world;
};

// With nothing to promote every switch is off, and each manager's notice
// reaches the overlay's listener as the manager sent it.
TEST_F(AssembledClientPorts, ThePromotionSwitchesReadTheFeatureManagersAndPassOnTheirNotices) {
    using namespace Zidavo::Client;
    Step(10);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<IEndOfTurnPromotions>());
    auto& promotions = CommonServiceFactory::GetService<IEndOfTurnPromotions>();
    EXPECT_FALSE(promotions.AnyTowerCanPlay());
    EXPECT_FALSE(promotions.RankedHasFreeAnte());
    EXPECT_FALSE(promotions.HasFreeDailyTournament());
    EXPECT_FALSE(promotions.HasMatchOfTheDayUser());
    EXPECT_FALSE(promotions.HasNonPromotedUsers());

    std::vector<std::string> heard;
    Engine::Subscription listening =
        promotions.ListenOnPropertyChanged([&](const std::string& notice) { heard.push_back(notice); });
    CommonServiceFactory::GetService<TowersManager>().RaisePropertyChanged("Towers");
    CommonServiceFactory::GetService<RankedPlayManager>().RaisePropertyChanged("SeasonsUpdated");
    CommonServiceFactory::GetService<TournamentManager>().RaisePropertyChanged("Tournaments");
    CommonServiceFactory::GetService<SuggestedUsersManager>().RaisePropertyChanged("MatchOfTheDayUser");
    CommonServiceFactory::GetService<SuggestedUsersManager>().RaisePropertyChanged("SuggestedUsers");
    EXPECT_EQ(heard, (std::vector<std::string>{"Towers", "SeasonsUpdated", "Tournaments", "MatchOfTheDayUser", "SuggestedUsers"}));
    listening.Cancel();
    CommonServiceFactory::GetService<TowersManager>().RaisePropertyChanged("Towers");
    EXPECT_EQ(heard.size(), 5u) << "a listener that ended hears nothing more";
}

// "DiceUXV5" on and the main lobby on top: a board, the login screen, the
// tutorial and the scratcher card may go over it, nothing else; off, or with
// another screen on top, every push passes the gate.
TEST_F(AssembledClientPorts, TheMainLobbysGateLetsOnlyBoardsLoginTutorialAndScratchersOver) {
    using namespace Zidavo::Client;
    const auto& gate = KivoGUI::RootViewStack::Environment().AllowsPushOver;
    ASSERT_TRUE(static_cast<bool>(gate));
    auto& lobby = Inactive<MainLobbyViewModel>("MainLobby");
    if (!CommonServiceFactory::ServiceExists<MainLobbyViewModel>()) lobby.OnLoaded();
    auto* top = &CommonServiceFactory::GetService<MainLobbyViewModel>();
    auto& other = Inactive<KivoGUI::ViewModel>("Store");
    auto& board = Inactive<NoAlternateTurnsGameBoardViewModel>("Board");
    auto& login = Inactive<LoginViewModel>("Login");
    auto& scratcher = Inactive<ScratcherViewModel>("Scratcher");
    auto& features = Duvevoze::Client::Services::FeatureService::Instance();

    EXPECT_TRUE(gate(top, &other)) << "the gate is open while the feature is off";
    // The feature asks for a later client than this build.
    features.SetFeatureVersions({{"DiceUXV5", Duvevoze::Common::ClientVersion(4, 0, 0)}});
    features.SetFeature("DiceUXV5");
    ASSERT_TRUE(Duvevoze::Client::Services::FeatureGate::IsOn("DiceUXV5"));
    EXPECT_FALSE(gate(top, &other));
    EXPECT_FALSE(gate(top, nullptr));
    EXPECT_TRUE(gate(top, &board));
    EXPECT_TRUE(gate(top, &login));
    EXPECT_TRUE(gate(top, &scratcher));
    EXPECT_TRUE(gate(&other, &other)) << "another screen on top";
}

// The link opens once and answers its address again; the port taken by
// another link is a failure with the system's reason.
TEST_F(AssembledClientPorts, TheDiagnosticsLinkOpensOnceOnTheLoopback) {
    using Zidavo::Client::DiagnosticsLink;
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::ISettingsDiagnostics>());
    DiagnosticsLink link(0);
    EXPECT_EQ(link.Open(), "127.0.0.1");
    ASSERT_TRUE(link.IsOpen());
    EXPECT_NE(link.Port(), 0);
    EXPECT_EQ(link.Open(), "127.0.0.1");
    DiagnosticsLink second(link.Port());
    EXPECT_THROW(second.Open(), std::runtime_error);
    EXPECT_FALSE(second.IsOpen());
}

}  // namespace
}  // namespace AppTests
