// The new board screen in the assembled client: its scene is listed and
// loads with the main scenes, the board service opens local games through it,
// and the platform's layout changes reach it.
#include <gtest/gtest.h>

#include "app/WakeUpClient.h"
#include "app/terminal/StoredLocalGame.h"
#include "content/images/StaticImages.h"
#include "games/create/NewGameServices.h"
#include "games/store/GamesManager.h"
#include "games/startup/StartUpEvents.h"
#include "core/config/AppConfig.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "engine/World.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/board/GameboardFactory.h"
#include "gameplay/board/GameboardService.h"
#include "gameplay/board/LocalGameRecord.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/views/GameActionsViewModel.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "gameplay/views/GameboardViewModel.h"
#include "gameplay/ports/BoardPopupPorts.h"
#include "gameplay/views/BoardMarkers.h"
#include "gameplay/views/BoardMenu.h"
#include "gameplay/views/ContextualPrompts.h"
#include "gameplay/views/DiceViewModels.h"
#include "gameplay/views/ScoreCardViewModels.h"
#include "gameplay/views/GameplayPopups.h"
#include "gameplay/views/OpponentRollViewModels.h"
#include "gameplay/views/UpperBonusTips.h"
#include "gameplay/views/SubmitToolViewModels.h"
#include "platform/ScreenManager.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "tests/app/TutorialEntrySkip.h"

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using namespace Zidavo::Client;

class BoardScreenWiring : public ::testing::Test {
protected:
    BoardScreenWiring()
    {
        KivoGUI::KivoApplication::ResetForNewWorld();
        SceneLoader::ResetForTests();
        Bootstrap::ResetForTests();
        StartClient(world);
        EXPECT_TRUE(StepUntilAwake(world));
        for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);
    }
    ~BoardScreenWiring() override
    {
        world.Shutdown();
        SceneLoader::ResetForTests();
        Bootstrap::ResetForTests();
        AppConfig::ResetForTests();
    }
    Engine::World world;
};

TEST_F(BoardScreenWiring, TheBoardSceneLoadsAndTheServiceOpensLocalGamesThroughIt)
{
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<IGameboardView>()) << "the Gameboard scene registered its view";
    auto* view = world.FindObjectOfType<GameboardViewModel>(true);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(dynamic_cast<GameboardViewModel*>(&CommonServiceFactory::GetService<IGameboardView>()), view);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<IGameplayScreen>());
    EXPECT_EQ(&BoardScreenPorts().Screen, &CommonServiceFactory::GetService<IGameplayScreen>());
    ASSERT_TRUE(DiceTests::SkipTutorialEntry(world));

    // A local game the store keeps, as the lobby starts one.
    GamesManager* store = FindGamesStore();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(WaitForGamesStore(*store));
    const LocalGameChoice choice = ResumeOrStartLocalGame(*store, "Ann", "Bob");
    EXPECT_TRUE(CommonServiceFactory::GetService<IGameboardService>().RequestLocalGameboard(choice.Game));
    Gameboard* board = CommonServiceFactory::GetService<IGameboardCache>().CurrentGameboard();
    ASSERT_NE(board, nullptr);
    // Not on top yet: the board is pushed on the root view stack; its segue
    // and the games store's answer for the cached turn come on later frames.
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Current(), view);
    EXPECT_TRUE(view->IsCurrentRootView());
    // On top, opening a game swaps behind a still, and no other board opens meanwhile.
    EXPECT_TRUE(CommonServiceFactory::GetService<IGameboardService>().RequestLocalGameboard(choice.Game));
    EXPECT_TRUE(view->IsTransitioningToNewGame());
    EXPECT_FALSE(CommonServiceFactory::GetService<IGameboardService>().RequestLocalGameboard(choice.Game))
        << "no other board while the swap runs";
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);
    EXPECT_FALSE(view->IsTransitioningToNewGame());
    auto* actions = world.FindObjectOfType<GameActionsViewModel>(true);
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->ButtonState(), "ShowRollFull") << "the board opened on a new turn";
    actions->Roll();
    EXPECT_TRUE(board->HasRolled());
    board->Dispose();
}

