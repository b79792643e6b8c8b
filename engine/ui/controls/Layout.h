#pragma once
// Automatic layout: layout elements (the sizes an object asks for), layout
// groups (vertical, horizontal, grid) that place and size their active
// children, and the content size fitter that sizes a rectangle to what its
// layout group needs.
//
//   content: RectTransform + VerticalLayoutGroup + ContentSizeFitter(vertical = PreferredSize)
//   rows:    RectTransform (+ LayoutElement for a preferred height)
//   Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(contentRect);   // measure now
//
// Groups and fitters lay out their subtree after every frame's updates (late
// frame); a forced rebuild does the same at once. A subtree is laid out
// children first, so a parent measures its children's final sizes.
// Placement: the group sets each child's anchors to its own top-left corner
// and writes the child's size and anchored position.
// Measuring a child: a LayoutElement's preferred size when set (>= 0), else a
// layout group's preferred size when the child has an enabled one, else the
// child's current rectangle size. Inactive children and children whose
// LayoutElement ignores layout take no room.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {
class World;
}

namespace Engine::UI {

class RectTransform;

class LayoutElement : public Component {
    ENGINE_CLASS(LayoutElement, Component)
public:
    // -1: not set.
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    bool ignoreLayout = false;
};

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup : public Component {
    ENGINE_CLASS(LayoutGroup, Component)
public:
    Padding padding;
    // Places the children and computes the preferred size.
    virtual void SetLayout() = 0;
    // The size the group needs, as of its last layout.
    Vec2 PreferredSize() const { return preferred_; }

protected:
    void OnLateFrame() override;
    // The children taking part in layout (active, with a rectangle, not
    // ignoring layout), refilled into children_ on each call.
    const std::vector<GameObject*>& LayoutChildren();
    // Puts `child`'s rectangle at (x, y) from the group's top-left corner (y
    // down), anchored there, with the given size.
    static void PlaceChild(GameObject& child, float x, float y, float width, float height);
    Vec2 preferred_;
    // The children of the last layout, kept for the next one's list.
    std::vector<GameObject*> children_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ENGINE_CLASS(HorizontalOrVerticalLayoutGroup, LayoutGroup)
public:
    float spacing = 0.0f;
    // Controlled: the child's size along that axis is written (the group's
    // inner size across the stacking axis, the child's measured size along it).
    bool childControlWidth = true;
    bool childControlHeight = true;

protected:
    void Stack(bool vertical);
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_CLASS(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    void SetLayout() override { Stack(true); }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_CLASS(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
public:
    void SetLayout() override { Stack(false); }
};

class GridLayoutGroup : public LayoutGroup {
    ENGINE_CLASS(GridLayoutGroup, LayoutGroup)
public:
    // What constraintCount fixes: columns (also when Flexible, where 0 means
    // as many as fit the group's inner width, at least 1) or rows.
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 0;
    void SetLayout() override;
};

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter : public Component {
    ENGINE_CLASS(ContentSizeFitter, Component)
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayout();

protected:
    void OnLateFrame() override;
};

struct LayoutRebuilder {
    // Lays out `rect`'s subtree now, children first.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // A layout pass of the world now (CanvasUpdateRegistry::PerformUpdate):
    // the registered elements' steps around the layout of every loaded object.
    static void ForceUpdateCanvases(World& world);
    // The layout groups and fitters of every loaded object, children first.
    static void LayOutAll(World& world);
    // Measured size of a child, as described above.
    static float PreferredSize(const GameObject& child, bool vertical);
};

}  // namespace Engine::UI
