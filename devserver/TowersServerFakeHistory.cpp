// The towers fake's season history ("me/dms/history/{season}") and its
// expiring tower (the console's "towers expire N").
#include "devserver/TowersServerFake.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <utility>

#include "devserver/FakeCodec.h"
#include "devserver/GameServerFake.h"
#include "records/competition/LeaderboardRecords.h"
#include "records/competition/TowerRecords.h"
#include "records/rewards/RewardRecords.h"
#include "services/net/UriEscaping.h"

namespace Dice::Testing {

using Duvevoze::Common::DateTime;
using Duvevoze::Zidavo::Common::DefeatedMasterModel;
using Duvevoze::Zidavo::Common::DefeatedMastersResponse;
using Duvevoze::Zidavo::Common::MasterChallengeStatus;
using Duvevoze::Zidavo::Common::TowerStatusModel;
using RecordModel::Make;
using RecordModel::Ptr;

namespace {

// The history compares its season with this key exactly, as the boards do; a different season gets
// an empty reply rather than an error.
constexpr const char* TowersHistorySeasonKey = "dms-season-1";
constexpr int32_t TowersHistoryDefaultPage = 10;
constexpr const char* TowersBoardPrefix = "dms/seasons/";

// A whole number of the query, or none (absent, empty or not a number).
std::optional<int64_t> TowersBoardNumber(const RecordedRequest& request, const std::string& key) {
    const auto text = request.QueryValue(key);
    // More than 18 characters are refused because 18 digits always fit an int64_t, so the stoll
    // below cannot overflow and throw.
    if (!text || text->empty() || text->size() > 18) return std::nullopt;
    const bool negative = (*text)[0] == '-';
    // A leading minus is allowed but needs a digit after it: "-5" parses, while "-", "+5" and "5a"
    // give none.
    if (text->find_first_not_of("0123456789", negative ? 1 : 0) != std::string::npos || text->size() == (negative ? 1u : 0u))
        return std::nullopt;
    return std::stoll(*text);
}

// The season of a board's route, unescaped, with what follows it.
std::pair<std::string, std::string> TowersBoardParts(const std::string& route) {
    // The route must already start with TowersBoardPrefix, which IsSeasonBoardRoute checks; substr
    // throws on a route shorter than the prefix.
    const std::string rest = route.substr(std::string(TowersBoardPrefix).size());
    const auto slash = rest.find('/');
    if (slash == std::string::npos) return {};
    // The split comes before the unescaping, so an escaped slash stays inside the season.
    // "dms/seasons/dms-season-1/buddies/leaderboard" gives "dms-season-1" and
    // "/buddies/leaderboard".
    return {Duvevoze::Client::Services::UnescapeDataString(rest.substr(0, slash)), rest.substr(slash)};
}

}  // namespace

ScriptedReply TowersServerFake::History(const RecordedRequest& request, int userId) {
    // The caller must have matched the "me/dms/history/" prefix; what follows it is taken as the
    // season without unescaping.
    const std::string season = request.Route().substr(std::string("me/dms/history/").size());
    auto page = Make<DefeatedMastersResponse>();
    page->DefeatedMasters = RecordModel::MakeList<Ptr<DefeatedMasterModel>>({});
    // Another season's history (or none named) is an empty page.
    if (season != TowersHistorySeasonKey || request.QueryValue("seasonId").value_or(season) != season) return DataReply(page);
    // Only one to three digits replace the default, which keeps stoi in range: "999" is used,
    // "1000" or "-1" leaves 10, and "0" gives an empty page.
    int32_t size = TowersHistoryDefaultPage;
    if (const auto asked = request.QueryValue("pageSize"); asked && !asked->empty() && asked->size() < 4 &&
                                                           asked->find_first_not_of("0123456789") == std::string::npos)
        size = std::stoi(*asked);
    // The masters beaten in the open tower, the latest first, each as its game ended.
    const Standing standing = StandingOf(userId, OpenTower);
    const auto tower = Definition(OpenTower);
    // Defeats is in the order beaten, so walking it backwards gives the latest first. The limit
    // counts the entries added, so a skipped defeat takes no place on the page.
    for (auto it = standing.Defeats.rbegin(); it != standing.Defeats.rend() && static_cast<int32_t>(page->DefeatedMasters->size()) < size;
         ++it) {
        // The stored indices are checked against the tower's present definition before they index
        // its lists; a defeat that no longer fits is left out.
        if (it->TierIndex < 0 || it->TierIndex >= static_cast<int32_t>(tower->Tiers->size())) continue;
        const auto& challenges = *(*tower->Tiers)[static_cast<size_t>(it->TierIndex)]->MasterChallenges;
        if (it->MasterIndex < 0 || it->MasterIndex >= static_cast<int32_t>(challenges.size())) continue;
        auto defeat = Make<DefeatedMasterModel>();
        defeat->Master = challenges[static_cast<size_t>(it->MasterIndex)]->Master;
        defeat->Date = DateTime(it->When, Duvevoze::Common::DateTimeKind::Utc);
        defeat->PlayerScore = it->PlayerScore;
        defeat->MasterScore = it->MasterScore;
        auto reward = Make<Duvevoze::Common::RewardModel>();
        reward->SetCommodityKey(std::string(CostKey));
        // The prize comes from the defeat's own record, not from MasterReward, so an old win shows
        // what was noted for it.
        reward->SetQuantity(it->Prize);
        defeat->Rewards = RecordModel::MakeList<Ptr<Duvevoze::Common::RewardModel>>({reward});
        page->DefeatedMasters->push_back(defeat);
    }
    return DataReply(page);
}

bool TowersServerFake::IsSeasonBoardRoute(const std::string& route) {
    // This prefix test must come first, since TowersBoardParts relies on it. The season's name is
    // not judged here: SeasonBoard answers an unknown one with an empty board.
    if (route.rfind(TowersBoardPrefix, 0) != 0) return false;
    const auto [season, tail] = TowersBoardParts(route);
    return !season.empty() && (tail == "/leaderboard" || tail == "/buddies/leaderboard");
}

bool TowersServerFake::IsBuddiesBoardRoute(const std::string& route) {
    return IsSeasonBoardRoute(route) && TowersBoardParts(route).second == "/buddies/leaderboard";
}

void TowersServerFake::SetBuddies(std::function<std::vector<int>(int userId)> buddiesOf) {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _buddiesOf = std::move(buddiesOf);
}

void TowersServerFake::SetTurnAchievements(TurnAchievements achievements) {
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _turnAchievements = std::move(achievements);
}

// Counts from the player's position in the climb, not from Defeats, so the number falls if the
// position moves back. With tiers of 3, 4 and 5 masters, TierIndex 1 and MasterIndex 2 give 3 + 2
// = 5.
int32_t TowersServerFake::MastersDefeated(int userId) const {
    const Standing standing = StandingOf(userId, OpenTower);
    const auto tower = Definition(OpenTower);
    int32_t beaten = 0;
    // The second bound keeps a TierIndex beyond the last tier from reading past the list.
    for (int32_t t = 0; t < standing.TierIndex && t < static_cast<int32_t>(tower->Tiers->size()); ++t)
        beaten += static_cast<int32_t>((*tower->Tiers)[static_cast<size_t>(t)]->MasterChallenges->size());
    return beaten + standing.MasterIndex;
}

// A null `buddies` asks for the season's paged board; a list, even an empty one, asks for the
// buddies' board. Rows are gathered, sorted, and only then given ranks. _standings is read here
// without locking, so the caller must hold _lock.
ScriptedReply TowersServerFake::SeasonBoard(const RecordedRequest& request, int userId, const std::vector<int>* buddies) {
    using Duvevoze::Common::BuddiesLeaderboardResponse;
    using Duvevoze::Zidavo::Common::DiceUserInfo;
    using Duvevoze::Common::LeaderboardEntry;
    using Duvevoze::Common::LeaderboardResponse;
    using Duvevoze::Common::PlayerEntry;
    struct Row {
        int Id;
        std::string Name;
        int64_t Masters;
    };
    // The season in the route and the optional "seasonKey" must both match; otherwise no rows are
    // gathered.
    const bool thisSeason = TowersBoardParts(request.Route()).first == TowersHistorySeasonKey &&
                            request.QueryValue("seasonKey").value_or(TowersHistorySeasonKey) == TowersHistorySeasonKey;
    std::vector<Row> rows;
    // Ignores an id already on the board, since the asking player usually turns up again in
    // _standings or may be among the buddies.
    const auto add = [&](int id) {
        if (std::any_of(rows.begin(), rows.end(), [id](const Row& row) { return row.Id == id; })) return;
        const auto account = _accounts.Find(id);
        std::string name = account ? account->Name : "Player " + std::to_string(id);
        if (!account && id == GameServerFake::HouseBotId) name = GameServerFake::HouseBotName;
        rows.push_back({id, std::move(name), MastersDefeated(id)});
    };
    if (thisSeason) {
        // The asking player goes in first, which with the stable sort below puts it ahead of
        // everyone it ties with.
        add(userId);
        if (buddies) {
            for (int id : *buddies) add(id);
        } else {
            // _standings is keyed by account and tower, so the filter keeps those with only an
            // expired tower's standing off the board.
            for (const auto& [key, standing] : _standings)
                if (key.second == OpenTower) add(key.first);
            // The house's rows skip `add`, as their count is made up here: i = 1 gives id -2001
            // and 3 * (3 + 1 - 1) = 9 masters, then 6 and 3.
            for (int i = 1; i <= HouseClimbers; ++i)
                rows.push_back({-2000 - i, "House Climber " + std::to_string(i), 3 * (HouseClimbers + 1 - i)});
        }
    }
    // Most masters first; a tie keeps the player before the house.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Masters > b.Masters; });
    // Ranks start at 1 and follow the row's place, so tied players get different ranks. `start`
    // must be at least 1, because rank - 1 is the index; a start past the last row gives an empty
    // list.
    const auto entries = [&](int64_t start, int64_t size) {
        auto list = RecordModel::MakeList<Ptr<LeaderboardEntry<DiceUserInfo>>>({});
        for (int64_t rank = start; rank < start + size && rank <= static_cast<int64_t>(rows.size()); ++rank) {
            const Row& row = rows[static_cast<std::size_t>(rank - 1)];
            auto entry = Make<LeaderboardEntry<DiceUserInfo>>();
            entry->UserId = row.Id;
            entry->Rank = rank;
            entry->Score = row.Masters;
            entry->Player = Make<DiceUserInfo>();
            entry->Player->UserId = row.Id;
            entry->Player->Name = row.Name;
            entry->Player->StarLevel = 1;
            list->push_back(entry);
        }
        return list;
    };
    // The buddies' board is returned whole; "start", "pageSize" and "aroundUser" have no effect on
    // it.
    if (buddies) {
        auto board = Make<BuddiesLeaderboardResponse<DiceUserInfo>>();
        board->Leaderboard = entries(1, static_cast<int64_t>(rows.size()));
        board->InviteList = RecordModel::MakeList<Ptr<PlayerEntry>>({});
        return DataReply(board);
    }
    // Out-of-range sizes are brought to the nearest limit rather than refused: 0 becomes 1 and 500
    // becomes 100. Without a usable number the page holds 20.
    const int64_t pageSize = std::clamp<int64_t>(TowersBoardNumber(request, "pageSize").value_or(20), 1, 100);
    int64_t start = TowersBoardNumber(request, "start").value_or(1);
    // A user found on the board overrides "start". At index 30 with a page of 20 the page starts
    // at 30 + 1 - 10 = 21, so rank 31 sits mid-page; near the top it starts at 1. A user not on
    // the board leaves "start" as asked.
    if (const auto around = TowersBoardNumber(request, "aroundUser"))
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Id == *around) start = std::max<int64_t>(1, static_cast<int64_t>(i) + 1 - pageSize / 2);
    // Must precede the call to `entries`, where a start of 0 would index before the first row.
    if (start < 1) return ErrorReply(-2, "start must be 1 or more");
    auto board = Make<LeaderboardResponse<DiceUserInfo>>();
    // Counts the whole board, not the page, so a client can tell whether more rows follow.
    board->TotalEntries = static_cast<int64_t>(rows.size());
    board->Leaderboard = entries(start, pageSize);
    return DataReply(board);
}

