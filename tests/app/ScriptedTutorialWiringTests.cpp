// The assembled client's scripted tutorial on the new board: the new board's
// script is installed and its seam row reads it, the tutorial link opens the
// new tutorial board with seven turns bound to it while the tutorial switch
// is on, and the tutorial's end marks the new board visited.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ClientSeams.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "games/lobby/MainMenuServices.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/views/GameboardViewModel.h"
#include "tests/app/WokenClient.h"
#include "tutorial/scripted/NewTutorialCreation.h"
#include "tutorial/scripted/TutorialNewGameboardViewModel.h"
#include "tutorial/scripted/TutorialViewModel.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using namespace Zidavo::Client;

using ScriptedTutorialWiring = DiceTests::WokenClient;

TEST_F(ScriptedTutorialWiring, TheNewBoardsTutorialRunsItsOwnScriptAndItsEndMarksTheBoardVisited) {
    Engine::World& world = World();
    const auto& seams = ClientSeams();
    const auto row = std::find_if(seams.begin(), seams.end(), [](const ClientSeam& s) { return s.Name == "INewTutorialScript"; });
    ASSERT_NE(row, seams.end());
    EXPECT_EQ(row->Measure(), SeamState::Installed);

    TutorialGameboardViewModel* opened = nullptr;
    LoadTutorialBoardScene([&opened](TutorialGameboardViewModel& board) {
        board.Show(false);
        SetTutorialRunning(true);
        opened = &board;
    });
    for (int i = 0; i < 300 && !opened; ++i) world.Step(1.0f / 60);
    ASSERT_NE(opened, nullptr);
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
    EXPECT_NE(dynamic_cast<TutorialNewGameboardViewModel*>(opened), nullptr) << "a new player is on the new board";
    EXPECT_EQ(NewTutorialCreation::Board(), opened);
    ASSERT_NE(TutorialGameboardViewModel::Flow(), nullptr);
    EXPECT_EQ(TutorialGameboardViewModel::Flow()->Turns().size(), 7u);
    EXPECT_EQ(opened->CurrentTutorialMessage(), "The goal of the game is to score more points than your opponent!");
    EXPECT_TRUE(CommonServiceFactory::GetService<ITutorialState>().IsTutorial());

    EXPECT_NE(world.GetPrefs().GetInt(GameboardViewModel::VisitedPreference), 1);
    TutorialGameboardViewModel::Flow()->TutorialFinished();
    EXPECT_EQ(world.GetPrefs().GetInt(GameboardViewModel::VisitedPreference), 1);
}

}  // namespace
