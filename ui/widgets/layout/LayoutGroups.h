/*
 * Declares layout components whose public fields are their settings and whose private fields hold
 * the last measurement or state seen. The stack and its height components depend on each other at
 * run time: the height marks the stack dirty, and the stack writes back the height it used. The
 * others work independently, on their own object and the objects they refer to.
 */
#pragma once
// Layout helpers beside the engine's groups:
//   FitLayoutGroup                   reports the largest child sizes, moves nothing
//   SimpleStackLayout (+ ...Height)  stacks children downward by declared heights
//   DynamicGrid                      cells follow the grid's rectangle
//   GridLayoutAdjustToRectSize       one cell filling the rectangle
//   DependentExpandingRectTransform  grows to the summed size of other rectangles
//   MaintainRelativeOrdering         stays _offset places from its reference siblings
//   SiblingIndexOnEnable             takes a fixed sibling index when enabled
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/LayoutPasses.h"

namespace Engine::UI {
class RectTransform;
}

namespace Zidavo::Client {

// Both bases matter: ILayoutElement lets a surrounding FitLayoutGroup read minimum, preferred and
// flexible sizes, where a plain LayoutGroup would pass on only its preferred size.
class FitLayoutGroup : public Engine::UI::LayoutGroup, public Engine::UI::ILayoutElement {
    ENGINE_CLASS(FitLayoutGroup, Engine::UI::LayoutGroup)
public:
    bool _propagateMinValues = true;
    bool _propagatePreferredValues = true;
    bool _propagateFlexibleValues = true;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // The getters return what the last Collect stored, so the matching Calculate call has to come
    // first for current values.
    float MinWidth() const override { return _minimumWidth; }
    float PreferredWidth() const override { return _preferredWidth; }
    float FlexibleWidth() const override { return _flexibleWidth; }
    float MinHeight() const override { return _minimumHeight; }
    float PreferredHeight() const override { return _preferredHeight; }
    float FlexibleHeight() const override { return _flexibleHeight; }
    // Measures only: the children keep their places and sizes.
    void SetLayout() override;

private:
    void Collect(bool vertical);
    float _minimumWidth = 0, _flexibleWidth = 0, _preferredWidth = 0;
    float _minimumHeight = 0, _flexibleHeight = 0, _preferredHeight = 0;
};

class SimpleStackLayoutHeight : public Engine::Component {
    ENGINE_CLASS(SimpleStackLayoutHeight, Engine::Component)
public:
    float _height = 0.0f;
    float Height() const { return _height; }
    // Written by SimpleStackLayout::Layout for its direct children, not a setting.
    float LayedOutHeight = 0.0f;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFrame() override;

private:
    void DirtyStacks();
};

class SimpleStackLayout : public Engine::Component {
    ENGINE_CLASS(SimpleStackLayout, Engine::Component)
public:
    // Only raises a flag, so many calls in a frame cost a single layout.
    void DirtyLayout() { _isLayoutDirty = true; }
    bool IsDirty() const { return _isLayoutDirty; }
    // Lays out at once, whether or not the flag is set, and leaves the flag alone.
    void Layout();

protected:
    void OnFrame() override;
    void OnLateFrame() override;

private:
    bool _isLayoutDirty = false;
    // Starting at 0 means the first children found trigger the first layout.
    std::size_t _previousChildCount = 0;
};

class DynamicGrid : public Engine::Component {
    ENGINE_CLASS(DynamicGrid, Engine::Component)
public:
    void Refit();

protected:
    void OnLateFrame() override;

private:
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    Engine::Ref<Engine::UI::GridLayoutGroup> _grid;
    // The rectangle at the last refit. It is updated even when the cell size was kept.
    Engine::Rect _previousRect;
};

class GridLayoutAdjustToRectSize : public Engine::Component {
    ENGINE_CLASS(GridLayoutAdjustToRectSize, Engine::Component)
protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    Engine::Ref<Engine::UI::GridLayoutGroup> _grid;
};

class DependentExpandingRectTransform : public Engine::Component {
    ENGINE_CLASS(DependentExpandingRectTransform, Engine::Component)
public:
    enum class ExpansionTypes { Horizontal = 0, Vertical = 1, Both = 2 };
    ExpansionTypes _expansionType = ExpansionTypes::Horizontal;
    // Rectangles whose sizes are added up. The list should be filled before the first frame, when
    // the tracking below is sized to it.
    std::vector<Engine::Ref<Engine::UI::RectTransform>> _transformsToFit;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void UpdateBounds();
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    // Runs parallel to _transformsToFit by index, with width in x and height in y.
    std::vector<Engine::Vec2> _previousValues;
};

class MaintainRelativeOrdering : public Engine::Component {
    ENGINE_CLASS(MaintainRelativeOrdering, Engine::Component)
public:
    Engine::Ref<Engine::GameObject> _relativeTo;
    // Further siblings to stay clear of; those under another parent are skipped. They are
    // considered only while _relativeTo is set and shares this object's parent.
    std::vector<Engine::Ref<Engine::GameObject>> _relativeToAdditional;
    int Offset() const { return _offset; }
    void Reorder();

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    // Own index minus the reference's, taken once in the first frame: negative means before it,
    // positive after.
    int _offset = 0;
};

class SiblingIndexOnEnable : public Engine::Component {
    ENGINE_CLASS(SiblingIndexOnEnable, Engine::Component)
public:
    // Values below 0 are treated as 0.
    int _siblingIndexWhenEnabled = 0;

protected:
    void OnActivated() override;
};

}  // namespace Zidavo::Client
