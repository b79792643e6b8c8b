/*
 * Measures, stacks, sizes and reorders UI objects. A SimpleStackLayoutHeight marks the stacks
 * above it dirty, and a dirty stack lays itself out once in its late frame, however many marks it
 * received. FitLayoutGroup takes maxima over its children's layout inputs when it is asked to
 * measure. The other helpers work from their own frame or activation callbacks, and several
 * compare the present rectangle or sibling index with a remembered one so that they act only on a
 * difference.
 */
#include "ui/widgets/layout/LayoutGroups.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/layout/TransformExtensions.h"

namespace Zidavo::Client {

using Engine::UI::ILayoutElement;
using Engine::UI::LayoutElement;
using Engine::UI::RectTransform;

// ---- FitLayoutGroup ----

namespace {

struct Sizes {
    float min, preferred, flexible;
};

// The layout-element parts of a child that count: enabled components of an
// object active in the hierarchy.
template <class Visit>
void ForEachLayoutInput(const Engine::GameObject& owner, Visit&& visit) {
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        Engine::GameObject* child = owner.Child(i);
        if (!child->ActiveInHierarchy()) continue;
        // One ignoring LayoutElement takes the whole child out, including its other layout
        // components.
        if (auto* element = child->GetComponent<LayoutElement>(); element && element->ignoreLayout) continue;
        for (std::size_t k = 0; k < child->ComponentCount(); ++k) {
            Engine::Component* c = child->ComponentAt(k);
            if (c == nullptr || !c->IsEnabled()) continue;
            if (auto* element = dynamic_cast<LayoutElement*>(c)) {
                visit(Sizes{element->minWidth, element->preferredWidth, element->flexibleWidth},
                      Sizes{element->minHeight, element->preferredHeight, element->flexibleHeight});
            } else if (auto* input = dynamic_cast<ILayoutElement*>(c)) {
                // The input must measure before its sizes are read; for a nested FitLayoutGroup
                // this recurses into its own children. Such a group is also a LayoutGroup, so this
                // branch has to come before the one below, which would drop its minimum and
                // flexible sizes.
                input->CalculateLayoutInputHorizontal();
                input->CalculateLayoutInputVertical();
                visit(Sizes{input->MinWidth(), input->PreferredWidth(), input->FlexibleWidth()},
                      Sizes{input->MinHeight(), input->PreferredHeight(), input->FlexibleHeight()});
            } else if (auto* group = dynamic_cast<Engine::UI::LayoutGroup*>(c)) {
                // A plain group offers only a preferred size; the zeros for minimum and flexible
                // cannot raise a maximum.
                const Engine::Vec2 p = group->PreferredSize();
                visit(Sizes{0, p.x, 0}, Sizes{0, p.y, 0});
            }
        }
    }
}

}  // namespace

// Works on one axis at a time through references to that axis's fields. Each size is the largest
// found, not a sum: children preferring 120 and 80 give 120. Because the fields restart at 0, a
// switched-off propagate flag, an empty group or negative inputs all report 0.
void FitLayoutGroup::Collect(bool vertical) {
    float& mn = vertical ? _minimumHeight : _minimumWidth;
    float& pref = vertical ? _preferredHeight : _preferredWidth;
    float& flex = vertical ? _flexibleHeight : _flexibleWidth;
    mn = pref = flex = 0.0f;
    ForEachLayoutInput(GetGameObject(), [&](const Sizes& w, const Sizes& h) {
        const Sizes& s = vertical ? h : w;
        if (_propagateMinValues) mn = std::max(mn, s.min);
        if (_propagateFlexibleValues) flex = std::max(flex, s.flexible);
        if (_propagatePreferredValues) pref = std::max(pref, s.preferred);
    });
}

void FitLayoutGroup::CalculateLayoutInputHorizontal() { Collect(false); }
void FitLayoutGroup::CalculateLayoutInputVertical() { Collect(true); }

void FitLayoutGroup::SetLayout() {
    if (!IsActiveAndEnabled()) return;
    Collect(false);
    Collect(true);
    preferred_ = {_preferredWidth, _preferredHeight};
}

// ---- SimpleStackLayout ----

void SimpleStackLayout::OnFrame() {
    Component::OnFrame();
    const std::size_t count = GetGameObject().ChildCount();
    // Catches added and removed children; changed heights arrive through DirtyLayout instead.
    if (count != _previousChildCount) {
        _isLayoutDirty = true;
        _previousChildCount = count;
    }
}

