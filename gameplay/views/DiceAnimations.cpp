/*
 * Turns board events into die animation and reports back when the dice have landed. A roll event
 * triggers a die's animator and counts it as rolled; the clip's end calls back into the adapter,
 * and when both shared counts agree the roll is announced as finished. Halfway through the clip,
 * leaving the disappear state tells the dice view that the face may change. Separately, a submit
 * event sends a fading, shrinking copy of the die image to the scored cell in a routine on the
 * application host, so the flight checks its references again after each wait.
 */
#include "gameplay/views/DiceAnimations.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/support/GameplayLog.h"
#include "ui/framework/app/KivoApplication.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "ui/widgets/effects/WhirlpoolToTarget.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
namespace E = GameboardEvents;

constexpr const char* DisappearState = "RollOut";

}  // namespace

DiceRollCounts& DiceRollCounts::Of(Engine::GameObject& member)
{
    // The board's own counts (its root carries them), wherever the board is
    // built: a second board's dice never count into this one's. [dc:dice-roll-counts-per-board]
    if (auto* counts = member.GetComponentInParent<DiceRollCounts>(true)) return *counts;
    Engine::GameObject& root = member.Root();
    // The counts go on the root, so the next die under the same root finds them through the parent
    // search above and shares them.
    return root.AddComponent<DiceRollCounts>();
}

void DiceAnimationAdapater::Describe(Engine::ClassBuilder<DiceAnimationAdapater>& c)
{
    // The roll clip calls this method by its text name, so the string must match the one
    // AddDieRollClips gives to the landing clip.
    c.Method("RollAnimationFinished", &DiceAnimationAdapater::RollAnimationFinished);
}

DiceRollCounts& DiceAnimationAdapater::Counts()
{
    // Looked up at first use and then kept. OnDeactivated reads the field directly, because
    // calling this during teardown could create the component.
    if (!_counts) _counts = Engine::Ref<DiceRollCounts>(&DiceRollCounts::Of(GetGameObject()));
    return *_counts;
}

void DiceAnimationAdapater::OnCreated()
{
    _animator = Engine::Ref<Engine::UI::Animator>(GetGameObject().GetComponent<Engine::UI::Animator>());
    const Engine::Ref<DiceAnimationAdapater> self(this);
    _subscriptions.push_back(DomainEvents::Subscribe<E::DiceStateChangedEvent>([self](const E::DiceStateChangedEvent& evt) {
        if (!self || evt.Index != self->_index || !self->_animator) return;
        // Dice events reach every adapter, hence the index test above. ResetDiceStates sets
        // SkipTransition, so restoring a board passes 1 here, while a change without that flag
        // passes 0.
        self->_animator->Play(evt.IsHeld ? SelectState : DeselectState, AnimationLayer, evt.SkipTransition ? 1.0f : 0.0f);
    }));
    _subscriptions.push_back(DomainEvents::Subscribe<E::DiceRolledEvent>([self](const E::DiceRolledEvent& evt) {
        if (!self || evt.Index != self->_index) return;
        // Counted before the trigger is set, so a roll is on record before its clip can report an
        // end.
        ++self->Counts().Rolled;
        if (self->_animator) self->_animator->SetTrigger(RollTrigger);
    }));
    _subscriptions.push_back(DomainEvents::Subscribe<E::NewDevicePlayerRollEvent>([self](const auto&) {
        // The flag lasts from one roll to the next: landing and Reset leave it alone, and a new
        // roll clears it before a five of a kind can set it again.
        if (self) self->IsCurrentRollVuzezuv = false;
    }));
    _subscriptions.push_back(DomainEvents::Subscribe<E::FirstVuzezuvRolledEvent>([self](const auto&) {
        if (self) self->IsCurrentRollVuzezuv = true;
    }));
    _subscriptions.push_back(DomainEvents::Subscribe<E::ExtraVuzezuvRolledEvent>([self](const auto&) {
        if (self) self->IsCurrentRollVuzezuv = true;
    }));
    _subscriptions.push_back(DomainEvents::Subscribe<E::TurnSubmitEndEvent>([self](const auto&) {
        if (self) self->Reset(true);
    }));
    _subscriptions.push_back(DomainEvents::Subscribe<E::GameboardRefreshEvent>([self](const E::GameboardRefreshEvent& evt) {
        if (self && evt.UpdateContext == GameDataUpdateContext::OpenNewGameboard) self->Reset(true);
    }));
}

