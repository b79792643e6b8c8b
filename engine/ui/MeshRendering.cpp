/*
 * Tests the pressed pointer against a box's world bounds each frame and signals on the frame it
 * comes over them. OnFrame picks the pointer, IsUnderScreenPoint converts it through the main
 * camera, and GetBounds supplies the box.
 */
#include "engine/ui/MeshRendering.h"

#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine::UI {

Bounds BoxCollider::GetBounds() const {
    const Transform& t = GetGameObject().GetTransform();
    const Vec2 scale = t.LossyScale();
    const Vec2 c = t.TransformPoint({center.x, center.y});
    const float z = WorldDepth::PositionOf(GetGameObject()).z + center.z;
    // Without abs, a mirrored scale would make the size negative, putting Min above Max so that
    // Contains matched no point.
    return {{c.x, c.y, z}, {size.x * std::abs(scale.x), size.y * std::abs(scale.y), size.z}};
}

bool BoxCollider::IsUnderScreenPoint(Vec2 screen) const {
    const Vec2 world = RectTransformUtility::ScreenToWorldPoint(Camera::Main(GetWorld()), screen);
    const Bounds box = GetBounds();
    return box.Contains({world.x, world.y, box.center.z});
}

void BoxCollider::OnFrame() {
    const Input& input = GetWorld().GetInput();
    bool pressed = input.GetMouseButton(0) || input.GetMouseButtonDown(0);
    Vec2 pointer = input.MousePosition();
    if (!pressed && input.TouchCount() > 0) {
        pressed = true;
        pointer = input.GetTouch(0).position;
    }
    const bool over = pressed && IsUnderScreenPoint(pointer);
    const bool entered = over && !pointerOver_;
    // Releasing the pointer clears this as well, so a new press over the box signals again.
    pointerOver_ = over;
    if (entered) entered_.Invoke();
}

}  // namespace Engine::UI
