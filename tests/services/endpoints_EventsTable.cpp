// The endpoint table of the reward inbox, events, challenges, prize boxes and
// the games made outside the new-game flow (driver: EndpointTable.h).
#include "tests/services/EndpointTable.h"

namespace EndpointTables {
namespace {

namespace Challenges = Common::RecurringChallenges;
namespace PrizeBoxes = Common::PrizeBoxes;

// Checks the requests for rewards, events, challenges, prize boxes and special games by giving Run
// each built request beside its expected method, route, priority, query, reply and body. Many rows
// fix a call that drops or overrides an argument it is given, so the expected text often differs
// from what the arguments suggest. Such rows state what the server is sent, and a change that
// makes them look more regular changes the request.
TEST_F(EndpointTableTest, EventsChallengesPrizeBoxesAndSpecialGames) {
    DiceNetworkRequestFactory f;
    // Passed to every call in the table, whatever its reply type, so it must convert to each
    // callback type.
    auto none = NoReply();
    // Shared by the five rows that answer with a game: two gift games, autoplay, match of the day
    // and the promoted game.
    const auto game = ReplyOf<Game::GameGetResponse>("GameGetResponse");
    // Made from a plain number so that it can be recognised in a body. It appears only in the
    // match of the day row, as StartContext: 3; the gift game bodies leave it out and the promoted
    // game has no body.
    const auto context = static_cast<Common::StartContext>(3);
    // Some arguments never reach the request: the version 9 of GetUnclaimedRewards, the true given
    // to GetSuggestedBuddies, which still sends False, and the name and opponent of the promoted
    // game. The gift rows pass true and then false, yet both bodies say DoNotLoadMessages: false.
    // A missing opponent leaves OpponentUserId out, whereas autoplay writes its scores of -1 and
    // 0. Slashes count too: prize-box-types/ keeps the closing one when no id is given, and
    // /games/autoplay is the one route here that starts with one. GetEvents without a version
    // sends the key with an empty value.
    Run({
        {"GetUnclaimedRewards sends no version", f.GetUnclaimedRewards("9", none), HttpMethod::Get, "reward-inbox",
         Priority::High, false, "", "<none>", ReplyOf<Common::UnclaimedRewardsResponse>("UnclaimedRewardsResponse"),
         NoBody()},
        {"ClaimReward, the id escaped", f.ClaimReward("rw/1?x", none), HttpMethod::Post, "reward-inbox/rw%2F1%3Fx/claim",
         Priority::High, false, "", "<none>", ReplyOf<Common::ClaimRewardResponse>("ClaimRewardResponse"), NoBody()},
        {"GetEvents without a version: an empty one", f.GetEvents(std::nullopt, none), HttpMethod::Get, "event-lobby",
         Priority::High, false, "", "version=", ReplyOf<Common::EventsResponse>("EventsResponse"), NoBody()},
        {"GetCommunityEvents", f.GetCommunityEvents(none), HttpMethod::Get, "community-events", Priority::High, false,
         "", "<none>", ReplyOf<Common::CommunityEventsListModel>("CommunityEventsListModel"), NoBody()},
        {"GetWeeklyChallenges", f.GetWeeklyChallenges(none), HttpMethod::Get, "me/challenges", Priority::High, false,
         "", "<none>", ReplyOf<Challenges::RecurringChallengesResponse>("RecurringChallengesResponse"), NoBody()},
        {"GetWeeklyChallenge", f.GetWeeklyChallenge(-4, none), HttpMethod::Get, "me/challenges/-4", Priority::High,
         false, "", "<none>", ReplyOf<Challenges::RecurringChallengeResponse>("RecurringChallengeResponse"), NoBody()},
        {"GetWeeklyChallengeBuddies", f.GetWeeklyChallengeBuddies(12, none), HttpMethod::Get,
         "me/challenges/12/buddies", Priority::High, false, "", "<none>",
         ReplyOf<Challenges::RecurringChallengeBuddiesResponse>("RecurringChallengeBuddiesResponse"), NoBody()},
        {"GetPrizeBoxes", f.GetPrizeBoxes(none), HttpMethod::Get, "me/prize-boxes", Priority::High, false, "",
         "<none>", ReplyOf<PrizeBoxes::PrizeBoxesResponse>("PrizeBoxesResponse"), NoBody()},
        {"GetPrizeBoxType without an id: the closing slash", f.GetPrizeBoxType(none), HttpMethod::Get,
         "prize-box-types/", Priority::High, false, "", "<none>",
         ReplyOf<PrizeBoxes::PrizeBoxTypesResponse>("PrizeBoxTypesResponse"), NoBody()},
        {"GetPrizeBoxType with an id", f.GetPrizeBoxType(12, none), HttpMethod::Get, "prize-box-types/12",
         Priority::High, false, "", "<none>", ReplyOf<PrizeBoxes::PrizeBoxTypeResponse>("PrizeBoxTypeResponse"),
         NoBody()},
        {"GetSuggestedBuddies: BypassSignature False whatever it is asked",
         f.GetSuggestedBuddies("Gift/1", none, true), HttpMethod::Get, "suggested-users/gifting-game/Gift%2F1",
         Priority::High, false, "", "BypassSignature=False",
         ReplyOf<Game::GiftingGame::SuggestedGiftingGameUsersResponse>("SuggestedGiftingGameUsersResponse"), NoBody()},
        {"CreateGiftGame without an opponent", f.CreateGiftGame("Gift.1", std::nullopt, context, true, none),
         HttpMethod::Post, "games/gifting-game", Priority::High, true, "", "<none>", game,
         BodyOf<Game::DiceCreateGiftingGameRequest>("DiceCreateGiftingGameRequest",
                                                    "dice.wirecheck.DiceCreateGiftingGameRequest",
                                                    R"(DoNotLoadMessages: false CommodityKey: "Gift.1")")},
        {"CreateGiftGame with an opponent", f.CreateGiftGame("Gift.1", 44, context, false, none), HttpMethod::Post,
         "games/gifting-game", Priority::High, true, "", "<none>", game,
         BodyOf<Game::DiceCreateGiftingGameRequest>(
             "DiceCreateGiftingGameRequest", "dice.wirecheck.DiceCreateGiftingGameRequest",
             R"(DoNotLoadMessages: false OpponentUserId: 44 CommodityKey: "Gift.1")")},
        {"AutoplayPvpGame keeps its leading slash", f.AutoplayPvpGame("g-1", 10, 20, -1, 0, none), HttpMethod::Post,
         "/games/autoplay", Priority::High, false, "", "<none>", game,
         BodyOf<Game::AutoplayRequest>(
             "AutoplayRequest", "dice.wirecheck.AutoplayRequest",
             R"(GameId: "g-1" MinScore: 10 MaxScore: 20 OpponentMinScore: -1 OpponentMaxScore: 0)")},
        {"TestGiftingGameAvailableEvent", f.TestGiftingGameAvailableEvent("Gift 1", none), HttpMethod::Post,
         "debug-menu/test-gifting-game", Priority::High, false, "", "commoditykey=Gift 1", PlainReply(), NoBody()},
        {"CreateMatchOfTheDayGame without a name", f.CreateMatchOfTheDayGame(std::nullopt, 7, context, true, none),
         HttpMethod::Post, "games/motd", Priority::High, true, "", "<none>", game,
         BodyOf<Game::DiceCreatePvPGameRequest>("DiceCreatePvPGameRequest", "dice.wirecheck.DiceCreatePvPGameRequest",
                                                R"(StartContext: 3 DoNotLoadMessages: false OpponentUserId: 7)")},
        {"CreatePromotedBuddyGame: scrambled, no body", f.CreatePromotedBuddyGame("bob", 7, context, false, none),
         HttpMethod::Post, "games/promoted", Priority::High, true, "", "<none>", game, NoBody()},
    });
}

}  // namespace
}  // namespace EndpointTables
