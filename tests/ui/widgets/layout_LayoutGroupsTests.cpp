/*
 * Checks layout components on small trees of rectangles by comparing sizes, positions and sibling
 * order with values worked out by hand. Some tests call the calculation directly, others let a
 * world step or the activation of an object trigger it, so the point at which a result is read
 * matters. Start sizes are chosen to differ from the expected ones, so that a component that does
 * nothing fails the test unless "unchanged" is the expected result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Layout.h"
#include "ui/widgets/layout/LayoutGroups.h"

namespace Zidavo::Client {
namespace {

using Engine::UI::GridLayoutGroup;
using Engine::UI::LayoutElement;
using Engine::UI::RectTransform;

class LayoutGroupsTest : public WidgetsTest {
protected:
    Engine::GameObject& Rect(const std::string& name, Engine::Vec2 size, Engine::GameObject* parent = nullptr) {
        Engine::GameObject& o = world.CreateObject(name, parent);
        o.AddComponent<RectTransform>().SetSizeDelta(size);
        return o;
    }
    // The rectangle itself has size zero, so a reported size can only come from the element's
    // numbers. The minimum is half the preferred width, which lets a test tell the two apart.
    LayoutElement& Element(Engine::GameObject& parent, float w, float h, float flex = 1) {
        auto& e = Rect("E", {0, 0}, &parent).AddComponent<LayoutElement>();
        e.preferredWidth = w;
        e.preferredHeight = h;
        e.flexibleWidth = flex;
        e.minWidth = w / 2;
        return e;
    }
};

TEST_F(LayoutGroupsTest, FitLayoutGroupReportsTheLargestCountedChild) {
    // Each figure is a maximum of its own and may come from a different child: width 140 and
    // minimum 140 / 2 = 70 from the second, height 30 and flexible width 2 from the first.
    Engine::GameObject& o = Rect("Fit", {0, 0});
    auto& fit = o.AddComponent<FitLayoutGroup>();
    Element(o, 100, 30, 2);
    Element(o, 140, 20, 1);
    // These two are far larger than the others, so either would show in the results if it were
    // counted.
    Element(o, 500, 500).SetEnabled(false);                 // disabled element
    Element(o, 600, 600).GetGameObject().SetActive(false);  // inactive child
    fit.CalculateLayoutInputHorizontal();
    fit.CalculateLayoutInputVertical();
    EXPECT_FLOAT_EQ(fit.PreferredWidth(), 140);
    EXPECT_FLOAT_EQ(fit.PreferredHeight(), 30);
    EXPECT_FLOAT_EQ(fit.MinWidth(), 70);
    EXPECT_FLOAT_EQ(fit.FlexibleWidth(), 2);
    Step();
    EXPECT_EQ(fit.PreferredSize(), (Engine::Vec2{140, 30}));

    // The switch affects the flexible width alone, and takes effect at the next horizontal
    // calculation.
    fit._propagateFlexibleValues = false;
    fit.CalculateLayoutInputHorizontal();
    EXPECT_FLOAT_EQ(fit.FlexibleWidth(), 0);
    EXPECT_FLOAT_EQ(fit.PreferredWidth(), 140);
}

TEST_F(LayoutGroupsTest, SimpleStackPlacesDownwardByDeclaredHeights) {
    Engine::GameObject& stack = Rect("Stack", {200, 0});
    auto& layout = stack.AddComponent<SimpleStackLayout>();
    std::vector<SimpleStackLayoutHeight*> heights;
    for (float h : {10.0f, 7.0f, 25.0f}) {
        Engine::GameObject& row = Rect("Row", {200, h}, &stack);
        heights.push_back(&row.AddComponent<SimpleStackLayoutHeight>());
        heights.back()->_height = h;
    }
    // A hidden row takes up no height. The first row fills 0 to -10, the hidden one is put at -10
    // without moving the offset on, and the third starts at -10 too. The stack's height is 10 + 25
    // = 35, and its width stays as set.
    heights[1]->GetGameObject().SetActive(false);
    Step();
    EXPECT_FALSE(layout.IsDirty());
    std::vector<float> ys;
    for (auto* h : heights) ys.push_back(h->GetComponent<RectTransform>()->AnchoredPosition().y);
    EXPECT_EQ(ys, (std::vector<float>{0, -10, -10}));
    EXPECT_FLOAT_EQ(stack.GetComponent<RectTransform>()->SizeDelta().y, 35);
    EXPECT_FLOAT_EQ(stack.GetComponent<RectTransform>()->SizeDelta().x, 200);
    EXPECT_FLOAT_EQ(heights[2]->LayedOutHeight, 25);

    // A nested declaration adds to its row; the stack follows.
    Engine::GameObject& badge = Rect("Badge", {10, 10}, &heights[0]->GetGameObject());
    badge.AddComponent<SimpleStackLayoutHeight>()._height = 5;
    // Two frames give the badge's height time to reach its row and then the stack: 10 + 5 = 15
    // puts the third row at -15, and the total becomes 15 + 25 = 40.
    Step(1.0f / 60, 2);
    EXPECT_FLOAT_EQ(heights[0]->LayedOutHeight, 15);
    EXPECT_FLOAT_EQ(heights[2]->GetComponent<RectTransform>()->AnchoredPosition().y, -15);
    EXPECT_FLOAT_EQ(stack.GetComponent<RectTransform>()->SizeDelta().y, 40);
}

TEST_F(LayoutGroupsTest, DynamicGridCellsFollowTheRectangle) {
    struct Row {
        GridLayoutGroup::Constraint constraint;
        int count;
        int active;
        Engine::Vec2 cell;
    } rows[] = {
        {GridLayoutGroup::Constraint::FixedColumnCount, 3, 7, {100, 150}},  // 7 div 3 = 2 rows
        {GridLayoutGroup::Constraint::FixedRowCount, 2, 6, {100, 150}},
        {GridLayoutGroup::Constraint::Flexible, 3, 7, {11, 12}},
        {GridLayoutGroup::Constraint::FixedColumnCount, 3, 2, {11, 12}},  // quotient 0: unchanged
        {GridLayoutGroup::Constraint::FixedRowCount, 4, 3, {11, 12}},
    };
    // The fixed count divides one side and the whole-number quotient of active cells by that count
    // divides the other. With 2 fixed rows and 6 cells there are 6 div 2 = 3 columns, so a cell is
    // 300 / 3 by 300 / 2. Where the quotient is 0 or nothing is fixed, the start size {11, 12}
    // stays.
    for (const Row& row : rows) {
        Engine::GameObject& o = Rect("Grid", {300, 300});
        auto& grid = o.AddComponent<GridLayoutGroup>();
        grid.constraint = row.constraint;
        grid.constraintCount = row.count;
        grid.cellSize = {11, 12};
        for (int i = 0; i < row.active; ++i) Rect("Cell", {1, 1}, &o);
        // The hidden cell must not count. In the last two rows it would raise the quotient from 0
        // to 1 (3 div 3 and 4 div 4) and so change the cell size.
        Rect("Hidden", {1, 1}, &o).SetActive(false);
        auto& dynamic = o.AddComponent<DynamicGrid>();
        dynamic.Refit();
        EXPECT_EQ(grid.cellSize, row.cell) << static_cast<int>(row.constraint) << " " << row.active;
        grid.cellSize = {1, 1};
        dynamic.Refit();  // same rectangle: left alone
        EXPECT_EQ(grid.cellSize, (Engine::Vec2{1, 1}));
        o.Destroy();
        Step();
    }
}

TEST_F(LayoutGroupsTest, GridAdjustAndDependentExpansion) {
    Engine::GameObject& g = Rect("Grid", {320, 90});
    // The object is inactive while its components are added, so the adjustment runs on activation
    // with the grid already there. No step is needed.
    g.SetActive(false);
    auto& grid = g.AddComponent<GridLayoutGroup>();
    g.AddComponent<GridLayoutAdjustToRectSize>();
    g.SetActive(true);
    EXPECT_EQ(grid.cellSize, (Engine::Vec2{320, 90}));

    struct Row {
        DependentExpandingRectTransform::ExpansionTypes type;
        Engine::Vec2 size;
    } rows[] = {
        {DependentExpandingRectTransform::ExpansionTypes::Both, {30, 12}},
        {DependentExpandingRectTransform::ExpansionTypes::Horizontal, {30, 1}},
        {DependentExpandingRectTransform::ExpansionTypes::Vertical, {1, 12}},
    };
    // An expanding axis gets the sum of the listed rectangles, 10 + 20 = 30 or 5 + 7 = 12; the
    // other axis keeps its 1. Widening B to 40 gives 10 + 40 = 50, which is not checked where only
    // the height is driven.
    for (const Row& row : rows) {
        Engine::GameObject& a = Rect("A", {10, 5});
        Engine::GameObject& b = Rect("B", {20, 7});
        Engine::GameObject& o = Rect("Grow", {1, 1});
        auto& grow = o.AddComponent<DependentExpandingRectTransform>();
        grow._expansionType = row.type;
        grow._transformsToFit = {a.GetComponent<RectTransform>(), b.GetComponent<RectTransform>()};
        Step();
        EXPECT_EQ(o.GetComponent<RectTransform>()->Size(), row.size) << static_cast<int>(row.type);
        b.GetComponent<RectTransform>()->SetSizeDelta({40, 7});
        Step();
        if (row.type != DependentExpandingRectTransform::ExpansionTypes::Vertical) {
            EXPECT_FLOAT_EQ(o.GetComponent<RectTransform>()->Size().x, 50);
        }
        for (auto* x : {&a, &b, &o}) x->Destroy();
        Step();
    }
}

TEST_F(LayoutGroupsTest, RelativeOrderingFollowsItsReferenceWhileSiblings) {
    Engine::GameObject& parent = world.CreateObject("List");
    Engine::GameObject& ref = world.CreateObject("Ref", &parent);
    Engine::GameObject& extra = world.CreateObject("Extra", &parent);
    Engine::GameObject& self = world.CreateObject("Follower", &parent);  // two behind Ref
    world.CreateObject("X", &parent);
    auto& keep = self.AddComponent<MaintainRelativeOrdering>();
    keep._relativeTo = &ref;
    Step();
    EXPECT_EQ(keep.Offset(), 2);

    ref.SetSiblingIndex(2);  // List: Extra, Follower, Ref, X
    Step();
    // Taking the follower out of its place moves Ref from 2 to 1, and the recorded offset then
    // puts the follower at 1 + 2 = 3.
    EXPECT_EQ(self.SiblingIndex(), 3u);  // Extra, Ref, X, Follower
    EXPECT_EQ(ref.SiblingIndex(), 1u);
    keep._relativeToAdditional = {&extra};
    extra.SetAsFirstSibling();
    Step();
    // With several references the one furthest back counts. The casts keep the subtraction signed.
    EXPECT_EQ(static_cast<int>(self.SiblingIndex()) - std::max<int>(ref.SiblingIndex(), extra.SiblingIndex()), 2);

    Engine::GameObject& elsewhere = world.CreateObject("Elsewhere");
    // Once Ref has another parent the follower is no longer moved, although Extra is still its
    // sibling.
    ref.SetParent(&elsewhere);
    self.SetAsFirstSibling();
    Step();
    EXPECT_EQ(self.SiblingIndex(), 0u);

    Engine::GameObject& pinned = world.CreateObject("Pinned", &parent);
    // Inactive until the index is set, so that enabling it finds the value 1 in place.
    pinned.SetActive(false);
    pinned.AddComponent<SiblingIndexOnEnable>()._siblingIndexWhenEnabled = 1;
    pinned.SetActive(true);
    EXPECT_EQ(pinned.SiblingIndex(), 1u);
}

}  // namespace
}  // namespace Zidavo::Client
