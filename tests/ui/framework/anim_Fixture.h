#pragma once
// Animation tests: a framework world whose packed curves are straight lines
// (curve(x) = x), so poses can be checked exactly, plus helpers to start an
// animation the way a segue does.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/ui/UI.h"
#include "tests/ui/framework/FrameworkFixture.h"
#include "ui/framework/animations/CurveHost.h"
#include "ui/framework/animations/KivoAnimation.h"
#include "ui/framework/animations/NamedCurves.h"
#include "ui/framework/app/KivoApplication.h"

namespace KivoGUI::Testing {

class AnimationTest : public FrameworkTest {
protected:
    AnimationTest() {
        for (std::string_view name : {NamedCurves::Pulse, NamedCurves::Shake, NamedCurves::Bounce, NamedCurves::Spring,
                                      NamedCurves::Slide, NamedCurves::Arrive, NamedCurves::Screech})
            SetCurve(name, AnimationCurve::Linear(0, 0, 1, 1));
    }

    void SetCurve(std::string_view name, AnimationCurve curve) {
        world.RegisterTemplate(std::string(name), [curve](Engine::GameObject& root) { root.AddComponent<CurveHost>().curve = curve; });
    }

public:
    // A 100x100 view at the centre of the 1000x2000 screen canvas.
    Engine::UI::RectTransform& View(const std::string& name = "View") {
        return *Panel(name, Canvas()).GetComponent<Engine::UI::RectTransform>();
    }

    // Adds T to a holder object (as a segue would) aimed at `target`.
    template <class T>
    T& Make(Engine::UI::RectTransform& target, AnimationDirection direction, float duration) {
        if (holder_ == nullptr) holder_ = &world.CreateObject("SegueHolder");
        T& animation = holder_->AddComponent<T>();
        animation.Target = &target;
        animation.Direction = direction;
        animation.Duration = duration;
        return animation;
    }

    // Begin, then run on the application host, recording the handle.
    void Start(KivoAnimation& animation) {
        animation.Begin();
        Engine::RoutineHandle handle = KivoApplication::StartApplicationRoutine(animation.Run());
        if (!animation.IsFinished()) animation.RunAnimationRoutine = handle;
    }

    // Steps of 0.25 s until `animation` finishes (at most `limit` frames); the frames taken.
    int RunToEnd(KivoAnimation& animation, int limit = 100) {
        int frames = 0;
        while (!animation.IsFinished() && frames < limit) {
            Step(1, 0.25f);
            ++frames;
        }
        return frames;
    }

private:
    Engine::GameObject* holder_ = nullptr;
};

}  // namespace KivoGUI::Testing
