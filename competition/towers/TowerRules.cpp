/*
 * Answers questions about a tower from its record and the approximate server time, keeping no
 * tower state between calls. The timed-chest answers pass through RunningSchedule, which applies
 * the index from GetRewardCycle to the same date-ordered list that index was counted in. The rest
 * are small readers: position lookup, tier comparison, skin properties and local time.
 */
#include "competition/towers/TowerRules.h"

#include <algorithm>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "competition/CompetitionSupport.h"
#include "core/time/DateTimeExtensions.h"
#include "gameplay/ports/ServerClock.h"
#include "services/economy/CommodityStringHelper.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client::DiceMasters {

using Duvevoze::Common::DateTime;
using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Client::Services::CommodityStringHelper;

namespace {

DateTime Now() { return Zidavo::Client::ApproximateServerTime(); }

// An absent list counts as empty. The signed result lets it be compared with record positions,
// which may be negative.
template <class Container>
int32_t Count(const Container& c) {
    return c ? static_cast<int32_t>(c->size()) : 0;
}

// The schedules in the order of their end dates, an undated one counting as
// the latest; equal dates keep the order received.
std::vector<std::shared_ptr<TimedChestRewardModel>> InDateOrder(const TowerModel& tower) {
    std::vector<std::shared_ptr<TimedChestRewardModel>> schedules;
    if (!tower.DynamicChestRewards) return schedules;
    schedules.assign(tower.DynamicChestRewards->begin(), tower.DynamicChestRewards->end());
    // Null entries sort with the undated ones. Schedules received as ending on day 3, undated and
    // ending on day 1 come out as day 1, day 3, undated.
    std::stable_sort(schedules.begin(), schedules.end(), [](const auto& a, const auto& b) {
        const DateTime last = DateTime::MaxValue();
        const DateTime da = a && a->ValidUntil ? *a->ValidUntil : last;
        const DateTime db = b && b->ValidUntil ? *b->ValidUntil : last;
        return da < db;
    });
    return schedules;
}

}  // namespace

bool TowerInfoModelExtensions::IsActive(const TowerInfoModel& tower) {
    if (!tower.Status) return false;
    // The challenge's status outranks the date: one in progress keeps the tower active even past
    // its end date, and an expired one makes it inactive even before. Only other statuses reach
    // the date test.
    switch (tower.Status->MasterChallengeStatus) {
        case MasterChallengeStatus::Expired: return false;
        case MasterChallengeStatus::InProgress: return true;
        default: break;
    }
    if (!tower.Tower || !tower.Tower->EndDate) return true;
    return !(Now() > *tower.Tower->EndDate);
}

bool TowerInfoModelExtensions::CanPlay(const TowerInfoModel* tower) {
    if (!tower || !tower->Status) return false;
    if (tower->Status->NeverPlayed) return true;
    if (!tower->Status->EntryStartTime) return true;
    // A start time equal to now is not yet playable; it has to lie in the past.
    return *tower->Status->EntryStartTime < Now();
}

int32_t TowerInfoModelExtensions::GetMinScore(const TowerInfoModel& tower) {
    if (!tower.Tower || Count(tower.Tower->Tiers) == 0) return 0;
    // The first master of the first tier is taken without a search, so this is the lowest score
    // only if tiers and masters are listed from the bottom up. GetMaxScore relies on the same
    // order from the other end.
    const auto& tier = tower.Tower->Tiers->front();
    if (!tier || Count(tier->MasterChallenges) == 0 || !tier->MasterChallenges->front()) return 0;
    return tier->MasterChallenges->front()->MinScore;
}

int32_t TowerInfoModelExtensions::GetMaxScore(const TowerInfoModel& tower) {
    if (!tower.Tower || Count(tower.Tower->Tiers) == 0) return 0;
    const auto& tier = tower.Tower->Tiers->back();
    if (!tier || Count(tier->MasterChallenges) == 0 || !tier->MasterChallenges->back()) return 0;
    return tier->MasterChallenges->back()->MaxScore;
}

int32_t TowerInfoModelExtensions::GetRewardCycle(const TowerInfoModel& tower) {
    if (!tower.Tower || !tower.Tower->DynamicChestRewards) return 0;
    const auto schedules = InDateOrder(*tower.Tower);
    const DateTime now = Now();
    for (size_t i = 0; i < schedules.size(); ++i) {
        const auto& schedule = schedules[i];
        // A schedule ending exactly now still runs. Null and undated entries never end, but they
        // sort last and so are reached only after every dated one is over. With ends yesterday,
        // tomorrow and undated, the result is 1.
        if (!schedule || !schedule->ValidUntil || !(*schedule->ValidUntil < now)) return static_cast<int32_t>(i);
    }
    // A list that is present but empty also ends here, unlike an absent one, which gave 0 above.
    return -1;
}

