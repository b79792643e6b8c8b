#include "progress/effects/ClaimXPEventHandler.h"

namespace Zidavo::Client {

void ClaimXPEventHandler::OnFirstFrame() {
    Component::OnFirstFrame();
    // Held as a member, not left registered for ever: a handler that is gone
    // must not be called.  [dc:claim-xp-handler-subscription]
    const Engine::Ref<ClaimXPEventHandler> self(this);
    _onClaim = Duvevoze::Client::Services::DomainEvents::Subscribe<Modules::UI::ClaimXPEvent>(
        [self](const Modules::UI::ClaimXPEvent& e) {
            if (self) self->OnEventTriggered(e);
        });
}

}  // namespace Zidavo::Client
