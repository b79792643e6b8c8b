// The game's request factory: pages of the leaderboards (global from a start,
// around a player, a player's buddies), statistics and XP. Every operation is
// a GET at priority Alone without body, header or scrambling.
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/api/RequestBuilding.h"

namespace Zidavo::Client::Modules::Networking {

using namespace RequestBuilding;
using Common::BuddiesLeaderboardResponse;
using Common::LeaderboardResponse;
using Common::SimpleLeaderboardResponse;
using DiceUserInfo = Game::DiceUserInfo;

namespace {

// Taking 64 bits lets the 32-bit page sizes and user ids share one helper with the 64-bit starts;
// the widening loses nothing. The result is plain decimal text, 25 as "25" and -1 as "-1". No
// range is checked here, so a start or page size reaches the query exactly as the caller gave it.
std::string Number(int64_t value) { return std::to_string(value); }
// The load behavior goes into the query as the record model's text for it, not as its number.
std::string Name(Common::LeaderboardLoadBehavior value) { return RecordModel::EnumToString(value); }

// The shape every operation here shares.
template <class T>
RequestPtr Page(std::string_view route, HeaderMapPtr query, Factory::Reply<T> callback) {
    // T is deduced from the callback, so the reply type in a method's signature settles the
    // request's type. The first null is the body, the second the headers. Headers and query share
    // one map type, so swapping the last two arguments would still compile and would send the
    // query values as headers. The route is used as written: one with a {0} part has to go through
    // Routed instead, which fills it in.
    return DiceNetworkRequestFactory::CreateNetworkRequest<T>(std::string(route), HttpMethod::Get, nullptr,
                                                              std::move(callback), Priority::Alone, nullptr,
                                                              std::move(query));
}

}  // namespace

// Reads a page by position: start and pageSize pick the rows, and initialLoad goes along as text.
// GetNearbyLeaderboardEntries uses the same route, and what tells the two apart on the wire is the
// key "start" here against "aroundUser" there.
RequestPtr Factory::GetLeaderboardEntries(const std::string& leaderboardId, LoadBehavior initialLoad, int64_t start,
                                          int32_t pageSize, Reply<Common::LeaderboardUserInfoResponse> callback) {
    return Page("leaderboard/global",
                Query({{"leaderboardId", leaderboardId},
                       {"start", Number(start)},
                       {"pageSize", Number(pageSize)},
                       {"initialLoad", Name(initialLoad)}}),
                std::move(callback));
}

// Shorthand that fixes the load behavior to Top and leaves the rest to the longer overload, so a
// change to the route or the query keys has to be made only there.
RequestPtr Factory::GetLeaderboardEntries(const std::string& leaderboardId, int64_t start, int32_t pageSize,
                                          Reply<Common::LeaderboardUserInfoResponse> callback) {
    return GetLeaderboardEntries(leaderboardId, LoadBehavior::Top, start, pageSize, std::move(callback));
}

// Unlike the global page, this one is bounded by start and end instead of a page size: rows 0 and
// 50 go out as start "0" and end "50". Both bounds are passed on unchanged.
RequestPtr Factory::GetBuddiesLeaderboardEntries(const std::string& leaderboardId, LoadBehavior initialLoad,
                                                 int64_t start, int64_t end,
                                                 Reply<Common::BuddiesLeaderboardUserInfoResponse> callback) {
    // The player is not a parameter but the signed-in user at the moment of the call. The id is
    // turned into text while the request is built, so a request kept across a change of user still
    // names the earlier one. The text argument repeats this method's name and should follow a
    // rename.
    const int32_t userId = SignedInUserId("GetBuddiesLeaderboardEntries");
    return Page("leaderboard/buddies",
                Query({{"leaderboardId", leaderboardId},
                       {"start", Number(start)},
                       {"end", Number(end)},
                       {"initialLoad", Name(initialLoad)},
                       {"userId", Number(userId)}}),
                std::move(callback));
}

// Fixes the load behavior to Top, as the short overload of GetLeaderboardEntries does; the
// signed-in user's id is added by the overload it calls.
RequestPtr Factory::GetBuddiesLeaderboardEntries(const std::string& leaderboardId, int64_t start, int64_t end,
                                                 Reply<Common::BuddiesLeaderboardUserInfoResponse> callback) {
    return GetBuddiesLeaderboardEntries(leaderboardId, LoadBehavior::Top, start, end, std::move(callback));
}

// Asks the global route for the rows around a given player. The id comes from the caller, so it
// may be a player other than the signed-in one. Neither a start nor a load behavior is sent.
RequestPtr Factory::GetNearbyLeaderboardEntries(const std::string& leaderboardId, int32_t userId, int32_t pageSize,
                                                Reply<Common::LeaderboardUserInfoResponse> callback) {
    return Page("leaderboard/global",
                Query({{"leaderboardId", leaderboardId}, {"aroundUser", Number(userId)}, {"pageSize", Number(pageSize)}}),
                std::move(callback));
}

// The event key fills {0} of the route and is not repeated in the query, unlike the season key of
// the tournament calls below. With key "spring", start 0 and page size 25 the route becomes
// community-events/spring/leaderboard, with start "0" and pageSize "25" as the query.
RequestPtr Factory::GetCommunityEventLeaderboardEntries(const std::string& eventKey, int64_t start, int32_t pageSize,
                                                        Reply<Game::SimpleDiceUserInfoLeaderboardResponse> callback) {
    return Routed<Game::SimpleDiceUserInfoLeaderboardResponse>(
        "community-events/{0}/leaderboard", {eventKey}, HttpMethod::Get, nullptr, std::move(callback),
        Priority::Alone, Query({{"start", Number(start)}, {"pageSize", Number(pageSize)}}));
}

// Same route and reply type as the page by start; sending "aroundUser" in place of "start" is what
// makes it the page around a player.
RequestPtr Factory::GetCommunityEventNearbyLeaderboardEntries(
    const std::string& eventKey, int32_t aroundUser, int32_t pageSize,
    Reply<Game::SimpleDiceUserInfoLeaderboardResponse> callback) {
    return Routed<Game::SimpleDiceUserInfoLeaderboardResponse>(
        "community-events/{0}/leaderboard", {eventKey}, HttpMethod::Get, nullptr, std::move(callback),
        Priority::Alone, Query({{"aroundUser", Number(aroundUser)}, {"pageSize", Number(pageSize)}}));
}

// Neither a page nor a user id is sent; the event key in the route is the one value the caller
// supplies. Query() without entries gives an empty map, not a null one.
RequestPtr Factory::GetCommunityEventBuddiesLeaderboardEntries(
    const std::string& eventKey, Reply<Game::BuddiesLeaderboardDiceUserInfoResponse> callback) {
    return Routed<Game::BuddiesLeaderboardDiceUserInfoResponse>("community-events/{0}/buddies/leaderboard", {eventKey},
                                                                HttpMethod::Get, nullptr, std::move(callback),
                                                                Priority::Alone, Query());
}

// The room id goes into the route as one part, and the page is picked by start and size as for a
// community event. The reply type is also the same, so one callback type serves both kinds of
// board.
RequestPtr Factory::GetFastPlayLeaderboardEntries(const std::string& roomId, int64_t start, int32_t pageSize,
                                                  Reply<Game::SimpleDiceUserInfoLeaderboardResponse> callback) {
    return Routed<Game::SimpleDiceUserInfoLeaderboardResponse>(
        "sit-and-go/rooms/{0}/leaderboard", {roomId}, HttpMethod::Get, nullptr, std::move(callback), Priority::Alone,
        Query({{"start", Number(start)}, {"pageSize", Number(pageSize)}}));
}

// Shares its route with GetFastPlayLeaderboardEntries; the player id takes the place of the start,
// and no start is sent.
RequestPtr Factory::GetFastPlayNearbyLeaderboardEntries(const std::string& roomId, int32_t aroundUser,
                                                        int32_t pageSize,
                                                        Reply<Game::SimpleDiceUserInfoLeaderboardResponse> callback) {
    return Routed<Game::SimpleDiceUserInfoLeaderboardResponse>(
        "sit-and-go/rooms/{0}/leaderboard", {roomId}, HttpMethod::Get, nullptr, std::move(callback), Priority::Alone,
        Query({{"aroundUser", Number(aroundUser)}, {"pageSize", Number(pageSize)}}));
}

// The awards boards are read from the xp routes and have no leaderboard id. There is no overload
// that assumes Top here, so the caller has to choose the load behavior.
RequestPtr Factory::GetAwardsLeaderboardEntries(LoadBehavior loadBehavior, int64_t start, int32_t pageSize,
                                                Reply<Common::LeaderboardUserInfoResponse> callback) {
    return Page("xp/leaderboard",
                Query({{"initialLoad", Name(loadBehavior)}, {"start", Number(start)}, {"pageSize", Number(pageSize)}}),
                std::move(callback));
}

// Unlike GetNearbyLeaderboardEntries, this page around a player does send the load behavior, next
// to the player's id and the page size.
RequestPtr Factory::GetAwardsNearbyLeaderboardEntries(LoadBehavior loadBehavior, int32_t aroundUser, int32_t pageSize,
                                                      Reply<Common::LeaderboardUserInfoResponse> callback) {
    return Page("xp/leaderboard",
                Query({{"initialLoad", Name(loadBehavior)},
                       {"aroundUser", Number(aroundUser)},
                       {"pageSize", Number(pageSize)}}),
                std::move(callback));
}

// Sends no start, end or page size: apart from the load behavior, the request is settled by the
// user id.
RequestPtr Factory::GetAwardsBuddiesLeaderboardEntries(LoadBehavior loadBehavior,
                                                       Reply<Common::BuddiesLeaderboardUserInfoResponse> callback) {
    // Taken from the signed-in user when the request is built, as in GetBuddiesLeaderboardEntries.
    const int32_t userId = SignedInUserId("GetAwardsBuddiesLeaderboardEntries");
    return Page("xp/buddies/leaderboard", Query({{"initialLoad", Name(loadBehavior)}, {"userId", Number(userId)}}),
                std::move(callback));
}

// The season key is a query value here, not part of the route, which is why Page is enough and
// Routed is not needed.
RequestPtr Factory::GetRankedPlayLeaderboardEntries(const std::string& seasonKey, int64_t start, int32_t pageSize,
                                                    Reply<SimpleLeaderboardResponse<DiceUserInfo>> callback) {
    return Page("ranked-play/leaderboard",
                Query({{"seasonKey", seasonKey}, {"start", Number(start)}, {"pageSize", Number(pageSize)}}),
                std::move(callback));
}

// Just the season key is sent. No user id is added, unlike the buddies call for tournament
// seasons, so SignedInUserId is not consulted.
RequestPtr Factory::GetBuddiesRankedPlayLeaderboardEntries(const std::string& seasonKey,
                                                           Reply<SimpleLeaderboardResponse<DiceUserInfo>> callback) {
    return Page("ranked-play/buddies/leaderboard", Query({{"seasonKey", seasonKey}}), std::move(callback));
}

// The parameter is called userId but goes out under the key "aroundUser", on the same route as the
// page by start. For player 42 and page size 10 the query holds the season key, aroundUser "42"
// and pageSize "10".
RequestPtr Factory::GetNearbyRankedPlayLeaderboardEntries(const std::string& seasonKey, int64_t userId,
                                                          int32_t pageSize,
                                                          Reply<SimpleLeaderboardResponse<DiceUserInfo>> callback) {
    return Page("ranked-play/leaderboard",
                Query({{"seasonKey", seasonKey}, {"aroundUser", Number(userId)}, {"pageSize", Number(pageSize)}}),
                std::move(callback));
}

// The season key is sent twice, in the route and as a query value, and both come from the same
// argument so that they cannot differ. The reply is a LeaderboardResponse, not the
// SimpleLeaderboardResponse of ranked play, so the callbacks are not interchangeable.
RequestPtr Factory::GetTournamentSeasonLeaderboardEntries(const std::string& seasonKey, int64_t start,
                                                          int32_t pageSize,
                                                          Reply<LeaderboardResponse<DiceUserInfo>> callback) {
    return Routed<LeaderboardResponse<DiceUserInfo>>(
        "tournaments/seasons/{0}/leaderboard", {seasonKey}, HttpMethod::Get, nullptr, std::move(callback),
        Priority::Alone, Query({{"seasonKey", seasonKey}, {"start", Number(start)}, {"pageSize", Number(pageSize)}}));
}

// Repeats the season key in route and query like the page by start, and adds the id of the
// signed-in user, which the caller does not pass.
RequestPtr Factory::GetBuddiesTournamentSeasonLeaderboardEntries(const std::string& seasonKey,
                                                                 Reply<LeaderboardResponse<DiceUserInfo>> callback) {
    const int32_t userId = SignedInUserId("GetBuddiesTournamentSeasonLeaderboardEntries");
    return Routed<LeaderboardResponse<DiceUserInfo>>("tournaments/seasons/{0}/buddies/leaderboard", {seasonKey},
                                                     HttpMethod::Get, nullptr, std::move(callback), Priority::Alone,
                                                     Query({{"seasonKey", seasonKey}, {"userId", Number(userId)}}));
}

// The page by start with "aroundUser" in place of "start"; the season key is again in both places.
RequestPtr Factory::GetNearbyTournamentSeasonLeaderboardEntries(const std::string& seasonKey, int64_t userId,
                                                                int32_t pageSize,
                                                                Reply<LeaderboardResponse<DiceUserInfo>> callback) {
    return Routed<LeaderboardResponse<DiceUserInfo>>(
        "tournaments/seasons/{0}/leaderboard", {seasonKey}, HttpMethod::Get, nullptr, std::move(callback),
        Priority::Alone,
        Query({{"seasonKey", seasonKey}, {"aroundUser", Number(userId)}, {"pageSize", Number(pageSize)}}));
}

// One method covers both ways of paging. What counts is whether a value is present, not whether it
// is zero: a start of 0 is sent as "0", while a missing start is sent as empty text. Giving both
// values sends both, as no choice between them is made here.
RequestPtr Factory::GetDMSLeaderboardEntries(const std::string& seasonKey, std::optional<int64_t> start,
                                             std::optional<int32_t> aroundUser, int32_t pageSize,
                                             Reply<LeaderboardResponse<DiceUserInfo>> callback) {
    // The four keys always; a missing value goes as an empty one.
    return Routed<LeaderboardResponse<DiceUserInfo>>(
        "dms/seasons/{0}/leaderboard", {seasonKey}, HttpMethod::Get, nullptr, std::move(callback), Priority::Alone,
        Query({{"seasonKey", seasonKey},
               {"start", start ? Number(*start) : std::string()},
               {"aroundUser", aroundUser ? Number(*aroundUser) : std::string()},
               {"pageSize", Number(pageSize)}}));
}

// Replies with the buddies form of the response, unlike GetDMSLeaderboardEntries, and sends
// neither paging values nor a user id.
RequestPtr Factory::GetDMSBuddyLeaderboardEntries(const std::string& seasonKey,
                                                  Reply<BuddiesLeaderboardResponse<DiceUserInfo>> callback) {
    return Routed<BuddiesLeaderboardResponse<DiceUserInfo>>("dms/seasons/{0}/buddies/leaderboard", {seasonKey},
                                                            HttpMethod::Get, nullptr, std::move(callback),
                                                            Priority::Alone, Query({{"seasonKey", seasonKey}}));
}

// The query key is the plural "userIds", yet this call puts exactly one id under it.
RequestPtr Factory::GetStatsForUser(int64_t userId, Reply<Common::UsersStatsResponse> callback) {
    return Page("stats", Query({{"userIds", Number(userId)}}), std::move(callback));
}

// The order of the two ids matters: the first goes out as "userId" and the second as "opponentId".
// Both have the same type, so swapped arguments would compile.
RequestPtr Factory::GetPvPStatsForUsers(int64_t userId, int64_t opponentId,
                                        Reply<Game::DicePvPStatisticsDocument> callback) {
    return Page("stats/pvp", Query({{"userId", Number(userId)}, {"opponentId", Number(opponentId)}}),
                std::move(callback));
}

// The flag is written by BoolText and so goes out as "True" or "False" with a capital. The key for
// the single id is "ids", not the "userIds" of GetStatsForUser.
RequestPtr Factory::GetXPForUser(int64_t userId, bool includeLevels, Reply<Common::XpResponse> callback) {
    return Page("xp", Query({{"ids", Number(userId)}, {"includeLevels", BoolText(includeLevels)}}),
                std::move(callback));
}

}  // namespace Zidavo::Client::Modules::Networking