bool TowerInfoModelExtensions::HasDynamicRewards(const TowerModel& tower) { return Count(tower.DynamicChestRewards) > 0; }

bool TowerInfoModelExtensions::HasDynamicRewards(const TowerInfoModel& tower) {
    return tower.Tower && HasDynamicRewards(*tower.Tower);
}

int32_t TowerInfoModelExtensions::GetHeight(const TowerInfoModel& tower) {
    if (!tower.Tower) return 0;
    // The tier count is one past the last tier index, so the masters of the top tier are included.
    return tower.Tower->MastersBelowTier(Count(tower.Tower->Tiers));
}

int32_t TowerInfoModelExtensions::GetDefeatedMastersCount(const TowerInfoModel& tower) {
    if (!tower.Status || !tower.Tower) return 0;
    return tower.Status->MastersBeaten(*tower.Tower);
}

std::string TowerInfoModelExtensions::GetRewardString(const RewardList& rewards, std::optional<Engine::Color>,
                                                      std::optional<int> size) {
    std::string text;
    if (!rewards) return text;
    bool first = true;
    for (const auto& reward : *rewards) {
        // Skipped before the separator is written, so a null entry leaves no stray plus sign.
        if (!reward) continue;
        if (!first) text += " + ";
        first = false;
        auto tag = CommodityStringHelper::GetSprite(reward->CommodityKey(), "", size);
        // The commodity's own sprite comes first, and the category's stands in when there is none
        // or its tag is empty.
        if (!tag || tag->empty()) tag = CommodityStringHelper::GetSprite(reward->CategoryKey, "", size);
        text += IntExtensions::ThousandsFormattedString(reward->Quantity()) + " " + tag.value_or("");
    }
    return text;
}

// The running cycle is counted in date order, and the chests are taken from
// the schedule at that place in the same order, not from the entry at that
// place as received. [dc:tower-chest-cycle-order]
std::shared_ptr<TimedChestRewardModel> TowerInfoModelExtensions::RunningSchedule(const TowerInfoModel& tower) {
    if (!HasDynamicRewards(tower)) return nullptr;
    // Received as ending tomorrow, then ended yesterday, the sorted list has yesterday first and
    // the cycle is 1. Index 1 of the sorted list is the schedule still running, while index 1 as
    // received is the one already over.
    const int32_t cycle = GetRewardCycle(tower);
    const auto schedules = InDateOrder(*tower.Tower);
    // Catches the -1 of a tower whose schedules are all over before it is turned into an unsigned
    // index.
    if (cycle < 0 || cycle >= static_cast<int32_t>(schedules.size())) return nullptr;
    return schedules[static_cast<size_t>(cycle)];
}

RewardList TowerInfoModelExtensions::GetRewardModelForStreak(const TowerInfoModel& tower, int32_t streak) {
    const auto schedule = RunningSchedule(tower);
    if (!schedule || Count(schedule->StreakRewards) == 0) return nullptr;
    const int32_t last = Count(schedule->StreakRewards) - 1;
    // Streaks count from 1 and entries from 0. With 3 chests, streak 0 gives entry 0, streak 2
    // entry 1 and streak 5 entry 2. The check for an empty list above keeps `last` from falling
    // below the lower bound, which clamp requires.
    const auto& entry = (*schedule->StreakRewards)[static_cast<size_t>(std::clamp(streak - 1, 0, last))];
    return entry ? entry->Rewards : nullptr;
}

int32_t TowerInfoModelExtensions::GetStreakChestRank(const TowerInfoModel& tower, int32_t streakLength) {
    const auto schedule = RunningSchedule(tower);
    if (!schedule || !schedule->StreakRewards) return 0;
    const int32_t count = Count(schedule->StreakRewards);
    // A streak past the last chest has no rank here, whereas GetRewardModelForStreak holds it at
    // the last chest: with 3 chests, streak 4 ranks 0 but still shows the third chest's rewards.
    if (streakLength == 0 || streakLength > count || count == 0) return 0;
    const auto& entry = (*schedule->StreakRewards)[static_cast<size_t>(std::max(streakLength - 1, 0))];
    return entry ? entry->ChestRank : 0;
}

