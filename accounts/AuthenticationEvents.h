#pragma once
// Events of the session open that other layers raise or handle. The push
// layer raises PushTokenUpdatedEvent; the app offers an update on
// AppUpdateDesiredEvent.
#include <memory>
#include <string>

#include "core/events/IDomainEvent.h"

namespace Duvevoze::Common {
struct ClientUpdate;
}

namespace Zidavo::Client {

// The push registration produced a new token.
struct PushTokenUpdatedEvent : Duvevoze::Common::IDomainEvent {
    std::string PushToken;
};

// The server asks the app to offer or require an update.
struct AppUpdateDesiredEvent : Duvevoze::Common::IDomainEvent {
    std::shared_ptr<const Duvevoze::Common::ClientUpdate> UpdateData;
};

}  // namespace Zidavo::Client
