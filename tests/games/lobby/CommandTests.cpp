/*
 * Drives the game cell's commands and checks where each one leads: a board, a dialog, a popup,
 * standings or an alert. The games manager of the fixture queues every game fetch, and nothing
 * goes on until the test answers the oldest one with a game or with nothing. A test therefore sets
 * up its services and a summary, shows a cell, runs a command, answers, and looks at what the
 * fakes recorded. Tests that choose the board mode step the world first, so that the manager's own
 * choice is already made and does not replace theirs.
 */
#include "tests/games/lobby/CellFakes.h"

#include "gameplay/board/GameboardService.h"
#include "gameplay/support/AlertEvent.h"
#include "engine/ui/PointerEvents.h"
#include "ui/framework/bindings/collection/CollectionBinding.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace GameCellTests {
namespace {

// Shows nothing and never accepts by itself: the test plays the player's tap by calling start. A
// second Show would replace the first callback.
class FakeGiftPopup : public ICellGiftRequestPopup {
public:
    void Show(const Ptr<GameInfoDto>& summary, std::function<void(const std::string&)> start) override {
        shown.push_back(summary);
        // The parameter has the field's name, so this-> is needed to reach the field.
        this->start = std::move(start);
    }
    std::vector<Ptr<GameInfoDto>> shown;
    std::function<void(const std::string&)> start;
};

class FakeBoards : public ICellLegacyBoards {
public:
    void ShowGame(Board board, std::shared_ptr<Game>) override { shown.push_back(board); }
    // The pointer is kept, even a null one, because null is a meaningful request here: the board
    // is to prepare a new local game.
    void ShowLocalGame(std::shared_ptr<Game> game) override { local.push_back(game); }
    std::vector<Board> shown;
    std::vector<std::shared_ptr<Game>> local;
};

class CommandTest : public GameCellTest {};

TEST_F(CommandTest, ADoubleTapOpensOnceAndATapDuringATransitionNothing) {
    auto game = Summary();
    GameCellViewModel& cell = ShowOne(game);
    cell.OpenGame();
    cell.OpenGame();
    // The first tap has set the cell loading, and the second is ignored for that reason.
    EXPECT_EQ(games->fetches.size(), 1u);
    EXPECT_TRUE(FlagOf(cell, "IsLoading"));
    // Answering takes the fetch off the queue, which is why the queue is expected to be empty
    // further down.
    games->Answer(nullptr, nullptr);  // no reply: the open-game error, and usable again
    EXPECT_FALSE(cell.IsLoading());

    // Nothing in this test ends the transition, so this part has to come last.
    list->HandleSegueBegin();  // the lobby is moving
    cell.OpenGame();
    EXPECT_TRUE(games->fetches.empty());
    // The tap must be dropped before the cell starts loading; otherwise no answer would ever come
    // to make it usable again.
    EXPECT_FALSE(cell.IsLoading());
}

TEST_F(CommandTest, FinishedFastPlayOpensItsStandingsWhenTheRoomIsKnown) {
    auto fastPlay = Install<ICellFastPlay, FakeFastPlay>();
    auto game = Summary("f1", GameStatus::Won, false);
    game->SitAndGoTierId = 2;
    // The fake has no such room yet, so the first tap opens nothing and must leave the cell
    // usable.
    game->SitAndGoRoomId = "unknown room";
    GameCellViewModel& cell = ShowOne(game);
    cell.OpenGame();
    EXPECT_TRUE(fastPlay->entered.empty());
    EXPECT_FALSE(cell.IsLoading());
    fastPlay->rooms["unknown room"] = FastPlayStanding{3, 8, "Gold", 0, {}};
    cell.OpenGame();
    ASSERT_EQ(fastPlay->entered.size(), 1u);
    EXPECT_EQ(fastPlay->entered[0].Rank, 3);
    // Holds for both taps: the standings need only the room id from the summary, so the game
    // itself is never downloaded.
    EXPECT_TRUE(games->fetches.empty());
}

TEST_F(CommandTest, FinalizingTreeClimbOpensTheResult) {
    // The returned pointer can be dropped after the insert because the factory keeps the gate.
    Install<Duvevoze::Client::Services::IFeatureGate, FakeFeatures>()->on.insert("TreeClimb");
    auto tree = Install<ICellTreeClimb, FakeTreeClimb>();
    auto game = Summary("tc", GameStatus::Finalizing, false);
    // The key and the status Finalizing together are what the fake takes for an unfinalized climb.
    // With either one missing this would open as another kind of game.
    game->TreeClimbKey = "oak";
    GameCellViewModel& cell = ShowOne(game);
    cell.OpenGame();
    ASSERT_EQ(games->fetches.size(), 1u);
    games->AnswerWithGame(*game);
    EXPECT_EQ(tree->consequences.size(), 1u);
    EXPECT_FALSE(cell.IsLoading());
}

TEST_F(CommandTest, AWageringChallengeToMeOpensTheDialogWithTheAskedTier) {
    auto wagering = Install<ICellWagering, FakeWagering>();
    auto game = Summary("w1", GameStatus::Requested, true);
    std::swap(game->Player1, game->Player2);  // they sent it: I am Player2
    game->PvPWageringTier = std::make_shared<Duvevoze::Zidavo::Common::PvPWageringTierDto>();
    game->PvPWageringTier->TierKey = "gold";
    // Kept so that the dialog's tier can be compared by pointer; an equal tier from the reply
    // would not pass.
    const auto askedTier = game->PvPWageringTier;
    GameCellViewModel& cell = ShowOne(game);
    cell.OpenGame();
    // The list recycles the cell for another game before the answer.
    auto other = Summary("w2");
    // The fetch for w1 is still open while the cell already shows w2. The answer has to use the
    // game and tier of the tap, not what the cell holds when it arrives.
    cell.SetData(Engine::Value::BoxShared(other));
    games->AnswerWithGame(*game);
    ASSERT_EQ(wagering->dialogs.size(), 1u);
    EXPECT_EQ(wagering->dialogs[0].second, askedTier);
    // The reply carries the name "Replied Name". Written to the cell's current summary it would
    // give w2 the wrong opponent.
    EXPECT_EQ(other->OpponentName, "Rival");  // the other game's summary is untouched
}

TEST_F(CommandTest, AWageringChallengeISentOpensTheBoardTheModeChoosesAndNamesTheOpponent) {
    auto wagering = Install<ICellWagering, FakeWagering>();
    auto boards = Install<ICellLegacyBoards, FakeBoards>();
    // Without these steps the manager could still pick its own mode after the test has set one.
    Step(2);  // the games manager has chosen its board
    auto game = Summary("w1", GameStatus::Requested, false);
    game->PvPWageringTier = std::make_shared<Duvevoze::Zidavo::Common::PvPWageringTierDto>();
    GameCellViewModel& cell = ShowOne(game);

    games->SetSelectedGameBoardMode(GamesManager::GameboardMode::legacyGameboard);
    cell.OpenGame();
    games->AnswerWithGame(*game);
    EXPECT_TRUE(wagering->dialogs.empty());
    ASSERT_EQ(boards->shown.size(), 1u);
    EXPECT_EQ(boards->shown[0], ICellLegacyBoards::Board::PvP);
    // The summary began with "Rival", so this text can only have come from the reply, and it must
    // reach the label as well as the data.
    EXPECT_EQ(TextOf(cell, "OpponentName"), "Replied Name");

    games->SetSelectedGameBoardMode(GamesManager::GameboardMode::newGameboard);
    cell.OpenGame();
    games->AnswerWithGame(*game);
    EXPECT_EQ(wagering->currentGame, "w1");  // the new board opens it through the games manager
    // Still the one board from the first opening: in the new mode the game must not go to the
    // legacy boards too.
    EXPECT_EQ(boards->shown.size(), 1u);
}

TEST_F(CommandTest, ARecycledCellKeepsTheOtherGamesOpponentName) {
    auto game = Summary("g1");
    GameCellViewModel& cell = ShowOne(game);
    cell.OpenGame();
    auto other = Summary("g2");
    other->OpponentName = "Someone Else";
    // The cell moves to g2 before g1 is answered. The reply's name belongs to g1, so neither the
    // summary of g2 nor the text on screen may change.
    cell.SetData(Engine::Value::BoxShared(other));
    games->AnswerWithGame(*game);
    EXPECT_EQ(other->OpponentName, "Someone Else");
    EXPECT_EQ(TextOf(cell, "OpponentName"), "Someone Else");
}

TEST_F(CommandTest, AGiftNotStartedShowsThePopupWhoseAcceptOpensTheGame) {
    Install<Duvevoze::Client::Services::IFeatureGate, FakeFeatures>()->on.insert("RecurringChallenges");
    auto popup = Install<ICellGiftRequestPopup, FakeGiftPopup>();
    auto game = Summary("gift", GameStatus::Requested, true);
    std::swap(game->Player1, game->Player2);
    // After the swap Player1 is the opponent, so this is a gift from the other side that the
    // player has not started.
    game->Player1Gift = std::make_shared<Duvevoze::Zidavo::Common::GiftingGame::GiftRewardDto>();
    GameCellViewModel& cell = ShowOne(game);
    cell.OpenGame();
    ASSERT_EQ(popup->shown.size(), 1u);
    EXPECT_EQ(popup->shown[0], game);
    // The popup may be closed without accepting, so the cell must not stay in its loading state
    // behind it.
    EXPECT_FALSE(cell.IsLoading());
    EXPECT_TRUE(games->fetches.empty());
    // The callback gets the game's id, and only now is the game fetched.
    popup->start("gift");
    ASSERT_EQ(games->fetches.size(), 1u);
    EXPECT_EQ(games->fetches[0].gameId, "gift");
}

TEST_F(CommandTest, AFinishedTournamentOpensItsStandingsUnlessTheyAreOnTop) {
    auto tournaments = Install<ICellTournaments, FakeTournaments>();
    auto& stack = world.CreateObject("Root").AddComponent<KivoGUI::RootViewStack>();
    auto& standings = world.CreateObject("Standings").AddComponent<KivoGUI::ViewModel>();
    tournaments->standings = &standings;
    auto game = Summary("t", GameStatus::Won, false);
    game->TournamentId = "cup";
    GameCellViewModel& cell = ShowOne(game);
    cell.OpenGame();
    games->AnswerWithGame(*game);
    // Two answers are needed: first the game, then the tournament. The standings open only after
    // the second.
    ASSERT_EQ(tournaments->pending.size(), 1u);
    tournaments->pending[0](true);
    EXPECT_EQ(tournaments->entered, std::vector<std::string>{"cup"});

    stack.Push(&standings, false, false);
    // Gives the push time to finish, since the check below depends on the standings really being
    // the current view.
    Step(120);
    ASSERT_EQ(stack.Current(), &standings);
    cell.OpenGame();
    games->AnswerWithGame(*game);
    // The fake keeps answered callbacks, so index 0 is still the first opening and the second is
    // at 1.
    tournaments->pending.at(1)(true);
    // The tournament was asked for again, but the view already on top is not entered a second
    // time.
    EXPECT_EQ(tournaments->entered.size(), 1u);
}

// Only a tournament game that is over opens the standings; one that expired,
// or is still under way, opens on its board.
TEST_F(CommandTest, ATournamentGameOpensTheStandingsOnlyWhenItIsOver) {
    auto tournaments = Install<ICellTournaments, FakeTournaments>();
    auto boards = Install<ICellLegacyBoards, FakeBoards>();
    Step(2);  // the games manager has chosen its board
    games->SetSelectedGameBoardMode(GamesManager::GameboardMode::legacyGameboard);
    struct Case {
        GameStatus status;
        bool standings;
    };
    // Expired is the case to watch: the game can no longer be played, yet it goes to its board
    // like one in progress. Finalizing counts as over although its result is not settled.
    for (const Case& c : {Case{GameStatus::Won, true}, Case{GameStatus::Finalizing, true}, Case{GameStatus::Resigned, true},
                          Case{GameStatus::Expired, false}, Case{GameStatus::Playing, false}}) {
        SCOPED_TRACE(static_cast<int>(c.status));
        // The fakes serve all five passes, so their records are emptied for each one.
        tournaments->pending.clear();
        boards->shown.clear();
        auto game = Summary("t", c.status, false);
        game->TournamentId = "cup";
        GameCellViewModel& cell = ShowOne(game);
        cell.OpenGame();
        games->AnswerWithGame(*game);
        // Exactly one of the two places is reached: Resigned gives one pending tournament and no
        // board, Playing gives no tournament and the Tournament board.
        EXPECT_EQ(tournaments->pending.size(), c.standings ? 1u : 0u);
        EXPECT_EQ(boards->shown, c.standings ? std::vector<ICellLegacyBoards::Board>{}
                                             : std::vector<ICellLegacyBoards::Board>{ICellLegacyBoards::Board::Tournament});
        // Drops the row, so the next pass starts with a new cell and not with one that is still
        // waiting for the tournament.
        Show({});
    }
}

TEST_F(CommandTest, RematchOfTournamentsAndUnfinishedGamesDoesNothing) {
    auto unfinished = Summary("g1", GameStatus::Playing, false);
    auto tournament = Summary("g2", GameStatus::Won, false);
    tournament->TournamentId = "cup";
    // Each game fails one condition only: g1 is an ordinary game that is not over, g2 is over but
    // belongs to a tournament.
    for (const auto& game : {unfinished, tournament}) {
        GameCellViewModel& cell = ShowOne(game);
        cell.Rematch();
        EXPECT_FALSE(cell.IsLoading());
        EXPECT_TRUE(games->fetches.empty());
        Show({});
    }
}

TEST_F(CommandTest, AnAnswerAfterTheCellIsDestroyedChangesNothing) {
    auto game = Summary();
    GameCellViewModel& cell = ShowOne(game);
    cell.OpenGame();
    cell.Forfeit();
    Show({});  // the list drops the row; destroyed at the end of the frame
    // The destruction is carried out in this step. From here on the reference cell points to
    // nothing and must not be used.
    Step();
    EXPECT_TRUE(list->Cells().empty());
    // One answer with a game and one without, so both the success and the error path run after the
    // cell has gone.
    games->AnswerWithGame(*game);
    games->Answer(nullptr, nullptr);
    // The test still holds the summary, so a late write would show here as "Replied Name".
    EXPECT_EQ(game->OpponentName, "Rival");
}

TEST_F(CommandTest, ForfeitingFromTheGiftPopupNeedsNoCell) {
    std::vector<KivoGUI::AlertEvent> alerts;
    auto onAlert = Duvevoze::Client::Services::DomainEvents::Subscribe<KivoGUI::AlertEvent>(
        [&](const KivoGUI::AlertEvent& a) { alerts.push_back(a); });
    auto game = Summary("gift", GameStatus::Playing, true);
    GameCellViewModel::DownloadAndForfeitGame(game, nullptr, true);
    ASSERT_EQ(games->fetches.size(), 1u);
    games->AnswerWithGame(*game);
    ASSERT_EQ(alerts.size(), 1u);  // the games manager asks before it forfeits
    EXPECT_TRUE(alerts[0].IsConfirm);

    // A failed fetch shows the open-game error, in words.
    GameCellViewModel::DownloadAndForfeitGame(game, nullptr, false);
    games->Answer(nullptr, nullptr);
    // The list is not cleared in between, so the confirmation is at index 0 and the error at index
    // 1.
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[1].Title, "Could not open the game");
}

