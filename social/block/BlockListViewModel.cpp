/*
 * Shows BlockedManager's list in two forms: as rows for the "BlockedUsers" property, and as child
 * objects with one cell for each player. The screen keeps no copy of the list; both forms are
 * worked out from the manager when needed. From the first frame on, a change of the manager's
 * block list rebuilds the cells and then announces the property.
 */
#include "social/block/BlockListViewModel.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ports/Registry.h"
#include "social/block/AddBlockedBuddyViewModel.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

void BlockListViewModel::Describe(Engine::ClassBuilder<BlockListViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("BlockedUsers",
                  [](const BlockListViewModel& screen) {
                      // A header row is its letter; a player row is the player's item.
                      std::vector<Engine::Value> rows;
                      for (const auto& row : screen.BlockedUsers())
                          rows.push_back(row.Player ? Engine::Value::From(row.Player) : Engine::Value(row.Header));
                      return rows;
                  })
        .Method("Add", &BlockListViewModel::Add)
        .Method("NavigateBack", &BlockListViewModel::NavigateBack);
}

void BlockListViewModel::OnCreated() {
    ViewModel::OnCreated();
    CommonServiceFactory::Register<BlockListViewModel>(*this);
}

void BlockListViewModel::OnTeardown() {
    CommonServiceFactory::Unregister<BlockListViewModel>(*this);
    ViewModel::OnTeardown();
}

void BlockListViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    if (auto* blocked = FindService<BlockedManager>())
        _onBlockList = blocked->ListenOnPropertyChanged([self = Engine::Ref<BlockListViewModel>(this)](const std::string& name) {
            // The manager's other properties pass through the same listener and must not cause a
            // rebuild.
            if (!self || name != BlockedManager::BlockListProperty) return;
            // The cells come first, so whoever reacts to the announcement finds cells that match
            // the rows.
            self->BuildCells();
            self->RaisePropertyChanged("BlockedUsers");
        });
    // Draws what the manager holds already, without waiting for its next change.
    BuildCells();
}

// Builds the rows anew at each call, and gives an empty list when no manager is registered.
std::vector<BlockListRow> BlockListViewModel::BlockedUsers() const {
    auto* blocked = FindService<BlockedManager>();
    return blocked ? BlockListRows(blocked->BlockList()) : std::vector<BlockListRow>{};
}

std::vector<BlockedUserViewModel*> BlockListViewModel::Cells() const {
    std::vector<BlockedUserViewModel*> cells;
    for (Engine::GameObject* child : GetGameObject().Children())
        if (auto* cell = child->GetComponent<BlockedUserViewModel>(); cell && !child->IsDestroyRequested()) cells.push_back(cell);
    return cells;
}

void BlockListViewModel::BuildCells() {
    // Cells() returns its own vector, so destroying objects here doesn't disturb the loop as it
    // would when walking Children() directly. Destruction is immediate, so that old cells don't
    // stand beside the new ones.
    for (BlockedUserViewModel* cell : Cells()) GetWorld().DestroyImmediate(cell->GetGameObject());
    for (const auto& row : BlockedUsers()) {
        // A row without a player is a letter header and gets no cell: the rows A, Anna, B, Ben
        // make two cells.
        if (!row.Player) continue;
        // Created under this screen's own object, which is where Cells() looks for them.
        auto& object = GetWorld().CreateObject("BlockedUser", &GetGameObject());
        object.AddComponent<Engine::UI::RectTransform>();
        object.AddComponent<BlockedUserViewModel>().SetData(Engine::Value::From(row.Player));
    }
}

void BlockListViewModel::Add() {
    if (auto* screen = FindService<AddBlockedBuddyViewModel>()) screen->Show();
}

void BlockListViewModel::Show() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(this, false, true);
}

void BlockListViewModel::NavigateBack() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

}  // namespace Zidavo::Client
