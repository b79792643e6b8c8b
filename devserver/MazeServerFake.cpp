/*
 * Answers a maze event's requests from one maze per user, kept in memory and, when a database is
 * given, written through to it. Handle finds the signed-in user, hands out a failure asked for,
 * then answers the list or passes the action to MazeRoute. StateOf makes a user's maze on first
 * use, Save stores it and Load reads the stored ones at construction. The coins live in the maze
 * record; those bought in the store wait in the economy until MazeRoute next runs for that user.
 * _lock guards the states, and StateOf and Save expect their caller to hold it.
 */
#include "devserver/MazeServerFake.h"

#include <algorithm>

#include "devserver/ContentServerFake.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"
#include "devserver/ZipFixtures.h"
#include "records/economy/InventoryRecords.h"
#include "records/events/MazeRecords.h"
#include "records/events/MazeUtility.h"
#include "services/net/UriEscaping.h"

namespace Dice::Testing {

using namespace Duvevoze::Common;
using namespace Duvevoze::Zidavo::Common::Maze;
using RecordModel::Make;
using RecordModel::MakeList;
using RecordModel::MakeMap;
using RecordModel::Ptr;

struct MazeServerFake::State {
    Ptr<MazeEventDto> Maze;      // explored cells kept with their status, sent as bare keys; its coins in Currency
    int32_t Unacknowledged = 0;  // coins earned in games since the last acknowledgement
};

namespace {

constexpr const char* MazeFakeDieShard = "Maze.Paws.VanityDice.Shard";
constexpr const char* MazeFakeFrameShard = "Maze.Hedge.VanityFrame.Shard";
constexpr const char* MazeFakeFrame = "Hedge.VanityFrame";
constexpr const char* MazeFakePrizeBox = "PrizeBox.MazeDev";

Ptr<LineItemAdjustmentDto> MazeFakeLine(const std::string& key, int32_t quantity) {
    auto line = Make<LineItemAdjustmentDto>();
    line->SetCommodityKey(key);
    line->SetQuantity(quantity);
    return line;
}

struct MazeFakeCell {
    int X, Y, Cost;
    const char* Reward;
    int32_t Quantity;
    bool Hidden;
};

// The cells with a reward or a cost of their own; the others cost 3 + 2 (x + y).
const std::vector<MazeFakeCell>& MazeFakeCells() {
    // Each shard appears in three cells, one piece at a time, which is exactly the 3 that
    // MazeFakeReward asks for. The coordinates must lie inside the grid, since MazeFakeNewMaze
    // looks the cells up with at().
    static const std::vector<MazeFakeCell> cells = {
        {1, 0, 0, "BonusRoll", 3, false},
        {0, 1, 5, "Stars", 20, false},
        {2, 0, 10, MazeFakeDieShard, 1, false},
        {1, 1, 8, MazeServerFake::CoinsKey, 10, false},
        {2, 1, 12, MazeFakePrizeBox, 1, true},
        {3, 0, 15, "Scratcher.CommonScratcher", 1, false},
        {0, 3, 14, "BonusRoll", 5, false},
        {2, 2, 18, MazeFakeDieShard, 1, false},
        {3, 2, 20, MazeFakeDieShard, 1, false},
        {4, 1, 22, MazeFakeFrameShard, 1, false},
        {4, 3, 25, MazeFakeFrameShard, 1, false},
        {5, 4, 30, MazeFakeFrameShard, 1, false},
    };
    return cells;
}

Ptr<UserMazeRewardProgressDto> MazeFakeReward(const char* id, const char* name, const char* item, const char* shard,
                                              const char* instantKey, int32_t instant) {
    auto reward = Make<UserMazeRewardProgressDto>();
    reward->Id = id;
    reward->Name = name;
    reward->Reward = MazeFakeLine(item, 1);
    reward->UnlockCost = MazeFakeLine(shard, 3);
    reward->InstantUnlockCost = MazeFakeLine(instantKey, instant);
    return reward;
}

Ptr<MazeEventDto> MazeFakeNewMaze() {
    auto maze = Make<MazeEventDto>();
    maze->Id = MazeServerFake::MazeId;
    maze->Name = "Hedge Maze";
    maze->Description = "Explore the hedge maze for dice, frames and more";
    const DateTime now = DateTime::UtcNow();
    // Started a minute ago, so a new maze is running at once; the warning comes a day before the
    // end.
    maze->StartDate = now.AddSeconds(-60);
    maze->EndDate = now.AddDays(3);
    maze->WarningDate = now.AddDays(2);
    maze->Map = MakeMap<std::string, Ptr<UserMazeCellDto>>();
    for (int y = 0; y < MazeServerFake::Rows; ++y)
        for (int x = 0; x < MazeServerFake::Columns; ++x) {
            auto cell = Make<UserMazeCellDto>();
            // The cost grows with the distance from the start: cell (2, 3) costs 3 + 2 * 5 = 13.
            // From x + y = 14 on (3 + 28 = 31) it stays at 30.
            cell->Cost = std::min(30, 3 + 2 * (x + y));
            maze->Map->emplace(MazeUtility::GetTileCoordinateKey(x, y), cell);
        }
    // After the fill above, because it changes cells that have to exist. The cost here replaces
    // the computed one, so (1, 0) is free instead of 5.
    for (const MazeFakeCell& c : MazeFakeCells()) {
        auto& cell = *maze->Map->at(MazeUtility::GetTileCoordinateKey(c.X, c.Y));
        cell.Cost = c.Cost;
        cell.Reward = MazeFakeLine(c.Reward, c.Quantity);
        cell.HiddenReward = c.Hidden;
    }
    maze->StartingCellKey = "0,0";
    auto& start = *maze->Map->at("0,0");
    start.Status = MazeCellStatus::Explored;
    start.Cost = 0;
    // MazeRoute lets only Explorable cells be explored, so without these the user could make no
    // first move.
    for (const auto& key : MazeUtility::GetAdjacentCoordinateKeys(*maze->Map, "0,0"))
        maze->Map->at(key)->Status = MazeCellStatus::Explorable;
    // The key repeats the reward's Id, because a reward request is looked up by key. The instant
    // prices come from different purses: 50 of CoinsKey from the maze's Currency, 20 ZizizevEdud
    // from the economy.
    maze->RewardProgress = MakeMap<std::string, Ptr<UserMazeRewardProgressDto>>();
    (*maze->RewardProgress)["paws-die"] =
        MazeFakeReward("paws-die", "Paws Dice", MazeServerFake::DieKey, MazeFakeDieShard, MazeServerFake::CoinsKey, 50);
    (*maze->RewardProgress)["hedge-frame"] =
        MazeFakeReward("hedge-frame", "Hedge Frame", MazeFakeFrame, MazeFakeFrameShard, "ZizizevEdud", 20);
    maze->ExploreCostPerHiddenCell = 10;
    maze->CurrencyName = "Maze Coins";
    maze->CurrencyIcon = MazeServerFake::CoinsKey;
    maze->MazeIcon = "Maze";
    return maze;
}

// The maze as sent: the given cells (all when none are named), explored
// ones as bare keys, the coins held, what was granted.
ScriptedReply MazeFakeReply(const MazeEventDto& maze, int32_t coins, const std::vector<std::string>* only,
                            List<Ptr<GrantedLineItemAdjustmentDto>> earned) {
    auto sent = Make<MazeEventDto>(maze);
    sent->Currency = coins;
    // A fresh map, so that turning explored cells into null here leaves the stored maze with their
    // status.
    sent->Map = MakeMap<std::string, Ptr<UserMazeCellDto>>();
    for (const auto& [key, cell] : *maze.Map) {
        // No list sends the whole maze, an empty list sends no cells. A cell that is not explored
        // goes out as a copy.
        if (only && std::find(only->begin(), only->end(), key) == only->end()) continue;
        (*sent->Map)[key] = cell && cell->Status == MazeCellStatus::Explored ? nullptr : Make<UserMazeCellDto>(*cell);
    }
    sent->RewardProgress = MakeMap<std::string, Ptr<UserMazeRewardProgressDto>>();
    for (const auto& [id, reward] : *maze.RewardProgress) (*sent->RewardProgress)[id] = Make<UserMazeRewardProgressDto>(*reward);
    sent->EarnedRewards = std::move(earned);
    auto data = Make<MazeEventResponse>();
    data->MazeEvent = sent;
    return DataReply(data);
}

Ptr<GrantedLineItemAdjustmentDto> MazeFakeGranted(const LineItemAdjustmentDto& line) {
    auto granted = Make<GrantedLineItemAdjustmentDto>();
    granted->SetCommodityKey(line.CommodityKey());
    granted->SetQuantity(line.Quantity());
    return granted;
}

// A package whose "AssetBundle" file names one template.
ContentServerFake::Item MazeFakePackage(const char* bundle, const char* holder) {
    const auto zip = BuildZip({{std::string(holder) + ".template", holder}});
    return {bundle, {{"AssetBundle", std::string(zip.begin(), zip.end())}}, false};
}

}  // namespace

MazeServerFake::MazeServerFake(AccountServerFake& accounts, EconomyServerFake& economy, GameServerFake* games,
                               DevServerDatabase* database)
    : _accounts(accounts), _economy(economy), _database(database) {
    // Before the hook is added, so that a finished game finds the stored mazes and does not start
    // a new one over them. A record that does not read makes the constructor throw.
    if (_database) DevServerDatabase::Atomically(_database, [this] { Load(); });
    if (games)
        games->AddTurnHook([this](const GameServerFake::TurnReport& report, GameServerFake::TurnOutcome&) {
            if (!report.GameOver) return;
            for (const auto& seat : report.Seats) {
                if (seat.UserId <= 0 || seat.UserId == GameServerFake::HouseBotId) continue;
                {
                    std::lock_guard<std::mutex> guard(_lock);
                    State& state = StateOf(seat.UserId);
                    state.Unacknowledged += CoinsPerGame;
                    state.Maze->Currency += CoinsPerGame;
                    Save(seat.UserId);
                }
                MazeCurrencyObtainedEvent obtained;
                obtained.Quantity = CoinsPerGame;
                // Sent with _lock released and the coins already in the maze, so a client that
                // fetches it on this event finds them.
                _events.Send(seat.UserId, obtained);
            }
        });
}

void MazeServerFake::AddToEconomy() {
    // SetManifest is given the whole list, so the entries already there are read first and kept.
    // The store's die has to be in the economy before this call for the check below to see it.
    auto manifest = _economy.Manifest();
    manifest.push_back({CoinsKey, "Maze", "Maze Coin", "Maze Coins"});
    manifest.push_back({MazeFakeDieShard, "Maze", "Paws Dice Shard", "Paws Dice Shards"});
    manifest.push_back({MazeFakeFrameShard, "Maze", "Hedge Frame Shard", "Hedge Frame Shards"});
    // The store's die when the economy has it already (with its effect and outline bundles).
    if (std::none_of(manifest.begin(), manifest.end(), [](const EconomyServerFake::Commodity& c) { return c.Key == DieKey; }))
        manifest.push_back({DieKey, "VanityDice", "Paws", "Paws"});
    manifest.push_back({MazeFakeFrame, "VanityFrames", "Hedge", "Hedge"});
    manifest.push_back({MazeFakePrizeBox, "PrizeBoxes", "Maze Prize Box", "Maze Prize Boxes"});
    _economy.SetManifest(std::move(manifest), "dev-1-maze");
    // Bought with diamonds, so that the platform store's stand-in needs no product of its own.
    _economy.AddStoreListing({"MazeCoins25", "", 0, {{CoinsKey, 25}}, std::nullopt, {{"ZizizevEdud", 10}}, {{"Icon", "MazeSmall"}}});
    _economy.AddStoreListing({"MazeCoins100", "", 0, {{CoinsKey, 100}}, std::nullopt, {{"ZizizevEdud", 30}}, {{"Icon", "MazeLarge"}}});
    _economy.AddStorefront(StoreName, {"MazeCoins25", "MazeCoins100"});
    _economy.SetStorefrontEndDate(StoreName, DateTime::UtcNow().AddDays(3));
}

void MazeServerFake::AddContent(ContentServerFake& content) {
    content.AddItem(MazeFakePackage("maze", "MazeAssetsManager"));
    content.AddItem(MazeFakePackage("maze_pervasive", "MazePervasiveAssetsManager"));
    content.AddItem(MazeFakePackage("maze_store", "MazeStoreAssetsManager"));
    // The coins' own pictures, as a community currency has them: the client
    // takes the maze's currency as loaded once it has them, and only then
    // opens the maze coins' store from a link.
    ContentServerFake::Item icons;
    icons.Name = std::string("InlineIcons>") + CoinsKey;
    for (const char* icon : {"flat_icon_xs.png", "flat_icon_s.png", "flat_icon_m.png", "flat_icon_l.png", "flat_icon_xl.png"}) {
        const Bytes png = ContentServerFake::ThumbnailPicture(icon);
        icons.Files.emplace_back(icon, std::string(png.begin(), png.end()));
    }
    content.AddItem(std::move(icons));
}

void MazeServerFake::UseServerEvents(ServerEvents events) {
    std::lock_guard<std::mutex> guard(_lock);
    _events = events;
}

void MazeServerFake::SetHidden(bool hidden) {
    std::lock_guard<std::mutex> guard(_lock);
    _hidden = hidden;
}

void MazeServerFake::FailNext(const std::string& action, int errorCode) {
    std::lock_guard<std::mutex> guard(_lock);
    // Codes queue per action and each request takes one: two calls for "explore" fail the next two
    // explorations and the third goes through. The action is the part of the route after the
    // maze's id, empty for fetching the maze, and ListRoute for the list.
    _failures[action].push_back(errorCode);
}

void MazeServerFake::SetCoins(int userId, int32_t coins) {
    DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::mutex> guard(_lock);
        StateOf(userId).Maze->Currency = coins;
        Save(userId);
    });
}

