// The economy fake's maze routes: each account's own maze by id, explored
// with its maze coins, its shard reward unlocked, its coins acknowledged.
#include <string>
#include <vector>

#include "records/economy/InventoryRecords.h"
#include "records/events/MazeRecords.h"
#include "records/events/MazeUtility.h"
#include "services/net/UriEscaping.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/FakeCodec.h"

namespace Dice::Testing {

using namespace Duvevoze::Common;
using namespace Duvevoze::Zidavo::Common::Maze;
using RecordModel::Make;
using RecordModel::MakeList;
using RecordModel::MakeMap;
using RecordModel::Ptr;

// One account's copy of one maze, saved as one row. The record must have its Map and
// RewardProgress set, because MazeRoute follows both without a check.
struct EconomyServerFake::MazeState {
    Ptr<MazeEventDto> Maze;
    int32_t Unacknowledged = 0;  // coins gained since the last acknowledgement
};

namespace {

// Coordinates run from 0 to 2, nine cells in all. NewMaze names cells up to "2,2" by hand, so a
// smaller size would break it.
constexpr int32_t Size = 3;
constexpr int32_t ExploreCost = 2;
// Enough for five cells at the ordinary cost of 2. The maze routes only take from this purse, as
// granted rewards go to the inventory or to the shard count.
constexpr int32_t StartingCoins = 10;
constexpr const char* ShardKey = "Maze.Shard";
constexpr const char* CoinsKey = "Maze.Currency";

Ptr<LineItemAdjustmentDto> Line(const std::string& key, int32_t quantity) {
    auto line = Make<LineItemAdjustmentDto>();
    line->SetCommodityKey(key);
    line->SetQuantity(quantity);
    return line;
}

// Builds the same layout whatever the id. The dates are counted from the first visit: the maze
// began a day ago, warns after six days and ends after seven.
Ptr<MazeEventDto> NewMaze(const std::string& id) {
    auto maze = Make<MazeEventDto>();
    maze->Id = id;
    maze->Name = "Dev maze";
    maze->Description = "Explore the maze for its rewards";
    const DateTime now = DateTime::UtcNow();
    maze->StartDate = now.AddDays(-1);
    maze->WarningDate = now.AddDays(6);
    maze->EndDate = now.AddDays(7);
    maze->Map = MakeMap<std::string, Ptr<UserMazeCellDto>>();
    for (int32_t x = 0; x < Size; ++x)
        for (int32_t y = 0; y < Size; ++y) {
            auto cell = Make<UserMazeCellDto>();
            cell->Cost = ExploreCost;
            maze->Map->emplace(MazeUtility::GetTileCoordinateKey(x, y), cell);
        }
    // The cells below are reached by literal keys, which must match what GetTileCoordinateKey
    // produces. A key that is not in the map would insert a null cell and then follow it.
    auto& map = *maze->Map;
    map["0,0"]->Status = MazeCellStatus::Explored;
    map["0,0"]->Cost = 0;
    // Only the start's two direct neighbours are opened here; the others open as MazeRoute
    // explores the cells next to them.
    map["1,0"]->Status = MazeCellStatus::Explorable;
    map["0,1"]->Status = MazeCellStatus::Explorable;
    map["1,1"]->Reward = Line(ShardKey, 2);
    map["1,1"]->HiddenReward = true;
    map["2,2"]->Reward = Line("BonusRoll", 2);
    map["2,0"]->Cost = 4;
    map["2,0"]->FixedCost = true;
    maze->Currency = StartingCoins;
    auto shard = Make<UserMazeRewardProgressDto>();
    shard->Id = "golden-die";
    shard->Name = "Golden die";
    shard->Reward = Line("Paws.VanityDice", 1);
    // The shard cell brings 2 of the 3 shards needed. Paying the instant price of 8 instead leaves
    // 2 of the starting 10 coins, enough for one ordinary cell.
    shard->UnlockCost = Line(ShardKey, 3);
    shard->InstantUnlockCost = Line(CoinsKey, 8);
    maze->RewardProgress = MakeMap<std::string, Ptr<UserMazeRewardProgressDto>>();
    // The map key must equal the reward's Id, since the "reward" action looks the reward up by the
    // id the client sends.
    maze->RewardProgress->emplace(*shard->Id, shard);
    maze->ExploreCostPerHiddenCell = ExploreCost;
    maze->CurrencyName = "Maze coins";
    maze->CurrencyIcon = "MazeCoin";
    maze->StartingCellKey = "0,0";
    maze->MazeIcon = "Maze";
    return maze;
}

Ptr<GrantedLineItemAdjustmentDto> Granted(const LineItemAdjustmentDto& line) {
    auto granted = Make<GrantedLineItemAdjustmentDto>();
    granted->SetCommodityKey(line.CommodityKey());
    granted->SetQuantity(line.Quantity());
    return granted;
}

// The whole maze, with what this request granted.
ScriptedReply MazeReply(MazeEventDto& maze, List<Ptr<GrantedLineItemAdjustmentDto>> earned) {
    auto data = Make<MazeEventResponse>();
    // The earned rewards are set on a copy, so they belong to this one reply. Set on the kept
    // maze, they would be saved with it and turn up again later.
    data->MazeEvent = Make<MazeEventDto>(maze);
    data->MazeEvent->EarnedRewards = std::move(earned);
    return DataReply(data);
}

}  // namespace

// Finds the account's maze or creates it on first use, for whatever id is asked. With a database
// each access is noted as a visit, because the caller may change the state through the returned
// reference and SaveVisitedMazes has to write it afterwards.
EconomyServerFake::MazeState& EconomyServerFake::Maze(int userId, const std::string& mazeId) {
    if (_database) _visitedMazes.insert({userId, mazeId});
    auto& state = _mazes[{userId, mazeId}];
    if (!state) {
        state = std::make_shared<MazeState>();
        state->Maze = NewMaze(mazeId);
        state->Unacknowledged = StartingCoins;
    }
    return *state;
}

// Writes each maze visited since the last save, whether it changed or not, then forgets the
// visits. `_database` is used without a check: visits are noted only when there is one, so without
// it the loop has nothing to do.
void EconomyServerFake::SaveVisitedMazes() {
    for (const auto& [userId, mazeId] : _visitedMazes) {
        const auto found = _mazes.find({userId, mazeId});
        if (found == _mazes.end()) continue;
        const auto bytes = FakeCodec().Serialize(found->second->Maze);
        _database->Run(
            "INSERT OR REPLACE INTO mazes (user_id, maze_id, record, unacknowledged) VALUES (?, ?, ?, ?)",
            {std::int64_t{userId}, mazeId, DevServerDatabase::Blob(bytes.begin(), bytes.end()),
             std::int64_t{found->second->Unacknowledged}});
    }
    _visitedMazes.clear();
}

// Needs `_database` to be set. It adds to `_mazes` and does not clear it first.
void EconomyServerFake::LoadMazes() {
    _database->Each("SELECT user_id, maze_id, record, unacknowledged FROM mazes", {},
                    [this](const DevServerDatabase::Row& row) {
                        auto state = std::make_shared<MazeState>();
                        try {
                            state->Maze = FakeCodec().Deserialize<Ptr<MazeEventDto>>(row.Bytes(2));
                        } catch (const std::exception&) {
                            // A record that cannot be decoded takes the same path as an incomplete
                            // one, so both end in the one error below.
                            state->Maze = nullptr;
                        }
                        // MazeRoute relies on these parts being there, so a damaged row stops the
                        // loading here instead of failing in the middle of a later request.
                        if (!state->Maze || !state->Maze->Map || !state->Maze->RewardProgress)
                            throw DevServerDatabase::Failed("The database holds a maze that does not read (" +
                                                            row.Text(1) + ").");
                        state->Unacknowledged = static_cast<int32_t>(row.Int(3));
                        _mazes[{static_cast<int>(row.Int(0)), row.Text(1)}] = state;
                    });
}

// Expects a route that begins with "me/maze-event/". For "me/maze-event/spring/explore" the id is
// "spring" and the action "explore"; without a second slash the action is empty and the maze is
// only fetched.
ScriptedReply EconomyServerFake::MazeRoute(const RecordedRequest& request, int userId) {
    const std::string rest = request.Route().substr(std::string("me/maze-event/").size());
    const std::size_t slash = rest.find('/');
    // The id is unescaped after the split, so an escaped slash inside it is not taken for the one
    // before the action.
    const std::string id = Duvevoze::Client::Services::UnescapeDataString(rest.substr(0, slash));
    const std::string action = slash == std::string::npos ? "" : rest.substr(slash + 1);
    // This comes before the action is looked at, so even a plain fetch or an unknown action
    // creates the maze.
    MazeState& state = Maze(userId, id);
    MazeEventDto& maze = *state.Maze;
    auto& inventory = Inventory(userId);
    // A reward goes into the inventory; shards count toward the shard rewards.
    auto grant = [&](const LineItemAdjustmentDto& line) {
        const std::string key = line.CommodityKey().value_or("");
        if (key == ShardKey) {
            // One grant counts in full toward every unclaimed reward priced in shards; it is not
            // divided among them. Shards do not enter the inventory.
            for (auto& [rewardId, progress] : *maze.RewardProgress)
                if (!progress->Claimed && progress->UnlockCost && progress->UnlockCost->CommodityKey() == ShardKey)
                    progress->UnlockCostOwned += line.Quantity();
        } else {
            inventory[key] += line.Quantity();
            InventoryChanged(userId);
        }
        return Granted(line);
    };

    if (action.empty()) return MazeReply(maze, nullptr);
    if (action == "acknowledge") {
        auto data = Make<MazeAcknowledgeResponse>();
        // Reading also resets: on a new maze the first acknowledgement answers 10 and the next one
        // 0.
        data->CurrencyEarnedSinceLastAcknowledged = state.Unacknowledged;
        state.Unacknowledged = 0;
        return DataReply(data);
    }
    if (action == "explore") {
        const auto body = DecodeBody<ExploreMazeRequest>(request);
        if (!body) return ErrorReply(-14, "Error serializing data");
        const auto found = maze.Map->find(MazeUtility::GetTileCoordinateKey(body->CellPosX, body->CellPosY));
        if (found == maze.Map->end() || !found->second) return ErrorReply(-3, "Requested entity not found");
        UserMazeCellDto& cell = *found->second;
        // A cell already explored is refused here too, so a repeated request neither pays nor
        // earns twice.
        if (cell.Status != MazeCellStatus::Explorable) return ErrorReply(-2, "Parameter validation failed");
        // All checks come before the first change. With 3 coins left, the cell "2,0" at cost 4 is
        // refused and the maze stays as it was.
        if (maze.Currency < cell.Cost) return ErrorReply(15011, "Insufficient funds.");
        maze.Currency -= cell.Cost;
        cell.Status = MazeCellStatus::Explored;
        // The explored cell's hexagon neighbours, as the client's grid reads them.
        for (const auto& key : MazeUtility::GetAdjacentCoordinateKeys(*maze.Map, found->first)) {
            UserMazeCellDto& next = *maze.Map->at(key);
            // Only hidden cells change. Setting every neighbour would reopen explored ones, which
            // could then be paid for and rewarded again.
            if (next.Status == MazeCellStatus::Hidden) next.Status = MazeCellStatus::Explorable;
        }
        auto earned = MakeList<Ptr<GrantedLineItemAdjustmentDto>>();
        if (cell.Reward) earned->push_back(grant(*cell.Reward));
        return MazeReply(maze, earned);
    }
    if (action == "reward") {
        const auto body = DecodeBody<PurchaseMazeRewardRequest>(request);
        if (!body) return ErrorReply(-14, "Error serializing data");
        const auto found = maze.RewardProgress->find(body->RewardId.value_or(""));
        if (found == maze.RewardProgress->end() || !found->second) return ErrorReply(-3, "Requested entity not found");
        UserMazeRewardProgressDto& reward = *found->second;
        if (reward.Claimed) return ErrorReply(-2, "Parameter validation failed");
        const int32_t needed = reward.UnlockCost ? reward.UnlockCost->Quantity() : 0;
        // Shards are used first when there are enough of them. Otherwise the full instant price is
        // due, with no discount for shards held: an owner of 2 out of 3 pays 8 coins and keeps the
        // 2 shards.
        if (reward.UnlockCostOwned >= needed) {
            reward.UnlockCostOwned -= needed;
        } else {
            const int32_t price = reward.InstantUnlockCost ? reward.InstantUnlockCost->Quantity() : 0;
            if (maze.Currency < price) return ErrorReply(15011, "Insufficient funds.");
            maze.Currency -= price;
        }
        // Marked before the grant, so that a reward made of shards would not count toward itself.
        reward.Claimed = true;
        auto earned = MakeList<Ptr<GrantedLineItemAdjustmentDto>>();
        if (reward.Reward) earned->push_back(grant(*reward.Reward));
        return MazeReply(maze, earned);
    }
    return ErrorReply(-3, "Requested entity not found");
}

}  // namespace Dice::Testing
