/*
 * Places a canvas on the screen and settles which canvas decides the drawing order. The root
 * canvas is refitted on creation, on a new scale factor and on each frame, so whatever else writes
 * its anchors, size, scale or position is overwritten. Nested canvases skip the fit and, unless
 * they override sorting, take order and layer from the canvases above them.
 */
#include "engine/ui/Canvas.h"

#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

// The search starts at the parent because this object's own canvas would otherwise be found.
bool Canvas::IsRootCanvas() const {
    const GameObject* parent = GetGameObject().Parent();
    return parent == nullptr || parent->GetComponentInParent<Canvas>(true) == nullptr;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    // The walk goes on past the first canvas it meets, so the topmost one wins.
    for (GameObject* g = GetGameObject().Parent(); g; g = g->Parent())
        if (auto* c = g->GetComponent<Canvas>()) root = c;
    return *root;
}

int Canvas::EffectiveSortingOrder() const {
    // The parent lookup below is only reached when not root, so it cannot be null. With a root at
    // 5 and a nested canvas at 20, the nested one yields 5, or 20 once it overrides.
    if (overrideSorting_ || IsRootCanvas()) return sortingOrder_;
    return GetGameObject().Parent()->GetComponentInParent<Canvas>(true)->EffectiveSortingOrder();
}

int Canvas::EffectiveSortingLayerId() const {
    if (overrideSorting_ || IsRootCanvas()) return sortingLayerId_;
    return GetGameObject().Parent()->GetComponentInParent<Canvas>(true)->EffectiveSortingLayerId();
}

RectTransform& Canvas::GetRectTransform() { return RectTransform::Ensure(GetGameObject()); }

void Canvas::SetScaleFactor(float f) {
    // Zero, negative and NaN factors become 1, since FitToScreen divides by this value.
    scaleFactor_ = f > 0.0f ? f : 1.0f;
    FitToScreen();
}

void Canvas::FitToScreen() {
    if (!IsRootCanvas()) return;
    Screen& screen = GetWorld().GetScreen();
    const Vec2 size{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    RectTransform& rect = GetRectTransform();
    Transform& transform = GetGameObject().GetTransform();
    transform.SetLocalScale({scaleFactor_, scaleFactor_});
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5f, 0.5f});
    // Size and scale cancel out: a 1920 x 1080 screen at factor 2 gives a 960 x 540 rectangle
    // scaled by 2, with its centred pivot at (960, 540).
    rect.SetSizeDelta(size / scaleFactor_);
    transform.SetPosition(size * 0.5f);
}

void Canvas::OnCreated() {
    Component::OnCreated();
    FitToScreen();
}

void Canvas::OnFrame() {
    Component::OnFrame();
    FitToScreen();  // follows screen rotations and resizes
}

GameObject& Canvas::CreateRoot(World& world, std::string name) {
    World::BuildScope scope(world);
    GameObject& root = world.CreateObject(std::move(name));
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    root.AddComponent<GraphicRaycaster>();
    return root;
}

}  // namespace Engine::UI