void DiceAnimationAdapater::OnDeactivated()
{
    // Only counts this die has taken part in: before its first roll there are
    // none, and none may be made while the board is torn down.
    if (DiceRollCounts* counts = _counts.Get()) {
        counts->Rolled = 0;
        counts->Finished = 0;
    }
}

void DiceAnimationAdapater::RollAnimationFinished()
{
    // Raised per landing die and before the count below, so listeners hear of the last die before
    // they hear that the whole roll has finished.
    if (IsCurrentRollVuzezuv) {
        E::VuzezuvDieRollEndedEvent ended;
        ended.index = _index;
        DomainEvents::Raise(ended);
    }
    DiceRollCounts& counts = Counts();
    ++counts.Finished;
    // With three dice rolled, the first two landings leave 1 and 2 against 3; the third makes them
    // equal and raises the event once. The counts are zeroed first, so a handler that starts
    // another roll counts from zero.
    if (counts.Finished == counts.Rolled) {
        counts.Rolled = 0;
        counts.Finished = 0;
        DomainEvents::Raise(E::DiceFinishedRollingEvent());
    }
}

// Drops the counts of a roll in progress. With resetRoll the finish is announced even if nothing
// was rolling, and since each adapter reacts to the end of a turn, listeners must accept the event
// several times in a row.
void DiceAnimationAdapater::Reset(bool resetRoll)
{
    Counts().Rolled = 0;
    Counts().Finished = 0;
    if (resetRoll) DomainEvents::Raise(E::DiceFinishedRollingEvent());
}

void DiceRollDisappearBehaviour::OnStateExit(Engine::UI::Animator& animator, const std::string&)
{
    // The adapter has to sit on the animator's own object, as it supplies the die index; without
    // it the face change is not announced.
    auto* adapter = animator.GetGameObject().GetComponent<DiceAnimationAdapater>();
    if (!adapter) {
        GameplayLog().Warn("Every object with a dice-roller animator needs a DiceAnimationAdapater beside it.");
        return;
    }
    // The dice view model answers by announcing this die's texture, so the new face appears
    // between vanishing and landing.
    E::DiceFaceChangeReadyEvent ready;
    ready.Index = adapter->Index();
    DomainEvents::Raise(ready);
}

void AddDieRollClips(Engine::UI::Animator& animator, float rollSeconds)
{
    // The trigger enters the disappear state, which passes on to RollLand. With rollSeconds at 0.8
    // the die is out of sight for 0.4 s, the face changes, and after another 0.4 s
    // RollAnimationFinished is called.
    animator.AddTriggerTransition(DiceAnimationAdapater::RollTrigger, DisappearState);
    animator.SetClip(DisappearState, {rollSeconds / 2, {}, "RollLand"});
    animator.SetClip("RollLand", {rollSeconds / 2, "RollAnimationFinished", {}});
    animator.AddStateBehaviour(DisappearState, std::make_shared<DiceRollDisappearBehaviour>());
}

// ---------------------------------------------------------------- flights

SubmitFlightPlan SubmitFlightPlan::For(float D, float S, float startScaleX)
{
    SubmitFlightPlan plan;
    // The same pause and sway as the widgets' whirlpool flight.
    plan.wait = std::max(0.0f, WhirlpoolToTarget::StartDelay(S));
    // These rates leave the copy visible on arrival: over D seconds it loses half its opacity and
    // three quarters of its starting x scale. With D = 2 and scale 1 that is 0.25 and 0.375 per
    // second, ending at alpha 0.5 and scale 0.25. D must not be zero.
    plan.fadePerSecond = (1.0f / D) * 0.5f;
    plan.shrinkPerSecond = (startScaleX / D) * 0.75f;
    plan.bulge = WhirlpoolToTarget::MaxSway(S);
    return plan;
}

void DiceSubmitAnimation::OnCreated()
{
    if (!_parentTransform)
        if (Engine::GameObject* canvas = &GetGameObject().Root()) _parentTransform = Engine::Ref<Engine::GameObject>(canvas);
    _onSubmit = DomainEvents::Subscribe<E::DiceSubmitAnimationEvent>(
        [self = Engine::Ref<DiceSubmitAnimation>(this)](const E::DiceSubmitAnimationEvent& evt) {
            // Dice of both players hear the event, so the side must match. Without a target no
            // flight starts and the die stays visible.
            if (!self || !self->IsActiveAndEnabled() || evt.IsDevicePlayer != self->_isDevicePlayer) return;
            if (!evt.TargetTransform) return;
            // On the application host: the flight goes on when the die view hides.
            KivoGUI::KivoApplication::StartApplicationRoutine(
                self->Run(self, Engine::Ref<Engine::GameObject>(&evt.TargetTransform->GetGameObject())));
        });
}

