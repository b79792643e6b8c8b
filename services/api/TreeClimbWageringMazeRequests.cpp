// The game's request factory: the tree climb, wagering games, rivalries and
// the maze event.
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/api/RequestBuilding.h"
#include "services/serialization/Errors.h"

namespace Zidavo::Client::Modules::Networking {

using namespace RequestBuilding;
namespace TreeClimb = Game::TreeClimb;
namespace Maze = Game::Maze;
namespace Rivalry = Game::Rivalry;

namespace {

// Every route value of these calls names one thing on the server (a climb, a
// reward, a tier, a game, a rival, a maze). Left empty it leaves an empty
// path segment ("me/maze-event//explore", or "me/tree-climb/", which the
// server may read as another route): such a call is refused, answered once
// through its callback with the error, and never sent. A value cannot hold
// "/" (each is escaped as one segment), so an empty segment of the route as
// filled in is an empty value. [dc:route-empty-id]
RequestPtr RefusedIfAValueIsEmpty(RequestPtr request) {
    // Expects a request that is not null and whose route is already filled in; the template with
    // its {0} would show no empty part. This is why the check wraps the result of Routed and does
    // not look at the arguments.
    const std::string& route = request->MethodName;
    // The first test finds an empty value in the middle of the route, the second one at its end.
    // For claim/{1}, an empty reward key leaves a closing "/", and an empty climb key leaves
    // "tree-climb//claim". Body and query values are not looked at.
    if (route.find("//") != std::string::npos || route.ends_with('/'))
        request->Refusal = Duvevoze::Client::Services::MakeError(
            Common::Errors::General::ParameterValidationFailed()->ErrorCode,
            request->LogRoute() + " needs a value for each of its route's parts; one is empty, so it is not sent", 400);
    // The same request comes back in both cases, so callers handle a refused one like any other
    // and need no null check for it.
    return request;
}

}  // namespace

// The route has no value to fill in, so the check for empty values is not needed here or in the
// other calls with a fixed route.
RequestPtr Factory::GetTreeClimb(Reply<TreeClimb::TreeClimbResponse> callback) {
    return CreateNetworkRequest<TreeClimb::TreeClimbResponse>("tree-climb", HttpMethod::Get, nullptr,
                                                              std::move(callback), Priority::High);
}

RequestPtr Factory::GetTreeClimbByKey(const std::string& treeClimbKey, Reply<TreeClimb::TreeClimbResponse> callback) {
    return RefusedIfAValueIsEmpty(Routed<TreeClimb::TreeClimbResponse>(
        "me/tree-climb/{0}", {treeClimbKey}, HttpMethod::Get, nullptr, std::move(callback), Priority::High));
}

// Named "Get", but a PUT: the verb is all that separates it on the wire from the plain read, and
// the reply is the acknowledge record.
RequestPtr Factory::GetAcknowledgedCurrentScore(const std::string& treeClimbKey,
                                                Reply<TreeClimb::TreeClimbAcknowledgeResponse> callback) {
    // The route of GetTreeClimbByKey, with PUT.
    return RefusedIfAValueIsEmpty(Routed<TreeClimb::TreeClimbAcknowledgeResponse>(
        "me/tree-climb/{0}", {treeClimbKey}, HttpMethod::Put, nullptr, std::move(callback), Priority::High));
}

// Starts a game through ".../game"; the paid start uses ".../pay-ahead". Callback and reply types
// are the same, so the method chosen is what decides between free and paid.
RequestPtr Factory::StartTreeClimbGameFree(const std::string& treeClimbKey, Reply<GameGetResponse> callback) {
    return RefusedIfAValueIsEmpty(Routed<GameGetResponse>("me/tree-climb/{0}/game", {treeClimbKey}, HttpMethod::Post,
                                                          nullptr, std::move(callback), Priority::High));
}

// No price or commodity is sent: the climb key in the route is all the request says.
RequestPtr Factory::StartTreeClimbGamePaid(const std::string& treeClimbKey, Reply<GameGetResponse> callback) {
    return RefusedIfAValueIsEmpty(Routed<GameGetResponse>(
        "me/tree-climb/{0}/pay-ahead", {treeClimbKey}, HttpMethod::Post, nullptr, std::move(callback), Priority::High));
}

// The values fill the route in the order of the list, climb first and reward second: "spring" and
// "r1" give me/tree-climb/spring/claim/r1. Both are strings, so a swap would compile.
RequestPtr Factory::ClaimTreeClimbReward(const std::string& treeClimbKey, const std::string& rewardKey,
                                         Reply<TreeClimb::TreeClimbRewardResponse> callback) {
    return RefusedIfAValueIsEmpty(
        Routed<TreeClimb::TreeClimbRewardResponse>("me/tree-climb/{0}/claim/{1}", {treeClimbKey, rewardKey},
                                                   HttpMethod::Post, nullptr, std::move(callback), Priority::High));
}

// A POST, although the name says "Get". It names no reward, unlike ClaimTreeClimbReward, but has
// the same reply type.
RequestPtr Factory::GetCompletedTreeClimbReward(const std::string& treeClimbKey,
                                                Reply<TreeClimb::TreeClimbRewardResponse> callback) {
    return RefusedIfAValueIsEmpty(Routed<TreeClimb::TreeClimbRewardResponse>(
        "me/tree-climb/{0}/complete", {treeClimbKey}, HttpMethod::Post, nullptr, std::move(callback), Priority::High));
}

// A negative number means "leave this one out", while 0 is a real score and is sent. With score -1
// and acknowledged score 5, the query holds just acknowledged "5".
RequestPtr Factory::SetTreeClimbScoreAndAcknowledgedScore(const std::string& key, int32_t score,
                                                          int32_t acknowledgedScore, PlainResponseCallback callback) {
    auto query = Query();  // sent even when both are left out
    if (score >= 0) query->Set("score", std::to_string(score));
    if (acknowledgedScore >= 0) query->Set("acknowledged", std::to_string(acknowledgedScore));
    return RefusedIfAValueIsEmpty(RoutedPlain("me/tree-climb/{0}/debug/score", {key}, HttpMethod::Post, nullptr,
                                              std::move(callback), Priority::High, std::move(query)));
}

// Asks for the buddies of one wagering tier; the tier key is a route value here and a body field
// in CreatePVPWageringGame.
RequestPtr Factory::GetPvPWageringBuddies(const std::string& wageringTierKey,
                                          Reply<Game::PvPWageringBuddiesListResponse> callback) {
    return RefusedIfAValueIsEmpty(Routed<Game::PvPWageringBuddiesListResponse>(
        "pvp-wagering/buddies/{0}", {wageringTierKey}, HttpMethod::Get, nullptr, std::move(callback), Priority::High));
}

// The start context and the flag after it have no names because they are not used: neither has an
// effect on the request. The route is fixed, so a missing tier key is not refused here but goes
// into the body as it is.
RequestPtr Factory::CreatePVPWageringGame(const std::optional<std::string>& wageringTierKey,
                                          const std::optional<std::string>& expectedEntryCommodityKey, int32_t cost,
                                          const Game::PvPWageringBuddy* opponent, StartContext, bool,
                                          Reply<GameGetResponse> callback) {
    auto body = Body<Game::DiceCreatePvPWageringGameRequest>();
    body->WageringTierKey = wageringTierKey;
    // A free game names neither the entry commodity nor its cost.
    if (expectedEntryCommodityKey || cost != 0) {
        // Either sign of a price sets both fields, so they go together. A commodity with cost 0
        // sends both; a cost of 5 without a commodity sets the cost and assigns the missing
        // commodity. With neither, the fields keep the state of a new record.
        body->ExpectedEntryCommodityKey = expectedEntryCommodityKey;
        body->ExpectedEntryCost = cost;
    }
    // The opponent is optional. Without one both fields stay as the new record has them; with one,
    // name and id are taken from the same buddy, so they describe one player.
    if (opponent) {
        body->OpponentName = opponent->DisplayName;
        body->OpponentUserId = opponent->Id;
    }
    // The closing true is passed here and in AcceptPvpWageringChallenge, and in no other call of
    // this group. The two nulls before it keep the places of headers and query.
    return CreateNetworkRequest<GameGetResponse>("games/pvp-wagering", HttpMethod::Post, std::move(body),
                                                 std::move(callback), Priority::High, nullptr, nullptr, true);
}

// The game id is a route value, so an empty one is refused, and there is no body. Keep the closing
// true in step with CreatePVPWageringGame.
RequestPtr Factory::AcceptPvpWageringChallenge(const std::string& gameId, Reply<GameGetResponse> callback) {
    return RefusedIfAValueIsEmpty(Routed<GameGetResponse>("pvp-wagering/accept-challenge/{0}", {gameId},
                                                          HttpMethod::Post, nullptr, std::move(callback),
                                                          Priority::High, nullptr, true));
}

// One rivalry by the rival's id. An empty id would leave "me/rivalries/", close to the route of
// GetRivalries, so the check keeps a read of one from turning into something else.
RequestPtr Factory::GetRivalry(const std::string& rivalId, Reply<Rivalry::RivalUserDto> callback) {
    return RefusedIfAValueIsEmpty(Routed<Rivalry::RivalUserDto>("me/rivalries/{0}", {rivalId}, HttpMethod::Get, nullptr,
                                                                std::move(callback), Priority::High));
}

RequestPtr Factory::GetRivalries(Reply<Rivalry::RivalsResponse> callback) {
    return CreateNetworkRequest<Rivalry::RivalsResponse>("me/rivalries", HttpMethod::Get, nullptr, std::move(callback),
                                                         Priority::High);
}

RequestPtr Factory::GetMazes(Reply<Maze::MazeEventDetailsResponse> callback) {
    return CreateNetworkRequest<Maze::MazeEventDetailsResponse>("maze-event", HttpMethod::Get, nullptr,
                                                                std::move(callback), Priority::High);
}

// The id is sent in the route and again in the query, as in the other calls for one maze. A
// missing id becomes empty text, leaves the route ending in "/", and is so refused like an empty
// one.
RequestPtr Factory::GetMaze(const std::optional<std::string>& id, Reply<Maze::MazeEventResponse> callback) {
    return RefusedIfAValueIsEmpty(Routed<Maze::MazeEventResponse>("me/maze-event/{0}", {TextOf(id)}, HttpMethod::Get,
                                                                  nullptr, std::move(callback), Priority::High,
                                                                  Query({{"id", TextOf(id)}})));
}

// The cell goes in the body, x as CellPosX and y as CellPosY, without a check against the size of
// the maze.
RequestPtr Factory::ExploreMaze(const std::optional<std::string>& id, int32_t x, int32_t y,
                                Reply<Maze::MazeEventResponse> callback) {
    auto body = Body<Maze::ExploreMazeRequest>();
    body->CellPosX = x;
    body->CellPosY = y;
    return RefusedIfAValueIsEmpty(
        Routed<Maze::MazeEventResponse>("me/maze-event/{0}/explore", {TextOf(id)}, HttpMethod::Post, std::move(body),
                                        std::move(callback), Priority::High, Query({{"id", TextOf(id)}})));
}

// The reward id is a body field, so the check for empty values does not cover it: only a missing
// or empty maze id is refused.
RequestPtr Factory::MazeReward(const std::optional<std::string>& id, const std::optional<std::string>& rewardId,
                               Reply<Maze::MazeEventResponse> callback) {
    auto body = Body<Maze::PurchaseMazeRewardRequest>();
    body->RewardId = rewardId;
    return RefusedIfAValueIsEmpty(
        Routed<Maze::MazeEventResponse>("me/maze-event/{0}/reward", {TextOf(id)}, HttpMethod::Post, std::move(body),
                                        std::move(callback), Priority::High, Query({{"id", TextOf(id)}})));
}

// A PUT without body, like the acknowledging call of the tree climb; no amount is sent, just the
// maze id in route and query.
RequestPtr Factory::AcknowledgeCoins(const std::optional<std::string>& id,
                                     Reply<Maze::MazeAcknowledgeResponse> callback) {
    return RefusedIfAValueIsEmpty(Routed<Maze::MazeAcknowledgeResponse>("me/maze-event/{0}/acknowledge", {TextOf(id)},
                                                                        HttpMethod::Put, nullptr, std::move(callback),
                                                                        Priority::High, Query({{"id", TextOf(id)}})));
}

}  // namespace Zidavo::Client::Modules::Networking
