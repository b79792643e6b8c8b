// The endpoint table of leaderboards, statistics and XP: every one a GET at
// priority Alone, plain, without body or header (driver: EndpointTable.h).
#include "tests/services/EndpointTable.h"

namespace EndpointTables {
namespace {

using Load = Common::LeaderboardLoadBehavior;
using DiceUserInfo = Game::DiceUserInfo;

// Takes only what differs between leaderboard rows and fixes the rest, so a request with another
// verb, priority, header or a body does not fit this helper and needs a full Row.
Row Page(std::string name, std::shared_ptr<NetworkRequest> request, std::string route, std::string query,
         ReplyCheck reply) {
    // The order must follow the fields of Row. Here false stands for not scrambled and the empty
    // text after it for no header. The parameters are taken by value and moved on, so a caller's
    // shared reply check is copied once and stays usable for its next row.
    return {std::move(name), std::move(request), HttpMethod::Get, std::move(route), Priority::Alone, false, "",
            std::move(query), std::move(reply), NoBody()};
}

// Large numbers catch a value cut to 32 bits. The start 6000000000 lies above 2^32, while
// 4294967296 and 8589934592 are 2^32 and 2^33, which would both become 0. The negative starts, -20
// and -1, must keep their sign and not be raised to zero.
TEST_F(EndpointTableTest, LeaderboardsAndStatistics) {
    DiceNetworkRequestFactory f;
    // Passed to calls with different reply types, so the type a row expects is stated only by its
    // last argument.
    auto none = NoReply();
    // Also expected by the nearby pages and by the XP leaderboard, not just by the rows of
    // leaderboard/global.
    const auto global = ReplyOf<Common::LeaderboardUserInfoResponse>("LeaderboardUserInfoResponse");
    // For the buddy pages of leaderboard/buddies and xp/buddies. Those rows expect userId=31
    // although no call passes a user: the factory adds the signed-in one. The buddy pages of
    // ranked play, community events and DMS expect no user at all, so the rule does not hold for
    // every buddy view.
    const auto buddies = ReplyOf<Common::BuddiesLeaderboardUserInfoResponse>("BuddiesLeaderboardUserInfoResponse");
    // Shared by community events and fast play, except for the community event's buddy page, which
    // has a reply type of its own.
    const auto simpleDice =
        ReplyOf<Game::SimpleDiceUserInfoLeaderboardResponse>("SimpleDiceUserInfoLeaderboardResponse");
    // All three ranked play rows, the buddy page included, expect this one type.
    const auto ranked = ReplyOf<Common::SimpleLeaderboardResponse<DiceUserInfo>>("SimpleLeaderboardResponse<DiceUserInfo>");
    // Tournament seasons use it for all their pages. DMS seasons use it only for the pages with a
    // start or an around-user value, as their buddy page expects another type.
    const auto season = ReplyOf<Common::LeaderboardResponse<DiceUserInfo>>("LeaderboardResponse<DiceUserInfo>");
    // Queries are written unescaped and with their keys in order, routes in escaped form: "ts 1"
    // is ts%201 in the route but stays "ts 1" in seasonKey. Without a load behaviour the factory
    // sends initialLoad=Top. A DMS page keeps both keys even when one value is missing, so
    // std::nullopt for the start gives "start=&aroundUser=31". The season "d.." stays as it is in
    // the route, because only a segment made of dots alone would be read as a step in the path.
    Run({
        Page("GetLeaderboardEntries without a load behaviour: Top, keys in order",
             f.GetLeaderboardEntries("lb 1", 6000000000LL, 25, none), "leaderboard/global",
             "leaderboardId=lb 1&start=6000000000&pageSize=25&initialLoad=Top", global),
        Page("GetLeaderboardEntries, a negative start",
             f.GetLeaderboardEntries("lb", Load::TopAndAroundMe, -20, 10, none), "leaderboard/global",
             "leaderboardId=lb&start=-20&pageSize=10&initialLoad=TopAndAroundMe", global),
        Page("GetBuddiesLeaderboardEntries names the signed-in user", f.GetBuddiesLeaderboardEntries("lb", 0, 9, none),
             "leaderboard/buddies", "leaderboardId=lb&start=0&end=9&initialLoad=Top&userId=31", buddies),
        Page("GetBuddiesLeaderboardEntries with a load behaviour",
             f.GetBuddiesLeaderboardEntries("lb", Load::None, 1, 2, none), "leaderboard/buddies",
             "leaderboardId=lb&start=1&end=2&initialLoad=None&userId=31", buddies),
        Page("GetNearbyLeaderboardEntries", f.GetNearbyLeaderboardEntries("lb", 77, 5, none), "leaderboard/global",
             "leaderboardId=lb&aroundUser=77&pageSize=5", global),
        Page("GetCommunityEventLeaderboardEntries, the key escaped",
             f.GetCommunityEventLeaderboardEntries("ev/1?x", 0, 50, none), "community-events/ev%2F1%3Fx/leaderboard",
             "start=0&pageSize=50", simpleDice),
        Page("GetCommunityEventNearbyLeaderboardEntries", f.GetCommunityEventNearbyLeaderboardEntries("ev", 3, 4, none),
             "community-events/ev/leaderboard", "aroundUser=3&pageSize=4", simpleDice),
        Page("GetCommunityEventBuddiesLeaderboardEntries: an empty map", f.GetCommunityEventBuddiesLeaderboardEntries("ev", none),
             "community-events/ev/buddies/leaderboard", "",
             ReplyOf<Game::BuddiesLeaderboardDiceUserInfoResponse>("BuddiesLeaderboardDiceUserInfoResponse")),
        Page("GetFastPlayLeaderboardEntries", f.GetFastPlayLeaderboardEntries("room/2", 10, 20, none),
             "sit-and-go/rooms/room%2F2/leaderboard", "start=10&pageSize=20", simpleDice),
        Page("GetFastPlayNearbyLeaderboardEntries", f.GetFastPlayNearbyLeaderboardEntries("r", 8, 20, none),
             "sit-and-go/rooms/r/leaderboard", "aroundUser=8&pageSize=20", simpleDice),
        Page("GetAwardsLeaderboardEntries", f.GetAwardsLeaderboardEntries(Load::Top, -1, 30, none), "xp/leaderboard",
             "initialLoad=Top&start=-1&pageSize=30", global),
        Page("GetAwardsNearbyLeaderboardEntries", f.GetAwardsNearbyLeaderboardEntries(Load::TopAndAroundMe, 31, 30, none),
             "xp/leaderboard", "initialLoad=TopAndAroundMe&aroundUser=31&pageSize=30", global),
        Page("GetAwardsBuddiesLeaderboardEntries", f.GetAwardsBuddiesLeaderboardEntries(Load::None, none),
             "xp/buddies/leaderboard", "initialLoad=None&userId=31", buddies),
        Page("GetRankedPlayLeaderboardEntries: the season only in the query",
             f.GetRankedPlayLeaderboardEntries("s/1", 0, 10, none), "ranked-play/leaderboard",
             "seasonKey=s/1&start=0&pageSize=10", ranked),
        Page("GetBuddiesRankedPlayLeaderboardEntries sends no user", f.GetBuddiesRankedPlayLeaderboardEntries("s1", none),
             "ranked-play/buddies/leaderboard", "seasonKey=s1", ranked),
        Page("GetNearbyRankedPlayLeaderboardEntries", f.GetNearbyRankedPlayLeaderboardEntries("s1", 4294967296LL, 10, none),
             "ranked-play/leaderboard", "seasonKey=s1&aroundUser=4294967296&pageSize=10", ranked),
        Page("GetTournamentSeasonLeaderboardEntries: the season in route and query",
             f.GetTournamentSeasonLeaderboardEntries("ts 1", 0, 10, none), "tournaments/seasons/ts%201/leaderboard",
             "seasonKey=ts 1&start=0&pageSize=10", season),
        Page("GetBuddiesTournamentSeasonLeaderboardEntries", f.GetBuddiesTournamentSeasonLeaderboardEntries("ts", none),
             "tournaments/seasons/ts/buddies/leaderboard", "seasonKey=ts&userId=31", season),
        Page("GetNearbyTournamentSeasonLeaderboardEntries", f.GetNearbyTournamentSeasonLeaderboardEntries("ts", 5, 6, none),
             "tournaments/seasons/ts/leaderboard", "seasonKey=ts&aroundUser=5&pageSize=6", season),
        Page("GetDMSLeaderboardEntries with only an around-user value",
             f.GetDMSLeaderboardEntries("d1", std::nullopt, 31, 15, none), "dms/seasons/d1/leaderboard",
             "seasonKey=d1&start=&aroundUser=31&pageSize=15", season),
        Page("GetDMSLeaderboardEntries with only a start", f.GetDMSLeaderboardEntries("d1", 40, std::nullopt, 15, none),
             "dms/seasons/d1/leaderboard", "seasonKey=d1&start=40&aroundUser=&pageSize=15", season),
        Page("GetDMSBuddyLeaderboardEntries", f.GetDMSBuddyLeaderboardEntries("d..", none),
             "dms/seasons/d../buddies/leaderboard", "seasonKey=d..",
             ReplyOf<Common::BuddiesLeaderboardResponse<DiceUserInfo>>("BuddiesLeaderboardResponse<DiceUserInfo>")),
        Page("GetStatsForUser", f.GetStatsForUser(31, none), "stats", "userIds=31",
             ReplyOf<Common::UsersStatsResponse>("UsersStatsResponse")),
        Page("GetPvPStatsForUsers", f.GetPvPStatsForUsers(31, 8589934592LL, none), "stats/pvp",
             "userId=31&opponentId=8589934592", ReplyOf<Game::DicePvPStatisticsDocument>("DicePvPStatisticsDocument")),
        Page("GetXPForUser(false)", f.GetXPForUser(31, false, none), "xp", "ids=31&includeLevels=False",
             ReplyOf<Common::XpResponse>("XpResponse")),
    });
}

}  // namespace
}  // namespace EndpointTables
