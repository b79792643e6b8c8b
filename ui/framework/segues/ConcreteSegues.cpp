/*
 * Maps each visual style to its animation class and feeds it the segue's settings. Registration
 * comes first because it throws away animation instances made earlier; the base Begin then records
 * the layout, and only after that does AnimationsOf create the instances that receive the edge and
 * similar values. Folding replaces the base run with a two-stage one, and the animator-driven
 * segue waits for a completion call from outside. The last class stands apart and runs a timed
 * show and hide of its own object.
 */
#include "ui/framework/segues/ConcreteSegues.h"

#include "engine/GameObject.h"
#include "engine/ui/controls/Animator.h"
#include "ui/framework/animations/MeshAnimations.h"
#include "ui/framework/animations/TransformAnimations.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace KivoGUI {

namespace {
// Runs at every Begin. A class already listed is not added twice, so a reused segue does not
// gather more animations with each run.
template <class TAnimation>
void RegisterBoth(Segue& segue) {
    segue.RegisterFromAnimationType<TAnimation>();
    segue.RegisterToAnimationType<TAnimation>();
}
}  // namespace

void EmptySegue::Begin() {
    RegisterBoth<EmptyAnimation>(*this);
    Segue::Begin();
}

void AppearSegue::Begin() {
    RegisterBoth<AppearAnimation>(*this);
    Segue::Begin();
}

void FadeSegue::OnCreated() {
    Segue::OnCreated();
    // The lookup is on the segue's own object, not on From or To, which are set per request after
    // creation.
    if (auto* vm = GetComponent<ViewModel>()) vm->IsVisibilityAnimated = true;
}

void FadeSegue::Begin() {
    RegisterBoth<FadeAnimation>(*this);
    Segue::Begin();
}

void PopSegue::Begin() {
    RegisterBoth<PopAnimation>(*this);
    Segue::Begin();
}

void ShakeSegue::Begin() {
    RegisterBoth<ShakeAnimation>(*this);
    Segue::Begin();
}

void StretchSegue::Begin() {
    RegisterBoth<StretchAnimation>(*this);
    Segue::Begin();
}

void SwingSegue::Begin() {
    RegisterBoth<SwingAnimation>(*this);
    Segue::Begin();
}

void BounceSegue::Begin() {
    RegisterBoth<BounceAnimation>(*this);
    Segue::Begin();
    // AnimationsOf creates the instances here, on first use after registration, so this loop
    // cannot move above RegisterBoth. End destroys them, so the settings are copied again for
    // every run.
    for (auto* a : AnimationsOf<BounceAnimation>()) {
        a->edge = edge;
        a->segueRelativeTo = segueRelativeTo;
    }
}

void ToastSegue::Begin() {
    RegisterBoth<ToastAnimation>(*this);
    Segue::Begin();
    for (auto* a : AnimationsOf<ToastAnimation>()) {
        a->edge = edge;
        a->segueRelativeTo = segueRelativeTo;
    }
}

void FlipSegue::Begin() {
    RegisterBoth<FlipAnimation>(*this);
    Segue::Begin();
    for (auto* a : AnimationsOf<FlipAnimation>()) a->edge = edge;
}

void WipeSegue::Begin() {
    // With no class registered for the outgoing side, From gets only what extraOutAnimations
    // lists.
    RegisterToAnimationType<WipeAnimation>();
    Segue::Begin();
    for (auto* a : AnimationsOf<WipeAnimation>()) a->edge = edge;
}

void ScreechSegue::Begin() {
    RegisterBoth<ScreechAnimation>(*this);
    Segue::Begin();
    for (auto* a : AnimationsOf<ScreechAnimation>()) {
        a->segueRelativeTo = segueRelativeTo;
        a->edge = edge;
        a->outOppositeDirection = outOppositeDirection;
    }
}

void SlideSegue::Begin() {
    RegisterBoth<SlideAnimation>(*this);
    Segue::Begin();
    for (auto* a : AnimationsOf<SlideAnimation>()) {
        a->segueRelativeTo = segueRelativeTo;
        a->edge = edge;
        a->outOppositeDirection = outOppositeDirection;
        a->parallax = parallax;
    }
}

// --- Animation segue ---------------------------------------------------------------

void AnimationSegue::Begin() {
    RegisterBoth<AnimatorAnimation>(*this);
    Segue::Begin();
    for (auto* a : AnimationsOf<AnimatorAnimation>()) {
        a->SegueTime = segueTime;
        // OnSegueComplete raises this flag for both ends at once, so one call completes the
        // outgoing and the incoming clip alike.
        a->IsAnimationComplete = false;
    }
}

