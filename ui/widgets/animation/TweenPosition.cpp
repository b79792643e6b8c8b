/*
 * Moves rectangles with one shared flight routine, AnimateInstance, which writes through the
 * virtual ApplyPosition; a derived tween changes the coordinate space by overriding that and
 * RetrievePosition. An AnimationRoutine sets _startPosition before the flight begins, and the
 * flight copies it into a local. The image-copy tween depends on this, since its overlapping
 * flights share that one member. The world-space tween has its own loop because it also moves
 * depth.
 */
#include "ui/widgets/animation/TweenPosition.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Zidavo::Client {

using Engine::Vec2;
using Engine::UI::RectTransform;

void TweenPosition::OnCreated() {
    TweenAnimatable::OnCreated();
    _rectTransform = GetGameObject().GetComponent<RectTransform>();
}

void TweenPosition::ApplyPosition(RectTransform& rect, Vec2 position) { rect.SetAnchoredPosition(position); }
Vec2 TweenPosition::RetrievePosition(RectTransform& rect) { return rect.AnchoredPosition(); }

Vec2 TweenPosition::GetDestination() {
    if (!_useTarget) return _destination;
    return TweenTargetsProvider::GetDestinationByContextAndType(_targetContext, _targetType, false);
}

void TweenPosition::ResetTween() {
    TweenAnimatable::ResetTween();
    if (RectTransform* rect = _rectTransform.Get()) {
        _startPosition = RetrievePosition(*rect);
        ApplyPosition(*rect, _startPosition);
    }
}

void TweenPosition::OnInterrupted() {
    if (RectTransform* rect = _rectTransform.Get()) ApplyPosition(*rect, _destination);
    SetIsComplete(true);
}

Engine::Routine TweenPosition::AnimationRoutine() {
    if (RectTransform* rect = _rectTransform.Get()) {
        Engine::Transform& transform = rect->GetGameObject().GetTransform();
        if (_parentToUIRoot) rect->GetGameObject().SetParent(&HierarchyRoot(rect->GetGameObject()), true);
        // Changing the anchors changes what the anchored position is measured from. The world
        // position is therefore saved and put back, and the start is read only afterwards, in the
        // new anchors' terms.
        const Vec2 world = transform.Position();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        transform.SetPosition(world);
        _startPosition = RetrievePosition(*rect);
    }
    auto flight = AnimateInstance(_rectTransform, nullptr);
    co_await flight;
    SetIsComplete(true);
}

// Both parameters are taken by value so that they live in the coroutine across its waits. The Ref
// is resolved again on each step, because the rectangle may be destroyed in flight; the routine
// then still runs out its time without writing.
Engine::Routine TweenPosition::AnimateInstance(Engine::Ref<RectTransform> instance,
                                               std::function<void(RectTransform&)> arrived) {
    // Fixed here: a target that moves later is not followed.
    _destination = GetDestination();
    // Locals keep this flight on its own path when a later copy's launch changes _startPosition or
    // _destination.
    const Vec2 from = _startPosition;
    const Vec2 to = _destination;
    float t = 0.0f;
    while (t < Duration()) {
        t += DeltaTime();
        const float n = t / Duration();
        // With linear curves, x going from 0 to 200 over 2 seconds is at 50 when t is 0.5, as n is
        // 0.25. Different curves for x and y bend the path.
        if (RectTransform* rect = instance.Get())
            ApplyPosition(*rect, {from.x + (to.x - from.x) * _xPositionAnimationCurve.Evaluate(n),
                                  from.y + (to.y - from.y) * _yPositionAnimationCurve.Evaluate(n)});
        co_await Engine::WaitFrame();
    }
    if (RectTransform* rect = instance.Get()) {
        // The last step usually has n slightly above 1, so the exact destination is written here.
        // The callback follows as the final action because it may destroy the rectangle.
        ApplyPosition(*rect, to);
        if (arrived) arrived(*rect);
    }
}

void TweenWorldPosition::ApplyPosition(RectTransform& rect, Vec2 position) {
    // The flat view tree has no z to keep: the world position is (x, y). [dc:tween-flat-tree]
    rect.GetGameObject().GetTransform().SetPosition(position);
}
Vec2 TweenWorldPosition::RetrievePosition(RectTransform& rect) { return rect.GetGameObject().GetTransform().Position(); }

void TweenPositionImageCopy::DeleteInstance(RectTransform& landed) { landed.GetGameObject().Destroy(); }

