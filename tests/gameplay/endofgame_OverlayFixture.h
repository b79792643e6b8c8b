/*
 * Gives an overlay test a world in which raising a game-over event is enough to bring up the
 * end-of-game scene. The constructor swaps the process-wide logger factory and services before it
 * creates the manager and then the scene; the destructor takes them down roughly in reverse, so
 * that the next test starts afresh. A test shapes a game with Finished, hands it to EndGame, which
 * raises the event and steps the frames, and then reads the screen, the controls and the claims
 * the inbox recorded. Features and inbox are shared with the service registry, so changes made in
 * mid-test reach the overlay's code.
 */
#pragma once
// The end-of-game overlay's scene in a fresh world, with the end-of-game
// manager on a "Singletons" object, a feature switchboard and a reward inbox
// the test controls.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/config/FeatureGate.h"
#include "core/logging/EngineLogger.h"
#include "core/logging/LogManager.h"
#include "engine/World.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/endofgame/EndGameControlsManager.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/endofgame/EndOfGameScene.h"
#include "gameplay/endofgame/EndOfGameViewModel.h"
#include "gameplay/endofgame/RewardCardData.h"
#include "tests/gameplay/GameplayTestSupport.h"
#include "tests/support/FeatureSet.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"

namespace GameplayTest {

using EndOfGameFeatures = DiceTests::FeatureSet;

// Claims take a game's id out of the unclaimed set; a refresh completes at
// once unless the test holds it.
class EndOfGameInbox final : public Zidavo::Client::IEndOfGameRewardInbox {
public:
    std::set<std::string> unclaimed;
    std::vector<std::string> claims;
    bool holdRefresh = false;
    // The claim is on its way: the game stays unclaimed.
    bool claimsPending = false;
    std::function<void()> pendingRefresh;
    bool IsUnclaimedGame(const std::string& id) const override { return unclaimed.count(id) > 0; }
    void ClaimRewardsForGameId(const std::string& id) override
    {
        // The call is recorded even when the game was not in the unclaimed set, so tests count
        // claim attempts here and read the outcome from the set.
        claims.push_back(id);
        if (!claimsPending) unclaimed.erase(id);
    }
    void UpdateRewards(std::function<void()> done) override
    {
        // Only the latest held callback is kept, and the test must call it itself for the refresh
        // to complete.
        if (holdRefresh) pendingRefresh = std::move(done);
        else done();
    }
};

class EndOfGameOverlayTest : public ::testing::Test {
protected:
    EndOfGameOverlayTest()
    {
        KivoGUI::KivoApplication::ResetForNewWorld();
        // Read before SetFactory replaces it, so the destructor can put the same factory back.
        previousLogs = Duvevoze::Common::LogManager::Instance().Factory();
        Duvevoze::Common::LogManager::Instance().SetFactory(std::make_shared<Zidavo::Client::EngineLoggerFactory>());
        CommonServiceFactory::Register<Zidavo::Client::EndOfGameRewardFactory>(
            std::make_shared<Zidavo::Client::EndOfGameRewardFactory>());
        CommonServiceFactory::Register<Duvevoze::Client::Services::IFeatureGate>(features);
        CommonServiceFactory::Register<Zidavo::Client::IEndOfGameRewardInbox>(inbox);
        manager = &world.CreateObject("Singletons").AddComponent<Zidavo::Client::EndGameManager>();
        Step();
        root = &Zidavo::Client::BuildEndOfGameOverlay(world);
        Step();
        screen = root->GetComponentInChildren<Zidavo::Client::EndOfGameViewModel>(true);
        controls = root->GetComponentInChildren<Zidavo::Client::EndGameControlsManager>(true);
    }
    ~EndOfGameOverlayTest() override
    {
        // A test that destroys the overlay itself must set root to null, or it would be destroyed
        // a second time here.
        if (root) world.DestroyImmediate(*root);
        world.Shutdown();
        KivoGUI::KivoApplication::ResetForNewWorld();
        CommonServiceFactory::Unregister<Zidavo::Client::IEndOfGameRewardInbox>();
        CommonServiceFactory::Unregister<Duvevoze::Client::Services::IFeatureGate>();
        CommonServiceFactory::Unregister<Zidavo::Client::EndOfGameRewardFactory>();
        // Handlers are process-wide and would otherwise hear the events of the next test.
        DomainEvents::RemoveAllHandlers();
        Duvevoze::Common::LogManager::Instance().SetFactory(previousLogs);
    }

    void Step(int frames = 1)
    {
        DiceTests::StepFrames(world, frames);
    }
    // Reads a raw pointer looked up once in the constructor, so it must not be called after a test
    // has destroyed root; the same holds for ControlShown.
    bool Shown() const { return screen && screen->GetGameObject().ActiveInHierarchy(); }
    bool ControlShown(Zidavo::Client::EndGameControlType type) const
    {
        auto* control = controls->GetControlByType(type);
        return control && control->ActiveSelf();
    }

    // A finished two-player game between P7 (the device's seat) and P9.
    static Ptr<GameDto> Finished(GameOutcome outcome, int score7 = 180, int score9 = 150)
    {
        auto game = Record("g1", Duvevoze::Common::GameMode::PvP, Player(7, {}), Player(9, {}));
        // The status stays Won whatever the outcome, even for Lost or Tied, so the cases differ by
        // Outcome alone.
        game->Status = GameStatus::Won;
        game->Outcome = outcome;
        game->Player1->Score = score7;
        game->Player2->Score = score9;
        return game;
    }
    void EndGame(const Ptr<GameDto>& game, Ptr<Duvevoze::Zidavo::Common::EndGameRewardsDto> rewards = nullptr,
                 Zidavo::Client::GameType type = Zidavo::Client::GameType::PvP)
    {
        DomainEvents::Raise(Zidavo::Client::GameOverEvent(game, nullptr, std::move(rewards), type));
        Step(150);  // the transition in (one second)
    }

    Engine::World world{DiceTests::QuietWorld()};
    std::shared_ptr<EndOfGameFeatures> features = std::make_shared<EndOfGameFeatures>();
    std::shared_ptr<EndOfGameInbox> inbox = std::make_shared<EndOfGameInbox>();
    std::shared_ptr<Duvevoze::Common::ILoggerFactory> previousLogs;
    Zidavo::Client::EndGameManager* manager = nullptr;
    Engine::GameObject* root = nullptr;
    Zidavo::Client::EndOfGameViewModel* screen = nullptr;
    Zidavo::Client::EndGameControlsManager* controls = nullptr;
};

}  // namespace GameplayTest
