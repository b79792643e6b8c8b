#include "app/AlertDialogs.h"

#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/alerts/AlertViewModel.h"

namespace Zidavo::Client {

void AddAlertDialogs(Engine::Scene& scene) {
    for (const bool big : {false, true}) {
        Engine::GameObject& dialog = scene.CreateObject(big ? BigAlertDialogName : SmallAlertDialogName);
        dialog.AddComponent<Engine::UI::RectTransform>();
        dialog.AddComponent<AlertViewModel>()._isBigDialog = big;
    }
}

void LeaveAlertsToTheConsole(Engine::World& world) {
    for (AlertViewModel* dialog : PlainAlertDialogs(world)) dialog->GetGameObject().Destroy();
}

std::vector<AlertViewModel*> PlainAlertDialogs(const Engine::World& world) {
    std::vector<AlertViewModel*> plain;
    for (AlertViewModel* dialog : world.FindObjectsOfType<AlertViewModel>(true))
        if (typeid(*dialog) == typeid(AlertViewModel)) plain.push_back(dialog);
    return plain;
}

}  // namespace Zidavo::Client
