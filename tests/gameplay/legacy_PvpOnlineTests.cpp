// An online turn on the legacy PvP board: the state it writes, the hand-over
// to the games manager, the answer (success, an expired game, another error),
// the cached turn in progress kept until the turn is accepted, and the ranked
// deadline.
#include <gtest/gtest.h>

#include "gameplay/legacy/LegacyGameboardScene.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/ports/ServerClock.h"
#include "records/competition/WageringRecords.h"
#include "tests/gameplay/legacy_BoardFixture.h"

namespace GameplayTest {
namespace {

using Duvevoze::Client::Services::DomainEvents;

// Takes a turn up to the hand-over and then answers it by hand. Submit rolls, plays and submits
// through the view model; the fake games manager lists the turn in submits and holds the reply in
// pendingTurn, which a test calls with null for success or with a ServerError. Between those two
// moments the board counts as submitting. The turn in progress is cached in games.rolls under the
// game's id, and that cache outlives a destroyed scene within the same test. Open, or the same
// steps written out, must run before Submit.
class PvpOnlineTest : public LegacyBoardTest {
protected:
    ~PvpOnlineTest() override
    {
        if (scene) world.DestroyImmediate(*scene);
        if (CommonServiceFactory::ServiceExists<PVPGameBoardViewModel>())
            CommonServiceFactory::Unregister<PVPGameBoardViewModel>();
    }
    // Opens a game whose first roll is 1 2 3 4 5, with Player 1 on this device. A card has 13
    // cells and -1 marks an empty one, so the default is a game without a turn played. As the
    // scene pointer is overwritten, loops destroy the old scene before calling this again.
    PVPGameBoardViewModel& Open(std::vector<int> card = std::vector<int>(13, -1))
    {
        scene = &BuildLegacyGameboard(world);
        pvp = scene->GetComponent<PVPGameBoardViewModel>();
        Step();
        game = MakeGame({1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, std::move(card), "g1");
        pvp->SetGame(game);
        return *pvp;
    }
    // Rolls 1 2 3 4 5 and plays them in `category`; the turn is then with the games manager.
    void Submit(RollCategory category)
    {
        pvp->Roll();
        StepSeconds(0.25f);
        pvp->PlayDice(category);
        // No step follows, so the test regains control with the reply still outstanding.
        pvp->SubmitTurn();
    }
    // Reads the game the fixture made. After a failed turn the board holds a restored player, so
    // tests of the rollback ask pvp->GetGame() instead.
    Ptr<PlayerDto> Device() const { return game->DevicePlayer(); }
    Engine::GameObject* scene = nullptr;
    PVPGameBoardViewModel* pvp = nullptr;
    std::shared_ptr<Game> game;
};

// The reply is not given here, so whatever is checked was written before the server could answer.
// Chance scores 1 + 2 + 3 + 4 + 5 = 15, in cell 12 and as the total.
TEST_F(PvpOnlineTest, TheTurnIsWrittenIntoTheStateBeforeItIsSent)
{
    Open();
    Submit(RollCategory::Chance);
    ASSERT_EQ(games.submits.size(), 1u);
    EXPECT_TRUE(pvp->IsSubmittingTurn()) << "until the games manager answers";
    const auto& state = *Device()->State;
    EXPECT_EQ(state.Cell(12), 15);
    EXPECT_EQ(state.TurnCount, 1);
    EXPECT_TRUE(state.NeedsToPlay && state.TurnOver);
    EXPECT_EQ(Device()->Score, 15);
    ASSERT_TRUE(state.CurrentTurn);
    EXPECT_EQ(std::vector<int>(state.CurrentTurn->begin(), state.CurrentTurn->end()), (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_TRUE(Device()->Rolls);
    EXPECT_EQ(Device()->Rolls->size(), 1u);
    EXPECT_FALSE(game->IsGameAccepted) << "Player 1 does not accept";
    EXPECT_TRUE(game->LastMoveDate.has_value());
}

TEST_F(PvpOnlineTest, TheTimestampCountsOnAsALittleEndianNumber)
{
    // The eight bytes start with the least significant one. A missing timestamp counts as 0 and
    // becomes 1. In 255 the first byte wraps to 0 and carries into the second, giving 256. In the
    // last case the carry passes through four full bytes into the fifth, which a 32-bit counter
    // would lose.
    const struct Case {
        const char* name;
        std::optional<std::vector<uint8_t>> before;
        std::vector<uint8_t> after;
    } cases[] = {
        {"missing", std::nullopt, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"255", std::vector<uint8_t>{255, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 0}},
        {"2^32 - 1", std::vector<uint8_t>{255, 255, 255, 255, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        if (scene) world.DestroyImmediate(*scene);
        Open();
        // A new state replaces the one from MakeGame, so the timestamp is exactly what the case
        // gives, or absent when before is empty.
        Device()->State = RecordModel::Make<ClientGameState>();
        if (c.before) {
            Device()->State->Timestamp = RecordModel::MakeArray<uint8_t>();
            Device()->State->Timestamp->assign(c.before->begin(), c.before->end());
        }
        Submit(RollCategory::Chance);
        ASSERT_TRUE(Device()->State->Timestamp) << c.name;
        EXPECT_EQ(std::vector<uint8_t>(Device()->State->Timestamp->begin(), Device()->State->Timestamp->end()), c.after)
            << c.name;
    }
}

// Ones is played now with 1 2 3 4 5 (1 point); the rest of the card is given.
TEST_F(PvpOnlineTest, TheTotalCountsBonusesInCellsAndTheUpperBonus)
{
    // The -1 at index 0 is the Ones cell about to be played for 1 point. With it the second card's
    // upper cells make 1 + 8 + 9 + 12 + 15 + 18 = 63, which just earns the 35; an 11 in Fours
    // makes 62, one short. In the first card the bonus threshold sees 1 + 6 + 12 + 20 + 15 + 18 =
    // 72, while the total keeps the full 70.
    const struct Case {
        const char* name;
        std::vector<int> card;
        int total;
    } cases[] = {
        // Fours holds 70 (20 + an extra five of a kind): 122 upper, 72 of it for the bonus, + 35 + 50.
        {"70 in Fours counts 70", {-1, 6, 12, 70, 15, 18, -1, -1, -1, -1, -1, 50, -1}, 122 + 35 + 50},
        {"63 adds 35", {-1, 8, 9, 12, 15, 18, -1, -1, -1, -1, -1, -1, -1}, 63 + 35},
        {"62 adds nothing", {-1, 8, 9, 11, 15, 18, -1, -1, -1, -1, -1, -1, -1}, 62},
    };
    for (const Case& c : cases) {
        if (scene) world.DestroyImmediate(*scene);
        games.rolls.clear();  // a fresh game each: the unanswered turn before it stays cached
        Open(c.card);
        Submit(RollCategory::Ones);
        EXPECT_EQ(Device()->Score, c.total) << c.name;
    }
}

// Writes out the steps of Open, because there the device is seated as Player 1 and the roles have
// to change before SetGame.
TEST_F(PvpOnlineTest, PlayerTwoAcceptsTheGameWithItsFirstTurn)
{
    scene = &BuildLegacyGameboard(world);
    pvp = scene->GetComponent<PVPGameBoardViewModel>();
    Step();
    game = MakeGame({}, std::vector<int>(13, -1), "g1");
    // The seats trade user ids, so the device's id now belongs to Player 2. The device and
    // opponent players and the current player id must follow, or the board would see a game in
    // which this device is not to move.
    std::swap(game->Player1->UserId, game->Player2->UserId);
    game->Player2->RolledDice = RecordModel::MakeArray<int32_t>({1, 2, 3, 4, 5});
    game->SetDevicePlayer(game->Player2);
    game->SetOpponentPlayer(game->Player1);
    game->CurrentPlayerId = game->Player2->UserId;
    pvp->SetGame(game);
    Submit(RollCategory::Chance);
    EXPECT_TRUE(game->IsGameAccepted);
}

// The counts are taken on both sides of the reply: the inventory refresh and PlayedTurn belong to
// the accepted turn, not to the press.
TEST_F(PvpOnlineTest, ASuccessfulTurnRefreshesTheInventoryAndIsPlayed)
{
    LoadInventory(0);
    Open();
    EventLog log;
    Submit(RollCategory::Chance);
    EXPECT_EQ(log.Count("PlayedTurn"), 0) << "not before the answer";
    EXPECT_EQ(inventory.updates, 0);
    games.pendingTurn(nullptr, nullptr);
    EXPECT_EQ(inventory.updates, 1);
    EXPECT_FALSE(pvp->IsSubmittingTurn());
    EXPECT_EQ(log.Count("PlayedTurn"), 1);
    EXPECT_EQ(log.playedTurns[0].TurnNumber, 1);
    // Acceptance alone does not reset the board to -1, the value of a fresh turn.
    EXPECT_EQ(pvp->RollSequence(), 0);
    EXPECT_EQ(log.Count("GameOver"), 0) << "the game goes on";
}

// The server accepts the turn here and only the refresh after it fails. That failure costs an
// alert, but PlayedTurn is still raised and the board is unlocked.
TEST_F(PvpOnlineTest, AFailedInventoryRefreshAlertsAndTheTurnStands)
{
    LoadInventory(0);
    inventory.updateSucceeds = false;
    Open();
    EventLog log;
    Submit(RollCategory::Chance);
    games.pendingTurn(nullptr, nullptr);
    EXPECT_EQ(inventory.updates, 1);
    ASSERT_EQ(log.alerts.size(), 1u);
    EXPECT_EQ(log.alerts[0].Title, "Sorry!");
    EXPECT_EQ(log.alerts[0].Message, "We ran into an error while updating your account. Please try again in a moment.");
    EXPECT_EQ(log.Count("PlayedTurn"), 1);
    EXPECT_FALSE(pvp->IsSubmittingTurn());
}

TEST_F(PvpOnlineTest, AFailedTurnPutsTheWholeGameBack)
{
    // An expired game has an alert title of its own; the other code gets the general one. The
    // rollback is the same for both.
    const std::pair<int, const char*> cases[] = {{6014, "This game has expired."}, {6001, "Unable to Submit Turn"}};
    for (const auto& [code, title] : cases) {
        if (scene) world.DestroyImmediate(*scene);
        Open();
        EventLog log;
        Submit(RollCategory::Chance);
        // Kept from before the reply, so the comparison below can tell a restored copy from the
        // record the turn was written into.
        const auto edited = Device();
        games.pendingTurn(ServerError(code), nullptr);
        ASSERT_EQ(log.alerts.size(), 1u) << code;
        EXPECT_EQ(log.alerts[0].Title, title);
        EXPECT_FALSE(pvp->IsSubmittingTurn());
        EXPECT_EQ(log.Count("PlayedTurn"), 0);
        const auto restored = pvp->GetGame()->DevicePlayer();
        ASSERT_TRUE(restored);
        EXPECT_NE(restored, edited) << "a copy of its own, not the edited record";
        EXPECT_EQ(restored->State->Cell(12), -1) << code;
        EXPECT_EQ(restored->State->TurnCount, 0);
        EXPECT_EQ(restored->Score, 0);
        EXPECT_FALSE(pvp->HasScored());
        // Emptied between cases, since the fake belongs to the fixture and would carry the first
        // case's submit into the second.
        games.submits.clear();
    }
}

// The cached turn in progress stays until the server accepts the turn: while
// the turn is on its way (a kill then loses nothing) and after a failed send,
// as it stood before the turn was written, and the board has its dice back;
// the accepted turn drops it.
TEST_F(PvpOnlineTest, TheCachedTurnStaysUntilTheServerAcceptsTheTurn)
{
    // Follows one turn through a failed send, a second attempt and acceptance. The cache entry
    // must survive the first two and go with the third.
    Open();
    Submit(RollCategory::Chance);
    ASSERT_TRUE(games.rolls.count("g1")) << "kept while the turn is on its way";
    games.pendingTurn(ServerError(6001), nullptr);
    ASSERT_TRUE(games.rolls.count("g1")) << "a failed send keeps it";
    // Held across the second attempt, which lets the later check look at the same cached record
    // after the turn has been written again.
    const auto cached = games.rolls["g1"];
    ASSERT_TRUE(cached->player && cached->player->State);
    EXPECT_NE(cached->player->State, pvp->GetGame()->DevicePlayer()->State) << "a state of its own";
    EXPECT_EQ(cached->player->State->Cell(12), -1) << "as before the turn was written";
    EXPECT_EQ(cached->player->State->TurnCount, 0);
    ASSERT_TRUE(cached->currentValues);
    EXPECT_EQ(std::vector<int>(cached->currentValues->begin(), cached->currentValues->end()),
              (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(pvp->RollSequence(), cached->currentRollSequence) << "the board has its dice back";
    EXPECT_TRUE(pvp->DevicePlayerHasRolled());

    // No roll is needed before sending again, because the failed send gave the board its dice and
    // roll count back.
    pvp->PlayDice(RollCategory::Chance);
    pvp->SubmitTurn();
    ASSERT_EQ(games.submits.size(), 2u);
    EXPECT_EQ(pvp->GetGame()->DevicePlayer()->State->Cell(12), 15);
    // If the board and the cache shared a state, this cell would read 15, and a later restore
    // would bring back a card with the turn already on it.
    EXPECT_EQ(cached->player->State->Cell(12), -1) << "writing the turn leaves the cached one alone";
    games.pendingTurn(nullptr, nullptr);
    EXPECT_FALSE(games.rolls.count("g1")) << "the accepted turn drops it";
}

// Sent, and the client killed before the reply: the server took the turn, so
// the game comes back one turn on and the cached turn is not played again.
TEST_F(PvpOnlineTest, ACachedTurnTheGameHasPassedIsDropped)
{
    Open();
    Submit(RollCategory::Chance);
    ASSERT_TRUE(games.rolls.count("g1"));
    std::vector<int> card(13, -1);
    card[12] = 15;
    // The id is again g1, so the cached turn would be found for this game. It was cached at turn
    // count 0 and the game now stands at 1 with Chance filled, so restoring it would play the same
    // turn twice.
    auto taken = MakeGame({6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, card, "g1");
    taken->DevicePlayer()->State->TurnCount = 1;
    pvp->SetGame(taken);
    EXPECT_FALSE(games.rolls.count("g1"));
    EXPECT_EQ(pvp->RollSequence(), -1) << "a new turn";
    EXPECT_EQ(pvp->GetGame()->DevicePlayer()->State->TurnCount, 1);
    EXPECT_EQ(pvp->GetGame()->DevicePlayer()->State->Cell(12), 15);
}

TEST_F(PvpOnlineTest, ARankedGamePastItsDeadlineResignsAndSendsNothing)
{
    Open();
    game->IsRanked = true;
    game->TurnTimeLimitMinutes = 60;
    // 61 minutes against a limit of 60 puts the game one minute past its deadline. The date is
    // derived from the approximate server time instead of a fixed day, so the margin doesn't
    // depend on when the test runs.
    game->TimeLimitLastTurnDate = ApproximateServerTime().AddMinutes(-61);
    EventLog log;
    Submit(RollCategory::Chance);
    EXPECT_TRUE(games.submits.empty());
    // The resignation is written into the local game, with the device player as the one resigning,
    // and the turn is not handed to the games manager.
    EXPECT_EQ(game->Status, GameStatus::Resigned);
    EXPECT_EQ(game->ResigningPlayerId, Device()->UserId);
    ASSERT_EQ(log.alerts.size(), 1u);
    EXPECT_EQ(log.alerts[0].Title, "Can No Longer Play");
    EXPECT_FALSE(pvp->IsSubmittingTurn());
    EXPECT_EQ(log.Count("PlayedTurn"), 0);
}

// Counts the unread messages of each game.
class Messages final : public IGameplayMessages {
public:
    int GetUnreadMessageCount(const std::string& gameId) const override { return gameId == "g1" ? 4 : 0; }
    // Only records the id. GetUnreadMessageCount goes on returning 4 for g1, so the 0 after
    // ChatButton is the board's own doing.
    void MarkMessagesRead(const std::string& gameId) override { read.push_back(gameId); }
    std::vector<std::string> read;
};

TEST_F(PvpOnlineTest, AssigningAGameSetsItsFlagsAndUnreadCount)
{
    Messages messages;
    // The registered service is a local of this test, so it must be unregistered before the test
    // returns. The checks use EXPECT, which carries on after a failure; a failing ASSERT would
    // return early and skip the Unregister at the end.
    CommonServiceFactory::Register<IGameplayMessages>(messages);
    scene = &BuildLegacyGameboard(world);
    pvp = scene->GetComponent<PVPGameBoardViewModel>();
    Step();
    game = MakeGame(Cycle(), std::vector<int>(13, -1), "g1");
    game->IsRanked = true;
    game->PvPWageringTier = RecordModel::Make<Duvevoze::Zidavo::Common::PvPWageringTierDto>();
    pvp->SetGame(game);
    EXPECT_TRUE(pvp->IsRankedGame());
    EXPECT_TRUE(pvp->IsPvpWagering());
    EXPECT_EQ(pvp->UnreadMessageCount(), 4);
    pvp->ChatButton();
    EXPECT_EQ(pvp->UnreadMessageCount(), 0);
    EXPECT_EQ(messages.read, std::vector<std::string>{"g1"});
    // The second game is neither ranked nor wagered and has no unread messages, so values left
    // over from g1 would show here.
    pvp->SetGame(MakeGame(Cycle(), std::vector<int>(13, -1), "g2"));
    EXPECT_FALSE(pvp->IsRankedGame());
    EXPECT_FALSE(pvp->IsPvpWagering());
    EXPECT_EQ(pvp->UnreadMessageCount(), 0);
    CommonServiceFactory::Unregister<IGameplayMessages>();
}

}  // namespace
}  // namespace GameplayTest
