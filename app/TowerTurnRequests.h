#pragma once
// Gameplay's port of the tower turn, served by the game's request factory:
// the factory builds the request, this queues it on the request road.

#include <memory>

#include "gameplay/ports/IDiceNetworkRequestFactory.h"

namespace Zidavo::Client::Modules::Networking {
class DiceNetworkRequestFactory;
}

namespace Zidavo::Client {

std::shared_ptr<IDiceNetworkRequestFactory> MakeTowerTurnRequests(
    std::shared_ptr<Modules::Networking::DiceNetworkRequestFactory> factory);

}  // namespace Zidavo::Client
