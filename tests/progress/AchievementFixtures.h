/*
 * Builds achievement records from a Spec, whose defaults let a test name just the fields it cares
 * about, and nests such records in a reply by scope, then type. The reply holds the very pointers
 * it is given, so a test can check identity after filtering. The metadata helpers write the JSON
 * text that Make puts into a record unchanged.
 */
#pragma once
// Small achievements for the progress tests: one record with the fields a
// test names, and a reply holding a list of them by scope and type.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/progress/AchievementRecords.h"

namespace ProgressTests {

using Duvevoze::Common::AchievementGetResponse;
using Duvevoze::Common::AchievementScope;
using Duvevoze::Common::AchievementStatus;
using Duvevoze::Common::AchievementType;
using Duvevoze::Common::AchievementWithProgress;
using Record = std::shared_ptr<AchievementWithProgress>;

// Tests fill this with designated initializers, which must follow the order of declaration, so
// reordering the fields breaks their calls.
struct Spec {
    int Id = 0;
    AchievementType Type = AchievementType::TalvionAchievement;
    AchievementScope Scope = AchievementScope::Default;
    AchievementStatus Status = AchievementStatus::Incomplete;
    std::string Metric = "a.metric";
    std::string Metadata{};
    int Order = 0;
    bool ShowProgress = false;
    int64_t Progress = 0;
    int Quantity = 1;
    std::string Title{};
    std::optional<Duvevoze::Common::DateTime> ValidTo{};
};

// The ids of `list`, in order.
inline std::vector<int> Ids(const std::vector<Record>& list) {
    std::vector<int> ids;
    for (const auto& r : list) ids.push_back(r->Id());
    return ids;
}

inline Record Make(const Spec& s) {
    auto a = std::make_shared<AchievementWithProgress>();
    a->SetId(s.Id);
    a->SetType(s.Type);
    a->SetScope(s.Scope);
    a->Status = s.Status;
    a->SetMetric(s.Metric);
    a->SetMetadata(s.Metadata);
    a->SetOrder(s.Order);
    a->SetShowProgress(s.ShowProgress);
    a->MetricProgress = s.Progress;
    a->SetMetricQuantity(s.Quantity);
    // An empty title is replaced: Id 4 without one becomes "Achievement 4".
    a->SetTitle(s.Title.empty() ? "Achievement " + std::to_string(s.Id) : s.Title);
    a->SetValidTo(s.ValidTo);
    return a;
}

inline std::shared_ptr<AchievementGetResponse> Reply(const std::vector<Record>& records) {
    auto reply = std::make_shared<AchievementGetResponse>();
    for (const auto& r : records) {
        // Indexing a missing key adds a null pointer; the references let the first record of a
        // scope or type put the new map or list in its place. Records sharing both keep their
        // given order.
        auto& byType = (*reply->Achievements)[r->Scope()];
        if (!byType) byType = RecordModel::MakeMap<AchievementType, RecordModel::List<Record>>();
        auto& list = (*byType)[r->Type()];
        if (!list) list = RecordModel::MakeList<Record>();
        list->push_back(r);
    }
    return reply;
}

inline std::string LevelMetadata(int level) {
    return "{\"Level\":" + std::to_string(level) + ",\"AchievementGroup\":16}";
}

inline std::string GroupMetadata(int group, int sortOrder) {
    return "{\"AchievementGroup\":" + std::to_string(group) + ",\"GroupSortOrder\":" + std::to_string(sortOrder) + "}";
}

}  // namespace ProgressTests
