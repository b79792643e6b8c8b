// The community event fake over loopback HTTP: the week's one event with its
// personal goal, community tiers and completion reward; a finished game's
// coins credited to each player and to the community's total only once the
// crediting is on; the total kept across a restart; the event's leaderboards
// over the accounts' coins.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "devserver/CommunityServerFake.h"
#include "records/events/CommunityEventRecords.h"
#include "records/game/GameSideRecords.h"
#include "tests/app/ExecutableRun.h"
#include "tests/devserver/InProcessDevServer.h"
#include "tests/devserver/ReplyRecords.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace {

using namespace Dice::Testing;
namespace Common = Duvevoze::Common;

// The in-process server with the community event in front, as the program mounts it.
struct CommunityDevServer {
    // Declared before the fake because members are built in this order and the fake's initializer
    // reads the accounts, economy, games and database of dev. Destruction runs the other way, so
    // the fake is gone before the server it was built on.
    InProcessDevServer dev;
    CommunityServerFake community{dev.accounts, dev.economy, dev.games, dev.database.get()};

    explicit CommunityDevServer(std::unique_ptr<DevServerDatabase> database) : dev(std::move(database)) {
        community.AddToEconomy();
        // The community fake is asked first; an empty optional from it means the request is not
        // its own and goes on to the progress handler. The lambda holds this, so the struct has to
        // stay where it was built, which is why the fixture uses emplace.
        dev.server.SetHandler([this](const RecordedRequest& request) {
            if (auto reply = community.Handle(request)) return *reply;
            return dev.progress.Handle(request);
        });
    }
};

class CommunityFake : public ::testing::Test {
protected:
    ScratchFolder folder;
    // Optional so that Restart can destroy one server and build the next in the same test. It
    // stands after the folder, so the server is destroyed before the folder it keeps its database
    // in.
    std::optional<CommunityDevServer> server;

    void Start() { server.emplace(DevServerDatabase::OpenFolder(folder.Path(), false)); }
    void Restart() {
        // The old server is destroyed before the same folder is opened again. Settings made on the
        // old object, such as CreditGames(true), are not repeated here.
        server.reset();
        Start();
    }
    // Gives null for a missing reply, a missing list and any count other than one, so a single
    // ASSERT_TRUE in the test covers all of them.
    static std::shared_ptr<Common::CommunityEventModel> Event(ScriptedTurnPlayer& player) {
        const auto list = DataOf<Common::CommunityEventsListModel>(player.Send("GET", "community-events", {}, false));
        return list && list->Events && list->Events->size() == 1u ? (*list->Events)[0] : nullptr;
    }
    static void PlayAGame(ScriptedTurnPlayer& player) {
        player.NewGame();
        // The cap of 40 turns makes a game that never ends fail the assertion below instead of
        // hanging the run. That assertion leaves only this helper; the calling test goes on.
        for (int turns = 0; !player.GameOver() && turns < 40; ++turns) player.PlayTurn();
        ASSERT_TRUE(player.GameOver());
    }
};

TEST_F(CommunityFake, TheWeeksEventAndAFinishedGamesCoinsOnceCreditingIsOn) {
    Start();
    ScriptedTurnPlayer player(server->dev.Port());
    const int user = player.SignUp();
    auto event = Event(player);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->Key, std::optional<std::string>("Spring"));
    EXPECT_EQ(event->CommodityKey, std::optional<std::string>("CommunityCoin"));
    EXPECT_LT(event->StartDate.Ticks(), event->EndDate.Ticks());
    ASSERT_TRUE(event->PersonalGoalConfig);
    EXPECT_EQ(event->PersonalGoalConfig->ThresholdCount, 6);
    EXPECT_EQ(event->PersonalGoalConfig->ThresholdBaseQuantity, 100);
    EXPECT_EQ(event->PersonalGoalConfig->ThresholdIncreaseQuantity, 50);
    ASSERT_TRUE(event->PersonalGoalConfig->ThresholdRewards);
    // The rewards must be as many as the thresholds, six for six.
    EXPECT_EQ(event->PersonalGoalConfig->ThresholdRewards->size(), 6u);
    ASSERT_TRUE(event->CommunityGoalConfig && event->CommunityGoalConfig->Tiers);
    std::vector<int32_t> tiers;
    for (const auto& tier : *event->CommunityGoalConfig->Tiers) tiers.push_back(tier->EventCurrencyQuantity);
    // Compared as a whole list, so a missing, extra or reordered tier fails as well as a wrong
    // quantity.
    EXPECT_EQ(tiers, (std::vector<int32_t>{1000, 5000, 20000}));
    ASSERT_TRUE(event->CommunityGoalConfig->CompletionRewards && event->CommunityGoalConfig->CompletionRewards->size() == 1u);
    EXPECT_EQ((*event->CommunityGoalConfig->CompletionRewards)[0]->CategoryKey, std::optional<std::string>("VanityDice"));
    EXPECT_EQ(event->PlayerEventCurrency, 0);
    EXPECT_EQ(event->CommunityEventCurrency, 0);

    // Crediting off (the default): a finished game leaves the holdings as they were.
    PlayAGame(player);
    // Read straight from the server's objects, not from a reply, so this checks what is stored
    // rather than what is reported.
    EXPECT_EQ(server->dev.economy.Holding(user, "CommunityCoin"), 0);
    EXPECT_EQ(server->community.CommunityTotal(), 0);

    server->community.CreditGames(true);
    PlayAGame(player);
    // Two games have ended by now, yet the holding is one PerGame and not two: switching crediting
    // on does not reach back to the first game.
    EXPECT_EQ(server->dev.economy.Holding(user, "CommunityCoin"), CommunityServerFake::PerGame);
    EXPECT_EQ(server->community.CommunityTotal(), CommunityServerFake::PerGame) << "the house bot has no account";
    // Asked for again because the earlier event is a decoded copy of an old reply and does not
    // follow the server.
    event = Event(player);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->PlayerEventCurrency, CommunityServerFake::PerGame);
    EXPECT_EQ(event->CommunityEventCurrency, CommunityServerFake::PerGame);

    Restart();
    // No request has reached the new server yet, so the total can only come from the stored data.
    EXPECT_EQ(server->community.CommunityTotal(), CommunityServerFake::PerGame) << "the total is kept in the database";
}

