#pragma once
// ViewModelVisibilityGroup: on the common parent of a set of view models,
// keeps exactly one of them visible. Showing one hides its siblings; one
// frame after any change the group makes sure one active child is visible
// (the last one shown when it is still active, else the first active one).
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Value.h"

namespace KivoGUI {

class ViewModel;

class ViewModelVisibilityGroup : public Engine::Component {
    ENGINE_CLASS(ViewModelVisibilityGroup, Engine::Component)
public:
    // Called when a child view model is shown or hidden (and by segue ends).
    void HandleChildViewModelVisible(ViewModel* visibleChild, bool isVisible);
    // Called when a view is docked under the group.
    void HandleChildAdded(const Engine::Value& child);
    Engine::Routine EnsureOneVisible();

private:
    void StartEnsureOneVisible();
    void CheckOneVisible();

    Engine::Ref<ViewModel> _previousVisibleChild;
    bool _isEnsuringOneVisible = false;
};

}  // namespace KivoGUI