void SimpleStackLayout::OnLateFrame() {
    Component::OnLateFrame();
    if (!_isLayoutDirty) return;
    // Cleared before the layout runs, so a mark set during Layout survives to the next late frame.
    _isLayoutDirty = false;
    Layout();
}

namespace {

// The declared heights of an object and its descendants whose objects are active.
float DeclaredHeight(const Engine::GameObject& object) {
    // An inactive object hides its whole subtree, so the stack closes up over it.
    if (!object.ActiveInHierarchy()) return 0.0f;
    float total = 0.0f;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* h = dynamic_cast<SimpleStackLayoutHeight*>(object.ComponentAt(i))) total += h->Height();
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) total += DeclaredHeight(*object.Child(i));
    return total;
}

}  // namespace

// Walks the children in sibling order with y going down: heights 30 and 20 put them at 0 and -30
// and make the stack 50 tall. A child with no declared height adds 0, so the next one starts at
// the same y.
void SimpleStackLayout::Layout() {
    float y = 0.0f;
    float total = 0.0f;
    Engine::GameObject& self = GetGameObject();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        Engine::GameObject& child = *self.Child(i);
        const float h = DeclaredHeight(child);
        if (auto* rect = child.GetComponent<RectTransform>()) rect->SetAnchoredPosition({0.0f, y});
        if (auto* declared = child.GetComponent<SimpleStackLayoutHeight>()) declared->LayedOutHeight = h;
        y -= h;
        total += h;
    }
    // Only the height is replaced; the width stays as it was.
    if (auto* rect = GetComponent<RectTransform>()) rect->SetSizeDelta({rect->SizeDelta().x, total});
}

void SimpleStackLayoutHeight::DirtyStacks() {
    for (Engine::GameObject* o = &GetGameObject(); o != nullptr; o = o->Parent()) {
        // The object itself is exempt from the active test because this also runs from
        // OnDeactivated, while inactive ancestors are passed over.
        if (o != &GetGameObject() && !o->ActiveInHierarchy()) continue;
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            if (auto* stack = dynamic_cast<SimpleStackLayout*>(o->ComponentAt(i))) stack->DirtyLayout();
        }
    }
}

void SimpleStackLayoutHeight::OnActivated() {
    Component::OnActivated();
    DirtyStacks();
}

void SimpleStackLayoutHeight::OnDeactivated() {
    Component::OnDeactivated();
    DirtyStacks();
}

void SimpleStackLayoutHeight::OnFrame() {
    Component::OnFrame();
    // _height is a public field with no setter, so a new value is noticed by comparing it with the
    // height Layout last stored.
    if (LayedOutHeight != _height) DirtyStacks();
}

// ---- DynamicGrid ----

void DynamicGrid::OnLateFrame() {
    Component::OnLateFrame();
    Refit();
}

void DynamicGrid::Refit() {
    // Looked up on demand, so a component added later is still found on a following call.
    if (!_rectTransform) _rectTransform = GetComponent<RectTransform>();
    if (!_grid) _grid = GetComponent<Engine::UI::GridLayoutGroup>();
    auto* rect = _rectTransform.Get();
    auto* grid = _grid.Get();
    if (rect == nullptr || grid == nullptr) return;
    const Engine::Rect current = rect->GetRect();
    // Only a resized rectangle leads to new cells; a change in the number of active children is
    // taken up at the next resize.
    if (Engine::Mathf::Approximately(current.width, _previousRect.width) &&
        Engine::Mathf::Approximately(current.height, _previousRect.height))
        return;
    const int count = grid->constraintCount;
    const int active = TransformExtensions::ActiveChildCount(GetTransform());
    using Constraint = Engine::UI::GridLayoutGroup::Constraint;
    // A quotient of 0 (fewer active children than the count) keeps the cell size.
    if (grid->constraint == Constraint::FixedColumnCount && count > 0 && active / count > 0) {
        // A 300 by 200 rectangle with 3 columns and 6 active children has 2 rows, giving cells of
        // 100 by 100.
        grid->cellSize = {current.width / count, current.height / static_cast<float>(active / count)};
    } else if (grid->constraint == Constraint::FixedRowCount && count > 0 && active / count > 0) {
        grid->cellSize = {current.width / static_cast<float>(active / count), current.height / count};
    }
    _previousRect = current;
}

// ---- GridLayoutAdjustToRectSize ----

void GridLayoutAdjustToRectSize::OnCreated() {
    Component::OnCreated();
    _rectTransform = GetComponent<RectTransform>();
    _grid = GetComponent<Engine::UI::GridLayoutGroup>();
}

