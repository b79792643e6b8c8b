/*
 * Measures UI rectangles and writes their sizes and positions. Late-frame hooks, forced rebuilds
 * and the world-wide pass meet in LayOut, which recurses through an object's children before
 * running its own groups and then its fitters. A group gathers the participating children, sizes
 * them through LayoutRebuilder::PreferredSize, writes them with Place and stores its own need in
 * preferred_. Parents and fitters read that stored value afterwards, so the result depends on this
 * bottom-up order.
 */
#include "engine/ui/controls/Layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/LayoutPasses.h"

namespace Engine::UI {

namespace {

// Tests the child's own active flag, since LayOut has already checked the parent's hierarchy. The
// rectangle test is what lets Place and Stack dereference the RectTransform without a null check.
// A disabled LayoutElement has no say, so its ignoreLayout does not exclude the child.
bool TakesPart(const GameObject& child) {
    if (!child.ActiveSelf()) return false;
    if (!child.GetComponent<RectTransform>()) return false;
    const LayoutElement* e = child.GetComponent<LayoutElement>();
    return !(e && e->IsEnabled() && e->ignoreLayout);
}

// The children taking part, into `out`. Groups lay out every late frame, so
// each keeps one list and refills it (no allocation once it has grown).
const std::vector<GameObject*>& GatherLayoutChildren(const GameObject& parent, std::vector<GameObject*>& out) {
    // The result refers to the caller's own list, so its contents last until the same group
    // gathers again.
    out.clear();
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        if (GameObject* c = parent.Child(i); TakesPart(*c)) out.push_back(c);
    return out;
}

// Puts `child`'s rectangle at (x, y) from the parent's top-left corner (y down).
void Place(GameObject& child, float x, float y, float width, float height) {
    RectTransform& r = *child.GetComponent<RectTransform>();
    r.SetAnchors({0, 1}, {0, 1});
    r.SetSizeDelta({width, height});
    const Vec2 pivot = r.Pivot();
    // The anchored position locates the pivot, and y grows upwards there, hence the pivot offsets
    // and the minus sign. A 100 x 20 child at (10, 5) with pivot (0.5, 0.5) gets (10 + 50, -(5 +
    // 10)) = (60, -15).
    r.SetAnchoredPosition({x + pivot.x * width, -(y + (1.0f - pivot.y) * height)});
}

// Walks by index rather than over copies of the child and component lists:
// laying out moves and sizes rectangles, it does not add or remove objects,
// and this runs for every group's subtree every frame.
void LayOut(GameObject& object) {
    // An inactive object ends the recursion, so its whole subtree keeps its last layout.
    if (!object.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) LayOut(*object.Child(i));
    // Groups get a loop of their own ahead of the fitters, so a fitter finds a fresh preferred_
    // whatever order the components were added in.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* g = dynamic_cast<LayoutGroup*>(object.ComponentAt(i)); g && g->IsEnabled()) g->SetLayout();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* f = dynamic_cast<ContentSizeFitter*>(object.ComponentAt(i)); f && f->IsEnabled()) f->SetLayout();
}

}  // namespace

const std::vector<GameObject*>& LayoutGroup::LayoutChildren() {
    return GatherLayoutChildren(GetGameObject(), children_);
}

void LayoutGroup::PlaceChild(GameObject& child, float x, float y, float width, float height) {
    Place(child, x, y, width, height);
}

// Sources are tried from most to least specific, and the first with an answer wins: a
// high-priority ILayoutElement, the LayoutElement, a group, then the present rectangle. A child
// with none of them measures 0.
float LayoutRebuilder::PreferredSize(const GameObject& child, bool vertical) {
    // Other layout elements speak only with a higher priority and an opinion.
    const ILayoutElement* best = nullptr;
    for (Component* c : child.Components()) {
        const auto* e = dynamic_cast<const ILayoutElement*>(c);
        if (e == nullptr || !c->IsEnabled()) continue;
        const float p = vertical ? e->PreferredHeight() : e->PreferredWidth();
        // The default priority is 1, so an element that doesn't raise it is passed over here. The
        // strict comparison keeps the earlier component on a tie: of two elements with priority 2,
        // the first one found decides.
        if (p >= 0 && e->LayoutPriority() > 1 && (best == nullptr || e->LayoutPriority() > best->LayoutPriority()))
            best = e;
    }
    if (best) return vertical ? best->PreferredHeight() : best->PreferredWidth();
    if (const LayoutElement* e = child.GetComponent<LayoutElement>(); e && e->IsEnabled()) {
        const float p = vertical ? e->preferredHeight : e->preferredWidth;
        const float m = vertical ? e->minHeight : e->minWidth;
        // The minimum acts as a floor under a set preferred size: preferred 20 with minimum 30
        // gives 30. With preferred at -1 the minimum is not consulted and measuring goes on to the
        // group or rectangle.
        if (p >= 0) return std::max(p, m);
    }
    // This is the size stored by the child group's last SetLayout. It is current during a pass
    // because LayOut has visited the child before its parent.
    if (const LayoutGroup* g = child.GetComponent<LayoutGroup>(); g && g->IsEnabled())
        return vertical ? g->PreferredSize().y : g->PreferredSize().x;
    const RectTransform* r = child.GetComponent<RectTransform>();
    return r ? (vertical ? r->Size().y : r->Size().x) : 0.0f;
}

// Starts at the given object and goes down; groups above it keep their last measurements until
// they are laid out themselves.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) { LayOut(rect.GetGameObject()); }

void LayoutRebuilder::ForceUpdateCanvases(World& world) { CanvasUpdateRegistry::PerformUpdate(world); }

void LayoutRebuilder::LayOutAll(World& world) {
    for (GameObject* root : world.AllRoots()) LayOut(*root);
}

// Covers the whole subtree, so a nested group runs again under its ancestors' calls as well as its
// own. SetLayout therefore has to give a stable result when repeated within one frame.
void LayoutGroup::OnLateFrame() {
    Component::OnLateFrame();
    LayOut(GetGameObject());
}

// Lays the children end to end from the leading padding, with `cursor` as the next child's start
// and `across` as the largest need on the other axis. Vertical example: padding 10 above and
// below, spacing 5, heights 20 and 30. The children start at 10 and 35, the cursor ends at 65 and
// the preferred height is 75. With no children the preferred size is just the padding.
void HorizontalOrVerticalLayoutGroup::Stack(bool vertical) {
    RectTransform* own = GetComponent<RectTransform>();
    const Vec2 size = own ? own->Size() : Vec2{};
    const float innerWidth = size.x - padding.left - padding.right;
    const float innerHeight = size.y - padding.top - padding.bottom;
    float cursor = vertical ? padding.top : padding.left;
    float across = 0.0f;
    const std::vector<GameObject*>& children = LayoutChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& c = *children[i];
        const Vec2 current = c.GetComponent<RectTransform>()->Size();
        // A controlled width is the full inner width in a vertical stack and the measured width in
        // a horizontal one; an uncontrolled child keeps its current width. Height mirrors this
        // with the axes swapped.
        float w = childControlWidth ? (vertical ? innerWidth : LayoutRebuilder::PreferredSize(c, false)) : current.x;
        float h = childControlHeight ? (vertical ? LayoutRebuilder::PreferredSize(c, true) : innerHeight) : current.y;
        if (vertical) {
            Place(c, padding.left, cursor, w, h);
            // Spacing goes between neighbours, so the last child adds none and the preferred size
            // has no trailing gap.
            cursor += h + (i + 1 < children.size() ? spacing : 0.0f);
            // When width is controlled, `w` is the group's inner width rather than the child's
            // need, so the child is asked for its preferred width instead.
            across = std::max(across, childControlWidth ? LayoutRebuilder::PreferredSize(c, false) : w);
        } else {
            Place(c, cursor, padding.top, w, h);
            cursor += w + (i + 1 < children.size() ? spacing : 0.0f);
            across = std::max(across, childControlHeight ? LayoutRebuilder::PreferredSize(c, true) : h);
        }
    }
    if (vertical) preferred_ = {across + padding.left + padding.right, cursor + padding.bottom};
    else preferred_ = {cursor + padding.right, across + padding.top + padding.bottom};
}

