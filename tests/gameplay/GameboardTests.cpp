/*
 * Tests the board from the first roll to the submitted turn, and the factory and cache that make
 * and keep boards. The dice are dealt in advance with the player's record: a roll takes the next
 * faces from that queue for the dice not held, so the expected rolls can be worked out by hand.
 * BoardFixture joins one board to a recording submitter, while events are caught by EventLog and
 * cached turns live in the registered games manager. The fixture shares its data and players with
 * the board, and several tests change them after it is built and expect it to follow.
 */
#include <gtest/gtest.h>

#include "dice/BuildSettings.h"
#include "gameplay/board/DefaultOnlineTurnSubmitter.h"
#include "gameplay/board/DmsTurnSubmitter.h"
#include "gameplay/board/LocalTurnSubmitter.h"
#include "gameplay/ports/IDiceNetworkRequestFactory.h"
#include "gameplay/ports/ITournamentBoardFacts.h"
#include "gameplay/rules/DefaultRulesService.h"
#include "tests/gameplay/GameplayTestSupport.h"

namespace {

using namespace GameplayTest;
using C = RollCategory;

// One board with its parts. The initializers of rules and submitter run before the constructor
// body, which needs both; gameboard is declared last and so is destroyed first, while the parts it
// was given still exist.
struct BoardFixture {
    // A cell of board is -1 while open; the default is a scoreboard without a score.
    explicit BoardFixture(GameType type, std::vector<int> dealt, std::vector<int> board = std::vector<int>(13, -1),
                          int bonusRolls = 0)
    {
        auto p1 = Player(1, std::move(dealt), std::move(board));
        p1->GameBonusRollCount = bonusRolls;
        record = Record("g1", Duvevoze::Common::GameMode::PvP, p1, Player(2, {}));
        // The record stays a PvP one for any type; the type passed here is what the board goes by.
        data = Data(record, type);
        roll = std::make_shared<OnlineGameRollService>();
        gameboard = std::make_unique<Gameboard>(data, rules, submitter, roll);
    }