int MazeServerFake::Unacknowledged(int userId) const {
    std::lock_guard<std::mutex> guard(_lock);
    // Looked up with find, since StateOf would make and save a maze for a user who has none.
    const auto found = _states.find(userId);
    return found == _states.end() ? 0 : found->second->Unacknowledged;
}

std::optional<ScriptedReply> MazeServerFake::Handle(const RecordedRequest& request) {
    const std::string route = request.Route();
    const bool list = route == ListRoute;
    const bool maze = route.rfind(MazeRoutePrefix, 0) == 0;
    if (!list && !maze) return std::nullopt;
    return DevServerDatabase::Atomically(_database, [&]() -> std::optional<ScriptedReply> {
        const auto user = _accounts.SignedInAs(request);
        if (!user) return std::nullopt;  // the account fake answers a request without a session
        std::string action = ListRoute;
        std::string id;
        if (maze) {
            const std::string rest = route.substr(std::string(MazeRoutePrefix).size());
            // With the prefix taken off, "a/explore" gives the id "a" and the action "explore",
            // and a bare "a" gives an empty action. Splitting comes before unescaping, so an
            // escaped slash inside the id does not end it.
            const std::size_t slash = rest.find('/');
            id = Duvevoze::Client::Services::UnescapeDataString(rest.substr(0, slash));
            action = slash == std::string::npos ? "" : rest.substr(slash + 1);
        }
        {
            std::lock_guard<std::mutex> guard(_lock);
            // Checked before the id and the action are, so a failure asked for changes neither
            // coins nor cells. The lock is let go again after it because MazeRoute takes it
            // itself.
            if (auto& failing = _failures[action]; !failing.empty()) {
                const int code = failing.front();
                failing.erase(failing.begin());
                return ErrorReply(code, "Maze failure (asked for)");
            }
        }
        if (list) {
            auto reply = Make<MazeEventDetailsResponse>();
            auto entry = Make<MazeEventDetailsDto>();
            std::lock_guard<std::mutex> guard(_lock);
            const MazeEventDto& record = *StateOf(user->Id).Maze;
            entry->Id = record.Id;
            entry->Name = record.Name;
            entry->Description = record.Description;
            entry->EndDate = record.EndDate;
            entry->WarningDate = record.WarningDate;
            // Hiding clears only this flag: the maze stays in the list and its routes still
            // answer.
            entry->ShowMainMenuEntry = !_hidden;
            reply->MazeEvents->push_back(entry);
            return DataReply(reply);
        }
        if (id != MazeId) return ErrorReply(-3, "Requested entity not found");
        return MazeRoute(request, user->Id, action);
    });
}

