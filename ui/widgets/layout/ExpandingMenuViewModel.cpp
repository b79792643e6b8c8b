#include "ui/widgets/layout/ExpandingMenuViewModel.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Zidavo::Client {

void ExpandingMenuViewModel::Describe(Engine::ClassBuilder<ExpandingMenuViewModel>& c) {
    c.Namespace("Zidavo.Client").Method("ToggleList", &ExpandingMenuViewModel::ToggleList);
}

bool ExpandingMenuViewModel::ToggleList() {
    KivoGUI::CollectionBinding* list = _collection.Get();
    if (list == nullptr) {
        GetWorld().GetConsole().LogWarning("ExpandingMenuViewModel has no list to fold", this);
        return false;
    }
    list->onlyFirstActive = !list->onlyFirstActive;
    // The binding reads the setting only as it makes its first rows: the rows
    // already made follow it here, so the tap folds or opens the menu at once.
    // [dc:expanding-menu-rows-follow]
    Engine::GameObject& rows = list->GetGameObject();
    for (std::size_t i = 1; i < rows.ChildCount(); ++i) rows.Child(i)->SetActive(!list->onlyFirstActive);
    return list->onlyFirstActive;
}

}  // namespace Zidavo::Client
