// The end-of-turn overlay and the consequence screens in the assembled
// client: both scenes load with the main scenes, the overlay registers
// itself, the two-player screen presents a finished game, and a new
// two-player game closes a shown overlay.
#include <gtest/gtest.h>

#include "app/GameEndScreensWiring.h"
#include "app/WakeUpClient.h"
#include "core/config/AppConfig.h"
#include "core/scenes/SceneLoader.h"
#include "core/startup/Bootstrap.h"
#include "engine/World.h"
#include "games/events/GameActionEvents.h"
#include "gameplay/board/GameData.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/board/LocalGameRecord.h"
#include "gameplay/consequence/PVPGameConsequenceViewModel.h"
#include "gameplay/endofturn/EndOfTurnOverlayPvpViewModel.h"
#include "gameplay/ports/Registry.h"
#include "vanity/AvatarViewModel.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace {

using Duvevoze::Client::Services::DomainEvents;
using namespace Zidavo::Client;

class GameEndScreensWiring : public ::testing::Test {
protected:
    GameEndScreensWiring()
    {
        KivoGUI::KivoApplication::ResetForNewWorld();
        SceneLoader::ResetForTests();
        Bootstrap::ResetForTests();
        StartClient(world);
        EXPECT_TRUE(StepUntilAwake(world));
        Step(5);
    }
    ~GameEndScreensWiring() override
    {
        world.Shutdown();
        SceneLoader::ResetForTests();
        Bootstrap::ResetForTests();
        AppConfig::ResetForTests();
    }
    void Step(int frames)
    {
        DiceTests::StepFrames(world, frames);
    }
    PVPGameConsequenceViewModel* PvpScreen()
    {
        for (auto* screen : world.FindObjectsOfType<PVPGameConsequenceViewModel>(true))
            if (!screen->_isTutorialConsequence) return screen;
        return nullptr;
    }
    Engine::World world;
};

TEST_F(GameEndScreensWiring, BothScenesLoadAndTheConsequenceScreenPresentsAFinishedGame)
{
    EXPECT_TRUE(AreGameEndScreensListed());
    ASSERT_NE(FindService<EndOfTurnOverlayPvpViewModel>(), nullptr);
    // The overlay's avatar slot holds the vanity layer's avatar view.
    EXPECT_NE(FindService<EndOfTurnOverlayPvpViewModel>()->GetGameObject().GetComponentInChildren<AvatarViewModel>(true), nullptr);
    PVPGameConsequenceViewModel* screen = PvpScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->GetGameObject().ActiveSelf());

    auto finished = PrepareLocalGame("Ann", "Bob");
    finished->Status = Duvevoze::Common::GameStatus::Tied;
    DomainEvents::Raise(GameOverEvent(finished, nullptr, nullptr));
    Step(120);
    EXPECT_TRUE(screen->GetGameObject().ActiveSelf()) << "with the new end-of-game overlay off";
    EXPECT_EQ(screen->GameOutcomeText().value_or(""), "YOU TIED");
}

TEST_F(GameEndScreensWiring, ANewTwoPlayerGameClosesTheOverlay)
{
    auto* overlay = FindService<EndOfTurnOverlayPvpViewModel>();
    ASSERT_NE(overlay, nullptr);
    // In portrait the overlay stays away while the main menu is on top: a board is.
    auto* stack = FindService<KivoGUI::RootViewStack>();
    ASSERT_NE(stack, nullptr);
    auto& board = world.CreateObject("Board").AddComponent<KivoGUI::ViewModel>();
    stack->PushWithoutTransition(&board);
    auto record = PrepareLocalGame("Ann", "Bob");
    record->GameId = "g1";
    record->CurrentPlayerId = record->Player2->UserId;  // the opponent is to play
    GameDataUpdateEvent update;
    update.GameData = std::make_shared<StubGameData>(*record, GameType::PvP);
    DomainEvents::Raise(update);
    Step(120);
    ASSERT_TRUE(overlay->GetGameObject().ActiveSelf());
    DomainEvents::Raise(PvPGameStartedEvent());
    EXPECT_TRUE(overlay->IsDismissed());
}

}  // namespace
