#pragma once
// The network service against a loopback server, as the loopback tests start
// it: anew on the server's address, its completions on the test's worker, two
// requests at a time, a time-out no loaded machine reaches, an unreachable
// server not an error, replies taken unsigned.
#include <string>

#include "services/net/NetworkService.h"
#include "services/storage/BackgroundWork.h"

namespace Dice::Testing {

inline void StartLoopbackNetwork(const std::string& baseUrl, Duvevoze::Client::Services::BackgroundWork& worker) {
    using Duvevoze::Client::Services::NetworkService;
    NetworkService::Reset();
    NetworkService::Settings settings;
    settings.BaseUrl = baseUrl;
    settings.NetworkTimeoutSeconds = 180.0f;
    settings.MaxNumberOfConcurrentApiRequests = 2;
    settings.Worker = &worker;
    NetworkService::Initialize(settings);
    NetworkService::OfflineIsError = false;
    NetworkService::DisableResponseSignatures = true;
}

}  // namespace Dice::Testing
