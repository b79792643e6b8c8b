#pragma once
// The user service's events on the domain event bus.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/IDomainEvent.h"
#include "records/model/Types.h"

namespace Duvevoze::Common {
class Error;
struct OpenResponse;
struct DeviceUserDto;
struct InventoryAdjustmentDto;
struct LineItemAdjustmentDto;
}  // namespace Duvevoze::Common

namespace Duvevoze::Client::Services {

// After each successful "device/open": the reply's data (the realtime
// service takes its application key from it and connects).
struct AppOpenEvent : Common::IDomainEvent {
    std::shared_ptr<const Common::OpenResponse> Response;
};

// A sign-in result has been adopted as the device user.
struct UserLoggedInEvent : Common::IDomainEvent {
    std::shared_ptr<const Common::DeviceUserDto> User;
    // The account's first sign-in to this game.
    bool IsNewUser = true;
    std::shared_ptr<const Common::InventoryAdjustmentDto> FacebookConnectIncentives;
};

// The device user changed (profile, picture, Game Center link, session open).
struct UserInfoUpdatedEvent : Common::IDomainEvent {
    std::shared_ptr<const Common::DeviceUserDto> User;
};

// A profile reply granted rewards for connecting the social network.
struct UserReceivedFacebookConnectAwardsEvent : Common::IDomainEvent {
    RecordModel::List<std::shared_ptr<Common::LineItemAdjustmentDto>> Adjustments;
};

// The user has signed out (the realtime service disconnects on it).
struct UserLoggedOutEvent : Common::IDomainEvent {};

// A reply refused the session token itself (4101, 4102: the server no
// longer knows the session), whatever the route; raised by the request road
// after the request's own callback, once per such reply.
struct SessionTokenRefusedEvent : Common::IDomainEvent {
    std::shared_ptr<const Common::Error> Error;
    std::string Route;  // as logged (its template, without ids)
    // The token the request was made under (never logged).
    std::optional<std::string> SessionToken;
};

}  // namespace Duvevoze::Client::Services
