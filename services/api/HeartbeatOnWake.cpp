/*
 * Turns the end of an app pause into one queued heartbeat, provided a user is logged in.
 */
#include "services/api/HeartbeatOnWake.h"

#include "services/api/DiceNetworkRequestFactory.h"
#include "core/registry/CommonServiceFactory.h"
#include "services/accounts/UserService.h"
#include "services/net/NetworkService.h"

namespace Zidavo::Client::Modules::Networking {

void HeartbeatOnWake::OnAppPaused(bool paused) {
    Engine::Component::OnAppPaused(paused);
    using Duvevoze::Client::Services::NetworkService;
    using Duvevoze::Client::Services::UserService;
    using Duvevoze::Common::CommonServiceFactory;
    if (paused) return;
    // The existence test comes first so that Instance() is reached only once the service exists.
    if (!CommonServiceFactory::ServiceExists<UserService>() || !UserService::Instance().IsLoggedIn()) return;
    // Declared outside the conditional because the reference below may bind to it, and it must
    // outlive the call that builds the request.
    DiceNetworkRequestFactory local;
    DiceNetworkRequestFactory& factory = CommonServiceFactory::ServiceExists<DiceNetworkRequestFactory>()
                                             ? CommonServiceFactory::GetService<DiceNetworkRequestFactory>()
                                             : local;
    NetworkService::QueueNetworkRequest(factory.HeartbeatTimeSync());
}

}  // namespace Zidavo::Client::Modules::Networking
