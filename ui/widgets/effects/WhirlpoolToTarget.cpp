/*
 * Builds a square copy of an object's image, hides the original and moves the copy to a target
 * rectangle in a routine on the application host. The binding turns trigger data into a rectangle
 * and passes it to SetTarget, which starts Fly. Fly takes its start values before its first wait,
 * then places the copy anew each frame from the remaining distance. When the loop ends, the own
 * image is shown again and the copy is destroyed.
 */
#include "ui/widgets/effects/WhirlpoolToTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/ScreenMetrics.h"

namespace Zidavo::Client {

using Engine::Vec2;

// Passing null just clears the stored target: no flight starts, and one already under way keeps
// the reference it was given.
void WhirlpoolToTarget::SetTarget(Engine::UI::RectTransform* target) {
    _target = target;
    if (target != nullptr)
        KivoGUI::KivoApplication::StartApplicationRoutine(Fly(Engine::Ref<WhirlpoolToTarget>(this), _target));
}

Engine::Routine WhirlpoolToTarget::Fly(Engine::Ref<WhirlpoolToTarget> self, Engine::Ref<Engine::UI::RectTransform> target) {
    // The routine works on references, so either object may have gone by the time the body runs.
    if (!self || !target) co_return;
    Engine::World& world = self->GetWorld();
    Engine::GameObject& own = self->GetGameObject();
    const Engine::Ref<Engine::UI::Image> ownImage(own.GetComponent<Engine::UI::Image>());
    const float duration = self->durationSeconds;
    const float spin = self->spinDegreesTotal;

    // 1-2: the stand-in copy, a square as wide as the own rectangle.
    Engine::Ref<Engine::GameObject> copy;
    Engine::Ref<Engine::UI::CanvasGroup> group;
    {
        Engine::World::BuildScope scope(world);
        Engine::GameObject& made = world.CreateObject(own.Name() + "Whirlpool");
        auto& rect = made.AddComponent<Engine::UI::RectTransform>();
        group = &made.AddComponent<Engine::UI::CanvasGroup>();
        auto& image = made.AddComponent<Engine::UI::Image>();
        Engine::GameObject* parent = own.Parent();
        // With a canvas above the parent, the copy is attached to that canvas's object rather than
        // beside the original.
        if (auto* canvas = parent ? parent->GetComponentInParent<Engine::UI::Canvas>(true) : nullptr)
            made.SetParent(&canvas->GetGameObject(), true);
        const float side = Engine::UI::RectTransform::Ensure(own).GetRect().width;
        rect.SetSizeDelta({side, side});
        made.GetTransform().SetPosition(own.GetTransform().Position());
        // Without an own image the copy keeps its default sprite and colour, and there is nothing
        // to hide or show later.
        if (ownImage) {
            image.SetSprite(ownImage->Sprite());
            image.SetColor(ownImage->GetColor());
        }
        group->SetAlpha(1.0f);
        made.GetTransform().SetLocalScale(own.GetTransform().LocalScale());
        copy = &made;
    }

    // 3
    const Vec2 ownPosition = own.GetTransform().Position();
    const Vec2 offset = target->GetTransform().Position() - ownPosition;  // z is 0 in this 2D tree
    // The gap to close. It shrinks at a constant rate and reaches about 0 as the duration runs
    // out: 600 units in 2 seconds is 300 per second.
    float distance = offset.Length();
    const float distancePerSecond = distance / duration;
    float opacity = 1.0f;
    float opacityPerSecond = 1.0f / duration;
    Vec2 scale = own.GetTransform().LocalScale();
    float scalePerSecond = scale.x / duration;
    const float angle = std::atan2(offset.y, offset.x) * 57.29578f;
    float remaining = duration;

    // 4
    if (ownImage) ownImage->SetEnabled(false);
    // With the default spin of 180 the pause is (540 - 180 - 180) / 850, about 0.21 seconds; a
    // spin of 360 gives 0.
    co_await Engine::WaitSeconds(StartDelay(spin));

    // 5
    opacityPerSecond *= 0.5f;
    scalePerSecond *= 0.75f;
    const float maxSway = MaxSway(spin);
    // The unit direction from start to target, fixed for the whole flight; the angle is in
    // degrees, hence the conversion back.
    const Vec2 direction{std::cos(angle * Engine::Mathf::Deg2Rad), std::sin(angle * Engine::Mathf::Deg2Rad)};

    // 6
    while (remaining > 0.0f) {
        // If something else destroys the copy in mid-flight, the loop ends early and the own image
        // still comes back below.
        if (!copy) break;
        const float dt = world.GetTime().DeltaTime();
        const float t = std::clamp(1.0f - remaining / duration, 0.0f, 1.0f);
        // Squaring t delays the swing: it is 0 at the start, peaks at t of about 0.71 and returns
        // to 0 at the end, so the copy lands on the target.
        const float sway = std::sin(t * t * Engine::Mathf::Pi);
        if (group) group->SetAlpha(opacity);
        // The target is read again every frame: it may move during the flight.
        Vec2 position = (target ? target->GetTransform().Position() : ownPosition + offset) - direction * distance;
        // The sway is horizontal whatever the flight's direction. At a spin of 180 the amplitude
        // is 25, so t = 0.5 shifts the copy by about 17.7.
        position.x += sway * maxSway;
        copy->GetTransform().SetPosition(position);
        distance -= distancePerSecond * dt;
        opacity -= opacityPerSecond * dt;
        // Both axes lose the same amount, derived from the x scale, so a uniform scale stays
        // uniform.
        scale = {scale.x - scalePerSecond * dt, scale.y - scalePerSecond * dt};
        copy->GetTransform().SetLocalScale(scale);
        remaining -= dt;
        co_await Engine::WaitFrame();
    }

    // 7
    if (ownImage) ownImage->SetEnabled(true);
    if (copy) copy->Destroy();
}

void WhirpoolToTargetBinding::OnTriggerRaised(const Engine::Value& data) {
    const bool landscape = KivoGUI::ScreenMetrics::IsLandscape();
    const bool forced = KivoGUI::ScreenMetrics::ForceLandscape();
    // In the ordinary case the current orientation must equal _isLandscape unless
    // _ignoreOrientation is set. Once landscape is forced or _isTabletPortrait is set, a flight
    // needs both together; one without the other returns.
    if (!forced && !_isTabletPortrait) {
        if (landscape != _isLandscape && !_ignoreOrientation) return;
    } else if (!(forced && _isTabletPortrait)) {
        return;
    }
    Engine::UI::RectTransform* target = nullptr;
    Engine::Object* object = data.AsObject();
    // A rectangle is used directly; a component or an object is asked for the rectangle on its
    // game object. Other data leaves target null, and the last target stays in place.
    if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(object)) target = rect;
    else if (auto* component = dynamic_cast<Engine::Component*>(object))
        target = component->GetGameObject().GetComponent<Engine::UI::RectTransform>();
    else if (auto* go = dynamic_cast<Engine::GameObject*>(object))
        target = go->GetComponent<Engine::UI::RectTransform>();
    if (target == nullptr) return;
    if (auto* whirlpool = GetComponent<WhirlpoolToTarget>()) whirlpool->SetTarget(target);
}

}  // namespace Zidavo::Client
