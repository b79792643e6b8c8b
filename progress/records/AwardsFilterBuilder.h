#pragma once
// The one way to select achievements from an achievements reply or a list:
// set the criteria wanted (each setter returns the builder), then filter.
//
//   auto ready = AwardsFilterBuilder().SetType(AchievementType::Level)
//                    .SetStatus(AchievementStatus::ReadyForCompletion).Filter(reply);
#include <optional>
#include <string>
#include <vector>

#include "progress/records/AchievementMetadata.h"
#include "records/progress/AchievementRecords.h"

namespace Zidavo::Client {

class AwardsFilterBuilder {
public:
    using RecordPtr = RecordModel::Ptr<Duvevoze::Common::AchievementWithProgress>;
    using Records = std::vector<RecordPtr>;

    AwardsFilterBuilder& SetType(Duvevoze::Common::AchievementType type);
    AwardsFilterBuilder& SetScope(Duvevoze::Common::AchievementScope scope);
    AwardsFilterBuilder& SetStatus(std::optional<Duvevoze::Common::AchievementStatus> status);
    AwardsFilterBuilder& SetTrackingMethod(Duvevoze::Common::AchievementTrackingMethod method);
    AwardsFilterBuilder& SetMetricWithoutPrefix(std::string metric);
    // Keeps only that very record (not an equal one).
    AwardsFilterBuilder& SetAchievement(RecordPtr record);
    // Achievements without group metadata pass this criterion.
    AwardsFilterBuilder& SetAchievementGroup(AchievementGroup group);

    // The reply's lists (one scope's, or all; one type's, or all), in the
    // maps' order, then filtered as a list.
    Records Filter(const Duvevoze::Common::AchievementGetResponse* response) const;
    Records Filter(const Records& list) const;

    static std::string GetMetricWithoutPrefix(const std::optional<std::string>& metric);

private:
    bool Keeps(const RecordPtr& record) const;

    std::optional<Duvevoze::Common::AchievementType> _type;
    std::optional<Duvevoze::Common::AchievementScope> _scope;
    std::optional<Duvevoze::Common::AchievementStatus> _status;
    std::optional<Duvevoze::Common::AchievementTrackingMethod> _trackingMethod;
    RecordPtr _achievement;
    std::optional<std::string> _metricWithoutPrefix;
    std::optional<AchievementGroup> _achievementGroup;
};

}  // namespace Zidavo::Client
