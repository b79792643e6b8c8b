// The game's request factory: the reward inbox, the event lobby, community
// events, weekly challenges, prize boxes, the gifting game, the match of the
// day and the promoted-buddy game, and two development aids.
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/api/RequestBuilding.h"

namespace Zidavo::Client::Modules::Networking {

using namespace RequestBuilding;
namespace Challenges = Common::RecurringChallenges;
namespace PrizeBoxes = Common::PrizeBoxes;

// The first argument is unnamed and does not reach the request, so calls with different values ask
// for the same thing.
RequestPtr Factory::GetUnclaimedRewards(const std::optional<std::string>&,
                                        Reply<Common::UnclaimedRewardsResponse> callback) {
    return CreateNetworkRequest<Common::UnclaimedRewardsResponse>("reward-inbox", HttpMethod::Get, nullptr,
                                                                  std::move(callback), Priority::High);
}

RequestPtr Factory::ClaimReward(const std::string& rewardId, Reply<Common::ClaimRewardResponse> callback) {
    // The id travels in the route alone and the body is null: a rewardId of "r7" fills {0} and
    // gives "reward-inbox/r7/claim".
    return Routed<Common::ClaimRewardResponse>("reward-inbox/{0}/claim", {rewardId}, HttpMethod::Post, nullptr,
                                               std::move(callback), Priority::High);
}

RequestPtr Factory::GetEvents(const std::optional<std::string>& version, Reply<Common::EventsResponse> callback) {
    // The version goes into the query, not the route, and its pair is listed even when the
    // optional is empty; TextOf decides the text for that case. The nullptr after the priority
    // only holds a place, so that the query lands in the parameter behind it.
    return CreateNetworkRequest<Common::EventsResponse>("event-lobby", HttpMethod::Get, nullptr, std::move(callback),
                                                        Priority::High, nullptr, Query({{"version", TextOf(version)}}));
}

RequestPtr Factory::GetCommunityEvents(Reply<Common::CommunityEventsListModel> callback) {
    return CreateNetworkRequest<Common::CommunityEventsListModel>("community-events", HttpMethod::Get, nullptr,
                                                                  std::move(callback), Priority::High);
}

// No user id is passed here or in the route; "me" stands in its place.
RequestPtr Factory::GetWeeklyChallenges(Reply<Challenges::RecurringChallengesResponse> callback) {
    return CreateNetworkRequest<Challenges::RecurringChallengesResponse>("me/challenges", HttpMethod::Get, nullptr,
                                                                         std::move(callback), Priority::High);
}

RequestPtr Factory::GetWeeklyChallenge(int32_t challengeId, Reply<Challenges::RecurringChallengeResponse> callback) {
    // Route values are strings, hence to_string: challenge 12 becomes "me/challenges/12".
    return Routed<Challenges::RecurringChallengeResponse>("me/challenges/{0}", {std::to_string(challengeId)},
                                                          HttpMethod::Get, nullptr, std::move(callback),
                                                          Priority::High);
}

RequestPtr Factory::GetWeeklyChallengeBuddies(int32_t challengeId,
                                              Reply<Challenges::RecurringChallengeBuddiesResponse> callback) {
    // Takes the same id as GetWeeklyChallenge and adds a suffix, so 12 gives
    // "me/challenges/12/buddies". The reply type differs, so the two callbacks are not
    // interchangeable.
    return Routed<Challenges::RecurringChallengeBuddiesResponse>(
        "me/challenges/{0}/buddies", {std::to_string(challengeId)}, HttpMethod::Get, nullptr, std::move(callback),
        Priority::High);
}

RequestPtr Factory::GetPrizeBoxes(Reply<PrizeBoxes::PrizeBoxesResponse> callback) {
    return CreateNetworkRequest<PrizeBoxes::PrizeBoxesResponse>("me/prize-boxes", HttpMethod::Get, nullptr,
                                                                std::move(callback), Priority::High);
}

// This overload, without an id, asks for the plural reply type. Its route ends in "/", just where
// the overload below puts its number.
RequestPtr Factory::GetPrizeBoxType(Reply<PrizeBoxes::PrizeBoxTypesResponse> callback) {
    return CreateNetworkRequest<PrizeBoxes::PrizeBoxTypesResponse>("prize-box-types/", HttpMethod::Get, nullptr,
                                                                   std::move(callback), Priority::High);
}

// Chosen over the overload above by the leading id; type 3 gives "prize-box-types/3" and a reply
// of the singular type.
RequestPtr Factory::GetPrizeBoxType(int32_t prizeBoxTypeId, Reply<PrizeBoxes::PrizeBoxTypeResponse> callback) {
    return Routed<PrizeBoxes::PrizeBoxTypeResponse>("prize-box-types/{0}", {std::to_string(prizeBoxTypeId)},
                                                    HttpMethod::Get, nullptr, std::move(callback), Priority::High);
}

RequestPtr Factory::GetSuggestedBuddies(const std::string& commodityKey,
                                        Reply<Game::GiftingGame::SuggestedGiftingGameUsersResponse> callback, bool) {
    // The key fills the route, while "BypassSignature" is a fixed query pair sent as the text
    // "False"; the unnamed bool does not alter it. Routed takes the query straight after the
    // priority, without the placeholder that CreateNetworkRequest needs.
    return Routed<Game::GiftingGame::SuggestedGiftingGameUsersResponse>(
        "suggested-users/gifting-game/{0}", {commodityKey}, HttpMethod::Get, nullptr, std::move(callback),
        Priority::High, Query({{"BypassSignature", "False"}}));
}

// The start context and the bool are unnamed and stay out of the body, unlike in
// CreateMatchOfTheDayGame, which does send its start context.
RequestPtr Factory::CreateGiftGame(const std::optional<std::string>& commodityKey, std::optional<int32_t> opponentId,
                                   StartContext, bool, Reply<GameGetResponse> callback) {
    auto body = Body<Game::DiceCreateGiftingGameRequest>();
    body->CommodityKey = commodityKey;
    body->OpponentUserId = opponentId;  // absent for a random opponent
    // The body must be filled in before this call, because std::move gives it away. The last
    // argument asks for scrambling, and the two nullptrs keep it in its position.
    return CreateNetworkRequest<GameGetResponse>("games/gifting-game", HttpMethod::Post, std::move(body),
                                                 std::move(callback), Priority::High, nullptr, nullptr, true);
}

// Four int32_t bounds stand in a row, so swapped arguments still compile. With 10, 20, 30, 40 the
// player gets 10 to 20 and the opponent 30 to 40. They are copied as given, and keeping each
// minimum below its maximum is up to the caller.
RequestPtr Factory::AutoplayPvpGame(const std::optional<std::string>& gameId, int32_t minScore, int32_t maxScore,
                                    int32_t opponentMinScore, int32_t opponentMaxScore,
                                    Reply<GameGetResponse> callback) {
    auto body = Body<Game::AutoplayRequest>();
    body->GameId = gameId;
    body->MinScore = minScore;
    body->MaxScore = maxScore;
    body->OpponentMinScore = opponentMinScore;
    body->OpponentMaxScore = opponentMaxScore;
    // The route keeps its leading "/" as the server has it.
    return CreateNetworkRequest<GameGetResponse>("/games/autoplay", HttpMethod::Post, std::move(body),
                                                 std::move(callback), Priority::High);
}

RequestPtr Factory::TestGiftingGameAvailableEvent(const std::optional<std::string>& commodityKey,
                                                  PlainResponseCallback callback) {
    // A POST with a null body: the key travels in the query, under the all-lowercase name
    // "commoditykey". The callback is a plain one, so no reply type is named.
    return CreateNetworkRequest("debug-menu/test-gifting-game", HttpMethod::Post, nullptr, std::move(callback),
                                Priority::High, nullptr, Query({{"commoditykey", TextOf(commodityKey)}}));
}

// The opponent id is a plain integer here, so the body always gets one; CreateGiftGame takes an
// optional instead.
RequestPtr Factory::CreateMatchOfTheDayGame(const std::optional<std::string>& opponentUserName, int32_t opponentId,
                                            StartContext startContext, bool, Reply<GameGetResponse> callback) {
    auto body = Body<Game::DiceCreatePvPGameRequest>();
    // The start context goes out as its number, so renumbering its values would change what the
    // server receives.
    body->StartContext = static_cast<int32_t>(startContext);
    body->OpponentUserId = opponentId;
    body->OpponentName = opponentUserName;
    return CreateNetworkRequest<GameGetResponse>("games/motd", HttpMethod::Post, std::move(body), std::move(callback),
                                                 Priority::High, nullptr, nullptr, true);
}

// The parameter types match those of CreateMatchOfTheDayGame, so both can be called alike, but
// only the callback is used: no opponent or start context is sent.
RequestPtr Factory::CreatePromotedBuddyGame(const std::optional<std::string>&, int32_t, StartContext, bool,
                                            Reply<GameGetResponse> callback) {
    // No body at all, yet scrambled: the reply comes back scrambled.
    return CreateNetworkRequest<GameGetResponse>("games/promoted", HttpMethod::Post, nullptr, std::move(callback),
                                                 Priority::High, nullptr, nullptr, true);
}

}  // namespace Zidavo::Client::Modules::Networking
