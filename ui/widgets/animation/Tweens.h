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

class TweenAlpha : public TweenAnimatable {
    ENGINE_CLASS(TweenAlpha, TweenAnimatable)
public:
    KivoGUI::AnimationCurve _animationCurve = KivoGUI::AnimationCurve::Linear(0, 0, 1, 1);
    float _initialValue = 0.0f;
    float _finalValue = 1.0f;

    float InitialValue() const { return _initialValue; }
    void SetInitialValue(float v) { _initialValue = v; }
    float FinalValue() const { return _finalValue; }
    void SetFinalValue(float v) { _finalValue = v; }
    void SetAnimationCurve(KivoGUI::AnimationCurve curve) { _animationCurve = std::move(curve); }

protected:
    void OnCreated() override;
    Engine::Routine AnimationRoutine() override { return StandardRun(); }
    void OnInterrupted() override { WriteFinal(); }
    const KivoGUI::AnimationCurve& Curve() const override { return _animationCurve; }
    void WriteProgress(float eased) override;
    void WriteFinal() override;

private:
    void Write(float alpha);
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

class TweenScale : public TweenAnimatable {
    ENGINE_CLASS(TweenScale, TweenAnimatable)
public:
    KivoGUI::AnimationCurve _animationCurve = KivoGUI::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::UI::Vec3 _initialValue{0, 0, 0};
    Engine::UI::Vec3 _finalValue{1, 1, 1};

    Engine::UI::Vec3 InitialValue() const { return _initialValue; }
    void SetInitialValue(Engine::UI::Vec3 v) { _initialValue = v; }
    Engine::UI::Vec3 FinalValue() const { return _finalValue; }
    void SetFinalValue(Engine::UI::Vec3 v) { _finalValue = v; }
    void SetAnimationCurve(KivoGUI::AnimationCurve curve) { _animationCurve = std::move(curve); }

protected:
    Engine::Routine AnimationRoutine() override { return StandardRun(); }
    void OnInterrupted() override { WriteFinal(); }
    const KivoGUI::AnimationCurve& Curve() const override { return _animationCurve; }
    void WriteProgress(float eased) override;
    void WriteFinal() override;
};

class TweenRandomRotation : public TweenAnimatable {
    ENGINE_CLASS(TweenRandomRotation, TweenAnimatable)
public:
    KivoGUI::AnimationCurve _animationCurve = KivoGUI::AnimationCurve::Linear(0, 0, 1, 1);
    float _minimumRotation = 0.0f;
    float _maximumRotation = 0.0f;
    float _initialValue = 0.0f;
    float _finalValue = 0.0f;

    float MinimumRotation() const { return _minimumRotation; }
    float MaximumRotation() const { return _maximumRotation; }
    float InitialValue() const { return _initialValue; }
    void SetInitialValue(float v) { _initialValue = v; }
    float FinalValue() const { return _finalValue; }
    void SetFinalValue(float v) { _finalValue = v; }
    void SetAnimationCurve(KivoGUI::AnimationCurve curve) { _animationCurve = std::move(curve); }

protected:
    void OnCreated() override;
    Engine::Routine AnimationRoutine() override { return StandardRun(); }
    void OnInterrupted() override { WriteFinal(); }
    const KivoGUI::AnimationCurve& Curve() const override { return _animationCurve; }
    void WriteProgress(float eased) override;
    void WriteFinal() override;
};

}  // namespace Zidavo::Client
