/*
 * Reacts to children being shown, hidden or docked by hiding the siblings of a newly shown one at
 * once and leaving the repair of an empty group to a check one frame later. The delay lets a hide
 * followed by a show settle before a replacement is picked.
 */
#include "ui/framework/paging/ViewModelVisibilityGroup.h"

#include <vector>

#include "engine/GameObject.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI {

namespace {
// Looks at direct children only and collects Refs, so the caller's loop can skip a view model
// destroyed while it changes the others.
std::vector<Engine::Ref<ViewModel>> ChildViewModels(const Engine::GameObject& parent) {
    std::vector<Engine::Ref<ViewModel>> out;
    for (Engine::GameObject* child : parent.Children())
        for (ViewModel* vm : child->GetComponents<ViewModel>()) out.emplace_back(vm);
    return out;
}
}  // namespace

void ViewModelVisibilityGroup::HandleChildViewModelVisible(ViewModel* visibleChild, bool isVisible) {
    if (isVisible && visibleChild != nullptr) {
        for (auto& vm : ChildViewModels(GetGameObject()))
            if (vm && vm.Get() != visibleChild) vm->SetIsVisible(false);
        // Remembered on showing but not on hiding, so CheckOneVisible can bring this child back.
        _previousVisibleChild = visibleChild;
    }
    StartEnsureOneVisible();
}

void ViewModelVisibilityGroup::HandleChildAdded(const Engine::Value& child) {
    Engine::GameObject* object = dynamic_cast<Engine::GameObject*>(child.AsObject());
    // The value may hold the docked object itself or one of its components.
    if (auto* component = dynamic_cast<Engine::Component*>(child.AsObject())) object = &component->GetGameObject();
    if (object != nullptr)
        if (ViewModel* vm = object->GetComponent<ViewModel>(); vm && vm->IsVisible())
            HandleChildViewModelVisible(vm, true);
    StartEnsureOneVisible();
}

void ViewModelVisibilityGroup::StartEnsureOneVisible() {
    // On the application host: the check must run even while this object is
    // being switched off and on by a segue.
    KivoApplication::StartApplicationRoutine(EnsureOneVisible());
}

Engine::Routine ViewModelVisibilityGroup::EnsureOneVisible() {
    // The mark does not cancel the check already waiting; that one still runs, and a third start
    // would queue another.
    if (_isEnsuringOneVisible) {
        // A second start while one check is pending only clears the mark.
        _isEnsuringOneVisible = false;
        co_return;
    }
    _isEnsuringOneVisible = true;
    const Engine::Ref<ViewModelVisibilityGroup> self(this);
    co_await Engine::WaitFrame();
    // The routine runs on the application host and can outlive the group, so the group is tested
    // before its members are touched again.
    if (!self) co_return;
    CheckOneVisible();
    _isEnsuringOneVisible = false;
}

void ViewModelVisibilityGroup::CheckOneVisible() {
    const auto children = ChildViewModels(GetGameObject());
    for (const auto& vm : children)
        if (vm && vm->IsVisible() && vm->GetGameObject().ActiveInHierarchy()) return;
    // The remembered child may have been destroyed, moved to another parent or deactivated since;
    // then the first active one is taken. With no active child, nothing is shown.
    if (ViewModel* previous = _previousVisibleChild.Get();
        previous && previous->GetGameObject().Parent() == &GetGameObject() && previous->GetGameObject().ActiveInHierarchy()) {
        previous->SetIsVisible(true);
        return;
    }
    for (const auto& vm : children)
        if (vm && vm->GetGameObject().ActiveInHierarchy()) {
            vm->SetIsVisible(true);
            return;
        }
}

}  // namespace KivoGUI
