// The towers fake's season history ("me/dms/history/{season}") and its
// expiring tower (the console's "towers expire N").
#include "devserver/TowersServerFake.h"

#include <sstream>

#include "devserver/FakeCodec.h"
#include "records/competition/TowerRecords.h"
#include "records/rewards/RewardRecords.h"

namespace Dice::Testing {

using Duvevoze::Common::DateTime;
using Duvevoze::Zidavo::Common::DefeatedMasterModel;
using Duvevoze::Zidavo::Common::DefeatedMastersResponse;
using Duvevoze::Zidavo::Common::MasterChallengeStatus;
using Duvevoze::Zidavo::Common::TowerStatusModel;
using RecordModel::Make;
using RecordModel::Ptr;

namespace {

constexpr const char* TowersHistorySeasonKey = "dms-season-1";
constexpr int32_t TowersHistoryDefaultPage = 10;

}  // namespace

ScriptedReply TowersServerFake::History(const RecordedRequest& request, int userId) {
    const std::string season = request.Route().substr(std::string("me/dms/history/").size());
    auto page = Make<DefeatedMastersResponse>();
    page->DefeatedMasters = RecordModel::MakeList<Ptr<DefeatedMasterModel>>({});
    // Another season's history (or none named) is an empty page.
    if (season != TowersHistorySeasonKey || request.QueryValue("seasonId").value_or(season) != season) return DataReply(page);
    int32_t size = TowersHistoryDefaultPage;
    if (const auto asked = request.QueryValue("pageSize"); asked && !asked->empty() && asked->size() < 4 &&
                                                           asked->find_first_not_of("0123456789") == std::string::npos)
        size = std::stoi(*asked);
    // The masters below the player's place in the open tower, the latest beaten first.
    const Standing standing = StandingOf(userId, OpenTower);
    const auto tower = Definition(OpenTower);
    std::vector<Ptr<DefeatedMasterModel>> beaten;
    for (int32_t t = 0; t <= standing.TierIndex && t < static_cast<int32_t>(tower->Tiers->size()); ++t) {
        const auto& challenges = *(*tower->Tiers)[static_cast<size_t>(t)]->MasterChallenges;
        const int32_t below = t < standing.TierIndex ? static_cast<int32_t>(challenges.size()) : standing.MasterIndex;
        for (int32_t m = 0; m < below && m < static_cast<int32_t>(challenges.size()); ++m) {
            const auto& challenge = challenges[static_cast<size_t>(m)];
            auto defeat = Make<DefeatedMasterModel>();
            defeat->Master = challenge->Master;
            defeat->MasterScore = challenge->MinScore;
            defeat->PlayerScore = challenge->MaxScore + 1;
            auto reward = Make<Duvevoze::Common::RewardModel>();
            reward->SetCommodityKey(std::string(CostKey));
            reward->SetQuantity(MasterReward);
            defeat->Rewards = RecordModel::MakeList<Ptr<Duvevoze::Common::RewardModel>>({reward});
            beaten.push_back(defeat);
        }
    }
    const DateTime now = DateTime::UtcNow();
    for (auto it = beaten.rbegin(); it != beaten.rend() && static_cast<int32_t>(page->DefeatedMasters->size()) < size; ++it) {
        (*it)->Date = now.AddMinutes(-static_cast<double>(page->DefeatedMasters->size()));
        page->DefeatedMasters->push_back(*it);
    }
    return DataReply(page);
}

std::string TowersServerFake::Command(const std::string& arguments) {
    std::istringstream words(arguments);
    std::string verb, tower, more;
    if (!(words >> verb >> tower) || (words >> more) || verb != "expire" || (tower != OpenTower && tower != ExpiredTower))
        return std::string("towers: usage: ") + Usage + " (N is " + OpenTower + " or " + ExpiredTower + ")";
    std::lock_guard<std::recursive_mutex> guard(_lock);
    _expiring.insert(tower);
    std::erase_if(_expiryCleared, [&](const auto& entry) { return entry.second == tower; });
    return "towers: tower " + tower + "'s challenge has expired for every player";
}

bool TowersServerFake::IsExpiring(int userId, const std::string& towerId) const {
    return _expiring.count(towerId) > 0 && _expiryCleared.count({userId, towerId}) == 0;
}

void TowersServerFake::ApplyExpiry(int userId, const std::string& towerId, TowerStatusModel& status) const {
    if (!IsExpiring(userId, towerId)) return;
    status.MasterChallengeStatus = MasterChallengeStatus::Expired;
    status.ExpirationCost = ExpiringCost;
    status.ExpirationCostKey = std::string(CostKey);
}

}  // namespace Dice::Testing
