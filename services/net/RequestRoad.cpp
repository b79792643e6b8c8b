/*
 * Passes a request to the queue set on the road, or to NetworkService::QueueNetworkRequest when
 * none is set.
 */
#include "services/net/RequestRoad.h"

#include "services/net/NetworkService.h"

namespace Duvevoze::Client::Services {

void RequestRoad::Send(std::shared_ptr<NetworkRequest> request) const {
    if (!request) return;
    if (_queue) _queue(std::move(request));
    else NetworkService::QueueNetworkRequest(std::move(request));
}

}  // namespace Duvevoze::Client::Services
