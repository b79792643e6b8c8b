#pragma once
// Glare effects: a band of light the glare shaders sweep across a graphic.
//
// Material-driven: SmoothImage is an image whose quad carries its corners'
// normalized coordinates in UV1; SmoothGlare gives the image (or raw image) of
// its object the glare material, shared or a copy of its own; and
// SmoothGlareAnimatable drives the glare's horizontal position
// ("_GlarePercentageX") from an animatable value, writing the material only
// when the value changed; GlareSweep animates that value by its name.
//
// Vertex-driven: SmoothUIEffect writes each vertex's place inside the
// mesh's bounding box into UV1 ((0, 0) bottom-left to (1, 1) top-right; 0 on
// an axis of zero extent); SmoothUIGlare also writes the glare settings: the
// colour into the normal and (strength, start time, self-mask, position)
// into the tangent, for the glare shader to read, and switches the graphic's
// material when it is enabled or disabled.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "engine/ui/mesh/MeshEffect.h"
#include "engine/ui/mesh/UIVertex.h"

namespace Zidavo::Client {

class SmoothImage : public Engine::UI::Image {
    ENGINE_CLASS(SmoothImage, Engine::UI::Image)
public:
    // A simple image's quad with UV1 (0, 0), (0, 1), (1, 1), (1, 0) at its
    // bottom-left, top-left, top-right and bottom-right corners. Sliced,
    // tiled and filled images keep the mesh the image built.
    void OnPopulateMesh(Engine::UI::VertexHelper& vh) override;

private:
    std::vector<Engine::UI::UIVertex> _stream;  // reused on every rebuild
};

class SmoothGlare : public Engine::Component {
    ENGINE_CLASS(SmoothGlare, Engine::Component)
public:
    static constexpr const char* GlareShader = "SmoothGlare/Sprite Default";
    static constexpr const char* GlarePercentageProperty = "_GlarePercentageX";

    std::shared_ptr<Engine::UI::Material> _glareMaterial;
    // Its editor hint:
    // "Check this if you want the same base glare material on multiple objets but with different settings or animations."
    bool _useUniqueMaterial = false;

    // The material given to the graphic at the last set-up (none without a graphic).
    const std::shared_ptr<Engine::UI::Material>& CurrentMaterial() const { return _material; }

protected:
    void OnActivated() override;
    // The set-up: finds the image or raw image and gives it the glare
    // material. (An editor would run it again when the settings change; this
    // process is never one [dc:glare-no-editor-setup].)
    void SetUp();
    // The graphic of the last set-up, when it still exists.
    Engine::UI::Graphic* GlareGraphic() const { return _image.Get(); }
    int _ID_GlarePercentageX = 0;

private:
    Engine::Ref<Engine::UI::Graphic> _image;
    std::shared_ptr<Engine::UI::Material> _material;
    // The two settings as the last set-up found them.
    std::shared_ptr<Engine::UI::Material> _glareMaterialPrev;
    bool _useUniqueMaterialPrev = false;
};

class SmoothGlareAnimatable : public SmoothGlare {
    ENGINE_CLASS(SmoothGlareAnimatable, SmoothGlare)
public:
    static void Describe(Engine::ClassBuilder<SmoothGlareAnimatable>& c) {
        c.Property("GlarePercentage", &SmoothGlareAnimatable::GetGlarePercentage,
                   &SmoothGlareAnimatable::SetGlarePercentage);
    }
    // The glare's horizontal position; animations set it by name.
    float GlarePercentage = 0.0f;
    float GetGlarePercentage() const { return GlarePercentage; }
    void SetGlarePercentage(float v) { GlarePercentage = v; }

protected:
    void OnActivated() override;
    void OnFrame() override;

private:
    void WriteIfChanged();
    float _prevGlarePercentage = 0.0f;
};

// GlareSweep: the glare's animation. While it is shown and enabled it sweeps
// a float value of a component of its own object, found by the value's name
// (`_propertyName`: SmoothGlareAnimatable's "GlarePercentage") as an
// animation curve binds one: from `_from` to `_to` over `_sweepSeconds` of
// game time, then it holds `_to` for `_restSeconds` and sweeps again. Each
// showing or enabling starts over from `_from`; disabled, it stands still.
class GlareSweep : public Engine::Component {
    ENGINE_CLASS(GlareSweep, Engine::Component)
public:
    std::string _propertyName = "GlarePercentage";
    float _from = 0.0f;
    float _to = 1.0f;
    float _sweepSeconds = 1.0f;
    float _restSeconds = 2.0f;

    // The component whose value is swept; none when no component of the
    // object has a writable float of that name (a warning says so).
    Engine::Component* Target() const { return _target.Get(); }

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    bool FindTarget();
    void Write(float value);
    Engine::Routine Sweep();

    Engine::Ref<Engine::Component> _target;
    const Engine::PropertyInfo* _property = nullptr;
    Engine::RoutineHandle _sweep;
};

class SmoothUIEffect : public Engine::UI::BaseMeshEffect {
    ENGINE_CLASS(SmoothUIEffect, Engine::UI::BaseMeshEffect)
public:
    void ModifyMesh(Engine::UI::VertexHelper& vh) override;

protected:
    virtual void ModifyVertex(Engine::UI::UIVertex& vertex, Engine::Vec2 min, Engine::Vec2 max, Engine::Vec2 size);

private:
    std::vector<Engine::UI::UIVertex> _vertices;  // reused on every rebuild
};

class SmoothUIGlare : public SmoothUIEffect {
    ENGINE_CLASS(SmoothUIGlare, SmoothUIEffect)
public:
    Engine::Color _glareColor = Engine::Color::White();
    float _glareMultiplier = 1.0f;
    float _timeOffset = 0.0f;
    // Its editor hint:
    // "Check if you want the time offset to be relative to when this component was enabled. Uncheck for absolute time offset."
    bool _timeCycleResetsOnEnable = true;
    float _selfMaskAmount = 0.0f;
    float _glarePosition = 0.0f;
    // The material while enabled (none: the graphic's own material when it
    // has one other than its default, taken at first use) and while disabled
    // (none: the graphic's default material). Without an enabled material
    // the graphic's material is never switched.
    std::shared_ptr<Engine::UI::Material> _enabledMaterial;
    std::shared_ptr<Engine::UI::Material> _disabledMaterial;
    float BaseTime() const { return _baseTime; }

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void ModifyVertex(Engine::UI::UIVertex& vertex, Engine::Vec2 min, Engine::Vec2 max, Engine::Vec2 size) override;

private:
    Engine::UI::Graphic* FindGraphic();
    const std::shared_ptr<Engine::UI::Material>& EnabledMaterial();

    Engine::Ref<Engine::UI::Graphic> _graphic;
    float _baseTime = 0.0f;
};

}  // namespace Zidavo::Client
