#pragma once
// What the awards feature announces on the domain event bus: a level reached,
// an achievement claimed from its cell, and a reward granted when an inbox
// entry is claimed. The analytics, the level-up overlay and the wagering
// manager read them; they live with the records so that every layer above
// can raise or hear them.
#include <cstdint>
#include <string>

#include "core/events/IDomainEvent.h"
#include "records/progress/AchievementRecords.h"

namespace Zidavo::Client {

// The player reached a level. Raised by the awards manager's level-up
// processing and by its developer call that shows the overlay for a level.
struct LeveledUpEvent : Duvevoze::Common::IDomainEvent {
    // The level reached (at least 1, also when the achievement carries no level).
    int32_t LevelReached = 0;
    // The level achievement reached; handlers do not change it.
    RecordModel::Ptr<Duvevoze::Common::AchievementWithProgress> Achievement;
};

// The player claimed an achievement from its cell.
struct AchievementClaimedEvent : Duvevoze::Common::IDomainEvent {
    // The commodity key of the claimed achievement's first reward.
    std::string RewardKey;
};

// A reward was granted by a claimed reward-inbox entry (one event per reward).
struct AwardClaimedEvent : Duvevoze::Common::IDomainEvent {
    // The commodity key of the granted reward.
    std::string Type;
};

}  // namespace Zidavo::Client
