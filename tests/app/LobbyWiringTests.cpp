// The assembled client's lobby cells: the cell template is registered before
// the scenes load, so a list made in the woken client shows each of the games
// manager's summaries through a game cell, on the shared images and the
// English texts the client installed.
#include <gtest/gtest.h>

#include "app/terminal/GameCellRowWords.h"
#include "content/images/StaticImages.h"
#include "content/textures/DynamicImages.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Assets.h"
#include "games/lobby/GameCellTemplate.h"
#include "games/lobby/LobbyPanels.h"
#include "games/lobby/MainMenuCellsOrderingManager.h"
#include "games/lobby/MainMenuScene.h"
#include "ui/framework/views/Views.h"
#include "games/lobby/HeaderPorts.h"
#include "games/store/GamesManager.h"
#include "platform/ads/BannerAdContainer.h"
#include "records/game/GameReplies.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "tests/app/WokenClient.h"
#include "ui/widgets/scrolling/LobbyScroller.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;

using LobbyWiring = DiceTests::WokenClient;

TEST_F(LobbyWiring, AListInTheWokenClientShowsEachSummaryThroughACell) {
    Engine::World& world = World();
    auto& list = Zidavo::Client::AddGameCellList(world, "Lobby");
    auto summary = std::make_shared<Duvevoze::Zidavo::Common::GameInfoDto>();
    summary->GameId = "g1";
    summary->OpponentName = "Searching...";
    summary->Status = Duvevoze::Common::GameStatus::Searching;
    world.Step(1.0f / 60);
    list.SetGames({summary});
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    const auto cells = list.Cells();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0]->GameInfo(), summary) << "kept by reference";
    EXPECT_EQ(Zidavo::Client::GameCellList::TextOf(*cells[0], "LocalizedTurnString"), "Currently finding you an opponent");
    // The placeholder opponent's name becomes the localized searching text.
    EXPECT_EQ(Zidavo::Client::GameCellList::TextOf(*cells[0], "OpponentName"), "Searching...");
    EXPECT_FALSE(cells[0]->OpponentVanityFrame().IsNull()) << "the default frame of the shared images";
}

// The values views read when they bind have parts of their own in the cell
// template: the opponent flag (a local game's placeholder opponent counts, a
// server game still looking for one does not), the last-move timer flag, the
// always-off tower flag, and the level badge's number and title colour, in
// the shared images' colour of the opponent's level.
TEST_F(LobbyWiring, TheCellTemplateShowsTheValuesReadAtBindThroughItsParts) {
    using Duvevoze::Zidavo::Common::GameInfoDto;
    using Duvevoze::Zidavo::Common::PlayerInfoDto;
    using Zidavo::Client::GameCellList;
    struct Row {
        const char* GameId;
        int32_t OpponentId;
        int Level;
        bool Moved;
        bool HasOpponent;
        Engine::Color Title;  // the client's bronze below level 11, silver below 21
    };
    const Engine::Color bronze{0.80f, 0.50f, 0.20f, 1.0f};
    const Engine::Color silver{0.75f, 0.75f, 0.78f, 1.0f};
    const Row rows[] = {
        {"-1", -1, 0, false, true, bronze},   // pass and play: the second seat is the opponent
        {"g2", 7, 15, true, true, silver},    // a server game with its opponent
        {"g3", -1, 3, false, false, bronze},  // still looking for an opponent
    };
    Engine::World& world = World();
    auto& list = Zidavo::Client::AddGameCellList(world, "Lobby");
    Zidavo::Client::SummaryList summaries;
    for (const Row& row : rows) {
        auto summary = std::make_shared<GameInfoDto>();
        summary->GameId = row.GameId;
        summary->OpponentUserId = row.OpponentId;
        summary->Status = Duvevoze::Common::GameStatus::Playing;
        summary->Player1 = std::make_shared<PlayerInfoDto>();
        summary->Player1->UserId = 1;
        summary->Player2 = std::make_shared<PlayerInfoDto>();
        summary->Player2->UserId = row.OpponentId;
        summary->Player2->Level = row.Level;
        if (row.Moved) summary->LastMoveDate = Duvevoze::Common::DateTime::UtcNow();
        summaries.push_back(summary);
    }
    world.Step(1.0f / 60);
    list.SetGames(summaries);
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    const auto cells = list.Cells();
    ASSERT_EQ(cells.size(), std::size(rows));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(rows[i].GameId);
        EXPECT_EQ(GameCellList::FlagOf(*cells[i], "HasOpponent"), rows[i].HasOpponent);
        EXPECT_EQ(GameCellList::FlagOf(*cells[i], "ShowTimer"), rows[i].Moved);
        EXPECT_FALSE(GameCellList::FlagOf(*cells[i], "IsDms"));
        EXPECT_EQ(GameCellList::TextOf(*cells[i], "Level"), std::to_string(rows[i].Level));
        const Engine::GameObject* title = cells[i]->GetGameObject().Find("BadgeTitleColor");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetComponent<Engine::UI::Image>()->GetColor(), rows[i].Title);
    }
}

