/*
 * Builds one tutorial board in a world of its own and plays it through the calls its views would
 * make. The constructor resets the static tutorial state and registers the services the board
 * needs; Open then builds the scene and fills root and board, which the tap helpers and play
 * helpers use unchecked, so it must come before them. Time passes only when frames are stepped, so
 * most helpers end with a step to let the board react. The longer helpers string these taps
 * together with the waits the script needs between them.
 */
#pragma once
// A tutorial board of its scene in a fresh world, seeded, with the player's
// taps (Next, roll, hold, a box, Play) and the guided play of the scripted
// turns as one call each.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/random/EngineRandomImpl.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "gameplay/game/Game.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/legacy/GameBoardCellViewModel.h"
#include "records/events/LessonEvents.h"
#include "records/game/PlayerDto.h"
#include "records/gamestate/ClientGameState.h"
#include "tests/support/QuietWorld.h"
#include "tutorial/scripted/TutorialBoardScenes.h"
#include "tutorial/scripted/TutorialCreation.h"
#include "tutorial/scripted/TutorialFlow.h"
#include "tutorial/scripted/TutorialGameboardViewModel.h"
#include "tutorial/scripted/TutorialViewModel.h"
#include "ui/framework/app/KivoApplication.h"

namespace TutorialTest {

using namespace Zidavo::Client;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::DomainEventSubscription;
using Duvevoze::Common::CommonServiceFactory;
using RollCategory = Duvevoze::Zidavo::Common::RollCategory;

// The switch the new-user experience holds in the client.
class FakeTutorialState final : public ITutorialState {
public:
    bool IsTutorial() const override { return running; }
    void SetIsTutorial(bool value) override { running = value; }
    bool running = false;
};

class TutorialBoardTest : public ::testing::Test {
protected:
    // The seed is fixed, so free rolls repeat from run to run. newBoard chooses which of the two
    // scenes Open builds.
    explicit TutorialBoardTest(bool newBoard = false, unsigned seed = 5u) : _newBoard(newBoard)
    {
        // The application, the flow and the view model keep static state that outlives a test, so
        // it is cleared before anything is registered or built.
        KivoGUI::KivoApplication::ResetForNewWorld();
        TutorialGameboardViewModel::ResetFlow();
        TutorialViewModel::ResetForNewProcess();
        CommonServiceFactory::Register<Duvevoze::Common::IRandom>(std::make_shared<EngineRandomImpl>(seed));
        CommonServiceFactory::Register<ITutorialState>(state);
    }
    ~TutorialBoardTest() override
    {
        // The board goes first, while the world is still running. root is null when a test never
        // called Open, and then there is nothing to destroy here.
        if (root) world.DestroyImmediate(*root);
        world.Shutdown();
        TutorialGameboardViewModel::ResetFlow();
        KivoGUI::KivoApplication::ResetForNewWorld();
        // Handlers are kept per process, not per world; clearing them last also drops those left
        // over from the teardown above.
        DomainEvents::RemoveAllHandlers();
    }

    // Call it once per test, since root remembers a single board for the destructor. A frame runs
    // between building and showing, so the new components have had an update before Show reaches
    // them.
    TutorialGameboardViewModel& Open()
    {
        root = &BuildTutorialGameboard(world, _newBoard);
        Step();
        board = root->GetComponent<TutorialGameboardViewModel>();
        board->Show(false);
        Step();
        return *board;
    }

    void Step(int frames = 1) { DiceTests::StepFrames(world, frames); }
    // Counts sixty frames to a second and rounds to the nearest: 0.25 s gives 15 frames, 3.6 s
    // gives 216. The added half keeps a product just below a whole number from losing a frame.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    TutorialFlow& Flow() { return *TutorialGameboardViewModel::Flow(); }
    int TurnIndex() { return Flow().CurrentTurnIndex(); }
    // Indexes Turns() without a check, so the flow must exist and be within one of its turns.
    int StepIndex() { return Flow().Turns()[static_cast<size_t>(TurnIndex())]->CurrentStepIndex(); }

    // Null when no cell has the category; Tap uses the result unchecked, so it needs a category
    // that is on the board.
    GameBoardCellViewModel* Cell(RollCategory category)
    {
        for (auto* cell : root->GetComponentsInChildren<GameBoardCellViewModel>(true))
            if (cell->GetRollCategory() == category) return cell;
        return nullptr;
    }
    // A copy, so the entries PlayGuidedTurn collects do not change with the next roll.
    std::vector<int> Values() const { return {board->CurrentValues().begin(), board->CurrentValues().end()}; }
    int MyTotal() const { return board->GetGame()->Player1->Score; }
    int TheirTotal() const { return board->GetGame()->Player2->Score; }

