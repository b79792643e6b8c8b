#pragma once
// The server asks the app to offer or require an update: the accounts layer
// raises it from the session open's reply, the update screen
// (UpdateAppViewModel) offers the update.
#include <memory>

#include "core/events/IDomainEvent.h"

namespace Duvevoze::Common {
struct ClientUpdate;
}

namespace Zidavo::Client {

struct AppUpdateDesiredEvent : Duvevoze::Common::IDomainEvent {
    std::shared_ptr<const Duvevoze::Common::ClientUpdate> UpdateData;
};

}  // namespace Zidavo::Client
