#include "app/PlatformDeviceTokens.h"

#include "engine/Object.h"
#include "platform/talvion/TalvionPlatform.h"

namespace Zidavo::Client {

using Talvion::TalvionPlatform;

namespace {
// What the platform writes once the advertising id cannot be had.
constexpr const char* NoAdvertisingId = "none";
}  // namespace

std::string PlatformDeviceTokens::PushToken() const {
    const TalvionPlatform* platform = TalvionPlatform::Existing();
    return platform ? platform->PushToken() : std::string();
}

void PlatformDeviceTokens::SetPushToken(const std::string& token) {
    if (TalvionPlatform* platform = TalvionPlatform::Existing()) platform->SetPushToken(token);
}

std::string PlatformDeviceTokens::DeviceToken() const {
    const TalvionPlatform* platform = TalvionPlatform::Existing();
    return platform ? platform->DeviceToken() : std::string();
}

std::string PlatformDeviceTokens::GooglePlayAdId() const {
    const TalvionPlatform* platform = TalvionPlatform::Existing();
    if (!platform || platform->GooglePlayAdId() == NoAdvertisingId) return {};
    return platform->GooglePlayAdId();
}

Engine::Subscription PlatformDeviceTokens::OnPushTokenReceived(std::function<void(const std::string&)> handler) {
    TalvionPlatform* platform = TalvionPlatform::Existing();
    if (!platform || !handler) return {};
    const std::size_t id = platform->OnPushTokenReceived.Add(std::move(handler));
    // The platform object may go first (a scene teardown, a test reset).
    return Engine::Subscription([platform = Engine::Ref<TalvionPlatform>(platform), id] {
        if (TalvionPlatform* alive = platform.Get()) alive->OnPushTokenReceived.Remove(id);
    });
}

}  // namespace Zidavo::Client
