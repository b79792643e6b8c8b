#pragma once
// Camera: projects world points to the viewport (x, y in 0..1 across the view,
// z the depth in front of the camera; negative behind it). Headless and
// orthographic: the view is centred on the camera object's position,
// `OrthographicSize` world units high (half height) with the screen's aspect,
// and the camera stands at depth `Depth` looking towards +z.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Vec3.h"

namespace Engine::UI {

// A texture a camera draws into. Temporary ones come from the engine's pool
// and go back to it (the pool counts what is out, so a leak shows).
class RenderTexture {
public:
    int width = 0;
    int height = 0;
    int depthBits = 0;
    std::string format = "ARGB32";
    bool released = false;

    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits,
                                                       std::string format = "ARGB32");
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    static int TemporaryCount();
    // The render target drawing goes to; none is the screen.
    static std::shared_ptr<RenderTexture> Active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);
};

// What a camera clears its target to before drawing.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
    ENGINE_CLASS(Camera, Component)
public:
    // The colour it clears to with CameraClearFlags::SolidColor.
    Color backgroundColor{49.0f / 255, 77.0f / 255, 121.0f / 255, 0.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;

    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s; }
    float Depth() const { return depth_; }
    void SetDepth(float z) { depth_ = z; }

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The inverse of WorldToViewportPoint: the world point at viewport (x, y),
    // z world units in front of the camera.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

    // The first active camera tagged "MainCamera", else the first active
    // camera; never an overlay camera.
    static Camera* Main(World& world);
    // An overlay camera only draws over the frame, after the canvases, what
    // its PostRender callbacks put there (a UI camera for lines over a screen
    // overlay canvas); it is no camera to look through.
    bool IsOverlay() const { return overlay_; }
    void SetOverlay(bool overlay) { overlay_ = overlay; }

    // Drawing: into targetTexture when set, else to the screen (or to a
    // target of TargetSize), within the viewport rectangle `rect` (fractions
    // of the target, 0 0 1 1 the whole).
    std::shared_ptr<RenderTexture> targetTexture;
    Rect rect{0, 0, 1, 1};
    Rect ViewportRect() const { return rect; }
    void SetViewportRect(Rect r) { rect = r; }
    // Its drawing area in pixels: the viewport of the target's size.
    float PixelWidth() const;
    float PixelHeight() const;
    // The target's size in pixels: the target texture's, else the one set
    // here; (0, 0) draws to the screen.
    Vec2 TargetSize() const;
    void SetTargetSize(Vec2 size) { targetSize_ = size; }
    // Draws one frame now; headless, it only counts.
    void Render() { ++renderCount_; }
    int RenderCount() const { return renderCount_; }
    // Called after the camera has drawn each frame of the frame loop (after
    // the canvases), for drawing of its own on top (LineBatches).
    Signal<>& PostRender() { return postRender_; }
    // The frame loop's drawing step: last frame's lines are forgotten, then
    // every active camera, in the order it became active, runs its
    // PostRender callbacks (RenderCount counts only Render calls).
    static void DrawFrame(const World& world);
    static void ForgetWorld(const World& world);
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

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    Signal<> postRender_;
    int renderCount_ = 0;
    Vec2 targetSize_;
    unsigned cullingMask_ = ~0u;
    float orthographicSize_ = 5.0f;
    float depth_ = -10.0f;
    bool overlay_ = false;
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