    // The player's taps, as the views would send them.
    void Next()
    {
        // A failed ASSERT leaves only this helper, not the test that called it, which carries on
        // with the failure recorded.
        ASSERT_TRUE(board->ShowNext()) << "Next is not shown";
        ASSERT_FALSE(board->DisableNext()) << "Next is disabled";
        board->ProgressTutorial();
        Step();
    }
    void Roll()
    {
        board->Roll();
        StepSeconds(0.25f);
    }
    void Hold(std::initializer_list<int> slots)
    {
        // Slots count from 1 as a player would and the board's from 0, so Hold({1, 2}) toggles 0
        // and 1. It is a toggle: naming a slot that is already held releases it.
        for (int slot : slots) board->ToggleDieHeld(slot - 1);
    }
    void Tap(RollCategory category)
    {
        Cell(category)->PlayDice();
        Step();
    }
    void Play()
    {
        board->SubmitTurn();
        Step();
    }
    RollCategory FirstOpenBox()
    {
        const auto& me = board->GetGame()->Player1;
        // A negative cell is still open. The boxes are tried in category order from 0 to 12, and
        // Chance is the answer when none is left.
        for (int i = 0; i < 13; ++i)
            if (me->State->Cell(i) < 0) return static_cast<RollCategory>(i);
        return RollCategory::Chance;
    }

    // The five guided turns played as the script leads, with the given box in
    // turn 3 and turn 4; each entry is the dice after each roll.
    std::vector<std::vector<int>> PlayGuidedTurn(int turn, RollCategory choice = RollCategory::FourOfAKind)
    {
        // Turn 1 gives one entry and turns 2 to 5 give three; another number plays nothing and
        // returns an empty list.
        std::vector<std::vector<int>> rolls;
        switch (turn) {
        case 1:
            Next();
            Roll();
            rolls.push_back(Values());
            Tap(RollCategory::Sixes);
            Play();
            Next();
            // Next fails while its button is hidden or disabled, so each wait has to outlast what
            // the script shows before the following tap.
            StepSeconds(1.6f);
            Next();
            StepSeconds(1.1f);
            break;
        case 2:
            Next();
            Roll();
            rolls.push_back(Values());
            Hold({1, 2});
            Roll();
            rolls.push_back(Values());
            Hold({5});
            Roll();
            rolls.push_back(Values());
            Tap(RollCategory::Fives);
            Play();
            StepSeconds(3.6f);
            Next();
            break;
        case 3:
        case 4:
        case 5: {
            // The slots to add before the second and the third roll. In turn 3, slots 1 and 4 are
            // held first and slot 2 joins them; listing a held slot again would let it go.
            const std::vector<std::vector<int>> holds = turn == 3   ? std::vector<std::vector<int>>{{1, 4}, {2}}
                                                        : turn == 4 ? std::vector<std::vector<int>>{{1, 2, 3}, {4}}
                                                                    : std::vector<std::vector<int>>{{1, 2, 5}, {4}};
            Roll();
            rolls.push_back(Values());
            for (const auto& hold : holds) {
                for (int slot : hold) board->ToggleDieHeld(slot - 1);
                Roll();
                rolls.push_back(Values());
            }
            Tap(turn == 5 ? RollCategory::Vuzezuv : choice);
            Play();
            StepSeconds(turn == 3 ? 3.6f : turn == 4 ? 1.6f : 0.1f);
            break;
        }
        default:
            break;
        }
        return rolls;
    }

    // A free-play game turn: wait for the roll, one roll, the first open box.
    void PlayFreeTurn()
    {
        StepSeconds(8.2f);
        Roll();
        Tap(FirstOpenBox());
        Play();
        Step();
    }

    // The last turn as guided: three holds, the bonus roll, the last box.
    void PlayLastTurn()
    {
        StepSeconds(4.2f);
        Roll();
        Hold({1, 2, 3});
        Roll();
        Hold({5});
        Roll();
        // The fourth roll, the bonus one, follows with no new hold in between.
        Roll();
        Tap(FirstOpenBox());
        Play();
        StepSeconds(4.0f);
    }

    Engine::World world{DiceTests::QuietWorld()};
    Engine::GameObject* root = nullptr;
    TutorialGameboardViewModel* board = nullptr;
    FakeTutorialState state;

private:
    bool _newBoard = false;
};

}  // namespace TutorialTest
