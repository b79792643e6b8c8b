#pragma once
// Reward flights: a handful of reward icons (doobers) burst out around the
// reward, hang a moment, then fly one by one to a destination (usually a
// tween target's position); the counter there counts up when told.
//
//   flight.SetNbrOfDoobers(5);
//   flight.SetDooberSprite(sprite);
//   flight.SetDestination(TweenTargetsProvider::GetDestinationByContextAndType(ctx, type, true));
//   flight.Reset();
//   host.StartRoutine(flight.Animate());
//
// With the defaults each doober bursts for 0.5-0.8 s (its own random time),
// all flights wait 0.5 s after the longest burst, then start 1 s apart and
// last 0.5 s each. Random draws come from the registered IRandom. The
// doobers are made once, when the flight is created, from `_dooberTemplate`.
//
// Arrivals: a TweenTargetEventDispatcher beside a step raises a
// TweenTargetReachedEvent with its AnimationData when the step completes;
// an InventoryTweenTarget of that type adds the quantity to its counter's
// target (so quick arrivals add up) and counts up.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Value.h"
#include "engine/ui/Vec3.h"
#include "ui/widgets/animation/Sequenceable.h"
#include "ui/widgets/animation/TweenTargets.h"
#include "ui/framework/animations/AnimationCurve.h"

namespace Engine::UI {
class Image;
class RectTransform;
}  // namespace Engine::UI

namespace Zidavo::Client {

class TweenAlpha;
class TweenPosition;
class TweenRandomRotation;
class TweenScale;
class TweeningIntOverText;

// One doober: its four tweens, set up for the burst and for the flight.
class DooberTween : public SequenceableMultiTween {
    ENGINE_CLASS(DooberTween, SequenceableMultiTween)
public:
    Engine::Ref<Engine::UI::Image> _image;
    KivoGUI::AnimationCurve _blastPositionCurve = KivoGUI::AnimationCurve::EaseInOut(0, 0, 1, 1);
    KivoGUI::AnimationCurve _blastRotationCurve = KivoGUI::AnimationCurve::EaseInOut(0, 0, 1, 1);
    KivoGUI::AnimationCurve _blastScaleCurve = KivoGUI::AnimationCurve::EaseInOut(0, 0, 1, 1);
    KivoGUI::AnimationCurve _blastAlphaCurve = KivoGUI::AnimationCurve::Linear(0, 0, 1, 1);
    KivoGUI::AnimationCurve _collectPositionCurve = KivoGUI::AnimationCurve::EaseInOut(0, 0, 1, 1);
    KivoGUI::AnimationCurve _collectRotationCurve = KivoGUI::AnimationCurve::Linear(0, 0, 1, 1);
    KivoGUI::AnimationCurve _collectScaleCurve = KivoGUI::AnimationCurve::Linear(0, 0, 1, 1);
    KivoGUI::AnimationCurve _collectAlphaCurve = KivoGUI::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::UI::Vec3 _blastScaleInitialValue{0.75f, 0.75f, 0.75f};
    Engine::UI::Vec3 _blastScaleFinalValue{1.25f, 1.25f, 1.25f};
    Engine::UI::Vec3 _collectScaleFinalValue{0.5f, 0.5f, 0.5f};

    void PrepareForBurst(Engine::Vec2 position, const Engine::Value& sprite, float duration, bool shouldTweenAlpha);
    void PrepareForTarget(Engine::Vec2 destination, float duration, bool shouldTweenAlpha);

    TweenPosition* Position() const { return _tweenPosition.Get(); }

protected:
    void OnCreated() override;

private:
    Engine::Ref<TweenPosition> _tweenPosition;
    Engine::Ref<TweenScale> _tweenScale;
    Engine::Ref<TweenRandomRotation> _tweenRotation;
    Engine::Ref<TweenAlpha> _tweenAlpha;
};

class DooberSequenceable : public SequenceableSequence {
    ENGINE_CLASS(DooberSequenceable, SequenceableSequence)
public:
    bool _useWorldPosition = false;
    std::string _dooberTemplate;
    float _radius = 100.0f;
    float _largeRadius = 200.0f;
    float _collectTime = 0.5f;
    float _blastTime = 0.5f;
    float _blastTimeRandomVariation = 0.3f;
    float _waitTime = 0.5f;
    int _maxDoobers = 10;
    std::optional<std::string> DooberCommodityKey;

