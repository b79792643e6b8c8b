/*
 * Makes the component reachable through the service registry from its first frame to its teardown;
 * registering follows the base's start-up and unregistering comes before the base's teardown, so
 * the registration lies within the base's own span.
 */
#include "content/localization/LocalizeDirectManager.h"

#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"

namespace Zidavo::Client {

void LocalizeDirectManager::Describe(Engine::ClassBuilder<LocalizeDirectManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

void LocalizeDirectManager::OnFirstFrame() {
    Component::OnFirstFrame();
    Duvevoze::Common::CommonServiceFactory::Register<LocalizeDirectManager>(*this);
}

void LocalizeDirectManager::OnTeardown() {
    Duvevoze::Common::CommonServiceFactory::Unregister<LocalizeDirectManager>(*this);
    Component::OnTeardown();
}

}  // namespace Zidavo::Client
