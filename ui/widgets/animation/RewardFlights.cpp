/*
 * Plays reward flights and reports their arrivals. A sequence builds its pool of doobers once,
 * then each run bursts them out around a centre, waits, and sends them one after another to the
 * destination, hiding each as it lands. Both stages reuse the same four tweens, so these must be
 * reset and set up again between burst and flight. Separately, a dispatcher turns the completion
 * of a step into a domain event, and listening targets turn that event into a counter's new goal.
 */
#include "ui/widgets/animation/RewardFlights.h"

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/animation/TweenPosition.h"
#include "ui/widgets/animation/Tweens.h"
#include "ui/widgets/animation/TweeningIntOverText.h"
#include "ui/widgets/animation/WidgetRandom.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Engine::Vec2;

// --- DooberTween -------------------------------------------------------------------------------

void DooberTween::OnCreated() {
    SequenceableMultiTween::OnCreated();
    Engine::GameObject& self = GetGameObject();
    _tweenPosition = self.GetComponent<TweenPosition>();
    _tweenScale = self.GetComponent<TweenScale>();
    _tweenRotation = self.GetComponent<TweenRandomRotation>();
    _tweenAlpha = self.GetComponent<TweenAlpha>();
    if (!_image) _image = self.GetComponent<Engine::UI::Image>();
}

// Sets up the first stage without starting it. A null sprite is only warned about: it is still
// assigned, and the burst goes on. With shouldTweenAlpha the doober fades in from 0; otherwise
// alpha runs from 1 to 1 and stays opaque.
void DooberTween::PrepareForBurst(Vec2 position, const Engine::Value& sprite, float duration, bool shouldTweenAlpha) {
    if (sprite.IsNull())
        GetWorld().GetConsole().LogWarning("DooberTween:SequenceableMultiTween.PrepareForBurst : sprite parameter is null!",
                                           this);
    if (Engine::UI::Image* image = _image.Get()) image->SetSprite(sprite);
    if (TweenPosition* tween = _tweenPosition.Get()) {
        tween->SetUseTarget(false);
        tween->SetDestination(position);
        tween->SetCurves(_blastPositionCurve);
        tween->SetDuration(duration);
    }
    if (TweenRandomRotation* tween = _tweenRotation.Get()) {
        tween->SetAnimationCurve(_blastRotationCurve);
        tween->SetDuration(duration);
    }
    if (TweenAlpha* tween = _tweenAlpha.Get()) {
        tween->SetInitialValue(shouldTweenAlpha ? 0.0f : 1.0f);
        tween->SetFinalValue(1.0f);
        tween->SetAnimationCurve(_blastAlphaCurve);
        tween->SetDuration(duration);
    }
    if (TweenScale* tween = _tweenScale.Get()) {
        tween->SetAnimationCurve(_blastScaleCurve);
        tween->SetInitialValue(_blastScaleInitialValue);
        tween->SetFinalValue(_blastScaleFinalValue);
        tween->SetDuration(duration);
    }
}

// Continues from where the burst ended, so PrepareForBurst must have come first. Scale, for
// example, goes from the burst's final 1.25 to 0.5 with the default values, and alpha goes from 1
// to 0 when fading is on.
void DooberTween::PrepareForTarget(Vec2 destination, float duration, bool shouldTweenAlpha) {
    if (TweenPosition* tween = _tweenPosition.Get()) {
        tween->SetUseTarget(false);
        // The old destination has to be read before the next line overwrites it, or the flight
        // would start at its own end point.
        tween->SetStartPosition(tween->Destination());
        tween->SetDestination(destination);
        tween->SetDuration(duration);
        tween->SetCurves(_collectPositionCurve);
    }
    if (TweenRandomRotation* tween = _tweenRotation.Get()) {
        // The last angle becomes the new start before a fresh random final angle replaces it,
        // which keeps the rotation from jumping.
        tween->SetInitialValue(tween->FinalValue());
        tween->SetFinalValue(WidgetRandom::Range(tween->MinimumRotation(), tween->MaximumRotation()));
        tween->SetDuration(duration);
        tween->SetAnimationCurve(_collectRotationCurve);
    }
    if (TweenAlpha* tween = _tweenAlpha.Get()) {
        tween->SetInitialValue(1.0f);
        tween->SetFinalValue(shouldTweenAlpha ? 0.0f : 1.0f);
        tween->SetAnimationCurve(_collectAlphaCurve);
        tween->SetDuration(duration);
    }
    if (TweenScale* tween = _tweenScale.Get()) {
        tween->SetInitialValue(tween->FinalValue());
        tween->SetFinalValue(_collectScaleFinalValue);
        tween->SetDuration(duration);
        tween->SetAnimationCurve(_collectScaleCurve);
    }
}

