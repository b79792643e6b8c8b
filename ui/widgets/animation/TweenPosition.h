#pragma once
// The position tweens. TweenPosition flies its rectangle's anchored position
// from StartPosition to Destination along one curve per axis; with UseTarget
// the destination is the registered tween target of (TweenTargetContext,
// TweenTargetType), in its hierarchy root's space, fixed when the flight
// begins ((0, 0) with no target). TweenWorldPosition does the same with the
// world position; TweenPositionImageCopy flies copies of its own image and
// stays where it is; TweenPositionInWorldSpace moves the 3-D world position
// with an optional curve per axis (an axis without one jumps at the end).
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Vec3.h"
#include "ui/widgets/animation/TweenAnimatable.h"
#include "ui/widgets/animation/TweenTargets.h"

namespace Engine::UI {
class RectTransform;
}

namespace Zidavo::Client {

class TweenPosition : public TweenAnimatable {
    ENGINE_CLASS(TweenPosition, TweenAnimatable)
public:
    bool _useTarget = false;
    KivoGUI::AnimationCurve _xPositionAnimationCurve = KivoGUI::AnimationCurve::Linear(0, 0, 1, 1);
    KivoGUI::AnimationCurve _yPositionAnimationCurve = KivoGUI::AnimationCurve::Linear(0, 0, 1, 1);
    TweenTargetContext _targetContext = TweenTargetContext::EndOfGame;
    TweenTargetType _targetType = TweenTargetType::BonusRoll;
    Engine::Vec2 _destination;
    Engine::Vec2 _startPosition;
    bool _parentToUIRoot = false;

    bool UseTarget() const { return _useTarget; }
    void SetUseTarget(bool on) { _useTarget = on; }
    Engine::Vec2 Destination() const { return _destination; }
    void SetDestination(Engine::Vec2 d) { _destination = d; }
    Engine::Vec2 StartPosition() const { return _startPosition; }
    void SetStartPosition(Engine::Vec2 p) { _startPosition = p; }
    bool ParentToUIRoot() const { return _parentToUIRoot; }
    const KivoGUI::AnimationCurve& XPositionAnimationCurve() const { return _xPositionAnimationCurve; }
    void SetXPositionAnimationCurve(KivoGUI::AnimationCurve curve) { _xPositionAnimationCurve = std::move(curve); }
    const KivoGUI::AnimationCurve& YPositionAnimationCurve() const { return _yPositionAnimationCurve; }
    void SetYPositionAnimationCurve(KivoGUI::AnimationCurve curve) { _yPositionAnimationCurve = std::move(curve); }
    // Both axes on one curve.
    void SetCurves(const KivoGUI::AnimationCurve& curve) {
        _xPositionAnimationCurve = curve;
        _yPositionAnimationCurve = curve;
    }
    Engine::UI::RectTransform* Rect() const { return _rectTransform.Get(); }

    void ResetTween() override;

protected:
    void OnCreated() override;
    Engine::Routine AnimationRoutine() override;
    void OnInterrupted() override;

    virtual void ApplyPosition(Engine::UI::RectTransform& rect, Engine::Vec2 position);
    virtual Engine::Vec2 RetrievePosition(Engine::UI::RectTransform& rect);
    virtual Engine::Vec2 GetDestination();
    // One flight of `instance` to the destination; `arrived` is called with it at the end.
    Engine::Routine AnimateInstance(Engine::Ref<Engine::UI::RectTransform> instance,
                                    std::function<void(Engine::UI::RectTransform&)> arrived);

    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
};

class TweenWorldPosition : public TweenPosition {
    ENGINE_CLASS(TweenWorldPosition, TweenPosition)
protected:
    void ApplyPosition(Engine::UI::RectTransform& rect, Engine::Vec2 position) override;
    Engine::Vec2 RetrievePosition(Engine::UI::RectTransform& rect) override;
};

// Reset makes `_numberOfCopy` hidden copies of its image under the root of
// its hierarchy; a run starts one flight per copy `_delayBetweenCopy` apart
// and completes `Duration` after the last start (count x delay + Duration in
// all); each copy destroys itself when it lands. A reset destroys the copies
// that never flew; those in flight land.
class TweenPositionImageCopy : public TweenPosition {
    ENGINE_CLASS(TweenPositionImageCopy, TweenPosition)
public:
    int _numberOfCopy = 1;
    float _delayBetweenCopy = 0.0f;

    void ResetTween() override;
    const std::vector<Engine::Ref<Engine::UI::RectTransform>>& Instances() const { return _instances; }

protected:
    Engine::Routine AnimationRoutine() override;

private:
    static void DeleteInstance(Engine::UI::RectTransform& landed);
    void DestroyUnflownCopies();
    std::vector<Engine::Ref<Engine::UI::RectTransform>> _instances;
};

class TweenPositionInWorldSpace : public TweenAnimatable {
    ENGINE_CLASS(TweenPositionInWorldSpace, TweenAnimatable)
public:
    Engine::UI::Vec3 destination;
    std::optional<KivoGUI::AnimationCurve> _xPositionAnimationCurve;
    std::optional<KivoGUI::AnimationCurve> _yPositionAnimationCurve;
    std::optional<KivoGUI::AnimationCurve> _zPositionAnimationCurve;

protected:
    Engine::Routine AnimationRoutine() override;
    void OnInterrupted() override {}

private:
    void Write(Engine::UI::Vec3 position);
};

}  // namespace Zidavo::Client
