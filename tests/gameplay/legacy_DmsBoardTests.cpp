// The tower's legacy board: its turns go to the tower with the zero-based
// turn number and the score written as the board counts it; the reply's
// second state is the game after the master's turn, three states end the
// tower game, and every failed reply (too few states, an error, no data)
// gives back the game before the turn with its own alert; autoplay sends no
// turn; the triple replay and the fresh start complete on the board.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/board/DmsGameData.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/legacy/DMSBoardPorts.h"
#include "gameplay/legacy/DMSGameBoardViewModel.h"
#include "gameplay/legacy/LegacyBoardSlots.h"
#include "gameplay/ports/IDiceNetworkRequestFactory.h"
#include "tests/gameplay/legacy_BoardFixture.h"

namespace GameplayTest {
namespace DmsBoardTest {

using Duvevoze::Zidavo::Common::ClientGameStateModel;
using Duvevoze::Zidavo::Common::GameChallengerModel;
using Duvevoze::Zidavo::Common::GameModel;
using Duvevoze::Zidavo::Common::GamePlayerModel;
using Duvevoze::Zidavo::Common::GameStateModel;
using Duvevoze::Zidavo::Common::PlayTurnResponse;
using Duvevoze::Zidavo::Common::PvEGameStatus;
using Duvevoze::Zidavo::Common::TowerInfoModel;
using Duvevoze::Zidavo::Common::TowerModel;
using Duvevoze::Zidavo::Common::TowerStatusModel;
using Reply = Duvevoze::Common::Response<PlayTurnResponse>;

// The tower's requests as the board sends them; the test answers.
class TowerRequests final : public IDiceNetworkRequestFactory {
public:
    // Nothing is answered here. The arguments are recorded and the callback is parked in pending,
    // so a test can look at the board while the turn is out and then choose the reply by calling
    // pending itself. The unnamed bool is not recorded.
    void DmsSubmitTurn(const std::string& towerId, const std::string& gameId, int turnNumber, RollArrays rolls,
                       int categoryId, bool, std::function<void(PlayTurnReply)> callback) override
    {
        // The values follow the field order of Turn, which puts categoryId before rollCount
        // although the rolls come first among the parameters. A null roll array is written as -1,
        // so it can be told from an empty one, which gives 0.
        turns.push_back({towerId, gameId, turnNumber, categoryId, rolls ? static_cast<int>(rolls->size()) : -1});
        // There is one slot for both kinds of request: a later turn or autoplay replaces a
        // callback that has not been answered yet.
        pending = std::move(callback);
    }
    // Autoplays go into a list of their own, so a test can show that one was asked for while turns
    // stayed empty. The reply still goes through the shared pending slot.
    void DmsAutoPlay(const std::string& towerId, std::optional<bool> win, std::function<void(PlayTurnReply)> callback) override
    {
        autoplays.push_back({towerId, win});
        pending = std::move(callback);
    }
    struct Turn {
        std::string towerId, gameId;
        int turnNumber, categoryId, rollCount;
    };
    std::vector<Turn> turns;
    std::vector<std::pair<std::string, std::optional<bool>>> autoplays;
    std::function<void(PlayTurnReply)> pending;
};

// Keeps the game and the fresh start flag of each SetPreGameData call, in order, and drops the
// tower. The streak text and the texture value are fixed, so the last test can check that the
// board passes them on unchanged.
class RecordingOverlay final : public IDmsBoardOverlay {
public:
    void SetPreGameData(const std::shared_ptr<GameModel>& game, const std::shared_ptr<TowerInfoModel>&, bool isFreshStart) override
    {
        given.push_back({game, isFreshStart});
    }
    void ShowPreGame() override { ++shown; }
    std::optional<std::string> StreakText() const override { return "2 Streak"; }
    Engine::Value StreakPrizeBannerTexture() const override { return Engine::Value(4); }
    std::vector<std::pair<std::shared_ptr<GameModel>, bool>> given;
    int shown = 0;
};

// Holds the completion back so that a second request can be made while the first is still out. The
// test then ends it by calling pending with success or refusal.
class PendingFreshStart final : public IDmsFreshStart {
public:
    void RequestRewindDMSGame(const std::string& towerId, const RecordModel::Text& key, std::optional<int> cost,
                              std::function<void(bool, Ptr<GameModel>)> onComplete) override
    {
        // A missing price is recorded as -1 and not as 0, because 0 is a real price: the board
        // shows it as free.
        asked.push_back({towerId, key.value_or(""), cost.value_or(-1)});
        pending = std::move(onComplete);
    }
    struct Ask {
        std::string towerId, key;
        int cost;
    };
    std::vector<Ask> asked;
    std::function<void(bool, Ptr<GameModel>)> pending;
};

// An inventory that records the storefront it is asked for.
class StoreInventory final : public IGameplayInventory {
public:
    // Completes at once and with success, inside the board's own call. The counter goes up first,
    // so it is already right when the callback runs.
    void UpdateInventory(std::function<void(bool)> onComplete) override
    {
        ++updates;
        onComplete(true);
    }
    // Held applies to the one commodity the tests use as a price; a question about another key
    // gets 0.
    int OwnedQuantity(const std::string& key) const override { return key == "BonusRoll" ? held : 0; }
    void ShowStorefrontWithMessage(int lacking, const std::string& key, const std::string& action, const std::string& context) override
    {
        stores.push_back({lacking, key, action, context});
    }
    // A popup without a message lands in the same list with lacking 0 and empty texts, so a check
    // on the size of stores sees both ways of opening the store.
    void ShowStorefrontPopup(const std::string& context) override { stores.push_back({0, "", "", context}); }
    // Reports no error and leaves held as the test set it.
    std::shared_ptr<const Duvevoze::Common::Error> AdjustInventoryLocally(const std::string&, int) override { return nullptr; }
    struct Store {
        int lacking;
        std::string key, action, context;
    };
    int held = 0;
    int updates = 0;
    std::vector<Store> stores;
};

// Must differ from 0, which is the device player's id in these tests; otherwise a game on the
// master's turn would look like the player's own.
constexpr int MasterId = 77;

// Dealt is one flat list of faces in the order they are rolled: {6, 6, 6, 1, 2, 3, ...} gives 6 6
// 6 1 2 as the first roll. Cells are the player's thirteen boxes, with -1 for an open one. The
// master's boxes all start open.
Ptr<GameModel> TowerGame(std::vector<int> dealt, std::vector<int> cells, PvEGameStatus status = PvEGameStatus::Playing)
{
    auto game = RecordModel::Make<GameModel>();
    game->Id = "dms-1";
    game->Status = status;
    game->CurrentPlayerId = 0;  // the device player (no user signed in)
    game->Player1 = RecordModel::Make<GameChallengerModel>();
    game->Player1->RolledDice = RecordModel::MakeArray<int32_t>();
    game->Player1->RolledDice->assign(dealt.begin(), dealt.end());
    game->Player1->State = RecordModel::Make<ClientGameStateModel>();
    game->Player1->State->GameBoard = RecordModel::MakeArray<int32_t>();
    game->Player1->State->GameBoard->assign(cells.begin(), cells.end());
    // The turn count is derived from the boxes, so the two cannot disagree. Twelve scored boxes
    // give 12, and a box scored with 0 counts as taken because only -1 means open.
    game->Player1->State->TurnCount = static_cast<int>(std::count_if(cells.begin(), cells.end(), [](int c) { return c != -1; }));
    game->Player2 = RecordModel::Make<GamePlayerModel>();
    game->Player2->UserId = MasterId;
    game->Player2->DisplayName = "Aveno";
    game->Player2->State = RecordModel::Make<ClientGameStateModel>();
    game->Player2->State->GameBoard = RecordModel::MakeArray<int32_t>();
    game->Player2->State->GameBoard->assign(13, -1);
    // This price of 2 BonusRoll is what the fresh start tests expect to see in the request and in
    // the button's text.
    game->RewindCost = 2;
    game->RewindCostKey = "BonusRoll";
    return game;
}

// The status names another game id than the game itself ("tower-game" against "dms-1"), so a test
// can tell which of the two the board sends to the tower.
Ptr<TowerInfoModel> TowerOf(std::string statusGameId = "tower-game")
{
    auto tower = RecordModel::Make<TowerInfoModel>();
    tower->Tower = RecordModel::Make<TowerModel>();
    tower->Tower->Id = "tower-7";
    tower->Status = RecordModel::Make<TowerStatusModel>();
    tower->Status->GameId = std::move(statusGameId);
    return tower;
}

// Builds a reply with the given number of states. A count of 0 gives an empty list and not a
// missing one, which is a different case from a reply without Data. The states are separate
// objects that hold the same position.
Ptr<Reply> WithStates(int count, PvEGameStatus status)
{
    auto reply = RecordModel::Make<Reply>();
    reply->Data = RecordModel::Make<PlayTurnResponse>();
    reply->Data->States = RecordModel::MakeArray<Ptr<GameStateModel>>();
    for (int i = 0; i < count; ++i) {
        auto state = RecordModel::Make<GameStateModel>();
        std::vector<int> cells(13, -1);
        // Cell 5 is the Sixes box, and 18 is what three sixes of the first dealt roll score, so
        // the reply agrees with the turn the tests play.
        cells[5] = 18;
        state->Game = TowerGame(Cycle(60), cells, status);
        state->TowerStatus = RecordModel::Make<TowerStatusModel>();
        state->TowerStatus->GameId = "tower-game";
        // The streak is the one value that differs between the states: three states carry 1, 2 and
        // 3, so a streak of 3 on the board's tower shows that the last one was used.
        state->TowerStatus->StreakCount = i + 1;  // which state the tower took it from
        reply->Data->States->push_back(state);
    }
    return reply;
}

// The ports are registered in the constructor body, after the members exist, and removed in the
// destructor body, before the members go. The tests read the recorders directly after driving the
// board.
class DmsBoard : public LegacyBoardTest {
protected:
    DmsBoard()
    {
        CommonServiceFactory::Register<IDiceNetworkRequestFactory>(requests);
        CommonServiceFactory::Register<IDmsBoardOverlay>(overlay);
        CommonServiceFactory::Register<IGameplayInventory>(store);
    }
    ~DmsBoard() override
    {
        CommonServiceFactory::Unregister<IDiceNetworkRequestFactory>();
        CommonServiceFactory::Unregister<IDmsBoardOverlay>();
        CommonServiceFactory::Unregister<IGameplayInventory>();
        // Just one test registers this port, and it leaves the removal to this place; the check
        // skips the step for the tests that never registered it.
        if (CommonServiceFactory::ServiceExists<IDmsFreshStart>()) CommonServiceFactory::Unregister<IDmsFreshStart>();
    }

