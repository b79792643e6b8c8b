#include "ui/widgets/layout/CanvasStack.h"

#include <string>

#include "engine/World.h"
#include "ui/widgets/layout/SortingLayerManager.h"

namespace Zidavo::Client::CanvasStack {

namespace {
// Every slot above, with room for canvases added beside them.
constexpr int StackLayerCount = 16;
}  // namespace

std::vector<Engine::UI::SortingLayer> ProjectLayers() {
    std::vector<Engine::UI::SortingLayer> layers{{0, "Default"}};
    for (int i = 1; i <= StackLayerCount; ++i) layers.push_back({i, "Stack" + std::to_string(i)});
    return layers;
}

std::vector<std::string> Groups() { return {ScreensGroup, OverlaysGroup}; }

SortingLayerManager& AddManager(Engine::GameObject& host) {
    Engine::UI::SortingLayers::Set(ProjectLayers());
    // The groups are in before the waiting controllers hear of the manager.
    Engine::World::BuildScope build(host.GetWorld());
    auto& manager = host.AddComponent<SortingLayerManager>();
    manager._firstAvailableLayer = FirstAvailableLayer;
    manager._groups = Groups();
    return manager;
}

SortingLayerController& Place(Engine::GameObject& canvas, Slot slot) {
    // Its slot is set before it joins (at once when the manager is there).
    Engine::World::BuildScope build(canvas.GetWorld());
    auto& controller = canvas.AddComponent<SortingLayerController>();
    controller._groupName = slot.group;
    controller._orderInGroup = slot.orderInGroup;
    return controller;
}

}  // namespace Zidavo::Client::CanvasStack