TEST_F(CommunityFake, TheLeaderboardsRankTheAccountsByTheirCoins) {
    using Board = Duvevoze::Zidavo::Common::SimpleDiceUserInfoLeaderboardResponse;
    using Buddies = Duvevoze::Zidavo::Common::BuddiesLeaderboardDiceUserInfoResponse;
    Start();
    ScriptedTurnPlayer first(server->dev.Port()), second(server->dev.Port()), third(server->dev.Port());
    const int a = first.SignUp(), b = second.SignUp(), c = third.SignUp();
    // The accounts hold 40, 80 and nothing, so the expected order differs from the order of
    // signing up.
    server->dev.economy.SetHolding(a, "CommunityCoin", 40);
    server->dev.economy.SetHolding(b, "CommunityCoin", 80);
    // Generic because it reads two reply types. A missing reply or list gives no rows, the same as
    // an empty board.
    const auto ranks = [](const auto& reply) {
        std::vector<std::pair<int64_t, int>> rows;
        if (reply && reply->Leaderboard)
            for (const auto& row : *reply->Leaderboard) rows.emplace_back(row->Rank, row->UserId);
        return rows;
    };
    const auto top = DataOf<Board>(first.Send("GET", "community-events/Spring/leaderboard?start=1&pageSize=5", {}, false));
    EXPECT_EQ(ranks(top), (std::vector<std::pair<int64_t, int>>{{1, b}, {2, a}})) << "an account without coins is not on it";
    ASSERT_TRUE(top && top->Leaderboard && (*top->Leaderboard)[0]->Player);
    EXPECT_EQ((*top->Leaderboard)[0]->Score, 80);
    const auto further = DataOf<Board>(first.Send("GET", "community-events/Spring/leaderboard?start=2&pageSize=20", {}, false));
    // start is a place counted from 1, not a number of rows to skip: start=2 begins with the row
    // ranked 2. The page size of 20 simply runs out of rows.
    EXPECT_EQ(ranks(further), (std::vector<std::pair<int64_t, int>>{{2, a}}));
    const auto around = DataOf<Board>(
        first.Send("GET", "community-events/Spring/leaderboard?aroundUser=" + std::to_string(a) + "&pageSize=5", {}, false));
    EXPECT_EQ(ranks(around), (std::vector<std::pair<int64_t, int>>{{1, b}, {2, a}}));
    const auto nowhere = DataOf<Board>(
        third.Send("GET", "community-events/Spring/leaderboard?aroundUser=" + std::to_string(c) + "&pageSize=5", {}, false));
    EXPECT_TRUE(ranks(nowhere).empty()) << "not on the board: no rows around";
    const auto buddies = DataOf<Buddies>(third.Send("GET", "community-events/Spring/buddies/leaderboard", {}, false));
    // Unlike the event's main board, this one lists the asking player even without coins, here at
    // rank 1.
    EXPECT_EQ(ranks(buddies), (std::vector<std::pair<int64_t, int>>{{1, c}})) << "no buddies yet: the player alone";
    EXPECT_FALSE(DataOf<Board>(first.Send("GET", "community-events/Summer/leaderboard?start=1&pageSize=5", {}, false)))
        << "another event's board is not served";
}

}  // namespace
