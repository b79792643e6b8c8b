// The tutorial board's guidance: the hold hint, the roll-first hint, the roll
// counter, locked boxes, the delayed-action slot, the skip dialog's key, the
// upper-bonus hint of the free play and the last turn's texts.
#include "tests/tutorial/scripted_BoardFixture.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/viewmodel/IViewModelListener.h"

namespace TutorialTest {
namespace {

// The triggers a board fires, as its views would hear them.
class TutorialTriggerLog : public Engine::Component, public KivoGUI::IViewModelListener {
    ENGINE_CLASS(TutorialTriggerLog, Engine::Component)
public:
    std::vector<std::string> triggers;
    void OnRaisePropertyChanged(std::optional<std::string_view>, const Engine::Value&) override {}
    // The tag is copied into a string because the view it arrives in need not outlive the call.
    // Property changes and child messages are dropped, so the log holds trigger tags alone, in
    // firing order.
    void OnRaiseTrigger(std::string_view tag, const Engine::Value&) override { triggers.emplace_back(tag); }
    void OnRaiseMessageToChildViewModels(std::string_view, const Engine::Value&) override {}
};

// Brings a board to a chosen point of the script by playing the turns before it, so that a test
// starts from a real position and not from fields set by hand.
class TutorialGuidanceTest : public TutorialBoardTest {
protected:
    // Takes a turn number counted from one and plays the guided turns before it, five at the most.
    // ToTurn(4) plays turns 1 to 3; ToTurn(6) plays 1 to 5, the fourth with a large straight and
    // the others with four of a kind. It opens a board itself, so call it once per board.
    void ToTurn(int turn)
    {
        Open();
        for (int t = 1; t < turn && t <= 5; ++t) PlayGuidedTurn(t, t == 4 ? RollCategory::LargeStraight : RollCategory::FourOfAKind);
    }
    // Plays seven free turns, 6 to 12, after the five guided ones and leaves the thirteenth to the
    // test. The script's turn index moves only from 5 to 6 on the way, since the free turns share
    // one script turn.
    void ToLastTurn()
    {
        ToTurn(6);
        for (int gameTurn = 6; gameTurn <= 12; ++gameTurn) PlayFreeTurn();
    }
};

TEST_F(TutorialGuidanceTest, ARefusedRollPointsAtTheMissingDiceForFourSecondsThenRestores)
{
    ToTurn(2);
    Next();
    Roll();  // 5, 5, 3, 1, 2: the fives are to be held
    // Kept to check that the hint puts back the very message it replaced.
    const std::string message = board->CurrentTutorialMessage();
    // Only one of the two fives is held, so the arrow must point at slot 2 and not at slot 1.
    Hold({1});
    Roll();
    // The roll number counts from zero, so 0 means the first roll is still the latest one.
    EXPECT_EQ(board->GetCurrentRollSequenceNumber(), 0) << "the roll was refused";
    EXPECT_TRUE(board->ShowDieArrows());
    EXPECT_TRUE(board->ShowDieArrow(2));
    EXPECT_FALSE(board->ShowDieArrow(1));
    EXPECT_EQ(board->CurrentTutorialMessage(), "Tap the dice to hold them between rolls.");
    // Roll has already used a quarter second, so the hint is 3.75 seconds old here and still
    // showing. The next 0.4 brings it to 4.15, past its four seconds.
    StepSeconds(3.5f);  // the roll's own quarter second included
    EXPECT_TRUE(board->ShowDieArrow(2));
    StepSeconds(0.4f);
    EXPECT_FALSE(board->ShowDieArrows());
    EXPECT_EQ(board->CurrentTutorialMessage(), message);
}

TEST_F(TutorialGuidanceTest, ARollWithinTheHintRestoresAtOnce)
{
    ToTurn(2);
    Next();
    Roll();
    const std::string message = board->CurrentTutorialMessage();
    Roll();  // refused: nothing held
    EXPECT_EQ(board->CurrentTutorialMessage(), "Tap the dice to hold them between rolls.");
    Hold({1, 2});
    EXPECT_TRUE(board->IsBouncing(FooterButtons::ROLL));
    // Hold toggles the slots it names, so the same call first releases die 2 and, repeated below,
    // holds it again.
    Hold({2});  // released: the bounce stops, the arrow comes back
    EXPECT_FALSE(board->IsBouncing(FooterButtons::ROLL));
    EXPECT_TRUE(board->ShowDieArrow(2));
    Hold({2});
    Roll();
    EXPECT_EQ(board->GetCurrentRollSequenceNumber(), 1);
    // The hint's waiting restore is dropped with the accepted roll. Left in the slot, it would
    // fire later, in the middle of the next step.
    EXPECT_FALSE(board->HasDelayedAction());
    EXPECT_EQ(board->CurrentTutorialMessage(), message);
    // Only the new five may be held now.
    Hold({3});
    // HeldDice has one entry per slot, with the face value of a held die and 0 for a free one.
    // Slot 3 stays 0 because the step refuses it.
    EXPECT_EQ(board->HeldDice()[2], 0);
}

TEST_F(TutorialGuidanceTest, TheRollFirstHintLastsTwoSeconds)
{
    ToTurn(2);
    Next();
    // The precondition for the hint: the step is listening for taps on the board.
    ASSERT_TRUE(board->DetectGameboardClick());
    const std::string message = board->CurrentTutorialMessage();
    board->PlayedDiceBeforeRoll();
    EXPECT_EQ(board->CurrentTutorialMessage(), "Please Roll first in order to unlock the game board");
    EXPECT_TRUE(board->ShowRollArrows());
    board->PlayedDiceBeforeRoll();  // ignored while the hint shows
    // The ignored second call does not restart the clock. The arrows are still up after 1.9
    // seconds and gone after 2.1, both counted from the first call.
    StepSeconds(1.9f);
    EXPECT_TRUE(board->ShowRollArrows());
    StepSeconds(0.2f);
    EXPECT_FALSE(board->ShowRollArrows());
    EXPECT_EQ(board->CurrentTutorialMessage(), message);
    EXPECT_TRUE(board->ShowHeader());
}

TEST_F(TutorialGuidanceTest, TapsBeforeTheFirstRollChangeNothing)
{
    ToTurn(2);
    Next();
    const int step = StepIndex();
    Tap(RollCategory::Fives);
    Play();
    EXPECT_EQ(StepIndex(), step);
    EXPECT_FALSE(board->HasScored());
    // The 24 points come from turn 1 alone, so the early tap and Play added nothing.
    EXPECT_EQ(MyTotal(), 24);
}

TEST_F(TutorialGuidanceTest, TheCounterShowsThreeTwoOneAndFreeAndWithoutBonusRollsTheThirdRollEndsTheRolls)
{
    ToTurn(2);
    Next();
    // The counter is read before each roll, so it shows the rolls still to come, starting with "3"
    // before the first.
    std::vector<std::string> shown{board->RollsRemaining()};
    Roll();
    shown.push_back(board->RollsRemaining());
    Hold({1, 2});
    Roll();
    shown.push_back(board->RollsRemaining());
    Hold({5});
    Roll();
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    // After the second roll this number is 1, yet the third takes it to 3 and not 2. With no bonus
    // rolls to follow, the board jumps to the number that ends the rolls.
    EXPECT_EQ(board->GetCurrentRollSequenceNumber(), 3);
    EXPECT_FALSE(board->HaveBonusRolls());
}

TEST_F(TutorialGuidanceTest, TheLastTurnsCounterEndsOnTheFreeBonusRoll)
{
    ToLastTurn();
    // The last turn opens with timed messages; this wait gets past them before the first roll.
    StepSeconds(4.2f);
    std::vector<std::string> shown{board->RollsRemaining()};
    Roll();
    shown.push_back(board->RollsRemaining());
    Hold({1, 2, 3});
    Roll();
    shown.push_back(board->RollsRemaining());
    Hold({5});
    Roll();
    shown.push_back(board->RollsRemaining());
    // The fourth reading is taken after the third roll, when only the bonus roll is left.
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "FREE"}));
    Roll();
    // Here 3 is the plain zero-based number of the fourth roll, because the bonus roll was really
    // thrown.
    EXPECT_EQ(board->GetCurrentRollSequenceNumber(), 3);
    const auto values = Values();
    // Five equal dice, whatever their face: each one is compared with the first.
    EXPECT_TRUE(std::all_of(values.begin(), values.end(), [&](int v) { return v == values[0]; }));
}