// --- DooberSequenceable ------------------------------------------------------------------------

void DooberSequenceable::OnCreated() {
    SequenceableSequence::OnCreated();
    Engine::GameObject& self = GetGameObject();
    _rectTransform = self.GetComponent<Engine::UI::RectTransform>();
    for (int i = 0; i < _maxDoobers; ++i) {
        Engine::GameObject* doober = GetWorld().Instantiate(_dooberTemplate, nullptr);
        if (doober == nullptr) {
            GetWorld().GetConsole().LogWarning("DooberSequenceable: no doober template '" + _dooberTemplate + "'", this);
            break;
        }
        doober->SetParent(&self, true);
        Engine::UI::RectTransform::Ensure(*doober).SetAnchoredPosition({0, 0});
        doober->GetTransform().SetLocalScale(Vec2::One());
        auto* tween = doober->GetComponent<DooberTween>();
        if (tween == nullptr) tween = &doober->AddComponent<DooberTween>();
        _sequenceables.emplace_back(tween);
        _doobers.emplace_back(tween);
        _landingHandlers.push_back(-1);
        doober->SetActive(false);
    }
    if (_nbrOfDoobers > _maxDoobers) _nbrOfDoobers = _maxDoobers;
}

Vec2 DooberSequenceable::RandomBurstPosition() const {
    Vec2 centre;
    if (_useWorldPosition) centre = GetGameObject().GetTransform().Position();
    else if (const Engine::UI::RectTransform* rect = _rectTransform.Get()) centre = rect->AnchoredPosition();
    // Uniform inside the unit circle: the square root of a uniform radius.
    const float angle = WidgetRandom::Range(0.0f, 2.0f * Engine::Mathf::Pi);
    // A draw of 0.25 gives a distance of 0.5, or 50 units at a radius of 100. So a quarter of the
    // doobers land within half the radius, which matches its share of the area; without the root
    // they would crowd the centre.
    const float distance = std::sqrt(WidgetRandom::Range(0.0f, 1.0f));
    const float radius = _shouldUseLargeRadius ? _largeRadius : _radius;
    return {centre.x + std::cos(angle) * distance * radius, centre.y + std::sin(angle) * distance * radius};
}

// Bursts all doobers at once, then launches the flights in turn and completes when the last one
// has landed. Bursts of 0.55 s and 0.7 s with a 0.5 s wait put the first launch at 1.2 s. The
// count is held between 0 and the pool size, so a negative number or a short pool is handled. The
// routines are started on this component, not on the doobers, which are hidden as they land.
Engine::Routine DooberSequenceable::Animate() {
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(_nbrOfDoobers, 0)), _doobers.size());
    float longest = std::numeric_limits<float>::lowest();
    for (std::size_t i = 0; i < count; ++i) {
        DooberTween* doober = _doobers[i].Get();
        if (doober == nullptr) continue;
        const float burst = _blastTime + WidgetRandom::Range(0.0f, _blastTimeRandomVariation);
        longest = std::max(longest, burst);
        doober->PrepareForBurst(RandomBurstPosition(), _dooberSprite, burst, _shouldTweenAlpha);
        doober->GetGameObject().SetActive(true);
        StartRoutine(doober->Animate());
    }
    // With no doober the pause is negative: one frame.
    co_await Engine::WaitSeconds(_waitTime + longest);
    for (std::size_t i = 0; i < count; ++i) {
        DooberTween* doober = _doobers[i].Get();
        if (doober == nullptr) continue;
        // The tweens still count as complete from the burst; without this reset the flight's wait
        // for completion could end at once.
        doober->Reset();
        doober->PrepareForTarget(_destination, _collectTime, _shouldTweenAlpha);
        // Subscribing waits until after the burst because the burst's run dispatches a completion
        // too, which would hide the doober before its flight. The -1 check keeps a doober from
        // getting a second handler.
        if (_landingHandlers[i] < 0)
            _landingHandlers[i] = doober->OnComplete.Subscribe(
                [self = Engine::Ref<DooberSequenceable>(this), i](Sequenceable&) {
                    if (self) self->DooberLanded(i);
                });
        if (i + 1 == count) {
            // The last flight is awaited instead of spaced by the delay, so completion follows its
            // landing.
            auto flight = doober->Animate();
            co_await flight;
        } else {
            StartRoutine(doober->Animate());
            co_await Engine::WaitSeconds(DelayBetweenAnimate());
        }
    }
    DispatchCompletion();
}

