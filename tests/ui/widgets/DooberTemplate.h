#pragma once
// One doober as a scene has it, registered as the template "Doober": a
// rectangle, group alpha, an image and the four tweens its flight sets up
// (the tests and the widgets benchmark fly it).
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/animation/RewardFlights.h"
#include "ui/widgets/animation/TweenPosition.h"
#include "ui/widgets/animation/Tweens.h"

namespace Zidavo::Client {

inline void RegisterDooberTemplate(Engine::World& world) {
    world.RegisterTemplate("Doober", [](Engine::GameObject& root) {
        Engine::UI::RectTransform::Ensure(root);
        root.AddComponent<Engine::UI::CanvasGroup>();
        root.AddComponent<Engine::UI::Image>();
        auto& position = root.AddComponent<TweenPosition>();
        auto& scale = root.AddComponent<TweenScale>();
        auto& rotation = root.AddComponent<TweenRandomRotation>();
        rotation._minimumRotation = -30;
        rotation._maximumRotation = 30;
        auto& alpha = root.AddComponent<TweenAlpha>();
        root.AddComponent<DooberTween>()._tweens = {&position, &scale, &rotation, &alpha};
    });
}

}  // namespace Zidavo::Client
