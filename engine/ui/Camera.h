#pragma once
// Camera: projects world points to the viewport (x, y in 0..1 across the view,
// z the depth in front of the camera; negative behind it). Headless and
// orthographic: the view is centred on the camera object's position,
// `OrthographicSize` world units high (half height) with the screen's aspect,
// and the camera stands at depth `Depth` looking towards +z.
#include "engine/Component.h"
#include "engine/ui/Vec3.h"

namespace Engine::UI {

class Camera : public Component {
    ENGINE_CLASS(Camera, Component)
public:
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    float Depth() const { return depth_; }
    void SetDepth(float z) { depth_ = z; }

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The inverse of WorldToViewportPoint: the world point at viewport (x, y),
    // z world units in front of the camera.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

    // The first active camera tagged "MainCamera", else the first active camera.
    static Camera* Main(World& world);

    // The part of the screen (or of the target texture) it draws into, in
    // 0..1 of each axis.
    Rect ViewportRect() const { return viewport_; }
    void SetViewportRect(Rect r) { viewport_ = r; }
    // Its drawing area in pixels: the viewport of the target's size (the
    // screen's when it draws to no texture).
    float PixelWidth() const;
    float PixelHeight() const;
    // A target texture's size in pixels; (0, 0) draws to the screen.
    Vec2 TargetSize() const { return targetSize_; }
    void SetTargetSize(Vec2 size) { targetSize_ = size; }
    // The ray from the camera through a viewport point: this orthographic
    // camera looks along +z, so every ray runs that way from its point on
    // the camera's plane.
    struct Ray {
        Vec3 origin;
        Vec3 direction;
    };
    Ray ViewportPointToRay(Vec3 viewport) const;
    // Its 3D world position (the object's position at the camera's depth).
    Vec3 Position3d() const;
    // The object layers it draws, one bit per layer.
    unsigned CullingMask() const { return cullingMask_; }
    void SetCullingMask(unsigned mask) { cullingMask_ = mask; }

private:
    Rect viewport_{0.0f, 0.0f, 1.0f, 1.0f};
    Vec2 targetSize_;
    unsigned cullingMask_ = ~0u;
    float orthographicSize_ = 5.0f;
    float depth_ = -10.0f;
};

// Where an object stands in depth for cameras (objects without one are at 0).
class WorldDepth : public Component {
    ENGINE_CLASS(WorldDepth, Component)
public:
    float z = 0.0f;
    // The object's 3D world position.
    static Vec3 PositionOf(const GameObject& object);
};

}  // namespace Engine::UI
