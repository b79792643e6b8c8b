/*
 * Destroys the listed scene members first, then the view model's own object, and last schedules
 * the unloading of resources. A component that is not a ViewModel loses only its object.
 */
#include "ui/framework/viewmodel/SceneUnloading.h"

#include "engine/GameObject.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI {

void UnloadLazyViewModel(Engine::Component& instance) {
    if (auto* viewModel = dynamic_cast<ViewModel*>(&instance)) {
        for (const auto& member : viewModel->sceneMembersToDestroy)
            if (member) member->Destroy();  // a member destroyed already reads as absent
    }
    instance.GetGameObject().Destroy();
    KivoApplication::ScheduleUnloadResources();
}

}  // namespace KivoGUI
