/*
 * Shows an update offer when the server asks for one. OnFirstFrame subscribes to the event and
 * hides the object; HandleAppUpdateDesired stores the event's record and brings the screen up. The
 * bound properties read from that shared record, and UpdateApp opens its address after checking
 * it.
 */
#include "platform/update/UpdateAppViewModel.h"

#include <algorithm>
#include <cctype>

#include "platform/update/AppUpdateDesiredEvent.h"
#include "engine/World.h"
#include "platform/DeepLinkManager.h"
#include "records/envelope/ServiceRecords.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;

void UpdateAppViewModel::Describe(Engine::ClassBuilder<UpdateAppViewModel>& c) {
    c.Property("Title", &UpdateAppViewModel::Title)
        .Property("Message", &UpdateAppViewModel::Message)
        .Property("IsRequired", &UpdateAppViewModel::IsRequired)
        .Method("UpdateApp", &UpdateAppViewModel::UpdateApp)
        .Method("Dismiss", &UpdateAppViewModel::Dismiss);
}

// Before the first offer there is no record, and a record may lack a title; both give an empty
// string.
std::string UpdateAppViewModel::Title() const { return _updateData ? _updateData->UpdateTitle.value_or("") : ""; }
std::string UpdateAppViewModel::Message() const { return _updateData ? _updateData->UpdateMessage.value_or("") : ""; }
bool UpdateAppViewModel::IsRequired() const { return _updateData && _updateData->IsRequired; }

bool UpdateAppViewModel::IsOpenableAddress(const std::string& address) {
    const auto uri = Talvion::DeepLinkUri::Parse(address);
    // Parse accepts links without a host, such as "https:shop", so that is refused here.
    if (!uri || uri->Host.empty()) return false;
    std::string scheme = uri->Scheme;
    // Parse keeps the scheme's case, so "HTTPS" is lowered before the comparison.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == "https";
}

void UpdateAppViewModel::UpdateApp() {
    if (!_updateData || !_updateData->UpdateUrl || _updateData->UpdateUrl->empty()) return;
    // The address comes from the server: only a secure web page leaves the game. [dc:update-address-https-only]
    if (!IsOpenableAddress(*_updateData->UpdateUrl)) {
        GetWorld().GetConsole().LogWarning("UpdateAppViewModel: the store address is not an https address; not opened");
        return;
    }
    // OpenUrl is a replaceable function; while it is unset nothing opens.
    if (Talvion::DeepLinkManager::OpenUrl) Talvion::DeepLinkManager::OpenUrl(*_updateData->UpdateUrl);
}

void UpdateAppViewModel::Dismiss() { TransitionOut(false); }

void UpdateAppViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    // The weak-style check on self skips the call if the view model is gone when an event arrives.
    _onUpdateDesired = DomainEvents::Subscribe<AppUpdateDesiredEvent>(
        [self = Engine::Ref<UpdateAppViewModel>(this)](const AppUpdateDesiredEvent& e) {
            if (self) self->HandleAppUpdateDesired(e);
        });
    GetGameObject().SetActive(false);
}

void UpdateAppViewModel::HandleAppUpdateDesired(const AppUpdateDesiredEvent& e) {
    // An offer needs an address and a message; the title is optional.
    if (!e.UpdateData || !e.UpdateData->UpdateUrl || !e.UpdateData->UpdateMessage) return;
    // Stored before the transition and the property notice, so bindings read the new offer.
    _updateData = e.UpdateData;
    ++_shownCount;
    Transition(nullptr, false);
    RaiseAllPropertiesChanged();
}

}  // namespace Zidavo::Client
