/*
 * Keeps the root views in _viewModels, bottom entry first, and runs the segues between them. Push
 * and Pop check whether the move is allowed, start the transition, change the list and then raise
 * RootViewChangedEvent; a refused call returns silently. The main menu enters as the bottom entry
 * once the Views service knows it, and Reset empties the list, both without an event. The back key
 * is polled every frame and ends in a pop, the exit question or nothing. The hooks in
 * Environment() let the host steer these decisions.
 */
#include "ui/framework/navigation/RootViewStack.h"

#include <algorithm>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/alerts/FrameworkTexts.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/NavigationEvents.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "ui/framework/views/Views.h"

namespace KivoGUI {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;

namespace {
// An unset hook counts as "no".
bool Ask(const std::function<bool()>& hook) { return hook && hook(); }
}  // namespace

void RootViewStack::Describe(Engine::ClassBuilder<RootViewStack>& c) {
    c.Namespace("KivoGUI").Mark<Zidavo::Client::RegisteredSingleton>();
}

// One set of hooks for the whole program, created on first use, so it can be filled before a stack
// exists.
RootViewStack::Hooks& RootViewStack::Environment() {
    static Hooks hooks;
    return hooks;
}

// Null means either an empty stack or a top entry whose view is gone, so callers that need the
// difference must look at the count.
ViewModel* RootViewStack::Current() const { return _viewModels.empty() ? nullptr : _viewModels.back().View.Get(); }

bool RootViewStack::IsViewInStack(const ViewModel* view) const {
    return std::any_of(_viewModels.begin(), _viewModels.end(), [view](const ViewEntry& e) { return e.View.Get() == view; });
}

// Call it after the list has changed: depth and top view are read here.
void RootViewStack::RaiseChanged() {
    RootViewChangedEvent changed;
    changed.NewDepth = Count();
    changed.NewView = Current();
    DomainEvents::Raise(changed);
}

// --- Life cycle ----------------------------------------------------------------------

void RootViewStack::OnCreated() {
    Component::OnCreated();
    CommonServiceFactory::Register<RootViewStack>(*this);
    // A view model that a segue leaves inactive with unloadSceneWhenOut set
    // leaves the stack and takes its scene with it.
    ViewModel::UnloadWhenOutHandler = [](ViewModel& vm) {
        // The handler captures nothing and looks the stack up on each call, so the scene is
        // unloaded even when no stack is registered. The entry goes first, without bringing in the
        // view below.
        if (CommonServiceFactory::ServiceExists<RootViewStack>())
            CommonServiceFactory::GetService<RootViewStack>().Remove(&vm, false);
        if (auto* loader = vm.GetWorld().FindObjectOfType<Zidavo::Client::SceneLoader>(true))
            loader->UnloadSceneForViewModel(vm);
    };
}

void RootViewStack::OnTeardown() {
    Component::OnTeardown();
    CommonServiceFactory::Unregister<RootViewStack>(*this);
}

void RootViewStack::OnFirstFrame() {
    Component::OnFirstFrame();
    StartRoutine(PushMainMenuWhenKnown());
}

Engine::Routine RootViewStack::PushMainMenuWhenKnown() {
    auto mainMenu = [] () -> ViewModel* {
        if (!CommonServiceFactory::ServiceExists<Views>()) return nullptr;
        return CommonServiceFactory::GetService<Views>().MainMenu();
    };
    // Stays false until the Views service exists and returns a main menu.
    auto known = Engine::WaitUntil([mainMenu] { return mainMenu() != nullptr; });
    co_await known;
    // The bottom entry: no transition and no event.
    _viewModels.push_back({mainMenu(), false, false});
}

void RootViewStack::OnFrame() {
    Component::OnFrame();
    if (GetWorld().GetInput().GetKeyDown(Engine::KeyCode::Back)) HandleBackKey();
}

// --- Push ------------------------------------------------------------------------------

void RootViewStack::Push(ViewModel* destination, bool isIsolated, bool allowBack, bool ignoreOngoingTransition) {
    // Both hooks run before the null check, so they may receive a null destination. Any refusal
    // here leaves the list unchanged and raises no event.
    if (PrepareToPush && !PrepareToPush(destination)) return;
    if (const auto& gate = Environment().AllowsPushOver; gate && !gate(Current(), destination)) return;
    // Only the current top is refused as a duplicate; a view deeper in the stack can be pushed
    // again.
    if (destination == nullptr || destination->IsTransitioning() || destination == Current()) return;

    if (_viewModels.empty()) {
        // The first view is normally just recorded; it gets a transition only when landscape is
        // forced.
        if (Ask(Environment().IsForceLandscape)) destination->Transition(nullptr, false);
    } else {
        ViewModel* top = Current();
        // A modal top blocks ordinary pushes, while an isolated view may still go above it.
        if (top != nullptr && !isIsolated && top->IsModal()) return;
        if (isIsolated) {
            // The view below is not moved out, which is why PopOne takes an isolated view out
            // alone.
            destination->Transition(nullptr, false);
        } else {
            if (!ignoreOngoingTransition && top != nullptr && top->IsTransitioningInHierarchy()) return;
            if (top != nullptr) top->TransitionTo(destination, false);
            else destination->Transition(nullptr, false);
        }
    }
    _viewModels.push_back({destination, isIsolated, allowBack});
    RaiseChanged();
}

void RootViewStack::PushWithoutTransition(ViewModel* destination) {
    if (destination == nullptr) return;
    _viewModels.push_back({destination, false, false});
    // Keeps OnWillTransitionIn to one call here. An inactive view that has stayActiveWhenOut set
    // and is not visible passes through both blocks below, but is notified only in the first.
    bool willTransitionInRan = false;
    if (!destination->GetGameObject().ActiveInHierarchy()) {
        destination->GetGameObject().SetActive(true);
        destination->OnWillTransitionIn();
        willTransitionInRan = true;
    }
    if (destination->stayActiveWhenOut && !destination->IsVisible()) {
        if (!willTransitionInRan) destination->OnWillTransitionIn();
        destination->SetIsVisible(true);
    }
    destination->HandleSegueComplete();
    RaiseChanged();
}

void RootViewStack::AddViewBehindCurrentView(ViewModel* vm, bool IsIsolated, bool AllowBack) {
    // An empty list has no position begin() + 1 to insert at. Otherwise the entry goes right above
    // the bottom one: [A, B, C] becomes [A, vm, B, C].
    if (_viewModels.empty()) return;
    _viewModels.insert(_viewModels.begin() + 1, ViewEntry{vm, IsIsolated, AllowBack});
    RaiseChanged();
}

// --- Pop ---------------------------------------------------------------------------------

void RootViewStack::PopOne() {
    // Needs a non-empty stack, which Pop checks. The entry is copied because pop_back destroys the
    // original.
    const ViewEntry source = _viewModels.back();
    _viewModels.pop_back();
    ViewModel* view = source.View.Get();
    if (view != nullptr) {
        if (source.IsIsolated) {
            // Uncovers the view below without bringing it in again.
            view->TransitionOut(false);
        } else {
            // Entries whose view was destroyed are skipped.
            while (!_viewModels.empty() && !_viewModels.back().View) _viewModels.pop_back();
            if (_viewModels.empty()) view->TransitionOut(true);
            else view->TransitionTo(_viewModels.back().View.Get(), true);
        }
    }
    RaiseChanged();
}

void RootViewStack::Pop(ViewModel* popTo) {
    if (_viewModels.empty()) return;
    // A top view still in a segue refuses the pop, so two segues do not overlap on it.
    if (ViewModel* top = Current(); top != nullptr && top->IsTransitioning()) return;
    if (popTo == nullptr) {
        PopOne();
        return;
    }
    // Isolated entries on top are popped singly, so each view goes out by itself and each pop
    // raises its own event.
    while (!_viewModels.empty() && _viewModels.back().IsIsolated) {
        const int before = Count();
        Pop(nullptr);
        // The view now on top is still in a segue and refused the pop: no
        // further unwinding is possible this time, so stop instead of spinning.
        if (Count() == before) return;
    }
    if (_viewModels.empty()) return;
    // Entries between the top and popTo are dropped without a segue of their own: from [A, B, C,
    // D] to B, only D transitions, straight to B. If popTo is not found, the bottom entry remains
    // and becomes the target.
    const Engine::Ref<ViewModel> source = _viewModels.back().View;
    while (Count() > 1 && _viewModels.back().View.Get() != popTo) _viewModels.pop_back();
    if (source) source->TransitionTo(Current(), true);
    RaiseChanged();
}

void RootViewStack::Swap(ViewModel* destination, bool isIsolated, bool allowBack) {
    // The last entry is not popped, so with one entry a swap is a plain push. The pop may have
    // just started a segue on the new top, so the push is told to ignore it.
    if (Count() > 1) Pop(nullptr);
    Push(destination, isIsolated, allowBack, true);
}

void RootViewStack::SwapTo(ViewModel* destination, ViewModel* popTo, bool isIsolated, bool allowBack) {
    Pop(popTo);
    Push(destination, isIsolated, allowBack, true);
}

void RootViewStack::Remove(ViewModel* vm, bool segueRemovedView) {
    // The index moves on only when nothing was erased, since erasing shifts the next entry into
    // place i. Repeated entries of the same view are all removed this way.
    for (std::size_t i = 0; i < _viewModels.size();) {
        if (_viewModels[i].View.Get() != vm) {
            ++i;
            continue;
        }
        _viewModels.erase(_viewModels.begin() + static_cast<std::ptrdiff_t>(i));
        // After the erase, i - 1 is the entry that lay directly below. It is brought in only if it
        // is hidden or inactive; a removed bottom entry has none.
        if (segueRemovedView && i > 0) {
            ViewModel* below = _viewModels[i - 1].View.Get();
            if (below != nullptr && (!below->IsVisible() || !below->GetGameObject().ActiveInHierarchy()))
                below->Transition(nullptr, true);
        }
    }
    // No event is raised when the removal leaves the stack empty.
    if (!_viewModels.empty()) RaiseChanged();
}

void RootViewStack::Reset(ViewModel* except) {
    std::vector<ViewEntry> popped;
    // The list is emptied before any callback runs, so a callback sees an empty stack and cannot
    // disturb the loop. The excepted view loses its entry too; it is only spared the hiding.
    popped.swap(_viewModels);
    for (auto it = popped.rbegin(); it != popped.rend(); ++it) {
        ViewModel* view = it->View.Get();
        if (view == nullptr || view == except) continue;
        view->OnWillTransitionOut();
        if (view->stayActiveWhenOut) view->SetIsVisible(false);
        else view->GetGameObject().SetActive(false);
        view->HandleSegueComplete();
    }
}

// --- Back key ------------------------------------------------------------------------------

void RootViewStack::HandleBackKey() {
    // While an alert shows, handlers still hear the key but the stack does not move. An overlay
    // block, checked next, swallows the key without an event.
    if (Ask(Environment().IsAlertVisible)) {
        DomainEvents::Raise(HardwareBackEvent{});
        return;
    }
    if (Ask(Environment().IsBackBlockedByOverlay)) return;
    const int before = Count();
    DomainEvents::Raise(HardwareBackEvent{});
    if (Count() != before) return;  // a handler navigated already
    if (Count() > 1) {
        const ViewEntry& top = _viewModels.back();
        // An entry whose view is gone can still be popped. If back is not allowed or navigation is
        // locked, the key does nothing more; the exit question is kept for a depth of one or less.
        if (top.AllowBack && (!top.View || !top.View->IsNavigationLocked())) Pop(nullptr);
        return;
    }
    AskToExit();
}

void RootViewStack::AskToExit() {
    AlertEvent alert;
    alert.Title = FrameworkTexts::GetString("ExitApplicationTitle", "Exit?", "The title of the exit popup");
    alert.Message = FrameworkTexts::GetString("ExitApplicationBody", "Would you like to exit?", "The body of the exit popup");
    alert.ActionLabel = FrameworkTexts::GetString("ExitYes", "Exit", "The yes button label for the exit popup");
    alert.DeclineLabel = FrameworkTexts::GetString("ExitNo", "Cancel", "The no button label for the exit popup");
    alert.IsConfirm = true;
    alert.OnAccept = [] {
        // Looked up when the user accepts, not when the alert is built; the hook takes precedence
        // over quitting the world directly.
        if (const auto& quit = Environment().Quit) quit();
        else if (Engine::World* world = Engine::World::Current()) world->Quit();
    };
    alert.OnDismiss = [] {};
    DomainEvents::Raise(alert);
}

}  // namespace KivoGUI