TEST_F(TutorialGuidanceTest, ARollTheBoardsRulesRefuseLeavesTheScriptWhereItStands)
{
    // Turn 3 after its third roll: the step waits for a box, Roll is still on
    // and the step lets a roll through; the board's own rules refuse it.
    ToTurn(3);
    Roll();
    Hold({1, 4});
    Roll();
    Hold({2});
    Roll();
    // The index counts from zero, so this is the turn's fourth step, reached after three rolls.
    ASSERT_EQ(StepIndex(), 3);
    ASSERT_TRUE(board->ShowRoll());
    const auto dice = Values();
    struct Case {
        const char* name;
        std::vector<int> held;  // held for the extra roll, released after it
    };
    // The first case leaves the holds as they are and fails for want of a roll. The second holds
    // all five dice, which leaves none to throw.
    for (const Case& c : {Case{"a fourth roll", {}}, Case{"every die held", {1, 2, 3, 4, 5}}}) {
        SCOPED_TRACE(c.name);
        std::vector<int> added;
        for (int slot : c.held)
            if (board->HeldDice()[static_cast<size_t>(slot - 1)] == 0) {
                // Toggling a die that is already held would release it, so only the free ones are
                // toggled, and they are noted for release afterwards. ToggleDieHeld counts slots
                // from zero while the case lists count from one.
                board->ToggleDieHeld(slot - 1);
                added.push_back(slot);
            }
        Roll();
        // Turn, step, dice and roll number must all stay put. A script that moved on by itself
        // would skip the step that waits for a box and start the opponent's move.
        EXPECT_EQ(TurnIndex(), 2);
        EXPECT_EQ(StepIndex(), 3) << "the step that waits for a box is still current";
        EXPECT_EQ(Values(), dice);
        EXPECT_EQ(board->GetCurrentRollSequenceNumber(), 3);
        EXPECT_FALSE(board->WaitingForDMSTurn()) << "no opponent's move for a turn never played";
        EXPECT_EQ(TheirTotal(), 48);
        EXPECT_TRUE(board->ShowPlay());
        // Puts the holds back as the guided turn left them, so the turn can be finished below.
        for (int slot : added) board->ToggleDieHeld(slot - 1);
    }
    // The turn still plays as guided from here.
    Tap(RollCategory::FourOfAKind);
    Play();
    EXPECT_EQ(MyTotal(), 70);
    EXPECT_TRUE(board->WaitingForDMSTurn());
}

