#pragma once
// The push-approval pre-prompt's two announcements: a trigger (or the
// developer command) asks for it, and the player answered it.
#include <string>

#include "core/events/IDomainEvent.h"

namespace Zidavo::Client {

struct RequestPushApprovalEvent : Duvevoze::Common::IDomainEvent {
    std::string Reason;
    bool IsIncentivized = false;
};

struct UserPromisedToApprovePushEvent : Duvevoze::Common::IDomainEvent {
    std::string Context;  // left empty
    bool DidAccept = false;
};

}  // namespace Zidavo::Client