// A board the screen stack refuses (here its veto; in play a modal screen on
// top) is not reported opened, so the player is told rather than left waiting.
TEST_F(BoardScreenWiring, ABoardTheStackRefusesIsNotReportedOpened)
{
    auto* view = world.FindObjectOfType<GameboardViewModel>(true);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(DiceTests::SkipTutorialEntry(world));
    GamesManager* store = FindGamesStore();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(WaitForGamesStore(*store));
    auto& stack = CommonServiceFactory::GetService<KivoGUI::RootViewStack>();
    stack.PrepareToPush = [](KivoGUI::ViewModel*) { return false; };
    EXPECT_FALSE(store->TryToOpenGame(std::string()));
    EXPECT_FALSE(stack.IsViewInStack(view));
    stack.PrepareToPush = {};
    EXPECT_TRUE(store->TryToOpenGame(std::string()));
    EXPECT_TRUE(stack.IsViewInStack(view));
    if (Gameboard* board = CommonServiceFactory::GetService<IGameboardCache>().CurrentGameboard()) board->Dispose();
}

// The rematch list's invitation reaches the new board's bound friend, and a
// played turn ends it there too.
TEST_F(BoardScreenWiring, TheInvitedFriendIsTheBoardsBoundFriendUntilATurnIsPlayed)
{
    auto* view = world.FindObjectOfType<GameboardViewModel>(true);
    ASSERT_NE(view, nullptr);
    const Engine::PropertyInfo* bound = view->GetType().FindProperty("InvitableFriend");
    ASSERT_NE(bound, nullptr);
    auto invited = RecordModel::Make<Duvevoze::Common::InvitableFriendDto>();
    int announced = 0;
    Engine::Subscription onFriend = view->ListenOnPropertyChanged(
        "InvitableFriend", [&](KivoGUI::PropertyName, const Engine::Value&) { ++announced; });
    CommonServiceFactory::GetService<INewGameBoardInvitation>().SetInvitableFriend(invited);
    EXPECT_EQ(bound->Get(*view).As<std::shared_ptr<Duvevoze::Common::InvitableFriendDto>>(), invited);
    EXPECT_EQ(announced, 1);
    PlayedTurnEvent turn;
    turn.GameId = "another";
    DomainEvents::Raise(turn);
    EXPECT_TRUE(bound->Get(*view).IsNull());
    EXPECT_EQ(announced, 2);
}

TEST_F(BoardScreenWiring, TheChatCommandRaisesAPushForTheBoardsGame)
{
    // Past the start's tutorial entry, which refuses a board over it.
    ASSERT_TRUE(DiceTests::SkipTutorialEntry(world));
    ASSERT_TRUE(CommonServiceFactory::GetService<IGameboardService>().RequestLocalGameboard(
        PrepareLocalGame("Ann", "Bob")));
    const std::string id = CommonServiceFactory::GetService<IGameboardCache>().CurrentGameboard()->GameId();
    std::vector<PushMessage> pushes;
    auto on = DomainEvents::Subscribe<PushMessageReceivedEvent>(
        [&](const PushMessageReceivedEvent& e) { pushes.push_back(e.Message); });
    auto* view = world.FindObjectOfType<GameboardViewModel>(true);
    ASSERT_NE(view, nullptr);
    for (auto& command : view->Commands())
        if (command.Name == "recvchat") command.Run({});
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0].Type, Duvevoze::Zidavo::Common::PushMessageType::MessageNew);
    EXPECT_EQ(pushes[0].GameId, id);
    CommonServiceFactory::GetService<IGameboardCache>().CurrentGameboard()->Dispose();
}

TEST_F(BoardScreenWiring, ALayoutChangeClosesTheTip)
{
    auto* tool = world.FindObjectOfType<GameboardSubmitToolViewModel>(true);
    ASSERT_NE(tool, nullptr);
    // Past the start's tutorial entry, which refuses a board over it.
    ASSERT_TRUE(DiceTests::SkipTutorialEntry(world));
    ASSERT_TRUE(CommonServiceFactory::GetService<IGameboardService>().RequestLocalGameboard(
        PrepareLocalGame("Ann", "Bob")));
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    tool->ShowScoreTip(Duvevoze::Zidavo::Common::RollCategory::Ones, nullptr, ArrowLocation::Top);
    ASSERT_TRUE(tool->ShowTip);
    DomainEvents::Raise(ScreenLayoutChangedEvent());
    EXPECT_FALSE(tool->ShowTip);
    CommonServiceFactory::GetService<IGameboardCache>().CurrentGameboard()->Dispose();
}

}  // namespace

namespace {

// The woken client's board scene carries the opponent's replay (hidden until
// one), the turn marker and the board's upper-bonus tip, answering the bonus section.
TEST_F(BoardScreenWiring, TheBoardSceneCarriesTheReplayTheMarkerAndTheUpperBonusTip)
{
    auto* replay = world.FindObjectOfType<Zidavo::Client::OpponentDiceRollsViewModel>(true);
    ASSERT_NE(replay, nullptr);
    EXPECT_FALSE(replay->GetGameObject().ActiveSelf());
    EXPECT_NE(world.FindObjectOfType<Zidavo::Client::CurrentPlayerMarker>(true), nullptr);
    auto* tip = world.FindObjectOfType<Zidavo::Client::GameboardUpperSectionBonusTipViewModel>(true);
    ASSERT_NE(tip, nullptr);
    GameboardEvents::OpenUpperBonusTipEvent open;
    DomainEvents::Raise(open);
    EXPECT_TRUE(tip->ShowUpperBonusTip());
}

}  // namespace