// The lobby's scene loads with the main scenes: the main menu registers
// itself, the screens' registry takes it as the main menu, the ordering
// manager is a registered singleton, and the menu's sections list the games
// manager's summaries through cells.
TEST_F(LobbyWiring, TheLobbySceneLoadsTheMainMenuWithItsSections) {
    Engine::World& world = World();
    for (int i = 0; i < 20 && !CommonServiceFactory::ServiceExists<Zidavo::Client::MainMenuViewModel>(); ++i)
        world.Step(1.0f / 60);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::MainMenuViewModel>());
    auto& menu = CommonServiceFactory::GetService<Zidavo::Client::MainMenuViewModel>();
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::MainMenuCellsOrderingManager>());
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<KivoGUI::Views>());
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(CommonServiceFactory::GetService<KivoGUI::Views>().MainMenu(), &menu);

    auto& games = CommonServiceFactory::GetService<Zidavo::Client::GamesManager>();
    auto summary = std::make_shared<Duvevoze::Zidavo::Common::GameInfoDto>();
    summary->GameId = "g1";
    summary->OpponentName = "Rival";
    summary->Status = Duvevoze::Common::GameStatus::Playing;
    summary->IsYourTurn = true;
    Duvevoze::Zidavo::Common::GameListResponse reply;
    reply.ShowGames->push_back(summary);
    games.MergeGamesList(reply);
    menu.RaiseAllPropertiesChanged();
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    const auto rows = Zidavo::Client::MainMenuRows(menu, "YourTurnGames");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Zidavo::Client::GameCellList::TextOf(dynamic_cast<Zidavo::Client::GameCellViewModel&>(*rows[0]), "OpponentName"),
              "Rival");
}

// The lobby's banner-advert container answers the headers' port: a banner
// kept through the next screen change only, taken down at the one after.
TEST_F(LobbyWiring, TheBannerContainerKeepsTheBannerThroughTheNextSwitchOffOnly) {
    Engine::World& world = World();
    for (int i = 0; i < 20 && !CommonServiceFactory::ServiceExists<Zidavo::Client::MainMenuViewModel>(); ++i)
        world.Step(1.0f / 60);
    auto* banner = world.FindObjectOfType<Zidavo::Client::BannerAdContainer>(true);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetGameObject().Parent(),
              &CommonServiceFactory::GetService<Zidavo::Client::MainMenuViewModel>().GetGameObject());
    EXPECT_FALSE(banner->IsBannerUp()) << "no banner network here";
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IHeaderBannerAds>());
    CommonServiceFactory::GetService<Zidavo::Client::IHeaderBannerAds>().IgnoreNextDeactivate();
    EXPECT_TRUE(banner->IgnoresNextDeactivate());
    const int before = banner->TakenDown();
    banner->GetGameObject().SetActive(false);
    EXPECT_EQ(banner->TakenDown(), before) << "kept through this change";
    EXPECT_FALSE(banner->IgnoresNextDeactivate());
    banner->GetGameObject().SetActive(true);
    banner->GetGameObject().SetActive(false);
    EXPECT_EQ(banner->TakenDown(), before + 1);
    banner->GetGameObject().SetActive(true);
}

