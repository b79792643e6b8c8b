// The lobby and sub-menu screens of the assembled client, each with its own
// header placed in its scene: the lobby screens a lobby header that is not
// the main menu's, the sub-menu screens the lighter one; each header's counts
// follow the inventory (and the maze coins the balance), and the registry
// keeps the main menu's header.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/MazeScreenWiring.h"
#include "app/WageringScreens.h"
#include "competition/tournaments/TournamentLobbyViewModel.h"
#include "competition/towers/EventsDMSViewmodel.h"
#include "competition/wagering/WageringLobbyViewModel.h"
#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "events/maze/MazeScreen.h"
#include "events/weekly/WeeklyChallengeScreens.h"
#include "games/lobby/HeaderView.h"
#include "games/lobby/HeaderViewModel.h"
#include "games/lobby/SubMenuHeaderView.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Graphic.h"
#include "ui/framework/bindings/BoundParts.h"
#include "ui/framework/commands/GestureBindings.h"
#include "records/economy/InventoryHoldings.h"
#include "records/economy/PurchaseEvents.h"
#include "services/economy/InventoryService.h"
#include "tests/app/WokenClient.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::HeaderViewModel;
using Zidavo::Client::SubMenuHeaderViewModel;

using ScreenHeadersWiring = DiceTests::WokenClient;

enum class HeaderKind { Lobby, SubMenu };

struct ScreenCase {
    const char* Screen;
    std::function<KivoGUI::ViewModel*(const Engine::World&)> Find;
    HeaderKind Kind;
};

template <class T>
KivoGUI::ViewModel* Placed(const Engine::World& world) {
    return world.FindObjectOfType<T>(true);
}

TEST_F(ScreenHeadersWiring, EachLobbyAndSubMenuScreenCarriesItsOwnHeader) {
    using namespace Zidavo::Client;
    const ScreenCase cases[] = {
        {"tournament lobby", Placed<TournamentLobbyViewModel>, HeaderKind::Lobby},
        {"wagering lobby", Placed<WageringLobbyViewModel>, HeaderKind::Lobby},
        {"towers lobby", Placed<EventsDMSViewmodel>, HeaderKind::Lobby},
        {"weekly challenge lobby", Placed<WeeklyChallengeLobbyViewModel>, HeaderKind::SubMenu},
        {"maze", Placed<MazeViewModel>, HeaderKind::SubMenu},
    };
    Engine::World& world = World();
    const auto allPlaced = [&] {
        for (const ScreenCase& c : cases)
            if (!c.Find(world)) return false;
        return true;
    };
    for (int i = 0; i < 600 && !allPlaced(); ++i) world.Step(1.0f / 60);
    // The two feature-gated scenes load once the server switches their
    // features on; here they are loaded by hand.
    for (const char* gated : {PvPWageringLobbySceneName, MazeScreenSceneName})
        world.LoadScene(gated, Engine::LoadSceneMode::Additive);
    for (int i = 0; i < 2; ++i) world.Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<HeaderViewModel>());
    const HeaderViewModel& main = CommonServiceFactory::GetService<HeaderViewModel>();
    EXPECT_TRUE(main._isOnMainMenu) << "the registry keeps the main menu's header";

    // Each header starts with its screen: all of them shown at once here.
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.Screen);
        KivoGUI::ViewModel* screen = c.Find(world);
        ASSERT_NE(screen, nullptr) << "the screen's scene is loaded";
        screen->GetGameObject().SetActive(true);
    }
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    auto holding = std::make_shared<Duvevoze::Client::Services::Inventory>();
    holding->Create(HeaderViewModel::BonusRollKey)->Quantity = 7;
    holding->Create(HeaderViewModel::DiamondKey)->Quantity = 25;
    Duvevoze::Client::Services::InventoryService::Instance().SetInventory(holding);
    CurrencyBalanceChangedEvent balance;
    balance.CoinsBalance = 20;
    Duvevoze::Client::Services::DomainEvents::Raise(balance);

    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.Screen);
        const KivoGUI::ViewModel& screen = *c.Find(world);
        HeaderViewModel* lobby = ScreenHeader(screen);
        SubMenuHeaderViewModel* subMenu = ScreenSubMenuHeader(screen);
        if (c.Kind == HeaderKind::Lobby) {
            ASSERT_NE(lobby, nullptr);
            EXPECT_EQ(subMenu, nullptr);
            EXPECT_NE(lobby, &main);
            EXPECT_FALSE(lobby->_isOnMainMenu);
            EXPECT_FALSE(lobby->ShowAwardsButton() || lobby->ShowStatsButton() || lobby->ShowSaleBanner());
            EXPECT_EQ(lobby->BonusRolls(), 7);
            EXPECT_EQ(lobby->Diamonds(), 25);
        } else {
            ASSERT_NE(subMenu, nullptr);
            EXPECT_EQ(lobby, nullptr);
            EXPECT_EQ(subMenu->BonusRolls(), 7);
            EXPECT_EQ(subMenu->Diamonds(), 25);
            EXPECT_EQ(subMenu->MazeCoins(), 20);
        }
    }
}