namespace {

// The woken client runs the contextual prompts manager as a registered
// singleton under the board's gate, and the board scene shows its prompts
// through the popups host; the help desk and the board menu are there too.
TEST_F(BoardScreenWiring, TheBoardsGatesAreTheRegisteredPromptsManagerWhosePromptsTheBoardShows)
{
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<IContextualPrompts>());
    auto* manager = world.FindObjectOfType<ContextualPromptsManager>(true);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(&CommonServiceFactory::GetService<IContextualPrompts>(), static_cast<IContextualPrompts*>(manager));
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<IHelpDesk>());
    EXPECT_NE(world.FindObjectOfType<MenuViewModel>(true), nullptr);

    // Past the start's tutorial entry, which refuses a board over it.
    ASSERT_TRUE(DiceTests::SkipTutorialEntry(world));
    ASSERT_TRUE(CommonServiceFactory::GetService<IGameboardService>().RequestLocalGameboard(
        PrepareLocalGame("Ann", "Bob")));
    Gameboard& board = *CommonServiceFactory::GetService<IGameboardCache>().CurrentGameboard();
    // The board's segue ends first: the prompt comes on a board that is on top.
    auto* boardView = world.FindObjectOfType<GameboardViewModel>(true);
    for (int i = 0; i < 120 && !(boardView->IsCurrentRootView() && !boardView->IsTransitioningInHierarchy()); ++i)
        world.Step(1.0f / 60);
    ASSERT_TRUE(boardView->IsCurrentRootView());
    // Score tips turned off in the board menu: the manager's prompt, on the board's dialog.
    auto* menu = world.FindObjectOfType<MenuViewModel>(true);
    menu->ToggleScoreTips();
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
    auto* popups = world.FindObjectOfType<GameplayPopupsViewModel>(true);
    ASSERT_NE(popups, nullptr);
    EXPECT_TRUE(popups->IsModalActive());
    ASSERT_TRUE(popups->CurrentDialogDto());
    EXPECT_EQ(popups->CurrentDialogDto()->Title, "SCORE TIPS");
    GameboardContextualPromptViewModel* shown = nullptr;
    for (auto* dialog : world.FindObjectsOfType<GameboardContextualPromptViewModel>(true))
        if (dialog->GetGameObject().ActiveSelf()) shown = dialog;
    ASSERT_NE(shown, nullptr) << "the prompt's dialog is on screen";
    EXPECT_EQ(shown->Message(), "You just turned Score Tips OFF! You can always turn them back on from this menu.");
    shown->OnClose();
    EXPECT_EQ(world.GetPrefs().GetInt(ContextualPromptsManager::DoNotShowScoreTipsPrompt), 1);
    EXPECT_FALSE(popups->IsModalActive());
    board.Dispose();
}

// The board's pictures are the shared images of the client's content: the
// dice skin it falls back to, the score cells' icons and the shared sprites
// the board asks for by name.
// The legacy PvP board's level badge: its title colour is the shared images'
// tier colour (bronze to level 10, silver to 20, amethyst above), as HTML
// text, the alpha written only when the colour is not opaque.
TEST_F(BoardScreenWiring, TheBadgeTitleColourIsTheSharedImagesTierColourAsHtml)
{
    IGameplayContent& content = BoardScreenPorts().Content;
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<StaticImages>());
    auto& images = CommonServiceFactory::GetService<StaticImages>();
    images._bronzeBadgeTitleColor = {1.0f, 0.5f, 0.0f, 1.0f};
    images._silverBadgeTitleColor = {0.75f, 0.75f, 0.75f, 1.0f};
    images._amethystBadgeTitleColor = {0.6f, 0.4f, 0.8f, 0.5f};
    const struct {
        int level;
        const char* colour;
    } levels[] = {{1, "#FF8000"}, {10, "#FF8000"}, {11, "#BFBFBF"}, {20, "#BFBFBF"}, {21, "#9966CC80"}, {300, "#9966CC80"}};
    for (const auto& row : levels) EXPECT_EQ(content.BadgeTitleColor(row.level), row.colour) << row.level;
}

