/*
 * Answers whether the player may play by asking the registered authentication manager afresh on
 * each call.
 */
#include "accounts/PlayerReadiness.h"

#include "accounts/AuthenticationManager.h"
#include "core/config/AppConfig.h"
#include "core/registry/CommonServiceFactory.h"

namespace Zidavo::Client {

bool PlayerReadyToPlay() {
    using Duvevoze::Common::CommonServiceFactory;
    // The existence test comes first, so GetService is not reached while no manager is registered.
    return CommonServiceFactory::ServiceExists<AuthenticationManager>() &&
           CommonServiceFactory::GetService<AuthenticationManager>().IsReadyToPlay();
}

bool ServicesUpAndPlayerReady() {
    return AppConfig::IsDuvevozeServicesInitialized() && PlayerReadyToPlay();
}

}  // namespace Zidavo::Client