TEST_F(TutorialGuidanceTest, HoldsBeforeAnyStepAsksForDiceNeitherPointNorWiggle)
{
    // Turn 1's prepared position: four sixes held, the fifth die free, and no
    // step has said yet which dice it wants.
    Open();
    Next();
    ASSERT_EQ(board->HeldDice()[0], 6);
    // Index 0 here and ShowDieArrow(1) below mean the same die, the first one. Letting it go would
    // point an arrow at it if a step had already asked for it.
    board->ToggleDieHeld(0);  // a held six let go
    EXPECT_EQ(board->HeldDice()[0], 0);
    EXPECT_FALSE(board->ShowDieArrow(1));
    EXPECT_FALSE(board->ShowDieArrows());
    EXPECT_EQ(StepIndex(), 1);
}

TEST_F(TutorialGuidanceTest, TheCounterOfABoardWithoutAGameCountsItsThreeRolls)
{
    // The board is built but not opened, so it has no game to take a roll count from.
    root = &BuildTutorialGameboard(world, false);
    board = root->GetComponent<TutorialGameboardViewModel>();
    ASSERT_FALSE(board->GetGame());
    EXPECT_EQ(board->RollsRemaining(), "3");
    board->SetRollsRemaining(0);
    // At zero this board shows "0", where the last turn of a game shows "FREE".
    EXPECT_EQ(board->RollsRemaining(), "0");
}

