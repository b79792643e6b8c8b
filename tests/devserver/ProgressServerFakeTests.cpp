// The progress fake of the developer server: the achievements of an account
// (six levels, two standing goals, a daily goal valid until the server's
// midnight, achievements of groups 3 and 9), the manifest sent only for
// another version, XP and statistics that follow the turns and the game's
// end, the pair's head-to-head document, all kept across a restart.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "devserver/FakeCodec.h"
#include "records/competition/LeaderboardRecords.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/game/GameSideRecords.h"
#include "records/progress/AchievementRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "tests/app/ExecutableRun.h"
#include "records/social/SuggestedUserRecords.h"
#include "tests/devserver/InProcessDevServer.h"
#include "tests/devserver/ReplyRecords.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace {

using namespace Dice::Testing;
namespace Common = Duvevoze::Common;

// Flattens the reply's two-level map, scope then type, into one list of the same shared records,
// in the order the maps and their lists give them. The reply must carry Achievements, since it is
// dereferenced unchecked.
std::vector<std::shared_ptr<Common::AchievementWithProgress>> All(const Common::AchievementGetResponse& reply) {
    std::vector<std::shared_ptr<Common::AchievementWithProgress>> all;
    for (const auto& [scope, byType] : *reply.Achievements)
        for (const auto& [type, list] : *byType) all.insert(all.end(), list->begin(), list->end());
    return all;
}

// Builds the flat list and walks it until an id matches; an id the reply lacks gives nullptr.
// Tests that read a field straight from the result therefore rely on the server listing that
// achievement whatever its status.
std::shared_ptr<Common::AchievementWithProgress> Find(const Common::AchievementGetResponse& reply, int id) {
    for (const auto& a : All(reply))
        if (a->Id() == id) return a;
    return nullptr;
}

// Gives each test its own scratch folder and a server that can be dropped and built again over it.
// The folder is declared before the server, so it is destroyed after it and outlives the database
// opened inside.
class ProgressServerFakeTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::optional<InProcessDevServer> dev;
    // Opens the folder's database and builds a server on it. The argument is evaluated before
    // emplace destroys a server already held, so a restart calls dev.reset() first; otherwise the
    // folder would be opened a second time while the old server still has it.
    void Start() { dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false)); }
};

TEST_F(ProgressServerFakeTest, AnswersTheAchievementsAndTheManifestOfANewAccount) {
    Start();
    // A fixed noon makes the daily goal's end exact: from 29 December 2026, 12:00, the next
    // midnight is 30 December, 00:00 UTC.
    const auto noon = std::chrono::sys_days(std::chrono::year{2026} / 12 / 29) + std::chrono::hours(12);
    dev->progress.SetNow(noon);
    ScriptedTurnPlayer player(dev->Port());
    const int id = player.SignUp();

    const auto reply = DataOf<Common::AchievementGetResponse>(player.Send("GET", "me/achievements", {}, false));
    ASSERT_TRUE(reply && reply->UserAchievements);
    EXPECT_EQ(reply->UserAchievements->UserId, id);
    EXPECT_EQ(reply->UserAchievements->Stars, 0);
    // Each achievement adds to at most one counter; those that fit no branch are passed over, so
    // the totals below check these four kinds and not the length of the list.
    int levels = 0, goals = 0, dailies = 0, grouped = 0;
    for (const auto& a : All(*reply)) {
        if (a->Type() == Common::AchievementType::Level) {
            ++levels;
            // A new account has 0 stars, so just the level that asks for 0 is complete.
            EXPECT_EQ(a->Status, a->MetricQuantity() == 0 ? Common::AchievementStatus::Complete
                                                          : Common::AchievementStatus::Incomplete);
            // The counter was raised just above, so it is also the level number expected here: the
            // first level record must say 1, the second 2. This checks that levels arrive in
            // ascending order, and as the text is compared whole, the order of its keys counts
            // too.
            EXPECT_EQ(a->Metadata(), "{\"Level\":" + std::to_string(levels) + ",\"AchievementGroup\":16}");
        } else if (a->Type() == Common::AchievementType::Goal && a->Scope() == Common::AchievementScope::Daily) {
            // The daily scope is tested before the plain goal branch. With the two swapped, the
            // daily goal would be counted among the standing ones, giving 3 goals and no daily.
            ++dailies;
            ASSERT_TRUE(a->ValidTo());
            EXPECT_EQ(*a->ValidTo(), Common::DateTime(2026, 12, 30, 0, 0, 0, 0, Common::DateTimeKind::Utc));
        } else if (a->Type() == Common::AchievementType::Goal) {
            ++goals;
        } else if (a->Metadata()->find("\"AchievementGroup\":3,") != std::string::npos ||
                   a->Metadata()->find("\"AchievementGroup\":9,") != std::string::npos) {
            // The comma that ends both search texts keeps group 3 from matching a group such as
            // 30. It also means that the group must be followed by another key in the metadata.
            ++grouped;
        }
    }
    EXPECT_EQ(levels, 6);
    EXPECT_EQ(goals, 2);
    EXPECT_EQ(dailies, 1);
    EXPECT_EQ(grouped, 3);

    // Asking with the version the server holds brings a reply that has no list, which tells the
    // client to keep its own.
    const auto current = DataOf<Common::AchievementManifestResponseV2>(
        player.Send("GET", "achievements/manifest?version=dev-ach-1", {}, false));
    ASSERT_TRUE(current);
    EXPECT_FALSE(current->Achievements) << "the version held is current";
    const auto fresh =
        DataOf<Common::AchievementManifestResponseV2>(player.Send("GET", "achievements/manifest?version=", {}, false));
    ASSERT_TRUE(fresh && fresh->Achievements);
    // The manifest describes as many achievements as the account's own list holds, so one added to
    // just one of the two breaks this count.
    EXPECT_EQ(fresh->Achievements->size(), All(*reply).size());
    EXPECT_EQ(fresh->Version, std::optional<std::string>("dev-ach-1"));
}