// Fills cells row by row, whichever constraint is set; a fixed row count is first turned into a
// column count. Every cell has the size cellSize, and the children's own measurements are not
// consulted.
void GridLayoutGroup::SetLayout() {
    RectTransform* own = GetComponent<RectTransform>();
    const float innerWidth = (own ? own->Size().x : 0.0f) - padding.left - padding.right;
    const std::vector<GameObject*>& children = LayoutChildren();
    int columns = constraintCount;
    // Rounds up so that the children fit in the given number of rows: 5 children in 2 rows need (5
    // + 2 - 1) / 2 = 3 columns.
    if (constraint == Constraint::FixedRowCount && constraintCount > 0)
        columns = std::max(1, (static_cast<int>(children.size()) + constraintCount - 1) / constraintCount);
    // Reached when no positive count was given. n cells have n - 1 gaps, so one spacing is added
    // to the width before dividing: inner width 320, cells 100 and spacing 10 give 330 / 110 = 3
    // columns. The floor of 1 also keeps the division and remainder below from using zero.
    if (columns <= 0)
        columns = std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) / (cellSize.x + spacing.x))));
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        Place(*children[i], padding.left + col * (cellSize.x + spacing.x), padding.top + row * (cellSize.y + spacing.y),
              cellSize.x, cellSize.y);
    }
    const int count = static_cast<int>(children.size());
    const int rows = (count + columns - 1) / columns;
    // Counts the columns in use, not those available: 2 children in a 3-column grid with cells 100
    // and spacing 10 need 210 across. With no children, rows and used columns are 0, and the max
    // calls below stop the gap count from going negative.
    const int usedColumns = std::min(count, columns);
    preferred_ = {padding.left + padding.right + usedColumns * cellSize.x + std::max(0, usedColumns - 1) * spacing.x,
                  padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

// Fits the two axes independently, writing the rectangle's size and leaving Unconstrained axes
// alone. PreferredSize mode reads the enabled group's stored result, so the group must have run
// first; without one the object is measured like a child. In MinSize mode an unset minimum of -1
// becomes 0, as does a missing LayoutElement.
void ContentSizeFitter::SetLayout() {
    RectTransform* r = GetComponent<RectTransform>();
    if (!r) return;
    const LayoutGroup* g = GetComponent<LayoutGroup>();
    auto fit = [&](FitMode mode, bool vertical) {
        if (mode == FitMode::Unconstrained) return;
        float size = 0.0f;
        if (mode == FitMode::PreferredSize)
            size = g && g->IsEnabled() ? (vertical ? g->PreferredSize().y : g->PreferredSize().x)
                                       : LayoutRebuilder::PreferredSize(GetGameObject(), vertical);
        else if (const LayoutElement* e = GetComponent<LayoutElement>())
            size = std::max(0.0f, vertical ? e->minHeight : e->minWidth);
        r->SetSizeWithCurrentAnchors(vertical ? Axis::Vertical : Axis::Horizontal, size);
    };
    fit(horizontalFit, false);
    fit(verticalFit, true);
}

void ContentSizeFitter::OnLateFrame() {
    Component::OnLateFrame();
    // The group on the same object lays out first (it measures the children).
    if (GetComponent<LayoutGroup>()) return;
    LayOut(GetGameObject());
}

}  // namespace Engine::UI
