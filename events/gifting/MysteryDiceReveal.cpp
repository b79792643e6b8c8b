/*
 * Turns sideways drags of the first touch into spin on a rigid body and, when the die is let go
 * fast enough, fires an animator trigger and blends the material to its final look. The first
 * frame must come first: it captures the starting rotation and look that later steps return to. A
 * separate state behaviour turns animator states into domain events. Its completion event makes
 * the spinner restore itself, take touches again and announce that it is ready for removal.
 */
#include "events/gifting/MysteryDiceReveal.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/CanvasRendering.h"
#include "events/gifting/GiftCompleteScreens.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;

namespace {

int MysteryDiceShaderId(const char* name) { return Engine::UI::ShaderProperty::PropertyToID(name); }

Engine::Color MysteryDiceColorOf(const Engine::UI::Material& m, int id) {
    const Engine::UI::Vec4 v = m.GetVector(id);
    return {v.x, v.y, v.z, v.w};
}

Engine::UI::Vec4 MysteryDiceVectorOf(Engine::Color c) { return {c.r, c.g, c.b, c.a}; }

// Does not clamp s; SetLook passes it through SmoothStep first, which keeps it within 0 to 1.
float MysteryDiceBlend(float from, float to, float s) { return from + (to - from) * s; }

Engine::Color MysteryDiceBlendColor(Engine::Color from, Engine::Color to, float s) {
    return {MysteryDiceBlend(from.r, to.r, s), MysteryDiceBlend(from.g, to.g, s), MysteryDiceBlend(from.b, to.b, s), MysteryDiceBlend(from.a, to.a, s)};
}

}  // namespace

float MysteryDiceSpinner::SwipeFactorFor(float dpi, float scale, float offset) {
    // At 576 dpi and above the plain slope gives 0 or less: swipes would not
    // spin the die, or spin it backwards, and it could never burst.
    return std::max(dpi * scale + offset, SwipeFactorFloor);
}

float MysteryDiceSpinner::SmoothStep(float t) {
    const float u = std::clamp(t, 0.0f, 1.0f);
    return 3.0f * u * u - 2.0f * u * u * u;
}

void MysteryDiceSpinner::OnFirstFrame() {
    Component::OnFirstFrame();
    if (rigidBody) {
        rigidBody->maxAngularVelocity = maxAngularVelocity;
        _initialRotation = rigidBody->rotation;
    }
    if (material) {
        // The renderer's own instance: the template's material stays as it was.
        material = std::make_shared<Engine::UI::Material>(*material);
        // Read before any SetLook call, which overwrites these same properties; read later, a
        // blended look would become the starting one.
        _initial.color = MysteryDiceColorOf(*material, MysteryDiceShaderId("_Color"));
        _initial.rimColor = MysteryDiceColorOf(*material, MysteryDiceShaderId("_RimColor"));
        _initial.rimPower = material->GetFloat(MysteryDiceShaderId("_RimPower"));
        _initial.rimChoke = material->GetFloat(MysteryDiceShaderId("_RimChoke"));
        _initial.affectBlack = material->GetFloat(MysteryDiceShaderId("_AffectBlack"));
    }
    _interactionAllowed = true;
    _swipeFactor = SwipeFactorFor(GetGameObject().GetWorld().GetScreen().Dpi(), dpiScale, dpiOffset);
    _meshScale = 0.0f;
    _onComplete = DomainEvents::Subscribe<MysteryDiceRevealAnimationCompleteEvent>(
        [self = Engine::Ref<MysteryDiceSpinner>(this)](const MysteryDiceRevealAnimationCompleteEvent&) {
            if (self) self->Reset();
        });
}

// Blends from the captured start values, not from the current ones, so calls do not build on each
// other and 0 restores the start from any point.
void MysteryDiceSpinner::SetLook(float t) {
    if (!material) return;
    const float s = SmoothStep(t);
    material->SetVector(MysteryDiceShaderId("_Color"), MysteryDiceVectorOf(MysteryDiceBlendColor(_initial.color, finalColor, s)));
    material->SetVector(MysteryDiceShaderId("_RimColor"), MysteryDiceVectorOf(MysteryDiceBlendColor(_initial.rimColor, finalRimColor, s)));
    material->SetFloat(MysteryDiceShaderId("_RimPower"), MysteryDiceBlend(_initial.rimPower, RimPowerEnd, s));
    material->SetFloat(MysteryDiceShaderId("_RimChoke"), MysteryDiceBlend(_initial.rimChoke, RimChokeEnd, s));
    material->SetFloat(MysteryDiceShaderId("_AffectBlack"), MysteryDiceBlend(_initial.affectBlack, AffectBlackEnd, s));
}

void MysteryDiceSpinner::SetInitialValues() {
    SetLook(0.0f);
    _meshScale = 0.0f;
}

