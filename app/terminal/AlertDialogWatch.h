#pragma once
// What a terminal reads of the plain alert dialogs: each alert as its dialog
// puts it up, once, with the dialog the player answers it through (Accept for
// a question's accepting button, Dismiss for the other buttons). The alert
// manager's queue holds the next alert until this one is answered.
//
//   AlertDialogWatch alerts(world, [this](AlertViewModel& dialog) { Print(dialog.Title()); ... });
//
// Main thread only, as the dialogs are.
#include <functional>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Object.h"
#include "engine/Subscription.h"

namespace Engine {
class World;
}

namespace Zidavo::Client {

class AlertViewModel;

class AlertDialogWatch {
public:
    using Shown = std::function<void(AlertViewModel&)>;
    AlertDialogWatch(Engine::World& world, Shown shown);
    AlertDialogWatch(const AlertDialogWatch&) = delete;
    AlertDialogWatch& operator=(const AlertDialogWatch&) = delete;

private:
    void FollowDialogs();

    struct Followed {
        Engine::Ref<AlertViewModel> Dialog;
        Engine::Subscription OnShow;
    };
    Engine::World& _world;
    Shown _shown;
    std::vector<Followed> _dialogs;
    // Put up, its callbacks not yet kept: told once the dialog is modal.
    Engine::Ref<AlertViewModel> _showing;
    Duvevoze::Client::Services::DomainEventSubscription _onModal;
};

}  // namespace Zidavo::Client