    // Builds the board and gives it the game and its tower. A test calls this before PlayTurn or
    // DeviceCell, since both work through dms, which is set here.
    DMSGameBoardViewModel& Open(Ptr<GameModel> game, Ptr<TowerInfoModel> tower = TowerOf())
    {
        dms = &BuildBoard<DMSGameBoardViewModel>(Cycle(20));
        // Must come before the call below, which moves the parameter away. The fixture keeps the
        // same tower object the board gets, so tests can read through it what the board writes
        // into the status.
        this->tower = tower;
        dms->SetDMSGame(std::move(game), std::move(tower), true, false);
        Step();
        return *dms;
    }
    // A roll of the dealt faces and a box: the turn goes out.
    void PlayTurn(RollCategory category)
    {
        dms->Roll();
        // The roll takes time: the quarter second lets it finish, so that there are dice to put
        // into the box.
        StepSeconds(0.25f);
        dms->PlayDice(category);
        dms->SubmitTurn();
        Step();
    }
    // Reads the box from the board's own game, not from the tower's model; the tests look at
    // DMSGameModel separately, since a turn and its undoing must show in both.
    int DeviceCell(RollCategory category) const
    {
        return dms->GetGame()->DevicePlayer()->State->Cell(static_cast<int>(category));
    }

    std::shared_ptr<TowerRequests> requests = std::make_shared<TowerRequests>();
    RecordingOverlay overlay;
    StoreInventory store;
    DMSGameBoardViewModel* dms = nullptr;
    Ptr<TowerInfoModel> tower;
};

// The number sent is the count of boxes filled before this turn. On an empty board that is 0; with
// twelve boxes filled it is 12, although the model already counts 13 by the time the request is
// out.
TEST_F(DmsBoard, TheFirstTurnIsNumberZeroAndTheThirteenthTwelve)
{
    struct Case {
        const char* name;
        int scored;
        int expectedNumber;
    };
    for (const Case& c : {Case{"first turn", 0, 0}, Case{"thirteenth turn", 12, 12}}) {
        SCOPED_TRACE(c.name);
        Rebuild();
        requests->turns.clear();
        std::vector<int> cells(13, -1);
        // Fills the boxes from the front, so with twelve scored the open one is the last, index
        // 12, which is Chance. Both cases can therefore play the same category.
        for (int i = 0; i < c.scored; ++i) cells[static_cast<size_t>(i)] = 1;  // every box but Chance
        Open(TowerGame({6, 6, 6, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, cells));
        EXPECT_EQ(dms->GetTurnCount(), c.scored);
        PlayTurn(RollCategory::Chance);
        ASSERT_EQ(requests->turns.size(), 1u);
        EXPECT_EQ(requests->turns[0].turnNumber, c.expectedNumber);
        EXPECT_EQ(requests->turns[0].towerId, "tower-7");
        EXPECT_EQ(requests->turns[0].gameId, "tower-game") << "the tower status's game id";
        EXPECT_EQ(requests->turns[0].categoryId, static_cast<int>(RollCategory::Chance));
        EXPECT_EQ(requests->turns[0].rollCount, 1);
        EXPECT_TRUE(dms->WaitingForDMSTurn());
        EXPECT_FALSE(dms->IsGamePlayable()) << "not while a turn is waiting";
        // The turn is written into the tower's model before the reply comes. That is why a failed
        // reply has something to undo.
        EXPECT_EQ(dms->DMSGameModel()->Player1->State->TurnCount, c.scored + 1);
    }
}

// Five-of-a-kind bonuses count 50 each; the upper bonus of 35 comes at 63 and not at 62.
TEST_F(DmsBoard, TheScoreSentCountsTheBonusesAndTheUpperBonusFrom63)
{
    struct Case {
        int ones;
        int expected;  // worked out by hand: the cells, 50 + 75 of the bonus boxes, 35 at 63
    };
    // With three ones the upper boxes make 3 + 6 + 9 + 12 + 15 + 18 = 63, so 35 is added: 63 + 125
    // + 35 = 223. With two ones they make 62, and the total stays at 62 + 125 = 187.
    for (const Case& c : {Case{3, 3 + 6 + 9 + 12 + 15 + 18 + 50 + 75 + 35}, Case{2, 2 + 6 + 9 + 12 + 15 + 18 + 50 + 75}}) {
        SCOPED_TRACE(c.ones);
        Rebuild();
        // Sixes, index 5, is left open, so the turn played here is the one that brings the upper
        // boxes to 63 or leaves them at 62.
        std::vector<int> cells = {c.ones, 6, 9, 12, 15, -1, -1, -1, 75, -1, -1, 50, -1};
        Open(TowerGame({6, 6, 6, 1, 2}, cells));
        PlayTurn(RollCategory::Sixes);
        EXPECT_EQ(DeviceCell(RollCategory::Sixes), 18);
        EXPECT_EQ(dms->GetGame()->DevicePlayer()->Score, c.expected);
        EXPECT_EQ(dms->PlayerUpperBonus(), c.ones == 3 ? 35 : 0);
    }
}

TEST_F(DmsBoard, AutoplayAsksTheTowerWithTheFlagAndWritesNoTurn)
{
    for (bool win : {true, false}) {
        SCOPED_TRACE(win);
        Rebuild();
        // The recorder belongs to the fixture and outlives the board of the previous round, so its
        // list is emptied before each case.
        requests->autoplays.clear();
        Open(TowerGame(Cycle(20), std::vector<int>(13, -1)));
        if (win) dms->DmsAutoplayWin();
        else dms->DmsAutoplayLose();
        ASSERT_EQ(requests->autoplays.size(), 1u);
        EXPECT_EQ(requests->autoplays[0].first, "tower-7");
        EXPECT_EQ(requests->autoplays[0].second, std::optional<bool>(win));
        EXPECT_TRUE(requests->turns.empty());
        EXPECT_EQ(dms->GetTurnCount(), 0) << "nothing written on the board";
        // The tower refuses after the first turn: the game stays as it was.
        EventLog log;
        auto refused = RecordModel::Make<Reply>();
        refused->Error = ServerError(52008);
        // Runs the board's completion on the spot. The event log was made just before, so it holds
        // what this reply caused and nothing from the autoplay request.
        requests->pending(refused);
        ASSERT_EQ(log.alerts.size(), 1u);
        EXPECT_EQ(log.alerts[0].Title, "Unable to Submit Turn");
        EXPECT_FALSE(dms->WaitingForDMSTurn());
        // Just past the two seconds for which the submitting mark is held after a reply, here
        // after a refused autoplay.
        StepSeconds(2.05f);
        EXPECT_FALSE(dms->IsSubmittingTurn());
    }
}

// Every reply: two or three states take the turn; a game over ends it on the
// board, and only the tower's three game-over states tell the tower's game
// over; fewer states, an error or no data give back the game before the turn.
TEST_F(DmsBoard, EachReplyTakesTheTurnOrGivesBackTheGameBeforeIt)
{
    // Over and towerOver are separate because a finished game alone is not enough for the tower's
    // event: two states with a won game end the board's game but raise no DMSGameOverEvent, and
    // three states with a game in play raise nothing either.
    struct Case {
        const char* name;
        std::function<Ptr<Reply>()> reply;
        bool taken;
        const char* alertTitle;  // on a failure
        bool over = false;       // the game ended on the board
        bool towerOver = false;  // DMSGameOverEvent
    };
    // Makes a maker: error(500) returns a function that builds the reply when its case runs. The
    // code is captured by value because the parameter is gone by then. The reply has an Error and
    // no Data.
    const auto error = [](int code) {
        return [code] {
            auto reply = RecordModel::Make<Reply>();
            reply->Error = ServerError(code);
            return reply;
        };
    };
    const std::vector<Case> cases = {
        {"three states", [] { return WithStates(3, PvEGameStatus::Won); }, true, nullptr, true, true},
        {"three states, the game in play", [] { return WithStates(3, PvEGameStatus::Playing); }, true, nullptr, false, false},
        {"two states", [] { return WithStates(2, PvEGameStatus::Playing); }, true, nullptr},
        {"two states, the game over", [] { return WithStates(2, PvEGameStatus::Won); }, true, nullptr, true, false},
        {"one state", [] { return WithStates(1, PvEGameStatus::Playing); }, false, "Unable to Submit Turn"},
        {"no states", [] { return WithStates(0, PvEGameStatus::Playing); }, false, "Unable to Submit Turn"},
        {"expired challenge", error(52001), false, "This challenge has expired"},
        {"expired tower", error(52006), false, "This challenge has expired"},
        {"another error", error(500), false, "Unable to Submit Turn"},
        {"no data", [] { return RecordModel::Make<Reply>(); }, false, "Unable to Submit Turn"},
        {"no reply", [] { return Ptr<Reply>(); }, false, "Unable to Submit Turn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        store.updates = 0;
        Open(TowerGame({6, 6, 6, 1, 2, 3, 3, 3, 3, 3}, std::vector<int>(13, -1)));
        PlayTurn(RollCategory::Sixes);
        // The score is on the board before the reply, so the -1 expected after a failure shows a
        // real step back and not a turn that was never written.
        ASSERT_EQ(DeviceCell(RollCategory::Sixes), 18);
        EventLog log;
        std::vector<DMSGameOverEvent> over;
        // The handler refers to the vector of this round, so it is taken off again right after the
        // reply, before the vector goes out of scope.
        auto handler = DomainEvents::RegisterDomainEventHandler<DMSGameOverEvent>(
            [&over](const DMSGameOverEvent& e) { over.push_back(e); });
        requests->pending(c.reply());
        DomainEvents::UnregisterDomainEventHandler(handler);
        EXPECT_FALSE(dms->WaitingForDMSTurn()) << "cleared with the reply";
        // The mark outlasts every reply by two seconds, on the application's
        // host: the board's own object may go inactive meanwhile (the game over).
        EXPECT_TRUE(dms->IsSubmittingTurn());
        EXPECT_TRUE(dms->IsNavigationLocked());
        dms->GetGameObject().SetActive(false);
        // The two waits add up to the two seconds: 1.9 with the board inactive, when the mark must
        // still be there, and 0.1 after it is active again. The extra frame lets the end of the
        // hold take effect.
        StepSeconds(1.9f);
        EXPECT_TRUE(dms->IsSubmittingTurn()) << "held at 1.9 s";
        dms->GetGameObject().SetActive(true);
        StepSeconds(0.1f);
        Step();
        EXPECT_FALSE(dms->IsSubmittingTurn()) << "cleared at 2 s";
        EXPECT_FALSE(dms->IsNavigationLocked());
        if (c.taken) {
            EXPECT_TRUE(log.alerts.empty());
            EXPECT_EQ(log.playedTurns.size(), 1u);
            EXPECT_EQ(store.updates, 1) << "the inventory asked for again";
            // The search at position 0 asks whether the name begins with "three states", so the
            // names in the table matter: a renamed case would expect a streak of 2 instead of 3.
            EXPECT_EQ(tower->Status->StreakCount, std::string(c.name).rfind("three states", 0) == 0 ? 3 : 2)
                << "the status of the last state";
            ASSERT_EQ(over.size(), c.towerOver ? 1u : 0u);
            if (c.towerOver) {
                EXPECT_EQ(over[0].TowerId, "tower-7");
                EXPECT_EQ(over[0].Tower, tower);
                EXPECT_FALSE(over[0].IsDms2);
            }
            if (c.over) {
                EXPECT_EQ(log.gameOvers.size(), 1u) << "no overlay port: the end-of-game overlay";
                EXPECT_FALSE(dms->HasGame()) << "the board waits for the next game";
            } else {
                EXPECT_TRUE(log.gameOvers.empty());
                EXPECT_TRUE(over.empty());
                ASSERT_TRUE(dms->HasGame());
                EXPECT_EQ(dms->DMSGameModel()->Player1->State->GameBoard->at(5), 18) << "the game of the second state";
                // The reply's game has the Id "dms-1"; the board's game takes its id from the
                // tower status instead.
                EXPECT_EQ(dms->GetGame()->GameId, "tower-game");
            }
        } else {
            ASSERT_EQ(log.alerts.size(), 1u);
            EXPECT_EQ(log.alerts[0].Title, c.alertTitle);
            EXPECT_TRUE(log.playedTurns.empty());
            EXPECT_TRUE(over.empty());
            ASSERT_TRUE(dms->HasGame());
            EXPECT_EQ(DeviceCell(RollCategory::Sixes), -1) << "the game before the turn";
            EXPECT_EQ(dms->GetTurnCount(), 0);
            // The tower's model goes back as well as the board. If its count stayed at 1, the next
            // try would no longer be turn 0.
            EXPECT_EQ(dms->DMSGameModel()->Player1->State->TurnCount, 0);
            EXPECT_EQ(tower->Status->StreakCount, 0);
        }
    }
}

// After the master's answer the player rolls again only once the held mark
// has gone, and the board says so (the roll button's binding hears it).
TEST_F(DmsBoard, TheNextRollComesTwoSecondsAfterTheMastersAnswer)
{
    Open(TowerGame({6, 6, 6, 1, 2, 3, 3, 3, 3, 3}, std::vector<int>(13, -1)));
    PlayTurn(RollCategory::Sixes);
    requests->pending(WithStates(2, PvEGameStatus::Playing));
    ASSERT_TRUE(dms->HasGame());
    std::vector<bool> canRoll;
    // The callback asks the board again instead of using the value it is given, so the last entry
    // tells whether CanRoll was already true at the moment of the announcement.
    auto listening = dms->ListenOnPropertyChanged(
        "CanRoll", [this, &canRoll](KivoGUI::PropertyName, const Engine::Value&) { canRoll.push_back(dms->CanRoll()); });
    // Tried too early on purpose. The press is dropped and not kept for later: the player has to
    // roll again after the hold.
    dms->Roll();
    Step();
    EXPECT_FALSE(dms->DevicePlayerHasRolled()) << "no roll while the mark is held";
    EXPECT_FALSE(dms->CanRoll());
    StepSeconds(2.05f);
    ASSERT_FALSE(canRoll.empty());
    EXPECT_TRUE(canRoll.back()) << "the end of the hold is announced";
    EXPECT_TRUE(dms->CanRoll());
    dms->Roll();
    StepSeconds(0.25f);
    EXPECT_TRUE(dms->DevicePlayerHasRolled());
}

// The awards manager hears of a turn that completed achievements or granted rewards, and of no other.
TEST_F(DmsBoard, ATurnsAwardsGoToTheAwardsManager)
{
    class Awards final : public IDmsBoardAwards {
    public:
        void HandleTurnAwards(const std::vector<std::shared_ptr<Duvevoze::Common::AchievementWithProgress>>& completed) override
        {
            calls.push_back(completed);
        }
        std::vector<std::vector<std::shared_ptr<Duvevoze::Common::AchievementWithProgress>>> calls;
    } awards;
    CommonServiceFactory::Register<IDmsBoardAwards>(awards);
    struct Case {
        const char* name;
        bool achievement, reward;
    };
    for (const Case& c : {Case{"nothing", false, false}, Case{"an achievement", true, false}, Case{"a reward", false, true}}) {
        SCOPED_TRACE(c.name);
        Rebuild();
        awards.calls.clear();
        Open(TowerGame({6, 6, 6, 1, 2}, std::vector<int>(13, -1)));
        PlayTurn(RollCategory::Sixes);
        auto reply = WithStates(2, PvEGameStatus::Playing);
        auto achievement = RecordModel::Make<Duvevoze::Common::AchievementWithProgress>();
        if (c.achievement)
            reply->Data->SetCompletedAchievements(RecordModel::MakeArray<Ptr<Duvevoze::Common::AchievementWithProgress>>({achievement}));
        if (c.reward)
            reply->Data->SetRewardsGranted(RecordModel::MakeArray<Ptr<Duvevoze::Common::GrantedRewardDto>>(
                {RecordModel::Make<Duvevoze::Common::GrantedRewardDto>()}));
        requests->pending(reply);
        if (!c.achievement && !c.reward) {
            EXPECT_TRUE(awards.calls.empty());
            continue;
        }
        ASSERT_EQ(awards.calls.size(), 1u);
        // A reward without an achievement still reaches the awards manager, with an empty list.
        // The call itself is the signal; the list carries achievements and no rewards.
        EXPECT_EQ(awards.calls[0].size(), c.achievement ? 1u : 0u);
        if (c.achievement) { EXPECT_EQ(awards.calls[0][0], achievement); }
    }
    CommonServiceFactory::Unregister<IDmsBoardAwards>();
}

TEST_F(DmsBoard, TheSkinIsReadOnceForTheTowerPlayedAndAgainForAnotherTower)
{
    class Skins final : public IDmsBoardSkin {
    public:
        DmsBoardSkin SkinOf(const TowerInfoModel& tower) override
        {
            ++reads;
            DmsBoardSkin skin;
            // The colour depends on the tower's id, red for "tower-7" and blue for "blue", so the
            // value alone shows which tower the skin was read for.
            skin.BlurColor = tower.Tower && tower.Tower->Id == "blue" ? Engine::Color{0, 0, 1, 1} : Engine::Color{1, 0, 0, 1};
            skin.DifficultyContainerBackgroundColor = {0, 1, 0, 0.5f};
            skin.MasterBackgroundTexture = Engine::Value(std::string("gradient"));
            return skin;
        }
        int reads = 0;
    } skins;
    // Without the towers' skin: the transparent defaults of the record.
    auto& bare = Open(TowerGame({6, 6, 6, 1, 2}, std::vector<int>(13, -1)));
    EXPECT_EQ(bare.BlurColor(), (Engine::Color{0, 0, 0, 0}));
    EXPECT_TRUE(bare.MasterBackgroundTexture().IsNull());

    // Registered before the new board is built. The first board was checked without this port and
    // showed the defaults.
    CommonServiceFactory::Register<IDmsBoardSkin>(skins);
    Rebuild();
    auto& board = Open(TowerGame({6, 6, 6, 1, 2}, std::vector<int>(13, -1)));
    EXPECT_EQ(board.BlurColor(), (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(board.DifficultyContainerBackgroundColor(), (Engine::Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(board.MasterBackgroundTexture(), Engine::Value(std::string("gradient")));
    // Three skin properties were asked for above, yet the port was read once: the first one
    // fetches the whole record and the others use it.
    EXPECT_EQ(skins.reads, 1) << "read on first use and kept";
    board.SetDMSGame(board.DMSGameModel(), tower, false, false);
    EXPECT_EQ(board.BlurColor(), (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(skins.reads, 1) << "the same tower";
    auto blue = TowerOf();
    blue->Tower->Id = "blue";
    // Another tower drops the kept skin. The new one is read when BlurColor is asked for below,
    // which brings the count to 2.
    board.SetDMSGame(board.DMSGameModel(), blue, false, false);
    EXPECT_EQ(board.BlurColor(), (Engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(skins.reads, 2);
    CommonServiceFactory::Unregister<IDmsBoardSkin>();
}

TEST_F(DmsBoard, ATripleReplayPutsTheRepliedGameOnTheBoardOrSaysWhyNot)
{
    Open(TowerGame(Cycle(20), std::vector<int>(13, -1)));
    // Keeps the player of the first game. The replay puts another game on the board, with a player
    // that has no price set, so the price is carried over from here before the failures are tried.
    auto me = dms->GetGame()->DevicePlayer();
    me->DoOverStatus = RecordModel::Make<Duvevoze::Zidavo::Common::DoOverStatusModel>();
    me->DoOverStatus->Cost = 3;
    me->DoOverStatus->CostCommodityKey = "BonusRoll";

    auto replay = RecordModel::Make<Duvevoze::Zidavo::Common::MutateGameResponse>();
    std::vector<int> cells(13, -1);
    cells[0] = 4;
    replay->Game = TowerGame(Cycle(20), cells);
    replay->TowerStatus = RecordModel::Make<TowerStatusModel>();
    replay->TowerStatus->GameId = "tower-game";
    replay->TowerStatus->StreakCount = 5;
    // Called directly with the outcome. A reply without an error is the success; the failures
    // below pass no reply and an error.
    dms->OnSuccessfulTripleReplay(replay, nullptr);
    EXPECT_EQ(dms->DMSGameModel(), replay->Game);
    EXPECT_EQ(tower->Status->StreakCount, 5);
    EXPECT_EQ(DeviceCell(RollCategory::Ones), 4);

    // Failed, the price held: try again; the price missing: the store for the rest.
    dms->GetGame()->DevicePlayer()->DoOverStatus = me->DoOverStatus;
    // The price is 3. Holding 3 covers it, so the failure gets an alert; holding 1 leaves 3 - 1 =
    // 2 missing, and the store is opened for those 2 with no alert.
    for (int held : {3, 1}) {
        SCOPED_TRACE(held);
        store.held = held;
        store.stores.clear();
        EventLog log;
        dms->OnSuccessfulTripleReplay(Ptr<Duvevoze::Zidavo::Common::MutateGameResponse>(), ServerError(1));
        if (held >= 3) {
            ASSERT_EQ(log.alerts.size(), 1u);
            EXPECT_EQ(log.alerts[0].Title, "");
            EXPECT_EQ(log.alerts[0].Message, "Using Triple Replay failed. Please try again.");
            EXPECT_TRUE(store.stores.empty());
        } else {
            EXPECT_TRUE(log.alerts.empty());
            ASSERT_EQ(store.stores.size(), 1u);
            EXPECT_EQ(store.stores[0].lacking, 2);
            EXPECT_EQ(store.stores[0].key, "BonusRoll");
            EXPECT_EQ(store.stores[0].action, "use a Triple Replay!");
            EXPECT_EQ(store.stores[0].context, "BonusRollStore");
        }
    }
}

// A game whose turn is not the player's is playable only inside the tower's entry window.
TEST_F(DmsBoard, OutsideThePlayersTurnTheEntryWindowDecidesWhetherTheGameIsPlayable)
{
    using Duvevoze::Common::DateTime;
    // Taken once, so all windows are measured from the same moment. Their edges lie an hour or
    // more away, and the time the test takes cannot move a case across one.
    const DateTime now = DateTime::UtcNow();
    struct Case {
        const char* name;
        std::optional<DateTime> start, end;
        bool playable;
    };
    // The two ends are treated differently when missing: without an end the game is not playable,
    // while without a start the window counts as already open.
    const std::vector<Case> cases = {
        {"no window end", std::nullopt, std::nullopt, false},
        {"open, no start", std::nullopt, now.AddHours(1), true},
        {"open", now.AddHours(-1), now.AddHours(1), true},
        {"not yet open", now.AddHours(1), now.AddHours(2), false},
        {"closed", now.AddHours(-2), now.AddHours(-1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        auto game = TowerGame(Cycle(20), std::vector<int>(13, -1));
        // Gives the turn to the master. On the player's own turn the window would not be what
        // decides, and the table would test nothing.
        game->CurrentPlayerId = MasterId;
        auto entry = TowerOf();
        entry->Status->EntryStartTime = c.start;
        entry->Status->EntryEndTime = c.end;
        Open(game, entry);
        EXPECT_EQ(dms->IsGamePlayable(), c.playable);
    }
}

// After the third roll the roll button is the triple replay's: one request through the games manager.
TEST_F(DmsBoard, TheRollAfterTheLastIsOneTripleReplayOfTheTowerGame)
{
    Open(TowerGame(Cycle(30), std::vector<int>(13, -1)));
    auto status = RecordModel::Make<Duvevoze::Zidavo::Common::DoOverStatusModel>();
    status->NumberAvailable = 1;
    status->NumberRemainingInGame = 1;
    status->HasGlobalFreeDoOver = true;
    // Set after Open, on the player of the game now on the board, since the replay button depends
    // on what this player has left.
    dms->GetGame()->DevicePlayer()->DoOverStatus = status;
    for (int roll = 0; roll < 3; ++roll) {
        dms->Roll();
        StepSeconds(0.25f);
    }
    ASSERT_TRUE(dms->ShowTripleReplayButton());
    // The first press sends the request; the second comes while it is unanswered and must not
    // send, or pay for, another one.
    dms->Roll();
    dms->Roll();
    EXPECT_EQ(games.tripleReplays, 1) << "one while it is out";
    auto replay = RecordModel::Make<Duvevoze::Zidavo::Common::MutateGameResponse>();
    replay->Game = TowerGame(Cycle(30), std::vector<int>(13, -1));
    // Stops the test if no request was parked, because calling an empty std::function throws.
    ASSERT_TRUE(games.pendingDmsTripleReplay);
    games.pendingDmsTripleReplay(replay, nullptr);
    EXPECT_EQ(dms->DMSGameModel(), replay->Game);
    EXPECT_EQ(dms->RollSequence(), -1) << "the turn begins again";
}

TEST_F(DmsBoard, OneFreshStartAtATimeAndItsGameBeginsAgainWithTheOverlayClosed)
{
    PendingFreshStart towers;
    CommonServiceFactory::Register<IDmsFreshStart>(towers);
    Open(TowerGame(Cycle(20), std::vector<int>(13, -1)));
    ASSERT_EQ(overlay.given.size(), 1u);
    EXPECT_FALSE(overlay.given[0].second) << "a game at its beginning: the overlay before it";
    dms->RequestRewindDMSGame();
    dms->RequestRewindDMSGame();
    // The second request is dropped and not queued: after the first is answered, asked grows again
    // only when the test makes a new request.
    ASSERT_EQ(towers.asked.size(), 1u) << "the second waits for the first";
    EXPECT_EQ(towers.asked[0].towerId, "tower-7");
    EXPECT_EQ(towers.asked[0].key, "BonusRoll");
    EXPECT_EQ(towers.asked[0].cost, 2);
    EXPECT_TRUE(dms->IsRequestingRewind());

    int freshStarts = 0;
    auto handler = DomainEvents::RegisterDomainEventHandler<GameboardEvents::FreshStartEvent>(
        [&freshStarts](const auto&) { ++freshStarts; });
    auto again = TowerGame(Cycle(20), std::vector<int>(13, -1));
    towers.pending(true, again);
    DomainEvents::UnregisterDomainEventHandler(handler);
    EXPECT_FALSE(dms->IsRequestingRewind());
    EXPECT_EQ(freshStarts, 1);
    EXPECT_EQ(dms->DMSGameModel(), again);
    ASSERT_EQ(overlay.given.size(), 2u);
    EXPECT_TRUE(overlay.given[1].second) << "after a fresh start the overlay closes itself";

    // A refused one only clears the mark.
    dms->RequestRewindDMSGame();
    // A second entry shows that the success above cleared the mark; had it stayed, this request
    // would have been ignored like the earlier double one.
    ASSERT_EQ(towers.asked.size(), 2u);
    towers.pending(false, nullptr);
    EXPECT_FALSE(dms->IsRequestingRewind());
    EXPECT_EQ(dms->DMSGameModel(), again);
}

TEST_F(DmsBoard, FreshStartTextsAndRegistration)
{
    Open(TowerGame(Cycle(20), std::vector<int>(13, -1)));
    // Compares the beginning of the text: rfind from position 0 gives 0 when the text starts with
    // these words. What follows the price is left open, and the whole text is printed on a
    // failure.
    EXPECT_EQ(dms->FreshStartCost().rfind("Fresh Start:2 ", 0), 0u) << dms->FreshStartCost();
    // Changed in the model without telling the board. The checks below show that the price is read
    // each time and not kept from Open.
    dms->DMSGameModel()->RewindCost = 0;
    EXPECT_TRUE(dms->FreeRewindAvailable());
    EXPECT_EQ(dms->FreshStartCost(), "Fresh Start:Free");
    EXPECT_EQ(dms->StreakText(), std::optional<std::string>("2 Streak"));
    EXPECT_EQ(dms->StreakPrizeBannerTexture(), Engine::Value(4));
    EXPECT_EQ(dms->DiceMasterIsPlaying(), std::optional<std::string>("Aveno is playing..."));
    // The prompt flag of the model allows the rewind; PressRiskIt turns the offer down, and
    // CanRewind is false from then on.
    dms->DMSGameModel()->ShowRewindPrompt = true;
    EXPECT_TRUE(dms->CanRewind());
    dms->PressRiskIt();
    EXPECT_FALSE(dms->CanRewind());

    // Loading is what registers the board, so the lookup below finds it, and destroying the root
    // must take the registration away again.
    dms->OnLoaded();
    EXPECT_EQ(FindLegacyBoard(LegacyBoardKind::Dms), dms);
    dms->TransitionFreshStartNux(true);
    EXPECT_TRUE(dms->IsFreshStartNuxShown());
    world.DestroyImmediate(*root);
    // Cleared at once, since the object it pointed to is gone and must not be used again.
    root = nullptr;
    EXPECT_EQ(FindLegacyBoard(LegacyBoardKind::Dms), nullptr) << "the registration ends with the board";
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<DMSGameBoardViewModel>());
}

}  // namespace DmsBoardTest
}  // namespace GameplayTest
