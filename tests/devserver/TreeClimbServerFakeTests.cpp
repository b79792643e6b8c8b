// The tree-climb fake over loopback HTTP as the client sends its requests:
// the account's tree and its dates, free and paid entry, a game that waits in
// Finalizing until the next games list adds its points, claims and the
// completion credited once, the acknowledgement, the asked-for failures, the
// pictures, the package, and the state across a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "devserver/ContentServerFake.h"
#include "devserver/FakeCodec.h"
#include "records/events/TreeClimbRecords.h"
#include "records/game/GameReplies.h"
#include "tests/app/ExecutableRun.h"
#include "tests/devserver/InProcessDevServer.h"
#include "tests/devserver/ReplyRecords.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace {

using namespace Dice::Testing;
namespace Common = Duvevoze::Common;
namespace Game = Duvevoze::Zidavo::Common;
namespace TC = Duvevoze::Zidavo::Common::TreeClimb;

// The game, pay-ahead, claim, complete and debug/score actions are appended to this route. Sent
// bare, it reads the tree with GET and acknowledges its score with PUT.
constexpr const char* TreeRoute = "me/tree-climb/winter-tree";

// Each test calls Start itself, so it can set the account up, move the clock or reopen the server
// at the point it needs. The helpers send real requests through the player and decode the reply,
// while the tests reach into dev for server-side state such as holdings and scores.
class TreeClimbFake : public ::testing::Test {
protected:
    // Declared before dev so that it is destroyed after it: the server has let go of its database
    // by the time the folder object goes.
    ScratchFolder folder;
    // Optional so that a test can close the server and open another on the same folder, which is
    // how a restart is played out.
    std::optional<InProcessDevServer> dev;
    // A fixed server clock.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(std::chrono::seconds(1797336000));

    // Opens whatever the folder already holds, so a second call in one test brings back the
    // earlier state. The clock is set again because a new server does not know the fixture's time.
    void Start() {
        dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false));
        dev->games.SetNow(now);
    }
    // Moves the fixture's own time as well as the server's, so a later Start continues from the
    // moved time and not from the first one.
    void Later(std::chrono::seconds by) {
        now += by;
        dev->games.SetNow(now);
    }
    // Returns the first tree of the reply, or null when the reply cannot be decoded or lists none.
    // Each call is a fresh request, so it shows the state at that moment.
    static Ptr<TC::TreeClimbDto> Tree(ScriptedTurnPlayer& player) {
        const auto reply = DataOf<TC::TreeClimbResponse>(player.Send("GET", TreeRoute, {}, false));
        return reply && reply->Trees && !reply->Trees->empty() ? reply->Trees->front() : nullptr;
    }
    // The action is "game" for the free entry or "pay-ahead" for the paid one. A refusal gives
    // null, with its code in error when the caller passes one.
    static Ptr<Game::GameDto> Enter(ScriptedTurnPlayer& player, const char* action, int* error = nullptr) {
        const auto reply = DataOf<Game::GameGetResponse>(player.Send("POST", std::string(TreeRoute) + "/" + action, {}, false), error);
        return reply ? reply->Game : nullptr;
    }
    // Claims and the completion answer with the same reward record, so one helper serves both; the
    // action is "complete" or "claim/" and the reward's id.
    static Ptr<TC::TreeClimbRewardResponse> Post(ScriptedTurnPlayer& player, const std::string& action, int* error = nullptr) {
        return DataOf<TC::TreeClimbRewardResponse>(player.Send("POST", std::string(TreeRoute) + "/" + action, {}, false), error);
    }
    // Posts an empty games list request. Beyond reading the list, this is the step that settles a
    // finished tree game and adds its points, so tests call it for that effect too.
    static Ptr<Game::GameListResponse> Sync(ScriptedTurnPlayer& player) {
        return DataOf<Game::GameListResponse>(
            player.Send("POST", "games", Encode(std::make_shared<Common::GameListRequest>()), false));
    }
};

