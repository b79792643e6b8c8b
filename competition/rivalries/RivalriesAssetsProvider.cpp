/*
 * Publishes the component in the service registry from a routine started on the first frame and
 * withdraws it at teardown, with _registered keeping the two paired.
 */
#include "competition/rivalries/RivalriesAssetsProvider.h"

#include "core/registry/CommonServiceFactory.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

void RivalriesAssetsProvider::OnFirstFrame() {
    PropertyNotifyingComponent::OnFirstFrame();
    StartRoutine(RegisterRoutine());
}

Engine::Routine RivalriesAssetsProvider::RegisterRoutine() {
    if (!_registered) {
        CommonServiceFactory::Register<RivalriesAssetsProvider>(*this);
        _registered = true;
    }
    // Registration comes before this wait; the co_await also makes the function a coroutine.
    co_await Engine::WaitFrame();
}

void RivalriesAssetsProvider::OnTeardown() {
    // Registered by reference: the registry must not outlive the component.
    // [dc:rivalries-unregister-at-teardown]
    if (_registered) CommonServiceFactory::Unregister<RivalriesAssetsProvider>(*this);
    // Cleared so that a repeated teardown does not unregister twice.
    _registered = false;
    PropertyNotifyingComponent::OnTeardown();
}

}  // namespace Zidavo::Client