TEST_F(TutorialGuidanceTest, TheAttentionAnimationsFireTheTriggersTheViewsBind)
{
    Open();
    auto& log = board->GetGameObject().AddComponent<TutorialTriggerLog>();
    board->AddListener(log);
    using Fire = std::function<void()>;
    struct Case {
        const char* name;
        Fire act;
        std::vector<std::string> fired;
    };
    // The cases share one board and run in order, each starting from what the one before left. The
    // stop cases rely on this: they need a bounce or wiggle that is already running.
    const Case cases[] = {
        {"Roll bounces once however often it is asked",
         [&] {
             // Roll remembers that it is bouncing, so the second call fires nothing. Next and Play
             // keep no such memory and fire each time.
             board->StartBounce(FooterButtons::ROLL);
             board->StartBounce(FooterButtons::ROLL);
         },
         {"RollBounce"}},
        {"and stops once",
         [&] {
             board->StopBounce(FooterButtons::ROLL);
             board->StopBounce(FooterButtons::ROLL);
         },
         {"RollNormal"}},
        {"Next and Play fire on every call",
         [&] {
             board->StartBounce(FooterButtons::NEXT);
             board->StartBounce(FooterButtons::NEXT);
             board->StartBounce(FooterButtons::PLAY);
             board->StopBounce(FooterButtons::PLAY);
             board->StopBounce(FooterButtons::NEXT);
         },
         {"NextBounce", "NextBounce", "PlayBounce", "PlayNormal", "NextNormal"}},
        {"boxes wiggle by their category's name",
         [&] { board->SetGameboardCellsAnimated(true, {RollCategory::Sixes, RollCategory::Chance}); },
         {"SixesWiggle", "ChanceWiggle"}},
        {"and stop once each", [&] {
             // Without a list the call stops the boxes that are wiggling. The second call finds
             // none left and fires nothing.
             board->SetGameboardCellsAnimated(false);
             board->SetGameboardCellsAnimated(false);
         },
         {"SixesNormal", "ChanceNormal"}},
        {"dice wiggle by their slot",
         [&] {
             // Slots count from one, as the trigger names do. Only die 5 is stopped, so die 1 gets
             // no "Normal" trigger.
             board->SetGameboardDieAnimated(true, {1, 5});
             board->SetGameboardDieAnimated(false, {5});
         },
         {"Die1Wiggle", "Die5Wiggle", "Die5Normal"}},
        {"the lower section is scrolled to", [&] { board->ScrollToLowerSection(); }, {"LowerSectionScroll"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before each act, so the comparison sees that case's triggers alone, in their
        // exact order and number.
        log.triggers.clear();
        c.act();
        EXPECT_EQ(log.triggers, c.fired);
    }
    board->RemoveListener(log);
}

TEST_F(TutorialGuidanceTest, ALockedBoxInTurnFourAsksForABoxAndPlayStaysOff)
{
    ToTurn(4);
    Roll();
    Hold({1, 2, 3});
    Roll();
    Hold({4});
    Roll();
    // Chance is not a box this turn accepts. The tap brings up the message and chooses nothing, so
    // Play stays off until an accepted box is tapped.
    Tap(RollCategory::Chance);
    EXPECT_EQ(board->CurrentTutorialMessage(), "Choose a box before tapping Play.");
    EXPECT_FALSE(board->CanSubmit());
    Tap(RollCategory::SmallStraight);
    EXPECT_TRUE(board->CanSubmit());
}

TEST_F(TutorialGuidanceTest, TheDelayedActionSlotRunsOnceAndNothingAfterItIsCleared)
{
    Open();
    int ran = 0;
    board->DelayAction(5.0f, [&] { ++ran; });
    // The first call runs the waiting action at once and empties the slot, so the second has
    // nothing to run. The 5.5 second step then shows that the original wait does not run it again.
    board->AdvanceDelayedAction();
    board->AdvanceDelayedAction();
    StepSeconds(5.5f);
    EXPECT_EQ(ran, 1);
    board->DelayAction(1.0f, [&] { ++ran; });
    board->ClearDelayedAction();
    board->AdvanceDelayedAction();
    // Goes past the one second asked for, so a cleared action that still ran would raise the count
    // to 2.
    StepSeconds(1.5f);
    EXPECT_EQ(ran, 1);
    board->DelayNextEnable(1.5f);
    EXPECT_TRUE(board->DisableNext());
    EXPECT_TRUE(board->NextButtonOverlay());
    // Next and its overlay are released together, 0.1 seconds after the delay of 1.5 is up.
    StepSeconds(1.6f);
    EXPECT_FALSE(board->DisableNext());
    EXPECT_FALSE(board->NextButtonOverlay());
}

// One slot: an earlier wait that ends runs its own callback but keeps a later
// record, which can still be cleared; a callback may start the next delay.
TEST_F(TutorialGuidanceTest, AnEarlierDelayEndingLeavesTheLaterOneInTheSlot)
{
    Open();
    std::vector<std::string> ran;
    board->DelayAction(1.0f, [&] { ran.push_back("first"); });
    // This takes over the slot's record while the first wait goes on. The first ends at one second
    // and may run its own callback, but it must not empty a slot that now belongs to the second.
    board->DelayAction(3.0f, [&] { ran.push_back("second"); });
    StepSeconds(1.5f);
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    EXPECT_TRUE(board->HasDelayedAction()) << "the later delay keeps the slot";
    board->ClearDelayedAction();
    // Makes 3.5 seconds in all, past the second delay's three, so a callback that survived the
    // clearing would show up in the list.
    StepSeconds(2.0f);
    EXPECT_EQ(ran, std::vector<std::string>{"first"}) << "a cleared delay never runs";
    // The callback starts a delay of its own from within the slot's run. If the slot were emptied
    // after the callback and not before, the new record would be lost.
    board->DelayAction(1.0f, [&] {
        ran.push_back("chained");
        board->DelayAction(1.0f, [&] { ran.push_back("next"); });
    });
    StepSeconds(1.2f);
    EXPECT_TRUE(board->HasDelayedAction()) << "the delay a callback starts stays recorded";
    // Runs the chained delay straight away, without its one second wait, which proves the record
    // was really in the slot.
    board->AdvanceDelayedAction();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "chained", "next"}));
}

