/*
 * Exercises layout groups, scrolling, sliders and toggles by setting them up in a small world and
 * comparing sizes, positions and change notifications. Layout is run in three ways: forced at
 * once, called directly on a group, or left to a world step. Scrolling depends on time, so its
 * tests count steps of a sixtieth of a second. Sliders and toggles are driven by direct calls and
 * answer without a step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/controls/Layout.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "tests/support/QuietWorld.h"

namespace Engine::UI {
namespace {

class ControlsTest : public ::testing::Test {
protected:
    ControlsTest() : world(DiceTests::QuietWorld()) { world.GetScreen().SetSize(1000, 2000); }
    // The size delta equals the real size only while the anchors coincide, as they do until a test
    // spreads them.
    GameObject& Rect(const std::string& name, GameObject* parent, Vec2 size) {
        GameObject& g = world.CreateObject(name, parent);
        auto& r = g.AddComponent<RectTransform>();
        r.SetSizeDelta(size);
        r.SetAnchoredPosition({0, 0});
        return g;
    }
    // A grid 350 wide of 100 x 50 cells spaced 10 x 5 (three columns fit),
    // holding `cells` cells.
    GridLayoutGroup& Grid(int cells) {
        // Three columns need 3 x 100 + 2 x 10 = 320 of the 350 width, and a fourth would need 430.
        // The height of 0 shows that the measured height comes from the rows.
        GameObject& grid = Rect("Grid", &Canvas::CreateRoot(world, "Canvas"), {350, 0});
        auto& g = grid.AddComponent<GridLayoutGroup>();
        g.cellSize = {100, 50};
        g.spacing = {10, 5};
        // Cells start at 1 x 1 and in the same place, so the distances measured later come from
        // the layout alone.
        for (int i = 0; i < cells; ++i) Rect("Cell" + std::to_string(i), &grid, {1, 1});
        return g;
    }
    World world;
};

TEST_F(ControlsTest, VerticalGroupWithFitterMeasuresActiveChildrenAtOnceWhenForced) {
    GameObject& canvas = Canvas::CreateRoot(world, "Canvas");
    GameObject& content = Rect("Content", &canvas, {300, 0});
    auto& group = content.AddComponent<VerticalLayoutGroup>();
    group.spacing = 10;
    // The first two values are the side paddings, which leave 300 - 5 - 5 = 290 for the rows; the
    // last two add 20 + 30 to the height.
    group.padding = {5, 5, 20, 30};
    // The fitter writes the group's preferred height back to the content, which starts at height
    // 0.
    content.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    std::vector<GameObject*> rows;
    for (float h : {50.0f, 70.0f, 30.0f}) {
        GameObject& row = Rect("Row", &content, {100, 10});
        row.AddComponent<LayoutElement>().preferredHeight = h;
        rows.push_back(&row);
    }
    // No step has run yet, so the sizes checked next must come from this call.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content.GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(content.GetComponent<RectTransform>()->Size().y, 20 + 50 + 10 + 70 + 10 + 30 + 30);
    EXPECT_FLOAT_EQ(rows[1]->GetComponent<RectTransform>()->Size().y, 70);
    EXPECT_FLOAT_EQ(rows[1]->GetComponent<RectTransform>()->Size().x, 290);  // inner width
    // Rows stack downwards from the top padding.
    const float top0 = rows[0]->GetComponent<RectTransform>()->GetWorldCorners()[1].y;
    const float top1 = rows[1]->GetComponent<RectTransform>()->GetWorldCorners()[1].y;
    // One row of 50 and one gap of 10.
    EXPECT_FLOAT_EQ(top0 - top1, 60);
    // An inactive row drops out together with its gap: 220 - 70 - 10 = 140.
    rows[1]->SetActive(false);
    LayoutRebuilder::ForceUpdateCanvases(world);
    EXPECT_FLOAT_EQ(content.GetComponent<RectTransform>()->Size().y, 20 + 50 + 10 + 30 + 30);
}

TEST_F(ControlsTest, GridGroupPlacesRowMajorAndMeasuresRows) {
    auto& g = Grid(7);
    GameObject& grid = g.GetGameObject();
    g.SetLayout();
    // Seven cells in three columns make three rows: 3 x 50 plus two gaps of 5 is 160.
    EXPECT_EQ(g.PreferredSize(), Vec2(320, 50 * 3 + 10));  // 3 columns fit 350
    // Index 4 is the second row's second column, one cell and one gap from the first cell each
    // way: 100 + 10 across and 50 + 5 down.
    const auto corner = grid.Child(4)->GetComponent<RectTransform>()->GetWorldCorners()[1];
    const auto first = grid.Child(0)->GetComponent<RectTransform>()->GetWorldCorners()[1];
    EXPECT_FLOAT_EQ(corner.x - first.x, 110);
    EXPECT_FLOAT_EQ(first.y - corner.y, 55);
}

// The group keeps its list of children from one layout to the next: each
// frame's layout sees the children as they are then.
TEST_F(ControlsTest, GridGroupRelaysEachFrameOverTheChildrenAsTheyAreThen) {
    auto& g = Grid(7);
    GameObject& grid = g.GetGameObject();
    world.Step(1.0f / 60);
    EXPECT_EQ(g.PreferredSize(), Vec2(320, 50 * 3 + 10));
    GameObject* first = grid.Child(0);
    grid.Child(1)->SetActive(false);
    grid.Child(2)->Destroy();
    world.Step(1.0f / 60);  // the destroyed cell goes at the end of this frame
    GameObject& added = Rect("Added", &grid, {1, 1});
    world.Step(1.0f / 60);
    // Taking part now: cells 0, 3, 4, 5, 6 and the added one: two rows of three.
    EXPECT_EQ(g.PreferredSize(), Vec2(320, 50 * 2 + 5));
    const auto origin = first->GetComponent<RectTransform>()->GetWorldCorners()[1];
    // The added cell is the sixth taking part, so it lands in the second row's third column: 2 x
    // 110 across and 55 down.
    const auto last = added.GetComponent<RectTransform>()->GetWorldCorners()[1];
    EXPECT_FLOAT_EQ(last.x - origin.x, 220);
    EXPECT_FLOAT_EQ(origin.y - last.y, 55);
}

TEST_F(ControlsTest, ScrollRectNormalizedPositionAndInertia) {
    GameObject& canvas = Canvas::CreateRoot(world, "Canvas");
    GameObject& view = Rect("View", &canvas, {200, 300});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = MovementType::Clamped;
    GameObject& content = Rect("Content", &view, {200, 1000});
    auto& rect = *content.GetComponent<RectTransform>();
    // Anchored and pivoted at the top, the content's y position equals the distance scrolled. It
    // runs from 0 at the top to 1000 - 300 = 700 at the end.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 1000});
    rect.SetAnchoredPosition({0, 0});
    scroll.content = &rect;
    std::vector<float> seen;
    // Subscribed before the first step, so a notification for the starting position would be
    // caught.
    scroll.OnValueChanged().Subscribe([&seen](Vec2 p) { seen.push_back(p.y); });
    world.Step(1.0f / 60);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-5);
    EXPECT_TRUE(seen.empty());  // where it starts is no change
    // The normalized position is 1 at the top and 0 at the bottom, so 0.5 is half of 700. The
    // listener is told within the call, without a step.
    scroll.SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 350, 1e-3);
    ASSERT_EQ(seen.size(), 1u);

    // A fling keeps moving and slows down; a clamped view stops at its end.
    scroll.BeginDrag();
    scroll.Drag({0, 20});
    // The step comes before the drag ends so that the movement is measured over a frame: 20 units
    // in 1/60 second is 1200 per second.
    world.Step(1.0f / 60);
    scroll.EndDrag();
    const float speed = scroll.Velocity().y;
    EXPECT_NEAR(speed, 1200, 1);
    const float before = rect.AnchoredPosition().y;
    world.Step(1.0f / 60);
    EXPECT_GT(rect.AnchoredPosition().y, before);
    EXPECT_LT(scroll.Velocity().y, speed);
    // Five seconds is enough for the fling to cover the 330 units left after 370. Reaching the end
    // must also bring the velocity to exactly zero, not just hold the position.
    for (int i = 0; i < 300; ++i) world.Step(1.0f / 60);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-4);
    EXPECT_EQ(scroll.Velocity(), Vec2());
}

TEST_F(ControlsTest, ElasticViewEasesBackAndUnrestrictedStaysPut) {
    GameObject& canvas = Canvas::CreateRoot(world, "Canvas");
    GameObject& view = Rect("View", &canvas, {200, 300});
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = Rect("Content", &view, {200, 1000});
    auto& rect = *content.GetComponent<RectTransform>();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 1000});
    rect.SetAnchoredPosition({0, -100});  // pulled down past the top
    scroll.content = &rect;
    // Unrestricted goes first because it leaves the content out of bounds; the elastic phase then
    // still has the 100 units to ease back.
    scroll.movementType = MovementType::Unrestricted;
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, -100);
    scroll.movementType = MovementType::Elastic;
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
    EXPECT_NEAR(rect.AnchoredPosition().y, 0, 0.5f);
}

TEST_F(ControlsTest, SliderAndToggleRaiseOnlyRealChanges) {
    GameObject& g = world.CreateObject("Controls");
    auto& slider = g.AddComponent<Slider>();
    std::vector<float> values;
    slider.OnValueChanged().Subscribe([&values](float v) { values.push_back(v); });
    slider.SetMaxValue(10);
    slider.SetValue(4.2f);
    slider.SetValue(4.2f);
    slider.SetValue(99);
    slider.SetWholeNumbers(true);
    slider.SetValue(3.6f);
    // The repeated 4.2 is silent, 99 is clamped to the maximum of 10, and 3.6 rounds to 4 in whole
    // numbers. Neither raising the maximum nor switching to whole numbers at 10 alters the value,
    // so neither notifies.
    EXPECT_EQ(values, (std::vector<float>{4.2f, 10.0f, 4.0f}));
    slider.SetValueWithoutNotify(1);
    EXPECT_EQ(values.size(), 3u);

    auto& toggle = g.AddComponent<Toggle>();
    int changes = 0;
    toggle.OnValueChanged().Subscribe([&changes](bool) { ++changes; });
    PointerEventData click;
    toggle.OnPointerClick(click);
    EXPECT_TRUE(toggle.IsOn());
    toggle.SetInteractable(false);
    toggle.OnPointerClick(click);
    EXPECT_TRUE(toggle.IsOn());
    // Already on, so this raises nothing. With the click on the disabled toggle ignored as well,
    // only the first click counts.
    toggle.SetIsOn(true);
    EXPECT_EQ(changes, 1);
}

// A group lights one toggle at a time; a click on the lit one switches it off
// only where the group allows every toggle off.
TEST_F(ControlsTest, AToggleGroupKeepsItsLitToggleLitUnlessSwitchingOffIsAllowed) {
    struct Row {
        const char* what;
        bool allowSwitchOff;
        // Indexes into the three toggles, which all start off. In {0, 0} the first click lights
        // toggle 0 and the second hits it while lit, so only the group's setting decides the
        // result.
        std::vector<int> clicks;  // the toggles clicked, in order
        std::vector<bool> lit;
    };
    const std::vector<Row> rows = {
        {"the next click moves the light", false, {0, 1}, {false, true, false}},
        {"the lit one clicked again stays lit", false, {0, 0}, {true, false, false}},
        {"the lit one clicked again goes off where allowed", true, {0, 0}, {false, false, false}},
        {"allowed or not, another click moves the light", true, {2, 1}, {false, true, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        GameObject& bar = world.CreateObject("Bar");
        auto& group = bar.AddComponent<ToggleGroup>();
        group.allowSwitchOff = row.allowSwitchOff;
        std::vector<Toggle*> toggles;
        for (int i = 0; i < 3; ++i) {
            toggles.push_back(&world.CreateObject("Tab", &bar).AddComponent<Toggle>());
            // Being a child of the bar is not relied on for membership; each toggle joins the
            // group explicitly.
            ToggleGroup::SetGroup(*toggles.back(), &group);
        }
        PointerEventData click;
        for (int i : row.clicks) toggles[static_cast<std::size_t>(i)]->OnPointerClick(click);
        std::vector<bool> lit;
        for (Toggle* toggle : toggles) lit.push_back(toggle->IsOn());
        EXPECT_EQ(lit, row.lit);
        bar.Destroy();
        // The step carries out the deferred removal, so each row starts without the previous bar.
        world.Step(1.0f / 60);
    }
}

}  // namespace
}  // namespace Engine::UI
