#include "app/TreeClimbMenuEntries.h"

#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "events/treeclimb/TreeClimbLobbyButtons.h"
#include "events/treeclimb/TreeClimbMainMenuEntry.h"
#include "events/treeclimb/TreeClimbManager.h"
#include "games/lobby/MainMenuCellsOrderingManager.h"
#include "games/lobby/MainMenuScene.h"
#include "games/lobby/MainMenuViewModel.h"

namespace Zidavo::Client {

void RegisterTreeClimbMenuEntryTypes() {
    RegisterTreeClimbMainMenuEntryTypes();
    RegisterTreeClimbLobbyButtonTypes();
}

void RegisterTreeClimbMenuEntryTemplates(Engine::World& world) {
    // Both versions' entries are the same button.
    world.RegisterTemplate(TreeClimbMainMenuEntryTemplate, BuildTreeClimbMainMenuEntry);
    world.RegisterTemplate(TreeClimbV2MainMenuButtonContainerViewModel::EntryTemplateName, BuildTreeClimbMainMenuEntry);
    world.RegisterTemplate(TreeClimbV2MainMenuPlaceholderTemplate, [](Engine::GameObject& placeholder) {
        placeholder.SetName(TreeClimbV2MainMenuPlaceholderName);
        placeholder.AddComponent<Engine::UI::RectTransform>();
        placeholder.AddComponent<Engine::UI::LayoutElement>().preferredHeight = 320;
        placeholder.AddComponent<TreeClimbV2MainMenuButtonContainerViewModel>();
        // At the tree climb's place among the feature cells, under its name.
        placeholder.AddComponent<MainMenuPositionSetter>().featureName = TreeClimbManager::FeatureName;
    });
}

void AddTreeClimbMenuEntries(Engine::World&, MainMenuViewModel& menu) {
    Engine::GameObject* list = nullptr;
    for (Engine::GameObject* child : menu.GetGameObject().Children())
        if (child->Name() == MainMenuFeatureCellsName) list = child;
    Engine::GameObject& row = list ? *list : menu.GetGameObject();
    // The first version's entry joins the feature cells at the tree climb's place once a tree is current.
    auto& first = row.AddComponent<TreeClimbInstantiateIfFeature>();
    first.featureName = TreeClimbManager::FeatureName;
    first._featureTemplates.push_back({TreeClimbMainMenuEntryTemplate, true, 0});
    // The second version's place-holder, made once while "TreeClimbV2" is on.
    auto& second = row.AddComponent<InstantiateIfFeature>();
    second.featureName = TreeClimbManager::FeatureNameV2;
    second._singleShot = true;
    second._featureTemplates.push_back({TreeClimbV2MainMenuPlaceholderTemplate, false, 0});
}

}  // namespace Zidavo::Client
