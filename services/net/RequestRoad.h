#pragma once
// Where a manager's requests go: the network service, unless a test holds
// them to answer them itself. One road per manager, for the whole process
// (a manager's instances come and go with their scenes; the test's queue
// stays until it restores the service).
//
//   RequestRoad& ScratchersRoad() { static RequestRoad road; return road; }
//   void ScratchersManager::SetRequestQueue(RequestQueue queue) { ScratchersRoad().Set(std::move(queue)); }
//   ScratchersRoad().Send(std::move(request));
#include <functional>
#include <memory>

namespace Duvevoze::Client::Services {

class NetworkRequest;

class RequestRoad {
public:
    using Queue = std::function<void(std::shared_ptr<NetworkRequest>)>;

    // None restores the network service.
    void Set(Queue queue) { _queue = std::move(queue); }
    // A request that could not be built (null) goes nowhere.
    void Send(std::shared_ptr<NetworkRequest> request) const;

private:
    Queue _queue;
};

}  // namespace Duvevoze::Client::Services
