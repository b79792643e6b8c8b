// The tree climb's games and rewards against held requests: free and paid
// entry, one entry at a time, the points of finished games, the claims of the
// milestones reached and their wait, completion, crediting and the timed
// rewards' seen marks.
#include "tests/events/TreeClimbFixture.h"

#include "gameplay/board/GameOutcomeEvents.h"
#include "records/game/GameReplies.h"

namespace TreeClimbTests {
namespace {

using Duvevoze::Common::GameMode;
using Duvevoze::Common::GameOutcome;
using Duvevoze::Common::GameStatus;
using Duvevoze::Zidavo::Common::GameDto;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::GameInfoDto;

// The id given here is what the games fake records, so a test can tell which reply opened a game.
Ptr<GameGetResponse> Opened(const std::string& id) {
    auto reply = std::make_shared<GameGetResponse>();
    reply->Game = std::make_shared<GameDto>();
    reply->Game->GameId = id;
    return reply;
}

// The tree's key is set whatever the mode, so a PvP game made here differs from a tree-climb game
// in its mode alone.
Ptr<GameDto> Finished(GameStatus status, GameOutcome outcome, GameMode mode = GameMode::TreeClimb) {
    auto game = std::make_shared<GameDto>();
    game->GameId = "g1";
    game->GameMode = mode;
    game->Status = status;
    game->Outcome = outcome;
    game->TreeClimbKey = "k1";
    return game;
}

// Three starts run through the three ways in: free, paid and sent to the store. Answering a
// request takes it off the held list, which is why later counts on the same route start again from
// 0.
TEST_F(TreeClimbTest, TheEntryIsFreeAtItsDatePaidWithExactlyTheCostAndTheStoreWhenShort) {
    auto tree = Tree();
    // The limit itself counts as reached: a date equal to the server's time is already free.
    tree->NextEntryDate = clock.now;
    StartWith(tree);
    manager->StartTreeClimbGame();
    EXPECT_EQ(RequestsTo("me/tree-climb/k1/game"), 1) << "free at its date";
    Answer("me/tree-climb/k1/game", Opened("70001"));
    EXPECT_EQ(games.opened, (std::vector<std::string>{"70001"}));
    EXPECT_EQ(Count("TreeClimbGameStartPending"), 1);
    EXPECT_EQ(Count("TreeClimbGameStartSuccess"), 1);
    EXPECT_EQ(Held("BonusRoll"), 5) << "a free game costs nothing";

    // Written on the record the manager holds, so no refresh is needed. One second ahead is enough
    // to make the entry a paid one.
    manager->CurrentTreeClimb()->NextEntryDate = clock.now.AddSeconds(1);
    manager->StartTreeClimbGame();
    ASSERT_EQ(RequestsTo("me/tree-climb/k1/pay-ahead"), 1) << "holding exactly the cost is enough";
    Answer("me/tree-climb/k1/pay-ahead", Opened("70002"));
    // 5 held less the cost of 5. No inventory reply was given, so the debit is the manager's own.
    EXPECT_EQ(Held("BonusRoll"), 0) << "the server's charge is shown at once";

    // One short of the cost of 5: the store opens with a shortfall of 5 - 4 = 1 and no request
    // goes out.
    Hold({{"BonusRoll", 4}});
    manager->StartTreeClimbGame();
    EXPECT_EQ(RequestsTo("me/tree-climb/k1/pay-ahead"), 0);
    ASSERT_EQ(store.opened.size(), 1u);
    EXPECT_EQ(store.opened[0].Lacking, 1);
    EXPECT_EQ(store.opened[0].Key, "BonusRoll");
    EXPECT_EQ(store.opened[0].Context, "BonusRollStore");
    EXPECT_EQ(store.opened[0].Action, "enter this Tree Climb game");
}

// A cost of 0 and a missing cost are different cases: the first still goes through the paid route,
// the second starts nothing.
TEST_F(TreeClimbTest, APaidEntryOfNoCostDebitsNothingAndWithoutAPriceThereIsNone) {
    auto tree = Tree();
    tree->NextEntryDate = clock.now.AddHours(1);
    tree->EntryCost = Line("BonusRoll", 0);
    StartWith(tree);
    manager->StartTreeClimbGame();
    Answer("me/tree-climb/k1/pay-ahead", Opened("70003"));
    EXPECT_EQ(Held("BonusRoll"), 5);
    // Neither a request nor the store follows, since there is no commodity or quantity to ask for.
    manager->CurrentTreeClimb()->EntryCost = nullptr;
    manager->StartTreeClimbGame();
    EXPECT_EQ(RequestsTo("me/tree-climb/k1/pay-ahead"), 0);
    EXPECT_TRUE(store.opened.empty());
}

TEST_F(TreeClimbTest, OneEntryAtATimeAndAFailureAlertsAndDebitsNothing) {
    auto tree = Tree();
    tree->NextEntryDate = clock.now.AddHours(1);
    StartWith(tree);
    manager->StartTreeClimbGame();
    manager->StartTreeClimbGame();
    // The direct paid start obeys the same pending mark as the ordinary start, so three calls
    // leave one request.
    manager->StartTreeClimbGamePaid();
    EXPECT_EQ(RequestsTo("me/tree-climb/k1/pay-ahead"), 1) << "a second start while one is on its way is ignored";
    EXPECT_TRUE(manager->IsGameStartPending());
    Fail("me/tree-climb/k1/pay-ahead");
    EXPECT_FALSE(manager->IsGameStartPending());
    EXPECT_EQ(alerts, (std::vector<std::string>{"Sorry!"}));
    EXPECT_EQ(Count("TreeClimbGameStartFailed"), 1);
    // The cost is taken on a successful answer, not when the request is sent, so there is nothing
    // to give back after a failure.
    EXPECT_EQ(Held("BonusRoll"), 5);
    EXPECT_TRUE(games.opened.empty());
    manager->StartTreeClimbGame();
    EXPECT_EQ(RequestsTo("me/tree-climb/k1/pay-ahead"), 1) << "after the answer the player may try again";
}

// The points depend on mode, status and outcome together. Starting from 4, the running score goes
// 7, 8, 10 and then stays at 10 for the last three rows.
TEST_F(TreeClimbTest, FinishedGamesAddTheirOutcomesPoints) {
    StartWith(Tree(4));
    struct Case {
        GameStatus Status;
        GameOutcome Outcome;
        GameMode Mode;
        int32_t Added;
    };
    // The status says that the game has ended and the outcome how it went for this player: the
    // second row has status Won but outcome Lost, and earns the loss's 1 point. A game still
    // finalizing earns nothing even with a winning outcome.
    const Case cases[] = {
        {GameStatus::Won, GameOutcome::Won, GameMode::TreeClimb, 3},
        {GameStatus::Won, GameOutcome::Lost, GameMode::TreeClimb, 1},
        {GameStatus::Tied, GameOutcome::Tied, GameMode::TreeClimb, 2},
        {GameStatus::Finalizing, GameOutcome::Won, GameMode::TreeClimb, 0},
        {GameStatus::Resigned, GameOutcome::Resigned, GameMode::TreeClimb, 0},
        {GameStatus::Won, GameOutcome::Won, GameMode::PvP, 0},
    };
    int32_t expected = 4;
    for (const Case& c : cases) {
        DomainEvents::Raise(Zidavo::Client::GameOverEvent(Finished(c.Status, c.Outcome, c.Mode), nullptr, nullptr));
        expected += c.Added;
        EXPECT_EQ(manager->RealTimeScore(), expected) << static_cast<int>(c.Outcome);
    }
    ASSERT_TRUE(manager->FinishedGame());
    // The resigned game is the last one remembered: the PvP game raised after it did not take its
    // place.
    EXPECT_EQ(manager->NewPoints(), 0) << "the last tree-climb game was resigned";
    DomainEvents::Raise(Zidavo::Client::GameOverEvent(Finished(GameStatus::Won, GameOutcome::Won), nullptr, nullptr));
    EXPECT_EQ(manager->NewPoints(), 3);
    // RealTimeScore adds finished games on top of this value, which changes when a tree from the
    // server arrives.
    EXPECT_EQ(manager->CurrentScore(), 4) << "the server's score waits for the refresh";
    // At least one, because the number of refreshes still held after several games is not what is
    // being tested.
    EXPECT_GE(RequestsTo("me/tree-climb/k1"), 1) << "each game's end refreshes the tree";
}

// The two list tests split on status: a finalizing game is unfinalized, a won one finished. A game
// without the tree's key belongs to neither list, and past the grace date none does.
TEST_F(TreeClimbTest, TheGamesListShowsTreeClimbGamesUntilTheEventExpires) {
    StartWith(Tree());
    GameInfoDto waiting;
    waiting.TreeClimbKey = "k1";
    waiting.Status = GameStatus::Finalizing;
    // A copy, so the two differ in status alone.
    GameInfoDto won = waiting;
    won.Status = GameStatus::Won;
    GameInfoDto other;
    other.Status = GameStatus::Won;
    EXPECT_TRUE(manager->IsUnfinalizedTreeClimbGame(waiting));
    EXPECT_FALSE(manager->IsFinishedTreeClimbGame(waiting));
    EXPECT_TRUE(manager->IsFinishedTreeClimbGame(won));
    EXPECT_FALSE(manager->IsFinishedTreeClimbGame(other));
    clock.now = manager->CurrentTreeClimb()->GracePeriodEndDate->AddSeconds(1);
    ASSERT_TRUE(manager->IsTreeClimbEventExpired());
    EXPECT_FALSE(manager->IsUnfinalizedTreeClimbGame(waiting));
    EXPECT_FALSE(manager->IsFinishedTreeClimbGame(won));
}

// Follows the whole chain: acknowledging the score starts the wait, the tree in the reply sets off
// the claims, their answers bring the pending count to 0, and the wait then refreshes once more
// before the lobby is ready.
TEST_F(TreeClimbTest, EveryReachedRewardIsClaimedOnceAndTheWaitEndsAfterTheLastAnswer) {
    auto tree = Tree(0);
    tree->FixedRewards = RecordModel::MakeList<Ptr<TreeClimbFixedRewardDto>>({Fixed("f10", 10), Fixed("f20", 20)});
    // Expires at this very moment, which tests the limit: a reward is still claimable at its
    // expiration time.
    tree->TimedRewards = RecordModel::MakeList<Ptr<TreeClimbTimedRewardDto>>({Timed("t15", 15, clock.now)});
    tree->Goal = 100;
    StartWith(tree);
    manager->TreeClimbAcknowledgedScore();
    auto acknowledged = std::make_shared<TreeClimbAcknowledgeResponse>();
    acknowledged->Tree = Tree(25);
    // Both trees keep the goal at 100, so a score of 25 reaches the rewards at 10, 15 and 20
    // without also completing the tree.
    acknowledged->Tree->Goal = 100;
    acknowledged->Tree->FixedRewards = tree->FixedRewards;
    acknowledged->Tree->TimedRewards = tree->TimedRewards;
    Reply(TakeBy("me/tree-climb/k1", HttpMethod::Put), acknowledged);
    // The timed reward expires at the server's time: not expired yet.
    EXPECT_EQ(manager->PendingRewards(), 3);
    EXPECT_EQ(RequestsTo("me/tree-climb/k1/claim/f10"), 1);
    EXPECT_EQ(RequestsTo("me/tree-climb/k1/claim/f20"), 1);
    EXPECT_EQ(RequestsTo("me/tree-climb/k1/claim/t15"), 1);
    EXPECT_EQ(RequestsTo("me/tree-climb/k1/complete"), 0) << "25 is short of the goal of 100";

    // A record that still shows them unclaimed claims none again while they are on their way.
    manager->CheckForUnclaimedReward();
    EXPECT_EQ(manager->PendingRewards(), 3);
    EXPECT_EQ(Routes("me/tree-climb/k1/claim/"), 3);

    // The record after the claims: every reward of it claimed.
    auto claimed = Tree(25);
    claimed->Goal = 100;
    claimed->FixedRewards = RecordModel::MakeList<Ptr<TreeClimbFixedRewardDto>>({Fixed("f10", 10, true), Fixed("f20", 20, true)});
    claimed->TimedRewards = RecordModel::MakeList<Ptr<TreeClimbTimedRewardDto>>({Timed("t15", 15, clock.now, true)});
    // Answered in another order than the scores: the wait must depend on how many claims are left,
    // not on which one comes last.
    Answer("me/tree-climb/k1/claim/f20", Rewards({{"BonusRoll", 5}}));
    Answer("me/tree-climb/k1/claim/t15", Rewards({}));
    // The frames give the wait a chance to end too early; f10 is still unanswered, so it must not.
    Step(3);
    EXPECT_EQ(Count("TreeClimbLobbyReady"), 0);
    // The 5 held from SetUp and the 5 in the reply to f20.
    EXPECT_EQ(Held("BonusRoll"), 10);
    Answer("me/tree-climb/k1/claim/f10", Rewards({}));
    EXPECT_EQ(manager->PendingRewards(), 0);
    // The refreshes of each claim, then the wait's own.
    while (RequestsTo("me/tree-climb/k1") > 0) Answer("me/tree-climb/k1", Trees({claimed}));
    EXPECT_EQ(Count("TreeClimbLobbyReady"), 0);
    // The wait looks at the pending count as frames pass, so its own refresh appears after these
    // steps and not inside the last answer.
    Step(2);
    ASSERT_EQ(RequestsTo("me/tree-climb/k1"), 1) << "the claim wait refreshes";
    Answer("me/tree-climb/k1", Trees({claimed}));
    EXPECT_EQ(Routes("me/tree-climb/k1/claim/"), 0);
    EXPECT_EQ(Count("TreeClimbLobbyReady"), 1);
}

// The same claim fails twice. What differs is whether acknowledging the score had begun a wait,
// because then the lobby is held back and the player has to be told.
TEST_F(TreeClimbTest, AFailedClaimAfterAWaitBeganShowsTheLobbyAlertOtherwiseItIsSilent) {
    StartWith(Tree(5));
    // A score of 5 reaches f5 alone, and calling the check directly sends its claim without
    // starting a wait.
    manager->CheckForUnclaimedReward();
    ASSERT_EQ(manager->PendingRewards(), 1);
    Fail("me/tree-climb/k1/claim/f5");
    EXPECT_EQ(manager->PendingRewards(), 0) << "a failed claim is answered too";
    EXPECT_TRUE(alerts.empty()) << "no wait began: silent";
    manager->TreeClimbAcknowledgedScore();
    auto acknowledged = std::make_shared<TreeClimbAcknowledgeResponse>();
    acknowledged->Tree = Tree(5);
    Reply(TakeBy("me/tree-climb/k1", HttpMethod::Put), acknowledged);
    EXPECT_TRUE(manager->IsClaimWaitHeld());
    // The failure above freed f5 for another try, and the tree in this reply still shows it
    // unclaimed, so it is claimed again.
    ASSERT_EQ(manager->PendingRewards(), 1);
    Fail("me/tree-climb/k1/claim/f5");
    EXPECT_EQ(manager->PendingRewards(), 0);
    // The failure also ends the wait; otherwise the lobby would stay held with no claim left to
    // release it.
    EXPECT_FALSE(manager->IsClaimWaitHeld());
    EXPECT_EQ(alerts, (std::vector<std::string>{"Error fetching lobby"}));
    EXPECT_EQ(Count("TreeClimbLobbyNotReady"), 1);
}

// Completion has three answers here: success credits and notifies, the code for an already
// completed tree notifies without crediting, and another error does neither.
TEST_F(TreeClimbTest, CompletionAtTheGoalCreditsOnceAndTheSecondAnswerCompletesWithoutCredit) {
    StartWith(Tree(19));
    // Starting from 0 makes whatever is held later equal to what was credited.
    Hold({{"BonusRoll", 0}});
    manager->RefreshCurrentTreeClimb();
    auto atGoal = Tree(20);
    // A score of 20 reaches every milestone, so they are marked claimed to leave the completion as
    // the one request that follows.
    for (auto& reward : *atGoal->FixedRewards) reward->Claimed = true;
    atGoal->TimedRewards->front()->Claimed = true;
    Answer("me/tree-climb/k1", Trees({atGoal}));
    ASSERT_EQ(RequestsTo("me/tree-climb/k1/complete"), 1);
    manager->CompleteCurrentTreeClimb();
    EXPECT_EQ(RequestsTo("me/tree-climb/k1/complete"), 1) << "one completion at a time";
    // One reply with both kinds of reward: the rolls are added to the inventory at once, while the
    // die leads to an inventory fetch.
    Answer("me/tree-climb/k1/complete", Rewards({{"BonusRoll", 5}, {"Paws.VanityDice", 1}}));
    EXPECT_EQ(Held("BonusRoll"), 5);
    EXPECT_EQ(RequestsTo("inventory/me/inventory"), 1) << "a vanity die is fetched, not credited";
    EXPECT_EQ(Count("TreeClimbComplete"), 1);

    // The earlier answer lifted the block on a second completion, so this call sends a new
    // request.
    manager->CompleteCurrentTreeClimb();
    Fail("me/tree-climb/k1/complete", TreeClimbManager::AlreadyCompletedErrorCode);
    EXPECT_EQ(Count("TreeClimbComplete"), 2);
    EXPECT_EQ(Held("BonusRoll"), 5) << "72009 credits nothing";
    manager->CompleteCurrentTreeClimb();
    Fail("me/tree-climb/k1/complete", 500);
    EXPECT_EQ(Count("TreeClimbComplete"), 2) << "another failure is silent";
}

// Progress is the score over the goal, kept within 0..1: -4 of 20 would be -0.2 and gives 0, 25 of
// 20 would be 1.25 and gives 1. A goal of 0 gives 0 instead of a division by zero.
TEST_F(TreeClimbTest, AGoalOfZeroShowsNoProgressAndABadScoreStaysOnTheTree) {
    auto tree = Tree(0);
    tree->Goal = 0;
    StartWith(tree);
    EXPECT_EQ(manager->CurrentClimbProgress(), 0.0f);
    manager->CurrentTreeClimb()->Goal = 20;
    manager->CurrentTreeClimb()->CurrentScore = -4;
    EXPECT_EQ(manager->CurrentClimbProgress(), 0.0f);
    manager->CurrentTreeClimb()->CurrentScore = 25;
    EXPECT_EQ(manager->CurrentClimbProgress(), 1.0f);
}

// The claimed reward stands first in the list and the reached, unclaimed one second, so a search
// that stopped at the first reached reward would miss it.
TEST_F(TreeClimbTest, AnyReachedUnclaimedRewardCountsNotOnlyTheFirst) {
    auto tree = Tree(0);
    tree->Goal = 100;
    tree->FixedRewards = RecordModel::MakeList<Ptr<TreeClimbFixedRewardDto>>({Fixed("f10", 10, true), Fixed("f20", 20)});
    tree->TimedRewards = RecordModel::MakeList<Ptr<TreeClimbTimedRewardDto>>({Timed("t30", 30, clock.now.AddSeconds(-1))});
    StartWith(tree);
    EXPECT_FALSE(manager->HasScoreReachedUnclaimedReward());
    // The win adds 3 to a score of 0, still short of the lowest reward at 10.
    DomainEvents::Raise(Zidavo::Client::GameOverEvent(Finished(GameStatus::Won, GameOutcome::Won), nullptr, nullptr));
    EXPECT_FALSE(manager->HasScoreReachedUnclaimedReward()) << "3 points reach nothing";
    manager->RefreshCurrentTreeClimb();
    auto reached = Tree(25);
    reached->Goal = 100;
    // Shared with the first tree, not copied: the claim marked further down shows in both.
    reached->FixedRewards = tree->FixedRewards;
    reached->TimedRewards = tree->TimedRewards;
    Answer("me/tree-climb/k1", Trees({reached}));
    EXPECT_TRUE(manager->HasScoreReachedUnclaimedReward()) << "the claimed reward at 10 does not hide the one at 20";
    reached->FixedRewards->at(1)->Claimed = true;
    manager->CheckForUnclaimedReward();
    EXPECT_FALSE(manager->HasScoreReachedUnclaimedReward()) << "the timed reward at 30 is not reached, and expired";
}

// The list is out of order on purpose of the test: the lowest score, 20, expired a second ago, so
// 30 is next. Once t30 is seen the two at 40 remain, and the one earlier in the list wins.
TEST_F(TreeClimbTest, TheActiveTimedRewardIsTheLowestNeitherSeenNorExpired) {
    auto tree = Tree();
    tree->TimedRewards = RecordModel::MakeList<Ptr<TreeClimbTimedRewardDto>>(
        {Timed("t40", 40, std::nullopt), Timed("t30", 30, std::nullopt), Timed("t20", 20, clock.now.AddSeconds(-1)),
         Timed("t40b", 40, std::nullopt)});
    StartWith(tree);
    EXPECT_EQ(manager->GetActiveTimedReward()->Key, "t30");
    EXPECT_TRUE(manager->MarkTimedRewardSeen(*tree->TimedRewards->at(1)));
    EXPECT_TRUE(world->GetPrefs().HasKey("TreeClimb.TimedRewardSeen.42.t30"));
    // A seen mark counts as claimed although the record's own Claimed is still false.
    EXPECT_TRUE(manager->IsTimedRewardClaimed(*tree->TimedRewards->at(1)));
    EXPECT_EQ(manager->GetActiveTimedReward()->Key, "t40") << "on equal scores the earlier one";
    user.id = 43;
    EXPECT_FALSE(manager->IsTimedRewardClaimed(*tree->TimedRewards->at(1))) << "the mark is the player's own";
    // The new user has no mark for t30, so it is active again.
    EXPECT_EQ(manager->GetActiveTimedReward()->Key, "t30");
    EXPECT_EQ(manager->GetTimedRewardByScore(40)->Key, "t40");
    EXPECT_EQ(manager->GetFixedRewardByScore(10)->Key, "f10");
    // The score must match exactly; between two milestones there is no nearest one, just null.
    EXPECT_EQ(manager->GetFixedRewardByScore(11), nullptr);
}

// The reward's key becomes part of a preference name, so a key that cannot stand in one is
// refused: marking it returns false, and the reward goes on reading as unclaimed.
TEST_F(TreeClimbTest, SeenMarksOfKeysThatCannotBeAPreferenceAreNeverWritten) {
    StartWith(Tree());
    for (const char* key : {"", "a/b", "new\nline"}) {
        auto reward = Timed(key, 12, std::nullopt);
        EXPECT_FALSE(manager->MarkTimedRewardSeen(*reward)) << key;
        EXPECT_FALSE(manager->IsTimedRewardClaimed(*reward)) << key;
    }
    EXPECT_FALSE(world->GetPrefs().HasKey("TreeClimb.TimedRewardSeen.42."));
    // Without a user there is no name at all, so no mark can be shared between players.
    EXPECT_EQ(TreeClimbManager::TimedRewardSeenKey(std::nullopt, "t12"), std::nullopt) << "nobody signed in";
    EXPECT_EQ(TreeClimbManager::TimedRewardSeenKey(7, "t12"), "TreeClimb.TimedRewardSeen.7.t12");
}

}  // namespace
}  // namespace TreeClimbTests
