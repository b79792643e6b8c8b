// Opening a game's board from the store: the three requests to the board
// service and the legacy board's routine.
#include "tests/games/GamesTestSupport.h"

#include "gameplay/board/GameboardService.h"
#include "records/competition/TowerRecords.h"
#include "records/tower/TowerGameModels.h"
#include "games/startup/StartUpEvents.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace GamesTest {
namespace {

// Records what the store asks of the board service; answers `accept`.
struct Boards final : IGameboardService {
    // Handed back by each request, so a test can tell whether the store passes on the service's
    // answer or makes up its own.
    bool accept = true;
    // One list for all three kinds of request. The word at the front of an entry tells which
    // overload was called, and the order of entries is the order of calls.
    std::vector<std::string> asked;
    Ptr<GameDto> localGame;
    std::shared_ptr<DmsGameData> towerGame;
    bool RequestGameboard(const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>& response) override
    {
        // A missing reply, game or id leaves the part after the word empty instead of failing
        // inside the double.
        asked.push_back("reply " + (response && response->Game ? response->Game->GameId.value_or("") : ""));
        return accept;
    }
    bool RequestGameboard(std::shared_ptr<DmsGameData> data) override
    {
        // The id is read before the move on the next line, which leaves data null.
        asked.push_back("tower " + data->TowerId);
        towerGame = std::move(data);
        return accept;
    }
    bool RequestLocalGameboard(Ptr<GameDto> game) override
    {
        asked.push_back("local " + game->GameId.value_or(""));
        localGame = std::move(game);
        return accept;
    }
    void CheckGameOutcomeOnCurrentGameboard(const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>&) override {}
};

// A legacy board screen as the routine needs it.
struct LegacyBoard {
    std::shared_ptr<Game> game;
    int shows = 0;
    int chats = 0;
    void SetGame(std::shared_ptr<Game> g) { game = std::move(g); }
    // One counter records both the number of calls and the flag: a single Show(false) gives 1, a
    // single Show(true) gives 100.
    void Show(bool ignoreOngoingTransition) { shows += ignoreOngoingTransition ? 100 : 1; }
    void OpenChat() { ++chats; }
};

TEST_F(GamesStoreTest, TheThreeWaysToOpenABoard)
{
    auto boards = std::make_shared<Boards>();
    CommonServiceFactory::Register<IGameboardService>(boards);
    // The file must be in place before ReloadData, which is when the store reads it. Two turns
    // against one leave player 2 to move.
    StoreFile<LocalGameData>(GamesManager::LocalGamesFileName, {LocalGame("-5", 2, 1)});
    games->ReloadData();
    Settle();

    auto reply = RecordModel::Make<Duvevoze::Zidavo::Common::GameGetResponse>();
    reply->Game = RecordModel::Make<GameDto>();
    reply->Game->GameId = "123";
    EXPECT_TRUE(games->TryToOpenGame(reply));

    EXPECT_TRUE(games->TryToOpenGame(std::string("-5")));
    ASSERT_NE(boards->localGame, nullptr);
    // Player 2's turn comes from the stored 2 to 1. A newly dealt game would be waiting for player
    // 1, so this value tells the two apart.
    EXPECT_EQ(boards->localGame->CurrentPlayerId, -1) << "the stored game, rebuilt";
    // The file holds only -5. The unknown id is not kept: the board receives a fresh game numbered
    // -1, and the call still succeeds.
    EXPECT_TRUE(games->TryToOpenGame(std::string("-9")));
    EXPECT_EQ(boards->localGame->GameId, "-1") << "an unknown id opens a new local game from this store";
    EXPECT_NE(games->FindLocalGame("-1"), nullptr);

    auto model = RecordModel::Make<Duvevoze::Zidavo::Common::GameModel>();
    model->Id = "t-game";
    model->SetStatusOrdinal(3);
    auto tower = RecordModel::Make<Duvevoze::Zidavo::Common::TowerInfoModel>();
    tower->Tower = RecordModel::Make<Duvevoze::Zidavo::Common::TowerModel>();
    tower->Tower->Id = "tower-1";
    // The service now refuses, so the false result below must come from the service. The request
    // itself still reaches it, as the recorded list shows.
    boards->accept = false;
    EXPECT_FALSE(games->TryToOpenGame(model, tower)) << "the service's answer";
    ASSERT_NE(boards->towerGame, nullptr);
    EXPECT_EQ(boards->towerGame->GameId, "t-game");
    // The game data names its own first player as the one on this device, as the same object and
    // not as a copy with equal fields.
    EXPECT_EQ(boards->towerGame->DevicePlayer, boards->towerGame->Player1);
    EXPECT_EQ(boards->asked, (std::vector<std::string>{"reply 123", "local -5", "local -1", "tower tower-1"}));

    CommonServiceFactory::Unregister<IGameboardService>();
    // With nothing registered the store answers false. The reply is the same one that succeeded at
    // the start, so only the absent service can explain the difference.
    EXPECT_FALSE(games->TryToOpenGame(reply)) << "no board service";
}

TEST_F(GamesStoreTest, TheLegacyBoardIsWaitedForThenGivenTheGameAndShown)
{
    auto game = std::make_shared<Game>();
    game->GameId = "88";
    // The template argument is the type the routine looks up in the service factory. The last
    // argument asks for the chat to be opened as well.
    games->StartRoutine(games->OpenGame<LegacyBoard>(game, true));
    // Two frames pass with no board registered. The routine must keep waiting through them, not
    // give up after the first look.
    Pump();
    Pump();
    auto board = std::make_shared<LegacyBoard>();
    CommonServiceFactory::Register<LegacyBoard>(board);
    EXPECT_EQ(board->game, nullptr) << "not before the next frame";
    Pump();
    EXPECT_EQ(board->game, game);
    EXPECT_EQ(board->shows, 1) << "shown without ignoring a transition";
    EXPECT_EQ(board->chats, 1);
    CommonServiceFactory::Unregister<LegacyBoard>();
}

// The client's legacy board is behind the games manager's port: on top of the
// screens already, it only takes the new game; below another screen, or with
// its scene not yet loaded, it is shown too and its chat opened when asked.
TEST_F(GamesStoreTest, TheLegacyBoardOnTopOfTheScreensOnlyTakesTheGame)
{
    // Calls are kept as text in one list, so both their order and the absence of a call can be
    // compared at once.
    struct PortBoard final : ILegacyGameboardScreen {
        const KivoGUI::ViewModel* screen = nullptr;
        std::vector<std::string> calls;
        void SetGame(std::shared_ptr<Game> g) override { calls.push_back("game " + g->GameId.value_or("")); }
        void SetInvitableFriend(std::shared_ptr<Duvevoze::Common::InvitableFriendDto>) override {}
        void Show(bool) override { calls.push_back("show"); }
        void OpenChat() override { calls.push_back("chat"); }
        const KivoGUI::ViewModel* Screen() const override { return screen; }
    };
    auto& stack = world->CreateObject("Root").AddComponent<KivoGUI::RootViewStack>();
    auto& boardScreen = world->CreateObject("Board").AddComponent<KivoGUI::ViewModel>();
    auto& lobby = world->CreateObject("Lobby").AddComponent<KivoGUI::ViewModel>();
    auto board = std::make_shared<PortBoard>();
    CommonServiceFactory::Register<ILegacyGameboardScreen>(board);
    struct Case {
        const char* where;
        // The board counts as being on top only when the stack's current screen and the screen it
        // reports are the same object. A null screen is how a board without a loaded scene
        // answers, and it can't match.
        KivoGUI::ViewModel* top;
        const KivoGUI::ViewModel* screen;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"on top", &boardScreen, &boardScreen, {"game 7"}},
        {"under the lobby", &lobby, &boardScreen, {"game 7", "show", "chat"}},
        {"scene not loaded", &lobby, nullptr, {"game 7", "show", "chat"}},
    };
    for (const Case& c : cases) {
        // The third case wants the lobby that the second has already pushed, so nothing is pushed
        // again. The cases therefore depend on their order.
        if (stack.Current() != c.top) stack.PushWithoutTransition(c.top);
        Pump();
        ASSERT_EQ(stack.Current(), c.top) << c.where;
        board->screen = c.screen;
        // One board serves all the cases, so the calls of the previous case must go before the
        // next routine starts.
        board->calls.clear();
        auto game = std::make_shared<Game>();
        game->GameId = "7";
        games->StartRoutine(games->OpenGame<ILegacyGameboardScreen>(game, true));
        // The board is registered already, so a single frame is enough for the whole routine.
        Pump();
        EXPECT_EQ(board->calls, c.calls) << c.where;
    }
    CommonServiceFactory::Unregister<ILegacyGameboardScreen>();
}

}  // namespace
}  // namespace GamesTest
