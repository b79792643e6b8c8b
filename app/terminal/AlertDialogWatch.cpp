#include "app/terminal/AlertDialogWatch.h"

#include <algorithm>

#include "app/AlertDialogs.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/widgets/alerts/AlertViewModel.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;

AlertDialogWatch::AlertDialogWatch(Engine::World& world, Shown shown) : _world(world), _shown(std::move(shown)) {
    FollowDialogs();
    // A dialog's Show ends with its modal notice, after it keeps the alert's
    // callbacks: only then may the alert be answered.
    _onModal = DomainEvents::Subscribe<KivoGUI::ModalActiveEvent>([this](const KivoGUI::ModalActiveEvent& e) {
        if (!e.IsActive) return;
        AlertViewModel* dialog = _showing.Get();
        _showing = {};
        if (dialog) _shown(*dialog);
        FollowDialogs();
    });
}

// The dialogs of the scene, each followed once; one placed later is found at
// the next modal notice.
void AlertDialogWatch::FollowDialogs() {
    std::erase_if(_dialogs, [](const Followed& followed) { return !followed.Dialog; });
    for (AlertViewModel* dialog : PlainAlertDialogs(_world)) {
        if (std::any_of(_dialogs.begin(), _dialogs.end(), [dialog](const Followed& f) { return f.Dialog.Get() == dialog; }))
            continue;
        // "Icon" is the last text Show tells, and only Show tells it.
        Engine::Ref<AlertViewModel> ref(dialog);
        _dialogs.push_back({ref, dialog->ListenOnPropertyChanged("Icon", [this, ref](auto&&...) { _showing = ref; })});
    }
}

}  // namespace Zidavo::Client
