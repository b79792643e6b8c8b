#pragma once
// ViewModel: the base component of every screen, dialog, overlay and list cell.
//
// A view model publishes named properties, methods and triggers that its
// views reach by name (bindings, in the framework under bindings/ and
// commands/). It declares them once, with the engine's reflection:
//
//   class ScoreViewModel : public KivoGUI::ViewModel {
//       ENGINE_CLASS(ScoreViewModel, KivoGUI::ViewModel)
//   public:
//       static void Describe(Engine::ClassBuilder<ScoreViewModel>& c) {
//           c.Property("Score", &ScoreViewModel::Score)                       // read-only
//            .Property("Title", &ScoreViewModel::Title, &ScoreViewModel::SetTitle)
//            .Method("OnPlayClicked", &ScoreViewModel::OnPlayClicked);
//       }
//       int Score() const { return _score; }
//       void SetScore(int s) { _score = s; RaisePropertyChanged("Score", s); }
//       ...
//   };
//
// A parameter or property of type Engine::Value is the "any value" (object)
// type: Get<Name>(Engine::Value tag) / Set<Name>(T value, Engine::Value tag)
// are the tag-binding methods.
//
// Lifetimes: everything that subscribes to a view model (bindings, the
// activator, listeners) removes itself in its own teardown, and the view
// model's callbacks hold only liveness-checked references, so a view model
// and its views may be destroyed in any order.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Vec3.h"
#include "ui/framework/bindings/ParentPropertyValueProvider.h"
#include "ui/framework/viewmodel/PropertyChangedListeners.h"
#include "ui/framework/viewmodel/RaisedNameCheck.h"
#include "ui/framework/viewmodel/IViewModelListener.h"

namespace Engine::UI {
class Camera;
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
class RectTransform;
}  // namespace Engine::UI

namespace KivoGUI {

class Segue;

class ViewModel : public Engine::Component {
    ENGINE_CLASS(ViewModel, Engine::Component)
public:
    ViewModel();
    ~ViewModel() override;

    // --- Scene settings (all off / empty by default) ----------------------
    bool managedActivation = false;
    bool segueOnEnable = false;
    bool clampToScreenEdges = false;
    Engine::Ref<Engine::UI::RectTransform> cullAgainst;
    bool findCullAgainstMask = false;
    bool stayActiveWhenOut = false;
    Engine::Ref<Engine::GameObject> positionOverObject;
    Engine::Ref<Engine::UI::Camera> positionOverCamera;
    Engine::Vec2 positionOverCanvasOffset;
    Engine::UI::Vec3 positionOverWorldOffset;
    std::vector<std::string> activateStates;
    std::vector<Engine::Ref<Engine::GameObject>> activateOnlyAfter;
    bool unloadSceneWhenOut = false;
    std::vector<Engine::Ref<Engine::GameObject>> sceneMembersToDestroy;
    // Name of the template taken from the pool named visiblePoolName while not culled.
    std::string visiblePooledContentTemplate;
    std::string visiblePoolName;

    // --- Events -----------------------------------------------------------
    Engine::UI::Signal<ViewModel&, const std::string&, bool> OnStateActivationChanged;
    Engine::UI::Signal<> WillTransitionIn;
    Engine::UI::Signal<> WillTransitionOut;
    Engine::UI::Signal<bool> OnVisibilityChanged;

    // --- Notification -----------------------------------------------------
    // Listens to every change until the returned subscription ends (safe
    // after this view model has gone).
    Engine::Subscription ListenOnPropertyChanged(std::function<void(PropertyName, const Engine::Value&)> callback) {
        return propertyChangedListeners_.Connect(std::move(callback));
    }
    // Listens to the changes of one property and to "all properties changed"
    // only: a raise of another name does not reach it (bindings listen so).
    Engine::Subscription ListenOnPropertyChanged(std::string_view propertyName,
                                                 std::function<void(PropertyName, const Engine::Value&)> callback) {
        return propertyChangedListeners_.Connect(propertyName, std::move(callback));
    }
    // As above, naming the memory the callback touches, which a run of raises
    // (RaisePropertiesChanged) fetches a few raises ahead.
    Engine::Subscription ListenOnPropertyChanged(std::string_view propertyName,
                                                 std::function<void(PropertyName, const Engine::Value&)> callback,
                                                 const ListenerMemory& memory) {
        return propertyChangedListeners_.Connect(propertyName, std::move(callback), memory);
    }
    // Returns the id that RemoveOnPropertyChangedListener takes.
    int AddOnPropertyChangedListener(std::function<void(PropertyName, const Engine::Value&)> callback);
    void RemoveOnPropertyChangedListener(int id);
    std::size_t PropertyChangedListenerCount() const { return propertyChangedListeners_.Count(); }
    void AddListener(IViewModelListener& listener);
    void RemoveListener(IViewModelListener& listener);