void AnimationSegue::OnSegueComplete() {
    for (auto* a : AnimationsOf<AnimatorAnimation>()) a->IsAnimationComplete = true;
}

void AnimationSegue::OnDeactivated() {
    Segue::OnDeactivated();
    // A clip that can no longer play must not hold the passage open.
    OnSegueComplete();
}

// --- Fold segue -----------------------------------------------------------------

void FoldSegue::Begin() {
    RegisterBoth<FoldAnimation>(*this);
    Segue::Begin();
    // The base Begin has just put the incoming view on top. This reverses it for the first half,
    // and Run swaps them back before unfolding.
    ViewModel* from = From.Get();
    ViewModel* to = To.Get();
    // The incoming view lies under the outgoing one while that folds away.
    if (from && to && from->GetGameObject().Parent() == to->GetGameObject().Parent())
        PlaceAfter(from->GetGameObject(), to->GetGameObject());
}

void FoldSegue::ActivateEndsOnce() {
    if (foldEndsActivated_) return;
    foldEndsActivated_ = true;
    if (ViewModel* from = From.Get()) from->GetGameObject().SetActive(true);
    if (ViewModel* to = To.Get()) to->GetGameObject().SetActive(true);
}

// With a segueTime of 0.6, the outgoing folds take 0.3 and the incoming ones the next 0.3, while
// animations of other classes start at once and span the full 0.6.
Engine::Routine FoldSegue::Run() {
    foldEndsActivated_ = false;
    // Held as refs, not raw pointers, because an animation may be destroyed during the frame waits
    // below.
    std::vector<Engine::Ref<KivoAnimation>> outgoingFolds;
    std::vector<Engine::Ref<KivoAnimation>> incomingFolds;
    for (KivoAnimation* a : FromAnimations()) {
        if (dynamic_cast<FoldAnimation*>(a)) outgoingFolds.emplace_back(a);
    }
    for (KivoAnimation* a : ToAnimations()) {
        if (dynamic_cast<FoldAnimation*>(a)) incomingFolds.emplace_back(a);
    }
    for (KivoAnimation* a : Animations())
        if (!dynamic_cast<FoldAnimation*>(a)) StartAnimation(*a, segueTime, false);
    for (auto& a : outgoingFolds) StartAnimation(*a, segueTime * 0.5f, a->ReverseEdge);

    auto foldsDone = [&outgoingFolds] {
        // A destroyed fold counts as finished, and so does an empty list, so a segue without an
        // outgoing view goes straight to the second half.
        for (auto& a : outgoingFolds)
            if (a && !a->IsFinished()) return false;
        return true;
    };
    bool first = true;
    while (!foldsDone()) {
        co_await Engine::WaitFrame();
        if (first) {
            ActivateEndsOnce();
            first = false;
        }
    }
    // Covers the case where the loop body never ran; after at least one frame of waiting the flag
    // makes this a no-op.
    ActivateEndsOnce();

    ViewModel* from = From.Get();
    ViewModel* to = To.Get();
    if (from && to && from->GetGameObject().Parent() == to->GetGameObject().Parent())
        PlaceAfter(to->GetGameObject(), from->GetGameObject());

    for (auto& a : incomingFolds) {
        if (!a) continue;
        // Creation gave the fold the full segueTime, so it is halved before Begin.
        a->Duration = segueTime * 0.5f;
        a->Begin();
        a->RunAnimationRoutine = StartRoutine(a->Run());
        // The first step may already finish the fold, and then the handle just stored is dropped.
        if (a && a->IsFinished()) a->RunAnimationRoutine = {};
    }
    for (;;) {
        bool all = true;
        // The set is fetched anew each frame, so destroyed animations drop out instead of holding
        // the run open.
        for (KivoAnimation* a : Animations())
            if (!a->IsFinished()) all = false;
        if (all) break;
        co_await Engine::WaitFrame();
    }
    // End destroys a temporary segue, so nothing that uses its members may follow.
    End();
}

// --- Active-state component --------------------------------------------------------

void AnimationActiveSegue::OnActivated() {
    Component::OnActivated();
    // Without a controller no routine starts, and the object stays active.
    if (!_animationController) return;
    _animationController->Play(_onEnableAnimationState);
    StartRoutine(ShowThenHide());
}

Engine::Routine AnimationActiveSegue::ShowThenHide() {
    co_await Engine::WaitSeconds(_disableDelayTime);
    // Checked again because the controller may go away during the wait. With the default times the
    // exit state starts at 1.0 s and the object is hidden at 1.5 s, even if no state could be
    // played.
    if (_animationController) _animationController->Play(_onDisableAnimationState);
    co_await Engine::WaitSeconds(_disableAnimationTime);
    GetGameObject().SetActive(false);
}

}  // namespace KivoGUI
