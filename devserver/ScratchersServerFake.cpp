/*
 * Pays out scratcher cards from the economy fake's holdings. Handle offers a request to the second
 * version first, then answers the manifest or a redeem inside one database transaction. Both
 * answers read the table in Grants, so what is listed and what is paid agree. A turn hook hands
 * out new cards when a game ends. _lock guards the queued failures and the redeem counts; it is
 * not recursive, so Handle lets go of it before calling Redeem, which takes it again.
 */
#include "devserver/ScratchersServerFake.h"

#include "devserver/EconomyServerFake.h"
#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"
#include "records/economy/InventoryRecords.h"
#include "records/events/GachaAndScratcherRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "services/net/UriEscaping.h"

namespace Dice::Testing {

using namespace Duvevoze::Common;
using RecordModel::Make;
using RecordModel::Ptr;

namespace {

// What each winning key grants; a key listed without one loses.
const std::map<std::string, std::pair<std::string, int32_t>>& Grants() {
    static const std::map<std::string, std::pair<std::string, int32_t>> grants = {
        {ScratchersServerFake::CommonKey, {"BonusRoll", 5}},
        {ScratchersServerFake::SuperKey, {"ZizizevEdud", 2}},
    };
    return grants;
}

// Quantities keep their sign, so a debit is simply a line of -1. No lines give an empty list, not
// a null one.
Ptr<InventoryAdjustmentDto> Adjustment(const std::vector<std::pair<std::string, int32_t>>& lines) {
    auto adjustment = Make<InventoryAdjustmentDto>();
    adjustment->Adjustments = RecordModel::MakeList<Ptr<LineItemAdjustmentDto>>({});
    for (const auto& [key, quantity] : lines) {
        auto line = Make<LineItemAdjustmentDto>();
        line->SetCommodityKey(key);
        line->SetQuantity(quantity);
        adjustment->Adjustments->push_back(line);
    }
    return adjustment;
}

}  // namespace

// The games fake may be null, and then finished games bring no cards. The hook captures this
// object, which must outlive its calls.
ScratchersServerFake::ScratchersServerFake(AccountServerFake& accounts, EconomyServerFake& economy, GameServerFake* games,
                                           DevServerDatabase* database)
    : _accounts(accounts), _economy(economy), _database(database), _secondVersion(accounts, economy, games, database) {
    if (_database) DevServerDatabase::Atomically(_database, [this] { Load(); });
    if (games)
        games->AddTurnHook([this](const GameServerFake::TurnReport& report, GameServerFake::TurnOutcome& outcome) {
            if (!report.GameOver) return;
            // The house bot and seats without a positive id are passed over; the other seats get a
            // card whether they won or lost.
            for (const auto& seat : report.Seats)
                if (seat.UserId > 0 && seat.UserId != GameServerFake::HouseBotId) _economy.Credit(seat.UserId, CommonKey, 1);
            // The mover's end-of-game card shows the card won.
            outcome.GameRewards.emplace_back(CommonKey, 1);
        });
}

// The manifest and starting holdings are read, extended and set back, which keeps the entries they
// already have. The card counts are added to those already there, so this belongs in setup and
// runs once.
void ScratchersServerFake::AddToEconomy() {
    auto manifest = _economy.Manifest();
    manifest.push_back({CommonKey, "Scratchers", "Common Scratcher", "Common Scratchers"});
    manifest.push_back({SuperKey, "Scratchers", "Super Scratcher", "Super Scratchers"});
    manifest.push_back({EmptyKey, "Scratchers", "Scratcher", "Scratchers"});
    // A die whose look is drawn when it is redeemed: the store sells it beside the cards.
    manifest.push_back({MysteryDieKey, "Redeemables", "Mystery Die", "Mystery Dice"});
    _economy.SetManifest(std::move(manifest), "dev-1-scratchers");
    auto starting = _economy.StartingHoldings();
    starting[CommonKey] += 2;
    starting[EmptyKey] += 1;
    _economy.SetStartingHoldings(std::move(starting));
    // Bought with diamonds, so that the platform store's stand-in needs no
    // product of its own; the card names its size of cards and its words.
    _economy.AddStoreListing({"Scratchers5", "", 0, {{CommonKey, 5}}, std::nullopt, {{"ZizizevEdud", 5}},
                              {{"Icon", "ScratchersSmall"}, {"DisplayName", "5 Scratch Cards"}}});
    _economy.AddStoreListing({"MysteryDie", "", 0, {{MysteryDieKey, 1}}, std::nullopt, {{"ZizizevEdud", 8}}});
    _economy.AddStorefront("ScratchersStore", {"Scratchers5", "MysteryDie"});
}

// Failures queue up per route: asking for 7101 and then 7102 fails the next two requests in that
// order.
void ScratchersServerFake::FailNext(const std::string& route, int errorCode) {
    if (route.rfind("me/scratchers/v2", 0) == 0 || route.rfind("scratchers/v2/", 0) == 0)
        return _secondVersion.FailNext(route, errorCode);
    std::lock_guard<std::mutex> guard(_lock);
    // A redeem is filed under the bare prefix, so a failure asked for one key is met by the next
    // redeem of any key.
    _failures[route.rfind(RedeemPrefix, 0) == 0 ? std::string(RedeemPrefix) : route].push_back(errorCode);
}

std::optional<ScriptedReply> ScratchersServerFake::Handle(const RecordedRequest& request) {
    const std::string route = request.Route();
    const bool manifest = route == ManifestRoute;
    const bool redeem = route.rfind(RedeemPrefix, 0) == 0;
    if (auto reply = _secondVersion.Handle(request)) return reply;
    if (!manifest && !redeem) return std::nullopt;
    return DevServerDatabase::Atomically(_database, [&]() -> std::optional<ScriptedReply> {
        const auto user = _accounts.SignedInAs(request);
        if (!user) return std::nullopt;  // the account fake answers a request without a session
        {
            std::lock_guard<std::mutex> guard(_lock);
            auto& failing = _failures[manifest ? std::string(ManifestRoute) : std::string(RedeemPrefix)];
            if (!failing.empty()) {
                // The failure is used up before the method is checked, so a redeem with the wrong
                // method consumes it too.
                const int code = failing.front();
                failing.erase(failing.begin());
                return ErrorReply(code, "Scratchers failure (asked for)");
            }
        }
        if (manifest) {
            auto reply = Make<ScratcherManifestResponse>();
            reply->ScratcherInventoryAdjustments = RecordModel::MakeMap<std::string, Ptr<InventoryAdjustmentDto>>();
            for (const auto& [key, grant] : Grants()) (*reply->ScratcherInventoryAdjustments)[key] = Adjustment({grant});
            (*reply->ScratcherInventoryAdjustments)[EmptyKey] = nullptr;
            return DataReply(reply);
        }
        if (request.Method != "POST") return ErrorReply(NotHeld, "Redeem with POST");
        // The key is the rest of the route after the prefix, unescaped so that it compares equal
        // to the plain key strings.
        return Redeem(user->Id, Duvevoze::Client::Services::UnescapeDataString(route.substr(std::string(RedeemPrefix).size())));
    });
}

// Both refusals come before the first change, so the holdings stay as they were. Holding is tested
// first: an empty card the account has gives Losing, one it lacks gives NotHeld. A common card
// goes through as -1 of its key and +5 BonusRoll.
ScriptedReply ScratchersServerFake::Redeem(int userId, const std::string& key) {
    if (key.empty() || _economy.Holding(userId, key) < 1) return ErrorReply(NotHeld, "No such scratcher held");
    const auto grant = Grants().find(key);
    if (grant == Grants().end()) return ErrorReply(Losing, "That scratcher wins nothing");
    _economy.Credit(userId, key, -1);
    _economy.Credit(userId, grant->second.first, grant->second.second);
    {
        std::lock_guard<std::mutex> guard(_lock);
        // A missing entry starts at zero, so the first redeem stores 1. The row takes the full
        // count rather than a step, which keeps it equal to the number in memory.
        const int count = ++_redeems[userId];
        if (_database)
            _database->Run("INSERT OR REPLACE INTO scratchers_redeems (user_id, redeems) VALUES (?, ?)",
                           {std::int64_t{userId}, std::int64_t{count}});
    }
    auto reply = Make<RedeemScratcherResponse>();
    reply->Adjustments = Adjustment({{key, -1}, grant->second});
    return DataReply(reply);
}

// Looks up with find, so asking about an account without redeems gives 0 and adds no entry.
int ScratchersServerFake::Redeems(int userId) const {
    std::lock_guard<std::mutex> guard(_lock);
    const auto found = _redeems.find(userId);
    return found == _redeems.end() ? 0 : found->second;
}

// Needs a database, which the constructor checks before calling. The table is created first so
// that the read also works on a new database.
void ScratchersServerFake::Load() {
    _database->Run(
        "CREATE TABLE IF NOT EXISTS scratchers_redeems (user_id INTEGER PRIMARY KEY, redeems INTEGER NOT NULL)");
    std::lock_guard<std::mutex> guard(_lock);
    _redeems.clear();
    _database->Each("SELECT user_id, redeems FROM scratchers_redeems", {}, [this](const DevServerDatabase::Row& row) {
        _redeems[static_cast<int>(row.Int(0))] = static_cast<int>(row.Int(1));
    });
}

}  // namespace Dice::Testing
