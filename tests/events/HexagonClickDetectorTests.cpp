// Taps on the maze map: only a point inside a tile's inscribed circle taps
// it, front-most tile first, and a corner that misses may still reach the
// neighbour's circle behind it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/World.h"
#include "engine/ui/UI.h"
#include "events/maze/HexagonClickDetector.h"
#include "events/maze/HexagonGridLayoutGroup.h"
#include "events/maze/MazeTileViewModel.h"
#include "tests/support/QuietWorld.h"

namespace Zidavo::Client {
namespace {

using Engine::UI::RectTransform;
using Duvevoze::Client::Services::DomainEvents;

constexpr const char* DetectorSampleTemplate = "DetectorTestHexagonSample";

class HexagonClickDetectorTest : public ::testing::Test {
protected:
    HexagonClickDetectorTest() : world(DiceTests::QuietWorld()) {
        world.GetScreen().SetSize(800, 600);
        world.RegisterTemplate(DetectorSampleTemplate, [](Engine::GameObject& sample) {
            sample.AddComponent<RectTransform>().SetSizeDelta({90, 103.5f});
        });
        auto& canvas = Engine::UI::Canvas::CreateRoot(world, "Canvas");
        world.CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
        grid = &world.CreateObject("Grid", &canvas);
        auto& rect = grid->AddComponent<RectTransform>();
        rect.SetSizeDelta({400, 400});
        grid->AddComponent<Engine::UI::Image>();  // the map takes the press, the tiles lie on it
        detector = &grid->AddComponent<HexagonClickDetector>();
        detector->_hexagonSample = DetectorSampleTemplate;
        auto& layout = grid->AddComponent<HexagonGridLayoutGroup>();
        layout.SetNbrOfColumns(2);
        for (int i = 0; i < 4; ++i) {
            auto& tile = world.CreateObject("Tile" + std::to_string(i), grid);
            tile.AddComponent<RectTransform>();  // pivot at the centre
            tile.AddComponent<Engine::UI::Image>();
            tiles.push_back(&tile.AddComponent<MazeTileViewModel>());
        }
        layout.SetLayout();
        DiceTests::StepFrames(world, 2);
    }

    // The screen point at `local` from tile i's centre (the overlay canvas
    // is in screen pixels).
    Engine::Vec2 At(int tile, Engine::Vec2 local) {
        const auto corners = tiles[static_cast<size_t>(tile)]->GetGameObject().GetComponent<RectTransform>()->GetWorldCorners();
        const Engine::Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        return {centre.x + local.x, centre.y + local.y};
    }
    // The tile a click at the point taps (-1 for none).
    int Tapped(Engine::Vec2 point) {
        tapped.clear();
        Engine::UI::PointerEventData click;
        click.position = point;
        detector->OnPointerClick(click);
        EXPECT_LE(tapped.size(), 1u);
        if (tapped.empty()) return -1;
        for (size_t i = 0; i < tiles.size(); ++i)
            if (tiles[i] == tapped.front()) return static_cast<int>(i);
        return -2;
    }

    Engine::World world;
    Engine::GameObject* grid = nullptr;
    HexagonClickDetector* detector = nullptr;
    std::vector<MazeTileViewModel*> tiles;
    std::vector<MazeTileViewModel*> tapped;
    Duvevoze::Client::Services::DomainEventSubscription onSelected =
        DomainEvents::Subscribe<MazeTileSelectionEvent>([this](const MazeTileSelectionEvent& e) { tapped.push_back(e.SelectedTile.Get()); });
};

TEST_F(HexagonClickDetectorTest, OnlyTheInscribedCircleTakesATap) {
    ASSERT_FLOAT_EQ(detector->InnerRadius(), 45);
    ASSERT_FLOAT_EQ(detector->InnerRadiusSquared(), 2025);
    struct Case {
        Engine::Vec2 local;
        int tapped;
        const char* why;
    };
    // Tile 0 is in the top row at the left: above and left of it is no tile.
    const Case cases[] = {
        {{30, 33}, 0, "900 + 1089 = 1989, inside r² 2025"},
        {{-32, 32}, -1, "1024 + 1024 = 2048, outside the circle, in the rectangle's corner"},
        {{-45, 0}, 0, "exactly r from the centre"},
        {{0, 51.75f}, -1, "the hexagon's top vertex lies outside the circle"},
        {{0, 0}, 0, "the centre"},
    };
    for (const Case& c : cases) EXPECT_EQ(Tapped(At(0, c.local)), c.tapped) << c.why;
    EXPECT_TRUE(HexagonClickDetector::SharedRaycastResults().empty()) << "the shared list is emptied after each tap";
}

TEST_F(HexagonClickDetectorTest, ACornerThatMissesTheFrontTileTapsTheNeighbourBehindIt) {
    // Tile 2 (row 1, shifted half a cell right) is later in order: in front of
    // tile 0 where their rectangles overlap. Its upper-left corner misses its
    // own circle and lies 33 from tile 0's centre.
    const Engine::Vec2 corner = At(2, {-40, 45});
    EXPECT_EQ(Tapped(corner), 0);
    // Its lower-right corner is 60 from its centre and in no other tile's circle.
    EXPECT_EQ(Tapped(At(2, {40, -45})), -1);
    EXPECT_EQ(Tapped(At(2, {10, 10})), 2);
}

TEST_F(HexagonClickDetectorTest, APressAndReleaseOfTheMouseReachesTheTileThroughTheEventSystem) {
    auto& input = world.GetInput();
    input.SetMousePresent(true);
    input.SetMousePosition(At(3, {5, -5}));
    DiceTests::StepFrames(world);
    input.SetMouseButton(0, true);
    DiceTests::StepFrames(world);
    input.SetMouseButton(0, false);
    DiceTests::StepFrames(world);
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped.front(), tiles[3]);
}

TEST_F(HexagonClickDetectorTest, ATapAllocatesNoListOnceTheSharedOneHasGrown) {
    Tapped(At(0, {0, 0}));
    auto& results = HexagonClickDetector::SharedRaycastResults();
    const size_t capacity = results.capacity();
    ASSERT_GE(capacity, 2u) << "the grid and the tile were hit";
    Tapped(At(1, {1, 1}));
    EXPECT_EQ(results.capacity(), capacity);
}

}  // namespace
}  // namespace Zidavo::Client
