// Achievements on the wire: definitions and their rewards, the definition
// with the player's progress, the achievement and XP events, the progress
// request, the six achievement enumerations, the player's achievements reply
// (scope, then type, then list), the manifests, the progress reply, the claim
// body and the achievement map entries (the int-to-int entry is the platform
// area's, shared with commodities).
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
    AddRecord<AchievementCompleteRequest>(registry, 9);
    AddRecord<AchievementDto>(registry, 10);
    // The definitions as a root list: one field 1 per element.
    AddContainer<RecordModel::ListOf<Ptr<AchievementDto>>>(registry, 11);
    AddRecord<AchievementGetResponse>(registry, 12);
    AddRecord<Response<AchievementGetResponse>>(registry, 13);
    AddEnum<AchievementIncrementMode>(registry, 14);
    AddRecord<AchievementManifestResponse>(registry, 15);
    AddRecord<Response<AchievementManifestResponse>>(registry, 16);
    AddRecord<AchievementManifestResponseV2>(registry, 17);
    AddRecord<Response<AchievementManifestResponseV2>>(registry, 18);
    AddRecord<AchievementProgressDto>(registry, 19);
    AddRecord<AchievementProgressResponse>(registry, 20);
    AddRecord<Response<AchievementProgressResponse>>(registry, 21);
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
    AddRecord<DailyAchievementReward>(registry, 32);
    AddRecord<UserAchievementsV4Dto>(registry, 33);
    AddRecord<XpChangedEvent>(registry, 34);
    // The scope entry of the achievements reply holds its inner map spread over
    // field 2, one type entry (758) per pair, each holding its list spread over
    // its own field 2.
    AddPair<AchievementScope, Map<AchievementType, List<Ptr<AchievementWithProgress>>>>(registry, 719);
    AddPair<int32_t, Ptr<AchievementProgressDto>>(registry, 720);
    // 721 (KeyValuePair<int,int>) is registered once, with the platform area.
    AddPair<AchievementType, int32_t>(registry, 722);
    AddPair<int32_t, DateTime>(registry, 723);
    AddPair<AchievementType, List<Ptr<AchievementWithProgress>>>(registry, 758);
}

}  // namespace Zidavo::Client::Wire