// Plays one whole game, notes stars and statistics, then rebuilds the server on the same folder
// and compares. Values are read both from the fake directly and over HTTP, so storage and replies
// are checked together.
TEST_F(ProgressServerFakeTest, TurnsAndTheGamesEndMoveXpStatisticsAndTheHeadToHeadAcrossARestart) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int id = player.SignUp();
    player.NewGame();
    player.PlayTurn();
    // The first turn completes the first-turn goal (100 stars) and earns its points.
    EXPECT_GE(dev->progress.Stars(id), 100);
    // The points of a turn vary with the dice, so the stars have a lower bound only, while the
    // level is exact: the goal's 100 stars plus one turn must reach level 2 and stay below level
    // 3.
    EXPECT_EQ(dev->progress.Level(id), 2);
    while (!player.GameOver()) player.PlayTurn();
    // Taken after the last turn, as the game's end may still move the stars. Both this number and
    // the statistics are copies, so they stay valid when the server is destroyed below.
    const int stars = dev->progress.Stars(id);
    const auto stats = dev->progress.Statistics(id);
    EXPECT_EQ(stats.at("TotalGames"), "1");
    // Each score in the list is followed by a comma, so a single game of 187 points reads "187,".
    EXPECT_EQ(stats.at("LastTenGames"), stats.at("HighestScore") + ",");
    // Suggested to another player, the account carries its average score; one without a
    // finished game carries none.
    {
        // The second player lives in its own block, so it is gone before the server it talks to is
        // reset.
        ScriptedTurnPlayer other(dev->Port());
        const int otherId = other.SignUp();
        const auto suggested = DataOf<Duvevoze::Zidavo::Common::SuggestedUsersResponse>(other.Send("GET", "suggested-users", {}, false));
        ASSERT_TRUE(suggested && suggested->SuggestedUsers);
        // Stays null when the account is not among the suggestions, which the assertion after the
        // loop reports before anything is read from it.
        std::shared_ptr<Duvevoze::Zidavo::Common::SuggestedUser> shown;
        for (const auto& user : *suggested->SuggestedUsers)
            if (user && user->Id == id) shown = user;
        ASSERT_TRUE(shown && shown->Stats) << "the player with a finished game is suggested with its statistics";
        // With one finished game the average equals the total, so a total of "187" must come back
        // as the number 187.
        EXPECT_EQ(shown->Stats->AverageScore, std::optional<int32_t>(std::stoi(stats.at("TotalScore"))));
        EXPECT_FALSE(dev->progress.AverageScore(otherId).has_value());
    }

    // The old server must be gone before the folder is opened again.
    dev.reset();
    Start();
    // The new server may listen on another port, so a new player is built from the port read now;
    // the first one still points to the old server.
    ScriptedTurnPlayer again(dev->Port());
    again.SignUp();  // any signed-in account may read another's statistics
    EXPECT_EQ(dev->progress.Stars(id), stars);
    const auto users = DataOf<Common::UsersStatsResponse>(
        again.Send("GET", "stats?userIds=" + std::to_string(id), {}, false));
    // The entry is counted before at() reads it, so a missing user fails the assertion instead of
    // throwing.
    ASSERT_TRUE(users && users->StatsResponsesPerUser && users->StatsResponsesPerUser->count(id));
    EXPECT_EQ(users->StatsResponsesPerUser->at(id)->GetIntStat("TotalGames"), 1);
    const auto xp = DataOf<Common::XpResponse>(
        again.Send("GET", "xp?ids=" + std::to_string(id) + "&includeLevels=False", {}, false));
    ASSERT_TRUE(xp && xp->XpByUser);
    EXPECT_EQ(xp->XpByUser->at(id), stars);
    // Levels were declined in the query, so their map must be absent and not merely empty.
    EXPECT_FALSE(xp->LevelByUser);
    const auto pair = DataOf<Duvevoze::Zidavo::Common::DicePvPStatisticsDocument>(again.Send(
        "GET", "stats/pvp?userId=" + std::to_string(id) + "&opponentId=" + std::to_string(GameServerFake::HouseBotId),
        {}, false));
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->TotalPlayed, 1);
    // Who wins depends on the dice, so the test asks that the one game was counted under exactly
    // one outcome.
    EXPECT_EQ(pair->Wins + pair->Losses + pair->Ties, 1);
    int error = 0;
    // The returned data is of no interest here; the call is made for the error code, which an id
    // that is not a number sets to -2.
    DataOf<Common::UsersStatsResponse>(again.Send("GET", "stats?userIds=abc", {}, false), &error);
    EXPECT_EQ(error, -2);
}