void GridLayoutAdjustToRectSize::OnActivated() {
    Component::OnActivated();
    auto* rect = _rectTransform.Get();
    auto* grid = _grid.Get();
    if (rect == nullptr || grid == nullptr) return;
    // Read at activation only, so a later resize shows after the object is next activated.
    const Engine::Rect r = rect->GetRect();
    grid->cellSize = {r.width, r.height};
}

// ---- DependentExpandingRectTransform ----

void DependentExpandingRectTransform::OnFirstFrame() {
    Component::OnFirstFrame();
    _rectTransform = GetComponent<RectTransform>();
    // The zeros make any rectangle with a size on a watched axis count as changed in the first
    // check. The length is fixed here, so entries appended later are not watched, though
    // UpdateBounds does add them in.
    _previousValues.assign(_transformsToFit.size(), Engine::Vec2{});
}

void DependentExpandingRectTransform::OnFrame() {
    Component::OnFrame();
    const bool horizontal = _expansionType != ExpansionTypes::Vertical;
    const bool vertical = _expansionType != ExpansionTypes::Horizontal;
    for (std::size_t i = 0; i < _transformsToFit.size() && i < _previousValues.size(); ++i) {
        auto* fitted = _transformsToFit[i].Get();
        if (fitted == nullptr) continue;
        const Engine::Rect r = fitted->GetRect();
        // Only the axes being expanded are compared, so a height change does not disturb a
        // horizontal fit.
        if ((horizontal && r.width != _previousValues[i].x) || (vertical && r.height != _previousValues[i].y))
            UpdateBounds();
        _previousValues[i] = {r.width, r.height};
    }
}

void DependentExpandingRectTransform::UpdateBounds() {
    auto* own = _rectTransform.Get();
    if (own == nullptr) return;
    float width = 0.0f;
    float height = 0.0f;
    // Re-adds everything rather than applying a difference, so repeated calls in one frame give
    // the same result: widths of 100 and 50 give 150. Empty references add nothing.
    for (const auto& ref : _transformsToFit) {
        if (auto* r = ref.Get()) {
            const Engine::Rect rect = r->GetRect();
            width += rect.width;
            height += rect.height;
        }
    }
    if (_expansionType != ExpansionTypes::Vertical) own->SetSizeWithCurrentAnchors(Engine::UI::Axis::Horizontal, width);
    if (_expansionType != ExpansionTypes::Horizontal) own->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, height);
}

// ---- MaintainRelativeOrdering ----

void MaintainRelativeOrdering::OnFirstFrame() {
    Component::OnFirstFrame();
    // At index 3 with the reference at 5, the offset is -2. Without a reference it stays 0.
    if (auto* reference = _relativeTo.Get())
        _offset = static_cast<int>(GetGameObject().SiblingIndex()) - static_cast<int>(reference->SiblingIndex());
}

void MaintainRelativeOrdering::OnLateFrame() {
    Component::OnLateFrame();
    Reorder();
}

void MaintainRelativeOrdering::Reorder() {
    Engine::GameObject& self = GetGameObject();
    Engine::GameObject* reference = _relativeTo.Get();
    // Sibling indices compare only under one parent.
    if (reference == nullptr || reference->Parent() != self.Parent()) return;
    auto index = [](const Engine::GameObject& o) { return static_cast<int>(o.SiblingIndex()); };
    // Clamped first, since a negative int cast to size_t would become a huge index.
    auto moveTo = [&](int at) { self.SetSiblingIndex(static_cast<std::size_t>(std::max(at, 0))); };
    if (index(self) - index(*reference) != _offset) moveTo(index(*reference) + _offset);
    if (_relativeToAdditional.empty()) return;
    // Read again because the move above may have shifted the reference.
    int anchor = index(*reference);
    for (const auto& extra : _relativeToAdditional) {
        Engine::GameObject* other = extra.Get();
        if (other == nullptr || other->Parent() != self.Parent()) continue;
        // Picks the outermost sibling on this object's side, so it stays clear of the whole set:
        // with offset -1 and references at 4 and 2, the anchor is 2 and the target index 1.
        anchor = _offset < 1 ? std::min(anchor, index(*other)) : std::max(anchor, index(*other));
    }
    if (index(self) - anchor != _offset) moveTo(anchor + _offset);
}

// ---- SiblingIndexOnEnable ----

void SiblingIndexOnEnable::OnActivated() {
    Component::OnActivated();
    GetGameObject().SetSiblingIndex(static_cast<std::size_t>(std::max(_siblingIndexWhenEnabled, 0)));
}

}  // namespace Zidavo::Client