bool Shown(const HeaderViewModel& header, const std::string& name) {
    for (const auto& button : Zidavo::Client::HeaderButtonsShown(header))
        if (button.Name == name) return true;
    return false;
}

// The bar shows what its flags say, in every header (the main menu's offers
// awards, stats and the Google sign-in, a lobby screen's none of them); the
// counts show the inventory; a tap on a shown button runs its command.
TEST_F(ScreenHeadersWiring, EachHeadersBarShowsTheButtonsItsFlagsAllowAndATapRunsTheirCommand) {
    using namespace Zidavo::Client;
    Engine::World& world = World();
    for (int i = 0; i < 600 && !world.FindObjectOfType<TournamentLobbyViewModel>(true); ++i) world.Step(1.0f / 60);
    auto* tournaments = world.FindObjectOfType<TournamentLobbyViewModel>(true);
    ASSERT_NE(tournaments, nullptr);
    tournaments->GetGameObject().SetActive(true);
    auto holding = std::make_shared<Duvevoze::Client::Services::Inventory>();
    holding->Create(HeaderViewModel::BonusRollKey)->Quantity = 7;
    Duvevoze::Client::Services::InventoryService::Instance().SetInventory(holding);
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);

    HeaderViewModel& main = CommonServiceFactory::GetService<HeaderViewModel>();
    HeaderViewModel* lobby = ScreenHeader(*tournaments);
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(main.ShowAwardsButton() && main.ShowStatsButton() && main.OfferGooglePlayLogin());
    EXPECT_FALSE(lobby->ShowAwardsButton() || lobby->ShowStatsButton() || lobby->OfferGooglePlayLogin());
    struct Button {
        const char* Name;
        bool (HeaderViewModel::*Flag)() const;
    };
    const Button buttons[] = {
        {"BackButton", &HeaderViewModel::CanNavigateBack},
        {"AwardsButton", &HeaderViewModel::ShowAwardsButton},
        {"StatsButton", &HeaderViewModel::ShowStatsButton},
        {"GooglePlayLoginButton", &HeaderViewModel::OfferGooglePlayLogin},
        {"GooglePlayLeaderboardButton", &HeaderViewModel::OfferGooglePlayLeaderboard},
        {"OverflowMenuButton", &HeaderViewModel::ShowOverflowMenuButton},
    };
    for (HeaderViewModel* header : {&main, lobby}) {
        SCOPED_TRACE(header->_isOnMainMenu ? "main menu" : "tournament lobby");
        for (const Button& button : buttons) EXPECT_EQ(Shown(*header, button.Name), (header->*button.Flag)()) << button.Name;
        EXPECT_TRUE(Shown(*header, "StoreButton")) << "the counts' store button, on every header";
        const Engine::GameObject* count = header->GetGameObject().Find("BonusRolls/Count");
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->GetComponent<Engine::UI::Text>()->GetText(), "7");
    }

    // A lobby screen's header has no sale banner: "Get More" stands under its
    // bonus rolls. Its badge shows the level read so far (none yet: 0) with
    // the client's bronze title.
    EXPECT_EQ(KivoGUI::BoundPartText(lobby->GetGameObject(), "BonusRolls/BonusRollsMainHeaderLabel"), "Get More");
    const Engine::GameObject* level = lobby->GetGameObject().Find("PlayerBadge/ShowLevel/Shown");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->ActiveInHierarchy());
    EXPECT_EQ(KivoGUI::BoundPartText(*level, "Level"), std::to_string(lobby->Level()));
    const Engine::GameObject* title = level->Find("BadgeTitleColor");
    ASSERT_NE(title, nullptr);
    const Engine::Color bronze{0.80f, 0.50f, 0.20f, 1.0f};
    if (lobby->Level() <= 10) EXPECT_EQ(title->GetComponent<Engine::UI::Image>()->GetColor(), bronze);
    EXPECT_FALSE(lobby->GetGameObject().Find("PlayerBadge/PlayerVanityFrame") == nullptr);

    // The lobby's overflow button opens its own menu.
    ASSERT_FALSE(lobby->CurrentViewTransitioning());
    const bool wasOpen = lobby->IsOverflowMenuVisible();
    for (const auto& button : HeaderButtonsShown(*lobby))
        if (button.Name == "OverflowMenuButton") {
            Engine::UI::PointerEventData tap;
            button.Tap->OnPointerClick(tap);
        }
    EXPECT_NE(lobby->IsOverflowMenuVisible(), wasOpen);
}

}  // namespace
