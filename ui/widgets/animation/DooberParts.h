#pragma once
// A doober's parts, as every screen that throws rewards builds them: its
// picture (which takes no taps), the four tweens its flights set up and the
// doober that drives them. The position tween is the screen's choice: a
// position in its parent's space, or a world one for a doober that flies
// across canvases.
//
//   world.RegisterTemplate("Doober", [](Engine::GameObject& root) { AddDooberParts<TweenWorldPosition>(root); });
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/animation/RewardFlights.h"
#include "ui/widgets/animation/TweenPosition.h"
#include "ui/widgets/animation/Tweens.h"

namespace Zidavo::Client {

template <class PositionTween = TweenPosition>
DooberTween& AddDooberParts(Engine::GameObject& root) {
    Engine::UI::RectTransform::Ensure(root);
    root.AddComponent<Engine::UI::CanvasGroup>();
    root.AddComponent<Engine::UI::Image>().SetRaycastTarget(false);
    auto& position = root.AddComponent<PositionTween>();
    auto& scale = root.AddComponent<TweenScale>();
    auto& rotation = root.AddComponent<TweenRandomRotation>();
    rotation._minimumRotation = -30;
    rotation._maximumRotation = 30;
    auto& alpha = root.AddComponent<TweenAlpha>();
    auto& doober = root.AddComponent<DooberTween>();
    doober._tweens = {&position, &scale, &rotation, &alpha};
    return doober;
}

}  // namespace Zidavo::Client