    // Tells the bindings and listeners of one property (none: of every
    // property) its new value. The name is one the class (or a base)
    // registers, as a property, a method or a tag binding's Get<Name>
    // (RaisedNameCheck.h: outside release builds another stops the process).
    // Without a value, a property goes out with its current one, read only
    // when someone listens: bindings take the value a change carries.
    void RaisePropertyChanged(PropertyName propertyName, const Engine::Value& newValue = {});
    // The same for a name of a PropertyNameList (hashed once).
    void RaisePropertyChanged(const PropertyNameList::Name& propertyName, const Engine::Value& newValue);
    // Raises the names in turn, each exactly as RaisePropertyChanged(names[i],
    // value) would, with the value read by valueOf(i) just before its raise
    // (so it sees what the listeners of the earlier names did); valueOf
    // answers std::optional<Engine::Value>, none to skip that name. Meanwhile
    // the memory of the listeners a few names further on is fetched, which
    // changes nothing but the time a long run (a list cell's refresh) takes.
    // The run stops when a listener destroys this view model.
    template <class ValueOf>
    void RaisePropertiesChanged(const PropertyNameList& names, ValueOf&& valueOf);
    void RaiseAllPropertiesChanged() { RaisePropertyChanged(std::nullopt, {}); }
    void RaiseTrigger(std::string_view bindingTag, const Engine::Value& data = {});
    void RaiseMessageToChildViewModels(std::string_view methodName, const Engine::Value& data = {});

    // --- Navigation -------------------------------------------------------
    virtual void Transition(Segue* segue, bool reverseEdge);
    virtual void TransitionOut(bool reverseEdge);
    void TransitionOut(Segue* segue, bool reverseEdge);
    void TransitionTo(Segue* segue, ViewModel* to, bool reverseEdge);
    void TransitionTo(ViewModel* to, bool reverseEdge);
    void TransitionTo(Segue* segue, Engine::GameObject* to, bool reverseEdge);
    void TransitionToNext(Segue* segue = nullptr);
    void TransitionToPrevious(Segue* segue = nullptr);
    // The view model of an object, a plain ViewModel added when it has none.
    static ViewModel* EnsureViewController(Engine::GameObject* object);

    Engine::Ref<ViewModel> NextViewModel;
    Engine::Ref<ViewModel> PreviousViewModel;

    // Called by segues and the segue manager.
    virtual void HandleSegueBegin();
    virtual void HandleSegueComplete();
    virtual void OnWillTransitionOut();
    virtual void OnWillTransitionIn();

    bool IsTransitioning() const { return isInSegue_; }
    bool IsTransitioningInHierarchy() const;
    bool AreAnyDependentsActive() const;
    // The other view models of this object, in component order.
    const std::vector<Engine::Ref<ViewModel>>& SiblingViewModels();

    // --- Visibility -------------------------------------------------------
    bool IsVisible() const { return isVisible_; }
    void SetIsVisible(bool value);
    bool IsBehind3d() const { return isBehind3d_; }
    void SetIsBehind3d(bool value);
    virtual bool IsCulled() const { return isCulled_; }
    virtual void SetIsCulled(bool value) { isCulled_ = value; }
    bool IsVisibilityAnimated = false;
    virtual bool IsNavigationLocked() const { return isNavigationLocked_; }
    virtual void SetIsNavigationLocked(bool value) { isNavigationLocked_ = value; }

    // --- Activation states ------------------------------------------------
    void SetStateActive(const std::string& stateName, bool isActive, bool notifyParents);
    bool IsStateActive(const std::string& stateName, bool includeParents) const;
    bool IsAnyStateActive(const std::vector<std::string>* matches, bool includingParents) const;
    bool IsAnyStateActive(const std::vector<std::string>& matches, bool includingParents) const {
        return IsAnyStateActive(&matches, includingParents);
    }
    virtual bool ShouldBeActive() const { return true; }

    // --- Other virtual operations -----------------------------------------
    virtual bool IsModal() const { return false; }
    virtual std::string ViewTitle() const { return Name(); }
    virtual void SetData(const Engine::Value& data) { previousData_ = data; }
    virtual Engine::Routine CommitChanges();
    virtual void OnRegisteredCommandHandlers() {}
    virtual void OnUnregisteredCommandHandlers() {}
    virtual void OnWillDestroy();
    virtual void OnContentVisible() {}
    virtual void OnContentHidden() {}
    virtual void HandleStateActiveChanged(const std::string& stateChanged, bool isActive) {
        (void)stateChanged;
        (void)isActive;
    }
    virtual bool HandlesDebugCommandsWhileInactive() const { return false; }

    // The value of the nearest view model (this one first, then the active
    // ancestors) with a public property `propertyName` declared exactly as T;
    // `defaultVal` when there is none or the read fails (logged).
    template <class T>
    T GetParentViewModelValue(const std::string& propertyName, T defaultVal);

    // Registers `callback` for an event on the domain event bus; OnTeardown
    // removes it.
    template <class TEvent>
    void RegisterVersionChangeHandler(std::function<void(const TEvent&)> callback);

    // A view model that offers developer commands implements
    // Duvevoze::Common::ICommandHandler; these register it with the command
    // registry (and do nothing for other view models but run the hooks).
    void RegisterCommandHandlers();
    void UnregisterCommandHandlers();
    // What "remove from the root view stack and unload the scene" does for a
    // view model with unloadSceneWhenOut; installed by the navigation layer.
    static std::function<void(ViewModel&)> UnloadWhenOutHandler;

