#pragma once
// The connectivity screen's view model: raises "ConnectivityLost" when the
// network service goes offline and "ConnectivityRegained" when it comes back
// (views bind to the triggers by name). A first "online" raises nothing.
#include <memory>
#include <string>

#include "core/events/DomainEvents.h"
#include "services/net/NetworkService.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class ConnectivityViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(ConnectivityViewModel, KivoGUI::ViewModel)
public:
    static constexpr const char* LostTrigger = "ConnectivityLost";
    static constexpr const char* RegainedTrigger = "ConnectivityRegained";

    static void Describe(Engine::ClassBuilder<ConnectivityViewModel>& c);

    // Always empty (the screen shows no reconnecting text).
    std::string ReconnectingStatusText() const { return {}; }
    bool IsOnline() const { return isOnline; }

protected:
    void OnFirstFrame() override;

private:
    void HandleConnectivityChanged(const Duvevoze::Client::Services::ConnectivityChangedEvent& e);

    bool isOnline = true;
    Duvevoze::Client::Services::DomainEventSubscription _connectivityChanged;
};

}  // namespace Zidavo::Client