// A marquee's link goes through the client's deep-link manager onto the bus,
// where the menu's tutorial link and the other handlers hear it.
TEST_F(LobbyWiring, AMarqueesLinkReachesTheDeepLinkHandlers) {
    Engine::World& world = World();
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IMenuDeepLinks>());
    std::vector<std::string> heard;
    auto listening = Duvevoze::Client::Services::DomainEvents::Subscribe<Zidavo::Client::DeepLinkRequestedEvent>(
        [&heard](const Zidavo::Client::DeepLinkRequestedEvent& link) { heard.push_back(link.Host + link.AbsolutePath); });
    auto& page = world.CreateObject("Marquee").AddComponent<Zidavo::Client::MarqueeViewModel>();
    auto marquee = std::make_shared<Duvevoze::Common::MarqueeModel>();
    marquee->Id = 7;
    marquee->DeepLinkUrl = "dice://events/7";
    page.SetData(Engine::Value::BoxShared(marquee));
    page.OnClickMarquee();
    EXPECT_EQ(heard, (std::vector<std::string>{"events/7"}));
}

// The lobbies read the signed-in user through the source the client installs.
TEST_F(LobbyWiring, TheLobbiesShowTheSignedInUser) {
    auto& source = Zidavo::Client::LobbyPlayerSources::Player();
    ASSERT_TRUE(source);
    auto& users = Duvevoze::Client::Services::UserService::Instance();
    users.SetUser(nullptr);
    EXPECT_EQ(source().UserId, -1);
    EXPECT_EQ(source().Name, "");
    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    user->Id = 42;
    user->Name = "ada";
    user->DisplayName = "Ada";
    users.SetUser(user);
    EXPECT_EQ(source().UserId, 42);
    EXPECT_EQ(source().Name, "Ada");
}

// The lobbies' pictures come from the client's shared images: a lobby in the
// woken client shows the default avatar of the signed-in user and the default
// frame, and the picture the player has just chosen once there is one.
TEST_F(LobbyWiring, TheLobbiesShowTheClientsPicturesOfThePlayer) {
    using Zidavo::Client::StaticImages;
    ASSERT_TRUE(Zidavo::Client::LobbyPlayerSources::Images());
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<StaticImages>());
    const auto& shared = CommonServiceFactory::GetService<StaticImages>();
    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    user->Id = 7;
    user->DisplayName = "Ada";
    Duvevoze::Client::Services::UserService::Instance().SetUser(user);

    auto& lobby = World().CreateObject("EventLobby").AddComponent<Zidavo::Client::ScrollableLobbyViewModelBase>();
    lobby.GetBaseServices();
    const auto frame = lobby.PlayerVanityFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame, Engine::UI::SpriteOf(shared.DefaultVanityFrameSprite()));
    EXPECT_EQ(frame->name, "Placeholder_defaultVanityFrameSprite") << "the client's placeholder art";
    const auto picture = lobby.PlayerPicture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->name, "Placeholder_defaultProfilePictureSprite[7]") << "user 7's of the twelve default avatars";
    EXPECT_EQ(lobby.PlayerName(), "Ada");

    // The picture just chosen wins until it is uploaded.
    Zidavo::Client::DynamicImages::SetPlayerTempProfileTexture(Engine::UI::Texture2D::Create(4, 4, "Chosen"));
    ASSERT_TRUE(Zidavo::Client::DynamicImages::PlayerTempProfileSprite());
    EXPECT_EQ(lobby.PlayerPicture(), Zidavo::Client::DynamicImages::PlayerTempProfileSprite());
    Zidavo::Client::DynamicImages::ResetForTests();
    EXPECT_EQ(lobby.PlayerPicture(), picture);
}

