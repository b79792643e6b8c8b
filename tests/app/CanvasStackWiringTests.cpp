// The separate canvases of the assembled client stack in one fixed order,
// whatever order their scenes load in: the manager sits on the lobby's root
// canvas and every screen's and overlay's canvas joins it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/MazeScreenWiring.h"
#include "app/StatsWiring.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SortingLayers.h"
#include "gameplay/consequence/ConsequenceScene.h"
#include "gameplay/endofturn/EndOfTurnScene.h"
#include "gameplay/views/GameboardScene.h"
#include "progress/menu/AwardsMenuViewModel.h"
#include "tests/app/WokenClient.h"
#include "ui/widgets/layout/SortingLayerManager.h"
#include "vanity/VanityOverlayViewModel.h"
#include "vanity/levelup/LevelUpOverlayViewModel.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Engine::UI::SortingLayers;
using Zidavo::Client::SortingLayerController;
using Zidavo::Client::SortingLayerManager;

// Bottom to top, as the client stacks them (scene, the canvas's object).
struct StackedCanvas {
    const char* scene;  // nullptr: in the client's root scene
    const char* canvas;
};
const std::vector<StackedCanvas> BottomToTop = {
    {nullptr, "RootCanvas"},
    {Zidavo::Client::GameboardSceneName, "GameboardCanvas"},
    {Zidavo::Client::GameConsequenceSceneName, "GameConsequenceCanvas"},
    {Zidavo::Client::StatsSceneName, "StatsCanvas"},
    {Zidavo::Client::StatsLeaderboardSceneName, "StatsLeaderboardCanvas"},
    {Zidavo::Client::AwardsMenuSceneName, "AwardsMenuCanvas"},
    {Zidavo::Client::MazeScreenSceneName, "Maze"},
    {Zidavo::Client::EndOfTurnOverlaySceneName, "EndOfTurnCanvas"},
    {Zidavo::Client::LevelUpOverlaySceneName, "LevelUpOverlayCanvas"},
    {Zidavo::Client::VanityOverlaySceneName, "VanityOverlayCanvas"},
};

class CanvasStackWiringTest : public DiceTests::WokenClient {
protected:
    // A stacked canvas's object, shown or hidden.
    Engine::GameObject* Canvas(const char* name) {
        for (SortingLayerController* c : World().FindObjectsOfType<SortingLayerController>(true))
            if (c->GetGameObject().Name() == name) return &c->GetGameObject();
        return nullptr;
    }

    // What the root view stack does when it shows the maze: a hidden screen
    // holds no layer.
    void ShowTheMaze() {
        Canvas("Maze")->SetActive(true);
        World().Step(1.0f / 60);
    }

    // Loads each screen's scene unless start-up already did, top first.
    void LoadTopFirst() {
        for (auto it = BottomToTop.rbegin(); it != BottomToTop.rend(); ++it)
            if (it->scene && !Canvas(it->canvas)) {
                ASSERT_NE(World().LoadScene(it->scene, Engine::LoadSceneMode::Additive), nullptr) << it->scene;
            }
        World().Step(1.0f / 60);
    }

    // The place of a canvas's layer in the project's list.
    int LayerPlace(const char* name) {
        Engine::GameObject* object = Canvas(name);
        if (!object) return -1;
        const auto* canvas = object->GetComponent<Engine::UI::Canvas>();
        EXPECT_TRUE(canvas && canvas->OverrideSorting()) << name << " takes its layer over its parent's";
        return canvas ? SortingLayers::IndexOf(canvas->SortingLayerId()) : -1;
    }
};

TEST_F(CanvasStackWiringTest, EveryScreenAndOverlayTakesItsLayerInTheFixedOrderWhateverTheLoadOrder) {
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<SortingLayerManager>());
    ASSERT_GT(SortingLayers::Count(), BottomToTop.size()) << "a layer per canvas above Default";
    LoadTopFirst();

    auto& manager = CommonServiceFactory::GetService<SortingLayerManager>();
    auto stackedNames = [&] {
        std::vector<std::string> names;
        for (SortingLayerController* controller : manager.Controllers()) names.push_back(controller->GetGameObject().Name());
        return names;
    };
    const std::vector<std::string> hidden = stackedNames();
    EXPECT_EQ(std::count(hidden.begin(), hidden.end(), "Maze"), 0) << "the hidden maze holds no layer";
    EXPECT_EQ(hidden.size(), BottomToTop.size() - 1);
    ShowTheMaze();

    std::vector<std::string> stacked;
    for (SortingLayerController* controller : manager.Controllers()) stacked.push_back(controller->GetGameObject().Name());
    std::vector<std::string> expected;
    for (const StackedCanvas& c : BottomToTop) expected.push_back(c.canvas);
    EXPECT_EQ(stacked, expected);
    // Default (place 0) stays with the canvases nothing stacks.
    for (std::size_t i = 0; i < BottomToTop.size(); ++i)
        EXPECT_EQ(LayerPlace(BottomToTop[i].canvas), static_cast<int>(i) + 1) << BottomToTop[i].canvas;
    EXPECT_FALSE(World().GetConsole().Contains(Engine::LogChannel::Warning, "SortingLayer"))
        << "no group is unknown and the layers suffice";
}

TEST_F(CanvasStackWiringTest, AScreenThatGoesAwayGivesUpItsLayerAndTheMazeIconFollowsTheMaze) {
    LoadTopFirst();
    ShowTheMaze();
    const int maze = LayerPlace("Maze");
    const int endOfTurn = LayerPlace("EndOfTurnCanvas");
    // The awards screen opened from the maze's header is lifted into the icon's layer.
    Engine::GameObject* icon = nullptr;
    for (auto* follower : World().FindObjectsOfType<Zidavo::Client::CanvasSortingOrder>(true))
        if (follower->GetGameObject().Name() == "MazeStoreIcon") icon = &follower->GetGameObject();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(SortingLayers::IndexOf(icon->GetComponent<Engine::UI::Canvas>()->SortingLayerId()), maze);

    ASSERT_TRUE(World().UnloadScene(Zidavo::Client::StatsSceneName));
    World().Step(1.0f / 60);
    EXPECT_EQ(LayerPlace("Maze"), maze - 1) << "those above move down one";
    EXPECT_EQ(LayerPlace("EndOfTurnCanvas"), endOfTurn - 1);
    EXPECT_EQ(LayerPlace("GameConsequenceCanvas"), 3) << "those below stay";

    // Back again, it takes its place by its group and order, not at the top.
    ASSERT_NE(World().LoadScene(Zidavo::Client::StatsSceneName, Engine::LoadSceneMode::Additive), nullptr);
    World().Step(1.0f / 60);
    EXPECT_EQ(LayerPlace("StatsCanvas"), 4);
    EXPECT_EQ(LayerPlace("Maze"), maze);
    EXPECT_EQ(LayerPlace("VanityOverlayCanvas"), static_cast<int>(BottomToTop.size()));
}

}  // namespace
