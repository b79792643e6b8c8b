#pragma once
// What the session open needs of the platform: the push-notification token,
// the analytics backend's device token, the advertising id, and the
// notification of a new push token. The app's wiring registers an adapter of
// the platform object in the service registry:
//
//   CommonServiceFactory::Register<IDeviceTokens>(std::make_shared<NoDeviceTokens>());
//
// The assembled client registers PlatformDeviceTokens (app/), over the
// platform object; without one the wiring registers NoDeviceTokens: no token,
// no advertising id (the advertising-id tracking waits and the session opens
// without them). Main thread.
#include <functional>
#include <optional>
#include <string>

#include "engine/Subscription.h"

namespace Zidavo::Client {

class IDeviceTokens {
public:
    virtual ~IDeviceTokens() = default;
    // Empty while the push service has delivered none.
    virtual std::string PushToken() const = 0;
    virtual void SetPushToken(const std::string& token) = 0;
    // The analytics backend's device token; empty until registered.
    virtual std::string DeviceToken() const = 0;
    // The advertising id; empty until known.
    virtual std::string GooglePlayAdId() const = 0;
    // `handler` receives each token the push service delivers, until the
    // subscription ends.
    virtual Engine::Subscription OnPushTokenReceived(std::function<void(const std::string&)> handler) = 0;
};

// No push service, no analytics backend, no advertising id: keeps only a push
// token handed to it (from a push-token event).
class NoDeviceTokens final : public IDeviceTokens {
public:
    std::string PushToken() const override { return _pushToken; }
    void SetPushToken(const std::string& token) override { _pushToken = token; }
    std::string DeviceToken() const override { return {}; }
    std::string GooglePlayAdId() const override { return {}; }
    Engine::Subscription OnPushTokenReceived(std::function<void(const std::string&)>) override { return {}; }

private:
    std::string _pushToken;
};

// The social network's access token while the player is connected to it.
// The social layer registers one; without it there is none.
class ISocialAccessToken {
public:
    virtual ~ISocialAccessToken() = default;
    virtual std::optional<std::string> AccessToken() const = 0;
};

}  // namespace Zidavo::Client
