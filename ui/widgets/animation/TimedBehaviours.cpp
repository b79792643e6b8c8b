/*
 * Runs short effects from component lifecycle hooks, acting on the component's own object or its
 * children. The immediate ones look up an animator and do nothing if there is none; the timed ones
 * hand the work to a routine. Behaviours that start a routine from OnActivated stop their earlier
 * routines first, so two runs cannot overlap. DestroyLater starts from OnFirstFrame instead and
 * has no earlier run to stop.
 */
#include "ui/widgets/animation/TimedBehaviours.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Animator.h"

namespace Zidavo::Client {

namespace {
Engine::UI::Animator* AnimatorOf(Engine::Component& c) { return c.GetGameObject().GetComponent<Engine::UI::Animator>(); }
}  // namespace

// Act comes last because an override may deactivate or destroy the object this routine runs on;
// nothing here touches the component afterwards.
Engine::Routine DelayedObjectAction::ActAfter(float seconds) {
    co_await Engine::WaitSeconds(seconds);
    Act();
}

void DisableAfter::OnActivated() {
    DelayedObjectAction::OnActivated();
    StopAllRoutines();
    StartRoutine(ActAfter(_disableAfterSeconds));
}
void DisableAfter::Act() { GetGameObject().SetActive(false); }

void DeactivateWithDelay::OnActivated() {
    DelayedObjectAction::OnActivated();
    StopAllRoutines();
    StartRoutine(ActAfter(_delaySeconds));
}
void DeactivateWithDelay::Act() { GetGameObject().SetActive(false); }

void DestroyLater::OnFirstFrame() {
    DelayedObjectAction::OnFirstFrame();
    StartRoutine(ActAfter(_secondsToLive));
}
void DestroyLater::Act() { GetGameObject().Destroy(); }

void ReanimateOnEnable::OnActivated() {
    Component::OnActivated();
    if (auto* animator = AnimatorOf(*this)) animator->Play(stateName, -1, 0.0f);
}

void TriggerReanimateOnEnable::OnActivated() {
    Component::OnActivated();
    if (auto* animator = AnimatorOf(*this)) animator->SetTrigger(triggerName);
}

void EnableAnimatorTrigger::OnActivated() {
    Component::OnActivated();
    if (auto* animator = AnimatorOf(*this)) animator->SetTrigger("OnEnable");
}

void FadeInOnEnable::OnActivated() {
    Component::OnActivated();
    StopAllRoutines();
    StartRoutine(FadeIn());
}

Engine::Routine FadeInOnEnable::FadeIn() {
    auto* graphic = GetGameObject().GetComponent<Engine::UI::Graphic>();
    if (graphic == nullptr) co_return;
    Engine::Color color = graphic->GetColor();
    float alpha = 0.0f;
    float velocity = 0.0f;
    // The loop tests this copy, so a graphic that is already opaque must be taken to 0 here or it
    // would skip the fade altogether.
    color.a = 0.0f;
    // A damped approach creeps toward 1 and may settle a rounding step short of
    // it: within a thousandth (below one step of an 8-bit channel) it is done. [dc:fade-in-settles]
    constexpr float closeEnough = 0.001f;
    while (color.a < 1.0f - closeEnough) {
        // alpha and velocity carry over from frame to frame; restarting velocity at 0 on each step
        // would lose the speed built up so far.
        alpha = Engine::Mathf::SmoothDamp(alpha, 1.0f, velocity, _fadeInSeconds, GetWorld().GetTime().DeltaTime());
        color.a = alpha;
        // The colour was read once before the loop, so a tint set elsewhere during the fade is
        // overwritten on the next step.
        graphic->SetColor(color);
        co_await Engine::WaitFrame();
    }
    // The loop can end at 0.9995, for example, so full opacity is written explicitly.
    color.a = 1.0f;
    graphic->SetColor(color);
}

void GraphicFadeOut::OnCreated() {
    Component::OnCreated();
    _graphic = GetGameObject().GetComponent<Engine::UI::Graphic>();
}

void GraphicFadeOut::OnActivated() {
    Component::OnActivated();
    StopAllRoutines();
    StartRoutine(FadeOut());
}

Engine::Routine GraphicFadeOut::FadeOut() {
    co_await Engine::WaitSeconds(timeBeforeFade);
    if (_graphic) _graphic->CrossFadeAlpha(0.0f, fadeDuration, false);
}

void ActivateChildrenWithDelay::OnActivated() {
    Component::OnActivated();
    StopAllRoutines();
    // The children are hidden during activation itself, before the routine begins to wait.
    for (Engine::GameObject* child : GetGameObject().Children()) child->SetActive(false);
    StartRoutine(Reveal());
}

Engine::Routine ActivateChildrenWithDelay::Reveal() {
    co_await Engine::WaitSeconds(delaySeconds);
    // The list is read after the wait, so children added during the delay are shown as well.
    const auto children = GetGameObject().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->SetActive(true);
}

void SequencedChildActivate::OnActivated() {
    Component::OnActivated();
    StopAllRoutines();
    for (Engine::GameObject* child : GetGameObject().Children()) child->SetActive(false);
    StartRoutine(Reveal());
}

Engine::Routine SequencedChildActivate::Reveal() {
    // The count is fixed for the whole run, while the child list is read again after each wait
    // because it may have changed.
    const std::size_t count = GetGameObject().ChildCount();
    for (std::size_t k = 0; k < count; ++k) {
        co_await Engine::WaitSeconds(periodSeconds);
        const auto children = GetGameObject().Children();
        // With three children, reverseOrder gives the indices 2, 1, 0. The bounds check below
        // skips an index that no longer exists after children were removed.
        const std::size_t index = reverseOrder ? count - 1 - k : k;
        if (index < children.size()) children[index]->SetActive(true);
    }
}

}  // namespace Zidavo::Client
