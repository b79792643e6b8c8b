#pragma once
// Layout passes for UI elements that take part in layout themselves (scroll
// views that size their viewport and scrollbars), beside the layout groups.
//
//   class View : public Component, public ICanvasElement, public ILayoutController { ... };
//   CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(view);   // wants a pass
//
// A pass (after the frame's late updates when any element asked for one, or
// at once through LayoutRebuilder::ForceUpdateCanvases):
//   1. Rebuild(Prelayout) of every registered element, in registration order;
//   2. the layout groups and fitters of every loaded object;
//   3. SetLayoutHorizontal then SetLayoutVertical of the registered elements
//      that are layout controllers;
//   4. Rebuild(PostLayout), then LayoutComplete, of the registered elements.
// The registrations are used up by the pass; an element that registers during
// a pass waits for the next one. Elements unregister when they go away.
#include <vector>

#include "engine/Math.h"

namespace Engine {
class World;
}

namespace Engine::UI {

class RectTransform;

// The stages of a canvas update: the layout pass's, then the graphics'
// rebuild just before the canvases are drawn (PreRender, LatePreRender).
enum class CanvasUpdate { Prelayout = 0, Layout = 1, PostLayout = 2, PreRender = 3, LatePreRender = 4 };

struct ICanvasElement {
    virtual ~ICanvasElement() = default;
    virtual void Rebuild(CanvasUpdate step) = 0;
    virtual void LayoutComplete() {}
    virtual void GraphicUpdateComplete() {}
};

// What an element asks of its parent's layout; -1 means "no opinion". The
// element with the highest priority that has an opinion decides.
struct ILayoutElement {
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1.0f; }
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return -1.0f; }
    virtual float PreferredHeight() const { return -1.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    virtual int LayoutPriority() const { return 1; }
};

struct ILayoutController {
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class CanvasUpdateRegistry {
public:
    // Asks for the next pass of `world`; a second request before it is one.
    static void RegisterCanvasElementForLayoutRebuild(World& world, ICanvasElement& element);
    static void UnregisterCanvasElementForRebuild(ICanvasElement& element);
    static bool IsRebuildingLayout() { return rebuilding_; }
    static bool HasPending(const World& world);
    // Runs a pass of `world` now (see above); without pending elements only
    // the layout groups run.
    static void PerformUpdate(World& world);
    // The frame loop's step: a pass only when some element asked for one.
    static void PerformPendingUpdate(World& world);
    // Drops every request of a world that goes away.
    static void ForgetWorld(const World& world);

private:
    struct Entry {
        World* world;
        ICanvasElement* element;
    };
    static std::vector<Entry>& Pending();
    static std::vector<Entry>& InPass();
    static bool rebuilding_;
};

// Which properties of which rectangles a component sets by itself (the
// viewport a scroll view stretches, the scrollbars it sizes). Clear releases
// them all.
enum class DrivenProperties : unsigned {
    None = 0,
    AnchoredPosition = 1u << 0,
    AnchorMin = 1u << 1,
    AnchorMax = 1u << 2,
    SizeDelta = 1u << 3,
};
constexpr DrivenProperties operator|(DrivenProperties a, DrivenProperties b) {
    return static_cast<DrivenProperties>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

class DrivenRectTransformTracker {
public:
    void Add(const RectTransform& rect, DrivenProperties properties);
    void Clear() { driven_.clear(); }
    // The properties driven on `rect`, None when not driven.
    DrivenProperties Driven(const RectTransform& rect) const;

private:
    struct Item {
        const RectTransform* rect;
        DrivenProperties properties;
    };
    std::vector<Item> driven_;
};

}  // namespace Engine::UI