// Follows a claim from ready to complete. Each reward is measured as a difference from the balance
// before it, since the stars of a played game are not known in advance.
TEST_F(ProgressServerFakeTest, AClaimCompletesTheReadyIdsInOrderAndCreditsTheirRewards) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int id = player.SignUp();
    player.NewGame();
    while (!player.GameOver()) player.PlayTurn();
    // Both balances are read after the game and before the claim, so turn points and goals already
    // paid do not blur the reward of 301.
    const int stars = dev->progress.Stars(id);
    const int rolls = dev->economy.Holding(id, "BonusRoll");
    const auto finished = DataOf<Common::AchievementGetResponse>(player.Send("GET", "me/achievements", {}, false));
    ASSERT_TRUE(finished && Find(*finished, 301));
    EXPECT_EQ(Find(*finished, 301)->Status, Common::AchievementStatus::ReadyForCompletion) << "waits for its claim";
    // 301 is ready, 302 not yet, 7777 unknown: only 301 is completed and credited.
    auto claim = std::make_shared<Common::AchievementCompleteRequest>();
    // The list has to exist before ids are assigned through it. The unknown id and the unready one
    // stand ahead of 301, so a server that stopped at the first id it cannot complete would fail
    // here.
    claim->Ids = RecordModel::MakeList<int32_t>();
    *claim->Ids = {7777, 302, 301};
    const auto reply = DataOf<Common::AchievementGetResponse>(player.Send("POST", "me/achievements/complete", Encode(claim), false));
    ASSERT_TRUE(reply && reply->Achievements && reply->UserAchievements);
    EXPECT_EQ(Find(*reply, 301)->Status, Common::AchievementStatus::Complete);
    EXPECT_NE(Find(*reply, 302)->Status, Common::AchievementStatus::Complete);
    // The reward of 301 is 25 stars and 2 bonus rolls. The stars are checked in the fake and in
    // the reply, which must therefore be built after the credit.
    EXPECT_EQ(dev->progress.Stars(id), stars + 25);
    EXPECT_EQ(reply->UserAchievements->Stars, stars + 25);
    EXPECT_EQ(dev->economy.Holding(id, "BonusRoll"), rolls + 2);
    // A second claim of the same id changes nothing.
    player.Send("POST", "me/achievements/complete", Encode(claim), false);
    EXPECT_EQ(dev->progress.Stars(id), stars + 25);
    EXPECT_EQ(dev->economy.Holding(id, "BonusRoll"), rolls + 2);
    // A level the XP reached is ready until claimed; level 1 always complete.
    const auto levels = DataOf<Common::AchievementGetResponse>(player.Send("GET", "me/achievements", {}, false));
    EXPECT_EQ(Find(*levels, 1)->Status, Common::AchievementStatus::Complete);
    // The finished game brought enough stars for level 2, yet reaching it does not complete it:
    // its reward waits for a claim, as with 301.
    EXPECT_EQ(Find(*levels, 2)->Status, Common::AchievementStatus::ReadyForCompletion);
    *claim->Ids = {2};
    const auto leveled = DataOf<Common::AchievementGetResponse>(player.Send("POST", "me/achievements/complete", Encode(claim), false));
    ASSERT_TRUE(leveled);
    EXPECT_EQ(Find(*leveled, 2)->Status, Common::AchievementStatus::Complete);
    EXPECT_EQ(dev->economy.Holding(id, "Legendary.VF.1"), 1) << "level 2 rewards the first Legendary frame";
}

