#pragma once
// The social network's link announced on the bus: a connect finished with the
// token attached to the game account, a log-out; the cancel event is declared
// beside them and raised by nobody yet.
#include "core/events/IDomainEvent.h"

namespace Duvevoze::Common {

struct FacebookConnectedEvent : IDomainEvent {};
struct FacebookDisconnectedEvent : IDomainEvent {};
struct FacebookCanceledEvent : IDomainEvent {};

}  // namespace Duvevoze::Common
