/*
 * Gives UI graphics their shared defaults: a material, a tinted quad as mesh and a fade of the
 * rendered alpha. A null material_ stands for the default one, which setter and getter both keep
 * to. The fade runs as a routine that writes renderedAlpha_ and leaves the graphic's colour alone.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/mesh/VertexHelper.h"

namespace Engine::UI {

Canvas* Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(true); }

RectTransform& Graphic::GetRectTransform() { return RectTransform::Ensure(GetGameObject()); }

const std::shared_ptr<Material>& Graphic::DefaultMaterial() {
    static const std::shared_ptr<Material> shared = std::make_shared<Material>("UI/Default");
    return shared;
}

const std::shared_ptr<Material>& Graphic::GetMaterial() const { return material_ ? material_ : DefaultMaterial(); }

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    // The default is stored as null, so setting it on a graphic without its own material is no
    // change and marks nothing dirty.
    if (material == DefaultMaterial()) material = nullptr;
    if (material == material_) return;
    material_ = std::move(material);
    SetMaterialDirty();
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetRectTransform().GetRect();
    const Color32 tint = Color32::From(GetColor());
    auto corner = [&](float x, float y, float u, float v) {
        UIVertex vertex;
        vertex.position = {x, y, 0.0f};
        vertex.color = tint;
        vertex.uv0 = {u, v};
        return vertex;
    };
    // Corners run bottom left, top left, top right, bottom right, with texture coordinates from
    // (0, 0) to (1, 1) across the rectangle.
    vh.AddQuad({corner(r.XMin(), r.YMin(), 0, 0), corner(r.XMin(), r.YMax(), 0, 1), corner(r.XMax(), r.YMax(), 1, 1),
                corner(r.XMax(), r.YMin(), 1, 0)});
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // On an inactive or disabled graphic the request is dropped and the alpha stays as it is.
    if (!IsActiveAndEnabled()) return;
    // The old fade must stop first, or two routines would write the same alpha.
    StopRoutine(crossFade_);
    crossFade_ = {};
    if (duration <= 0.0f) {
        renderedAlpha_ = Mathf::Clamp01(alpha);
        return;
    }
    // Starts from the alpha now shown, so a fade that interrupts another goes on without a jump.
    crossFade_ = StartRoutine(CrossFade(renderedAlpha_, Mathf::Clamp01(alpha), duration, ignoreTimeScale));
}

Routine Graphic::CrossFade(float from, float to, float duration, bool ignoreTimeScale) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Waits before the first step, so the starting alpha holds until the next frame. Fading 1
        // to 0 over 0.5 s, 0.125 s elapsed gives 0.75.
        co_await WaitFrame();
        const Clock& clock = GetWorld().GetTime();
        elapsed += ignoreTimeScale ? clock.UnscaledDeltaTime() : clock.DeltaTime();
        renderedAlpha_ = from + (to - from) * Mathf::Clamp01(elapsed / duration);
    }
    // Sets the exact target, free of rounding from the interpolation.
    renderedAlpha_ = to;
}

void Graphic::OnCreated() {
    Component::OnCreated();
    RectTransform::Ensure(GetGameObject());
}

}  // namespace Engine::UI