void TweenPositionImageCopy::DestroyUnflownCopies() {
    // A copy in flight is active and destroys itself when it lands.
    for (const auto& copy : _instances)
        if (RectTransform* rect = copy.Get(); rect && !rect->GetGameObject().ActiveSelf()) rect->GetGameObject().Destroy();
    // Flights hold their own Ref, so clearing the list does not disturb copies still in the air.
    _instances.clear();
}

void TweenPositionImageCopy::ResetTween() {
    // The base reset stops the launching routine before its waiting copies are destroyed below.
    TweenPosition::ResetTween();
    // Copies of an earlier reset that never flew go now instead of lingering
    // hidden for the life of the screen. [dc:tween-copy-reset]
    DestroyUnflownCopies();
    Engine::GameObject& self = GetGameObject();
    const auto* image = self.GetComponent<Engine::UI::Image>();
    const auto* ownRect = self.GetComponent<RectTransform>();
    for (int i = 0; i < _numberOfCopy; ++i) {
        Engine::GameObject& copy = GetWorld().CreateObject(self.Name() + "_copy", &HierarchyRoot(self));
        RectTransform& rect = RectTransform::Ensure(copy);
        copy.GetTransform().SetLocalScale(self.GetTransform().LocalScale());
        if (ownRect) rect.SetSizeDelta(ownRect->SizeDelta());
        copy.GetTransform().SetPosition(self.GetTransform().Position());
        auto& copyImage = copy.AddComponent<Engine::UI::Image>();
        // Without an image on the source, the copies are still made and flown, but get no sprite.
        if (image) copyImage.SetSprite(image->Sprite());
        copyImage.SetPreserveAspect(true);
        _instances.emplace_back(&rect);
        // Being inactive is also the mark of a copy that has not flown, which DestroyUnflownCopies
        // tests.
        copy.SetActive(false);
    }
}

Engine::Routine TweenPositionImageCopy::AnimationRoutine() {
    // The loop suspends between launches, so it walks its own list rather than relying on
    // _instances staying unchanged.
    const std::vector<Engine::Ref<RectTransform>> copies = _instances;
    for (const auto& copy : copies) {
        if (RectTransform* rect = copy.Get()) {
            rect->GetGameObject().SetActive(true);
            // The source may have moved since the reset that placed the copy, so the copy is moved
            // to it again. _startPosition must be set before StartRoutine, as the flight reads it
            // when it begins.
            rect->GetGameObject().GetTransform().SetPosition(GetGameObject().GetTransform().Position());
            _startPosition = RetrievePosition(*rect);
            // The flight is not awaited, so several can overlap, each destroying its copy on
            // landing.
            StartRoutine(AnimateInstance(copy, &TweenPositionImageCopy::DeleteInstance));
        }
        // This wait also follows the last launch: three copies 0.1 seconds apart with a Duration
        // of 2 start at about 0, 0.1 and 0.2, and the tween completes at about 2.3.
        co_await Engine::WaitSeconds(_delayBetweenCopy);
    }
    co_await Engine::WaitSeconds(Duration());
    _instances.clear();
    SetIsComplete(true);
}

Engine::Routine TweenPositionInWorldSpace::AnimationRoutine() {
    const Engine::UI::Vec3 start = Engine::UI::WorldDepth::PositionOf(GetGameObject());
    const auto axis = [](const std::optional<KivoGUI::AnimationCurve>& curve, float from, float to, float n) {
        // An axis without a curve holds its start value until the final Write.
        return curve ? from + (to - from) * curve->Evaluate(n) : from;
    };
    float t = 0.0f;
    while (t < Duration()) {
        t += DeltaTime();
        const float n = t / Duration();
        Write({axis(_xPositionAnimationCurve, start.x, destination.x, n),
               axis(_yPositionAnimationCurve, start.y, destination.y, n),
               axis(_zPositionAnimationCurve, start.z, destination.z, n)});
        co_await Engine::WaitFrame();
    }
    Write(destination);
    SetIsComplete(true);
}

void TweenPositionInWorldSpace::Write(Engine::UI::Vec3 position) {
    GetGameObject().GetTransform().SetPosition(position.XY());
    auto* depth = GetGameObject().GetComponent<Engine::UI::WorldDepth>();
    // A depth component is added only once z is nonzero. An existing one is written even for 0, so
    // that an earlier depth does not linger.
    if (depth == nullptr && position.z != 0.0f) depth = &GetGameObject().AddComponent<Engine::UI::WorldDepth>();
    if (depth != nullptr) depth->z = position.z;
}

}  // namespace Zidavo::Client