// The panels are sized around the cell: the upper one from the area's top
// down to the cell, the lower one from the cell down to the area's bottom.
TEST_F(TutorialGuidanceTest, TheShadesAreSizedAroundTheLitCellAndCoverTheCardWhenItIsDimmed)
{
    Open();
    const auto height = [](const Engine::Ref<Engine::UI::RectTransform>& panel) { return panel->GetRect().height; };
    ASSERT_TRUE(board->_upperShade && board->_lowerShade && board->_totalShadeArea);
    const float area = height(board->_totalShadeArea);
    // The top box, the last of the upper section and the first of the lower one, so the cell sits
    // at different heights and on both sides of the gap between the sections.
    for (RollCategory category : {RollCategory::Ones, RollCategory::Sixes, RollCategory::ThreeOfAKind}) {
        SCOPED_TRACE(static_cast<int>(category));
        // Measured from the scene outside the board: the cell's edges in the area.
        const Engine::Rect cell = Cell(category)->GetGameObject().GetComponent<Engine::UI::RectTransform>()->BoundsIn(
            board->_totalShadeArea->GetGameObject().GetTransform());
        // Y grows upwards, so the upper panel reaches from the area's YMax down to the cell's YMax
        // and the lower one from the cell's YMin down to the area's YMin. The cell itself stays
        // uncovered.
        const float top = board->_totalShadeArea->GetRect().YMax();
        const float bottom = board->_totalShadeArea->GetRect().YMin();
        board->HighlightRollCategory(category);
        EXPECT_FLOAT_EQ(height(board->_upperShade), top - cell.YMax());
        EXPECT_FLOAT_EQ(height(board->_lowerShade), cell.YMin() - bottom);
        EXPECT_EQ(board->HighlightedCategory(), category);
    }
    board->ClearShades();
    // The panels are cleared first, because a height left from the loop would hide whether this
    // call touches the upper one.
    board->SetLowerShadeRollCategory(RollCategory::Sixes);
    EXPECT_FLOAT_EQ(height(board->_upperShade), 0.0f) << "only the lower panel was asked for";
    EXPECT_GT(height(board->_lowerShade), 0.0f);
    board->ShadeEntireBoard();
    // One panel stretched over the whole area dims the card; the lower one stays at zero so that
    // the two never overlap.
    EXPECT_FLOAT_EQ(height(board->_upperShade), area);
    EXPECT_FLOAT_EQ(height(board->_lowerShade), 0.0f);
    board->ClearShades();
    EXPECT_FLOAT_EQ(height(board->_upperShade), 0.0f);
    EXPECT_FLOAT_EQ(height(board->_lowerShade), 0.0f);
    // The card's boxes are numbered 0 to 12, so 13 is the first value without a cell, and the
    // lookup must answer null for it.
    EXPECT_EQ(board->GetLayoutRectOfScoreCell(static_cast<RollCategory>(13)), nullptr) << "no cell past the card";
}

