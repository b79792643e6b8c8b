/*
 * Checks the hexagon grid layout's arithmetic: the size it reports, the corner each tile gets and
 * when its listeners are told. The tests put tiles under one grid object, call SetLayout by hand
 * and read the results, calling it again after a change of settings. The expected numbers come
 * from a cell of 90 by 103.5, with rows placed 77.625 apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "events/maze/HexagonGridLayoutGroup.h"
#include "tests/support/QuietWorld.h"

namespace Zidavo::Client {
namespace {

using Engine::UI::RectTransform;

class HexagonGridLayoutTest : public ::testing::Test {
protected:
    HexagonGridLayoutTest() : world(DiceTests::QuietWorld()) {
        grid.AddComponent<RectTransform>().SetSizeDelta({1000, 1000});
        layout.SetNbrOfColumns(10);
    }
    void AddTiles(int count) {
        for (int i = 0; i < count; ++i) {
            auto& rect = world.CreateObject("Tile" + std::to_string(i), &grid).AddComponent<RectTransform>();
            // Top-left pivot: the anchored position is the cell's top-left corner.
            rect.SetPivot({0, 1});
        }
    }
    // The top-left corner of child i, y counted down from the grid's top.
    Engine::Vec2 Corner(size_t i) {
        const Engine::Vec2 p = grid.Child(i)->GetComponent<RectTransform>()->AnchoredPosition();
        return {p.x, -p.y};
    }

    // Stays ahead of grid and layout, whose initializers create their objects in it.
    Engine::World world;
    Engine::GameObject& grid = world.CreateObject("Grid");
    HexagonGridLayoutGroup& layout = grid.AddComponent<HexagonGridLayoutGroup>();
};

// Writes down its object's name at each notification; heard has to point at a list before the
// first layout runs.
class CountingGridListener : public HexagonGridLayoutGroup::Listener {
    ENGINE_CLASS(CountingGridListener, HexagonGridLayoutGroup::Listener)
public:
    std::vector<std::string>* heard = nullptr;
    void OnHexagonGridLayoutDimensionsChange() override { heard->push_back(GetGameObject().Name()); }
};

TEST_F(HexagonGridLayoutTest, ReportedSizeCountsRowsRoundedUpAndHalfACellOfOffset) {
    AddTiles(100);
    layout.SetLayout();
    // 10 × 90 for the columns plus 45 for the shift of the odd rows.
    EXPECT_FLOAT_EQ(layout.PreferredWidth(), 945);
    EXPECT_FLOAT_EQ(layout.MinWidth(), 945);
    // Ten rows of 103.5 less half a cell: 1035 - 51.75.
    EXPECT_FLOAT_EQ(layout.PreferredHeight(), 983.25f);
    EXPECT_FLOAT_EQ(layout.FlexibleWidth(), -1);
    EXPECT_EQ(layout.PreferredSize(), (Engine::Vec2{945, 983.25f}));

    // Taken from the end, 99 down to 95, so the indexes hold whether an object leaves at once or
    // in the next step.
    for (int i = 0; i < 5; ++i) grid.Child(99 - i)->Destroy();
    world.Step(1.0f / 60);
    ASSERT_EQ(grid.ChildCount(), 95u);
    layout.SetLayout();
    EXPECT_FLOAT_EQ(layout.PreferredHeight(), 983.25f) << "95 children still take ten rows";

    layout.SetSpacing({4, 6});
    layout.SetLayout();
    // The pitch is 90 + 4, and the gap after the last column comes off again.
    EXPECT_FLOAT_EQ(layout.PreferredWidth(), 45 + 10 * 94 - 4);
    EXPECT_FLOAT_EQ(layout.PreferredHeight(), 10 * 109.5f - 51.75f);
}

TEST_F(HexagonGridLayoutTest, OddRowsSitHalfACellRightAndRowsOverlapByAQuarter) {
    AddTiles(12);
    layout.SetSpacing({7, 7});  // enters the size only
    layout.SetLayout();
    EXPECT_EQ(Corner(0), (Engine::Vec2{0, 0}));
    EXPECT_EQ(Corner(9), (Engine::Vec2{810, 0}));
    // Child 10 opens the second row: half of 90 to the right and three quarters of 103.5 down.
    EXPECT_EQ(Corner(10), (Engine::Vec2{45, 77.625f}));
    EXPECT_EQ(Corner(11), (Engine::Vec2{135, 77.625f}));
    EXPECT_EQ(grid.Child(10)->GetComponent<RectTransform>()->SizeDelta(), (Engine::Vec2{90, 103.5f}));

    layout.padding.left = 20;
    layout.padding.right = 5;
    layout.padding.top = 8;
    layout.padding.bottom = 2;
    layout.SetLayout();
    EXPECT_EQ(Corner(0), (Engine::Vec2{15, 6})) << "left minus right, top minus bottom";
    EXPECT_EQ(Corner(11), (Engine::Vec2{150, 83.625f}));

    // Without columns nothing is placed.
    layout.SetNbrOfColumns(0);
    // A mark no layout would give this tile, so any placement would show.
    grid.Child(11)->GetComponent<RectTransform>()->SetAnchoredPosition({1, -1});
    layout.SetLayout();
    EXPECT_EQ(Corner(11), (Engine::Vec2{1, 1}));
    // No rows are left, only the padding's 8 - 2 less the half cell, so the height is negative.
    EXPECT_FLOAT_EQ(layout.PreferredHeight(), 6 - 51.75f);
}

TEST_F(HexagonGridLayoutTest, ListenersHearSizeChangesInOrderAndTheAvatarComesOnTop) {
    std::vector<std::string> heard;
    auto& first = world.CreateObject("First").AddComponent<CountingGridListener>();
    auto& second = world.CreateObject("Second").AddComponent<CountingGridListener>();
    first.heard = second.heard = &heard;
    auto& avatar = world.CreateObject("Avatar", &grid);
    avatar.AddComponent<RectTransform>();
    AddTiles(3);
    // The second object comes first here, so the names heard follow this list and not the order of
    // creation.
    layout.listeners = {&second, &avatar.AddComponent<AvatarMazeGridListener>(), &first};

    layout.SetLayout();
    EXPECT_EQ(heard, (std::vector<std::string>{"Second", "First"}));
    // Created as child 0, the avatar ends up behind the three tiles in sibling order.
    EXPECT_EQ(avatar.SiblingIndex(), 3u);

    layout.SetLayout();
    EXPECT_EQ(heard.size(), 2u) << "the same size is no change";

    second.GetGameObject().Destroy();
    world.Step(1.0f / 60);
    // Only the grid's own rectangle changes here, which is enough to notify the listeners.
    grid.GetComponent<RectTransform>()->SetSizeDelta({500, 500});
    layout.SetLayout();
    EXPECT_EQ(heard, (std::vector<std::string>{"Second", "First", "First"})) << "a destroyed listener is passed over";
}

}  // namespace
}  // namespace Zidavo::Client
