// The endpoint table of the tree climb, wagering, rivalries and mazes
// (driver: EndpointTable.h).
#include "tests/services/EndpointTable.h"

namespace EndpointTables {
namespace {

namespace TreeClimb = Game::TreeClimb;
namespace Maze = Game::Maze;

// The sixth column is true for the wagering calls, both creating a game and accepting a challenge,
// and false for the tree climb, rivalry and maze rows. Several rows share a route and differ in
// the HTTP method alone: GetTreeClimbByKey reads "me/tree-climb/tc%2F1%3Fx" with GET, and
// GetAcknowledgedCurrentScore sends PUT to the same text. The method column is therefore what
// tells them apart.
TEST_F(EndpointTableTest, TreeClimbWageringRivalriesAndMazes) {
    DiceNetworkRequestFactory f;
    // The same value is the last argument of each factory call below, so rows for one method
    // differ just in the arguments that shape the request.
    auto none = NoReply();
    // The row that passes this buddy by address expects OpponentName and OpponentUserId in the
    // body, taken from DisplayName and Id. The two rows that pass nullptr expect neither field,
    // rather than an empty name and a zero id.
    Game::PvPWageringBuddy buddy;
    buddy.Id = 44;
    buddy.DisplayName = "Ann B";
    // All three CreatePVPWageringGame rows pass this context, and none of their expected bodies or
    // queries shows a trace of it. If the value ever started to reach the wire, these rows would
    // fail.
    const auto context = static_cast<Common::StartContext>(2);
    // Reading a climb, with or without a key, expects this type. The PUT on the keyed route
    // expects TreeClimbAcknowledgeResponse instead, although its route is identical.
    const auto climb = ReplyOf<TreeClimb::TreeClimbResponse>("TreeClimbResponse");
    // Claiming a single reward and completing the climb share this type; the debug score calls
    // expect a plain reply with no typed data.
    const auto reward = ReplyOf<TreeClimb::TreeClimbRewardResponse>("TreeClimbRewardResponse");
    // Starting a climb game, free or paid, and creating or accepting a wagering game all expect
    // this one reply type.
    const auto game = ReplyOf<Game::GameGetResponse>("GameGetResponse");
    // Shared by reading, exploring and buying a reward in a single maze. The list of mazes and the
    // acknowledgement each expect a type of their own.
    const auto maze = ReplyOf<Maze::MazeEventResponse>("MazeEventResponse");
    // The three create rows compare their bodies against this message name. DoNotLoadMessages is
    // expected as an explicit false in each, while the other fields appear as the arguments supply
    // them. The free game passes no key and cost 0 and expects the tier alone; the game with
    // "BonusRoll" and cost 0 expects "ExpectedEntryCost: 0", so a zero cost is not by itself a
    // reason to leave the field out.
    const std::string wagering = "dice.wirecheck.DiceCreatePvPWageringGameRequest";
    // Zero and negative numbers are the edge cases here. A negative score is left out and zero is
    // kept: (-1, 40) gives "acknowledged=40", (0, 5) gives "score=0&acknowledged=5", and (-3, -1)
    // gives a map without entries instead of no map. Maze coordinates have no such rule, so -1 and
    // 0 both reach the body. The maze id is sent twice, escaped in the route as "m%2F7" and
    // unescaped in the query as "id=m/7". MazeReward without a reward id still expects a body
    // message, just one without fields, which is not the same as NoBody().
    Run({
        {"GetTreeClimb", f.GetTreeClimb(none), HttpMethod::Get, "tree-climb", Priority::High, false, "", "<none>", climb,
         NoBody()},
        {"GetTreeClimbByKey, the key escaped", f.GetTreeClimbByKey("tc/1?x", none), HttpMethod::Get,
         "me/tree-climb/tc%2F1%3Fx", Priority::High, false, "", "<none>", climb, NoBody()},
        {"GetAcknowledgedCurrentScore: PUT on the same route", f.GetAcknowledgedCurrentScore("tc/1?x", none),
         HttpMethod::Put, "me/tree-climb/tc%2F1%3Fx", Priority::High, false, "", "<none>",
         ReplyOf<TreeClimb::TreeClimbAcknowledgeResponse>("TreeClimbAcknowledgeResponse"), NoBody()},
        {"StartTreeClimbGameFree", f.StartTreeClimbGameFree("tc", none), HttpMethod::Post, "me/tree-climb/tc/game",
         Priority::High, false, "", "<none>", game, NoBody()},
        {"StartTreeClimbGamePaid", f.StartTreeClimbGamePaid("tc", none), HttpMethod::Post,
         "me/tree-climb/tc/pay-ahead", Priority::High, false, "", "<none>", game, NoBody()},
        {"ClaimTreeClimbReward fills both placeholders in order", f.ClaimTreeClimbReward("tc", "r/2", none),
         HttpMethod::Post, "me/tree-climb/tc/claim/r%2F2", Priority::High, false, "", "<none>", reward, NoBody()},
        {"GetCompletedTreeClimbReward", f.GetCompletedTreeClimbReward("tc", none), HttpMethod::Post,
         "me/tree-climb/tc/complete", Priority::High, false, "", "<none>", reward, NoBody()},
        {"SetTreeClimbScoreAndAcknowledgedScore(-1, 40): only acknowledged",
         f.SetTreeClimbScoreAndAcknowledgedScore("tc", -1, 40, none), HttpMethod::Post, "me/tree-climb/tc/debug/score",
         Priority::High, false, "", "acknowledged=40", PlainReply(), NoBody()},
        {"SetTreeClimbScoreAndAcknowledgedScore, both negative: an empty map",
         f.SetTreeClimbScoreAndAcknowledgedScore("tc", -3, -1, none), HttpMethod::Post, "me/tree-climb/tc/debug/score",
         Priority::High, false, "", "", PlainReply(), NoBody()},
        {"SetTreeClimbScoreAndAcknowledgedScore, both", f.SetTreeClimbScoreAndAcknowledgedScore("tc", 0, 5, none),
         HttpMethod::Post, "me/tree-climb/tc/debug/score", Priority::High, false, "", "score=0&acknowledged=5",
         PlainReply(), NoBody()},
        {"GetPvPWageringBuddies", f.GetPvPWageringBuddies("tier 1", none), HttpMethod::Get,
         "pvp-wagering/buddies/tier%201", Priority::High, false, "", "<none>",
         ReplyOf<Game::PvPWageringBuddiesListResponse>("PvPWageringBuddiesListResponse"), NoBody()},
        {"CreatePVPWageringGame free, no opponent: the tier only",
         f.CreatePVPWageringGame("tier1", std::nullopt, 0, nullptr, context, true, none), HttpMethod::Post,
         "games/pvp-wagering", Priority::High, true, "", "<none>", game,
         BodyOf<Game::DiceCreatePvPWageringGameRequest>("DiceCreatePvPWageringGameRequest", wagering,
                                                        R"(DoNotLoadMessages: false WageringTierKey: "tier1")")},
        {"CreatePVPWageringGame with all five", f.CreatePVPWageringGame("tier1", "BonusRoll", 3, &buddy, context, false, none),
         HttpMethod::Post, "games/pvp-wagering", Priority::High, true, "", "<none>", game,
         BodyOf<Game::DiceCreatePvPWageringGameRequest>(
             "DiceCreatePvPWageringGameRequest", wagering,
             R"(DoNotLoadMessages: false WageringTierKey: "tier1" ExpectedEntryCommodityKey: "BonusRoll" )"
             R"(ExpectedEntryCost: 3 OpponentName: "Ann B" OpponentUserId: 44)")},
        {"CreatePVPWageringGame with a key and cost 0",
         f.CreatePVPWageringGame("tier1", "BonusRoll", 0, nullptr, context, false, none), HttpMethod::Post,
         "games/pvp-wagering", Priority::High, true, "", "<none>", game,
         BodyOf<Game::DiceCreatePvPWageringGameRequest>(
             "DiceCreatePvPWageringGameRequest", wagering,
             R"(DoNotLoadMessages: false WageringTierKey: "tier1" ExpectedEntryCommodityKey: "BonusRoll" ExpectedEntryCost: 0)")},
        {"AcceptPvpWageringChallenge: scrambled, no body", f.AcceptPvpWageringChallenge("g/1", none), HttpMethod::Post,
         "pvp-wagering/accept-challenge/g%2F1", Priority::High, true, "", "<none>", game, NoBody()},
        {"GetRivalry", f.GetRivalry("r?1", none), HttpMethod::Get, "me/rivalries/r%3F1", Priority::High, false, "",
         "<none>", ReplyOf<Game::Rivalry::RivalUserDto>("RivalUserDto"), NoBody()},
        {"GetRivalries", f.GetRivalries(none), HttpMethod::Get, "me/rivalries", Priority::High, false, "", "<none>",
         ReplyOf<Game::Rivalry::RivalsResponse>("RivalsResponse"), NoBody()},
        {"GetMazes", f.GetMazes(none), HttpMethod::Get, "maze-event", Priority::High, false, "", "<none>",
         ReplyOf<Maze::MazeEventDetailsResponse>("MazeEventDetailsResponse"), NoBody()},
        {"GetMaze: the id in route and query", f.GetMaze("m7", none), HttpMethod::Get, "me/maze-event/m7",
         Priority::High, false, "", "id=m7", maze, NoBody()},
        {"ExploreMaze, an id with / escaped", f.ExploreMaze("m/7", 3, -1, none), HttpMethod::Post,
         "me/maze-event/m%2F7/explore", Priority::High, false, "", "id=m/7", maze,
         BodyOf<Maze::ExploreMazeRequest>("ExploreMazeRequest", "dice.endpointcheck.ExploreMazeRequest",
                                          "CellPosX: 3 CellPosY: -1")},
        {"MazeReward", f.MazeReward("m7", "rw-1", none), HttpMethod::Post, "me/maze-event/m7/reward", Priority::High,
         false, "", "id=m7", maze,
         BodyOf<Maze::PurchaseMazeRewardRequest>("PurchaseMazeRewardRequest",
                                                 "dice.endpointcheck.PurchaseMazeRewardRequest", R"(RewardId: "rw-1")")},
        {"ExploreMaze at (0, 0): both coordinates on the wire", f.ExploreMaze("m7", 0, 0, none), HttpMethod::Post,
         "me/maze-event/m7/explore", Priority::High, false, "", "id=m7", maze,
         BodyOf<Maze::ExploreMazeRequest>("ExploreMazeRequest", "dice.endpointcheck.ExploreMazeRequest",
                                          "CellPosX: 0 CellPosY: 0")},
        {"MazeReward without a reward id: an empty body", f.MazeReward("m7", std::nullopt, none), HttpMethod::Post,
         "me/maze-event/m7/reward", Priority::High, false, "", "id=m7", maze,
         BodyOf<Maze::PurchaseMazeRewardRequest>("PurchaseMazeRewardRequest",
                                                 "dice.endpointcheck.PurchaseMazeRewardRequest", "")},
        {"AcknowledgeCoins", f.AcknowledgeCoins("m7", none), HttpMethod::Put, "me/maze-event/m7/acknowledge",
         Priority::High, false, "", "id=m7", ReplyOf<Maze::MazeAcknowledgeResponse>("MazeAcknowledgeResponse"),
         NoBody()},
    });
}

}  // namespace
}  // namespace EndpointTables
