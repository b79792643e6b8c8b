#pragma once
// ServicesReadyFlag: while it lives (on the Bootstrap's object, added by the
// wake-up's services-ready step), the services library's "initialized" event
// sets AppConfig::IsDuvevozeServicesInitialized. Each wake-up adds its own, so
// a second client started in the same process (after the event bus was
// emptied) gets the flag too.
#include "core/events/DomainEvents.h"
#include "engine/Component.h"

namespace Zidavo::Client {

class ServicesReadyFlag : public Engine::Component {
    ENGINE_CLASS(ServicesReadyFlag, Engine::Component)
public:
    ServicesReadyFlag();

private:
    Duvevoze::Client::Services::DomainEventSubscription _onServicesInitialized;
};

}  // namespace Zidavo::Client
