#pragma once
// The server clock of the layers below the services: the network service's
// estimate (device clock corrected by the last "Date" header), registered as
// IServerClock at start-up.
#include <memory>

#include "gameplay/ports/ServerClock.h"

namespace Zidavo::Client {

std::shared_ptr<IServerClock> MakeNetworkServerClock();

}  // namespace Zidavo::Client
