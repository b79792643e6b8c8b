#pragma once
// Conversions between screen points and rectangles, as pointer handlers need
// them.
//
//   Vec2 local;
//   if (RectTransformUtility::ScreenPointToLocalPointInRectangle(view, e.position, e.pressEventCamera, local))
//       ...  // local: the point in view's local space (origin at its pivot)
//
// Without a camera the screen point is the world point (overlay canvases);
// with one it goes through the camera's view onto the rectangle's plane.
#include "engine/Math.h"

namespace Engine::UI {

class Camera;
class RectTransform;

struct RectTransformUtility {
    // The world point on screen, in pixels (origin bottom-left).
    static Vec2 WorldToScreenPoint(const Camera* camera, Vec2 world);
    // The world point under a screen point.
    static Vec2 ScreenToWorldPoint(const Camera* camera, Vec2 screen);
    // False, leaving `local` untouched, when the point cannot be expressed in
    // the rectangle's space: a rectangle scaled to nothing on an axis.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint, const Camera* camera,
                                                   Vec2& local);
};

}  // namespace Engine::UI
