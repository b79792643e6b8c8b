#pragma once
// The base of the XP claim animations: from its start, every ClaimXPEvent
// raised calls OnEventTriggered, on the raising thread, in the order the
// handlers started. The registration is a member, so it ends with the
// component (a destroyed animation is never called).
#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "ui/framework/commands/ClaimXPEvent.h"

namespace Zidavo::Client {

class ClaimXPEventHandler : public Engine::Component {
    ENGINE_CLASS(ClaimXPEventHandler, Engine::Component)
public:
    // Seconds before the animation starts (set on the template).
    float _startDelay = 0.0f;

    virtual void OnEventTriggered(const Modules::UI::ClaimXPEvent& xpEvent) = 0;

protected:
    void OnFirstFrame() override;

private:
    Duvevoze::Client::Services::DomainEventSubscription _onClaim;
};

}  // namespace Zidavo::Client
