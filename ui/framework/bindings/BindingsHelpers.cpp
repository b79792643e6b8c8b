/*
 * Gathers the bindings below an object in two ways. BindingsCollector searches once per kind and
 * returns the same list from then on, while BindingsCompleteChecker takes a new snapshot at each
 * StartChecking() and shrinks it frame by frame. Bindings added after the search or the snapshot
 * are not included.
 */
#include "ui/framework/bindings/BindingsHelpers.h"

#include "engine/World.h"
#include "ui/framework/bindings/PropertyBinding.h"
#include "ui/framework/commands/CommandBinding.h"

namespace KivoGUI {

const std::vector<Engine::Ref<PropertyBinding>>& BindingsCollector::PropertyBindings() {
    // A separate flag, because an empty list is a valid answer and must not cause another search.
    if (!collectedProperties_) {
        collectedProperties_ = true;
        for (PropertyBinding* b : GetGameObject().GetComponentsInChildren<PropertyBinding>(true))
            propertyBindings_.emplace_back(b);
    }
    return propertyBindings_;
}

const std::vector<Engine::Ref<CommandBinding>>& BindingsCollector::CommandBindings() {
    if (!collectedCommands_) {
        collectedCommands_ = true;
        for (CommandBinding* b : GetGameObject().GetComponentsInChildren<CommandBinding>(true))
            commandBindings_.emplace_back(b);
    }
    return commandBindings_;
}

void BindingsCompleteChecker::StartChecking() {
    IsReady = false;
    propertyBindingList_.clear();
    for (PropertyBinding* b : GetGameObject().GetComponentsInChildren<PropertyBinding>(false))
        propertyBindingList_.emplace_back(b);
    StartRoutine(Check());
}

Engine::Routine BindingsCompleteChecker::Check() {
    int frames = 0;
    while (true) {
        // Emptiness is seen at the start of a pass, so bindings that are all complete at the first
        // check make IsReady true one frame later.
        if (propertyBindingList_.empty()) {
            IsReady = true;
            co_return;
        }
        // Walks backwards so that an erase does not shift the entries still to be checked. A
        // destroyed binding counts as done.
        for (std::size_t i = propertyBindingList_.size(); i-- > 0;) {
            PropertyBinding* b = propertyBindingList_[i].Get();
            if (b == nullptr || b->IsBindingComplete() || !b->IsActiveAndEnabled())
                propertyBindingList_.erase(propertyBindingList_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        co_await Engine::WaitFrame();
        if (++frames > 20) {
            GetWorld().GetConsole().LogWarning(
                "There must be a problem with one of the binding since after 20 frames it's still not complete", this);
            co_return;
        }
    }
}

}  // namespace KivoGUI
