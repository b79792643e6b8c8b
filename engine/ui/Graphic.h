#pragma once
// Graphics: the drawable UI components. Headless: they keep what they would
// draw (colour, sprite, text) so tests and bindings can read it, and count
// mesh rebuild requests.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Value.h"

namespace Engine::UI {

class Canvas;
class RectTransform;
class VertexHelper;
struct Material;

class Graphic : public Component {
    ENGINE_CLASS(Graphic, Component)
public:
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Takes pointer hits (see EventSystem).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // The nearest canvas on this object or above it, or nullptr.
    Canvas* GetCanvas() const;
    RectTransform& GetRectTransform();
    // Asks for the mesh to be rebuilt (mesh effects run then).
    void SetVerticesDirty() { ++verticesDirtyCount_; }
    int VerticesDirtyCount() const { return verticesDirtyCount_; }
    // Layout, vertices and material: generated and drawn again.
    void SetAllDirty() { ++allDirtyCount_; SetVerticesDirty(); }
    int AllDirtyCount() const { return allDirtyCount_; }

    // The material it is drawn with: the one given, else the default one that
    // every graphic without a material of its own shares.
    const std::shared_ptr<Material>& GetMaterial() const;
    // None gives the graphic back its default material.
    void SetMaterial(std::shared_ptr<Material> material);
    static const std::shared_ptr<Material>& DefaultMaterial();
    // Asks for the material to be applied again.
    void SetMaterialDirty() { ++materialDirtyCount_; }
    int MaterialDirtyCount() const { return materialDirtyCount_; }

    // Fills `vh` (empty) with the graphic's own mesh: the quad of its
    // rectangle, tinted with its colour, with texture coordinates 0..1.
    // Graphics of another shape override it; GraphicMesh::Build calls it.
    virtual void OnPopulateMesh(VertexHelper& vh);

    // The alpha the graphic is rendered with on top of its colour's (1 until a
    // cross-fade changes it; the colour itself is never touched).
    float RenderedAlpha() const { return renderedAlpha_; }
    // Fades the rendered alpha from where it stands to `alpha` over `duration`
    // seconds (game time, or real time with `ignoreTimeScale`), linearly; a
    // new fade replaces a running one. Needs an active graphic: otherwise
    // nothing happens. A duration of 0 or less sets the alpha at once.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

protected:
    void OnCreated() override;

private:
    Routine CrossFade(float from, float to, float duration, bool ignoreTimeScale);

    float renderedAlpha_ = 1.0f;
    RoutineHandle crossFade_;
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    int verticesDirtyCount_ = 0;
    int allDirtyCount_ = 0;
    int materialDirtyCount_ = 0;
    std::shared_ptr<Material> material_;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };

class Image : public Graphic {
    ENGINE_CLASS(Image, Graphic)
public:
    // Sprites are assets held as Values (Resources::LoadAsset).
    const Value& Sprite() const { return sprite_; }
    void SetSprite(Value sprite) { sprite_ = std::move(sprite); SetVerticesDirty(); }
    ImageType Type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); SetVerticesDirty(); }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

private:
    Value sprite_;
    ImageType type_ = ImageType::Simple;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

class Text : public Graphic {
    ENGINE_CLASS(Text, Graphic)
public:
    static void Describe(ClassBuilder<Text>& c) { c.Property("text", &Text::GetText, &Text::SetText); }

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); SetVerticesDirty(); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    // Styled text: the text carries markup tags.
    bool RichText() const { return richText_; }
    void SetRichText(bool on) { richText_ = on; }

private:
    std::string text_;
    float fontSize_ = 14.0f;
    bool richText_ = true;
};

}  // namespace Engine::UI
