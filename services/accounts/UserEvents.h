#pragma once
// The user service's events on the domain event bus.
#include <memory>

#include "core/events/IDomainEvent.h"

namespace Duvevoze::Common {
struct OpenResponse;
}  // namespace Duvevoze::Common

namespace Duvevoze::Client::Services {

// After each successful "device/open": the reply's data (the realtime
// service takes its application key from it and connects).
struct AppOpenEvent : Common::IDomainEvent {
    std::shared_ptr<const Common::OpenResponse> Response;
};

// The user has signed out (the realtime service disconnects on it).
struct UserLoggedOutEvent : Common::IDomainEvent {};

}  // namespace Duvevoze::Client::Services
