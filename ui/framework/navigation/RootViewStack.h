#pragma once
// RootViewStack: the navigation stack of the full-screen views. The main menu
// sits at the bottom from the first frame on; each screen or dialog is pushed
// above it. The stack picks the segue of every push, pop, swap and removal,
// refuses pushes that would disturb a modal view or a running transition,
// turns the back key into a pop (or an exit question at the bottom), and
// announces every change as a RootViewChangedEvent on the domain event bus.
//
//   auto& stack = CommonServiceFactory::GetService<RootViewStack>();
//   stack.Push(store, /*isIsolated=*/false, /*allowBack=*/true);
//   stack.Pop(nullptr);          // the top view goes, the one below comes back
//   stack.Pop(mainMenu);         // unwinds down to the main menu
//
// It is a registered service. What it needs from features above the
// framework (the alert presenter, the new-user overlay, the screen's forced
// landscape, the lobby's push gate) comes through the hooks in Environment(),
// which those features install at start-up; unset hooks answer "no".
// Refused pushes and pops change nothing and log nothing.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace KivoGUI {

class ViewModel;

class RootViewStack : public Engine::Component {
    ENGINE_CLASS(RootViewStack, Engine::Component)
public:
    // A registered singleton of the start-up (see NavigationTypes.h).
    static void Describe(Engine::ClassBuilder<RootViewStack>& c);

    struct ViewEntry {
        Engine::Ref<ViewModel> View;
        // Brought in on its own, over the view below, without taking that one out.
        bool IsIsolated = false;
        // The back key may pop it.
        bool AllowBack = false;
    };

    struct Hooks {
        // An alert is on screen (the alert presenter's AlertVisible).
        std::function<bool()> IsAlertVisible;
        // The new-user overlay is up and does not let the back key through.
        std::function<bool()> IsBackBlockedByOverlay;
        // The screen is forced to landscape.
        std::function<bool()> IsForceLandscape;
        // False refuses pushing `destination` over `top` (the lobby's gate:
        // with "DiceUXV5" on, only boards, login, tutorial and scratchers go
        // over the main lobby).
        std::function<bool(ViewModel* top, ViewModel* destination)> AllowsPushOver;
        // Quits the application (the exit question's accept); default: the world quits.
        std::function<void()> Quit;
    };
    static Hooks& Environment();

    // A veto consulted by every push (may be empty).
    std::function<bool(ViewModel*)> PrepareToPush;

    ViewModel* Current() const;
    int Count() const { return static_cast<int>(_viewModels.size()); }
    int Depth() const { return Count(); }
    bool IsIsolatedViewOnTop() const { return !_viewModels.empty() && _viewModels.back().IsIsolated; }
    const std::vector<ViewEntry>& Entries() const { return _viewModels; }

    void Push(ViewModel* destination, bool isIsolated, bool allowBack) { Push(destination, isIsolated, allowBack, false); }
    void Push(ViewModel* destination, bool isIsolated, bool allowBack, bool ignoreOngoingTransition);
    // Pops the top view, or (with popTo) unwinds down to popTo.
    void Pop(ViewModel* popTo);
    void Swap(ViewModel* destination, bool isIsolated, bool allowBack);
    void SwapTo(ViewModel* destination, ViewModel* popTo, bool isIsolated, bool allowBack);
    void PushWithoutTransition(ViewModel* destination);
    void Remove(ViewModel* vm, bool segueRemovedView);
    void AddViewBehindCurrentView(ViewModel* vm, bool IsIsolated, bool AllowBack);
    void Reset(ViewModel* except);
    void Clear() { _viewModels.clear(); }
    bool IsViewInStack(const ViewModel* view) const;

    // The back key's handling (called each frame the key went down).
    void HandleBackKey();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine PushMainMenuWhenKnown();
    void PopOne();
    void RaiseChanged();
    void AskToExit();

    std::vector<ViewEntry> _viewModels;
};

}  // namespace KivoGUI
