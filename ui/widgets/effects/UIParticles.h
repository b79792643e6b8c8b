#pragma once
// Particle emitters inside UI layouts.
//   ParticleSystemUI  keeps the emitter on its controller's or canvas's sorting
//                     layer, copies the parent's scale and fits the spawn shape
//                     to the layout rectangle
//   ParticleClip      hands the rectangle to the particle materials ("_Bounds")
//                     so their shader can cut off particles outside it
// Both work just before the canvases are drawn and allocate nothing per frame.
#include <array>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Subscription.h"
#include "engine/ui/controls/Particles.h"
#include "ui/widgets/layout/SortingLayerManager.h"

namespace Engine::UI {
class Canvas;
class RectTransform;
}  // namespace Engine::UI

namespace Zidavo::Client {

class ParticleSystemUI : public Engine::Component, public ISortableLayer {
    ENGINE_CLASS(ParticleSystemUI, Engine::Component)
public:
    bool _inheritSortingLayer = true;
    bool _inheritScale = true;
    bool _scaleEmitter = false;

    void SetSortingLayer(const Engine::UI::SortingLayer& layer) override;
    // A new parent or a changed canvas chain, and a resized rectangle. The
    // engine raises neither: the step before each draw compares the parent
    // with the one it last saw, and fits the rectangle every time anyway.
    void OnTransformParentChanged();
    void OnRectTransformDimensionsChange();

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void ForgetCanvases();
    void ResolveCanvases();
    void SortingLayerStep();
    void RectScaleStep();
    void EmitterSizeStep();

    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    Engine::Ref<Engine::UI::ParticleSystem> _particleSystem;
    Engine::Ref<Engine::UI::ParticleSystemRenderer> _particleSystemRenderer;
    Engine::Ref<Engine::UI::Canvas> _canvas;
    Engine::Ref<Engine::UI::Canvas> _parentCanvas;
    Engine::Ref<Engine::UI::RectTransform> _canvasRectTransform;
    Engine::Ref<SortingLayerController> _sortingLayerController;
    bool _canvasesResolved = false;
    Engine::GameObject* _seenParent = nullptr;  // compared only, never followed
    Engine::Subscription _beforeDraw;
};

class ParticleClip : public Engine::Component {
    ENGINE_CLASS(ParticleClip, Engine::Component)
public:
    std::vector<std::shared_ptr<Engine::UI::Material>> _particleMaterials;
    static constexpr const char* BoundsProperty = Engine::UI::ParticleSystemRenderer::ClipBoundsProperty;
    // The bounds step (also run just before every draw while enabled).
    void WriteBounds();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    int _ID_Bounds = 0;
    // The rectangle's world corners, rewritten by every bounds step.
    std::array<Engine::Vec2, 4> _worldCorners{};
    Engine::Subscription _beforeDraw;
};

}  // namespace Zidavo::Client