// Checks the rewards twice: first as announced to a new account, then as credited to the economy
// once the conditions are met and the ids are claimed.
TEST_F(ProgressServerFakeTest, TheLevelsAndTheDiceMetaAchievementRewardVanityItems) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    const int id = player.SignUp();
    const auto fresh = DataOf<Common::AchievementGetResponse>(player.Send("GET", "me/achievements", {}, false));
    ASSERT_TRUE(fresh);
    // Lists the commodity keys of an achievement's rewards. No reward list gives an empty result,
    // while a reward without a key gives an empty string, so the check on level 4 tells the two
    // apart.
    const auto rewardKeys = [](const Common::AchievementWithProgress& a) {
        std::vector<std::string> keys;
        if (a.AchievementRewards)
            for (const auto& r : *a.AchievementRewards) keys.push_back(r->CommodityKey().value_or(""));
        return keys;
    };
    EXPECT_EQ(rewardKeys(*Find(*fresh, 2)), std::vector<std::string>{"Legendary.VF.1"});
    EXPECT_EQ(rewardKeys(*Find(*fresh, 3)), std::vector<std::string>{"Legendary.VF.2"});
    EXPECT_TRUE(rewardKeys(*Find(*fresh, 4)).empty());
    const auto meta = Find(*fresh, 1501);
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->Type(), Common::AchievementType::MetaAchievement);
    EXPECT_EQ(meta->Metadata(), "{\"AchievementGroup\":15,\"GroupSortOrder\":1}");
    EXPECT_EQ(rewardKeys(*meta), std::vector<std::string>{"Stars.VanityDice"});
    EXPECT_EQ(meta->Status, Common::AchievementStatus::Incomplete);

    player.NewGame();
    while (!player.GameOver()) player.PlayTurn();
    // Set after the game, so that the stars won in play do not change it. Level 1 is at index 0,
    // so index 2 is the threshold of level 3, and claims for levels 2 and 3 both become ready.
    dev->progress.SetStars(id, ProgressServerFake::LevelXp[2]);
    auto claim = std::make_shared<Common::AchievementCompleteRequest>();
    claim->Ids = RecordModel::MakeList<int32_t>();
    *claim->Ids = {1501, 2, 3};
    const auto reply = DataOf<Common::AchievementGetResponse>(player.Send("POST", "me/achievements/complete", Encode(claim), false));
    ASSERT_TRUE(reply);
    EXPECT_EQ(Find(*reply, 1501)->Status, Common::AchievementStatus::Complete);
    EXPECT_EQ(dev->economy.Holding(id, "Stars.VanityDice"), 1);
    EXPECT_EQ(dev->economy.Holding(id, "Legendary.VF.1"), 1);
    EXPECT_EQ(dev->economy.Holding(id, "Legendary.VF.2"), 1);
    // The stars were set to an exact number before the claim, so a reward that paid stars as well
    // would show here as a higher total.
    EXPECT_EQ(dev->progress.Stars(id), ProgressServerFake::LevelXp[2]) << "the frames and the die are no XP";
}

}  // namespace

