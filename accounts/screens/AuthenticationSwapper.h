#pragma once
// AuthenticationSwapper: moves the device onto the account that a recovery
// link from customer service names ("…://account/recover?s=CODE"). The code
// is checked with the server first; only a valid code is offered, with the
// found account's name, and only after the player's yes is the device's data
// wiped and that account adopted. A rejected or failed code changes nothing.
// The code stays in memory for the switch only and is never logged.
//
// A registered singleton; it listens for the link while it lives. Main thread.
#include <functional>
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Reflection.h"

namespace Zidavo::Client {

struct DeepLinkRequestedEvent;

class AuthenticationSwapper : public Engine::Component {
    ENGINE_CLASS(AuthenticationSwapper, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<AuthenticationSwapper>& c);

    // What the accepted switch erases (AppConfig::ClearAllData by default;
    // none restores it).
    static void SetDataWipe(std::function<void()> wipe);

    void HandleDeepLink(const DeepLinkRequestedEvent& link);

protected:
    void OnCreated() override;

private:
    Duvevoze::Client::Services::DomainEventSubscription _onDeepLink;
};

}  // namespace Zidavo::Client
