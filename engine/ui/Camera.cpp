/*
 * Converts points between world, viewport and screen space for an orthographic camera, finds a
 * world's main camera and tracks temporary render textures. The activation hooks maintain a list
 * of active cameras per world, which DrawFrame walks to invoke the post-render callbacks after
 * clearing that world's line batches. These lists, the active render target and the texture count
 * are function-local statics shared by all worlds and accessed without locks. The lists are keyed
 * by world address, so ForgetWorld has to drop a dead world's entry before another world can reuse
 * that address.
 */
#include "engine/ui/Camera.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/World.h"
#include "engine/ui/LineDrawing.h"

namespace Engine::UI {
namespace {

int& OutstandingTemporaries()
{
    static int count = 0;
    return count;
}

std::shared_ptr<RenderTexture>& ActiveTarget()
{
    static std::shared_ptr<RenderTexture> active;
    return active;
}

// The active cameras of each world, in the order they became active.
std::map<const World*, std::vector<Camera*>>& ActiveCameras() {
    static std::map<const World*, std::vector<Camera*>> cameras;
    return cameras;
}

}  // namespace

void Camera::OnActivated() {
    Component::OnActivated();
    ActiveCameras()[&GetWorld()].push_back(this);
}

void Camera::OnDeactivated() {
    Component::OnDeactivated();
    const auto it = ActiveCameras().find(&GetWorld());
    // Uses find, not operator[], so a deactivation after ForgetWorld doesn't create the entry
    // again.
    if (it != ActiveCameras().end()) std::erase(it->second, this);
}

void Camera::DrawFrame(const World& world) {
    const auto it = ActiveCameras().find(&world);
    if (it == ActiveCameras().end()) return;
    LineBatches::Of(world).Clear();
    // By index: a callback may deactivate a camera (it leaves the list).
    auto& cameras = it->second;
    // The size is read again on each turn, so a camera activated by a callback is still drawn in
    // this pass.
    for (std::size_t i = 0; i < cameras.size(); ++i) cameras[i]->postRender_.Invoke();
}

void Camera::ForgetWorld(const World& world) {
    ActiveCameras().erase(&world);
    LineBatches::ForgetWorld(world);
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits, std::string format)
{
    auto texture = std::make_shared<RenderTexture>();
    texture->width = width;
    texture->height = height;
    texture->depthBits = depthBits;
    texture->format = std::move(format);
    ++OutstandingTemporaries();
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture)
{
    // The flag makes a second release harmless to the count. The memory itself lives until the
    // last shared_ptr goes.
    if (!texture || texture->released) return;
    texture->released = true;
    --OutstandingTemporaries();
}

int RenderTexture::TemporaryCount() { return OutstandingTemporaries(); }
std::shared_ptr<RenderTexture> RenderTexture::Active() { return ActiveTarget(); }
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) { ActiveTarget() = std::move(texture); }

// Example: size 5 on a 1000x500 screen gives half extents 10 and 5. With the camera at the origin,
// world (5, 0) becomes (15/20, 5/10) = (0.75, 0.5).
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Screen& screen = GetWorld().GetScreen();
    const float aspect = screen.Height() > 0 ? static_cast<float>(screen.Width()) / screen.Height() : 1.0f;
    const float halfH = orthographicSize_;
    const float halfW = orthographicSize_ * aspect;
    const Vec2 centre = GetGameObject().GetTransform().Position();
    return {(world.x - (centre.x - halfW)) / (2 * halfW), (world.y - (centre.y - halfH)) / (2 * halfH), world.z - depth_};
}

// The inverse of WorldToViewportPoint: (0.75, 0.5) in its example leads back to x = -10 + 15 = 5
// and y = -5 + 5 = 0.
Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    Screen& screen = GetWorld().GetScreen();
    const float aspect = screen.Height() > 0 ? static_cast<float>(screen.Width()) / screen.Height() : 1.0f;
    const float halfH = orthographicSize_;
    const float halfW = orthographicSize_ * aspect;
    const Vec2 centre = GetGameObject().GetTransform().Position();
    return {centre.x - halfW + viewport.x * 2 * halfW, centre.y - halfH + viewport.y * 2 * halfH, viewport.z + depth_};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    Screen& screen = GetWorld().GetScreen();
    return {v.x * screen.Width(), v.y * screen.Height(), v.z};
}

Camera::Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    // Viewport z 0 lands on the camera's own depth. The direction is the same for every point
    // because the projection is orthographic.
    const Vec3 onPlane = ViewportToWorldPoint({viewport.x, viewport.y, 0.0f});
    return {onPlane, {0.0f, 0.0f, 1.0f}};
}

Vec3 Camera::Position3d() const { return Vec3(GetGameObject().GetTransform().Position(), depth_); }

Vec2 Camera::TargetSize() const {
    if (targetTexture) return {static_cast<float>(targetTexture->width), static_cast<float>(targetTexture->height)};
    return targetSize_;
}

float Camera::PixelWidth() const {
    const Vec2 target = TargetSize();
    // Without a positive target width the screen's is used. A 400 wide target with rect.width 0.5
    // yields 200.
    const float full = target.x > 0 ? target.x : static_cast<float>(GetWorld().GetScreen().Width());
    return full * rect.width;
}

float Camera::PixelHeight() const {
    const Vec2 target = TargetSize();
    const float full = target.y > 0 ? target.y : static_cast<float>(GetWorld().GetScreen().Height());
    return full * rect.height;
}

Camera* Camera::Main(World& world) {
    // Tagged cameras take precedence; the second loop accepts any active one that isn't an
    // overlay.
    for (GameObject* g : world.FindObjectsWithTag("MainCamera"))
        if (auto* c = g->GetComponent<Camera>(); c && c->IsActiveAndEnabled() && !c->IsOverlay()) return c;
    for (Camera* c : world.FindObjectsOfType<Camera>())
        if (c->IsActiveAndEnabled() && !c->IsOverlay()) return c;
    return nullptr;
}

Vec3 WorldDepth::PositionOf(const GameObject& object) {
    const auto* depth = object.GetComponent<WorldDepth>();
    return Vec3(object.GetTransform().Position(), depth ? depth->z : 0.0f);
}

}  // namespace Engine::UI