// Call with _lock held. The new state is in the map and complete before Save, which looks it up
// there again. Saving at once keeps the dates of a maze that has only been looked at.
MazeServerFake::State& MazeServerFake::StateOf(int userId) {
    auto& state = _states[userId];
    if (!state) {
        state = std::make_shared<State>();
        state->Maze = MazeFakeNewMaze();
        state->Maze->Currency = StartingCoins;
        Save(userId);
    }
    return *state;
}

ScriptedReply MazeServerFake::MazeRoute(const RecordedRequest& request, int userId, const std::string& action) {
    std::lock_guard<std::mutex> guard(_lock);
    State& state = StateOf(userId);
    MazeEventDto& maze = *state.Maze;
    // Coins bought in the store (credited to the economy) move into the maze.
    if (const int32_t bought = _economy.Holding(userId, CoinsKey); bought > 0 && !_economy.Debit(userId, CoinsKey, bought)) {
        // Added only once Debit has succeeded (it returns an error code when it refuses), so the
        // coins are not in both places. With 40 in the maze, 25 bought give 65. This runs before
        // the action is looked at, even one that is then refused.
        maze.Currency += bought;
        Save(userId);
    }
    const auto coins = [&] { return maze.Currency; };
    // A reward goes into the economy; a shard counts toward its reward.
    const auto grant = [&](const LineItemAdjustmentDto& line) {
        const std::string key = line.CommodityKey().value_or("");
        bool shard = false;
        // A shard raises the count of an unclaimed reward that asks for it and does not reach the
        // economy; when that reward is claimed already, the shard is credited there like other
        // items. Coins go to the maze's own balance.
        for (auto& [rewardId, progress] : *maze.RewardProgress)
            if (!progress->Claimed && progress->UnlockCost && progress->UnlockCost->CommodityKey() == key) {
                progress->UnlockCostOwned += line.Quantity();
                shard = true;
            }
        if (key == CoinsKey) maze.Currency += line.Quantity();
        else if (!shard) _economy.Credit(userId, key, line.Quantity());
        return MazeFakeGranted(line);
    };

    // Before the method checks, so fetching the maze works with whatever method is used.
    if (action.empty()) return MazeFakeReply(maze, coins(), nullptr, nullptr);
    if (action == "acknowledge") {
        if (request.Method != "PUT") return ErrorReply(-2, "Parameter validation failed");
        auto data = Make<MazeAcknowledgeResponse>();
        // Read out before it is cleared, so a second acknowledgement in a row reports 0. The coins
        // themselves were added to Currency when the game ended.
        data->CurrencyEarnedSinceLastAcknowledged = state.Unacknowledged;
        state.Unacknowledged = 0;
        Save(userId);
        return DataReply(data);
    }
    if (request.Method != "POST") return ErrorReply(-2, "Parameter validation failed");
    if (action == "explore") {
        const auto body = DecodeBody<ExploreMazeRequest>(request);
        if (!body) return ErrorReply(-14, "Error serializing data");
        const std::string key = MazeUtility::GetTileCoordinateKey(body->CellPosX, body->CellPosY);
        const auto found = maze.Map->find(key);
        if (found == maze.Map->end() || !found->second) return ErrorReply(-3, "Requested entity not found");
        UserMazeCellDto& cell = *found->second;
        // Refuses hidden and already explored cells alike, so a cell is paid for and rewarded
        // once.
        if (cell.Status != MazeCellStatus::Explorable) return ErrorReply(-2, "Parameter validation failed");
        // The last of the checks, so a refusal leaves the cell and its cost untouched. Having
        // exactly the cost is enough: 5 coins open a cell that costs 5.
        if (maze.Currency < cell.Cost) return ErrorReply(15011, "Insufficient funds.");
        maze.Currency -= cell.Cost;
        cell.Status = MazeCellStatus::Explored;
        std::vector<std::string> changed{key};
        // The reply carries only the cells this move changed: the explored one and the neighbours
        // that went from Hidden to Explorable. Those already explored, such as the start, keep
        // their status.
        for (const auto& next : MazeUtility::GetAdjacentCoordinateKeys(*maze.Map, key)) {
            UserMazeCellDto& neighbour = *maze.Map->at(next);
            if (neighbour.Status != MazeCellStatus::Hidden) continue;
            neighbour.Status = MazeCellStatus::Explorable;
            changed.push_back(next);
        }
        auto earned = MakeList<Ptr<GrantedLineItemAdjustmentDto>>();
        // After the cost is taken, so the balance in the reply has both: cell (1, 1) costs 8 and
        // gives 10 coins, turning 20 into 22.
        if (cell.Reward) earned->push_back(grant(*cell.Reward));
        Save(userId);
        return MazeFakeReply(maze, coins(), &changed, earned);
    }
    if (action == "reward") {
        const auto body = DecodeBody<PurchaseMazeRewardRequest>(request);
        if (!body) return ErrorReply(-14, "Error serializing data");
        const auto found = maze.RewardProgress->find(body->RewardId.value_or(""));
        if (found == maze.RewardProgress->end() || !found->second) return ErrorReply(-3, "Requested entity not found");
        UserMazeRewardProgressDto& reward = *found->second;
        if (reward.Claimed) return ErrorReply(-2, "Parameter validation failed");
        const int32_t needed = reward.UnlockCost ? reward.UnlockCost->Quantity() : 0;
        // Enough shards win over the instant price: with 3 of 3 the count goes to 0 and no
        // currency is taken. With 2 of 3 the full instant price is due and the 2 shards stay.
        if (reward.UnlockCostOwned >= needed) {
            reward.UnlockCostOwned -= needed;
        } else if (reward.InstantUnlockCost) {
            const std::string key = reward.InstantUnlockCost->CommodityKey().value_or("");
            const int32_t price = reward.InstantUnlockCost->Quantity();
            if (key == CoinsKey) {
                if (maze.Currency < price) return ErrorReply(15011, "Insufficient funds.");
                maze.Currency -= price;
            } else if (const auto refused = _economy.Debit(userId, key, price)) {
                return ErrorReply(*refused, "Insufficient funds.");
            }
        }
        reward.Claimed = true;
        auto earned = MakeList<Ptr<GrantedLineItemAdjustmentDto>>();
        if (reward.Reward) earned->push_back(grant(*reward.Reward));
        Save(userId);
        // Empty, not null: no cell changed, and null would send the whole maze.
        const std::vector<std::string> none;
        return MazeFakeReply(maze, coins(), &none, earned);
    }
    return ErrorReply(-3, "Requested entity not found");
}