// The setters of both players' state replace it and refresh the whole board;
// the held dice are bound by name.
TEST_F(TutorialGuidanceTest, TheStateSettersReplaceAPlayersStateAndTheHeldDiceAreBound)
{
    Open();
    using Duvevoze::Zidavo::Common::ClientGameState;
    // Builds an empty card, so a score seen on a cell below can only come from the one box set on
    // it.
    const auto fresh = [] {
        auto state = RecordModel::Make<ClientGameState>();
        state->GameBoard = ClientGameState::CreateEmptyGameboard();
        return state;
    };
    int announced = 0;
    // Counts every announcement under whatever name, since the test asks only that a refresh
    // happened.
    Engine::Subscription onChange = board->ListenOnPropertyChanged([&](auto, const Engine::Value&) { ++announced; });
    auto mine = fresh();
    mine->SetCell(static_cast<int>(RollCategory::Fives), 20);
    board->SetPlayerState(mine);
    EXPECT_EQ(board->GetGame()->Player1->State, mine);
    // The value is read from the cell's view model and not from the state, so it shows that the
    // new state reached the card.
    EXPECT_EQ(Cell(RollCategory::Fives)->DevicePlayerScore(), 20);
    EXPECT_GT(announced, 0) << "the board refreshes";
    auto theirs = fresh();
    theirs->SetCell(static_cast<int>(RollCategory::Chance), 17);
    board->SetOpponentState(theirs);
    EXPECT_EQ(board->GetGame()->Player2->State, theirs);
    EXPECT_EQ(Cell(RollCategory::Chance)->OpponentPlayerScore(), 17);

    const auto* held = board->GetType().FindProperty("HeldDice");
    ASSERT_NE(held, nullptr);
    // Written through the setter and read back through the property found by name, which is the
    // way a bound view reads it.
    board->SetHeldDiceArray({1, 0, 1, 0, 0});
    EXPECT_EQ(held->Get(*board).As<std::vector<int>>(), (std::vector<int>{1, 0, 1, 0, 0}));
    EXPECT_NE(board->GetType().FindProperty("TotalShadeArea"), nullptr);
}

