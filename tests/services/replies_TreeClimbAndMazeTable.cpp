// The replies of the tree climb's and the maze's operations of the request
// factory: the loopback server answers each with a sample record in a success
// envelope (written by the fakes' codec), and the callback's record equals the
// sample field by field.
#include "tests/services/ReplyTable.h"

#include <functional>
#include <string>
#include <vector>

#include "records/model/Dump.h"
#include "devserver/FakeCodec.h"

namespace EndpointTables {
namespace {

namespace TreeClimb = Game::TreeClimb;
namespace Maze = Game::Maze;
using Common::DateTime;
using Common::ErrorPtr;
using Common::GrantedLineItemAdjustmentDto;
using Common::LineItemAdjustmentDto;
using RecordModel::Make;
using RecordModel::MakeList;
using RecordModel::MakeMap;
using RecordModel::Ptr;
template <class T>
using Reply = DiceNetworkRequestFactory::Reply<T>;

// A new record on each call, so no two samples built from it share one and setting a field in one
// cannot change another.
Ptr<LineItemAdjustmentDto> Line(const std::string& key, int32_t quantity) {
    auto line = Make<LineItemAdjustmentDto>();
    line->SetCommodityKey(key);
    line->SetQuantity(quantity);
    return line;
}

// Turns Unix seconds into a DateTime, which counts ticks of a ten-millionth of a second: At(1) is
// UnixEpochTicks + 10'000'000. The argument is 64 bits wide because 1'700'000'000 * 10'000'000 is
// 1.7e16, far past what 32 bits hold.
DateTime At(int64_t seconds) { return DateTime(DateTime::UnixEpochTicks + seconds * 10'000'000); }

// Only the key varies between calls. The other values tell one story, and neighbouring fields of
// one type get different values, so two fields swapped on the way would show in the comparison.
// The dates run start, warning, timed reward's expiration, end: 0, 500'000, 550'000 and 600'000
// seconds after At(1'700'000'000).
Ptr<TreeClimb::TreeClimbDto> SampleTree(const std::string& key) {
    auto tree = Make<TreeClimb::TreeClimbDto>();
    tree->Key = key;
    tree->Name = "Oak";
    tree->StartDate = At(1'700'000'000);
    tree->EndDate = At(1'700'600'000);
    tree->WarningDate = At(1'700'500'000);
    tree->NextEntryDate = DateTime::MinValue();
    tree->EntryCost = Line("BonusRoll", 2);
    // The scores fit the rewards below: 35 is past the milestone at 30 but short of the timed
    // reward at 50 and of the goal of 100, and the acknowledged 20 lies before that milestone.
    tree->CurrentScore = 35;
    tree->AcknowledgedScore = 20;
    tree->Goal = 100;
    tree->CompletionRewards = MakeList<Ptr<LineItemAdjustmentDto>>({Line("ZizizevEdud", 25)});
    auto milestone = Make<TreeClimb::TreeClimbFixedRewardDto>();
    milestone->Key = "m1";
    milestone->Score = 30;
    milestone->Rewards = MakeList<Ptr<LineItemAdjustmentDto>>({Line("BonusRoll", 3)});
    milestone->Claimed = true;
    tree->FixedRewards = MakeList<Ptr<TreeClimb::TreeClimbFixedRewardDto>>({milestone});
    auto timed = Make<TreeClimb::TreeClimbTimedRewardDto>();
    timed->Key = "t1";
    timed->Score = 50;
    timed->Expiration = At(1'700'550'000);
    tree->TimedRewards = MakeList<Ptr<TreeClimb::TreeClimbTimedRewardDto>>({timed});
    // Three different numbers, so a win, loss or tie score read into the wrong field fails the
    // comparison.
    tree->WinScore = 10;
    tree->LossScore = 2;
    tree->TieScore = 5;
    tree->LobbyHeaderImage = "header.png";
    tree->GameCellImage = "cell.png";
    tree->DlcKey = "oak";
    return tree;
}

// Fills the nested parts of a maze: a map of cells, a map of reward progress and a list of granted
// rewards. The id "m7" is the one the maze test puts into its routes.
Ptr<Maze::MazeEventDto> SampleMaze() {
    auto maze = Make<Maze::MazeEventDto>();
    maze->Id = "m7";
    maze->Name = "Winter maze";
    maze->Description = "Find the way";
    maze->StartDate = At(1'700'000'000);
    maze->WarningDate = At(1'700'400'000);
    maze->EndDate = At(1'700'500'000);
    // The emplace calls below go through this pointer, so the map has to be made first. The same
    // holds for RewardProgress further down.
    maze->Map = MakeMap<std::string, Ptr<Maze::UserMazeCellDto>>();
    auto start = Make<Maze::UserMazeCellDto>();
    // Cost, reward and FixedCost are left as the record makes them, so the map holds a sparsely
    // filled cell next to a full one.
    start->Status = Maze::MazeCellStatus::Explored;
    auto next = Make<Maze::UserMazeCellDto>();
    next->Status = Maze::MazeCellStatus::Explorable;
    next->Cost = 3;
    next->Reward = Line("BonusRoll", 1);
    next->FixedCost = true;
    maze->Map->emplace("0,0", start);
    maze->Map->emplace("1,0", next);
    // A key with no cell behind it. It must come back as a present key with a null value; a reader
    // that dropped it would return two cells instead of three.
    maze->Map->emplace("0,1", nullptr);
    maze->Currency = 12;
    auto shard = Make<Maze::UserMazeRewardProgressDto>();
    shard->Id = "r1";
    shard->Name = "Golden die";
    shard->Reward = Line("Golden.VanityDice", 1);
    shard->UnlockCost = Line("Maze.Shard", 5);
    // Two of the five shards the unlock costs, so the progress is partial and the owned count
    // cannot be mistaken for the cost.
    shard->UnlockCostOwned = 2;
    shard->InstantUnlockCost = Line("Maze.Currency", 40);
    maze->RewardProgress = MakeMap<std::string, Ptr<Maze::UserMazeRewardProgressDto>>();
    maze->RewardProgress->emplace("r1", shard);
    maze->ExploreCostPerHiddenCell = 3;
    // Built by hand because Line makes the plain adjustment record, while this list takes the
    // granted one, which also carries instance ids. Quantity 1 goes with the single id.
    auto earned = Make<GrantedLineItemAdjustmentDto>();
    earned->SetCommodityKey("BonusRoll");
    earned->SetQuantity(1);
    earned->CommodityInstanceIds = MakeList<std::string>({"i-1"});
    maze->EarnedRewards = MakeList<Ptr<GrantedLineItemAdjustmentDto>>({earned});
    maze->CurrencyName = "Maze coins";
    maze->CurrencyIcon = "coin.png";
    // Names the explored cell put into Map above, so the sample agrees with itself.
    maze->StartingCellKey = "0,0";
    maze->MazeIcon = "maze.png";
    return maze;
}

using RepliesTest = ReplyTableTest;

// Each ExpectReply takes the operation's name, the route, the sample to answer with and a lambda
// that starts the operation with the callback it is handed. The callback is moved on, so a lambda
// can pass it only once.
TEST_F(RepliesTest, TreeClimbOperationsReadTheirReplies) {
    DiceNetworkRequestFactory f;
    auto trees = Make<TreeClimb::TreeClimbResponse>();
    trees->Trees->push_back(SampleTree("oak"));
    // A tree with nothing set, after a full one: the list must keep both its length and its order,
    // and unset fields must read back as unset.
    trees->Trees->push_back(Make<TreeClimb::TreeClimbDto>());
    ExpectReply<TreeClimb::TreeClimbResponse>("GetTreeClimb", "tree-climb", trees,
                                        [&](auto reply) { return f.GetTreeClimb(std::move(reply)); });
    auto one = Make<TreeClimb::TreeClimbResponse>();
    one->Trees->push_back(SampleTree("oak"));
    ExpectReply<TreeClimb::TreeClimbResponse>("GetTreeClimbByKey", "me/tree-climb/oak", one,
                                        [&](auto reply) { return f.GetTreeClimbByKey("oak", std::move(reply)); });
    // The route is the same as for GetTreeClimbByKey, but the reply is another record: one tree
    // with a score beside it instead of a list. The 20 matches the sample tree's
    // AcknowledgedScore.
    auto acknowledged = Make<TreeClimb::TreeClimbAcknowledgeResponse>();
    acknowledged->Tree = SampleTree("oak");
    acknowledged->LastAcknowledgedScore = 20;
    ExpectReply<TreeClimb::TreeClimbAcknowledgeResponse>(
        "GetAcknowledgedCurrentScore", "me/tree-climb/oak", acknowledged,
        [&](auto reply) { return f.GetAcknowledgedCurrentScore("oak", std::move(reply)); });
    // Two lines in one reply, so their order counts too. The tree's key and the milestone's key
    // fill the route in the order they are passed.
    auto claimed = Make<TreeClimb::TreeClimbRewardResponse>();
    claimed->Rewards = MakeList<Ptr<LineItemAdjustmentDto>>({Line("BonusRoll", 3), Line("Paws.VanityDice", 1)});
    ExpectReply<TreeClimb::TreeClimbRewardResponse>(
        "ClaimTreeClimbReward", "me/tree-climb/oak/claim/m1", claimed,
        [&](auto reply) { return f.ClaimTreeClimbReward("oak", "m1", std::move(reply)); });
    auto completed = Make<TreeClimb::TreeClimbRewardResponse>();
    completed->Rewards = MakeList<Ptr<LineItemAdjustmentDto>>({Line("ZizizevEdud", 25)});
    ExpectReply<TreeClimb::TreeClimbRewardResponse>(
        "GetCompletedTreeClimbReward", "me/tree-climb/oak/complete", completed,
        [&](auto reply) { return f.GetCompletedTreeClimbReward("oak", std::move(reply)); });
}

// The full maze sample serves both GetMaze and MazeReward; the exploration gets a nearly empty one
// of its own.
TEST_F(RepliesTest, MazeOperationsReadTheirReplies) {
    DiceNetworkRequestFactory f;
    auto events = Make<Maze::MazeEventDetailsResponse>();
    auto details = Make<Maze::MazeEventDetailsDto>();
    details->Id = "m7";
    details->Name = "Winter maze";
    details->Description = "Find the way";
    details->EndDate = At(1'700'500'000);
    details->WarningDate = At(1'700'400'000);
    details->ShowMainMenuEntry = true;
    events->MazeEvents->push_back(details);
    // An entry left as constructed, to follow the filled one through the list.
    events->MazeEvents->push_back(Make<Maze::MazeEventDetailsDto>());
    ExpectReply<Maze::MazeEventDetailsResponse>("GetMazes", "maze-event", events,
                                          [&](auto reply) { return f.GetMazes(std::move(reply)); });
    auto maze = Make<Maze::MazeEventResponse>();
    maze->MazeEvent = SampleMaze();
    ExpectReply<Maze::MazeEventResponse>("GetMaze", "me/maze-event/m7", maze,
                                   [&](auto reply) { return f.GetMaze("m7", std::move(reply)); });
    // An exploration's reply may carry only the cells that changed.
    auto explored = Make<Maze::MazeEventResponse>();
    // A bare record, not SampleMaze: the fields the reply leaves out must stay as constructed and
    // not be filled with anything.
    explored->MazeEvent = Make<Maze::MazeEventDto>();
    explored->MazeEvent->Map = MakeMap<std::string, Ptr<Maze::UserMazeCellDto>>();
    explored->MazeEvent->Map->emplace("1,0", nullptr);
    // What is left of the sample's 12 after paying the 3 that cell "1,0" costs.
    explored->MazeEvent->Currency = 9;
    // The route names only the maze; the coordinates 1 and 0 do not appear in it. The same goes
    // for the reward id "r1" in the next call.
    ExpectReply<Maze::MazeEventResponse>("ExploreMaze", "me/maze-event/m7/explore", explored,
                                   [&](auto reply) { return f.ExploreMaze("m7", 1, 0, std::move(reply)); });
    ExpectReply<Maze::MazeEventResponse>("MazeReward", "me/maze-event/m7/reward", maze,
                                   [&](auto reply) { return f.MazeReward("m7", "r1", std::move(reply)); });
    auto coins = Make<Maze::MazeAcknowledgeResponse>();
    coins->CurrencyEarnedSinceLastAcknowledged = 6;
    ExpectReply<Maze::MazeAcknowledgeResponse>("AcknowledgeCoins", "me/maze-event/m7/acknowledge", coins,
                                         [&](auto reply) { return f.AcknowledgeCoins("m7", std::move(reply)); });
}

}  // namespace
}  // namespace EndpointTables