// Call with _lock held and after the change. The row is written whole, with the coins inside the
// maze record and the unacknowledged count in its own column. Explored cells keep their status
// here, unlike in a reply.
void MazeServerFake::Save(int userId) {
    if (!_database) return;
    const auto found = _states.find(userId);
    if (found == _states.end()) return;
    const auto bytes = FakeCodec().Serialize(found->second->Maze);
    _database->Run("INSERT OR REPLACE INTO mazes (user_id, maze_id, record, unacknowledged) VALUES (?, ?, ?, ?)",
                   {std::int64_t{userId}, std::string(MazeId), DevServerDatabase::Blob(bytes.begin(), bytes.end()),
                    std::int64_t{found->second->Unacknowledged}});
}

void MazeServerFake::Load() {
    std::lock_guard<std::mutex> guard(_lock);
    _states.clear();
    _database->Each("SELECT user_id, maze_id, record, unacknowledged FROM mazes WHERE maze_id = ?", {std::string(MazeId)},
                    [this](const DevServerDatabase::Row& row) {
                        auto state = std::make_shared<State>();
                        try {
                            state->Maze = FakeCodec().Deserialize<Ptr<MazeEventDto>>(row.Bytes(2));
                        } catch (const std::exception&) {
                            // An exception and a record lacking its map or rewards end in the same
                            // error below. MazeRoute follows both pointers without a check of its
                            // own, so such a maze must not get into _states.
                            state->Maze = nullptr;
                        }
                        if (!state->Maze || !state->Maze->Map || !state->Maze->RewardProgress)
                            throw DevServerDatabase::Failed("The database holds a maze that does not read (" + row.Text(1) + ").");
                        state->Unacknowledged = static_cast<int32_t>(row.Int(3));
                        _states[static_cast<int>(row.Int(0))] = state;
                    });
}

}  // namespace Dice::Testing