    int MaxDoobers() const { return _maxDoobers; }
    void SetMaxDoobers(int n) { _maxDoobers = n; }
    int NbrOfDoobers() const { return _nbrOfDoobers; }
    // Never above MaxDoobers.
    void SetNbrOfDoobers(int n) { _nbrOfDoobers = n < _maxDoobers ? n : _maxDoobers; }
    const Engine::Value& DooberSprite() const { return _dooberSprite; }
    void SetDooberSprite(Engine::Value sprite) { _dooberSprite = std::move(sprite); }
    TweenTargetContext TargetContext() const { return _targetContext; }
    void SetTargetContext(TweenTargetContext c) { _targetContext = c; }
    TweenTargetType TargetType() const { return _targetType; }
    void SetTargetType(TweenTargetType t) { _targetType = t; }
    Engine::Vec2 Destination() const { return _destination; }
    void SetDestination(Engine::Vec2 d) { _destination = d; }
    bool ShouldTweenAlpha() const { return _shouldTweenAlpha; }
    void SetShouldTweenAlpha(bool on) { _shouldTweenAlpha = on; }
    bool ShouldUseLargeRadius() const { return _shouldUseLargeRadius; }
    void SetShouldUseLargeRadius(bool on) { _shouldUseLargeRadius = on; }
    const std::vector<Engine::Ref<DooberTween>>& Doobers() const { return _doobers; }

    Engine::Routine Animate() override;
    void Reset() override;

protected:
    void OnCreated() override;

private:
    Engine::Vec2 RandomBurstPosition() const;
    void DooberLanded(std::size_t index);

    std::vector<Engine::Ref<DooberTween>> _doobers;
    std::vector<int> _landingHandlers;  // per doober: its OnComplete subscription, -1 when none
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    int _nbrOfDoobers = 1;
    Engine::Value _dooberSprite;
    TweenTargetContext _targetContext = TweenTargetContext::EndOfGame;
    TweenTargetType _targetType = TweenTargetType::BonusRoll;
    Engine::Vec2 _destination;
    bool _shouldTweenAlpha = false;
    bool _shouldUseLargeRadius = false;
};

struct TweenTargetAnimationData {
    TweenTargetAnimationData() = default;
    TweenTargetAnimationData(TweenTargetContext context, TweenTargetType type, int quantity, std::string key,
                             Engine::Value sprite)
        : Context(context), Type(type), Quantity(quantity), Key(std::move(key)), Sprite(std::move(sprite)) {}
    TweenTargetContext Context = TweenTargetContext::EndOfGame;
    TweenTargetType Type = TweenTargetType::BonusRoll;
    int Quantity = 0;
    std::string Key;
    Engine::Value Sprite;
};

struct TweenTargetReachedEvent : Duvevoze::Common::IDomainEvent {
    explicit TweenTargetReachedEvent(std::shared_ptr<const TweenTargetAnimationData> data) : AnimationData(std::move(data)) {}
    std::shared_ptr<const TweenTargetAnimationData> AnimationData;
};

// Raises the arrival event when the step on its object completes. Its
// "AnimationData" is written by a binding to the screen's reward data.
class TweenTargetEventDispatcher : public Engine::Component {
    ENGINE_CLASS(TweenTargetEventDispatcher, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<TweenTargetEventDispatcher>& c);

    std::shared_ptr<const TweenTargetAnimationData> AnimationData;

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    Engine::Ref<Sequenceable> _sequenceable;
    Engine::Subscription _onComplete;
};

// A target that hears arrivals while it is enabled; events without data are
// ignored.
class TweenTargetEventListener : public TweenTarget {
    ENGINE_CLASS(TweenTargetEventListener, TweenTarget)
public:
    void Init() override;
    void DeInit() override;
    virtual void OnTargetReached(const TweenTargetReachedEvent& e) = 0;

private:
    Duvevoze::Client::Services::DomainEventSubscription _eventHandler;
};

// A counter: arrivals of its type add their quantity and count up.
class InventoryTweenTarget : public TweenTargetEventListener {
    ENGINE_CLASS(InventoryTweenTarget, TweenTargetEventListener)
public:
    Engine::Ref<TweeningIntOverText> _textSequenceable;

    void Init() override;
    void OnTargetReached(const TweenTargetReachedEvent& e) override;
};

}  // namespace Zidavo::Client