// The terminal's row of a cell reads the cell's own parts: the backdrop of
// the game's state (green over, blue on the player's move, black waiting on
// the opponent), the action button faded off the player's move, the level
// badge's picture of the shared images, a cell while it loads, and the flags
// of its look: the player's move, a one-to-one game, an empty opponent's seat.
TEST_F(LobbyWiring, ATerminalRowReadsTheBackdropTheFadedButtonTheBadgeAndTheLoadingOfItsCell) {
    using Duvevoze::Common::GameStatus;
    using Duvevoze::Zidavo::Common::GameInfoDto;
    using Duvevoze::Zidavo::Common::PlayerInfoDto;
    struct Row {
        const char* GameId;
        GameStatus Status;
        bool YourTurn;
        int Level;
        const char* Backdrop;
        const char* Action;
        int OpponentId;    // -1: the seat a search has not filled yet
        const char* Ends;  // the flags of the cell's look, last on its row
    };
    const Row rows[] = {
        {"over", GameStatus::Won, false, 4, "  |  green backdrop", "  |  [View] (faded)  |  ", 9, "backdrop  |  one-to-one"},
        {"mine", GameStatus::Playing, true, 12, "  |  blue backdrop", "  |  [Play]  |  ", 9,
         "backdrop  |  your move  |  one-to-one"},
        {"theirs", GameStatus::Playing, false, 25, "  |  black backdrop", "  |  [View] (faded)  |  ", 9,
         "backdrop  |  one-to-one"},
        {"waiting", GameStatus::Searching, false, 3, "  |  black backdrop", "  |  [View] (faded)  |  ", -1,
         "backdrop  |  one-to-one  |  no opponent yet"},
    };
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::StaticImages>());
    const auto& shared = CommonServiceFactory::GetService<Zidavo::Client::StaticImages>();
    Engine::World& world = World();
    auto& list = Zidavo::Client::AddGameCellList(world, "Lobby");
    Zidavo::Client::SummaryList summaries;
    for (const Row& row : rows) {
        auto summary = std::make_shared<GameInfoDto>();
        summary->GameId = row.GameId;
        summary->Status = row.Status;
        summary->IsYourTurn = row.YourTurn;
        summary->OpponentUserId = row.OpponentId;
        summary->Player1 = std::make_shared<PlayerInfoDto>();
        summary->Player1->UserId = 1;
        summary->Player2 = std::make_shared<PlayerInfoDto>();
        summary->Player2->UserId = row.OpponentId;
        summary->Player2->Level = row.Level;
        summaries.push_back(summary);
    }
    world.Step(1.0f / 60);
    list.SetGames(summaries);
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    const auto cells = list.Cells();
    ASSERT_EQ(cells.size(), std::size(rows));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(rows[i].GameId);
        const std::string row = Zidavo::Client::GameCellRowDetails(*cells[i]);
        EXPECT_NE(row.find(rows[i].Backdrop), std::string::npos) << row;
        EXPECT_NE(row.find(rows[i].Action), std::string::npos) << row;
        const auto badge = Engine::UI::SpriteOf(shared.LevelBadgeImageSprite(rows[i].Level));
        ASSERT_TRUE(badge);
        EXPECT_NE(row.find(" badge " + badge->name + ")"), std::string::npos) << row;
        EXPECT_EQ(row.find("loading"), std::string::npos) << row;
        EXPECT_TRUE(row.ends_with(rows[i].Ends)) << row;
        EXPECT_EQ(row.find("your move") != std::string::npos, rows[i].YourTurn) << row;
    }
    // A cell's open under way shows until its answer clears it.
    cells[1]->SetIsLoading(true);
    world.Step(1.0f / 60);
    EXPECT_EQ(Zidavo::Client::GameCellRowDetails(*cells[1]).rfind("  |  loading...  |  ", 0), 0u)
        << Zidavo::Client::GameCellRowDetails(*cells[1]);
    cells[1]->SetIsLoading(false);
    world.Step(1.0f / 60);
    EXPECT_EQ(Zidavo::Client::GameCellRowDetails(*cells[1]).find("loading"), std::string::npos);
}

}  // namespace
