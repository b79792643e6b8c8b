/*
 * Shows this screen when an event reports a service wait and takes it away when the wait ends.
 */
#include "ui/framework/app/WaitingForServiceViewModel.h"

namespace KivoGUI {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::ServiceWaitEvent;

void WaitingForServiceViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    handler_ = DomainEvents::Subscribe<ServiceWaitEvent>(
        [self = Engine::Ref<WaitingForServiceViewModel>(this)](const ServiceWaitEvent& e) {
            if (self) self->Handle(e);
        });
    // Hidden only after subscribing; the subscription is a member and goes on receiving events
    // while the object is inactive.
    GetGameObject().SetActive(false);
}

void WaitingForServiceViewModel::Handle(const ServiceWaitEvent& e) {
    if (e.IsWaiting && !IsActiveAndEnabled()) Transition(nullptr, false);
    else if (!e.IsWaiting && IsActiveAndEnabled()) TransitionOut(false);
}

}  // namespace KivoGUI
