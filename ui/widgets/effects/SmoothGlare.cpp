/*
 * Puts a glare on UI graphics along two separate paths. On the material path, SetUp hands a
 * material to the graphic, and a check on activation and in every frame writes one float into it;
 * the sweep routine knows that float only as a reflected property, so it needs no link to the
 * class that owns it. On the vertex path, ModifyMesh measures the mesh and passes each vertex to
 * the virtual ModifyVertex, so the settings written there reach the shader only when the mesh is
 * rebuilt.
 */
#include "ui/widgets/effects/SmoothGlare.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/World.h"
#include "engine/ui/CanvasRendering.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/StyledText.h"
#include "engine/ui/mesh/VertexHelper.h"

namespace Zidavo::Client {

using Engine::UI::Material;
using Engine::UI::UIVertex;

// ---- SmoothImage ----

void SmoothImage::OnPopulateMesh(Engine::UI::VertexHelper& vh) {
    // The base class builds the mesh first; each early return below leaves that mesh in place.
    Image::OnPopulateMesh(vh);
    if (Type() != Engine::UI::ImageType::Simple) return;
    vh.GetUIVertexStream(_stream);
    if (_stream.size() != 6) return;  // not the two triangles of a simple quad
    // Stream entries 0, 1, 2 and 4: bottom-left, top-left, top-right, bottom-right.
    static constexpr std::array<std::size_t, 4> Corners{0, 1, 2, 4};
    // Listed in the order of Corners, so stream entry 4 gets (1, 0). Entries 3 and 5 are skipped
    // because they repeat the two corners that both triangles share.
    static constexpr std::array<Engine::Vec2, 4> Uv1{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    std::array<UIVertex, 4> quad;
    for (std::size_t i = 0; i < 4; ++i) {
        quad[i] = _stream[Corners[i]];
        quad[i].uv1 = Uv1[i];
    }
    vh.Clear();
    vh.AddQuad(quad);
}

// ---- SmoothGlare ----

void SmoothGlare::OnActivated() {
    Component::OnActivated();
    SetUp();
}

// Runs at every activation. An Image wins over a RawImage; with neither, the fields of the
// previous set-up stay as they were.
void SmoothGlare::SetUp() {
    Engine::UI::Graphic* graphic = GetComponent<Engine::UI::Image>();
    if (graphic == nullptr) graphic = GetComponent<Engine::UI::RawImage>();
    if (graphic == nullptr) return;
    _image = graphic;
    if (_useUniqueMaterial) {
        // Each set-up makes a new copy, so values written into the earlier copy are not carried
        // over.
        _material = std::make_shared<Material>(GlareShader);
        if (_glareMaterial) _material->CopyPropertiesFromMaterial(*_glareMaterial);
    } else {
        // The shared material is used directly: a glare position written through this component
        // shows on every graphic that holds the same material.
        _material = _glareMaterial ? _glareMaterial : std::make_shared<Material>(GlareShader);
    }
    graphic->SetMaterial(_material);
    _glareMaterialPrev = _glareMaterial;
    _useUniqueMaterialPrev = _useUniqueMaterial;
    _ID_GlarePercentageX = Engine::UI::ShaderProperty::PropertyToID(GlarePercentageProperty);
}

// ---- SmoothGlareAnimatable ----

void SmoothGlareAnimatable::OnActivated() {
    SmoothGlare::OnActivated();
    // SetUp may just have created a material that never received the value. NaN equals nothing,
    // itself included, so the check below cannot skip the first write.
    _prevGlarePercentage = std::numeric_limits<float>::quiet_NaN();  // the first comparison differs
    WriteIfChanged();
}

void SmoothGlareAnimatable::OnFrame() {
    SmoothGlare::OnFrame();
    WriteIfChanged();
}

void SmoothGlareAnimatable::WriteIfChanged() {
    if (GlareGraphic() == nullptr || !CurrentMaterial()) return;
    if (GlarePercentage == _prevGlarePercentage) return;  // an idle glare costs this comparison
    CurrentMaterial()->SetFloat(_ID_GlarePercentageX, GlarePercentage);
    _prevGlarePercentage = GlarePercentage;
}

// ---- GlareSweep ----

void GlareSweep::OnActivated() {
    Component::OnActivated();
    if (!FindTarget()) return;
    // Ends a sweep that is still held before starting another, so two routines never write the
    // same value in turn.
    if (_sweep) StopRoutine(_sweep);
    _sweep = StartRoutine(Sweep());
}

void GlareSweep::OnDeactivated() {
    Component::OnDeactivated();
    // A disabled animation stands still (its object's deactivation would end the routine anyway).
    if (_sweep) StopRoutine(_sweep);
    _sweep = {};
}

// Takes the first component, in the object's order, with a writable float of that name and keeps
// it while it exists. The target and its property are set together, so a live target implies a
// usable property pointer.
bool GlareSweep::FindTarget() {
    if (_target) return true;
    for (Engine::Component* c : GetGameObject().Components()) {
        if (c == this) continue;
        const Engine::PropertyInfo* p = c->GetType().FindProperty(_propertyName);
        if (p == nullptr || !p->CanWrite() || !p->HasType<float>()) continue;
        _target = c;
        _property = p;
        return true;
    }
    GetWorld().GetConsole().LogWarning(
        "GlareSweep: no component of " + GetGameObject().Name() + " has a float value named " + _propertyName, this);
    return false;
}

void GlareSweep::Write(float value) {
    // Once the target has been destroyed the reference yields null and the sweep runs on without
    // writing.
    if (Engine::Component* target = _target.Get()) _property->Set(*target, Engine::Value(value));
}

Engine::Routine GlareSweep::Sweep() {
    for (;;) {
        const double start = GetWorld().GetTime().Time();
        float elapsed = 0.0f;
        // The last pass is taken at or past the sweep's end: it writes `_to` exactly.
        do {
            elapsed = static_cast<float>(GetWorld().GetTime().Time() - start);
            // With a one-second sweep from 0 to 1, a frame at 0.98 s writes 0.98 and loops again;
            // the next, at 1.01 s, is capped to 1 and ends the loop. A duration of zero or less
            // goes straight to the end value and avoids the division.
            const float progress = _sweepSeconds > 0.0f ? std::min(1.0f, elapsed / _sweepSeconds) : 1.0f;
            Write(_from + (_to - _from) * progress);
            co_await Engine::WaitFrame();
        } while (elapsed < _sweepSeconds);
        co_await Engine::WaitSeconds(std::max(0.0f, _restSeconds));
    }
}

// ---- SmoothUIEffect ----

void SmoothUIEffect::ModifyMesh(Engine::UI::VertexHelper& vh) {
    if (!IsActiveAndEnabled() || vh.CurrentVertCount() == 0) return;
    vh.GetUIVertexStream(_vertices);
    if (_vertices.empty()) return;
    // Starts from the first vertex rather than from zero, so a mesh lying away from the origin
    // does not get a box stretched to include it.
    Engine::Vec2 min{_vertices[0].position.x, _vertices[0].position.y};
    Engine::Vec2 max = min;
    for (const UIVertex& v : _vertices) {
        min = {std::min(min.x, v.position.x), std::min(min.y, v.position.y)};
        max = {std::max(max.x, v.position.x), std::max(max.y, v.position.y)};
    }
    const Engine::Vec2 size{max.x - min.x, max.y - min.y};
    // The stream serves only for measuring. The changes go to the helper's own vertices by index,
    // which leaves the triangles as they are.
    for (std::size_t i = 0; i < vh.CurrentVertCount(); ++i) {
        UIVertex v = vh.Vertex(i);
        ModifyVertex(v, min, max, size);
        vh.SetVertex(i, v);
    }
    _vertices.clear();
}

// In a box from x = -50 to 50, a vertex at x = 20 gets (20 + 50) / 100 = 0.7.
void SmoothUIEffect::ModifyVertex(UIVertex& vertex, Engine::Vec2 min, Engine::Vec2, Engine::Vec2 size) {
    // A flat box (zero width or height) has no place along that axis: 0.
    vertex.uv1 = {size.x != 0.0f ? (vertex.position.x - min.x) / size.x : 0.0f,
                  size.y != 0.0f ? (vertex.position.y - min.y) / size.y : 0.0f};
}

// ---- SmoothUIGlare ----

Engine::UI::Graphic* SmoothUIGlare::FindGraphic() {
    if (!_graphic) _graphic = GetGraphic();
    return _graphic.Get();
}

// Adopts the graphic's material once and keeps it, so it is still known after OnDeactivated has
// switched the graphic to the other one. While the graphic has its default material nothing is
// stored, and the next call looks again.
const std::shared_ptr<Material>& SmoothUIGlare::EnabledMaterial() {
    if (!_enabledMaterial) {
        if (auto* graphic = FindGraphic(); graphic && graphic->GetMaterial() != Engine::UI::Graphic::DefaultMaterial())
            _enabledMaterial = graphic->GetMaterial();
    }
    return _enabledMaterial;
}

void SmoothUIGlare::OnActivated() {
    SmoothUIEffect::OnActivated();
    auto* graphic = FindGraphic();
    if (graphic && EnabledMaterial()) graphic->SetMaterial(EnabledMaterial());
    // The time base is in every vertex: rebuild even without a material switch.
    if (graphic) graphic->SetVerticesDirty();
    // With the reset off, the base time keeps its last value, which is 0 at first, and the offset
    // alone sets the start.
    if (_timeCycleResetsOnEnable) _baseTime = static_cast<float>(GetWorld().GetTime().RealtimeSinceStartup());
}

void SmoothUIGlare::OnDeactivated() {
    SmoothUIEffect::OnDeactivated();
    auto* graphic = FindGraphic();
    if (graphic == nullptr || !EnabledMaterial()) return;
    graphic->SetMaterial(_disabledMaterial);
    graphic->SetVerticesDirty();
}

// The base class fills UV1 first. The colour's alpha is not passed on, since the normal takes
// three values. A base time of 12 with an offset of 0.5 is stored as 12.5.
void SmoothUIGlare::ModifyVertex(UIVertex& vertex, Engine::Vec2 min, Engine::Vec2 max, Engine::Vec2 size) {
    SmoothUIEffect::ModifyVertex(vertex, min, max, size);
    vertex.normal = {_glareColor.r, _glareColor.g, _glareColor.b};
    vertex.tangent = {_glareMultiplier, _baseTime + _timeOffset, _selfMaskAmount, _glarePosition};
}

}  // namespace Zidavo::Client
