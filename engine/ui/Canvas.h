#pragma once
// Canvas: the root of a tree of UI objects (or a nested canvas that overrides
// the drawing order of its subtree). A root canvas covers the screen: its
// rectangle is the screen's size divided by the scale factor, centred, so its
// world coordinates are screen pixels with the origin at the bottom left.
//
//   GameObject& root = Engine::UI::Canvas::CreateRoot(world, "MainCanvas");
//   // root carries RectTransform, Canvas and GraphicRaycaster
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Camera.h"

namespace Engine {
class World;
}

namespace Engine::UI {

class RectTransform;

// How a canvas is drawn: over the screen, in front of a camera, or as a flat
// object in the 3-D world (where tilting its transform shows).
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
    ENGINE_CLASS(Canvas, Component)
public:
    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }
    int SortingLayerId() const { return sortingLayerId_; }
    void SetSortingLayerId(int id) { sortingLayerId_ = id; }
    // The camera that draws a camera-space or world-space canvas (none for
    // an overlay canvas, whose world units are screen pixels).
    Ref<Camera> worldCamera;
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f);

    // No canvas above it.
    bool IsRootCanvas() const;
    // The root canvas of this one (itself when root).
    Canvas& RootCanvas();
    // The sorting order that decides what draws on top: its own when root or
    // overriding, else its parent canvas's.
    int EffectiveSortingOrder() const;
    // Likewise the sorting layer's id.
    int EffectiveSortingLayerId() const;

    RectTransform& GetRectTransform();
    // A root canvas takes the screen's current size.
    void FitToScreen();

    // A new root object with RectTransform, Canvas and GraphicRaycaster.
    static GameObject& CreateRoot(World& world, std::string name);

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    int sortingLayerId_ = 0;
    float scaleFactor_ = 1.0f;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
};

// Marks a canvas whose graphics take pointer hits (see EventSystem).
class GraphicRaycaster : public Component {
    ENGINE_CLASS(GraphicRaycaster, Component)
};

}  // namespace Engine::UI
