#pragma once
// The tweens of one value each (see TweenAnimatable.h for the run):
//
// | tween                   | animates                         | reset writes | interrupt writes | interrupt completes |
// |-------------------------|----------------------------------|--------------|------------------|---------------------|
// | TweenAlpha              | its canvas group's alpha         | -            | final            | no                  |
// | TweenImageFillAmount    | its image's fill amount          | initial      | destination      | yes                 |
// | TweenRectTransformWidth | its rectangle's width            | initial      | destination      | yes                 |
// | TweenScale              | its local scale                  | -            | final            | no                  |
// | TweenRandomRotation     | its local rotation about z       | -            | final            | no                  |
//
// TweenRandomRotation draws its final angle in [minimum, maximum] when created
// (from the registered IRandom).
#include "engine/Object.h"
#include "engine/ui/Vec3.h"
#include "ui/widgets/animation/TweenAnimatable.h"

namespace Engine::UI {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace Engine::UI

namespace Zidavo::Client {

// The shared shape of the tweens from an initial to a final value whose
// interrupt writes the final value without completing them.
template <class T>
class TweenBetween : public TweenAnimatable {
public:
    KivoGUI::AnimationCurve _animationCurve = KivoGUI::AnimationCurve::Linear(0, 0, 1, 1);
    T _initialValue{};
    T _finalValue{};

    T InitialValue() const { return _initialValue; }
    void SetInitialValue(T v) { _initialValue = v; }
    T FinalValue() const { return _finalValue; }
    void SetFinalValue(T v) { _finalValue = v; }
    void SetAnimationCurve(KivoGUI::AnimationCurve curve) { _animationCurve = std::move(curve); }

protected:
    Engine::Routine AnimationRoutine() override { return StandardRun(); }
    void OnInterrupted() override { Apply(_finalValue); }
    const KivoGUI::AnimationCurve& Curve() const override { return _animationCurve; }
    void WriteProgress(float eased) override { Apply(Between(_initialValue, _finalValue, eased)); }
    void WriteFinal() override { Apply(_finalValue); }
    virtual void Apply(const T& value) = 0;

private:
    static float Between(float from, float to, float eased) { return from + (to - from) * eased; }
    static Engine::UI::Vec3 Between(Engine::UI::Vec3 from, Engine::UI::Vec3 to, float eased) {
        return {Between(from.x, to.x, eased), Between(from.y, to.y, eased), Between(from.z, to.z, eased)};
    }
};

class TweenAlpha : public TweenBetween<float> {
    ENGINE_CLASS(TweenAlpha, TweenAnimatable)
public:
    TweenAlpha() { _finalValue = 1.0f; }

protected:
    void OnCreated() override;
    void Apply(const float& alpha) override;

private:
    Engine::Ref<Engine::UI::CanvasGroup> _group;
};

// The shared settings of the two tweens that go from InitialValue to DestinationValue.
class TweenFloatToDestination : public TweenAnimatable {
    ENGINE_CLASS(TweenFloatToDestination, TweenAnimatable)
public:
    KivoGUI::AnimationCurve _animationCurve = KivoGUI::AnimationCurve::Linear(0, 0, 1, 1);
    float InitialValue = 0.0f;
    float DestinationValue = 1.0f;

    void ResetTween() override;

protected:
    Engine::Routine AnimationRoutine() override { return StandardRun(); }
    void OnInterrupted() override {
        Write(DestinationValue);
        SetIsComplete(true);
    }
    const KivoGUI::AnimationCurve& Curve() const override { return _animationCurve; }
    void WriteProgress(float eased) override { Write(InitialValue + (DestinationValue - InitialValue) * eased); }
    void WriteFinal() override { Write(DestinationValue); }
    virtual void Write(float value) = 0;
};

class TweenImageFillAmount : public TweenFloatToDestination {
    ENGINE_CLASS(TweenImageFillAmount, TweenFloatToDestination)
protected:
    void OnCreated() override;
    void Write(float value) override;

private:
    Engine::Ref<Engine::UI::Image> _image;
};

class TweenRectTransformWidth : public TweenFloatToDestination {
    ENGINE_CLASS(TweenRectTransformWidth, TweenFloatToDestination)
protected:
    void OnCreated() override;
    void Write(float value) override;

private:
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
};

class TweenScale : public TweenBetween<Engine::UI::Vec3> {
    ENGINE_CLASS(TweenScale, TweenAnimatable)
public:
    TweenScale() { _finalValue = {1, 1, 1}; }

protected:
    void Apply(const Engine::UI::Vec3& scale) override;
};

class TweenRandomRotation : public TweenBetween<float> {
    ENGINE_CLASS(TweenRandomRotation, TweenAnimatable)
public:
    float _minimumRotation = 0.0f;
    float _maximumRotation = 0.0f;

    float MinimumRotation() const { return _minimumRotation; }
    float MaximumRotation() const { return _maximumRotation; }

protected:
    void OnCreated() override;
    void Apply(const float& degrees) override;
};

}  // namespace Zidavo::Client
