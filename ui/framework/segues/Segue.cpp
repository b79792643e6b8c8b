/*
 * Carries out one passage between two view models: Begin captures the layout, Run starts the
 * animations and watches them frame by frame, and End puts the layout back, hides the outgoing
 * view and notifies both ends. Animation components are built on demand from the registered
 * classes and thrown away at End, so a later run gets new ones. Begin must come before StartRun,
 * because Run and End rely on the recorded layout and the running flag. Teardown in mid-run also
 * passes through End.
 */
#include "ui/framework/segues/Segue.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/animations/AnimationFactory.h"
#include "ui/framework/animations/KivoAnimation.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/paging/ViewModelVisibilityGroup.h"

namespace KivoGUI {

namespace {
// An absent end gives null, which later makes Begin and End skip that end's layout.
Engine::UI::RectTransform* RectOf(ViewModel* vm) {
    return vm ? &Engine::UI::RectTransform::Ensure(vm->GetGameObject()) : nullptr;
}
}  // namespace

// --- Animation sets ---------------------------------------------------------------

void Segue::RegisterFromAnimationType(const Engine::TypeInfo& type) {
    // Existing instances were built from the old class list, so they are discarded and the next
    // getter builds both sets again. Registering during a run would therefore stop its animations.
    ResetAnimations();
    // Concrete segues register at every Begin, so the type's address is looked up first to keep
    // one entry per class.
    if (std::find(fromAnimationTypes.begin(), fromAnimationTypes.end(), &type) == fromAnimationTypes.end())
        fromAnimationTypes.push_back(&type);
}

void Segue::RegisterToAnimationType(const Engine::TypeInfo& type) {
    ResetAnimations();
    if (std::find(toAnimationTypes.begin(), toAnimationTypes.end(), &type) == toAnimationTypes.end())
        toAnimationTypes.push_back(&type);
}

void Segue::ResetAnimations() {
    if (!animationsCreated_) return;
    for (auto* set : {&fromAnimations, &toAnimations}) {
        for (auto& animation : *set) {
            // The ref is empty if the component was already destroyed elsewhere.
            if (!animation) continue;
            // Stopped now, not at the end of the frame: a step still to come
            // this frame would pose the view after the segue restored it.
            if (animation->RunAnimationRoutine.IsRunning()) {
                KivoApplication::StopApplicationRoutine(animation->RunAnimationRoutine);
                animation->RunAnimationRoutine = {};
            }
            animation->Destroy();
        }
        set->clear();
    }
    // Lets the next call to FromAnimations build the sets anew.
    animationsCreated_ = false;
}

std::vector<KivoAnimation*> Segue::CreateAnimations(bool fromEnd) {
    std::vector<KivoAnimation*> created;
    ViewModel* end = fromEnd ? From.Get() : To.Get();
    if (end == nullptr) return created;
    // A copy, so that the extras appended below last for this build only and do not pile up in the
    // registered list. Extras are not checked for duplicates: a class that is both registered and
    // listed as an extra gives two animations.
    std::vector<const Engine::TypeInfo*> classes = fromEnd ? fromAnimationTypes : toAnimationTypes;
    for (::KivoGUI::Animations value : fromEnd ? extraOutAnimations : extraInAnimations) {
        const Engine::TypeInfo* type = AnimationFactory::ClassOf(value);
        if (type == nullptr) {
            GetWorld().GetConsole().LogError("Unrecognized animation type: " +
                                             std::to_string(static_cast<std::int32_t>(value)));
            continue;
        }
        classes.push_back(type);
    }
    Engine::UI::RectTransform* rect = RectOf(end);
    for (const Engine::TypeInfo* type : classes) {
        Engine::Component* component = nullptr;
        try {
            // The component sits on the segue's object, while Target points at the view it moves.
            // A throw is treated like a null result: it is logged and the remaining classes are
            // still tried.
            component = type->AddTo(GetGameObject());
        } catch (const std::exception&) {
            component = nullptr;
        }
        auto* animation = dynamic_cast<KivoAnimation*>(component);
        if (animation == nullptr) {
            GetWorld().GetConsole().LogError("Failed to create animation of type [" + type->Name() +
                                             "] - this probably isn't a valid Type to use as an animation!");
            // The type could be added but is not an animation, so the stray component is removed
            // again.
            if (component != nullptr) component->Destroy();
            continue;
        }
        animation->Target = rect;
        animation->Direction = fromEnd ? AnimationDirection::Out : AnimationDirection::In;
        animation->Duration = segueTime;
        created.push_back(animation);
    }
    return created;
}

// Animations can be destroyed while the set still holds their refs; callers get only those that
// still exist.
std::vector<KivoAnimation*> Segue::Live(const std::vector<Engine::Ref<KivoAnimation>>& set) const {
    std::vector<KivoAnimation*> out;
    for (const auto& a : set)
        if (a) out.push_back(a.Get());
    return out;
}

std::vector<KivoAnimation*> Segue::FromAnimations() {
    if (!animationsCreated_) {
        // One flag covers both sets, so they are built together whichever end is asked for first.
        animationsCreated_ = true;
        for (KivoAnimation* a : CreateAnimations(true)) fromAnimations.emplace_back(a);
        for (KivoAnimation* a : CreateAnimations(false)) toAnimations.emplace_back(a);
    }
    return Live(fromAnimations);
}

std::vector<KivoAnimation*> Segue::ToAnimations() {
    // Called for its side effect of building the sets; the returned list is not needed.
    FromAnimations();
    return Live(toAnimations);
}

std::vector<KivoAnimation*> Segue::Animations() {
    std::vector<KivoAnimation*> all = FromAnimations();
    for (KivoAnimation* a : ToAnimations()) all.push_back(a);
    return all;
}

// --- Run ----------------------------------------------------------------------

void Segue::PlaceAfter(Engine::GameObject& object, Engine::GameObject& reference) {
    // Both objects must share a parent, since their indices are compared. Taking the object out
    // from before the reference shifts the reference down by one, hence the two cases. In A, B, C,
    // placing A after C gives index 2 (B, C, A), and placing C after A gives index 1 (A, C, B).
    const std::size_t target = reference.SiblingIndex();
    object.SetSiblingIndex(object.SiblingIndex() < target ? target : target + 1);
}

void Segue::Begin() {
    // The first Begin fixes the time for later runs. A segueTime of 0 becomes 1 and is stored; at
    // the next Begin the stored 1 replaces whatever segueTime then holds.
    if (origSegueTime > 0.0f) segueTime = origSegueTime;
    if (segueTime <= 0.0f) segueTime = 1.0f;
    origSegueTime = segueTime;
    // Set before the ends are notified, so a teardown from here on still completes them through
    // End.
    isRunning_ = true;
    endsActivated_ = false;

    if (ViewModel* from = From.Get()) {
        from->HandleSegueBegin();
        from->RaiseTrigger("SegueOutBegin");
    }
    if (ViewModel* to = To.Get()) {
        to->HandleSegueBegin();
        to->RaiseTrigger("SegueInBegin");
    }
    // Layout is computed on demand here, so nothing is pending to force.
    fromRectxform = RectOf(From.Get());
    toRectxform = RectOf(To.Get());
    // Recorded before any animation begins, as animations may change these values. End writes them
    // back, using only the z part of the angles.
    if (fromRectxform) {
        origFromPivot = fromRectxform->Pivot();
        origFromPosition = fromRectxform->AnchoredPosition();
        origFromEulers = {0.0f, 0.0f, fromRectxform->GetTransform().LocalRotation()};
    }
    if (toRectxform) {
        origToPivot = toRectxform->Pivot();
        origToPosition = toRectxform->AnchoredPosition();
        origToEulers = {0.0f, 0.0f, toRectxform->GetTransform().LocalRotation()};
    }
    ViewModel* from = From.Get();
    ViewModel* to = To.Get();
    // Sibling order decides drawing only within one parent, so views under different parents are
    // left as they are.
    if (from && to && from->GetGameObject().Parent() == to->GetGameObject().Parent())
        PlaceAfter(to->GetGameObject(), from->GetGameObject());  // the incoming view draws above
}

void Segue::StartAnimation(KivoAnimation& animation, float duration, bool reverseEdge) {
    animation.ReverseEdge = reverseEdge;
    animation.Duration = duration;
    // Edge and duration are assigned first so that they are in place when the animation sets
    // itself up. FoldSegue relies on the duration parameter to pass half of segueTime.
    animation.Begin();
    Engine::RoutineHandle handle = KivoApplication::StartApplicationRoutine(animation.Run());
    // A run that finished in its first step has already cleared its handle.
    if (!animation.IsFinished()) animation.RunAnimationRoutine = handle;
}

// True for an empty set, so a segue with no animations completes in Run's first step.
bool Segue::AllAnimationsFinished() {
    for (KivoAnimation* a : Animations())
        if (!a->IsFinished()) return false;
    return true;
}

void Segue::ActivateEnds() {
    if (endsActivated_) return;
    endsActivated_ = true;
    ViewModel* from = From.Get();
    ViewModel* to = To.Get();
    if (from) from->GetGameObject().SetActive(true);
    if (to) {
        // Such a view is hidden through its visibility rather than its active state, so it has to
        // be shown the same way. End does the reverse for the outgoing view.
        if (to->stayActiveWhenOut) to->SetIsVisible(true);
        to->GetGameObject().SetActive(true);
    }
    if (applySortingOrders && from && to) {
        Engine::GameObject& f = from->GetGameObject();
        Engine::GameObject& t = to->GetGameObject();
        if (f.Parent() == t.Parent()) {
            // Moves the incoming view only if it lies below the outgoing one; otherwise its place
            // is kept.
            if (t.SiblingIndex() < f.SiblingIndex()) PlaceAfter(t, f);
        } else if (f.Parent() && t.Parent() && f.Parent()->Parent() == t.Parent()->Parent()) {
            // The views sit in sibling containers, so the containers are reordered instead. With
            // the incoming container at 1 and the outgoing at 3, the incoming one moves to 3, just
            // above the other.
            if (t.Parent()->SiblingIndex() < f.Parent()->SiblingIndex()) PlaceAfter(*t.Parent(), *f.Parent());
        }
    }
}

Engine::Routine Segue::Run() {
    for (KivoAnimation* animation : Animations()) StartAnimation(*animation, segueTime, ReverseEdge);
    // Without this check a segue with nothing to wait for would still take a frame.
    if (AllAnimationsFinished()) {
        ActivateEnds();
        End();
        co_return;
    }
    for (;;) {
        co_await Engine::WaitFrame();
        // The ends are switched on one frame after the animations start. A cancel before that
        // skips this step, but End still runs in full, so the outgoing view is hidden all the
        // same.
        if (!_isCanceled) ActivateEnds();
        if (_isCanceled || AllAnimationsFinished()) {
            End();
            co_return;
        }
    }
}

// The layout is restored before the outgoing view is hidden and before either end is told, so
// completion handlers find the views back at their recorded pose.
void Segue::End() {
    ViewModel* from = From.Get();
    ViewModel* to = To.Get();
    if (from && fromRectxform) {
        fromRectxform->SetPivot(origFromPivot);
        fromRectxform->SetAnchoredPosition(origFromPosition);
        fromRectxform->GetTransform().SetLocalRotation(origFromEulers.z);
    }
    if (to && toRectxform) {
        toRectxform->SetPivot(origToPivot);
        toRectxform->SetAnchoredPosition(origToPosition);
        toRectxform->GetTransform().SetLocalRotation(origToEulers.z);
    }
    // Local copies keep naming this run's ends even if a handler sets From or To anew, and they
    // turn empty if an end is destroyed on the way.
    const Engine::Ref<ViewModel> fromRef = From;
    const Engine::Ref<ViewModel> toRef = To;
    if (from) {
        if (from->stayActiveWhenOut) {
            from->SetIsVisible(false);
        } else {
            from->GetGameObject().SetActive(false);
            // A visibility group on the parent is told that this child has gone, after the object
            // is already inactive.
            if (Engine::GameObject* parent = from->GetGameObject().Parent())
                if (auto* group = parent->GetComponent<ViewModelVisibilityGroup>())
                    group->HandleChildViewModelVisible(from, false);
        }
        if (fromRef) fromRef->HandleSegueComplete();
    }
    if (toRef) {
        toRef->HandleSegueComplete();
        // Tested again because the completion handler may have destroyed the view.
        if (toRef) toRef->RaiseTrigger("SegueInEnd");
    }
    // After a cancel some animations are still running; this stops them before they can pose the
    // restored views again.
    ResetAnimations();
    // Cleared so that a reused segue does not start its next run already canceled.
    _isCanceled = false;
    isRunning_ = false;
    RunRoutine = {};
    // Must stay last, since the lines above still use this object.
    if (isTemporary) Destroy();
}

void Segue::StartRun(Engine::Component& host) {
    // A routine has to be stopped through the component that started it, so the host is kept for
    // OnTeardown.
    runHost_ = &host;
    RunRoutine = host.StartRoutine(Run());
}

void Segue::OnTeardown() {
    Component::OnTeardown();
    // The run routine lives on the segue manager and refers to this segue.
    if (runHost_ && RunRoutine.IsRunning()) runHost_->StopRoutine(RunRoutine);
    // A segue destroyed mid-run still completes its ends, so that neither
    // stays "in a segue" (and blocks every later request) for ever.
    if (isRunning_) {
        // Keeps End from calling Destroy on a segue that is already being torn down.
        isTemporary = false;
        End();
    }
    // Needed for a segue that built its animations but is not running; after End it returns at
    // once.
    ResetAnimations();
}

Segue* Segue::AddTemporary(const Engine::TypeInfo& type, ViewModel* from, ViewModel* to) {
    if (!KivoApplication::IsActive()) KivoApplication::Instance();
    auto* host = dynamic_cast<KivoApplication*>(&KivoApplication::Instance());
    if (host == nullptr) return nullptr;
    // The result is null when the type cannot be added or is not a segue, so callers of GetSegue
    // have to allow for null.
    auto* segue = dynamic_cast<Segue*>(type.AddTo(host->GetGameObject()));
    if (segue == nullptr) return nullptr;
    segue->From = from;
    segue->To = to;
    // Removal happens in End, so a temporary segue that is never run stays on the host until
    // something else destroys it.
    segue->isTemporary = true;
    return segue;
}

}  // namespace KivoGUI
