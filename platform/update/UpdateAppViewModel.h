#pragma once
// UpdateAppViewModel: the screen that offers (or requires) a newer version of
// the app when the session open's reply asks for one (AppUpdateDesiredEvent).
// Hidden after its first frame; each accepted request shows it again with
// that request's texts. The decision is the server's: no versions are
// compared here.
//
// Bound properties "Title", "Message", "IsRequired"; commands "UpdateApp"
// (opens the store address with the system's URL opener, https addresses
// only, and leaves the screen shown) and "Dismiss". Main thread.
#include <memory>
#include <string>

#include "core/events/DomainEvents.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Duvevoze::Common {
struct ClientUpdate;
}

namespace Zidavo::Client {

struct AppUpdateDesiredEvent;

class UpdateAppViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(UpdateAppViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<UpdateAppViewModel>& c);

    std::string Title() const;
    std::string Message() const;
    bool IsRequired() const;

    void UpdateApp();
    void Dismiss();

    // The update shown (null until the first accepted request).
    const std::shared_ptr<const Duvevoze::Common::ClientUpdate>& UpdateData() const { return _updateData; }
    // Accepted requests so far: a front-end shows each one once.
    int ShownCount() const { return _shownCount; }

    // Whether the address may be opened outside the game: https, with a host.
    static bool IsOpenableAddress(const std::string& address);

protected:
    void OnFirstFrame() override;

private:
    void HandleAppUpdateDesired(const AppUpdateDesiredEvent& e);

    std::shared_ptr<const Duvevoze::Common::ClientUpdate> _updateData;
    int _shownCount = 0;
    Duvevoze::Client::Services::DomainEventSubscription _onUpdateDesired;
};

}  // namespace Zidavo::Client
