#pragma once
// A daily goal card was tapped: the goals module shows its description.
#include "core/events/DomainEvents.h"
#include "records/progress/AchievementRecords.h"

namespace Zidavo::Client {

struct DailyGoalTappedEvent : Duvevoze::Common::IDomainEvent {
    explicit DailyGoalTappedEvent(RecordModel::Ptr<Duvevoze::Common::AchievementWithProgress> tapped)
        : achievement(std::move(tapped)) {}
    RecordModel::Ptr<Duvevoze::Common::AchievementWithProgress> achievement;
};

}  // namespace Zidavo::Client