TEST_F(TreeClimbFake, TheAccountsTreeIsAnHourOldAWeekLongWithItsRewards) {
    Start();
    // The host is put in front of the picture's path in the tree's header image, as checked at the
    // end of the list below. Nothing is fetched from it here.
    dev->treeClimb.SetPictureHost("http://127.0.0.1:1");
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    const auto list = DataOf<TC::TreeClimbResponse>(player.Send("GET", "tree-climb", {}, false));
    ASSERT_TRUE(list && list->Trees && list->Trees->size() == 1u);
    const auto tree = list->Trees->front();
    EXPECT_EQ(tree->Key, "winter-tree");
    // The tree starts one hour before the server's clock at the first request, and the other dates
    // count from that start: the warning at 6 days, the end at 7, the grace period's end at 8.
    const Common::DateTime start = Common::DateTime::FromUnixMilliseconds(1797336000000LL - 3600000LL);
    EXPECT_EQ(tree->StartDate, start);
    EXPECT_EQ(tree->EndDate, start.AddDays(7));
    EXPECT_EQ(tree->WarningDate, start.AddDays(6));
    EXPECT_EQ(tree->GracePeriodEndDate, start.AddDays(8));
    EXPECT_FALSE(tree->NextEntryDate) << "the first game is free";
    ASSERT_TRUE(tree->EntryCost);
    EXPECT_EQ(tree->EntryCost->CommodityKey(), "BonusRoll");
    EXPECT_EQ(tree->EntryCost->Quantity(), 5);
    EXPECT_EQ(tree->Goal, 20);
    EXPECT_EQ(tree->WinScore, 3);
    EXPECT_EQ(tree->LossScore, 1);
    EXPECT_EQ(tree->TieScore, 2);
    ASSERT_TRUE(tree->FixedRewards && tree->FixedRewards->size() == 3u);
    const std::pair<int32_t, const char*> fixed[] = {{5, "BonusRoll"}, {10, "ZizizevEdud"}, {15, "Legendary.VF.1"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*tree->FixedRewards)[i]->Score, fixed[i].first);
        EXPECT_EQ((*(*tree->FixedRewards)[i]->Rewards)[0]->CommodityKey(), fixed[i].second);
        EXPECT_FALSE((*tree->FixedRewards)[i]->Claimed);
    }
    ASSERT_TRUE(tree->TimedRewards && tree->TimedRewards->size() == 1u);
    EXPECT_EQ(tree->TimedRewards->front()->Score, 12);
    EXPECT_EQ(tree->TimedRewards->front()->Expiration, start.AddDays(2));
    ASSERT_TRUE(tree->CompletionRewards && !tree->CompletionRewards->empty());
    EXPECT_EQ(tree->CompletionRewards->front()->CommodityKey(), "Paws.VanityDice");
    EXPECT_EQ(tree->LobbyHeaderImage, "http://127.0.0.1:1/treeclimb/header.png");

    // The same tree by its key, an hour later: made once.
    Later(std::chrono::hours(1));
    // The clock is now an hour further on, so a tree made anew for this request would start an
    // hour later than the first one did.
    EXPECT_EQ(Tree(player)->StartDate, start);
    int error = 0;
    DataOf<TC::TreeClimbResponse>(player.Send("GET", "me/tree-climb/another-tree", {}, false), &error);
    EXPECT_EQ(error, TreeClimbServerFake::NoSuchTree);
}

TEST_F(TreeClimbFake, AFreeGameThenPaidOnesUntilTenMinutesHavePassed) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int me = player.SignUp();
    player.Send("GET", "inventory/me/inventory", {}, false);
    const auto free = Enter(player, "game");
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->GameMode, Common::GameMode::TreeClimb);
    EXPECT_EQ(free->TreeClimbKey, "winter-tree");
    EXPECT_EQ(free->Player2->UserId, GameServerFake::HouseBotId);
    // The game runs out with its tree, and the games list says so to the lobby's cell.
    EXPECT_EQ(free->Expiration, Tree(player)->EndDate);
    const auto listed = Sync(player);
    ASSERT_TRUE(listed && listed->ShowGames && listed->ShowGames->size() == 1u);
    EXPECT_EQ(listed->ShowGames->front()->Expiration, Tree(player)->EndDate);
    // Taking the free game at the fixed time sets the next free entry 600 seconds later. Until
    // then "game" is refused and only "pay-ahead" gets in.
    EXPECT_EQ(Tree(player)->NextEntryDate, Common::DateTime::FromUnixMilliseconds(1797336000000LL + 600000LL));
    int error = 0;
    EXPECT_EQ(Enter(player, "game", &error), nullptr);
    EXPECT_EQ(error, TreeClimbServerFake::NoFreeGame);

    // The entry costs 5, so 4 must be refused with the holding untouched, and 5 must be accepted
    // and leave 0. Both sides of the limit are checked.
    dev->economy.SetHolding(me, "BonusRoll", 4);
    EXPECT_EQ(Enter(player, "pay-ahead", &error), nullptr);
    EXPECT_EQ(error, 15011) << "one short";
    EXPECT_EQ(dev->economy.Holding(me, "BonusRoll"), 4);
    dev->economy.SetHolding(me, "BonusRoll", 5);
    ASSERT_NE(Enter(player, "pay-ahead"), nullptr) << "exactly the cost";
    EXPECT_EQ(dev->economy.Holding(me, "BonusRoll"), 0);

    // Exactly the ten minutes, with no second to spare: the free entry is open again at the very
    // moment NextEntryDate names.
    Later(std::chrono::minutes(10));
    EXPECT_FALSE(Tree(player)->NextEntryDate);
    EXPECT_NE(Enter(player, "game"), nullptr) << "free again";
}

