#include "app/ConnectivityViewModel.h"

#include "core/events/DomainEvents.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::ConnectivityChangedEvent;
using Duvevoze::Client::Services::DomainEvents;

void ConnectivityViewModel::Describe(Engine::ClassBuilder<ConnectivityViewModel>& c) {
    c.Property("ReconnectingStatusText", &ConnectivityViewModel::ReconnectingStatusText);
}

void ConnectivityViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    _handler = DomainEvents::RegisterDomainEventHandler<ConnectivityChangedEvent>(
        [this](const ConnectivityChangedEvent& e) { HandleConnectivityChanged(e); });
}

void ConnectivityViewModel::OnTeardown() {
    // The handler goes with the screen: it would otherwise run on a
    // destroyed view model at the next change.
    if (_handler) DomainEvents::UnregisterDomainEventHandler<ConnectivityChangedEvent>(_handler);
    _handler.reset();
    ViewModel::OnTeardown();
}

void ConnectivityViewModel::HandleConnectivityChanged(const ConnectivityChangedEvent& e) {
    if (e.IsOnline && !isOnline) RaiseTrigger(RegainedTrigger);
    if (!e.IsOnline && isOnline) RaiseTrigger(LostTrigger);
    isOnline = e.IsOnline;
}

}  // namespace Zidavo::Client