void MysteryDiceSpinner::SetFinalValues() { SetLook(1.0f); }

void MysteryDiceSpinner::Init(float x, float) {
    // Anchors the drag where the finger lands, so the first move is not measured from where the
    // last touch ended.
    _lastX = x;
    SetInitialValues();
}

// Reopens touch input, which Burst closed. The event is raised last, when rotation and look are
// already restored, and also when there is no rigid body.
void MysteryDiceSpinner::Reset() {
    if (rigidBody) {
        rigidBody->SetAngularVelocity(0.0f);
        rigidBody->rotation = _initialRotation;
    }
    _interactionAllowed = true;
    SetInitialValues();
    DomainEvents::Raise(MisteryDiceRevealAnimationReadyForRemovalEvent{});
}

void MysteryDiceSpinner::OnFrame() {
    Component::OnFrame();
    const Engine::Input& input = GetGameObject().GetWorld().GetInput();
    if (!_interactionAllowed || input.TouchCount() == 0) return;
    const Engine::Touch touch = input.GetTouch(0);
    switch (touch.phase) {
        case Engine::TouchPhase::Began:
            Init(touch.position.x, touch.position.y);
            break;
        case Engine::TouchPhase::Moved:
        case Engine::TouchPhase::Stationary:
            SpinStep(touch.position.x);
            break;
        case Engine::TouchPhase::Ended:
        case Engine::TouchPhase::Canceled:
            Release();
            break;
    }
}

// Spin follows the distance dragged since the last call: with a swipe factor of 0.5, going from
// 100 to 110 gives a movement of 5. A resting finger gives 0, which only switches to the idle
// drag.
void MysteryDiceSpinner::SpinStep(float x) {
    const float movement = (x - _lastX) * _swipeFactor;
    _lastX = x;
    if (!rigidBody) return;
    if (std::fabs(movement) < 1e-6f) {
        rigidBody->angularDrag = idleDrag;
        return;
    }
    rigidBody->angularDrag = moveDrag;
    // About "down": a swipe to the right turns the die one way, to the left the other.
    rigidBody->AddRelativeTorqueVelocityChange(-movement * forceMultiplier);
}

void MysteryDiceSpinner::Release() {
    if (!rigidBody) return;
    rigidBody->angularDrag = releaseDrag;
    const float cap = rigidBody->maxAngularVelocity;
    // The speed counts as a share of the cap, in either direction: with a cap of 20 and a minimum
    // of 0.5, a speed of -12 gives 0.6 and bursts. The cap test comes first to avoid dividing by
    // zero.
    if (cap > 0.0f && std::fabs(rigidBody->angularVelocity) / cap >= minExitVelocity) StartRoutine(Burst());
}

Engine::Routine MysteryDiceSpinner::Burst() {
    // Cleared before the first wait, so a touch during the delay or the blend cannot start a
    // second burst.
    _interactionAllowed = false;
    if (animator) animator->SetTrigger("ShowFlippingDice");
    co_await Engine::WaitSeconds(blastStartDelay);
    float t = 0.0f;
    while (t < blastDuration) {
        SetLook(t / blastDuration);
        t += GetGameObject().GetWorld().GetTime().DeltaTime();
        co_await Engine::WaitFrame();
    }
    // The loop ends before drawing t = 1, so the end look is set here. A duration of 0 skips the
    // loop and lands here directly.
    SetLook(1.0f);
}

MysteryDiceSequenceBehaviour::MysteryDiceSequenceBehaviour()
    : _idle(Engine::UI::Animator::StringToHash(Engine::UI::Animator::FullPath(0, IdleState))),
      _explosion(Engine::UI::Animator::StringToHash(Engine::UI::Animator::FullPath(0, ExplosionState))) {}

void MysteryDiceSequenceBehaviour::OnStateEnter(Engine::UI::Animator&, int layer, int fullPathHash) {
    // Both hashes are built from layer 0 paths, so states on other layers are ignored.
    if (layer != 0) return;
    if (fullPathHash == _idle) DomainEvents::Raise(MysteryDiceRevealAnimationDiceShowEvent{});
    else if (fullPathHash == _explosion) DomainEvents::Raise(MisteryDiceRevealAnimationExplosionEvent{});
}

// This event is what leads a subscribed spinner to Reset.
void MysteryDiceSequenceBehaviour::OnStateMachineExit(Engine::UI::Animator&) {
    DomainEvents::Raise(MysteryDiceRevealAnimationCompleteEvent{});
}

void RegisterMysteryDiceRevealTypes() {
    Engine::TypeRegistry::Instance().Register<MysteryDiceSpinner>("Gifting");
    Engine::TypeRegistry::Instance().Register<Engine::AngularRigidBody>("Engine");
}

}  // namespace Zidavo::Client
