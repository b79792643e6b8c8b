#pragma once
// The tutorial on the new board with its own seven-turn script, seeded: the
// player's taps as the views send them (the score cell's first tap opens its
// tip, the tip's Submit plays) and each guided turn played as the script leads.
#include "tests/tutorial/scripted_BoardFixture.h"

#include <utility>

#include "gameplay/ports/Registry.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "tutorial/scripted/GameBoardCellTutorialViewModel.h"
#include "tutorial/scripted/NewTutorialCreation.h"
#include "tutorial/scripted/TutorialNewGameboardViewModel.h"
#include "tutorial/scripted/TutorialSubmitToolViewModel.h"

namespace TutorialTest {

using Duvevoze::Common::FtueEvent;
using Duvevoze::Common::GameStatus;

class NewScriptTest : public TutorialBoardTest {
protected:
    explicit NewScriptTest(unsigned seed = 1u) : TutorialBoardTest(true, seed)
    {
        CommonServiceFactory::Register<INewTutorialScript>(std::make_shared<NewTutorialScript>());
        _onStep = DomainEvents::Subscribe<FtueEvent>([this](const FtueEvent& e) {
            if (e.FtueType == FtueEvent::FtueNameTutorial) steps.emplace_back(e.Step, e.SubStep);
        });
    }

    TutorialNewGameboardViewModel& New() { return *dynamic_cast<TutorialNewGameboardViewModel*>(board); }
    GameBoardCellTutorialViewModel& TipCell(RollCategory category)
    {
        return *dynamic_cast<GameBoardCellTutorialViewModel*>(Cell(category));
    }
    TutorialSubmitToolViewModel* Tip() { return FindService<TutorialSubmitToolViewModel>(); }
    GameBoardCellTutorialViewModel* OpenTip()
    {
        for (int i = 0; i < 13; ++i)
            if (TipCell(static_cast<RollCategory>(i)).IsTooltipVisible()) return &TipCell(static_cast<RollCategory>(i));
        return nullptr;
    }
    // The tip's Submit of the open tip.
    void Submit()
    {
        GameBoardCellTutorialViewModel* open = OpenTip();
        ASSERT_NE(open, nullptr) << "no tip is open";
        open->Submit();
        Step();
    }
    std::vector<int> Dealt() const
    {
        const auto& dice = board->GetGame()->Player1->RolledDice;
        return dice ? std::vector<int>(dice->begin(), dice->end()) : std::vector<int>{};
    }
    int Cell1(RollCategory category) const { return board->GetGame()->Player1->State->Cell(static_cast<int>(category)); }
    int TurnCount() const { return board->GetGame()->Player1->State->TurnCount; }

    // One guided turn (1 to 5) as the script leads: the faces after each roll
    // and the dealt sequence the turn set up (read after its first roll).
    std::vector<std::vector<int>> PlayNewGuidedTurn(int turn, std::vector<int>* dealt = nullptr)
    {
        std::vector<std::vector<int>> rolls;
        const auto roll = [&] {
            Roll();
            rolls.push_back(Values());
            if (dealt && rolls.size() == 1) *dealt = Dealt();
        };
        static const RollCategory boxes[] = {RollCategory::Sixes, RollCategory::Fives, RollCategory::FourOfAKind,
                                             RollCategory::LargeStraight, RollCategory::Vuzezuv};
        static const std::vector<std::vector<int>> holds[] = {{}, {{1, 2}, {5}}, {{1, 4}, {2}}, {{1, 2, 3}, {4}}, {{1, 2, 5}, {4}}};
        if (turn == 1) {
            Next();
            Next();
        }
        roll();
        for (const auto& hold : holds[turn - 1]) {
            for (int slot : hold) board->ToggleDieHeld(slot - 1);
            roll();
        }
        Tap(boxes[turn - 1]);
        Submit();
        switch (turn) {
        case 1:
            Next();
            StepSeconds(1.6f);
            Next();
            StepSeconds(1.1f);
            break;
        case 2:
            StepSeconds(3.6f);
            Next();
            break;
        case 3: StepSeconds(3.6f); break;
        case 4: StepSeconds(1.6f); break;
        default: break;
        }
        return rolls;
    }

    // A free-play game turn: wait for the roll to come back, one roll, the box.
    void PlayNewFreeTurn(RollCategory box)
    {
        for (int frame = 0; frame < 60 * 12 && !board->CanRoll(); ++frame) Step();
        Roll();
        Tap(box);
        Submit();
    }

    // The guided turns and the free play, leaving `lastOpen` open for the last turn.
    void PlayToTheLastTurn(RollCategory lastOpen)
    {
        for (int turn = 1; turn <= 5; ++turn) PlayNewGuidedTurn(turn);
        const RollCategory open[] = {RollCategory::Ones,         RollCategory::Twos,      RollCategory::Threes,
                                     RollCategory::Fours,        RollCategory::ThreeOfAKind, RollCategory::FullHouse,
                                     RollCategory::SmallStraight, RollCategory::Chance};
        for (RollCategory box : open)
            if (box != lastOpen && TurnIndex() == 5) PlayNewFreeTurn(box);
    }

    // The last turn as guided: the set-up, three rolls with holds, the bonus roll.
    std::vector<std::vector<int>> RollTheLastTurn()
    {
        std::vector<std::vector<int>> rolls;
        StepSeconds(4.2f);
        Roll();
        rolls.push_back(Values());
        Hold({1, 2, 3});
        Roll();
        rolls.push_back(Values());
        Hold({5});
        Roll();
        rolls.push_back(Values());
        bonusRollText = board->CurrentTutorialMessage();
        Roll();
        rolls.push_back(Values());
        return rolls;
    }

    std::vector<std::pair<int, int>> steps;
    std::string bonusRollText;  // the last turn's text before its bonus roll

private:
    DomainEventSubscription _onStep;
};

}  // namespace TutorialTest
