/*
 * Carries a view model from its first frame to its destruction: it tells bindings and listeners of
 * changes, hands transitions to the segue manager, and places, clamps and culls the view in each
 * late frame. Culling drives the pooled content: when the view comes into overlap it takes an
 * instance from the pool, rebinds it and replays the last data, and when it leaves the instance
 * goes back. Segue hooks are passed on to the other view models of the same object. Objects that a
 * callback or a wait may outlive are held as Ref and tested before use.
 */
#include "ui/framework/viewmodel/ViewModel.h"

#include <algorithm>
#include <array>
#include <typeinfo>

#include "core/commands/CommandRegistry.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/bindings/BindingsHelpers.h"
#include "ui/framework/bindings/PropertyBinding.h"
#include "ui/framework/bindings/TriggerBinding.h"
#include "ui/framework/commands/CommandBinding.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/paging/ViewModelVisibilityGroup.h"
#include "ui/framework/pools/ObjectInstancePool.h"
#include "ui/framework/segues/Segue.h"

namespace KivoGUI {

using Duvevoze::Client::Services::DomainEvents;

// Static because a forwarded hook runs on another instance: a flag per instance would not stop the
// sibling from forwarding the hook straight back.
bool ViewModel::isExecutingOnSiblings_ = false;
std::function<void(ViewModel&)> ViewModel::UnloadWhenOutHandler;

ViewModel::ViewModel() = default;
ViewModel::~ViewModel() = default;

// --- Notification ----------------------------------------------------------

int ViewModel::AddOnPropertyChangedListener(std::function<void(PropertyName, const Engine::Value&)> callback) {
    return propertyChangedListeners_.Subscribe(std::move(callback));
}

void ViewModel::RemoveOnPropertyChangedListener(int id) { propertyChangedListeners_.Unsubscribe(id); }

void ViewModel::AddListener(IViewModelListener& listener) {
    Engine::Ref<IViewModelListener> ref(&listener);
    if (!ref) return;  // not an engine object: cannot be held safely
    for (const auto& l : listeners_)
        if (l == ref) return;
    listeners_.push_back(ref);
}

void ViewModel::RemoveListener(IViewModelListener& listener) {
    // Entries whose listener has gone are dropped in the same pass.
    std::erase_if(listeners_, [&](const Engine::Ref<IViewModelListener>& l) { return !l || l.Get() == &listener; });
}

void ViewModel::RaisePropertyChanged(PropertyName propertyName, const Engine::Value& newValue) {
    if (propertyName) CheckRaisedName(GetType(), *propertyName);
    // A change announced without its value carries the property's current
    // one: bindings take the value a change brings, so a list or text binding
    // told of a change with none would show nothing. Read only when someone
    // listens. [dc:raise-carries-current-value]
    if (newValue.IsNull() && propertyName && (!listeners_.empty() || propertyChangedListeners_.Count() > 0))
        if (const Engine::PropertyInfo* property = GetType().FindProperty(*propertyName); property && property->CanRead()) {
            // Read once, so the listeners and the property callbacks are given the same value.
            const Engine::Value current = property->Get(*this);
            NotifyListeners(propertyName, current);
            propertyChangedListeners_.Invoke(propertyName, current);
            return;
        }
    NotifyListeners(propertyName, newValue);
    propertyChangedListeners_.Invoke(propertyName, newValue);
}

// A null value goes out as null here; the current value is not looked up as in the overload above.
void ViewModel::RaisePropertyChanged(const PropertyNameList::Name& propertyName, const Engine::Value& newValue) {
    CheckRaisedName(GetType(), propertyName.text);
    if (!listeners_.empty()) NotifyListeners(propertyName.raised, newValue);
    propertyChangedListeners_.Invoke(propertyName, newValue);
}

void ViewModel::NotifyListeners(PropertyName propertyName, const Engine::Value& newValue) {
    if (listeners_.empty()) return;
    // The loop runs over a copy because a listener may add or remove listeners while it is called,
    // which would invalidate the iterators. One removed during the pass is still called if it is
    // alive.
    const auto listeners = listeners_;
    for (const auto& l : listeners)
        if (l) l->OnRaisePropertyChanged(propertyName, newValue);
}

void ViewModel::RaiseTrigger(std::string_view bindingTag, const Engine::Value& data) {
    const auto listeners = listeners_;
    for (const auto& l : listeners)
        if (l) l->OnRaiseTrigger(bindingTag, data);
    // The matching bindings are gathered before the first one fires, since firing may destroy some
    // of them; those then read as absent and are skipped.
    std::vector<Engine::Ref<TriggerBinding>> bindings;
    for (TriggerBinding* t : GetGameObject().GetComponentsInChildren<TriggerBinding>(true))
        if (t->bindingTag == bindingTag) bindings.emplace_back(t);
    for (const auto& t : bindings)
        if (t) t->Fire(data);
}

void ViewModel::RaiseMessageToChildViewModels(std::string_view methodName, const Engine::Value& data) {
    const auto listeners = listeners_;
    for (const auto& l : listeners)
        if (l) l->OnRaiseMessageToChildViewModels(methodName, data);
    std::vector<Engine::Value> args;
    // Null data means a call without arguments, not a call with one null argument.
    if (!data.IsNull()) args.push_back(data);
    std::vector<Engine::Ref<ViewModel>> targets;
    for (ViewModel* vm : GetGameObject().GetComponentsInChildren<ViewModel>(true)) targets.emplace_back(vm);
    for (const auto& vm : targets) {
        if (!vm) continue;
        const Engine::TypeInfo& type = vm->GetType();
        // An overload that takes as many arguments as there are comes first: with data the
        // one-parameter method, without data the one with none. Failing that, a method is looked
        // up by name alone, and a view model without one is passed over.
        const Engine::MethodInfo* method = type.FindMethod(methodName, args.size());
        if (method == nullptr) method = type.FindMethod(methodName);
        if (method == nullptr) continue;
        method->Invoke(*vm, args);
    }
}

// --- Navigation ------------------------------------------------------------

namespace {
// The arguments are taken by value, and the objects as Refs, so they live in the coroutine while
// it waits. If the target is destroyed meanwhile, the wait ends and the routine returns without a
// transition.
Engine::Routine TransitionWhenDependentsInactive(Engine::Ref<ViewModel> target, Engine::Ref<Segue> segue, bool hadSegue,
                                                 bool reverseEdge) {
    // Bound to a local: GCC 12 destroys a co_awaited temporary (and its captures) twice.
    auto dependentsActive = Engine::WaitWhile([target] { return target && target->AreAnyDependentsActive(); });
    co_await dependentsActive;
    if (!target) co_return;
    // Transition tests the dependents itself, so one that is active again by then starts a new
    // wait.
    target->Transition(hadSegue ? segue.Get() : nullptr, reverseEdge);
}
}  // namespace

// An empty list, or entries that are null or destroyed, hold nothing back.
bool ViewModel::AreAnyDependentsActive() const {
    return std::any_of(activateOnlyAfter.begin(), activateOnlyAfter.end(),
                       [](const Engine::Ref<Engine::GameObject>& g) { return g && g->ActiveInHierarchy(); });
}

void ViewModel::Transition(Segue* segue, bool reverseEdge) {
    if (AreAnyDependentsActive()) {
        KivoApplication::StartApplicationRoutine(
            TransitionWhenDependentsInactive(Engine::Ref<ViewModel>(this), Engine::Ref<Segue>(segue), segue != nullptr, reverseEdge));
        return;
    }
    // Without a segue of its own the segue manager's default passage is used.
    if (segue == nullptr) segue = GetComponent<Segue>();
    // The segue manager takes the leaving view model before the arriving one. Null for the first
    // means a plain way in, as here; null for the second means a plain way out, as in
    // TransitionOut.
    KivoApplication::Instance().SegueManager().Segue(segue, nullptr, this, reverseEdge);
}

void ViewModel::TransitionOut(bool reverseEdge) { TransitionOut(GetComponent<Segue>(), reverseEdge); }

void ViewModel::TransitionOut(Segue* segue, bool reverseEdge) {
    KivoApplication::Instance().SegueManager().Segue(segue, this, nullptr, reverseEdge);
}

void ViewModel::TransitionTo(Segue* segue, ViewModel* to, bool reverseEdge) {
    KivoApplication::Instance().SegueManager().Segue(segue, this, to, reverseEdge);
}

void ViewModel::TransitionTo(ViewModel* to, bool reverseEdge) { TransitionTo(GetComponent<Segue>(), to, reverseEdge); }

void ViewModel::TransitionTo(Segue* segue, Engine::GameObject* to, bool reverseEdge) {
    // A null object gives a null target, which makes this the same request as TransitionOut with
    // that segue.
    TransitionTo(segue, EnsureViewController(to), reverseEdge);
}

void ViewModel::TransitionToNext(Segue* segue) {
    ViewModel* next = NextViewModel.Get();
    if (next == nullptr) return;
    // With no segue given, the overload without one is called, since it picks up the Segue on this
    // object; passing null on would skip that.
    if (segue) TransitionTo(segue, next, false);
    else TransitionTo(next, false);
}

void ViewModel::TransitionToPrevious(Segue* segue) {
    ViewModel* previous = PreviousViewModel.Get();
    if (previous == nullptr) return;
    if (segue) TransitionTo(segue, previous, true);
    else TransitionTo(previous, true);
}

ViewModel* ViewModel::EnsureViewController(Engine::GameObject* object) {
    if (object == nullptr) return nullptr;
    if (auto* vm = object->GetComponent<ViewModel>()) return vm;
    return &object->AddComponent<ViewModel>();
}

const std::vector<Engine::Ref<ViewModel>>& ViewModel::SiblingViewModels() {
    // The list is built on the first call and kept, even when it turns out empty. A sibling
    // destroyed later stays in it as an empty Ref, so callers test each entry.
    if (!siblingViewModels_) {
        siblingViewModels_.emplace();
        for (ViewModel* vm : GetGameObject().GetComponents<ViewModel>())
            if (vm != this) siblingViewModels_->emplace_back(vm);
    }
    return *siblingViewModels_;
}

template <class F>
void ViewModel::ForwardToSiblings(F&& hook) {
    // With A, B and C on one object, A's hook sets the flag and calls the hooks of B and C; each
    // does its own work, then returns here instead of calling the others again.
    if (isExecutingOnSiblings_) return;
    isExecutingOnSiblings_ = true;
    // The destructor clears the flag on every way out, also when a hook throws; left set, it would
    // stop all later forwarding.
    struct Clear {
        ~Clear() { isExecutingOnSiblings_ = false; }
    } clear;
    // A copy, so the loop does not depend on this view model's own list while the hooks run.
    const auto siblings = SiblingViewModels();
    for (const auto& sibling : siblings)
        if (sibling) hook(*sibling);
}

void ViewModel::HandleSegueBegin() {
    isInSegue_ = true;
    ForwardToSiblings([](ViewModel& s) { s.HandleSegueBegin(); });
}

void ViewModel::HandleSegueComplete() {
    // The temporary canvas goes only once the view is inactive or hidden; a view that came in
    // keeps its sorting. The raycaster is destroyed first, the reverse of the order in which
    // SetTemporarySortingLayer adds them.
    if ((!IsActiveAndEnabled() || !IsVisible()) && temporarySortingCanvas_) {
        if (temporaryRaycaster_) GetWorld().DestroyImmediate(*temporaryRaycaster_);
        GetWorld().DestroyImmediate(*temporarySortingCanvas_);
        temporaryRaycaster_.Reset();
        temporarySortingCanvas_.Reset();
    }
    isInSegue_ = false;
    ForwardToSiblings([](ViewModel& s) { s.HandleSegueComplete(); });
    // Comes last because the handler may unload the scene and this view model with it; nothing
    // here touches a member afterwards.
    if (!GetGameObject().ActiveSelf() && unloadSceneWhenOut && UnloadWhenOutHandler) UnloadWhenOutHandler(*this);
}

void ViewModel::OnWillTransitionOut() {
    WillTransitionOut.Invoke();
    ForwardToSiblings([](ViewModel& s) { s.OnWillTransitionOut(); });
}

void ViewModel::OnWillTransitionIn() {
    WillTransitionIn.Invoke();
    ForwardToSiblings([](ViewModel& s) { s.OnWillTransitionIn(); });
}

bool ViewModel::IsTransitioningInHierarchy() const {
    for (const Engine::GameObject* g = &GetGameObject(); g; g = g->Parent()) {
        // The own object is searched even when it is inactive, while the first inactive ancestor
        // ends the walk.
        if (g != &GetGameObject() && !g->ActiveInHierarchy()) break;
        for (ViewModel* vm : g->GetComponents<ViewModel>())
            if (vm->IsTransitioning()) return true;
    }
    return false;
}

// --- Visibility --------------------------------------------------------------

void ViewModel::SetIsVisible(bool value) {
    if (isVisible_ == value) return;
    // The new value is stored and applied before the group and the subscribers are told, so both
    // already find it in IsVisible.
    isVisible_ = value;
    UpdateVisibility();
    // A group on the parent keeps one of its children shown: showing this one hides the others.
    if (Engine::GameObject* parent = GetGameObject().Parent())
        if (auto* group = parent->GetComponent<ViewModelVisibilityGroup>()) group->HandleChildViewModelVisible(this, value);
    OnVisibilityChanged.Invoke(value);
}

// Being behind the camera is kept apart from IsVisible: it changes what is shown but neither
// informs the visibility group nor raises OnVisibilityChanged.
void ViewModel::SetIsBehind3d(bool value) {
    if (isBehind3d_ == value) return;
    isBehind3d_ = value;
    UpdateVisibility();
}

void ViewModel::UpdateVisibility() {
    // Hiding works through the canvas group and leaves the object active, so that OnLateFrame can
    // go on placing the view and notice when it is in front of the camera again.
    const bool shown = isVisible_ && !isBehind3d_;
    if (!cachedCanvasGroup_) {
        auto* group = GetComponent<Engine::UI::CanvasGroup>();
        cachedCanvasGroup_ = group ? group : &GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
    }
    Engine::UI::CanvasGroup& group = *cachedCanvasGroup_;
    // With an animated visibility the alpha is left alone, but input is still switched at once by
    // the two calls below.
    if (!IsVisibilityAnimated) group.SetAlpha(shown ? 1.0f : 0.0f);
    group.SetBlocksRaycasts(shown);
    group.SetInteractable(shown);
}

// --- Activation states -----------------------------------------------------------

void ViewModel::SetStateActive(const std::string& stateName, bool isActive, bool notifyParents) {
    const bool current = std::find(activeStates_.begin(), activeStates_.end(), stateName) != activeStates_.end();
    if (current != isActive) {
        // Listeners see the set as it was.
        OnStateActivationChanged.Invoke(*this, stateName, isActive);
        if (isActive) activeStates_.push_back(stateName);
        else std::erase(activeStates_, stateName);
        HandleStateActiveChanged(stateName, isActive);
    }
    // `current` still holds the state from before the change, so equality here means nothing
    // changed and the parents need not hear of it.
    if (!notifyParents || current == isActive) return;
    // The walk up is finished before any parent is told, since their callbacks may destroy or move
    // objects. Each is called with notifyParents false because this list already holds the
    // ancestors further up.
    std::vector<Engine::Ref<ViewModel>> parents;
    for (Engine::GameObject* g = GetGameObject().Parent(); g && g->ActiveInHierarchy(); g = g->Parent())
        for (ViewModel* vm : g->GetComponents<ViewModel>()) parents.emplace_back(vm);
    for (const auto& vm : parents)
        if (vm) vm->SetStateActive(stateName, isActive, false);
}

bool ViewModel::IsStateActive(const std::string& stateName, bool includeParents) const {
    if (std::find(activeStates_.begin(), activeStates_.end(), stateName) != activeStates_.end()) return true;
    if (!includeParents) return false;
    // The walk starts at the own object, so includeParents also takes in the states of the other
    // view models beside this one.
    for (const Engine::GameObject* g = &GetGameObject(); g; g = g->Parent()) {
        if (g != &GetGameObject() && !g->ActiveInHierarchy()) break;
        for (ViewModel* vm : g->GetComponents<ViewModel>()) {
            if (vm == this) continue;
            if (std::find(vm->activeStates_.begin(), vm->activeStates_.end(), stateName) != vm->activeStates_.end())
                return true;
        }
    }
    return false;
}

// A null list and an empty one both answer false.
bool ViewModel::IsAnyStateActive(const std::vector<std::string>* matches, bool includingParents) const {
    if (matches == nullptr) return false;
    return std::any_of(matches->begin(), matches->end(),
                       [&](const std::string& s) { return IsStateActive(s, includingParents); });
}

// --- Life cycle --------------------------------------------------------------

void ViewModel::OnActivated() {
    Component::OnActivated();
    // A view that its own segue re-activates is already coming in.
    if (segueOnEnable && !isInSegue_)
        if (auto* segue = GetComponent<Segue>()) Transition(segue, false);
}

void ViewModel::OnFirstFrame() {
    Component::OnFirstFrame();
    if (HandlesDebugCommandsWhileInactive()) RegisterCommandHandlers();
    if (managedActivation || !activateStates.empty()) KivoApplication::Instance().Activator().RegisterViewModel(*this);
    UpdatePlacement();
    // New localizations can change the text behind any property, so all of them are announced as
    // changed. The subscription ends in OnTeardown.
    subscriptions_.push_back(DomainEvents::Subscribe<LocalizationsUpdatedEvent>(
        [self = Engine::Ref<ViewModel>(this)](const LocalizationsUpdatedEvent&) {
            if (self) self->RaiseAllPropertiesChanged();
        }));
    if (findCullAgainstMask) {
        // Starting out culled makes the first overlap found by UpdateCulling a change of state,
        // and that change is what fetches the pooled content.
        SetIsCulled(true);
        if (auto* mask = GetGameObject().GetComponentInParent<Engine::UI::RectMask2D>(true))
            cullAgainst = &mask->GetRectTransform();
    }
}

void ViewModel::OnLateFrame() {
    Component::OnLateFrame();
    // Placement comes first because clamping and culling both measure the view's corners; in
    // another order they would judge the position of the frame before.
    UpdatePlacement();
    UpdateClamping();
    UpdateCulling();
}

Engine::UI::Canvas* ViewModel::NearestCanvas() {
    // Looked up again once the cached canvas is destroyed or reset, as when a temporary sorting
    // canvas comes or goes.
    if (!cachedCanvas_) cachedCanvas_ = GetGameObject().GetComponentInParent<Engine::UI::Canvas>(true);
    return cachedCanvas_.Get();
}

void ViewModel::UpdatePlacement() {
    Engine::GameObject* followed = positionOverObject.Get();
    if (followed == nullptr) return;
    Engine::UI::Canvas* canvas = NearestCanvas();
    Engine::UI::Camera* camera = positionOverCamera ? positionOverCamera.Get() : Engine::UI::Camera::Main(GetWorld());
    if (canvas == nullptr || camera == nullptr) return;
    const Engine::UI::Vec3 world = Engine::UI::WorldDepth::PositionOf(*followed) + positionOverWorldOffset;
    Engine::UI::Vec3 viewport = camera->WorldToViewportPoint(world);
    bool behind = viewport.z < 0;
    if (behind && clampToScreenEdges) {
        // Pinned to the bottom edge, mirrored, as if in front.
        viewport.x = 1 - viewport.x;
        viewport.y = 0;
        behind = false;
    }
    // A view that is clamped has had `behind` cleared above and stays shown. Otherwise it is
    // hidden and keeps its last position until the followed object is in front again.
    SetIsBehind3d(behind);
    if (behind) return;
    // Viewport coordinates run from 0 to 1 and the anchored position is counted from the canvas
    // centre. On a 1920 by 1080 canvas, (0.75, 0.5) gives 0.75 * 1920 - 960 = 480 and 0.5 * 1080 -
    // 540 = 0, before the offset is added.
    const Engine::Vec2 size = canvas->GetRectTransform().Size();
    Engine::UI::RectTransform::Ensure(GetGameObject())
        .SetAnchoredPosition(Engine::Vec2{viewport.x * size.x - size.x / 2, viewport.y * size.y - size.y / 2} +
                             positionOverCanvasOffset);
}

void ViewModel::UpdateClamping() {
    if (!clampToScreenEdges) return;
    Engine::UI::Canvas* canvas = NearestCanvas();
    // A view that carries the nearest canvas itself has no outer edges here to be held against.
    if (canvas == nullptr || canvas == GetComponent<Engine::UI::Canvas>()) return;
    Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Ensure(GetGameObject());
    const Engine::Transform& canvasTransform = canvas->GetGameObject().GetTransform();
    Engine::Vec2 mn{INFINITY, INFINITY};
    Engine::Vec2 mx{-INFINITY, -INFINITY};
    // All the corners are taken into account, since under rotation any of them may be the
    // outermost.
    for (Engine::Vec2 corner : rect.GetWorldCorners()) {
        const Engine::Vec2 p = canvasTransform.InverseTransformPoint(corner);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    const Engine::Vec2 size = canvas->GetRectTransform().Size();
    const float hw = size.x / 2;
    const float hh = size.y / 2;
    Engine::Vec2 move;
    // The move is just the overhang, turned round: with a half width of 960, a right edge at 1000
    // gives -40 and a left edge at -970 gives +10. If both sides stick out, the right edge is the
    // one brought in; vertically it is the edge with the larger y.
    if (mx.x - hw > 0) move.x = -(mx.x - hw);
    else if (mn.x + hw < 0) move.x = -(mn.x + hw);
    if (mx.y - hh > 0) move.y = -(mx.y - hh);
    else if (mn.y + hh < 0) move.y = -(mn.y + hh);
    if (move.x != 0 || move.y != 0) rect.SetAnchoredPosition(rect.AnchoredPosition() + move);
}

void ViewModel::UpdateCulling() {
    Engine::UI::RectTransform* other = cullAgainst.Get();
    if (other == nullptr) return;
    Engine::UI::Canvas* canvas = NearestCanvas();
    if (canvas == nullptr) return;
    const Engine::Transform& space = canvas->GetGameObject().GetTransform();
    // Both rectangles are brought into the space of the nearest canvas, as they can only be
    // compared in a common one.
    auto toCanvasRect = [&](const Engine::UI::RectTransform& r) {
        const auto corners = r.GetWorldCorners();
        return Engine::Rect::FromMinMax(space.InverseTransformPoint(corners[0]), space.InverseTransformPoint(corners[2]));
    };
    const Engine::Rect own = toCanvasRect(Engine::UI::RectTransform::Ensure(GetGameObject()));
    const Engine::Rect cull = toCanvasRect(*other);
    // The comparisons are strict, so touching is not overlapping: a view from 0 to 100 beside a
    // mask from 100 to 200 counts as culled.
    const bool overlaps = cull.XMax() > own.XMin() && cull.XMin() < own.XMax() && cull.YMax() > own.YMin() &&
                          cull.YMin() < own.YMax();
    if (overlaps != IsCulled()) {  // visible and overlapping, or culled and apart
        // A view that starts out visible (no mask search) never flips on its
        // first frame; it takes its content then, so that content is shown
        // exactly while the view is not culled.
        if (overlaps && !isContentAttached_ && !isDestroyed_ && !visiblePooledContentTemplate.empty())
            ShowPooledContent();
        return;
    }
    SetIsCulled(!overlaps);
    if (visiblePooledContentTemplate.empty()) return;
    if (overlaps) {
        ShowPooledContent();
    } else if (!isDestroyed_) {
        // The content goes back before the hook runs, so OnContentHidden already finds
        // CurrentVisibleContent null.
        ReturnPooledContent();
        OnContentHidden();
    }
}

void ViewModel::ShowPooledContent() {
    // Attaching comes first, since it points the content's bindings at this view model; what
    // SetData then raises can reach them. OnContentVisible runs last, with the data in place.
    AttachPooledContent();
    SetData(previousData_);
    OnContentVisible();
}

void ViewModel::AttachPooledContent() {
    ObjectInstancePool& pool = ObjectInstancePool::GetPool(visiblePoolName, visiblePooledContentTemplate);
    Engine::GameObject* content = pool.Get();  // null when the template is unknown (logged by the world)
    currentVisibleContent_ = content;
    isContentAttached_ = true;  // also without content: one attempt per visible period
    if (content == nullptr) return;
    content->SetParent(&GetGameObject(), false);
    // The instance may have been shown in another cell, so its scale and position are set afresh.
    content->GetTransform().SetLocalScale(Engine::Vec2::One());
    Engine::UI::RectTransform::Ensure(*content).SetAnchoredPosition({0, 0});
    // The content's bindings were bound to the cell that showed it last; only
    // those bound to a view model of exactly this class are ours to take over
    // (others belong to view models inside the content or above the list).
    auto* collector = content->GetComponent<BindingsCollector>();
    if (collector == nullptr) collector = &content->AddComponent<BindingsCollector>();
    auto isSameClass = [this](const ViewModel* vm) {
        // typeid compares the exact class, where a dynamic_cast would also accept subclasses.
        // Bindings that already belong to this view model need no change.
        return vm != nullptr && vm != this && typeid(*vm) == typeid(*this);
    };
    for (const auto& binding : collector->PropertyBindings())
        if (binding && isSameClass(binding->GetViewModel())) binding->SetViewModel(this);
    for (const auto& binding : collector->CommandBindings())
        if (binding && isSameClass(binding->GetViewModel())) binding->SetViewModel(this);
}

void ViewModel::ReturnPooledContent() {
    // Read before the flag is cleared, because CurrentVisibleContent answers null once the content
    // counts as detached.
    Engine::GameObject* content = CurrentVisibleContent();
    isContentAttached_ = false;
    if (content == nullptr) return;
    ObjectInstancePool::GetPool(visiblePoolName, visiblePooledContentTemplate).Return(*content);
}

Engine::Routine ViewModel::CommitChanges() {
    for (PropertyBinding* b : GetGameObject().GetComponentsInChildren<PropertyBinding>(false)) b->CommitChanges();
    // The base version finishes without waiting; the co_return makes it a coroutine, so an
    // override may await its own work behind the same signature.
    co_return;
}

void ViewModel::RegisterCommandHandlers() {
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(
        dynamic_cast<Duvevoze::Common::ICommandHandler*>(this));
    OnRegisteredCommandHandlers();
}

void ViewModel::UnregisterCommandHandlers() {
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(
        dynamic_cast<Duvevoze::Common::ICommandHandler*>(this));
    OnUnregisteredCommandHandlers();
}

void ViewModel::SetTemporarySortingLayer(int order, std::optional<int> sortingLayerId) {
    // This also covers a second request while the temporary canvas is still there: the first order
    // stays in force.
    if (GetComponent<Engine::UI::Canvas>() != nullptr) {
        GetWorld().GetConsole().LogWarning(
            "ViewModel already has custom sorting set - ignoring request for temporary override", this);
        return;
    }
    auto& canvas = GetGameObject().AddComponent<Engine::UI::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(order);
    if (sortingLayerId) canvas.SetSortingLayerId(*sortingLayerId);
    temporarySortingCanvas_ = &canvas;
    temporaryRaycaster_ = &GetGameObject().AddComponent<Engine::UI::GraphicRaycaster>();
    // This object now has a canvas of its own, so the one cached from further up is no longer the
    // nearest.
    cachedCanvas_.Reset();
}

void ViewModel::BringToFront() {
    // Each object on the way up becomes the last of its siblings, up to but not including the
    // first that has a canvas. If this object has one itself, nothing moves.
    for (Engine::GameObject* g = &GetGameObject(); g && g->GetComponent<Engine::UI::Canvas>() == nullptr; g = g->Parent())
        g->SetAsLastSibling();
}

void ViewModel::LogParentValueFailure(const std::exception& e) const {
    GetWorld().GetConsole().LogError(std::string("Failed to get parent ViewModel property: ") + e.what(), this);
}

void ViewModel::UnregisterFromActivator() {
    // The application may already be gone when a view model is torn down, so Instance is asked for
    // only while it is active.
    if (KivoApplication::IsActive()) KivoApplication::Instance().Activator().UnregisterViewModel(*this);
}

void ViewModel::OnTeardown() {
    Component::OnTeardown();
    subscriptions_.clear();
    // From here on UpdateCulling neither takes content from the pool nor returns any.
    isDestroyed_ = true;
    UnregisterFromActivator();
}

void ViewModel::OnWillDestroy() {
    isDestroyed_ = true;
    // Content still under this object (attached, or idle where the pool left
    // it) is destroyed with it, so the pool must not hand it out again.
    Engine::GameObject* content = currentVisibleContent_.Get();
    // The parent test tells whose content it is now: if this cell gave it back and the pool has
    // since handed it to another cell, its parent is that cell and it must stay in the pool.
    if (content != nullptr && !visiblePooledContentTemplate.empty() && content->Parent() == &GetGameObject())
        ObjectInstancePool::GetPool(visiblePoolName, visiblePooledContentTemplate).Remove(*content);
    isContentAttached_ = false;
}

void ViewModel::Destroy() {
    isDestroyed_ = true;
    UnregisterFromActivator();
    Component::Destroy();
}

void ViewModel::DestroyObject() {
    // Must run before the object is destroyed, while the content can still be recognised as a
    // child and taken out of the pool.
    OnWillDestroy();
    UnregisterFromActivator();
    GetGameObject().Destroy();
}

}  // namespace KivoGUI