    std::shared_ptr<const IRulesService> rules = std::make_shared<DefaultRulesService>();
    std::shared_ptr<RecordingSubmitter> submitter = std::make_shared<RecordingSubmitter>();
    std::shared_ptr<OnlineGameRollService> roll;
    Ptr<GameDto> record;
    std::shared_ptr<GameData> data;
    std::unique_ptr<Gameboard> gameboard;
};

TEST(Gameboard, RollsFromDealtDiceAndHoldsCarryOver)
{
    // The first roll takes 3 5 1 6 2. With the 5 and the 6 held, the next three faces 4 4 2 fill
    // places 0, 2 and 4 in that order, which gives 4 5 4 6 2.
    BoardFixture f(GameType::PvP, {3, 5, 1, 6, 2, 4, 4, 2, 6, 1, 5, 5, 5, 5, 5, 1, 1, 1, 1, 1});
    Gameboard& board = *f.gameboard;
    EXPECT_EQ(board.RollsRemaining(), 3);
    // False does not mean that the roll failed: the dice are there on the next line.
    EXPECT_FALSE(board.TryToRoll());
    EXPECT_EQ(board.CurrentRoll()->Values(), (std::vector<int>{3, 5, 1, 6, 2}));
    board.ToggleDieHeld(1);
    board.ToggleDieHeld(3);
    board.TryToRoll();
    EXPECT_EQ(board.CurrentRoll()->Values(), (std::vector<int>{4, 5, 4, 6, 2}));
    EXPECT_EQ(board.RollsRemaining(), 1);
    board.ToggleDieHeld(7);  // no such die: nothing happens
    board.ToggleDieHeld(-1);
}

TEST(Gameboard, BonusRollAvailabilityAndCostByGameType)
{
    // Twenty dice, enough for four rolls with nothing held.
    const std::vector<int> dealt = Repeat({1, 2, 3, 4, 6}, 4);
    {
        BoardFixture f(GameType::PvP, dealt);
        Gameboard& board = *f.gameboard;
        for (int i = 0; i < 3; ++i) {
            // The three normal rolls are free; the price applies only to the roll beyond them.
            EXPECT_EQ(board.GetReRollCostAmount(), 0);
            board.TryToRoll();
        }
        EXPECT_TRUE(board.IsBonusRollAvailable());
        EXPECT_TRUE(board.CanRoll());
        EXPECT_EQ(board.GetReRollCostAmount(), 1);
        EXPECT_EQ(board.GetReRollCostCommodity(), "BonusRoll");
        board.TryToRoll();
        EXPECT_TRUE(board.Turn().UsedBonusRoll);
        // The bonus roll is counted like the others, so three allowed minus four made gives -1;
        // code that reads this number has to expect it below zero.
        EXPECT_EQ(board.RollsRemaining(), -1);
        EXPECT_FALSE(board.IsBonusRollAvailable());
        EXPECT_FALSE(board.CanRoll());
    }
    {
        // A free game bonus roll makes the fourth roll cost nothing.
        BoardFixture f(GameType::PvP, dealt, std::vector<int>(13, -1), 1);
        for (int i = 0; i < 3; ++i) f.gameboard->TryToRoll();
        EXPECT_EQ(f.gameboard->GetReRollCostAmount(), 0);
    }
    {
        // Local games have no bonus roll and no triple replay.
        BoardFixture f(GameType::Local, dealt);
        // The status would allow a replay, so a refusal can only come from the game type.
        f.record->Player1->DoOverStatus = RecordModel::Make<Duvevoze::Zidavo::Common::DoOverStatusModel>();
        f.record->Player1->DoOverStatus->NumberAvailable = 3;
        f.record->Player1->DoOverStatus->NumberRemainingInGame = 3;
        for (int i = 0; i < 3; ++i) f.gameboard->TryToRoll();
        EXPECT_FALSE(f.gameboard->IsBonusRollAvailable());
        EXPECT_FALSE(f.gameboard->IsTripleReplayAvailable());
        EXPECT_FALSE(f.gameboard->CanRoll());
    }
    {
        // The triple replay comes after the bonus roll while the status allows one.
        BoardFixture f(GameType::PvP, dealt);
        // Set after the board was built: the board reads the status from the shared player when
        // asked.
        f.record->Player1->DoOverStatus = RecordModel::Make<Duvevoze::Zidavo::Common::DoOverStatusModel>();
        f.record->Player1->DoOverStatus->NumberAvailable = 1;
        f.record->Player1->DoOverStatus->NumberRemainingInGame = 1;
        // Three normal rolls and the bonus roll. In the first block CanRoll was false at this
        // point; here the replay keeps it true.
        for (int i = 0; i < 4; ++i) f.gameboard->TryToRoll();
        EXPECT_TRUE(f.gameboard->IsTripleReplayAvailable());
        EXPECT_TRUE(f.gameboard->CanRoll());
    }
}

TEST(Gameboard, RollBeyondDealtDiceIsRefusedAndLeavesTurnUntouched)
{
    // Seven faces: the first roll leaves two, so a second roll of five dice cannot be filled.
    BoardFixture f(GameType::PvP, {1, 2, 3, 4, 5, 6, 6});
    Gameboard& board = *f.gameboard;
    board.TryToRoll();
    EXPECT_THROW(board.TryToRoll(), DealtDiceExhaustedError);
    // The refused roll may take neither a roll from the turn nor a face from the queue, or the
    // roll at the end would not find its two sixes.
    EXPECT_EQ(board.CurrentRollSequence(), 1);
    EXPECT_EQ(board.CurrentRoll()->Values(), (std::vector<int>{1, 2, 3, 4, 5}));
    board.ToggleDieHeld(0);
    board.ToggleDieHeld(1);
    board.ToggleDieHeld(2);
    board.TryToRoll();  // two unheld dice: exactly the two faces left
    EXPECT_EQ(board.CurrentRoll()->Values(), (std::vector<int>{1, 2, 3, 6, 6}));
}

// What a five of a kind of fours is worth in one category for a given state of the Vuzezuv cell.
struct BonusCase {
    const char* name;
    // -1 is open, 0 scratched, 50 scored; only the last earns a bonus.
    int vuzezuvCell;
    RollCategory category;
    int score;
    // Handed to the submitter apart from the score, not added to it.
    int bonus;
    const char* rolledEvent;
};

class FiveOfAKindBonus : public ::testing::TestWithParam<BonusCase> {};

TEST_P(FiveOfAKindBonus, DecidedByVuzezuvCell)
{
    const BonusCase& c = GetParam();
    std::vector<int> board(13, -1);
    board[11] = c.vuzezuvCell;
    BoardFixture f(GameType::PvP, {4, 4, 4, 4, 4}, board);
    EventLog log;
    f.gameboard->TryToRoll();
    // The comparison gives 1 or 0, so the expected event must come exactly once and the other one
    // not at all; with "none" both counts must be 0.
    EXPECT_EQ(log.Count("FirstVuzezuvRolled"), std::string(c.rolledEvent) == "first");
    EXPECT_EQ(log.Count("ExtraVuzezuvRolled"), std::string(c.rolledEvent) == "extra");
    f.gameboard->SetSelectedRollCategory(c.category);
    // False here goes with a turn that was handed over; true is the answer when no category is
    // picked.
    EXPECT_FALSE(f.gameboard->TrySubmitTurn());
    ASSERT_EQ(f.submitter->calls.size(), 1u);
    EXPECT_EQ(f.submitter->calls[0].category, c.category);
    EXPECT_EQ(f.submitter->calls[0].score, c.score);
    EXPECT_EQ(f.submitter->calls[0].bonus, c.bonus);
}

// Five fours make 20 as Fours or Chance and 0 as a full house, yet the bonus of 50 is the same for
// all three. A Vuzezuv cell with 0 stops the bonus and both events. In the last row the 50 is the
// category's own score, so the bonus stays 0.
INSTANTIATE_TEST_SUITE_P(Cases, FiveOfAKindBonus,
                         ::testing::Values(BonusCase{"FoursAfterFifty", 50, C::Fours, 20, 50, "extra"},
                                           BonusCase{"FullHouseAfterFifty", 50, C::FullHouse, 0, 50, "extra"},
                                           BonusCase{"ChanceAfterFifty", 50, C::Chance, 20, 50, "extra"},
                                           BonusCase{"AfterScratch", 0, C::Fours, 20, 0, "none"},
                                           BonusCase{"Unscored", -1, C::Fours, 20, 0, "first"},
                                           BonusCase{"FirstInVuzezuv", -1, C::Vuzezuv, 50, 0, "first"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Gameboard, SelectionPendingScoreAndSubmitWithoutCategory)
{
    // Three twos and two ones: 25 as a full house, 2 + 2 + 2 = 6 as Twos.
    BoardFixture f(GameType::PvP, {2, 1, 2, 1, 2});
    Gameboard& board = *f.gameboard;
    board.TryToRoll();
    EventLog log;
    EXPECT_FALSE(board.HasPendingScore());
    EXPECT_EQ(board.PendingScore(), 0);

    // True although nothing was submitted: the player gets a hint and the submitter is not called.
    EXPECT_TRUE(board.TrySubmitTurn());
    ASSERT_EQ(log.alerts.size(), 1u);
    EXPECT_EQ(log.alerts[0].Message, "Tap on a score combination on the scoreboard before playing your dice");
    EXPECT_TRUE(f.submitter->calls.empty());

    board.SetSelectedRollCategory(C::FullHouse);
    // Picking the same category again must not raise a second event.
    board.SetSelectedRollCategory(C::FullHouse);
    EXPECT_EQ(log.Count("SelectedCellChanged"), 1);
    EXPECT_EQ(board.PendingScore(), 25);
    board.SetSelectedRollCategory(C::Twos);
    EXPECT_EQ(board.PendingScore(), 6);
    EXPECT_FALSE(board.IsSelectedRollCategoryLeft() == false);

    // The end of a submission clears the selection.
    DomainEvents::Raise(GameboardEvents::TurnSubmitEndEvent::Instance());
    EXPECT_FALSE(board.SelectedRollCategory());
    EXPECT_FALSE(board.HasPendingScore());

    // A busy submitter ignores a second submit.
    board.SetSelectedRollCategory(C::Chance);
    // A category is picked, so only the busy submitter can hold the turn back.
    f.submitter->submitting = true;
    EXPECT_FALSE(board.TrySubmitTurn());
    EXPECT_TRUE(f.submitter->calls.empty());
}

TEST(Gameboard, TurnInProgressSurvivesANewBoardForTheSameGame)
{
    // It has to be registered before the board rolls, since that is where the turn is saved and
    // found again.
    RegisteredGamesManager games;
    BoardFixture f(GameType::PvP, {1, 2, 3, 4, 5, 6, 6, 6, 5, 5, 4, 4, 4, 4, 4});
    f.gameboard->TryToRoll();
    f.gameboard->ToggleDieHeld(1);
    f.gameboard->ToggleDieHeld(3);
    f.gameboard->TryToRoll();
    f.gameboard->ToggleDieHeld(4);
    const std::vector<Die> dice = f.gameboard->CurrentRoll()->Varo;
    // Two rolls and three holds make five.
    EXPECT_EQ(games->saves, 5);  // after every roll and every hold
    f.gameboard->Dispose();

    // A fresh roll service knows nothing of the two earlier rolls, so the place reached in the
    // dealt dice has to come back with the turn.
    Gameboard again(f.data, f.rules, std::make_shared<RecordingSubmitter>(), std::make_shared<OnlineGameRollService>());
    ASSERT_EQ(again.CurrentRollSequence(), 2);
    EXPECT_EQ(again.CurrentRoll()->Varo, dice);
    EXPECT_EQ(again.RollsRemaining(), 1);
    again.TryToRoll();  // the held dice stay; the rest come from what was left
    // After the second roll the dice are 6 2 6 4 6. With places 1, 3 and 4 held, the next faces 5
    // 5 go to places 0 and 2.
    EXPECT_EQ(again.CurrentRoll()->Values(), (std::vector<int>{5, 2, 5, 4, 6}));
}

// The cache answers for this game with a turn that belongs to another: the
// board starts the turn afresh from its own dealt dice.
TEST(Gameboard, ACachedTurnCarryingAnotherGamesIdIsNotLoaded)
{
    RegisteredGamesManager games;
    BoardFixture f(GameType::PvP, {1, 2, 3, 4, 5, 6, 6, 6, 5, 5, 4, 4, 4, 4, 4});
    f.gameboard->TryToRoll();
    // Two rolls, so a wrongly loaded turn would show sequence 2 and one roll remaining.
    f.gameboard->TryToRoll();
    f.gameboard->Dispose();
    ASSERT_EQ(games->turns.count("g1"), 1u);
    // Only the id inside the turn changes; it stays stored under g1, so the lookup still finds it
    // and the id it carries has to be compared as well.
    games->turns.at("g1")->gameId = "g2";

    Gameboard again(f.data, f.rules, std::make_shared<RecordingSubmitter>(), std::make_shared<OnlineGameRollService>());
    EXPECT_EQ(again.CurrentRollSequence(), 0);
    EXPECT_EQ(again.RollsRemaining(), 3);
    again.TryToRoll();
    EXPECT_EQ(again.CurrentRoll()->Values(), (std::vector<int>{1, 2, 3, 4, 5})) << "the first dealt dice, not the other turn's";
}

TEST(Gameboard, IgnoresUpdatesOfOtherGamesAndForfeitsOnlyRunningGames)
{
    BoardFixture f(GameType::PvP, {1, 2, 3, 4, 5});
    // The game id differs while the type is the same, so the id must be what makes the board
    // ignore this data.
    auto other = Data(Record("other", Duvevoze::Common::GameMode::PvP, Player(7, {}), Player(8, {})), GameType::PvP);
    EventLog log;
    DomainEvents::Raise(GameDataUpdateEvent{{}, other, GameDataUpdateContext::GameDataRefresh});
    EXPECT_EQ(f.gameboard->GameData(), f.data);
    EXPECT_EQ(log.Count("GameboardRefresh"), 0);

    f.gameboard->ForfeitGame();
    EXPECT_EQ(f.submitter->forfeits, 1);
    EXPECT_EQ(log.Count("ForfeitGame"), 1);
    // The board shares this data, so the game counts as over for it at once and the next forfeit
    // is not passed on.
    f.data->GameOutcome = GameOutcome::Won;
    f.gameboard->ForfeitGame();
    EXPECT_EQ(f.submitter->forfeits, 1);

    f.gameboard->Dispose();
    // Disposing the board also disposes its submitter and lets go of the game data.
    EXPECT_EQ(f.submitter->disposes, 1);
    EXPECT_FALSE(f.gameboard->HasGameData());
}

// A refresh of this game replaces the data at once but loads the cached turn
// and announces the refresh only when the games manager answers; the picked
// category survives it. A board disposed meanwhile drops the late answer.
TEST(Gameboard, RefreshWaitsForTheCachedTurnAndKeepsTheSelection)
{
    RegisteredGamesManager games;
    BoardFixture f(GameType::PvP, {2, 2, 3, 3, 3, 6, 6, 6, 6, 6});
    f.gameboard->TryToRoll();
    f.gameboard->SetSelectedRollCategory(C::FullHouse);
    EventLog log;
    // Set only now, after the board was built and rolled; from here a request for the cached turn
    // is parked until the test runs its answer.
    games->deferTurnAnswers = true;

    // A copy, so that comparing pointers shows whether the board took the new data.
    auto next = std::make_shared<GameData>(*f.data);
    DomainEvents::Raise(GameDataUpdateEvent{{}, next, GameDataUpdateContext::TripleReplay});
    EXPECT_EQ(f.gameboard->GameData(), next);
    EXPECT_EQ(log.Count("GameboardRefresh"), 0) << "nothing announced before the cached turn is read";
    ASSERT_EQ(games->pendingTurnAnswers.size(), 1u);
    games->turns.clear();  // the replay removed the cached turn
    games->pendingTurnAnswers[0]();
    EXPECT_EQ(log.Count("GameboardRefresh"), 1);
    EXPECT_EQ(f.gameboard->CurrentRollSequence(), 0) << "the turn starts afresh";
    EXPECT_EQ(f.gameboard->SelectedRollCategory(), C::FullHouse);
    // The 25 points of 2 2 3 3 3 stay with the selection, although the turn is back at sequence 0.
    EXPECT_EQ(f.gameboard->PendingScore(), 25);

    DomainEvents::Raise(GameDataUpdateEvent{{}, next, GameDataUpdateContext::GameDataRefresh});
    ASSERT_EQ(games->pendingTurnAnswers.size(), 2u);
    f.gameboard->Dispose();
    // The parked answer can still be run after the disposal, so it must notice by itself that the
    // board is no longer in use.
    games->pendingTurnAnswers[1]();
    EXPECT_EQ(log.Count("GameboardRefresh"), 1) << "a disposed board ignores the answer";
}

TEST(Gameboard, DeveloperDiceOnlyOutsideReleaseBuilds)
{
    BoardFixture f(GameType::PvP, Repeat({1, 2, 3, 4, 5}, 2));
    // The outcome depends on the build: a release build ignores the forced roll and uses the dealt
    // dice, another build rolls five alike and has the submitter's validation turned off.
    f.gameboard->RollVuzezuv(6);
    f.gameboard->TryToRoll();
    // Both branches have to compile in either build, since this is no template; only one of them
    // runs.
    if constexpr (Dice::BuildSettings::ReleaseBuild) {
        EXPECT_FALSE(f.submitter->validationDisabled);
        EXPECT_EQ(f.gameboard->CurrentRoll()->Values(), (std::vector<int>{1, 2, 3, 4, 5}));
    } else {
        EXPECT_TRUE(f.submitter->validationDisabled);
        EXPECT_TRUE(f.gameboard->IsCurrentRollVuzezuv());
    }
}

TEST(GameboardQueries, ScoreCellsWithAndWithoutBonus)
{
    // A five of a kind bonus is stored inside the cell it was earned with, so the plain score has
    // to be worked out: 59 - 50 = 9 for the threes, and 50 - 50 = 0 for the scratched full house.
    std::vector<int> board(13, -1);
    board[2] = 59;   // threes 9 + bonus
    board[8] = 50;   // scratched full house + bonus
    board[11] = 50;  // five of a kind
    board[12] = 0;   // scored zero
    BoardFixture f(GameType::PvP, {}, board);
    const Gameboard& g = *f.gameboard;
    EXPECT_EQ(g.GetDevicePlayerScore(C::Threes), 9);
    EXPECT_EQ(g.GetPlayerScore(g.DevicePlayer().get(), C::Threes, true), 59);
    EXPECT_TRUE(g.HasDevicePlayerVuzezuvBonus(C::Threes));
    // In its own cell 50 is the plain score, so nothing is taken off and no bonus is reported.
    EXPECT_EQ(g.GetDevicePlayerScore(C::Vuzezuv), 50);
    EXPECT_FALSE(g.HasDevicePlayerVuzezuvBonus(C::Vuzezuv));
    EXPECT_EQ(g.GetDevicePlayerScore(C::FullHouse), 0);
    EXPECT_TRUE(g.HasDevicePlayerVuzezuvBonus(C::FullHouse));
    EXPECT_EQ(g.GetDevicePlayerScore(C::Chance), 0);
    EXPECT_TRUE(g.HasDevicePlayerScore(C::Chance));
    EXPECT_FALSE(g.HasDevicePlayerScore(C::Ones));
    // An open cell and a scored zero both give 0; HasDevicePlayerScore is what tells them apart.
    EXPECT_EQ(g.GetDevicePlayerScore(C::Ones), 0);
    EXPECT_TRUE(g.HasPlayedVuzezuv());
    EXPECT_EQ(g.LeftTurnCount(), 1);
    EXPECT_FALSE(g.OpponentLastRoll());
}

TEST(GameboardQueries, SoloGameOpponentLabel)
{
    BoardFixture tournament(GameType::Tournament, {});
    // Set after the board was built; the label is worked out when asked.
    tournament.data->TournamentId = "t1";
    EXPECT_EQ(tournament.gameboard->TournamentOpponentName(), "Prize Score");
    BoardFixture fastPlay(GameType::FastPlay, {});
    fastPlay.data->SitAndGoTierId = 3;
    EXPECT_EQ(fastPlay.gameboard->TournamentOpponentName(), "Average Score");
    BoardFixture pvp(GameType::PvP, {});
    EXPECT_EQ(pvp.gameboard->TournamentOpponentName(), "");
}

// The competition is looked up by the game's type: a fast-play game by its
// tier, a tournament game by its id; other games show no competition even
// when their record carries such an id.
TEST(GameboardQueries, TournamentFactsAskedByGameType)
{
    // The answer tells which key arrived. The id is tested first, so a fast-play game that passed
    // its tournament id too would show as "tournament t1" instead of "tier 3".
    struct Facts final : ITournamentBoardFacts {
        std::string TournamentName(const std::optional<std::string>& id, const std::optional<int>& tier) const override
        {
            return id ? "tournament " + *id : tier ? "tier " + std::to_string(*tier) : "none";
        }
        int OpponentScore(const std::optional<std::string>& id, const std::optional<int>& tier) const override
        {
            return id ? 700 : tier ? 300 : -1;
        }
    } facts;
    CommonServiceFactory::Register<ITournamentBoardFacts>(facts);
    struct Row {
        GameType type;
        const char* name;
        int score;
    };
    for (const Row& r : {Row{GameType::Tournament, "tournament t1", 700}, Row{GameType::FastPlay, "tier 3", 300},
                         Row{GameType::PvP, "", 0}, Row{GameType::DMS, "", 0}}) {
        BoardFixture f(r.type, {});
        // Both ids are set for each type, so the type alone must decide what is passed on.
        f.data->TournamentId = "t1";
        f.data->SitAndGoTierId = 3;
        // For PvP and DMS the name is empty and the score 0, which shows that the facts were not
        // asked: without a key they would answer "none" and -1.
        EXPECT_EQ(f.gameboard->TournamentName(), r.name) << static_cast<int>(r.type);
        EXPECT_EQ(f.gameboard->TournamentOpponentScore(), r.score) << static_cast<int>(r.type);
    }
    // The object lives on the stack, so it has to leave the registry before the test ends.
    CommonServiceFactory::Unregister<ITournamentBoardFacts>(facts);
}

TEST(GameboardQueries, GameTypeFacts)
{
    struct Row {
        GameType type;
        bool canForfeit, canChat, solo;
    };
    // Forfeit and solo are not opposites: a DMS game is neither. A local game can be forfeited but
    // has no chat, and the three solo types here allow neither forfeit nor chat.
    for (const Row& r : {Row{GameType::Local, true, false, false}, Row{GameType::PvP, true, true, false},
                         Row{GameType::PvPRanked, true, true, false}, Row{GameType::Tournament, false, false, true},
                         Row{GameType::FastPlay, false, false, true}, Row{GameType::DMS, false, false, false},
                         Row{GameType::TreeClimb, false, false, true}}) {
        BoardFixture f(r.type, {});
        EXPECT_EQ(f.gameboard->CanForfeit(), r.canForfeit) << static_cast<int>(r.type);
        EXPECT_EQ(f.gameboard->CanChat(), r.canChat) << static_cast<int>(r.type);
        EXPECT_EQ(f.gameboard->IsSoloGameMode(), r.solo) << static_cast<int>(r.type);
    }
}

// The counts describe the player on the board, who in a local game is not
// always Player1.
TEST(GameboardQueries, TurnCountsReadTheDevicePlayer)
{
    // The players differ in turns played, 3 against 2, so a count read from the wrong seat shows.
    auto p1 = Player(1, {}, {1, 2, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
    p1->State->TurnCount = 3;
    auto p2 = Player(-1, {}, {4, -1, -1, -1, -1, -1, 20, -1, -1, -1, -1, -1, -1});
    p2->State->TurnCount = 2;
    auto record = Record("-local", Duvevoze::Common::GameMode::Unknown, p1, p2);
    // Makes the second seat, with id -1, the player on the board; the data reads it when it is
    // built below.
    record->CurrentPlayerId = -1;
    auto data = std::make_shared<PassAndPlayGameData>(record);
    Gameboard board(data, std::make_shared<DefaultRulesService>(), std::make_shared<RecordingSubmitter>(),
                    std::make_shared<LocalRollService>());
    EXPECT_EQ(board.DevicePlayer(), p2);
    EXPECT_EQ(board.TurnCount(), 2);
    EXPECT_EQ(board.LeftTurnCount(), 1);
    EXPECT_EQ(board.OpponentLastTurnCount(), 3);
}

// Counts the turns sent to the tower and never calls the reply function, so such a submission
// stays unanswered.
class CountingRequestFactory final : public IDiceNetworkRequestFactory {
public:
    void DmsSubmitTurn(const std::string&, const std::string&, int, RollArrays, int, bool,
                       std::function<void(PlayTurnReply)>) override
    {
        ++sent;
    }
    int sent = 0;
};

// Which submitter a board got shows in where its turn goes.
TEST(GameboardFactory, ChoosesSubmitterByType)
{
    RegisteredGamesManager games;
    CountingRequestFactory requests;
    CommonServiceFactory::Register<IDiceNetworkRequestFactory>(requests);
    GameboardFactory factory;
    const auto dealt = Repeat({1, 2, 3, 4, 5}, 3);
    // Local and DMS games have data classes of their own; the other types share the common kind,
    // told apart by the type passed along.
    const auto dataFor = [&](GameType type) -> std::shared_ptr<GameData> {
        // The id carries the type's number, so no row can pick up a turn that another row left in
        // the cache.
        auto record = Record("g" + std::to_string(static_cast<int>(type)), Duvevoze::Common::GameMode::PvP,
                             Player(1, dealt), Player(2, {}));
        if (type == GameType::Local) {
            record->GameMode = Duvevoze::Common::GameMode::Unknown;  // a local record
            return std::make_shared<PassAndPlayGameData>(record);
        }
        if (type == GameType::DMS) {
            auto dms = std::make_shared<DmsGameData>("tower-game", "tower");
            // The DMS data is made from two ids without a record, so its player has to be put in
            // by hand.
            dms->Player1 = dms->DevicePlayer = record->Player1;
            return dms;
        }
        return Data(record, type);
    };
    struct Row {
        GameType type;
        const char* goesTo;  // "server", "tower", "device", "nowhere"
    };
    for (const Row& r : {Row{GameType::Unknown, "nowhere"}, Row{GameType::Tutorial, "nowhere"},
                         Row{GameType::PvP, "server"}, Row{GameType::PvPWagering, "server"},
                         Row{GameType::PvPRanked, "server"}, Row{GameType::Tournament, "server"},
                         Row{GameType::DMS, "tower"}, Row{GameType::FastPlay, "server"},
                         Row{GameType::LuckyDice, "nowhere"}, Row{GameType::TreeClimb, "server"},
                         Row{GameType::Local, "device"}}) {
        const auto data = dataFor(r.type);
        auto board = factory.CreateGameboard(data);
        // The counters run on over the rows, so each row compares with the value from before its
        // own turn.
        const std::size_t serverBefore = games->submits.size();
        const int towerBefore = requests.sent;
        EventLog log;
        board->TryToRoll();
        board->SetSelectedRollCategory(C::Chance);
        board->TrySubmitTurn();
        const std::string goesTo = r.goesTo;
        SCOPED_TRACE(static_cast<int>(r.type));
        EXPECT_EQ(games->submits.size() - serverBefore, goesTo == "server" ? 1u : 0u);
        EXPECT_EQ(requests.sent - towerBefore, goesTo == "tower" ? 1 : 0);
        // A turn that goes to the server or stays on the device raises the player's count; one
        // sent to the tower leaves it at 0 here, as does one that goes nowhere.
        EXPECT_EQ(data->Player1->State->TurnCount, goesTo == "device" || goesTo == "server" ? 1 : 0);
        if (goesTo == "nowhere") {
            // The untracked types: one start and one end event, nothing else.
            EXPECT_EQ(log.Count("TurnSubmitStart"), 1);
            EXPECT_EQ(log.Count("TurnSubmitEnd"), 1);
            EXPECT_FALSE(board->IsSubmittingTurn());
        }
        board->Dispose();
    }
    CommonServiceFactory::Unregister<IDiceNetworkRequestFactory>(requests);
}

TEST(GameboardFactory, RankedAndUntrackedGamesShareTheLocalRollService)
{
    GameboardFactory factory;
    const auto make = [&](GameType type, std::vector<int> dealt) {
        return factory.CreateGameboard(Data(Record("g" + std::to_string(static_cast<int>(type)),
                                                   Duvevoze::Common::GameMode::PvP, Player(1, dealt), Player(2, {})),
                                            type));
    };
    // The order matters: lucky is made after ranked and refills the queue they share, so ranked
    // rolls 1 2 3 4 5 and not its own sixes. pvp comes last and changes nothing for them.
    auto ranked = make(GameType::PvPRanked, Repeat({6, 6, 6, 6, 6}, 3));
    auto lucky = make(GameType::LuckyDice, Repeat({1, 2, 3, 4, 5}, 3));
    auto pvp = make(GameType::PvP, Repeat({2, 2, 2, 2, 2}, 3));
    // The newer board reloaded the shared queue; the PvP board has its own.
    ranked->TryToRoll();
    EXPECT_EQ(ranked->CurrentRoll()->Values(), (std::vector<int>{1, 2, 3, 4, 5}));
    pvp->TryToRoll();
    EXPECT_EQ(pvp->CurrentRoll()->Values(), (std::vector<int>{2, 2, 2, 2, 2}));
}

TEST(GameboardCache, KeepsTheBoardOfTheSameGameAndReplacesOthers)
{
    GameboardCache cache(std::make_shared<GameboardFactory>());
    auto record = Record("g1", Duvevoze::Common::GameMode::PvP, Player(1, {}), Player(2, {}));
    cache.PrepareGameboard(Data(record, GameType::PvP));
    Gameboard* first = cache.CurrentGameboard();
    ASSERT_NE(first, nullptr);
    // Callers get a raw pointer to the board, so it has to stay the same object while the game id
    // is still g1.
    cache.PrepareGameboard(Data(record, GameType::PvP));
    EXPECT_EQ(cache.CurrentGameboard(), first);
    cache.PrepareGameboard(Data(Record("g2", Duvevoze::Common::GameMode::PvP, Player(1, {}), Player(2, {})), GameType::PvP));
    EXPECT_EQ(cache.CurrentGameboard()->GameId(), "g2");

    GameboardFactory factory;
    // The stub is one object handed out again on the next call, not a new board.
    EXPECT_EQ(&factory.GetGameboardStub(), &factory.GetGameboardStub());
    EXPECT_EQ(factory.GetGameboardStub().GameType(), GameType::PvP);
    EXPECT_EQ(factory.GetGameboardStub().TotalDevicePlayerScore(), 375);
}

}  // namespace
