#pragma once
// PlatformDeviceTokens: the accounts layer's device tokens read from the
// platform object (Talvion::TalvionPlatform): its push token, the analytics
// device token, the advertising id and its push-token notification. The
// platform's final "none" advertising id reads as no advertising id. Without
// a platform object every token is empty and nothing is notified. Registered
// by the platform's wake-up step (app/PlatformWiring.cpp). Main thread.
#include "accounts/DeviceTokens.h"

namespace Zidavo::Client {

class PlatformDeviceTokens final : public IDeviceTokens {
public:
    std::string PushToken() const override;
    void SetPushToken(const std::string& token) override;
    std::string DeviceToken() const override;
    std::string GooglePlayAdId() const override;
    Engine::Subscription OnPushTokenReceived(std::function<void(const std::string&)> handler) override;
};

}  // namespace Zidavo::Client
