#pragma once
// A claim of XP was tapped: the XP fly-out starts at Origin and ends at
// EndPoint, or at the handler's own target when there is none. Raised by the
// claim tap binding before it runs its command; every XP particle animation
// that lives hears it.
#include <optional>

#include "core/events/IDomainEvent.h"
#include "engine/ui/Vec3.h"

namespace Zidavo::Client::Modules::UI {

struct ClaimXPEvent : Duvevoze::Common::IDomainEvent {
    ClaimXPEvent(Engine::UI::Vec3 origin, std::optional<Engine::UI::Vec3> endPoint)
        : Origin(origin), EndPoint(endPoint) {}

    Engine::UI::Vec3 Origin;
    std::optional<Engine::UI::Vec3> EndPoint;
};

}  // namespace Zidavo::Client::Modules::UI
