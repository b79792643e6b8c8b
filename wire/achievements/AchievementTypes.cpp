// Achievements on the wire: definitions and their rewards, the definition
// with the player's progress, the achievement and XP events, the progress
// request, the six achievement enumerations and the achievement map entries
// (the int-to-int entry is the platform area's, shared with commodities).
#include "records/envelope/Response.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/progress/AchievementRecords.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;

void RegisterAchievementTypes(KeyRegistry& registry) {
    AddRecord<Duvevoze::Zidavo::Common::AchievementReadyEvent>(registry, 1);
    AddRecord<Achievement>(registry, 8);
    AddRecord<AchievementDto>(registry, 10);
    AddEnum<AchievementIncrementMode>(registry, 14);
    AddRecord<AchievementReward>(registry, 22);
    AddEnum<AchievementRewardType>(registry, 23);
    AddEnum<AchievementScope>(registry, 24);
    AddRecord<AchievementsProgressEvent>(registry, 25);
    AddRecord<AchievementsReadyToCompleteEvent>(registry, 26);
    AddEnum<AchievementStatus>(registry, 27);
    AddEnum<AchievementTrackingMethod>(registry, 28);
    AddEnum<AchievementType>(registry, 29);
    AddRecord<AchievementUpdateRequest>(registry, 30);
    AddRecord<AchievementWithProgress>(registry, 31);
    AddRecord<XpChangedEvent>(registry, 34);
    // 721 (KeyValuePair<int,int>) is registered once, with the platform area.
    AddPair<AchievementType, int32_t>(registry, 722);
    AddPair<int32_t, DateTime>(registry, 723);
}

}  // namespace Zidavo::Client::Wire
