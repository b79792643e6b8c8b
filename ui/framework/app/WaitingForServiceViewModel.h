#pragma once
// The screen shown while a single-service wait is in progress (ServiceWaitEvent).
#include <memory>

#include "core/events/DomainEvents.h"
#include "core/registry/ServiceWaitEvent.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI {

class WaitingForServiceViewModel : public ViewModel {
    ENGINE_CLASS(WaitingForServiceViewModel, ViewModel)
protected:
    void OnFirstFrame() override;

private:
    void Handle(const Duvevoze::Common::ServiceWaitEvent& e);
    Duvevoze::Client::Services::DomainEventSubscription handler_;
};

}  // namespace KivoGUI