TEST_F(BoardScreenWiring, TheBoardReadsItsPicturesFromTheSharedImages)
{
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<IGameplayContent>());
    IGameplayContent& content = BoardScreenPorts().Content;
    EXPECT_EQ(&content, &CommonServiceFactory::GetService<IGameplayContent>());
    const struct {
        const char* asked;
        const char* slot;
    } names[] = {
        {"EmptyDiceSkin", "_emptyDiceSkin"},
        {"DefaultDiceSkinSprite1", "_defaultDiceSkinSprite[0]"},
        {"DefaultDiceSkinSprite6", "_defaultDiceSkinSprite[5]"},
        {"DefaultDiceSkinSpriteHeld1", "_defaultDiceSkinSprite[6]"},
        {"DefaultDiceSkinSpriteHeld6", "_defaultDiceSkinSprite[11]"},
        {"GameBoardsCellIcons_0", "_gameBoardsCellIcons[0]"},
        {"GameBoardsCellIcons_12", "_gameBoardsCellIcons[12]"},
        {"LevelBadge9", "_levelBadgesIconsSprite[0]"},
        {"LevelBadge15", "_levelBadgesIconsSprite[1]"},
        {"LevelBadge900", "_levelBadgesIconsSprite[20]"},
        {"DefaultProfilePicture", "_defaultProfilePictureSprite[0]"},
        {"DefaultProfilePictureFor7", "_defaultProfilePictureSprite[7]"},
        {"DefaultProfilePictureFor13", "_defaultProfilePictureSprite[1]"},
        {"DefaultProfilePictureFor-1", "_defaultProfilePictureSprite[0]"},
        {"DefaultVanityFrame", "_defaultVanityFrameSprite"},
        {"PVPGoldTrophy", "_pVPGoldTrophySprite"},
        {"BonusRollsImageSprite", "_bonusRollsImageSprite"},
        {"DefaultTournamentDeatilGoldSprite", "_tournamentDetailGoldSprite"},
        {"ClaimedMazeAchievementSprite", "_claimedMazeAchievementSprite"},
        {"ZizizevEdud", "_diamondsImageSprite"},
    };
    for (const auto& name : names) {
        SCOPED_TRACE(name.asked);
        const SpritePtr sprite = content.StaticSprite(name.asked);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->name, std::string("Placeholder") + name.slot);
    }
    for (const char* none : {"NoSuchPicture", "DefaultDiceSkinSprite0", "DefaultDiceSkinSprite7",
                             "DefaultDiceSkinSpriteHeld7", "GameBoardsCellIcons_13", "LevelBadge-1", "LevelBadge1x",
                             "DefaultProfilePictureForx", "DefaultProfilePictureFor"})
        EXPECT_EQ(content.StaticSprite(none), nullptr) << none;

    // On the board: the classic die is the default skin, the cells carry their icons.
    // Past the start's tutorial entry, which refuses a board over it.
    ASSERT_TRUE(DiceTests::SkipTutorialEntry(world));
    ASSERT_TRUE(CommonServiceFactory::GetService<IGameboardService>().RequestLocalGameboard(
        PrepareLocalGame("Ann", "Bob")));
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
    // The board's scoring values, registered for the weekly challenges.
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<ScoreService>());
    const ScoringValues& values = CommonServiceFactory::GetService<ScoreService>();
    EXPECT_EQ(values.VuzezuvBonus, 50);
    EXPECT_EQ(values.UpperCellBonus, 35);
    auto* dice = world.FindObjectOfType<DevicePlayerDiceRollsViewModel>(true);
    ASSERT_NE(dice, nullptr);
    ASSERT_TRUE(dice->AreDiceReady);
    ASSERT_NE(dice->DieSkin.Faces[2], nullptr);
    EXPECT_EQ(dice->DieSkin.Faces[2]->name, "Placeholder_defaultDiceSkinSprite[2]");
    ASSERT_NE(dice->DieSkin.HeldFaces[2], nullptr);
    EXPECT_EQ(dice->DieSkin.HeldFaces[2]->name, "Placeholder_defaultDiceSkinSprite[8]");
    auto cells = world.FindObjectsOfType<GameboardCellViewModel_New>(true);
    ASSERT_FALSE(cells.empty());
    for (const auto* cell : cells) {
        if (cell->GetRollCategory() != RollCategory::FullHouse) continue;
        ASSERT_NE(cell->CellIcon(), nullptr);
        EXPECT_EQ(cell->CellIcon()->name, "Placeholder_fullHouseCellIcon");
    }
    CommonServiceFactory::GetService<IGameboardCache>().CurrentGameboard()->Dispose();
}

}  // namespace
