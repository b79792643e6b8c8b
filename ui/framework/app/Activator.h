#pragma once
// Activator: shows and hides the view models whose visibility follows a
// condition (ShouldBeActive and activation states) rather than navigation.
// Every frame, after all per-frame updates, it evaluates each registered view
// model; a state change of a view model re-evaluates it at once.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Subscription.h"
#include "ui/framework/app/IKivoApplication.h"

namespace KivoGUI {

class Activator : public Engine::Component, public IActivator {
    ENGINE_CLASS(Activator, Engine::Component)
public:
    // Ignored unless the view model has managedActivation or activateStates,
    // and when already registered.
    void RegisterViewModel(ViewModel& vc) override;
    void UnregisterViewModel(ViewModel& vc) override;
    bool IsRegistered(const ViewModel& vc) const;
    std::size_t Count() const { return viewModels_.size(); }

protected:
    void OnLateFrame() override;
    void OnTeardown() override;

private:
    struct Entry {
        Engine::Ref<ViewModel> viewModel;
        Engine::Subscription stateChanges;  // re-evaluates the view model
    };
    void Evaluate(ViewModel& vc);

    std::vector<Entry> viewModels_;
    // Subscriptions of view models dropped after a failed evaluation: kept so
    // that a later state change still evaluates them.
    std::vector<Entry> droppedSubscriptions_;
};

}  // namespace KivoGUI
