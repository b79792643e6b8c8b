#pragma once
// A legacy board in a fresh world: the base board under a small derived
// board that writes the score and ends the submission as the PvP board will,
// thirteen cells below it and a roll-and-play panel with an animator.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/legacy/BaseGameBoardViewModel.h"
#include "gameplay/legacy/GameBoardCellViewModel.h"
#include "gameplay/legacy/LegacyBoardEvents.h"
#include "gameplay/legacy/PlayerRollsViewModel.h"
#include "gameplay/legacy/RollPlayAnimationViewModel.h"
#include "gameplay/ports/ISignedInUser.h"
#include "tests/gameplay/views_BoardScreenFixture.h"
#include "tests/support/QuietWorld.h"

namespace GameplayTest {

// Dealt faces 1..6 repeating, so the entry index can be read from the face.
inline std::vector<int> Cycle(int count = 20)
{
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(i % 6 + 1);
    return v;
}

// Writes the chosen score into the card and reports the outcome the test
// chose: accepted (sent and confirmed), failed, or none yet.
class TestLegacyBoard final : public BaseGameBoardViewModel {
    ENGINE_CLASS(TestLegacyBoard, BaseGameBoardViewModel)
public:
    static void Describe(Engine::ClassBuilder<TestLegacyBoard>&) {}
    enum class Outcome { Accept, Fail, Pending } outcome = Outcome::Accept;
    void SubmitTurn() override
    {
        ScoreTurn(false);
        if (!IsSubmittingTurn()) return;
        if (outcome == Outcome::Pending) return;
        if (outcome == Outcome::Accept) {
            auto me = GetGame()->DevicePlayer();
            me->State->SetCell(static_cast<int>(*ScoreType()), Score());
            me->State->TurnCount += 1;
        }
        EndSubmission(outcome == Outcome::Accept);
    }
    void NavigateBack() override { ++navigatedBack; }
    int navigatedBack = 0;
    void Forfeit()
    {
        SetIsSubmittingTurn(true);
        EndSubmission(false);
    }
};

// The signed-in account of a board whose inventory is loaded: the device player.
class LegacyBoardAccount final : public ISignedInUser {
public:
    std::optional<int> SignedInUserId() const override { return 1; }
};

class LegacyBoardTest : public ::testing::Test {
protected:
    LegacyBoardTest()
    {
        KivoGUI::KivoApplication::ResetForNewWorld();
        CommonServiceFactory::Register<IGamesManager>(games);
        CommonServiceFactory::Register<IGameplayAds>(ads);
    }
    ~LegacyBoardTest() override
    {
        if (root) world.DestroyImmediate(*root);
        world.Shutdown();
        KivoGUI::KivoApplication::ResetForNewWorld();
        CommonServiceFactory::Unregister<IGamesManager>();
        CommonServiceFactory::Unregister<IGameplayAds>();
        if (CommonServiceFactory::ServiceExists<IGameplayInventory>()) CommonServiceFactory::Unregister<IGameplayInventory>();
        if (_accountSignedIn && CommonServiceFactory::ServiceExists<ISignedInUser>())
            CommonServiceFactory::Unregister<ISignedInUser>();
        if (CommonServiceFactory::ServiceExists<BaseGameBoardViewModel>())
            CommonServiceFactory::Unregister<BaseGameBoardViewModel>();
        DomainEvents::RemoveAllHandlers();
    }

    // The inventory is the signed-in player's: the device player signs in with it.
    void LoadInventory(int bonusRolls)
    {
        inventory.owned["BonusRoll"] = bonusRolls;
        CommonServiceFactory::Register<IGameplayInventory>(inventory);
        if (!CommonServiceFactory::ServiceExists<ISignedInUser>()) {
            CommonServiceFactory::Register<ISignedInUser>(account);
            _accountSignedIn = true;
        }
    }
    void SignOut()
    {
        if (_accountSignedIn && CommonServiceFactory::ServiceExists<ISignedInUser>())
            CommonServiceFactory::Unregister<ISignedInUser>();
        _accountSignedIn = false;
    }

    // A board over Player1 (the device player, to move) against Player2.
    TestLegacyBoard& Build(std::vector<int> dealt, std::vector<int> card = std::vector<int>(13, -1),
                           std::string id = "g1")
    {
        board = &BuildBoard<TestLegacyBoard>(std::move(dealt), std::move(card), std::move(id));
        return *board;
    }
    // The same board of another class.
    template <class TBoard>
    TBoard& BuildBoard(std::vector<int> dealt, std::vector<int> card = std::vector<int>(13, -1), std::string id = "g1")
    {
        root = &world.CreateObject("LegacyBoard");
        TBoard* built = &root->AddComponent<TBoard>();
        for (int i = 0; i < 13; ++i) {
            auto& cell = world.CreateObject("Cell" + std::to_string(i), root).AddComponent<GameBoardCellViewModel>();
            cell._rollCategory = static_cast<RollCategory>(i);
            cells.push_back(&cell);
        }
        row = &world.CreateObject("DeviceDice", root).AddComponent<PlayerRollsViewModel>();
        auto& panelObject = world.CreateObject("Panel", root);
        animator = &panelObject.AddComponent<Engine::UI::Animator>();
        panel = &panelObject.AddComponent<RollPlayAnimationViewModel>();
        panel->_rollPlayPopupAnimator = Engine::Ref<Engine::UI::Animator>(animator);
        built->_rollPlayAnimationVM = Engine::Ref<RollPlayAnimationViewModel>(panel);
        built->SetIsVisible(true);
        Step();
        built->SetGame(MakeGame(std::move(dealt), std::move(card), std::move(id)));
        return *built;
    }

    std::shared_ptr<Game> MakeGame(std::vector<int> dealt, std::vector<int> card, std::string id,
                                   Duvevoze::Common::GameMode mode = Duvevoze::Common::GameMode::PvP)
    {
        auto record = Record(std::move(id), mode, Player(1, std::move(dealt), std::move(card)), Player(2, {}));
        auto game = std::make_shared<Game>(record.get(), nullptr, nullptr);
        game->SetDevicePlayer(game->Player1);
        game->SetOpponentPlayer(game->Player2);
        return game;
    }

    // For a table of cases: a fresh board, no cached turns.
    void Rebuild()
    {
        if (root) world.DestroyImmediate(*root);
        root = nullptr;
        cells.clear();
        games.rolls.clear();
    }

    Ptr<PlayerDto> Me() const { return board->GetGame()->DevicePlayer(); }

    // Rolls and lets the 0.2 s gate pass.
    void RollNow()
    {
        board->Roll();
        StepSeconds(0.25f);
    }
    void Step(int frames = 1)
    {
        DiceTests::StepFrames(world, frames);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    std::vector<int> Values() const { return {board->CurrentValues().begin(), board->CurrentValues().end()}; }

    Engine::World world{DiceTests::QuietWorld()};
    Engine::GameObject* root = nullptr;
    TestLegacyBoard* board = nullptr;
    std::vector<GameBoardCellViewModel*> cells;
    Engine::UI::Animator* animator = nullptr;
    RollPlayAnimationViewModel* panel = nullptr;
    PlayerRollsViewModel* row = nullptr;
    FakeGamesManager games;
    FakeAds ads;
    FakeInventory inventory;
    LegacyBoardAccount account;
    bool _accountSignedIn = false;
};

}  // namespace GameplayTest