// The new board answers whether it took the game; a refused one is told in words.
TEST_F(CommandTest, AGameTheBoardRefusesShowsTheOpenGameAlert) {
    // Only the answer of the board matters here, so the requests are not recorded and accept
    // decides them all.
    struct Boards final : IGameboardService {
        bool accept = true;
        bool RequestGameboard(const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>&) override { return accept; }
        bool RequestGameboard(std::shared_ptr<DmsGameData>) override { return accept; }
        bool RequestLocalGameboard(Ptr<GameDto>) override { return accept; }
        void CheckGameOutcomeOnCurrentGameboard(const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>&) override {}
    };
    auto boards = std::make_shared<Boards>();
    Duvevoze::Common::CommonServiceFactory::Register<IGameboardService>(boards);
    std::vector<KivoGUI::AlertEvent> alerts;
    auto onAlert = Duvevoze::Client::Services::DomainEvents::Subscribe<KivoGUI::AlertEvent>(
        [&](const KivoGUI::AlertEvent& a) { alerts.push_back(a); });
    Step(2);  // the games manager has chosen its board
    games->SetSelectedGameBoardMode(GamesManager::GameboardMode::newGameboard);
    auto game = Summary("g1");
    GameCellViewModel& cell = ShowOne(game);
    // The same cell opens the game twice, so the second pass also shows that a successful opening
    // leaves it usable. The alerts are cleared each time, so the count belongs to one pass.
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "the board takes it" : "the board refuses it");
        boards->accept = accept;
        alerts.clear();
        cell.OpenGame();
        games->AnswerWithGame(*game);
        if (accept) {
            EXPECT_TRUE(alerts.empty());
        } else {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0].Title, "Could not open the game");
        }
    }
    // Taken out by hand so that the factory does not go on offering this test's board; the call
    // names the instance to remove.
    Duvevoze::Common::CommonServiceFactory::Unregister<IGameboardService>(*boards);
}

