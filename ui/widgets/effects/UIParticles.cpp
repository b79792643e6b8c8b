/*
 * Fits particle emitters and their clipping to the UI layout through handlers that run just before
 * canvases are drawn. The emitter component sets its sorting layer on activation and after a
 * change of parent, but repeats scale and spawn shape before each draw. Canvas lookups are cached
 * and dropped when the parent changes, so the steps that need them call ResolveCanvases first. The
 * clip component recomputes its rectangle before each draw and writes it into every material it
 * lists. Both components hold their subscription only while active.
 */
#include "ui/widgets/effects/UIParticles.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRendering.h"
#include "engine/ui/RectTransform.h"

namespace Zidavo::Client {

using Engine::UI::Canvas;
using Engine::UI::CanvasRendering;
using Shape = Engine::UI::ParticleSystem::ShapeType;

// ---- ParticleSystemUI ----

void ParticleSystemUI::OnActivated() {
    Component::OnActivated();
    // The object may have been moved while inactive, so canvases found earlier are not trusted.
    ForgetCanvases();
    if (_inheritSortingLayer) {
        // The controller is looked up before SortingLayerStep, because that step leaves the layer
        // alone when one was found.
        _sortingLayerController = GetComponentInParent<SortingLayerController>(true);
        if (auto* controller = _sortingLayerController.Get()) controller->RegisterSortableLayer(*this);
    }
    SortingLayerStep();
    _seenParent = GetGameObject().Parent();
    _beforeDraw = CanvasRendering::WillRenderCanvases(GetWorld()).Connect([this] {
        // No parent-changed hook in this engine: a move under another canvas
        // is found here, before the draw it would show in. [dc:particles-parent-watched]
        if (Engine::GameObject* parent = GetGameObject().Parent(); parent != _seenParent) {
            OnTransformParentChanged();
            // OnTransformParentChanged has already run the scale and size steps, so running them
            // again here would be wasted work.
            return;
        }
        RectScaleStep();
        EmitterSizeStep();
    });
}

void ParticleSystemUI::OnDeactivated() {
    Component::OnDeactivated();
    if (auto* controller = _sortingLayerController.Get()) controller->UnregisterSortableLayer(*this);
    _sortingLayerController = nullptr;
    _beforeDraw = {};
}

void ParticleSystemUI::OnTransformParentChanged() {
    _seenParent = GetGameObject().Parent();
    ForgetCanvases();
    SortingLayerStep();
    RectScaleStep();
    EmitterSizeStep();
}

void ParticleSystemUI::OnRectTransformDimensionsChange() {
    RectScaleStep();
    EmitterSizeStep();
}

// Only the canvas references are dropped; the components on this object do not depend on the
// parent and stay cached.
void ParticleSystemUI::ForgetCanvases() {
    _canvasesResolved = false;
    _canvas = nullptr;
    _parentCanvas = nullptr;
    _canvasRectTransform = nullptr;
}

void ParticleSystemUI::ResolveCanvases() {
    if (!_rectTransform) _rectTransform = GetComponent<Engine::UI::RectTransform>();
    if (!_particleSystem) _particleSystem = GetComponent<Engine::UI::ParticleSystem>();
    if (!_particleSystemRenderer) _particleSystemRenderer = GetComponent<Engine::UI::ParticleSystemRenderer>();
    if (_canvasesResolved) return;
    // Set before the search, so an emitter without a canvas above it does not search again before
    // every draw. Only ForgetCanvases allows a new search.
    _canvasesResolved = true;
    auto* parent = GetComponentInParent<Canvas>(true);
    _parentCanvas = parent;
    if (parent != nullptr) {
        Canvas& outer = parent->RootCanvas();
        _canvas = &outer;
        _canvasRectTransform = &outer.GetRectTransform();
    }
}

void ParticleSystemUI::SortingLayerStep() {
    ResolveCanvases();
    // A controller takes precedence and delivers its layer through SetSortingLayer. Without one,
    // the layer comes from the nearest canvas, not from the root canvas.
    if (!_inheritSortingLayer || _sortingLayerController) return;
    auto* renderer = _particleSystemRenderer.Get();
    Canvas* canvas = _parentCanvas.Get();
    if (renderer == nullptr || canvas == nullptr) return;
    renderer->SetSortingLayerId(canvas->SortingLayerId());
}

void ParticleSystemUI::SetSortingLayer(const Engine::UI::SortingLayer& layer) {
    ResolveCanvases();
    if (!_inheritSortingLayer) return;
    if (auto* renderer = _particleSystemRenderer.Get()) renderer->SetSortingLayerId(layer.id);
}

void ParticleSystemUI::RectScaleStep() {
    if (!_inheritScale) return;
    Engine::GameObject* parent = GetGameObject().Parent();
    if (parent == nullptr) return;
    // The parent's accumulated scale becomes this object's local scale, replacing any value set by
    // hand. Without a parent the scale is left alone.
    GetTransform().SetLocalScale(parent->GetTransform().LossyScale());
}

void ParticleSystemUI::EmitterSizeStep() {
    ResolveCanvases();
    if (!_scaleEmitter) return;
    auto* rect = _rectTransform.Get();
    auto* system = _particleSystem.Get();
    // The canvas rectangle is only a condition here: its size is not used, but without a canvas
    // the shape stays unchanged.
    if (rect == nullptr || system == nullptr || !_canvasRectTransform) return;
    const Engine::Vec2 size = rect->Size();
    auto& shape = system->Shape();
    switch (shape.shapeType) {
        case Shape::Sphere:
        case Shape::SphereShell:
        case Shape::Hemisphere:
        case Shape::HemisphereShell:
        case Shape::Cone:
        case Shape::ConeShell:
        case Shape::ConeVolumeShell:
        case Shape::Circle:
        case Shape::CircleEdge:
            // The circle must fit the shorter side: a 200 by 80 rectangle gives a radius of 40,
            // while a box shape takes the full 200 by 80 with no depth.
            shape.radius = std::min(size.x, size.y) * 0.5f;
            break;
        case Shape::Box:
            shape.box = {size.x, size.y, 0.0f};
            break;
        default:
            break;  // a mesh or a cone volume keeps its own size
    }
}

// ---- ParticleClip ----

void ParticleClip::OnCreated() {
    Component::OnCreated();
    _ID_Bounds = Engine::UI::ShaderProperty::PropertyToID(BoundsProperty);
}

void ParticleClip::OnActivated() {
    Component::OnActivated();
    _beforeDraw = CanvasRendering::WillRenderCanvases(GetWorld()).Connect([this] { WriteBounds(); });
}

void ParticleClip::OnDeactivated() {
    Component::OnDeactivated();
    // The handler is dropped before the bounds are reset, so it cannot write the rectangle back.
    // The reset is needed because the materials are shared objects that would otherwise keep the
    // last rectangle.
    _beforeDraw = {};
    for (const auto& material : _particleMaterials) {
        if (material) material->SetVector(_ID_Bounds, {});
    }
}

void ParticleClip::WriteBounds() {
    if (!_rectTransform) _rectTransform = GetComponent<Engine::UI::RectTransform>();
    auto* rect = _rectTransform.Get();
    if (rect == nullptr || _particleMaterials.empty()) return;
    _worldCorners = rect->GetWorldCorners();
    const Engine::Vec2 c0 = _worldCorners[0];
    const Engine::Vec2 c2 = _worldCorners[2];
    const float width = c2.x - c0.x;
    const float height = c2.y - c0.y;
    // Centre first, then size: opposite corners (10, 20) and (110, 60) give (60, 40, 100, 40).
    const Engine::UI::Vec4 bounds{c0.x + width * 0.5f, c0.y + height * 0.5f, width, height};
    for (const auto& material : _particleMaterials) {
        if (material) material->SetVector(_ID_Bounds, bounds);
    }
}

}  // namespace Zidavo::Client
