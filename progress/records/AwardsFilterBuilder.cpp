/*
 * Collects optional criteria and selects the achievement records that meet all the ones set. An
 * unset criterion lets every record through, and setting one again replaces it. Filtering a reply
 * first gathers the lists for the chosen scope and type, then hands them to the list filter, which
 * tests each record in turn. Filtering changes nothing in the builder, so it can be reused.
 */
#include "progress/records/AwardsFilterBuilder.h"

#include "progress/records/MetricNames.h"

namespace Zidavo::Client {

using namespace Duvevoze::Common;

AwardsFilterBuilder& AwardsFilterBuilder::SetType(AchievementType type) {
    _type = type;
    return *this;
}
AwardsFilterBuilder& AwardsFilterBuilder::SetScope(AchievementScope scope) {
    _scope = scope;
    return *this;
}
// Passing none removes the status criterion again.
AwardsFilterBuilder& AwardsFilterBuilder::SetStatus(std::optional<AchievementStatus> status) {
    _status = status;
    return *this;
}
AwardsFilterBuilder& AwardsFilterBuilder::SetTrackingMethod(AchievementTrackingMethod method) {
    _trackingMethod = method;
    return *this;
}
AwardsFilterBuilder& AwardsFilterBuilder::SetMetricWithoutPrefix(std::string metric) {
    _metricWithoutPrefix = std::move(metric);
    return *this;
}
AwardsFilterBuilder& AwardsFilterBuilder::SetAchievement(RecordPtr record) {
    _achievement = std::move(record);
    return *this;
}
AwardsFilterBuilder& AwardsFilterBuilder::SetAchievementGroup(AchievementGroup group) {
    _achievementGroup = group;
    return *this;
}

std::string AwardsFilterBuilder::GetMetricWithoutPrefix(const std::optional<std::string>& metric) {
    // The leading :: selects the free function; without it the name would resolve to this member,
    // which would call itself without end.
    return ::Zidavo::Client::GetMetricWithoutPrefix(metric);
}

AwardsFilterBuilder::Records AwardsFilterBuilder::Filter(const AchievementGetResponse* response) const {
    if (!response || !response->Achievements || response->Achievements->empty()) return {};
    Records joined;
    const auto takeScope = [&](const Map<AchievementType, List<RecordPtr>>& byType) {
        if (!byType) return;
        if (_type) {
            if (const auto found = byType->find(*_type); found != byType->end() && found->second)
                joined.insert(joined.end(), found->second->begin(), found->second->end());
            return;
        }
        for (const auto& [type, list] : *byType)
            if (list) joined.insert(joined.end(), list->begin(), list->end());
    };
    if (_scope) {
        if (const auto found = response->Achievements->find(*_scope); found != response->Achievements->end())
            takeScope(found->second);
    } else {
        for (const auto& [scope, byType] : *response->Achievements) takeScope(byType);
    }
    // Scope and type are tested again on each record's own fields, so a record filed under a key
    // that differs from its field is dropped.
    return Filter(joined);
}

AwardsFilterBuilder::Records AwardsFilterBuilder::Filter(const Records& list) const {
    Records kept;
    for (const auto& record : list)
        if (record && Keeps(record)) kept.push_back(record);
    return kept;
}

bool AwardsFilterBuilder::Keeps(const RecordPtr& record) const {
    if (_status && record->Status != *_status) return false;
    if (_trackingMethod && record->TrackingMethod() != *_trackingMethod) return false;
    // Only the record's metric is shortened: a criterion of "wins" matches "games.pvp.wins", but
    // "pvp.wins" matches nothing.
    if (_metricWithoutPrefix && GetMetricWithoutPrefix(record->Metric()) != *_metricWithoutPrefix) return false;
    if (_type && record->Type() != *_type) return false;
    if (_scope && record->Scope() != *_scope) return false;
    if (_achievement && record != _achievement) return false;
    // Tested last because the first look-up of an id has to parse its metadata; records refused
    // above never cost that.
    if (_achievementGroup) {
        const auto group = AchievementExtensions::GetAchievementGroupMetaData(*record);
        if (group && group->AchievementGroup != *_achievementGroup) return false;
    }
    return true;
}

}  // namespace Zidavo::Client
