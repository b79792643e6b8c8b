#pragma once
// The least of the 3D scene pieces the scratch pads and the card capture
// touch: a box of bounds, a box collider that tells when the pressed pointer
// comes over it, a mesh filter holding its mesh's bounds and a mesh renderer
// holding a material. Headless: nothing is drawn; cameras only count renders.
//
//   auto& box = pad.AddComponent<Engine::UI::BoxCollider>();
//   box.size = {6, 4, 0};
//   Engine::Subscription _onEnter = box.PointerEnteredWhilePressed().Connect([this] { _isScratched = true; });
#include <memory>

#include "engine/Component.h"
#include "engine/ui/Material.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Vec3.h"

namespace Engine::UI {

// An axis-aligned box by its centre and full size.
struct Bounds {
    Vec3 center;
    Vec3 size;
    constexpr Vec3 Extents() const { return {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f}; }
    constexpr Vec3 Min() const { return center - Extents(); }
    constexpr Vec3 Max() const { return center + Extents(); }
    // Inside or on the faces.
    constexpr bool Contains(Vec3 p) const {
        const Vec3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
};

// A box around its object: `center` in the object's frame, `size` scaled by
// the object's scale. Each frame it follows the primary pointer (the mouse
// button or the first touch) through the main camera and raises
// PointerEnteredWhilePressed when the pointer, held or just pressed, comes
// over the box (also when it is pressed down over it).
class BoxCollider : public Component {
    ENGINE_CLASS(BoxCollider, Component)
public:
    Vec3 center;
    Vec3 size{1.0f, 1.0f, 1.0f};

    // The box in world space (z: the object's depth plus the centre's).
    Bounds GetBounds() const;
    // The pointer's ray (along +z) passes through the box's x-y extent.
    bool IsUnderScreenPoint(Vec2 screen) const;
    Signal<>& PointerEnteredWhilePressed() { return entered_; }

protected:
    void OnFrame() override;
    void OnDeactivated() override { pointerOver_ = false; }

private:
    Signal<> entered_;
    bool pointerOver_ = false;
};

// The mesh of an object, of which this stand-in keeps the bounds only (in the
// object's own frame).
class MeshFilter : public Component {
    ENGINE_CLASS(MeshFilter, Component)
public:
    Bounds bounds{{0, 0, 0}, {1, 1, 0}};
};

// Draws its object's mesh with a material; disabled, it draws nothing.
class MeshRenderer : public Component {
    ENGINE_CLASS(MeshRenderer, Component)
public:
    std::shared_ptr<Material> material;
};

}  // namespace Engine::UI