TEST_F(TreeClimbFake, AGameEndsInFinalizingAndTheNextListAddsItsPointsOnce) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int me = player.SignUp();
    // The player keeps the entered game and plays its turns until it is over on the player's side.
    // The score must still be 0 then, because the opponent's result is not in yet.
    player.TakeGame(Enter(player, "game"));
    while (!player.GameOver()) player.PlayTurn();
    ASSERT_EQ(player.Game()->Status, Common::GameStatus::Finalizing) << "the opponent's result is pending";
    EXPECT_EQ(dev->treeClimb.StateOf(me).Score, 0);
    // Kept so that this game can be found again both in the list's summaries and in the server's
    // own store.
    const std::string gameId = player.Game()->GameId.value_or("");

    const auto list = Sync(player);
    ASSERT_NE(list, nullptr);
    std::optional<Common::GameStatus> listed;
    for (const auto& summary : *list->ShowGames)
        if (summary->GameId == gameId) listed = summary->Status;
    ASSERT_TRUE(listed);
    EXPECT_TRUE(*listed == Common::GameStatus::Won || *listed == Common::GameStatus::Tied);
    const auto game = dev->games.Game(gameId);
    // Won in the list only says that the game was decided, not by whom, so the winner's id tells a
    // win from a loss. A tie gives 2 points, a win 3 and a loss 1, matching the tree's scores.
    const int32_t points = *listed == Common::GameStatus::Tied ? 2 : game->WinningPlayerId == me ? 3 : 1;
    EXPECT_EQ(dev->treeClimb.StateOf(me).Score, points);
    // The game is still in the store and already settled, so a second list must not count it
    // again.
    Sync(player);
    EXPECT_EQ(dev->treeClimb.StateOf(me).Score, points) << "a game's points are added once";
    EXPECT_EQ(Tree(player)->CurrentScore, points);
}

TEST_F(TreeClimbFake, ClaimsAndTheCompletionCreditOnceAndTheAcknowledgementKeepsTheScore) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int me = player.SignUp();
    player.Send("GET", "inventory/me/inventory", {}, false);
    int error = 0;
    EXPECT_EQ(Post(player, "claim/fixed-5", &error), nullptr);
    EXPECT_EQ(error, TreeClimbServerFake::NotReached);
    EXPECT_EQ(Post(player, "complete", &error), nullptr);
    EXPECT_EQ(error, TreeClimbServerFake::NotReached);

    // Sets the score to the goal of 20 without playing, and the acknowledged score to 4 so that
    // the acknowledgement further down has an earlier value to report.
    ASSERT_EQ(player.Send("POST", std::string(TreeRoute) + "/debug/score?score=20&acknowledged=4", {}, false).Status, 200);
    // Read before the claim and compared as a difference, so the check does not depend on how many
    // rolls the account starts with.
    const int32_t rolls = dev->economy.Holding(me, "BonusRoll");
    const auto claimed = Post(player, "claim/fixed-5");
    ASSERT_TRUE(claimed && claimed->Rewards && claimed->Rewards->size() == 1u);
    EXPECT_EQ(claimed->Rewards->front()->Quantity(), 5);
    EXPECT_EQ(dev->economy.Holding(me, "BonusRoll"), rolls + 5);
    EXPECT_EQ(Post(player, "claim/fixed-5", &error), nullptr);
    EXPECT_EQ(error, TreeClimbServerFake::AlreadyClaimed);
    EXPECT_EQ(dev->economy.Holding(me, "BonusRoll"), rolls + 5) << "credited once";
    EXPECT_NE(Post(player, "claim/fixed-15"), nullptr);
    EXPECT_EQ(dev->economy.Holding(me, "Legendary.VF.1"), 1);
    EXPECT_EQ(Post(player, "claim/no-such", &error), nullptr);
    EXPECT_EQ(error, TreeClimbServerFake::NoSuchReward);
    // The tree was an hour old at the first request, so 47 hours and one second more make it 48
    // hours and one second old, just past the timed reward's two days. The score of 20 is above
    // its 12, which leaves the expiry as the reason for the refusal.
    Later(std::chrono::hours(47) + std::chrono::seconds(1));
    EXPECT_EQ(Post(player, "claim/timed-12", &error), nullptr);
    EXPECT_EQ(error, TreeClimbServerFake::NotReached) << "the timed reward expired after its two days";

    // The completion asks for the goal's score and not for every reward: fixed-10 is still
    // unclaimed here, and the timed reward was missed.
    const auto completed = Post(player, "complete");
    ASSERT_TRUE(completed && completed->Rewards && !completed->Rewards->empty());
    EXPECT_EQ(completed->Rewards->front()->CommodityKey(), "Paws.VanityDice");
    EXPECT_EQ(dev->economy.Holding(me, "Paws.VanityDice"), 1);
    EXPECT_EQ(Post(player, "complete", &error), nullptr);
    EXPECT_EQ(error, TreeClimbServerFake::AlreadyCompleted);
    EXPECT_EQ(dev->economy.Holding(me, "Paws.VanityDice"), 1);

    // The reply carries both sides of the change: the score acknowledged before, 4, and the tree
    // with the current 20 now acknowledged. Completion and claims stay as they were.
    const auto acknowledged = DataOf<TC::TreeClimbAcknowledgeResponse>(player.Send("PUT", TreeRoute, {}, false));
    ASSERT_TRUE(acknowledged && acknowledged->Tree);
    EXPECT_EQ(acknowledged->LastAcknowledgedScore, 4);
    EXPECT_EQ(acknowledged->Tree->AcknowledgedScore, 20);
    EXPECT_TRUE(acknowledged->Tree->Complete);
    EXPECT_TRUE(acknowledged->Tree->FixedRewards->front()->Claimed);
}

