/*
 * Chains the conversions: a screen point is divided by the screen size into viewport coordinates,
 * the camera maps these to the world, and the rectangle's Transform takes the result to local
 * space.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vec2 world) {
    if (camera == nullptr) return world;
    const Vec3 s = camera->WorldToScreenPoint(Vec3(world, 0.0f));
    return {s.x, s.y};
}

Vec2 RectTransformUtility::ScreenToWorldPoint(const Camera* camera, Vec2 screen) {
    if (camera == nullptr) return screen;
    const Screen& sc = camera->GetWorld().GetScreen();
    // A screen without area would mean dividing by zero below, so the point is returned as given.
    if (sc.Width() <= 0 || sc.Height() <= 0) return screen;
    // On an 800 by 600 screen, (400, 150) becomes viewport (0.5, 0.25).
    const Vec3 w = camera->ViewportToWorldPoint({screen.x / sc.Width(), screen.y / sc.Height(), 0.0f});
    return {w.x, w.y};
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                              const Camera* camera, Vec2& local) {
    const Transform& t = rect.GetGameObject().GetTransform();
    const Vec2 scale = t.LossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    local = t.InverseTransformPoint(ScreenToWorldPoint(camera, screenPoint));
    return true;
}

}  // namespace Engine::UI