// Drops the handler before hiding the doober, so the burst of the next run does not count as a
// landing.
void DooberSequenceable::DooberLanded(std::size_t index) {
    DooberTween* doober = _doobers[index].Get();
    if (doober == nullptr) return;
    doober->OnComplete.Unsubscribe(_landingHandlers[index]);
    _landingHandlers[index] = -1;
    doober->GetGameObject().SetActive(false);
}

// Brings the doobers back from wherever their flights left them: under this object, centred, at
// full scale and hidden until the next burst.
void DooberSequenceable::Reset() {
    Engine::GameObject& self = GetGameObject();
    for (const auto& child : _sequenceables) {
        Sequenceable* step = child.Get();
        if (step == nullptr) continue;
        Engine::GameObject& object = step->GetGameObject();
        object.SetParent(&self, true);
        Engine::UI::RectTransform::Ensure(object).SetAnchoredPosition({0, 0});
        object.GetTransform().SetLocalScale(Vec2::One());
        step->Reset();
        object.SetActive(false);
    }
    SequenceableSequence::Reset();
}

// --- Arrivals ----------------------------------------------------------------------------------

void TweenTargetEventDispatcher::Describe(Engine::ClassBuilder<TweenTargetEventDispatcher>& c) {
    using D = TweenTargetEventDispatcher;
    // Reading without data gives a default value with quantity 0 and stores nothing. Writing makes
    // a new shared object instead of changing the old one, so an event already raised keeps the
    // data it was sent with.
    c.Property(
        "AnimationData", [](const D& d) { return d.AnimationData ? *d.AnimationData : TweenTargetAnimationData(); },
        [](D& d, TweenTargetAnimationData data) { d.AnimationData = std::make_shared<const TweenTargetAnimationData>(std::move(data)); });
}

void TweenTargetEventDispatcher::OnCreated() {
    Component::OnCreated();
    _sequenceable = GetGameObject().GetComponent<Sequenceable>();
}

void TweenTargetEventDispatcher::OnActivated() {
    Component::OnActivated();
    if (Sequenceable* step = _sequenceable.Get())
        _onComplete = step->OnComplete.Connect([self = Engine::Ref<TweenTargetEventDispatcher>(this)](Sequenceable&) {
            // The data is read when the step completes, not when the handler is connected, so a
            // value bound in between is the one sent.
            if (self) DomainEvents::Raise(TweenTargetReachedEvent(self->AnimationData));
        });
}

void TweenTargetEventDispatcher::OnDeactivated() {
    _onComplete = {};
    Component::OnDeactivated();
}

void TweenTargetEventListener::Init() {
    TweenTarget::Init();
    _eventHandler = DomainEvents::Subscribe<TweenTargetReachedEvent>(
        [self = Engine::Ref<TweenTargetEventListener>(this)](const TweenTargetReachedEvent& e) {
            // Events without data stop here, so an OnTargetReached override may use AnimationData
            // without a null check.
            if (self && e.AnimationData) self->OnTargetReached(e);
        });
}

void TweenTargetEventListener::DeInit() {
    TweenTarget::DeInit();
    _eventHandler = {};
}

// The counter is reset before the subscription starts, so the reset cannot wipe out an arrival. A
// counter that is inactive or disabled keeps its value.
void InventoryTweenTarget::Init() {
    if (TweeningIntOverText* counter = _textSequenceable.Get(); counter && counter->IsActiveAndEnabled())
        counter->ResetTween();
    TweenTargetEventListener::Init();
}

// Matches on type alone; the context is not compared. If the counter shows 43 on its way to 50 and
// 10 more arrive, the new target is 60, not 53. A counter at rest on 50 also goes to 60.
void InventoryTweenTarget::OnTargetReached(const TweenTargetReachedEvent& e) {
    TweeningIntOverText* counter = _textSequenceable.Get();
    if (counter == nullptr || e.AnimationData->Type != Type()) return;
    // Arrivals add up: a count under way goes on to its target plus this
    // quantity, not to the value shown at this moment plus it. [dc:inventory-arrivals-add-up]
    const int base = counter->IsRunning() ? counter->TargetValue() : counter->CurrentValue();
    counter->SetTargetValue(base + e.AnimationData->Quantity);
    counter->StartTween();
}

}  // namespace Zidavo::Client