TEST_F(TreeClimbFake, AnAskedForFailureAnswersOnceAndTheTreeSurvivesARestart) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int me = player.SignUp();
    // The failure is tied to this one route and is used up by the first request. That request must
    // not spend the free game, since the next entry succeeds without paying.
    dev->treeClimb.FailNext(std::string(TreeRoute) + "/game", 500);
    int error = 0;
    EXPECT_EQ(Enter(player, "game", &error), nullptr);
    EXPECT_EQ(error, 500);
    ASSERT_NE(Enter(player, "game"), nullptr);
    player.Send("POST", std::string(TreeRoute) + "/debug/score?score=7", {}, false);
    ASSERT_NE(Post(player, "claim/fixed-5"), nullptr);

    // The old server is destroyed before Start opens the folder. Without this, emplace would
    // evaluate OpenFolder first and the database would be open twice for a moment.
    dev.reset();
    Start();
    // The new server has its own port, while the player goes on as the same account.
    player.Reconnect(dev->Port());
    const auto state = dev->treeClimb.StateOf(me);
    EXPECT_EQ(state.Score, 7);
    EXPECT_EQ(state.Claimed, (std::set<std::string>{"fixed-5"}));
    ASSERT_TRUE(state.LastFreeMs);
    // The clock has not moved since the free game, so the ten minutes are still running and only a
    // stored time can cause this refusal.
    EXPECT_EQ(Enter(player, "game", &error), nullptr);
    EXPECT_EQ(error, TreeClimbServerFake::NoFreeGame) << "the free game's time is kept";
}

TEST_F(TreeClimbFake, ThePicturesAreServedAsPngAndThePackageHoldsTheBundle) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    for (const char* route : {"treeclimb/header.png", "treeclimb/cell.png"}) {
        const auto reply = player.Send("GET", route, {}, false);
        EXPECT_EQ(reply.Status, 200) << route;
        ASSERT_GE(reply.Body.size(), 8u) << route;
        // A PNG file starts with an eight-byte signature whose second to fourth bytes are these
        // letters; the first byte is not text and is skipped.
        EXPECT_EQ(std::string(reply.Body.begin() + 1, reply.Body.begin() + 4), "PNG") << route;
    }
    LoopbackGameServer contentServer;
    // The handler passed in answers 404 to whatever reaches it, so the 200 below has to come from
    // the package that AddContent registered.
    ContentServerFake content(contentServer, [](const RecordedRequest&) { return ScriptedReply::Empty(404); });
    dev->treeClimb.AddContent(content);
    ScriptedTurnPlayer reader(contentServer.Port());
    const auto package = reader.Send("GET", content.PackageRoute(TreeClimbServerFake::PackageName), {}, false);
    EXPECT_EQ(package.Status, 200);
    // Built from iterators so that zero bytes inside the package do not cut the text short before
    // the search.
    const std::string bytes(package.Body.begin(), package.Body.end());
    EXPECT_NE(bytes.find("AssetBundle"), std::string::npos);
    // content is declared after the server and so is destroyed before it; stopping here ends the
    // serving while content still exists.
    contentServer.Stop();
}

TEST_F(TreeClimbFake, TheSnowflakeIsInTheEconomysManifest) {
    Start();
    bool listed = false;
    // The flag is carried through the loop, so entries after the match cannot clear it.
    for (const auto& commodity : dev->economy.Manifest()) listed = listed || commodity.Key == "Snowflake";
    EXPECT_TRUE(listed);
}

}  // namespace