    void SetTemporarySortingLayer(int order, std::optional<int> sortingLayerId = std::nullopt);
    void BringToFront();
    void Destroy() override;
    void DestroyObject();

    bool IsDestroyed() const { return isDestroyed_; }
    const Engine::Value& PreviousData() const { return previousData_; }
    // The pooled content while it is attached (not culled); null otherwise.
    Engine::GameObject* CurrentVisibleContent() const {
        return isContentAttached_ ? currentVisibleContent_.Get() : nullptr;
    }

protected:
    void OnActivated() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;
    void OnTeardown() override;

    // The steps of OnLateFrame, for subclasses that need them separately.
    void UpdatePlacement();
    void UpdateClamping();
    void UpdateCulling();

private:
    template <class F>
    void ForwardToSiblings(F&& hook);
    void NotifyListeners(PropertyName propertyName, const Engine::Value& newValue);
    void UpdateVisibility();
    void ShowPooledContent();
    void AttachPooledContent();
    void ReturnPooledContent();
    void UnregisterFromActivator();
    Engine::UI::Canvas* NearestCanvas();
    void LogParentValueFailure(const std::exception& e) const;

    PropertyChangedListeners propertyChangedListeners_;
    std::vector<Engine::Ref<IViewModelListener>> listeners_;
    std::vector<std::string> activeStates_;
    std::map<std::string, ParentPropertyValueProvider, std::less<>> parentProperties_;
    bool isInSegue_ = false;
    bool isVisible_ = true;
    bool isBehind3d_ = false;
    bool isCulled_ = false;
    bool isNavigationLocked_ = false;
    bool isDestroyed_ = false;
    Engine::Value previousData_;
    // The last content taken from the pool. It stays referenced after going
    // back (the pool leaves idle content where it is, under this object), so
    // that destroying this object can take it out of the pool as well.
    Engine::Ref<Engine::GameObject> currentVisibleContent_;
    bool isContentAttached_ = false;
    // Ended at teardown: a torn-down view model is called back no more.
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> subscriptions_;
    std::optional<std::vector<Engine::Ref<ViewModel>>> siblingViewModels_;
    Engine::Ref<Engine::UI::Canvas> temporarySortingCanvas_;
    Engine::Ref<Engine::UI::GraphicRaycaster> temporaryRaycaster_;
    Engine::Ref<Engine::UI::Canvas> cachedCanvas_;
    Engine::Ref<Engine::UI::CanvasGroup> cachedCanvasGroup_;

    static bool isExecutingOnSiblings_;
};

// ---------------------------------------------------------------------------

template <class T>
T ViewModel::GetParentViewModelValue(const std::string& propertyName, T defaultVal) {
    auto it = parentProperties_.find(propertyName);
    if (it == parentProperties_.end()) {
        ParentPropertyValueProvider provider;
        for (Engine::GameObject* g = &GetGameObject(); g && provider.IsEmpty(); g = g->Parent()) {
            if (g != &GetGameObject() && !g->ActiveInHierarchy()) break;
            for (ViewModel* vm : g->GetComponents<ViewModel>()) {
                const Engine::PropertyInfo* p = vm->GetType().FindProperty(propertyName);
                if (p != nullptr && p->HasType<T>()) {
                    provider.Host = vm;
                    provider.PropInfo = p;
                    break;
                }
            }
        }
        it = parentProperties_.emplace(propertyName, provider).first;
    }
    const ParentPropertyValueProvider& provider = it->second;
    if (provider.IsEmpty() || !provider.Host) return defaultVal;
    try {
        // The cache is by name alone: a later request with another type finds
        // the property of the first type and fails here.
        if (!provider.PropInfo->template HasType<T>())
            throw std::invalid_argument("property '" + propertyName + "' is not of the requested type");
        return provider.PropInfo->Get(*provider.Host).template As<T>();
    } catch (const std::exception& e) {
        LogParentValueFailure(e);
        return defaultVal;
    }
}

template <class ValueOf>
void ViewModel::RaisePropertiesChanged(const PropertyNameList& names, ValueOf&& valueOf) {
    // A listener may destroy this view model at once: the run then stops.
    const Engine::Ref<ViewModel> self(this);
    CheckRaisedNames(GetType(), names);
    PropertyChangedListeners::Warmer warmer(propertyChangedListeners_, names);
    for (std::size_t i = 0; i < names.Size() && self; ++i) {
        warmer.Step(i);
        const std::optional<Engine::Value> value = valueOf(i);
        if (!value) continue;
        // RaisePropertyChanged(names[i], *value), with the plan's listeners.
        if (!listeners_.empty()) NotifyListeners(names[i].raised, *value);
        if (self) warmer.Invoke(i, *value);
    }
}

template <class TEvent>
void ViewModel::RegisterVersionChangeHandler(std::function<void(const TEvent&)> callback) {
    using Duvevoze::Client::Services::DomainEvents;
    subscriptions_.push_back(DomainEvents::Subscribe<TEvent>(std::move(callback)));
}

}  // namespace KivoGUI