// A position the tiers do not hold names no master. [dc:tower-position-checked]
std::shared_ptr<MasterChallengeModel> TowerInfoModelExtensions::GetCurrentMaster(const TowerInfoModel& model) {
    if (!model.Tower || !model.Tower->Tiers) return nullptr;
    // A tower without a status is read as position 0, 0, the first master of the first tier.
    const int32_t tierIndex = model.Status ? model.Status->TierIndex() : 0;
    const int32_t masterIndex = model.Status ? model.Status->MasterChallengeIndex() : 0;
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (tierIndex < 0 || tierIndex >= Count(model.Tower->Tiers)) return nullptr;
    const auto& tier = (*model.Tower->Tiers)[static_cast<size_t>(tierIndex)];
    if (!tier || masterIndex < 0 || masterIndex >= Count(tier->MasterChallenges)) return nullptr;
    return (*tier->MasterChallenges)[static_cast<size_t>(masterIndex)];
}

bool TierComparer::Equals(const Tier* x, const Tier* y) const {
    if (!x && !y) return true;
    if (!x || !y) return false;
    const auto id = [](const Tier& t) -> std::optional<std::string> {
        return t.Tower && t.Tower->Tower ? t.Tower->Tower->Id : std::nullopt;
    };
    return id(*x) == id(*y) && x->Index == y->Index;
}

size_t TierComparer::GetHashCode(const Tier* tier) const {
    if (!tier || !tier->Tower) return std::hash<const void*>()(tier);
    const std::string id = tier->Tower->Tower ? tier->Tower->Tower->Id.value_or("") : "";
    // Different tiers may share a hash: id "12" with index 3 and id "1" with index 23 both give
    // "123". Equals compares the two parts separately and tells them apart.
    return std::hash<std::string>()(id + std::to_string(tier->Index));
}

const std::shared_ptr<const PropertyGroupApiModelExtensions::PropertyMap>& PropertyGroupApiModelExtensions::Empty() {
    // Built on the first call and then shared by all callers, which the const map type keeps from
    // changing it.
    static const std::shared_ptr<const PropertyMap> empty = std::make_shared<const PropertyMap>();
    return empty;
}

std::shared_ptr<const PropertyGroupApiModelExtensions::PropertyMap> PropertyGroupApiModelExtensions::Deserialize(
    const Duvevoze::Common::PropertyGroupApiModel* model) {
    if (!model || !model->PropertiesJson || model->PropertiesJson->empty()) return Empty();
    // With exceptions off, malformed text yields a discarded value that is not an object, so it
    // takes the same warning path as a valid array or number.
    const auto json = nlohmann::json::parse(*model->PropertiesJson, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) {
        Competition::Log(Duvevoze::Common::LogLevel::Warn, "TowersManager", "Tower skin is not a JSON object");
        return Empty();
    }
    auto map = std::make_shared<PropertyMap>();
    // Integers are tested before numbers in general because is_number holds for both: 3 is stored
    // as a 64-bit integer and 3.5 as a double. A JSON null keeps its name in the map with an empty
    // value.
    for (const auto& [name, value] : json.items()) {
        if (value.is_object() || value.is_array()) (*map)[name] = value;
        else if (value.is_string()) (*map)[name] = value.get<std::string>();
        else if (value.is_boolean()) (*map)[name] = value.get<bool>();
        else if (value.is_number_integer()) (*map)[name] = value.get<std::int64_t>();
        else if (value.is_number()) (*map)[name] = value.get<double>();
        else (*map)[name] = std::monostate{};
    }
    return map;
}

std::tm TowerLocalTime::Calendar(const DateTime& moment) {
    const DateTime utc = Duvevoze::Common::DateTimeExtensions::ToUniversalTime(moment);
    // The division drops the fraction of a second, which the calendar fields cannot hold.
    const std::time_t seconds =
        static_cast<std::time_t>((utc.Ticks() - DateTime::UnixEpochTicks) / Duvevoze::Common::TimeSpan::TicksPerSecond);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

DateTime TowerLocalTime::Moment(const DateTime& moment) {
    const std::tm local = Calendar(moment);
    const DateTime utc = Duvevoze::Common::DateTimeExtensions::ToUniversalTime(moment);
    // The offset is the one in force at that moment, daylight saving included: 12:00 UTC with an
    // offset of 7200 seconds becomes 14:00 local. Adding it to the original ticks keeps the
    // fraction of a second that Calendar loses.
    return DateTime(utc.Ticks() + static_cast<int64_t>(local.tm_gmtoff) * Duvevoze::Common::TimeSpan::TicksPerSecond,
                    Duvevoze::Common::DateTimeKind::Local);
}

}  // namespace Zidavo::Client::DiceMasters