namespace {

using namespace Dice::Testing;
namespace Common = Duvevoze::Common;

// Reads the whole response envelope and gives its data, or nullptr when the envelope is missing,
// carries an error or has no data. A null result thus does not say which; tests that need the code
// use DataOf with its error argument.
template <class T>
std::shared_ptr<T> Answer(const ScriptedTurnPlayer::Reply& reply) {
    auto envelope = FakeCodec().Deserialize<std::shared_ptr<Common::Response<T>>>(reply.Body);
    return envelope && !envelope->Error ? envelope->Data : nullptr;
}

// Uses three accounts, one that plays, one that is asked for a game and one that does neither, so
// each list can be checked for who belongs in it and who does not.
TEST(ProgressServerFakeRankings, RivalsBuddiesAndTheTotalScoreFollowTheGames) {
    // Declared before the server, so the folder is removed after the server that uses it.
    ScratchFolder folder;
    std::optional<InProcessDevServer> dev;
    dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false));
    ScriptedTurnPlayer player(dev->Port());
    const int id = player.SignUp();
    ScriptedTurnPlayer buddy(dev->Port());
    const int buddyId = buddy.SignUp();
    ScriptedTurnPlayer stranger(dev->Port());
    stranger.SignUp();

    // No finished game yet: no rivals.
    auto rivals = Answer<Duvevoze::Zidavo::Common::GetRivalsResponse>(player.Send("GET", "rivals/me", {}, false));
    ASSERT_TRUE(rivals);
    EXPECT_TRUE(!rivals->Rivals || rivals->Rivals->empty()) << "an empty list (absent on the wire)";

    player.NewGame();
    while (!player.GameOver()) player.PlayTurn();
    // A copy, which is compared again after the server that produced it has been destroyed.
    const auto stats = dev->progress.Statistics(id);
    EXPECT_EQ(stats.at("TotalScore"), stats.at("HighestScore")) << "one game: its score";
    rivals = Answer<Duvevoze::Zidavo::Common::GetRivalsResponse>(player.Send("GET", "rivals/me", {}, false));
    ASSERT_TRUE(rivals && rivals->Rivals);
    ASSERT_EQ(rivals->Rivals->size(), 1u);
    EXPECT_EQ(rivals->Rivals->at(0)->UserId, GameServerFake::HouseBotId);
    EXPECT_EQ(rivals->Rivals->at(0)->Name, GameServerFake::HouseBotName);

    // A game asked of the buddy makes it one; the stranger is in no one's list.
    auto ask = std::make_shared<Duvevoze::Zidavo::Common::DiceCreatePvPGameRequest>();
    // Creating the game is enough to make the two accounts buddies; no turn of it is played.
    ask->OpponentUserId = buddyId;
    const auto bytes = FakeCodec().Serialize(ask);
    player.Send("POST", "games/pvp", std::vector<std::uint8_t>(bytes.begin(), bytes.end()), /*scrambled=*/true);
    // Set after the games so the ranking is exact: 700 stars put the buddy first and at star level
    // 4, and 300 put the player second.
    dev->progress.SetStars(buddyId, 700);
    dev->progress.SetStars(id, 300);
    const auto ranked = Answer<Common::BuddiesLeaderboardUserInfoResponse>(
        player.Send("GET", "xp/buddies/leaderboard?initialLoad=None&userId=" + std::to_string(id), {}, false));
    ASSERT_TRUE(ranked && ranked->Leaderboard);
    ASSERT_EQ(ranked->Leaderboard->size(), 2u) << "the player and the buddy; the house bot is no account";
    EXPECT_EQ(ranked->Leaderboard->at(0)->UserId, buddyId);
    EXPECT_EQ(ranked->Leaderboard->at(0)->Rank, 1);
    EXPECT_EQ(ranked->Leaderboard->at(0)->Score, 700);
    EXPECT_EQ(ranked->Leaderboard->at(0)->Player->StarLevel, 4);
    EXPECT_EQ(ranked->Leaderboard->at(1)->UserId, id);
    EXPECT_EQ(ranked->Leaderboard->at(1)->Rank, 2);

    // Kept across a restart.
    dev.reset();
    dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false));
    // Keeps the same account and moves it to the new server's port, so that "rivals/me" still
    // means the player.
    player.Reconnect(dev->Port());
    EXPECT_EQ(dev->progress.Statistics(id).at("TotalScore"), stats.at("TotalScore"));
    rivals = Answer<Duvevoze::Zidavo::Common::GetRivalsResponse>(player.Send("GET", "rivals/me", {}, false));
    ASSERT_TRUE(rivals && rivals->Rivals);
    // Still one: the unfinished game with the buddy adds no rival, and the finished one against
    // the house bot was read back from the folder.
    EXPECT_EQ(rivals->Rivals->size(), 1u);
}

}  // namespace
