/*
 * Keeps the active state of registered view models' objects in line with what the models ask for.
 * Evaluate does the comparison; it runs on registration, on each state change signal and once per
 * late frame. A model whose late-frame evaluation throws moves to a second list, where it loses
 * the frame checks but keeps its subscription until it is registered again or unregistered.
 */
#include "ui/framework/app/Activator.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/World.h"
#include "ui/framework/segues/Segue.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI {

bool Activator::IsRegistered(const ViewModel& vc) const {
    return std::any_of(viewModels_.begin(), viewModels_.end(),
                       [&](const Entry& e) { return e.viewModel.Get() == &vc; });
}

void Activator::RegisterViewModel(ViewModel& vc) {
    // A model with neither managed activation nor activating states is left alone.
    if (!vc.managedActivation && vc.activateStates.empty()) return;
    if (IsRegistered(vc)) return;
    Entry entry{Engine::Ref<ViewModel>(&vc), {}};
    auto dropped = std::find_if(droppedSubscriptions_.begin(), droppedSubscriptions_.end(),
                                [&](const Entry& e) { return e.viewModel.Get() == &vc; });
    if (dropped != droppedSubscriptions_.end()) {
        // Takes over the existing subscription; connecting again would evaluate the model twice
        // per change.
        entry.stateChanges = std::move(dropped->stateChanges);
        droppedSubscriptions_.erase(dropped);
    } else {
        entry.stateChanges = vc.OnStateActivationChanged.Connect(
            [self = Engine::Ref<Activator>(this), target = Engine::Ref<ViewModel>(&vc)](ViewModel&, const std::string&, bool) {
                if (self && target) self->Evaluate(*target);
            });
    }
    // Stored before evaluating, so the model stays registered even if Evaluate throws to the
    // caller.
    viewModels_.push_back(std::move(entry));
    Evaluate(vc);
}

void Activator::UnregisterViewModel(ViewModel& vc) {
    for (auto* list : {&viewModels_, &droppedSubscriptions_}) {
        auto it = std::find_if(list->begin(), list->end(), [&](const Entry& e) { return e.viewModel.Get() == &vc; });
        if (it != list->end()) list->erase(it);  // its subscription ends with it
    }
}

void Activator::Evaluate(ViewModel& vc) {
    // With no activating states listed, ShouldBeActive alone decides.
    const bool shouldBeActive =
        vc.ShouldBeActive() && (vc.activateStates.empty() || vc.IsAnyStateActive(vc.activateStates, true));
    Engine::GameObject& object = vc.GetGameObject();
    if (shouldBeActive == object.ActiveSelf()) return;
    if (object.GetComponent<Segue>() == nullptr) {
        object.SetActive(shouldBeActive);
    } else if (!vc.IsTransitioning()) {
        // The segue animates the change; a view model in a segue is picked up
        // by a later pass once the segue has ended.
        if (shouldBeActive) vc.Transition(nullptr, false);
        else vc.TransitionOut(false);
    }
}

void Activator::OnLateFrame() {
    Component::OnLateFrame();
    std::erase_if(viewModels_, [](const Entry& e) { return !e.viewModel; });
    // Evaluating can activate objects that register or unregister models, so the pass walks a
    // copy; its Refs turn null for models destroyed on the way.
    std::vector<Engine::Ref<ViewModel>> pass;
    pass.reserve(viewModels_.size());
    for (const Entry& entry : viewModels_) pass.push_back(entry.viewModel);
    std::vector<ViewModel*> failed;
    for (const Engine::Ref<ViewModel>& ref : pass) {
        ViewModel* vc = ref.Get();
        if (vc == nullptr) continue;
        try {
            Evaluate(*vc);
        } catch (const std::exception& e) {
            GetWorld().GetConsole().LogWarning(std::string("Exception activating view model: ") + e.what(), vc);
            failed.push_back(vc);
        }
    }
    // Looked up again, because a failed model may have been unregistered during the pass. The
    // pointer is only compared, never dereferenced.
    for (ViewModel* vc : failed) {
        auto it = std::find_if(viewModels_.begin(), viewModels_.end(), [&](const Entry& e) { return e.viewModel.Get() == vc; });
        if (it == viewModels_.end()) continue;
        droppedSubscriptions_.push_back(std::move(*it));
        viewModels_.erase(it);
    }
}

void Activator::OnTeardown() {
    Component::OnTeardown();
    viewModels_.clear();
    droppedSubscriptions_.clear();
}

}  // namespace KivoGUI