// The template's buttons run the cell's commands by their names: the whole
// cell opens its game, the forfeit button fetches the game to forfeit it, a
// rematch of a game under way asks nothing. The nudge and forfeit buttons
// show only where the cell offers them; only a finished game's cell has the
// delete control its slide reveals.
TEST_F(CommandTest, TheTemplatesButtonsRunTheCellsCommandsByName) {
    auto waiting = Summary("g1", GameStatus::Playing, /*myTurn=*/false);
    waiting->LastMoveDate = Now().AddDays(-2);  // long enough for a nudge
    GameCellViewModel& cell = ShowOne(waiting);
    // Looks the part up by its path in the template and gives null when there is none, so a
    // renamed object fails the checks below.
    const auto part = [&cell](const char* path) { return cell.GetGameObject().Find(path); };
    ASSERT_NE(part("ShowNudge/Shown/NudgeUser"), nullptr);
    EXPECT_TRUE(part("ShowNudge/Shown")->ActiveSelf()) << "their turn, a day since their move: the nudge shows";
    EXPECT_TRUE(part("ShowForfeitButton/Shown")->ActiveSelf());
    EXPECT_EQ(part("HideGame"), nullptr) << "a game under way has no delete control";

    struct Row {
        const char* button;
        std::size_t fetches;  // the game fetches the tap sends
    };
    // Opening and forfeiting both need the full game and so send one fetch each; a rematch of a
    // game that is not over is refused before anything is sent.
    const Row rows[] = {{"OpenGame", 1}, {"ShowForfeitButton/Shown/Forfeit", 1}, {"Rematch", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        Engine::GameObject* button = part(row.button);
        ASSERT_NE(button, nullptr);
        // The tap goes through the binding and not to the cell's method directly, so a wrong
        // method name in the template is noticed.
        auto* tap = button->GetComponent<KivoGUI::ClickBinding>();
        ASSERT_NE(tap, nullptr);
        Engine::UI::PointerEventData press;
        tap->OnPointerClick(press);
        EXPECT_EQ(games->fetches.size(), row.fetches);
        while (!games->fetches.empty()) games->Answer(nullptr, nullptr);  // the open-game alert; usable again
        // The failed fetches must have reset the cell, or the next row's tap would be ignored as a
        // double tap.
        EXPECT_FALSE(cell.IsLoading());
    }

    // A local game's rematch button: a new local game, though this one is not over.
    auto boards = Install<ICellLegacyBoards, FakeBoards>();
    Step(2);  // the games manager has chosen its board
    games->SetSelectedGameBoardMode(GamesManager::GameboardMode::legacyGameboard);
    // The id "-1" makes this a local game, and for those the rule that a rematch needs a finished
    // game does not apply.
    auto local = Summary("-1", GameStatus::Playing, true);
    GameCellViewModel& here = ShowOne(local);
    Engine::UI::PointerEventData press;
    here.GetGameObject().Find("Rematch")->GetComponent<KivoGUI::ClickBinding>()->OnPointerClick(press);
    ASSERT_EQ(boards->local.size(), 1u);
    EXPECT_EQ(boards->local[0], nullptr) << "none: the board prepares a new local game";

    // The player's own turn: no nudge to send.
    GameCellViewModel& mine = ShowOne(Summary("g2", GameStatus::Playing, /*myTurn=*/true));
    EXPECT_FALSE(mine.GetGameObject().Find("ShowNudge/Shown")->ActiveSelf());

    // A finished game's cell: the delete control runs HideGame.
    auto* cells = list->GetGameObject().Find("Cells")->GetComponent<KivoGUI::CollectionBinding>();
    cells->itemTemplate = FinishedGameCellTemplateName;
    // A changed template does not rebuild rows that exist, so the list is emptied and stepped once
    // before the finished game is shown.
    list->SetGames({});
    Step();
    GameCellViewModel& finished = ShowOne(Summary("g3", GameStatus::Won, false));
    const Engine::GameObject* hide = finished.GetGameObject().Find("HideGame");
    ASSERT_NE(hide, nullptr);
    const auto* tap = hide->GetComponent<KivoGUI::ClickBinding>();
    ASSERT_NE(tap, nullptr);
    // Only the name is compared; the button is not pressed, so the hiding itself is not tried
    // here.
    EXPECT_EQ(tap->methodName, "HideGame");
}

}  // namespace
}  // namespace GameCellTests
