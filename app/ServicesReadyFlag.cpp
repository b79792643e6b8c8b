/*
 * Subscribes in the constructor to the services library's initialized event; the handler captures
 * nothing and sets a static flag to true, never back to false.
 */
#include "app/ServicesReadyFlag.h"

#include "core/config/AppConfig.h"
#include "services/DuvevozeServices.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DuvevozeServicesInitializedEvent;

ServicesReadyFlag::ServicesReadyFlag()
    : _onServicesInitialized(DomainEvents::Subscribe<DuvevozeServicesInitializedEvent>(
          [](const DuvevozeServicesInitializedEvent&) { AppConfig::SetIsDuvevozeServicesInitialized(true); })) {}

}  // namespace Zidavo::Client
