/*
 * Turns the service's connectivity events into triggers on change only, by comparing each event
 * with the last state kept in isOnline.
 */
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
    // A torn-down screen lives to the end of its frame and hears no more changes.
    _connectivityChanged = DomainEvents::Subscribe<ConnectivityChangedEvent>(
        [self = Engine::Ref<ConnectivityViewModel>(this)](const ConnectivityChangedEvent& e) {
            if (self) self->HandleConnectivityChanged(e);
        });
}

void ConnectivityViewModel::HandleConnectivityChanged(const ConnectivityChangedEvent& e) {
    // The state is stored only after both tests, which need the old value. Starting from true, the
    // events offline, offline, online raise the lost trigger once and then the regained one once.
    if (e.IsOnline && !isOnline) RaiseTrigger(RegainedTrigger);
    if (!e.IsOnline && isOnline) RaiseTrigger(LostTrigger);
    isOnline = e.IsOnline;
}

}  // namespace Zidavo::Client