// The script's switches are written by name as a view's two-way binding
// writes them: each reads back the value written and is announced (under the
// name the setter announces, with its side effects' names too).
TEST_F(TutorialGuidanceTest, EachGuidanceSwitchIsWrittenAndReadByName)
{
    Open();
    struct Switch {
        const char* name;
        std::vector<const char*> announced;
    };
    const Switch switches[] = {
        {"ShowTutorialMessage", {"ShowTutorialMessage"}},
        {"ShowTutorialMessageGameboard", {"ShowTutorialMessageGameboard"}},
        {"ShowHeader", {"ShowHeader"}},
        {"ShowOpponentsRoll", {"ShowOpponentsRoll"}},
        {"ShowDiceRoll", {"ShowDiceRoll"}},
        {"ShowRollCount", {"ShowRollCount"}},
        {"ShowRoll", {"ShowRoll"}},
        {"ShowPlay", {"ShowPlay"}},
        {"ShowNext", {"ShowNext"}},
        {"DisableNext", {"DisableNext", "NextButtonOverlay"}},
        {"NextButtonOverlay", {"NextButtonOverlay"}},
        {"RollButtonOverlay", {"RollButtonOverlay"}},
        {"SubmitTurnsDisabled", {"SubmitTurnsDisabled", "CanSubmit"}},
        {"DetectGameboardClick", {"DetectGameboardClick"}},
        {"DisableProgressTutorialOnRoll", {"DisableProgressTutorialOnRoll"}},
        {"ScoreboardScrolls", {"ScoreboardScrolls"}},
        {"ShowScoreArrows", {"ShowScoreArrows"}},
        {"ShowRollArrows", {"ShowRollArrows"}},
        {"ShowDieArrows", {"ShowDieArrows"}},
    };
    const Engine::TypeInfo& type = board->GetType();
    std::vector<std::string> heard;
    Engine::Subscription onChange = board->ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value&) {
        // An announcement may come without a name; there is nothing to compare in that case, so it
        // is left out.
        if (name) heard.emplace_back(*name);
    });
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        const Engine::PropertyInfo* property = type.FindProperty(s.name);
        ASSERT_NE(property, nullptr);
        ASSERT_TRUE(property->CanWrite());
        // Writing the opposite of the current value makes the check count: a write that was
        // ignored would read back the old value and fail.
        const bool flipped = !property->Get(*board).As<bool>();
        // Drops the names heard for earlier switches, which could otherwise satisfy this one.
        heard.clear();
        property->Set(*board, Engine::Value(flipped));
        EXPECT_EQ(property->Get(*board).As<bool>(), flipped);
        // Looks only for the listed names, so a setter may announce more. DisableNext has to
        // announce NextButtonOverlay as well, because a view bound to the overlay would otherwise
        // keep its old look.
        for (const char* name : s.announced) EXPECT_NE(std::find(heard.begin(), heard.end(), name), heard.end()) << name;
    }

    // Hiding the roll is announced through the rolled flag it changes, never under its own name.
    const Engine::PropertyInfo* hideRoll = type.FindProperty("ForceHideRoll");
    ASSERT_NE(hideRoll, nullptr);
    heard.clear();
    hideRoll->Set(*board, Engine::Value(true));
    EXPECT_TRUE(hideRoll->Get(*board).As<bool>());
    EXPECT_FALSE(board->DevicePlayerHasRolled());
    // An exact comparison, unlike the loop above, so any further name would fail it.
    EXPECT_EQ(heard, (std::vector<std::string>{"DevicePlayerHasRolled"}));

    // The full buttons stay hidden while the base board shows its Play button, whatever is written.
    const Engine::PropertyInfo* hideFull = type.FindProperty("HideFullButtons");
    ASSERT_NE(hideFull, nullptr);
    hideFull->Set(*board, Engine::Value(true));
    EXPECT_TRUE(hideFull->Get(*board).As<bool>());
    hideFull->Set(*board, Engine::Value(false));
    // Reading gives true if either the written flag or the base board's Play button says so. After
    // false is written, the button alone decides.
    EXPECT_EQ(hideFull->Get(*board).As<bool>(), board->ShowPlayButton());

    const Engine::PropertyInfo* message = type.FindProperty("CurrentTutorialMessage");
    ASSERT_NE(message, nullptr);
    message->Set(*board, Engine::Value(std::string("Tap a die to hold it")));
    EXPECT_EQ(message->Get(*board).As<std::string>(), "Tap a die to hold it");
}

TEST_F(TutorialGuidanceTest, EscapeTogglesTheSkipDialog)
{
    Open();
    world.GetInput().PressKey(Engine::KeyCode::Back);
    Step();
    EXPECT_TRUE(board->ShowSkipDialog());
    // A frame without a press separates the two, so the second one counts as a new press.
    Step();
    world.GetInput().PressKey(Engine::KeyCode::Back);
    Step();
    EXPECT_FALSE(board->ShowSkipDialog());
}

TEST_F(TutorialGuidanceTest, ABoardDestroyedDuringADelayOrAHintLeavesNothingRunning)
{
    ToTurn(2);
    Next();
    Roll();
    Roll();  // refused: the 4 s hint is waiting
    PlayGuidedTurn(0);
    // The flow is not part of the board's objects and lives on after this. The two pointers are
    // cleared at once because what they pointed to is gone.
    world.DestroyImmediate(*root);
    root = nullptr;
    board = nullptr;
    // Longer than the four second hint, so any wait that survived the board would fire within this
    // step.
    StepSeconds(5.0f);
    // The flow's steps find no board and do nothing.
    if (TutorialStep* step = TutorialGameboardViewModel::Flow()->CurrentStep(); step && step->Execute) step->Execute();
    EXPECT_EQ(TutorialCreation::Board(), nullptr);
}