Engine::Routine DiceSubmitAnimation::Run(Engine::Ref<DiceSubmitAnimation> self, Engine::Ref<Engine::GameObject> target)
{
    if (!self || !target) co_return;
    ++self->_flights;
    Engine::GameObject& die = self->GetGameObject();
    Engine::World& world = die.GetWorld();
    const Engine::Ref<Engine::UI::Image> image(die.GetComponent<Engine::UI::Image>());
    const float D = self->durationSeconds;
    const float S = self->spinDegreesTotal;

    Engine::GameObject* parent = self->_parentTransform ? self->_parentTransform.Get() : &die.Root();
    Engine::GameObject* copyObject = nullptr;
    {
        Engine::World::BuildScope scope(world);
        copyObject = &world.CreateObject(die.Name() + "Whirlpool", parent);
        auto& rect = copyObject->AddComponent<Engine::UI::RectTransform>();
        // The copy is square, sized by the die's width alone.
        const float side = Engine::UI::RectTransform::RectOf(&die).width;
        rect.SetSizeDelta({side, side});
        copyObject->AddComponent<Engine::UI::CanvasGroup>();
        auto& copyImage = copyObject->AddComponent<Engine::UI::Image>();
        if (image) {
            copyImage.SetSprite(image->Sprite());
            copyImage.SetColor(image->GetColor());
        }
    }
    const Engine::Ref<Engine::GameObject> copy(copyObject);
    const Engine::Vec2 start = die.GetTransform().Position();
    copy->GetTransform().SetPosition(start);
    copy->GetComponent<Engine::UI::CanvasGroup>()->SetAlpha(1.0f);
    Engine::Vec2 scale = die.GetTransform().LocalScale();
    copy->GetTransform().SetLocalScale(scale);

    const Engine::Vec2 targetStart = target->GetTransform().Position();
    Engine::Vec2 offset{targetStart.x - start.x, targetStart.y - start.y};
    float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // Covers the whole distance in D seconds, not counting the wait before the start: 300 units in
    // 2 s is 150 per second.
    const float speed = distance / D;
    float alpha = 1.0f;
    const SubmitFlightPlan plan = SubmitFlightPlan::For(D, S, scale.x);
    const float angle = std::atan2(offset.y, offset.x);
    float remaining = D;
    // The copy already lies over the die, so the original can be hidden before the wait without a
    // gap.
    if (image) image->SetEnabled(false);

    co_await Engine::WaitSeconds(plan.wait);
    const float pi = 3.14159265f;
    while (remaining > 0 && copy && self && target) {
        const float t = std::clamp(1.0f - remaining / D, 0.0f, 1.0f);
        // Zero at both ends, so the copy leaves and arrives on the straight line; the swing peaks
        // where t * t is 0.5, about 71% of the way through.
        const float sideways = std::sin(t * t * pi);
        copy->GetComponent<Engine::UI::CanvasGroup>()->SetAlpha(alpha);
        // Read afresh each frame: the copy is placed backwards from the target's present position,
        // so it still arrives if the cell moves. The angle stays the one measured at the start.
        const Engine::Vec2 now = target->GetTransform().Position();
        const Engine::Vec2 back{std::cos(angle) * distance, std::sin(angle) * distance};
        copy->GetTransform().SetPosition({now.x - back.x + sideways * plan.bulge, now.y - back.y});
        const float dt = world.GetTime().DeltaTime();
        distance -= speed * dt;
        alpha -= plan.fadePerSecond * dt;
        const float step = plan.shrinkPerSecond * dt;
        scale = {scale.x - step, scale.y - step};
        copy->GetTransform().SetLocalScale(scale);
        remaining -= dt;
        co_await Engine::WaitFrame();
    }
    // Removed before the check on the die, so the copy does not outlive a die destroyed in
    // mid-flight.
    if (copy) copy->Destroy();
    if (!self) co_return;
    if (image) image->SetEnabled(true);
    --self->_flights;
    // A flight whose score cell went never reached the scoreboard. [dc:die-flight-target-gone]
    if (target && !self->_isDevicePlayer && self->_publishEventWhenComplete)
        DomainEvents::Raise(E::OpponentDieMovedtoScoreboardEvent());
}

}  // namespace Zidavo::Client
