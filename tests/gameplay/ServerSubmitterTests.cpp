/*
 * Drives turn submission for online games and tower games from a real Gameboard down to faked
 * server calls. The fakes keep the reply callback, so a test plays a turn, looks at the state
 * while the reply is open, then answers with a game or an error and checks state, cached turns,
 * alerts and events. An online turn is written into the player's state before sending and taken
 * back on refusal, while a tower turn is sent without touching the local card. Where an EventLog
 * is created matters, since tests count on it holding just what happens afterwards.
 */
#include <gtest/gtest.h>

#include "core/events/DomainEntityEvents.h"
#include "dice/BuildSettings.h"
#include "gameplay/board/DefaultOnlineTurnSubmitter.h"
#include "gameplay/board/DmsTurnSubmitter.h"
#include "gameplay/legacy/DMSBoardPorts.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "gameplay/ports/IDiceNetworkRequestFactory.h"
#include "gameplay/rules/DefaultRulesService.h"
#include "records/competition/WageringRecords.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "tests/gameplay/GameplayTestSupport.h"

namespace {

using namespace GameplayTest;
using C = RollCategory;
using Duvevoze::Common::Error;
using Duvevoze::Zidavo::Common::GameGetResponse;

// One online game in which the signed-in player is about to play. The members stand in order of
// dependency: user and games manager exist before the data, submitter and board, and are destroyed
// after them. The record is kept because the submitter's changes to the player's state can be read
// through it.
struct OnlineFixture {
    SignedInUser user;
    RegisteredGamesManager games;
    Ptr<GameDto> record;
    std::shared_ptr<GameData> data;
    std::shared_ptr<DefaultOnlineTurnSubmitter> submitter;
    std::unique_ptr<Gameboard> board;

    explicit OnlineFixture(int signedInUserId = 1) : user(signedInUserId)
    {
        std::vector<int> cells(13, -1);
        // One cell is already scored, so a test can tell a restored card from an emptied one.
        cells[0] = 3;
        // The dealt dice repeat 2 2 3 3 3 for three rolls, so the first roll is already a full
        // house.
        auto p1 = Player(1, Repeat({2, 2, 3, 3, 3}, 3), cells);
        p1->State->TurnCount = 1;
        // The lowest byte is full, so counting up by one must carry, and both the change and its
        // undoing are easy to see.
        p1->State->Timestamp = RecordModel::MakeArray<uint8_t>({255, 0, 0, 0, 0, 0, 0, 0});
        // These dice differ from the ones dealt, which shows whether CurrentTurn was overwritten
        // and later put back.
        p1->State->CurrentTurn = RecordModel::MakeArray<int32_t>({1, 1, 1, 4, 5});
        record = Record("g1", Duvevoze::Common::GameMode::PvP, p1, Player(2, {}));
        data = std::make_shared<DefaultGameData>(*record);
        submitter = std::make_shared<DefaultOnlineTurnSubmitter>(data);
        board = std::make_unique<Gameboard>(data, std::make_shared<DefaultRulesService>(), submitter,
                                            std::make_shared<OnlineGameRollService>());
    }