std::string TowersServerFake::Command(const std::string& arguments) {
    std::istringstream words(arguments);
    std::string verb, tower, more;
    // Exactly two words are accepted, and a third brings back the usage text with nothing changed.
    if (!(words >> verb >> tower) || (words >> more) || verb != "expire" || (tower != OpenTower && tower != ExpiredTower))
        return std::string("towers: usage: ") + Usage + " (N is " + OpenTower + " or " + ExpiredTower + ")";
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _expiring.insert(tower);
    // Forgets which accounts had reset this tower, so a repeated command expires it again for them
    // too.
    std::erase_if(_expiryCleared, [&](const auto& entry) { return entry.second == tower; });
    return "towers: tower " + tower + "'s challenge has expired for every player";
}

bool TowersServerFake::IsExpiring(int userId, const std::string& towerId) const {
    // The expiry is one mark per tower, with the accounts that have left it behind listed apart;
    // an account with no standing yet is therefore covered as well.
    return _expiring.count(towerId) > 0 && _expiryCleared.count({userId, towerId}) == 0;
}

// Alters only the status passed in, not the account's standing. The price set is ExpiringCost
// (20), not the ExpirationCost (2) of the header's other constant.
void TowersServerFake::ApplyExpiry(int userId, const std::string& towerId, TowerStatusModel& status) const {
    if (!IsExpiring(userId, towerId)) return;
    status.MasterChallengeStatus = MasterChallengeStatus::Expired;
    status.ExpirationCost = ExpiringCost;
    status.ExpirationCostKey = std::string(CostKey);
}

}  // namespace Dice::Testing