TEST_F(TutorialGuidanceTest, TheUpperBonusHintShowsOnceForUpperTotalsFromFiftyToSixtyOne)
{
    struct Case {
        int upper;
        bool hint;
    };
    // The values on either side of both ends of the range: 49 and 62 are just outside, 50 and 61
    // just inside.
    const Case cases[] = {{49, false}, {50, true}, {61, true}, {62, false}};
    ToTurn(6);
    ASSERT_EQ(TurnIndex(), 5);
    for (const Case& c : cases) {
        // The flag would stop the hint for the rest of the game, so each case clears it to start
        // as if nothing had been shown.
        board->HasShownBonusHint = false;
        board->SetShowTutorialMessage(false);
        // A box not yet played holds -1, which must not be taken for a score of 0.
        std::vector<int> card(13, -1);
        card[0] = c.upper;  // one upper box holds the whole upper total
        board->SetPlayerGameboard(card);
        // Removes what the case before left waiting and lets its timed moves run out, so they
        // cannot change the flags checked below.
        board->ClearDelayedAction();
        StepSeconds(9.0f);
        board->SetCanRoll(true, false);  // as the played turn before leaves it
        Flow().CurrentStep()->Execute();
        EXPECT_EQ(board->HasShownBonusHint, c.hint) << c.upper;
        if (c.hint) {
            EXPECT_EQ(board->CurrentTutorialMessage(),
                      "You have " + std::to_string(c.upper) +
                          " Upper Section points! If you score 63 or higher in the Upper Section, you earn 35 bonus points!");
            EXPECT_TRUE(board->ShowTutorialMessage());
        }
        // The hint holds the opponent's move back by four seconds so that it can be read. Without
        // a hint the move starts at once, and the checks come 0.1 seconds later.
        const float start = c.hint ? 4.0f : 0.0f;
        StepSeconds(start + 0.1f);
        EXPECT_TRUE(board->WaitingForDMSTurn()) << c.upper;
        StepSeconds(1.0f);
        EXPECT_FALSE(board->WaitingForDMSTurn()) << c.upper;
        // The opponent is done, but Roll stays off for a while longer and is back on within the
        // next three seconds.
        EXPECT_FALSE(board->CanRoll()) << c.upper;
        StepSeconds(3.0f);
        EXPECT_TRUE(board->CanRoll()) << c.upper;
    }
    // Shown once: a later turn in range says nothing.
    board->HasShownBonusHint = false;
    std::vector<int> card(13, -1);
    card[0] = 55;
    board->SetPlayerGameboard(card);
    Flow().CurrentStep()->Execute();
    EXPECT_TRUE(board->HasShownBonusHint);
    // A blank message makes silence visible: 56 is within the range, so text would appear here if
    // the flag set by the turn at 55 were ignored.
    board->SetCurrentTutorialMessage("");
    card[0] = 56;
    board->SetPlayerGameboard(card);
    Flow().CurrentStep()->Execute();
    EXPECT_EQ(board->CurrentTutorialMessage(), "");
}

TEST_F(TutorialGuidanceTest, TheLastTurnTellsALosingPlayerAndALevelOrLeadingOneApart)
{
    for (bool losing : {true, false}) {
        // The second pass needs a board and a script that start over. The flow is static and would
        // otherwise go on from the end of the first pass.
        if (root) {
            world.DestroyImmediate(*root);
            root = nullptr;
            TutorialGameboardViewModel::ResetFlow();
        }
        ToLastTurn();
        ASSERT_EQ(TurnIndex(), 6);
        StepSeconds(2.0f);
        // The score is changed after two seconds and the text read at 4.2, so the message must use
        // the scores of its own moment and not those at the start of the turn. One point behind
        // counts as losing, level does not.
        board->GetGame()->Player1->Score = board->GetGame()->Player2->Score + (losing ? -1 : 0);
        StepSeconds(2.2f);
        EXPECT_EQ(board->CurrentTutorialMessage(),
                  losing ? "I've got more points! You need a 5 of a Kind bonus in the last box to have a chance to win."
                         : "It's a close game! Playing a 5 of a Kind bonus in the last box could help.")
            << losing;
    }
}

}  // namespace
}  // namespace TutorialTest
