#include "platform/talvion/AdsManager.h"

#include "engine/World.h"
#include "platform/talvion/TalvionPlatform.h"

namespace TalvionAds {

void AdsManager::ConfigureAdTracking() {
    const Talvion::TalvionPlatform* platform = Talvion::TalvionPlatform::Existing();
    if (!platform || !platform->RemoteConfigLoaded()) return;
    ++_configured;
}

void AdsManager::SetUserId(const std::string& userId) {
    GetWorld().GetPrefs().SetString(UserIdKey, userId);
}

}  // namespace TalvionAds