    // Rolls once, holds die 0, picks the full house and submits. The submission stays open
    // afterwards, until the test calls pendingTurn.
    void PlayFullHouse()
    {
        board->TryToRoll();
        board->ToggleDieHeld(0);
        board->SetSelectedRollCategory(C::FullHouse);
        board->TrySubmitTurn();
    }
    ClientGameState& State() { return *record->Player1->State; }
};

TEST(OnlineSubmitter, WritesTheTurnIntoTheStateBeforeSending)
{
    OnlineFixture f;
    f.PlayFullHouse();
    ASSERT_EQ(f.games->submits.size(), 1u);
    EXPECT_FALSE(f.games->submits[0].resigned);
    EXPECT_FALSE(f.games->submits[0].usedBonusRoll);
    EXPECT_TRUE(f.submitter->IsSubmittingTurn());
    ClientGameState& state = f.State();
    // Cell 8 is the full house, as cells follow the numeric order of the categories.
    EXPECT_EQ(state.Cell(8), 25);
    // The count was 1, and the turn being sent is already added to it.
    EXPECT_EQ(state.TurnCount, 2);
    EXPECT_TRUE(state.TurnOver);
    EXPECT_TRUE(state.NeedsToPlay);
    EXPECT_EQ(*state.Timestamp, (RecordModel::ArrayOf<uint8_t>{0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(*state.CurrentTurn, (RecordModel::ArrayOf<int32_t>{2, 2, 3, 3, 3}));
    ASSERT_TRUE(state.Rolls);
    ASSERT_EQ(state.Rolls->size(), 1u);
    // The player held die 0 alone, yet the final roll is written with every die kept, because no
    // further roll follows it.
    for (const auto& die : *state.Rolls->back()) EXPECT_TRUE(die->Kept);
    // Kept until the server has the turn: a kill now must not lose the rolls.
    EXPECT_EQ(f.games->turns.count("g1"), 1u);
}

// A refused turn puts back the state exactly and the cached turn in
// progress with it, so the same dice can be played again, also after a restart.
TEST(OnlineSubmitter, RefusedTurnRestoresStateAndCachedTurn)
{
    OnlineFixture f;
    EventLog log;
    f.PlayFullHouse();
    // pendingTurn takes the error first and the reply second. From here on, what the submitter
    // wrote ahead of sending has to be undone.
    f.games->pendingTurn(ServerError(6001), nullptr);

    ClientGameState& state = f.State();
    // Back to -1 and not to 0, which would be a scored zero and would use up the category. The 3
    // in cell 0 shows that the rest of the card survived.
    EXPECT_EQ(state.Cell(8), -1);
    EXPECT_EQ(state.Cell(0), 3);
    EXPECT_EQ(state.TurnCount, 1);
    EXPECT_FALSE(state.TurnOver);
    EXPECT_FALSE(state.NeedsToPlay);
    EXPECT_EQ(*state.Timestamp, (RecordModel::ArrayOf<uint8_t>{255, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(*state.CurrentTurn, (RecordModel::ArrayOf<int32_t>{1, 1, 1, 4, 5}));
    // The player had no rolls in the state before this turn, so undoing it means null, not an
    // empty list.
    EXPECT_EQ(state.Rolls, nullptr);

    ASSERT_EQ(f.games->turns.count("g1"), 1u);
    EXPECT_EQ(f.games->turns["g1"]->turnDataDto->rollDataDtos->size(), 1u);
    // The cached turn keeps the hold as the player set it. In the refused state every die was
    // marked kept, and that form must not end up here.
    EXPECT_TRUE((*(*f.games->turns["g1"]->turnDataDto->rollDataDtos)[0]->dieDtos)[0]->isHeld);

    ASSERT_EQ(log.alerts.size(), 1u);
    EXPECT_EQ(log.alerts[0].Title, "Unable to Submit Turn");
    EXPECT_FALSE(f.submitter->IsSubmittingTurn());
    // The chosen category is dropped while the roll stays, so the player can choose again with the
    // same dice.
    EXPECT_FALSE(f.board->SelectedRollCategory());
    EXPECT_EQ(f.board->CurrentRollSequence(), 1);  // the dice are still on the board
    EXPECT_TRUE(log.playedTurns.empty());
}

TEST(OnlineSubmitter, ExpiredGameHasItsOwnAlert)
{
    OnlineFixture f;
    EventLog log;
    f.PlayFullHouse();
    // This error code selects its own title in place of the general one for a failed submission.
    f.games->pendingTurn(ServerError(6014), nullptr);
    ASSERT_EQ(log.alerts.size(), 1u);
    EXPECT_EQ(log.alerts[0].Title, "This game has expired.");
}

TEST(OnlineSubmitter, AcceptedTurnUpdatesDataAndEndsAFinalizingGame)
{
    OnlineFixture f;
    EventLog log;
    f.PlayFullHouse();
    auto reply = RecordModel::Make<GameGetResponse>();
    // The reply carries its own copy of the game, so the new status reaches the board only through
    // the reply.
    reply->Game = RecordModel::Make<GameDto>(*f.record);
    reply->Game->Status = GameStatus::Finalizing;
    // 3 from the ones plus 25 for the full house.
    reply->Game->Player1->Score = 28;
    f.games->pendingTurn(nullptr, reply);

    EXPECT_EQ(log.updates, std::vector<GameDataUpdateContext>{GameDataUpdateContext::TurnSubmitted});
    ASSERT_EQ(log.playedTurns.size(), 1u);
    EXPECT_EQ(log.playedTurns[0].GameId, "g1");
    // The event carries the 25 points of this turn, not the player's total of 28.
    EXPECT_EQ(log.playedTurns[0].DevicePlayerScore, 25);
    // The turn number is the count after the turn, 1 + 1.
    EXPECT_EQ(log.playedTurns[0].TurnNumber, 2);
    EXPECT_TRUE(log.playedTurns[0].IsWinning);
    EXPECT_EQ(log.gameOvers.size(), 1u);  // outcome unknown, but finalizing
    EXPECT_FALSE(f.submitter->IsSubmittingTurn());
    EXPECT_TRUE(f.games->turns.empty()) << "the server has the turn";
}

// A cached turn is this turn only when it was played from the dice dealt
// for it. One played from an earlier deal was taken by the server before its
// reply reached a client that was killed: it is dropped, not replayed.
TEST(OnlineSubmitter, ACachedTurnFromAnEarlierDealIsDroppedAndOneFromThisDealComesBack)
{
    OnlineFixture f;
    // Rolling is enough to put the turn in the cache; nothing has been submitted yet.
    f.board->TryToRoll();
    f.board->ToggleDieHeld(0);
    ASSERT_EQ(f.games->turns.count("g1"), 1u);
    const auto cached = f.games->turns["g1"];
    {
        // The same deal: the board opened again shows the roll and its hold.
        Gameboard again(f.data, std::make_shared<DefaultRulesService>(), std::make_shared<DefaultOnlineTurnSubmitter>(f.data),
                        std::make_shared<OnlineGameRollService>());
        // The second board was never told to roll, so its one roll can only come from the cached
        // turn.
        EXPECT_EQ(again.CurrentRollSequence(), 1);
        EXPECT_EQ(f.games->turns.count("g1"), 1u);
        again.Dispose();
    }
    // The server dealt the next turn's dice meanwhile.
    f.board->Dispose();
    // The new deal starts with sixes where the cached roll starts with 2, so that roll cannot have
    // come from these faces.
    f.record->Player1->RolledDice = RecordModel::MakeArray<int32_t>({6, 6, 6, 6, 6, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2});
    auto data = std::make_shared<DefaultGameData>(*f.record);
    Gameboard next(data, std::make_shared<DefaultRulesService>(), std::make_shared<DefaultOnlineTurnSubmitter>(data),
                   std::make_shared<OnlineGameRollService>());
    // Opening the board is enough to drop the old turn, before any roll is made.
    EXPECT_EQ(next.CurrentRollSequence(), 0);
    EXPECT_TRUE(f.games->turns.empty());
    next.TryToRoll();
    ASSERT_TRUE(next.CurrentRoll());
    EXPECT_EQ(next.CurrentRoll()->Varo[0].Value, 6) << "the new deal's dice";
    next.Dispose();
}

TEST(OnlineSubmitter, ReplyWithoutGameRaisesNothingAndValidationComesBack)
{
    OnlineFixture f;
    EventLog log;
    // The forced roll is used outside release builds only, and the check on the flag it causes
    // sits under the same condition.
    if constexpr (!Dice::BuildSettings::ReleaseBuild) f.board->RollVuzezuv(3);
    f.PlayFullHouse();
    if constexpr (!Dice::BuildSettings::ReleaseBuild) {
        EXPECT_TRUE(f.games->submits[0].disableRollValidation);
    }
    // This reply has neither an error nor a game. There is nothing to update from, so no event is
    // raised, but roll validation must still be switched on again for the next turn.
    f.games->pendingTurn(nullptr, RecordModel::Make<GameGetResponse>());
    EXPECT_TRUE(log.updates.empty());
    EXPECT_TRUE(log.playedTurns.empty());
    EXPECT_FALSE(f.submitter->RollValidationDisabled);
}

TEST(OnlineSubmitter, SecondTripleReplayWhileOneIsOpenIsIgnored)
{
    OnlineFixture f;
    f.board->PlayTripleReplay();
    // The first request has not been answered yet, so this call must not send another.
    f.board->PlayTripleReplay();
    EXPECT_EQ(f.games->tripleReplays, 1);
    EventLog log;
    auto reply = RecordModel::Make<GameGetResponse>();
    reply->Game = RecordModel::Make<GameDto>(*f.record);
    // The triple replay callback takes the reply first and the error second, the reverse of
    // pendingTurn. Once it has run, the next replay goes through and the count reaches 2.
    f.games->pendingTripleReplay(reply, nullptr);
    EXPECT_EQ(log.updates, std::vector<GameDataUpdateContext>{GameDataUpdateContext::TripleReplay});
    f.board->PlayTripleReplay();
    EXPECT_EQ(f.games->tripleReplays, 2);
}

TEST(OnlineSubmitter, ForfeitNeedsAnAcceptedGame)
{
    OnlineFixture f;
    EventLog log;
    // A game that is only requested gets a plain alert and no question. Nothing is sent, and the
    // submitting flag must not stay set.
    f.data->GameStatus = GameStatus::Requested;
    f.board->ForfeitGame();
    ASSERT_EQ(log.alerts.size(), 1u);
    EXPECT_EQ(log.alerts[0].Title, "Oops...");
    EXPECT_TRUE(f.games->submits.empty());
    EXPECT_FALSE(f.submitter->IsSubmittingTurn());

    // Clears the first alert, so index 0 below is the confirmation.
    log.Clear();
    f.data->GameStatus = GameStatus::Playing;
    f.board->ForfeitGame();
    ASSERT_TRUE(log.alerts.at(0).IsConfirm);
    // Stands for the player's yes; the resignation is sent only now.
    log.alerts[0].OnAccept();
    ASSERT_EQ(f.games->submits.size(), 1u);
    EXPECT_TRUE(f.games->submits[0].resigned);
    auto reply = RecordModel::Make<GameGetResponse>();
    reply->Game = RecordModel::Make<GameDto>(*f.record);
    // The outcome in the reply is what ends the game, with exactly one game-over event.
    reply->Game->Outcome = GameOutcome::Resigned;
    f.games->pendingTurn(nullptr, reply);
    EXPECT_EQ(log.gameOvers.size(), 1u);
    EXPECT_FALSE(f.submitter->IsSubmittingTurn());
}

TEST(OnlineSubmitter, ARefusedForfeitKeepsTheTurnInProgress)
{
    OnlineFixture f;
    EventLog log;
    // Leaves a turn in the cache, which a forfeit may drop only after the server has accepted it.
    f.board->TryToRoll();
    ASSERT_EQ(f.games->turns.count("g1"), 1u);
    f.data->GameStatus = GameStatus::Playing;
    f.board->ForfeitGame();
    ASSERT_TRUE(log.alerts.at(0).IsConfirm);
    log.alerts[0].OnAccept();
    EXPECT_EQ(f.games->turns.count("g1"), 1u) << "kept while the forfeit is on its way";
    // After a refused forfeit the player goes on with the same turn, so both the cached rolls and
    // the roll on the board have to be there.
    f.games->pendingTurn(ServerError(1), nullptr);
    EXPECT_EQ(f.games->turns.count("g1"), 1u);
    EXPECT_EQ(f.board->CurrentRollSequence(), 1);
}

// The forfeit question routes a gifting game to the gifting alert and tells it
// whether the player gives up a gift received (not Player 1) or one sent.
TEST(OnlineSubmitter, ForfeitAlertCarriesTheGiftingPayload)
{
    using Payload = KivoGUI::CustomAlertPayload;
    // The expected alert type follows from gift alone and recipient from the signed-in player
    // alone. Recipient is therefore also true for Player 2 in a plain game, where no gift exists.
    struct Case {
        const char* name;
        bool gift;
        int signedIn;
        Payload::AlertType type;
        bool recipient;
    } const cases[] = {
        {"a plain game, Player 1 forfeits", false, 1, Payload::AlertType::Default, false},
        {"a plain game, Player 2 forfeits", false, 2, Payload::AlertType::Default, true},
        {"the gift's sender forfeits", true, 1, Payload::AlertType::GiftForfeit, false},
        {"the gift's recipient forfeits", true, 2, Payload::AlertType::GiftForfeit, true},
    };
    for (const Case& c : cases) {
        OnlineFixture f(c.signedIn);
        EventLog log;
        f.data->GameStatus = GameStatus::Playing;
        // Set after the board was built, so the forfeit has to read it when the question is asked.
        f.data->IsGiftingGame = c.gift;
        f.board->ForfeitGame();
        ASSERT_EQ(log.alerts.size(), 1u) << c.name;
        const AlertEvent& alert = log.alerts[0];
        EXPECT_EQ(alert.Title, "Forfeiting") << c.name;
        // Ends the test before the null payload would be dereferenced below.
        ASSERT_TRUE(alert.CustomData) << c.name;
        EXPECT_EQ(alert.CustomData->Type, c.type) << c.name;
        EXPECT_EQ(alert.CustomData->Data.at("IsGiftGameForfeit"), Engine::Value(c.gift)) << c.name;
        EXPECT_EQ(alert.CustomData->Data.at("IsGiftGameRecipientPlayer"), Engine::Value(c.recipient)) << c.name;
        EXPECT_TRUE(f.submitter->IsSubmittingTurn()) << "held while the question is open: " << c.name;
        // Declining sends nothing and must release the flag, or the board would go on reporting a
        // submission that never happens.
        alert.OnDismiss();
        EXPECT_FALSE(f.submitter->IsSubmittingTurn()) << c.name;
        EXPECT_TRUE(f.games->submits.empty()) << c.name;
    }
}

// The main menu, when the test puts it on top of the root view stack.
class ForfeitViews final : public KivoGUI::Views {
    ENGINE_CLASS(ForfeitViews, KivoGUI::Views)
public:
    // Points to a screen owned by the test's world; null until the test sets it.
    KivoGUI::ViewModel* mainMenu = nullptr;
    KivoGUI::ViewModel* MainMenu() const override { return mainMenu; }
};

// A bare screen that serves as both menu and board, because only which instance lies on top
// matters.
class ForfeitScreen final : public KivoGUI::ViewModel {
    ENGINE_CLASS(ForfeitScreen, KivoGUI::ViewModel)
};

// A wagering game's forfeit answered while the player is on the main menu is
// the wagering lobby's to show; any other forfeit ends in the game-over sequence.
TEST(OnlineSubmitter, AForfeitAnsweredOnTheMainMenuOfAWageringGameGoesToTheWageringLobby)
{
    // The wagering event is expected only when both conditions hold; the other two rows each lack
    // one of them.
    struct Case {
        const char* name;
        bool wagering;
        bool menuOnTop;
        bool wageringEvent;
    } const cases[] = {
        {"wagering, main menu on top", true, true, true},
        {"wagering, the board still on top", true, false, false},
        {"not wagering, main menu on top", false, true, false},
    };
    for (const Case& c : cases) {
        // A new world for each case starts with an empty stack. It is declared before the fixture
        // and so outlives it, which keeps the stack available while the reply is handled.
        Engine::World world(DiceTests::QuietWorld());
        auto& views = world.CreateObject("Views").AddComponent<ForfeitViews>();
        auto& stack = world.CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        auto& menu = world.CreateObject("Menu").AddComponent<ForfeitScreen>();
        auto& boardView = world.CreateObject("Board").AddComponent<ForfeitScreen>();
        views.mainMenu = &menu;
        stack.PushWithoutTransition(&menu);
        // The board goes on top of the menu, so in that case the menu is still in the stack but no
        // longer the top screen.
        if (!c.menuOnTop) stack.PushWithoutTransition(&boardView);

        OnlineFixture f;
        EventLog log;
        f.data->GameStatus = GameStatus::Playing;
        f.board->ForfeitGame();
        ASSERT_EQ(log.alerts.size(), 1u) << c.name;
        log.alerts[0].OnAccept();
        auto reply = RecordModel::Make<GameGetResponse>();
        reply->Game = RecordModel::Make<GameDto>(*f.record);
        reply->Game->Outcome = GameOutcome::Resigned;
        // The tier is set on the reply alone and left empty, so its mere presence in the returned
        // game marks a wagering game.
        if (c.wagering) reply->Game->PvPWageringTier = RecordModel::Make<Duvevoze::Zidavo::Common::PvPWageringTierDto>();
        f.games->pendingTurn(nullptr, reply);
        EXPECT_EQ(log.Count("ForfeitedPvpWagering"), c.wageringEvent ? 1 : 0) << c.name;
        // A forfeit ends in exactly one of two ways: the lobby's event or the game-over event.
        EXPECT_EQ(log.gameOvers.size(), c.wageringEvent ? 0u : 1u) << c.name;
        // The data update is raised in either case, whichever ending follows.
        EXPECT_EQ(log.updates, std::vector<GameDataUpdateContext>{GameDataUpdateContext::Forfeit}) << c.name;
        EXPECT_FALSE(f.submitter->IsSubmittingTurn()) << c.name;
    }
}

TEST(SubmitterContract, FlagEventsOnceAndUpdatesFollowTheGameUntilDisposed)
{
    OnlineFixture f;
    EventLog log;
    f.PlayFullHouse();
    // One submission raises one start and one end event, and the end also comes when the turn is
    // refused.
    EXPECT_EQ(log.Count("TurnSubmitStart"), 1);
    f.games->pendingTurn(ServerError(1), nullptr);
    EXPECT_EQ(log.Count("TurnSubmitEnd"), 1);

    // An update for another game id must leave the submitter's data alone, while one for the same
    // id replaces it with the new object, not just with new values.
    auto other = Data(Record("other", Duvevoze::Common::GameMode::PvP, Player(5, {}), Player(6, {})), GameType::PvP);
    DomainEvents::Raise(GameDataUpdateEvent{{}, other, GameDataUpdateContext::GameDataRefresh});
    EXPECT_EQ(f.submitter->GameData(), f.data);
    auto same = std::make_shared<DefaultGameData>(*f.record);
    DomainEvents::Raise(GameDataUpdateEvent{{}, same, GameDataUpdateContext::GameDataRefresh});
    EXPECT_EQ(f.submitter->GameData(), same);
    f.submitter->Dispose();
    // Were the handler still registered after Dispose, this event would switch the data back to
    // f.data.
    DomainEvents::Raise(GameDataUpdateEvent{{}, f.data, GameDataUpdateContext::GameDataRefresh});
    EXPECT_EQ(f.submitter->GameData(), same);
}

// ---------------------------------------------------------------- tower games

class FakeRequestFactory final : public IDiceNetworkRequestFactory {
public:
    // Records the arguments and keeps the callback without calling it, so the test decides when
    // and how the tower answers. One callback is held at a time; a further call replaces it.
    void DmsSubmitTurn(const std::string& towerId, const std::string& gameId, int turnNumber, RollArrays rolls,
                       int categoryId, bool disableRollValidation, std::function<void(PlayTurnReply)> callback) override
    {
        sent.push_back({towerId, gameId, turnNumber, categoryId, disableRollValidation, rolls});
        pending = std::move(callback);
    }
    // Filled by position in DmsSubmitTurn, so the order of the fields must match the braces there.
    // Turn number and category are both int, and swapping them would still compile.
    struct Sent {
        std::string towerId, gameId;
        int turnNumber, categoryId;
        bool disableRollValidation;
        RollArrays rolls;
    };
    std::vector<Sent> sent;
    std::function<void(PlayTurnReply)> pending;
};

// A tower game whose constructor already plays five fives and submits them, so a test begins with
// the request recorded and its reply open. An EventLog made after the fixture does not see the
// start of that submission.
struct DmsFixture {
    RegisteredGamesManager games;
    std::shared_ptr<FakeRequestFactory> requests = std::make_shared<FakeRequestFactory>();
    std::shared_ptr<DmsGameData> data = std::make_shared<DmsGameData>("tower-game", "tower-7");
    std::unique_ptr<Gameboard> board;

    DmsFixture()
    {
        // Comes before the turn is submitted, because the submitter is given only the game data
        // and has to find the factory among the registered services.
        CommonServiceFactory::Register<IDiceNetworkRequestFactory>(requests);
        data->Player1 = Player(1, Repeat({5, 5, 5, 5, 5}, 4));
        data->Player1->State->TurnCount = 4;
        // Player1 and the device player are one object, so a change made through either name is
        // seen through both.
        data->DevicePlayer = data->Player1;
        board = std::make_unique<Gameboard>(data, std::make_shared<DefaultRulesService>(),
                                            std::make_shared<DmsTurnSubmitter>(data),
                                            std::make_shared<OnlineGameRollService>());
        board->TryToRoll();
        board->SetSelectedRollCategory(C::Fives);
        board->TrySubmitTurn();
    }
    // Takes the fake out again, so a later test does not find this one's factory.
    ~DmsFixture() { CommonServiceFactory::Unregister<IDiceNetworkRequestFactory>(); }

    using Reply = Duvevoze::Common::Response<Duvevoze::Zidavo::Common::PlayTurnResponse>;
    // Builds a reply without an error that holds count states, each with its own game in the given
    // status and player 1 as winner. Fewer than two states make a reply that lacks the state after
    // the turn.
    static Ptr<Reply> WithStates(int count, Duvevoze::Zidavo::Common::PvEGameStatus status)
    {
        auto reply = RecordModel::Make<Reply>();
        reply->Data = RecordModel::Make<Duvevoze::Zidavo::Common::PlayTurnResponse>();
        reply->Data->States = RecordModel::MakeArray<Ptr<Duvevoze::Zidavo::Common::GameStateModel>>();
        for (int i = 0; i < count; ++i) {
            auto state = RecordModel::Make<Duvevoze::Zidavo::Common::GameStateModel>();
            state->Game = RecordModel::Make<Duvevoze::Zidavo::Common::GameModel>();
            state->Game->Status = status;
            state->Game->WinningPlayerId = 1;
            reply->Data->States->push_back(state);
        }
        return reply;
    }
};

TEST(DmsSubmitter, SendsRollsAndCountBeforeTheTurnAndChangesNothingLocally)
{
    DmsFixture f;
    ASSERT_EQ(f.requests->sent.size(), 1u);
    const auto& sent = f.requests->sent[0];
    EXPECT_EQ(sent.towerId, "tower-7");
    EXPECT_EQ(sent.gameId, "tower-game");
    // The tower is sent the count as it stood before the turn, 4. The online path differs: there
    // the state already carries the raised count when it is sent.
    EXPECT_EQ(sent.turnNumber, 4);
    // Fives is number 4, as the categories count from 0.
    EXPECT_EQ(sent.categoryId, 4);
    ASSERT_EQ(sent.rolls->size(), 1u);
    for (const auto& die : *sent.rolls->back()) EXPECT_TRUE(die->Kept);
    // The five fives are worth 25, but the local card still shows the cell as unscored while the
    // reply is open.
    EXPECT_EQ(f.data->Player1->State->Cell(4), -1);
    EXPECT_EQ(f.data->Player1->State->TurnCount, 4);
    EXPECT_EQ(f.games->turns.count("tower-game"), 1u) << "kept until the tower has the turn";
}

// A reply without the state after the turn is an error the player sees,
// never an index past the end of the states.
TEST(DmsSubmitter, ShortReplyAndSilentErrorsAreReported)
{
    // No state at all, and one state without the state after the turn, must both end in the same
    // alert.
    for (int count : {0, 1}) {
        DmsFixture f;
        EventLog log;
        f.requests->pending(DmsFixture::WithStates(count, Duvevoze::Zidavo::Common::PvEGameStatus::Playing));
        ASSERT_EQ(log.alerts.size(), 1u) << count;
        EXPECT_EQ(log.alerts[0].Title, "Unable to Submit Turn");
        EXPECT_TRUE(log.playedTurns.empty());
        EXPECT_EQ(f.games->turns.count("tower-game"), 1u) << "the turn did not count: its rolls stay";
        EXPECT_EQ(log.Count("TurnSubmitEnd"), 1);
    }
    {
        DmsFixture f;
        EventLog log;
        // Both states are there, so the error alone has to stop the turn, even with an empty
        // message.
        auto reply = DmsFixture::WithStates(2, Duvevoze::Zidavo::Common::PvEGameStatus::Playing);
        reply->Error = ServerError(1234, "");  // no message: still reported
        f.requests->pending(reply);
        ASSERT_EQ(log.alerts.size(), 1u);
        EXPECT_EQ(log.alerts[0].Title, "Unable to Submit Turn");
    }
    {
        DmsFixture f;
        EventLog log;
        // A null reply must also end in an alert, not in a dereference.
        f.requests->pending(nullptr);
        EXPECT_EQ(log.alerts.size(), 1u);
    }
    {
        DmsFixture f;
        EventLog log;
        auto reply = RecordModel::Make<DmsFixture::Reply>();
        // This code gets its own title, and the reply has no Data that could be read.
        reply->Error = ServerError(52006);
        f.requests->pending(reply);
        ASSERT_EQ(log.alerts.size(), 1u);
        EXPECT_EQ(log.alerts[0].Title, "This challenge has expired");
    }
}

TEST(DmsSubmitter, GameOverWithThreeStatesAlsoEndsTheTowerGame)
{
    using Duvevoze::Zidavo::Common::PvEGameStatus;
    // Two states end the game on the board; a third one also raises the event that ends the tower
    // game. The status is the same in both runs, so the number of states makes the difference.
    for (int count : {2, 3}) {
        DmsFixture f;
        EventLog log;
        int towerGameOvers = 0;
        // The handler refers to a local counter, so it is unregistered right after the reply,
        // before the counter goes out of scope.
        auto handler = DomainEvents::RegisterDomainEventHandler<DMSGameOverEvent>([&](const DMSGameOverEvent& e) {
            ++towerGameOvers;
            EXPECT_EQ(e.TowerId, "tower-7");
            EXPECT_EQ(e.WinningPlayerId, 1);
        });
        f.requests->pending(DmsFixture::WithStates(count, PvEGameStatus::Won));
        DomainEvents::UnregisterDomainEventHandler(handler);
        EXPECT_EQ(log.updates, std::vector<GameDataUpdateContext>{GameDataUpdateContext::TurnSubmitted});
        EXPECT_EQ(log.playedTurns.size(), 1u);
        ASSERT_EQ(log.gameOvers.size(), 1u);
        EXPECT_EQ(log.gameOvers[0].Type, GameType::DMS);
        EXPECT_EQ(towerGameOvers, count == 3 ? 1 : 0);
        EXPECT_FALSE(f.board->IsSubmittingTurn());
        EXPECT_TRUE(f.games->turns.empty()) << "the tower has the turn";
    }
}

TEST(DmsSubmitter, TripleReplayAndFreshStart)
{
    DmsFixture f;
    // Answers the fixture's own turn before the log exists, so the log holds only events of the
    // replays.
    f.requests->pending(DmsFixture::WithStates(2, Duvevoze::Zidavo::Common::PvEGameStatus::Playing));
    EventLog log;
    f.board->PlayTripleReplay();
    f.board->PlayTripleReplay();
    EXPECT_EQ(f.games->tripleReplays, 1);
    auto replay = RecordModel::Make<Duvevoze::Zidavo::Common::MutateGameResponse>();
    replay->Game = RecordModel::Make<Duvevoze::Zidavo::Common::GameModel>();
    // Here too the reply comes first and the error second, as in the online callback.
    f.games->pendingDmsTripleReplay(replay, nullptr);
    EXPECT_EQ(log.updates, std::vector<GameDataUpdateContext>{GameDataUpdateContext::TripleReplay});
    f.board->PlayTripleReplay();
    f.games->pendingDmsTripleReplay(nullptr, ServerError(1));
    ASSERT_EQ(log.alerts.size(), 1u);
    EXPECT_EQ(log.alerts[0].Message, "Using Triple Replay failed. Please try again.");

    // The manager writes the new status, naming the game begun again, into the tower the game shares.
    class Towers final : public IDmsFreshStart {
    public:
        // Holds the same tower object as the game data, so a status written here can be seen
        // there.
        explicit Towers(Ptr<Duvevoze::Zidavo::Common::TowerInfoModel> tower) : _tower(std::move(tower)) {}
        // Checks that tower, key and cost arrive as set in the game data, then answers at once.
        // The new status is written before done is called, so that whatever done starts already
        // finds the new game id in the shared tower.
        void RequestRewindDMSGame(const std::string& towerId, const RecordModel::Text& key, std::optional<int> cost,
                                  std::function<void(bool, Ptr<Duvevoze::Zidavo::Common::GameModel>)> done) override
        {
            EXPECT_EQ(towerId, "tower-7");
            EXPECT_EQ(key, "BonusRoll");
            EXPECT_EQ(cost, 2);
            _tower->Status = RecordModel::Make<Duvevoze::Zidavo::Common::TowerStatusModel>();
            _tower->Status->GameId = "tower-game-again";
            auto game = RecordModel::Make<Duvevoze::Zidavo::Common::GameModel>();
            game->ShowRewindPrompt = false;
            done(true, game);
        }

    private:
        Ptr<Duvevoze::Zidavo::Common::TowerInfoModel> _tower;
    };
    f.data->TowerModel = RecordModel::Make<Duvevoze::Zidavo::Common::TowerInfoModel>();
    // A local object registered by reference, so it has to be unregistered before the test
    // returns.
    Towers towers(f.data->TowerModel);
    CommonServiceFactory::Register<IDmsFreshStart>(towers);
    f.data->FreshStartCostKey = "BonusRoll";
    f.data->FreshStartCost = 2;
    int freshStarts = 0;
    auto handler = DomainEvents::RegisterDomainEventHandler<GameboardEvents::FreshStartEvent>(
        [&](const GameboardEvents::FreshStartEvent&) { ++freshStarts; });
    // Removes the events of the replays above, so that the single refresh counted below belongs to
    // the fresh start.
    log.Clear();
    f.board->FreshStartDMSGame();
    DomainEvents::UnregisterDomainEventHandler(handler);
    CommonServiceFactory::Unregister<IDmsFreshStart>(towers);
    EXPECT_EQ(freshStarts, 1);
    EXPECT_EQ(log.updates, std::vector<GameDataUpdateContext>{GameDataUpdateContext::GameDataRefresh});
    EXPECT_EQ(f.board->GameId(), "tower-game-again") << "the next turn goes to the game begun again";
}

TEST(DmsSubmitter, ForfeitDoesNothing)
{
    DmsFixture f;
    // Completes the fixture's turn first. Otherwise the forfeit might do nothing merely because a
    // submission was still open.
    f.requests->pending(DmsFixture::WithStates(2, Duvevoze::Zidavo::Common::PvEGameStatus::Playing));
    EventLog log;
    f.board->ForfeitGame();
    EXPECT_EQ(log.Count("TurnSubmitStart"), 0);
    EXPECT_EQ(log.alerts.size(), 0u);
}

// The inventory a triple replay's failure is read against, and a refresh that
// answers as the test says.
class SubmitterInventory final : public IGameplayInventory {
public:
    SubmitterInventory(int held, bool refreshSucceeds) : _held(held), _refreshSucceeds(refreshSucceeds) {}
    // Counts the call and answers inside it, so the result has taken effect by the time the turn's
    // reply has been handled.
    void UpdateInventory(std::function<void(bool)> onComplete) override
    {
        ++refreshes;
        onComplete(_refreshSucceeds);
    }
    // Only the bonus roll is in stock, so a lookup under any other key finds none.
    int OwnedQuantity(const std::string& key) const override { return key == "BonusRoll" ? _held : 0; }
    // Joins the arguments into one line, so a single comparison covers amount, key, action and
    // context.
    void ShowStorefrontWithMessage(int lacking, const std::string& key, const std::string& action,
                                   const std::string& context) override
    {
        stores.push_back(std::to_string(lacking) + " " + key + " \"" + action + "\" " + context);
    }
    void ShowStorefrontPopup(const std::string&) override {}
    std::shared_ptr<const Error> AdjustInventoryLocally(const std::string&, int) override { return nullptr; }

    int refreshes = 0;
    std::vector<std::string> stores;

private:
    int _held;
    bool _refreshSucceeds;
};

// Keeps the inventory registered for as long as this object lives. The destructor also runs when
// an ASSERT leaves the test early, so the fake does not stay behind.
struct RegisteredInventory {
    std::shared_ptr<SubmitterInventory> inventory;
    RegisteredInventory(int held, bool refreshSucceeds)
        : inventory(std::make_shared<SubmitterInventory>(held, refreshSucceeds))
    {
        CommonServiceFactory::Register<IGameplayInventory>(inventory);
    }
    ~RegisteredInventory() { CommonServiceFactory::Unregister<IGameplayInventory>(); }
};

// Sets the price that is compared with the quantity held once a replay has been refused.
void PriceTripleReplay(PlayerDto& player, int cost)
{
    player.DoOverStatus = RecordModel::Make<Duvevoze::Zidavo::Common::DoOverStatusModel>();
    player.DoOverStatus->Cost = cost;
    player.DoOverStatus->CostCommodityKey = "BonusRoll";
}

// A refused triple replay asks to try again while the price is held, and
// otherwise opens the store at what is missing; alike for both server boards.
TEST(TripleReplayRefused, RetryWhileThePriceIsHeldElseTheStoreAtWhatIsMissing)
{
    // Alert and store exclude each other, and an empty string means that outcome must not occur.
    // The store is opened for cost minus held, so 3 - 1 gives 2 and 4 - 0 gives 4, while holding
    // exactly the price, 2 of 2, counts as enough.
    struct Case {
        bool tower;
        int held, cost;
        std::string alert, store;
    };
    for (const Case& c : {
             Case{false, 3, 2, "Using Triple Replay failed. Please try again.", ""},
             Case{false, 2, 2, "Using Triple Replay failed. Please try again.", ""},
             Case{false, 1, 3, "", "2 BonusRoll \"use a Triple Replay!\" BonusRollStore"},
             Case{true, 5, 1, "Using Triple Replay failed. Please try again.", ""},
             Case{true, 0, 4, "", "4 BonusRoll \"use a Triple Replay!\" BonusRollStore"},
         }) {
        SCOPED_TRACE(std::string(c.tower ? "tower" : "online") + " held " + std::to_string(c.held));
        // Declared outside the branches, because the fixtures end with their branch while
        // inventory and log are read afterwards.
        RegisteredInventory store(c.held, true);
        EventLog log;
        if (c.tower) {
            DmsFixture f;
            f.requests->pending(DmsFixture::WithStates(2, Duvevoze::Zidavo::Common::PvEGameStatus::Playing));
            PriceTripleReplay(*f.data->DevicePlayer, c.cost);
            // Drops the events of the fixture's accepted turn, so the check for no updates at the
            // end speaks of the replay alone.
            log.Clear();
            f.board->PlayTripleReplay();
            f.games->pendingDmsTripleReplay(nullptr, ServerError(1));
        } else {
            OnlineFixture f;
            PriceTripleReplay(*f.record->Player1, c.cost);
            f.board->PlayTripleReplay();
            f.games->pendingTripleReplay(nullptr, ServerError(1));
        }
        if (c.alert.empty()) {
            EXPECT_TRUE(log.alerts.empty());
        } else {
            ASSERT_EQ(log.alerts.size(), 1u);
            EXPECT_EQ(log.alerts[0].Title, "");
            EXPECT_EQ(log.alerts[0].Message, c.alert);
        }
        // Compares the whole list, so an empty expectation also proves that the store was never
        // opened.
        EXPECT_EQ(store.inventory->stores, c.store.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.store});
        EXPECT_TRUE(log.updates.empty());
    }
}

// An accepted turn refreshes the inventory; a failed refresh has its own
// alert and changes nothing else.
TEST(AcceptedTurnRefresh, AFailedRefreshHasItsOwnAlert)
{
    for (bool tower : {false, true}) {
        for (bool refreshSucceeds : {true, false}) {
            SCOPED_TRACE(std::string(tower ? "tower" : "online") + (refreshSucceeds ? " refreshed" : " refresh failed"));
            // Registered before the fixture, so it is in place when the accepted turn asks for its
            // refresh.
            RegisteredInventory store(0, refreshSucceeds);
            EventLog log;
            if (tower) {
                DmsFixture f;
                f.requests->pending(DmsFixture::WithStates(2, Duvevoze::Zidavo::Common::PvEGameStatus::Playing));
            } else {
                OnlineFixture f;
                f.PlayFullHouse();
                auto reply = RecordModel::Make<GameGetResponse>();
                reply->Game = RecordModel::Make<GameDto>(*f.record);
                f.games->pendingTurn(nullptr, reply);
            }
            EXPECT_EQ(store.inventory->refreshes, 1);
            // The turn counts as played whether or not the refresh succeeds.
            EXPECT_EQ(log.playedTurns.size(), 1u);
            if (refreshSucceeds) {
                EXPECT_TRUE(log.alerts.empty());
            } else {
                ASSERT_EQ(log.alerts.size(), 1u);
                EXPECT_EQ(log.alerts[0].Title, "Sorry!");
                EXPECT_EQ(log.alerts[0].Message,
                          "We ran into an error while updating your account. Please try again in a moment.");
            }
        }
    }
}

// An accepted tower turn tells the tower's screens of the tower's new status
// and hands the achievements it completed (none as well) to the awards; a
// refused one does neither.
TEST(DmsSubmitter, AnAcceptedTurnAnnouncesTheTowerAndHandsOnItsAchievements)
{
    using Duvevoze::Common::AchievementWithProgress;
    class Awards final : public IDmsBoardAwards {
    public:
        void HandleTurnAwards(const std::vector<std::shared_ptr<AchievementWithProgress>>& completed) override
        {
            // Stores just the number of achievements. A call with none leaves an entry of 0, which
            // differs from no call at all.
            handed.push_back(completed.size());
        }
        std::vector<size_t> handed;
    };
    struct Case {
        bool refused;
        size_t achievements;
    };
    for (const Case& c : {Case{false, 0}, Case{false, 2}, Case{true, 0}}) {
        SCOPED_TRACE(std::to_string(c.achievements) + (c.refused ? " refused" : " accepted"));
        auto awards = std::make_shared<Awards>();
        CommonServiceFactory::Register<IDmsBoardAwards>(awards);
        DmsFixture f;
        f.data->TowerModel = RecordModel::Make<Duvevoze::Zidavo::Common::TowerInfoModel>();
        std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>> announced;
        auto handler = DomainEvents::RegisterDomainEventHandler<DomainEntityReceivedEvent<Duvevoze::Zidavo::Common::TowerInfoModel>>(
            [&](const auto& e) { announced.push_back(e.Entity); });
        auto reply = DmsFixture::WithStates(2, Duvevoze::Zidavo::Common::PvEGameStatus::Playing);
        // The status goes on the last state, the one after the turn, and is expected to be in the
        // tower by the time the tower is announced.
        reply->Data->States->back()->TowerStatus = RecordModel::Make<Duvevoze::Zidavo::Common::TowerStatusModel>();
        // With a count of 0 no list is set at all, so that case covers a reply without
        // achievements.
        if (c.achievements) {
            auto list = RecordModel::MakeArray<Ptr<AchievementWithProgress>>();
            for (size_t i = 0; i < c.achievements; ++i) list->push_back(RecordModel::Make<AchievementWithProgress>());
            reply->Data->SetCompletedAchievements(list);
        }
        // The error is added to an otherwise complete reply, so the refusal has to win over the
        // data beside it.
        if (c.refused) reply->Error = ServerError(1);
        f.requests->pending(reply);
        // Handler and awards are removed before the first ASSERT, which could leave the test and
        // let them linger into later ones.
        DomainEvents::UnregisterDomainEventHandler(handler);
        CommonServiceFactory::Unregister<IDmsBoardAwards>();
        if (c.refused) {
            EXPECT_TRUE(announced.empty());
            EXPECT_TRUE(awards->handed.empty());
            continue;
        }
        ASSERT_EQ(announced.size(), 1u);
        // The tower announced has to be the very object held by the game data, updated in place.
        EXPECT_EQ(announced[0], f.data->TowerModel);
        EXPECT_EQ(announced[0]->Status, reply->Data->States->back()->TowerStatus) << "announced with the reply's status";
        EXPECT_EQ(awards->handed, std::vector<size_t>{c.achievements});
    }
}

}  // namespace
