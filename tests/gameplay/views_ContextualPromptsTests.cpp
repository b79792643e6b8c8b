// The contextual prompts: the roll and submit gates of the board, the
// bonus-roll, restart-turn and score-tips prompts, and the prompt dialog.
#include "tests/gameplay/views_PromptsFixture.h"

#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/views/BoardMenu.h"
#include "ui/framework/events/FrameworkEvents.h"

namespace {

using namespace GameplayTest;
namespace E = GameboardEvents;
using C = RollCategory;
using M = ContextualPromptsManager;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::TimeSpan;

// ---------------------------------------------------------------- roll gate

TEST_F(PromptsTest, TheRollGateStopsTheSecondUnheldReRollAndAHeldDieResetsTheCount)
{
    // Each TryToRoll that returns false also rolls, and true means the prompt stopped it. The
    // calls trace as: roll 1 leaves the count at 0, roll 2 raises it to 1, and the third call
    // would make it 2, so it is stopped with the sequence still at 2 and the count back at 0.
    MakeBoard(GameType::PvP, Dealt);
    // StartManager is needed wherever a test goes through the board's gates or raises events
    // without building the screen. Tests that ask the manager directly do without it.
    StartManager();
    EXPECT_FALSE(Board().TryToRoll()) << "the first roll of a turn is never stopped";
    EXPECT_EQ(Pref(M::HasNotHeldAnyDiceCheck), 0);
    EXPECT_FALSE(Board().TryToRoll()) << "the first re-roll without a held die only counts";
    EXPECT_EQ(manager->NumberOfRollsWithoutHoldingDice(), 1);
    EXPECT_TRUE(Board().TryToRoll()) << "the second one is stopped by the prompt";
    EXPECT_EQ(Board().CurrentRollSequence(), 2) << "a stopped roll rolls nothing";
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(LastPrompt().PromptType, PromptType::Default);
    EXPECT_EQ(LastPrompt().DialogDto->Title, "HOLD YOUR DICE!");
    EXPECT_EQ(LastPrompt().DialogDto->PlayerPref, "StopShowingHasNotHeldAllDicePopUp");
    EXPECT_TRUE(LastPrompt().DialogDto->ShowPlayerPref);
    EXPECT_TRUE(LastPrompt().DialogDto->Image);
    EXPECT_EQ(Pref(M::HasNotHeldAnyDiceCheck), 0) << "the counter starts again after the prompt";

    EXPECT_FALSE(Board().TryToRoll()) << "counts 1 again";
    Board().ToggleDieHeld(0);
    // The count stood at 1 from the call before, so without the held die this roll would be the
    // second in a row and would be stopped.
    EXPECT_FALSE(Board().TryToRoll()) << "with a die held the roll goes and resets the count";
    EXPECT_EQ(Pref(M::HasNotHeldAnyDiceCheck), 0);
    EXPECT_EQ(prompts.size(), 1u);
}

TEST_F(PromptsTest, WithThePromptSwitchedOffEveryRollGoesAndTheCounterKeepsCounting)
{
    MakeBoard(GameType::PvP, Dealt);
    // This is the preference the prompt's own toggle writes. It silences the prompt but not the
    // counting behind it.
    Prefs().SetInt(M::DoNotShowHeldAllDicePopUp, 1);
    StartManager();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Board().TryToRoll()) << "roll " << i + 1;
    EXPECT_TRUE(prompts.empty());
    // Four rolls are one first roll, which is not counted, and three re-rolls without a held die,
    // hence 3. The count passes the limit of 2 because no prompt resets it.
    EXPECT_EQ(Pref(M::HasNotHeldAnyDiceCheck), 3);
}

TEST_F(PromptsTest, ABonusRollStoppedByThePromptIsGivenBack)
{
    MakeBoard(GameType::PvP, Dealt);
    // The roll here starts from the view model rather than the board, so the whole screen is
    // built. The gate is live without a separate StartManager call.
    BuildScreen();
    RollTimes(3);
    // Set after the three rolls, so the count is exactly 1 whatever those rolls left behind. The
    // bonus roll then becomes the second one without a held die.
    Prefs().SetInt(M::HasNotHeldAnyDiceCheck, 1);
    // One owned bonus roll makes a lost one visible: the count must read 1 again once the roll has
    // been stopped.
    inventory->owned["BonusRoll"] = 1;
    Find<GameActionsViewModel>().Roll();
    ASSERT_EQ(prompts.size(), 1u) << "the bonus roll is the second unheld re-roll in a row";
    EXPECT_EQ(Board().CurrentRollSequence(), 3) << "not rolled";
    EXPECT_EQ(inventory->owned["BonusRoll"], 1) << "and not paid for";
    // A stopped roll must also clear the rolling state, or the view model would go on reporting a
    // roll that never happened.
    EXPECT_FALSE(Find<GameActionsViewModel>().IsRolling());
}

// ---------------------------------------------------------------- submit gate

TEST_F(PromptsTest, TheSecondShortSubmissionInARowIsStoppedAndATappedAgainSubmissionCountsAgain)
{
    MakeBoard(GameType::PvP, Dealt);
    StartManager();
    // One roll makes the turn short. Nothing is rolled between the three submissions below, so the
    // same turn counts as short each time and the count runs 1, then stopped and reset to 0, then
    // 1.
    RollTimes(1);
    Board().SetSelectedRollCategory(C::Chance);
    Board().TrySubmitTurn();
    EXPECT_EQ(submitter->calls.size(), 1u) << "one short submission only counts";
    EXPECT_EQ(manager->NumberOfTurnsOfLessThanThreeRolls(), 1);
    // A stopped submission never reaches the submitter, so its number of recorded calls tells
    // whether the gate let the turn through.
    Board().TrySubmitTurn();
    EXPECT_EQ(submitter->calls.size(), 1u) << "the second is stopped";
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(LastPrompt().DialogDto->Title, "ROLL 3 TIMES!");
    EXPECT_EQ(Pref(M::HasNotUsedAllRollsCheck), 0);
    Board().TrySubmitTurn();
    EXPECT_EQ(submitter->calls.size(), 2u) << "tapped again it counts 1 and goes";
    EXPECT_EQ(Pref(M::HasNotUsedAllRollsCheck), 1);
}

TEST_F(PromptsTest, ThreeRollsOrAFiveOfAKindResetTheRollsLeftCount)
{
    struct Case {
        const char* name;
        std::vector<int> dealt;
        int rolls;
    };
    // The second case is as short as a turn can be, with one roll, but five equal dice leave
    // nothing to improve, so it resets the count just as using all three rolls does.
    for (const Case& c : {Case{"three rolls", Dealt, 3}, Case{"five of a kind", Repeat({5}, 20), 1}}) {
        SCOPED_TRACE(c.name);
        MakeBoard(GameType::PvP, c.dealt);
        // A count of 1 means that one more short submission would be stopped. The check must
        // therefore both return false and clear the count, and it is set again for each case
        // because the case before has cleared it.
        Prefs().SetInt(M::HasNotUsedAllRollsCheck, 1);
        // Five of a kind in Chance would otherwise raise the misplacement prompt, and the check
        // would return true for that reason instead of testing the count.
        Prefs().SetInt(M::MisplacementOfVuzezuvKey, 1);
        RollTimes(c.rolls);
        Board().SetSelectedRollCategory(C::Chance);
        EXPECT_FALSE(manager->CheckForSubmitTurnContextualPrompts());
        EXPECT_EQ(Pref(M::HasNotUsedAllRollsCheck), 0);
    }
}

TEST_F(PromptsTest, AMisplacedFiveOfAKindIsStoppedOnceAndPassesOnceTheFlagIsSet)
{
    // The dealt dice are all fives, so one roll is enough for five of a kind.
    MakeBoard(GameType::PvP, Repeat({5}, 20));
    StartManager();
    RollTimes(1);
    Board().SetSelectedRollCategory(C::Chance);
    Board().TrySubmitTurn();
    EXPECT_TRUE(submitter->calls.empty());
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(LastPrompt().PromptType, PromptType::MisplacedVuzezuv);
    EXPECT_EQ(LastPrompt().DialogDto->Title, "HEY, WAIT!");
    EXPECT_FALSE(LastPrompt().DialogDto->ShowPlayerPref) << "a one-time prompt: closing it sets the flag";

    Board().SetSelectedRollCategory(C::Vuzezuv);
    // Asks the manager directly instead of submitting, so the submitter's call count stays at 0
    // for the step after.
    EXPECT_FALSE(manager->CheckForSubmitTurnContextualPrompts()) << "in its own category it is not misplaced";

    Board().SetSelectedRollCategory(C::Chance);
    // Raising the prompt does not set the flag; closing the dialog does. No dialog is closed here,
    // so the test writes the flag itself.
    Prefs().SetInt(M::MisplacementOfVuzezuvKey, 1);
    Board().TrySubmitTurn();
    EXPECT_EQ(submitter->calls.size(), 1u) << "the same submission goes on the next tap";
    EXPECT_EQ(prompts.size(), 1u);
}

TEST_F(PromptsTest, AFiveOfAKindIsNotMisplacedOnceItsCellIsScored)
{
    // The card has 13 cells and -1 marks one that is not scored yet. A real score of 0 would count
    // as scored, so an empty cell has to be -1.
    std::vector<int> card(13, -1);
    card[static_cast<int>(C::Vuzezuv)] = 50;
    MakeBoard(GameType::PvP, Repeat({5}, 20), card);
    RollTimes(1);
    // The misplacement flag is left unset, so the scored cell alone explains why no prompt comes.
    // One roll cannot trigger the rolls-left prompt either, since the count starts at 0.
    Board().SetSelectedRollCategory(C::Chance);
    EXPECT_FALSE(manager->CheckForSubmitTurnContextualPrompts());
    EXPECT_TRUE(prompts.empty());
}

TEST_F(PromptsTest, TheRightSectionPromptNeedsTwoNumberTurnsAndAThirdNumberOnceAGame)
{
    std::vector<int> card(13, -1);
    // Cells 0 and 1 are number categories. With the turn count of 2 below, both turns so far went
    // to numbers, and Threes would be the third.
    card[0] = 1;
    card[1] = 4;
    MakeBoard(GameType::PvP, Dealt, card);
    Board().DevicePlayerState()->TurnCount = 2;
    // All three rolls are used so that the rolls-left prompt cannot interfere with the result.
    RollTimes(3);

    Board().SetSelectedRollCategory(C::Chance);
    EXPECT_FALSE(manager->CheckForSubmitTurnContextualPrompts()) << "a right-section category is what it asks for";
    Board().SetSelectedRollCategory(C::Threes);
    EXPECT_TRUE(manager->CheckForSubmitTurnContextualPrompts());
    EXPECT_EQ(LastPrompt().PromptType, PromptType::RightSection);
    EXPECT_EQ(LastPrompt().DialogDto->Title, "RIGHT SECTION");
    // The preference holds the id of the game that showed the prompt, not a flag, so a game with a
    // different id can show it again.
    EXPECT_EQ(Prefs().GetString(M::HasShownRightSectionPopUp), "g1");
    EXPECT_FALSE(manager->CheckForSubmitTurnContextualPrompts()) << "once per game id";

    // A different id lifts the once-per-game block, which leaves the toggle set on the next line
    // as the one reason for the refusal.
    Prefs().SetString(M::HasShownRightSectionPopUp, "another game");
    Prefs().SetInt(M::DoNotShowRightSectionPopUp, 1);
    EXPECT_FALSE(manager->CheckForSubmitTurnContextualPrompts()) << "never after its toggle was on";
    EXPECT_EQ(prompts.size(), 1u);
}

TEST_F(PromptsTest, TheRightSectionPromptWantsExactlyTwoNumberTurns)
{
    struct Case {
        int turns;
        std::vector<int> scoredNumbers;
    };
    // The cases are one turn, three turns that were all numbers, and two turns of which one was a
    // number. The last has the right turn count and fails on the card alone.
    for (const Case& c : {Case{1, {0}}, Case{3, {0, 1, 2}}, Case{2, {0}}}) {
        std::vector<int> card(13, -1);
        for (int cell : c.scoredNumbers) card[cell] = cell + 1;
        // Chance fills in for the missing number, so the two-turn case has two scored cells: Ones
        // with 1 and Chance with 20.
        if (c.scoredNumbers.size() < 2) card[static_cast<int>(C::Chance)] = 20;
        MakeBoard(GameType::PvP, Dealt, card);
        Board().DevicePlayerState()->TurnCount = c.turns;
        RollTimes(3);
        // Sixes is a number category and is free in each case, so the choice of category cannot be
        // what holds the prompt back.
        Board().SetSelectedRollCategory(C::Sixes);
        EXPECT_FALSE(manager->CheckForSubmitTurnContextualPrompts()) << c.turns << " turns";
    }
    EXPECT_TRUE(prompts.empty());
}

// ---------------------------------------------------------------- after the dice settle

TEST_F(PromptsTest, TheFreeBonusRollPromptFollowsTheThirdRollUntilClosedAndNeverLocally)
{
    MakeBoard(GameType::Local, Dealt);
    StartManager();
    RollTimes(3);
    // The test raises this event by hand, because the prompt waits for the dice to settle and not
    // for the roll itself.
    DomainEvents::Raise(E::DiceFinishedRollingEvent());
    EXPECT_TRUE(prompts.empty()) << "a local game has no bonus roll";

    // The manager started above stays in place and has to work with the board that replaces the
    // local one.
    MakeBoard(GameType::PvP, Dealt);
    RollTimes(2);
    DomainEvents::Raise(E::DiceFinishedRollingEvent());
    EXPECT_TRUE(prompts.empty()) << "not before the third roll";
    // Rolls add up on the same board, so this is the third one and the last before a bonus roll.
    RollTimes(1);
    DomainEvents::Raise(E::DiceFinishedRollingEvent());
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(LastPrompt().PromptType, PromptType::BonusRoll);
    EXPECT_EQ(LastPrompt().DialogDto->Title, "Free Bonus Roll!");
    EXPECT_EQ(LastPrompt().DialogDto->ActionLabel, "Keep Playing!");
    // rfind with position 0 can match only at the start, so this checks the opening words of the
    // help text and leaves the rest free to change.
    EXPECT_EQ(LastPrompt().DialogDto->Help.rfind("A Bonus Roll is simply a chance", 0), 0u);
    Prefs().SetInt(M::BonusRollNUXCompleteKey, 1);
    DomainEvents::Raise(E::DiceFinishedRollingEvent());
    EXPECT_EQ(prompts.size(), 1u);
}

TEST_F(PromptsTest, TheBonusRollUsedPromptNeedsARestartTurnLeftAndRoutesToTheStore)
{
    MakeBoard(GameType::PvP, Dealt);
    auto status = RecordModel::Make<Duvevoze::Zidavo::Common::DoOverStatusModel>();
    // NumberAvailable stays at 1 throughout the test. The change to NumberRemainingInGame further
    // down is what decides.
    status->NumberAvailable = 1;
    status->NumberRemainingInGame = 1;
    Board().DevicePlayer()->DoOverStatus = status;
    // Marks the free bonus roll prompt as seen, so that the one prompt counted below must be the
    // one that follows a used bonus roll.
    Prefs().SetInt(M::BonusRollNUXCompleteKey, 1);
    StartManager();
    // The fourth roll goes past the normal three, which is how a used bonus roll shows on the
    // board.
    RollTimes(4);
    DomainEvents::Raise(E::DiceFinishedRollingEvent());
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(LastPrompt().DialogDto->Title, "Bonus Roll Used!");
    EXPECT_TRUE(LastPrompt().DialogDto->ButtonRouteToStore);
    EXPECT_EQ(LastPrompt().DialogDto->PlayerPref, "PostBonusRollNUXComplete");

    // Changes the same status object the player was given. The prompt's own preference is still
    // unset, so the zero is the only thing that can silence it.
    status->NumberRemainingInGame = 0;
    DomainEvents::Raise(E::DiceFinishedRollingEvent());
    EXPECT_EQ(prompts.size(), 1u) << "no restart turn left in this game";
}

TEST_F(PromptsTest, WithoutABoardTheDiceHandlerRaisesNothing)
{
    // No MakeBoard call comes first. The event handler and both checks must cope with a missing
    // board and answer false.
    StartManager();
    DomainEvents::Raise(E::DiceFinishedRollingEvent());
    EXPECT_TRUE(prompts.empty());
    EXPECT_FALSE(manager->CheckForRollingWithoutHoldingDice());
    EXPECT_FALSE(manager->CheckForSubmitTurnContextualPrompts());
}

TEST_F(PromptsTest, TheRestartTurnRewardPromptGroupsTheQuantityAndShowsOnce)
{
    StartManager();
    // The event's quantity becomes grouped text, 1500 turning into "1,500", and its second
    // argument becomes the sprite name inside the message.
    DomainEvents::Raise(E::TripleReplayFinishedEvent(1500, "DoOver.Token"));
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(LastPrompt().DialogDto->Title, "Restart Turn");
    EXPECT_EQ(LastPrompt().DialogDto->Message, "Wow that was powerful. You have 1,500<sprite name=\"DoOver.Token\"> to "
                                               "use more Restart Turns in your Event Rewards!");
    EXPECT_EQ(LastPrompt().DialogDto->ActionLabel, "OK");
    EXPECT_TRUE(LastPrompt().DialogDto->Icon);
    EXPECT_FALSE(LastPrompt().DialogDto->Image);
    Prefs().SetInt(M::TripleReplayNUXCompleteKey, 1);
    DomainEvents::Raise(E::TripleReplayFinishedEvent(1, "DoOver.Token"));
    EXPECT_EQ(prompts.size(), 1u);
}

// ---------------------------------------------------------------- score tips

struct NoTutorial final : ITutorialState {
    bool IsTutorial() const override { return tutorial; }
    // Off by default, so the weekly prompt is allowed unless a test turns this on.
    bool tutorial = false;
};

class WeeklyTipsTest : public PromptsTest {
protected:
    // Members are initialised before the constructor body runs, so the tutorial object already
    // exists when it is registered.
    WeeklyTipsTest() { CommonServiceFactory::Register<ITutorialState>(tutorial); }
    // The registration is global, so it is removed here to keep it from leaking into later tests.
    ~WeeklyTipsTest() override { CommonServiceFactory::Unregister<ITutorialState>(); }
    void PlayTurns(int count)
    {
        for (int i = 0; i < count; ++i) DomainEvents::Raise(PlayedTurnEvent());
    }
    // Read once and declared before clock and user, which are both initialised from it. Members
    // are built in order of declaration, so moving this below them would hand them an unset time.
    const DateTime now = DateTime::UtcNow();
    FixedServerClock clock{now};
    // Exactly seven days before the clock, which puts the fixture on the edge: the prompt is due
    // now and not a minute earlier.
    UserWithFirstLogin user{now - TimeSpan::FromDays(7)};
    std::shared_ptr<NoTutorial> tutorial = std::make_shared<NoTutorial>();
};

TEST_F(WeeklyTipsTest, TheWeeklyPromptNeedsAWeekSinceTheFirstLoginAndMoreThanTwoTurns)
{
    StartManager();
    PlayTurns(2);
    EXPECT_EQ(manager->CachedTurnsMade(), 2);
    EXPECT_FALSE(manager->ShouldShowScoreTipsPrompt()) << "two turns are not more than two";
    PlayTurns(1);
    EXPECT_TRUE(manager->ShouldShowScoreTipsPrompt());

    // Moving the clock back gives 6 days, 23 hours and 59 minutes since the first login.
    clock.now = now - TimeSpan::FromMinutes(1);
    EXPECT_FALSE(manager->ShouldShowScoreTipsPrompt()) << "a minute short of seven days";
    PlayTurns(1);
    EXPECT_EQ(manager->CachedTurnsMade(), 3) << "turns count only while the prompt is pending";
    // Each condition is put right before the next one is broken, so each refusal below has a
    // single cause.
    clock.now = now;
    tutorial->tutorial = true;
    EXPECT_FALSE(manager->ShouldShowScoreTipsPrompt()) << "never in the tutorial";
    tutorial->tutorial = false;
    user.first.reset();
    EXPECT_FALSE(manager->ShouldShowScoreTipsPrompt()) << "no first login known";
}

TEST_F(WeeklyTipsTest, TheWeeklyPromptOpensTheMenuFirstAndShowsOnce)
{
    StartManager();
    PlayTurns(3);
    // Both handlers write to one list, so it records the order of the two events as well as their
    // number.
    std::vector<std::string> order;
    auto onMenu = DomainEvents::Subscribe<E::GameboardOpenMenuEvent>([&](const auto&) { order.push_back("menu"); });
    auto onPrompt = DomainEvents::Subscribe<GameboardContextualPromptEvent>([&](const auto&) { order.push_back("prompt"); });
    E::ShowScoreTipsPromptEvent weekly;
    weekly.IsWeeklyPrompt = true;
    DomainEvents::Raise(weekly);
    // The menu has to be open first because the prompt's message speaks of "this menu".
    EXPECT_EQ(order, (std::vector<std::string>{"menu", "prompt"}));
    EXPECT_EQ(LastPrompt().PromptType, PromptType::ScoreTips);
    EXPECT_EQ(LastPrompt().DialogDto->Message, "Did you know you can turn Score Tips off from this menu? Try it out!");
    EXPECT_EQ(Pref(M::HasShownWeeklyScoreTipsPrompt), 1);
    EXPECT_FALSE(manager->ShouldShowScoreTipsPrompt());
    // The count of 2 after this shows that a repeated weekly event opens neither the menu nor the
    // prompt again.
    DomainEvents::Raise(weekly);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(WeeklyTipsTest, AfterAPlayedTurnTheBoardRaisesTheDueWeeklyPromptInsteadOfItsAdvert)
{
    MakeBoard(GameType::PvP, Dealt);
    BuildScreen();
    // On each turn the board asks before the manager has counted it. On turn 3 it still sees 2,
    // which is not more than two, and on turn 4 it sees 3 and raises the prompt.
    PlayTurns(3);
    EXPECT_TRUE(prompts.empty()) << "the board asked before the third turn was counted";
    PlayTurns(1);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(LastPrompt().DialogDto->Title, "SCORE TIPS");
    EXPECT_TRUE(Find<MenuViewModel>().ShowMenu()) << "the weekly prompt opens the menu";
    // Gives an advert time to be asked for. The three requests belong to the first three turns,
    // and the fourth turn adds none.
    StepSeconds(5);
    EXPECT_EQ(ads->asked.size(), 3u) << "no advert after the turn that showed the prompt";
}

TEST_F(PromptsTest, TurningScoreTipsOffPromptsUntilAScoreTipsPromptWasClosed)
{
    StartManager();
    // No turns are played and no first login is set up here: switching the tips off prompts at
    // once, without the conditions of the weekly prompt.
    E::ShowScoreTipsPromptEvent off;
    off.IsWeeklyPrompt = false;
    DomainEvents::Raise(off);
    DomainEvents::Raise(off);
    ASSERT_EQ(prompts.size(), 2u) << "each time";
    EXPECT_EQ(LastPrompt().DialogDto->Message,
              "You just turned Score Tips OFF! You can always turn them back on from this menu.");
    EXPECT_EQ(LastPrompt().DialogDto->PlayerPref, "StopShowingScoreTipsPrompt");
    EXPECT_EQ(Pref(M::HasClickedOnScoreTips), 1) << "which silences the weekly prompt";
    Prefs().SetInt(M::DoNotShowScoreTipsPrompt, 1);
    DomainEvents::Raise(off);
    EXPECT_EQ(prompts.size(), 2u);
}

TEST_F(PromptsTest, NoNewUserExperienceSilencesTheTeachingPromptsOnly)
{
    manager->NoNewUserExperience();
    for (const char* key : {M::DoNotShowHeldAllDicePopUp, M::MisplacementOfVuzezuvKey, M::DoNotShowUsedAllRollsPopUp,
                            M::DoNotShowRightSectionPopUp})
        EXPECT_EQ(Pref(key), 1) << key;
    // These keys must stay at 0, since a 1 would also silence the bonus-roll, restart-turn and
    // score-tips prompts.
    for (const char* key : {M::BonusRollNUXCompleteKey, M::PostBonusRollNUXCompleteKey, M::TripleReplayNUXCompleteKey,
                            M::DoNotShowScoreTipsPrompt})
        EXPECT_EQ(Pref(key), 0) << key;
}

TEST_F(PromptsTest, TheFirstTowerGamePromptIsSeenOnce)
{
    EXPECT_TRUE(manager->CheckForFirstDMSGame());
    manager->SeenFirstDMSGamePopUp();
    EXPECT_FALSE(manager->CheckForFirstDMSGame());
    EXPECT_EQ(Pref(M::DMSGameboardNUXCompleteKey), 1);
}

// ---------------------------------------------------------------- dialog

class PromptDialogTest : public PromptsTest {
protected:
    void SetUp() override
    {
        MakeBoard(GameType::PvP, Dealt);
        BuildScreen();
        Step();
    }
    // Judged by the dialog's game object being active, so it turns false only once the closing has
    // run its course.
    bool DialogShown() { return Dialog().GetGameObject().ActiveSelf(); }
    void Show(PromptType type, DialogDto dto)
    {
        // Goes through the same raise as the game's prompts instead of filling the dialog
        // directly, so the path from event to dialog is tested too.
        ContextualPrompts::Raise(type, std::move(dto));
        StepSeconds(2);  // the dialog's segue in
    }
};

TEST_F(PromptDialogTest, APromptOpensTheDialogWithItsContentAndBothTogglesOff)
{
    EXPECT_FALSE(DialogShown());
    Show(PromptType::BonusRoll, ContextualPrompts::FreeBonusRoll());
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(Dialog().Title(), "Free Bonus Roll!");
    EXPECT_EQ(Dialog().ActionLabel(), "Keep Playing!");
    EXPECT_TRUE(Dialog().ShowImage());
    EXPECT_FALSE(Dialog().ShowIcon());
    EXPECT_TRUE(Dialog().ShouldShowHelp());
    EXPECT_FALSE(Dialog().ShowHelp());
    EXPECT_FALSE(Dialog().NeverShowAgain());
    // Both toggles are switched on before the dialog is dismissed, so that the next prompt would
    // show any state left over from this one.
    Dialog().ToggleEnableHelp();
    Dialog().ToggleShouldNotShowAgain();
    Dialog().Dismiss();

    Show(PromptType::Default, ContextualPrompts::HoldYourDice());
    EXPECT_FALSE(Dialog().ShowHelp()) << "every prompt opens with the help closed";
    EXPECT_FALSE(Dialog().NeverShowAgain()) << "and the toggle off";
    EXPECT_FALSE(Dialog().ShouldShowHelp()) << "no help text, no help toggle";
    EXPECT_TRUE(Dialog().ShowPlayerPref());
}

TEST_F(PromptDialogTest, ClosingWritesThePreferenceOnlyWithTheToggleWhereOneIsOffered)
{
    struct Case {
        const char* name;
        DialogDto dto;
        bool toggle;
        bool written;
    };
    // The first two cases differ only in the toggle. The third offers no toggle, so closing it
    // must write the preference by itself or the prompt would keep coming back.
    const std::vector<Case> cases = {
        {"offered, left off", ContextualPrompts::HoldYourDice(), false, false},
        {"offered, turned on", ContextualPrompts::HoldYourDice(), true, true},
        {"one-time prompt", ContextualPrompts::MisplacedVuzezuv(), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two cases share a preference key, so anything written by an earlier case has
        // to go before the next one is judged.
        Prefs().DeleteAll();
        Show(PromptType::Default, c.dto);
        if (c.toggle) Dialog().ToggleShouldNotShowAgain();
        int modalOff = 0, cellsOff = 0, tipsOff = 0;
        // Subscribed after the dialog has opened, and adds 1 only for an event with IsActive
        // false, so the count covers the closing alone.
        auto onModal = DomainEvents::Subscribe<KivoGUI::ModalActiveEvent>([&](const auto& e) { modalOff += !e.IsActive; });
        auto onCells = DomainEvents::Subscribe<E::HighlightCellTurnOffEvent>([&](const auto&) { ++cellsOff; });
        auto onTips = DomainEvents::Subscribe<E::HighlightScoreTipsOffEvent>([&](const auto&) { ++tipsOff; });
        Dialog().OnClose();
        EXPECT_EQ(Pref(c.dto.PlayerPref.c_str()), c.written ? 1 : 0);
        EXPECT_EQ(modalOff, 1);
        EXPECT_EQ(cellsOff, 1);
        EXPECT_EQ(tipsOff, 1);
        // The dialog leaves the screen over time, while the preference and the three events are
        // already checked right after OnClose.
        StepSeconds(2);
        EXPECT_FALSE(DialogShown());
    }
    EXPECT_TRUE(inventory->storeContexts.empty());
}

TEST_F(PromptDialogTest, TheBonusRollUsedButtonOpensTheStoreAndTheBackKeyOnlyMarksItSeen)
{
    Show(PromptType::BonusRoll, ContextualPrompts::BonusRollUsed());
    Dialog().OnClose();
    EXPECT_EQ(inventory->storeContexts, std::vector<std::string>{"BonusRollStore"});
    EXPECT_EQ(Pref(M::PostBonusRollNUXCompleteKey), 1);

    // Clears the mark left by the button, so that the 1 expected at the end can come only from the
    // back key. The recorded store context stays, which is why the count is still 1 and not 0.
    Prefs().DeleteAll();
    StepSeconds(2);
    Show(PromptType::BonusRoll, ContextualPrompts::BonusRollUsed());
    DomainEvents::Raise(KivoGUI::HardwareBackEvent());
    EXPECT_EQ(inventory->storeContexts.size(), 1u) << "the back key does not open the store";
    EXPECT_EQ(Pref(M::PostBonusRollNUXCompleteKey), 1) << "but marks the prompt seen";
}

TEST_F(PromptDialogTest, APromptWithoutAnIconShowsNoneAfterTheRestartTurnPrompt)
{
    Show(PromptType::Default, ContextualPrompts::RestartTurnReward(2, "DoOver.Token"));
    EXPECT_TRUE(Dialog().ShowIcon());
    Dialog().Dismiss();
    StepSeconds(2);
    // This prompt sets no icon. The dialog is reused, so it must drop the previous icon itself as
    // well as hide it.
    Show(PromptType::Default, ContextualPrompts::RollThreeTimes());
    EXPECT_FALSE(Dialog().ShowIcon());
    EXPECT_FALSE(Dialog().Icon());
}

TEST_F(PromptDialogTest, DataOfAnotherTypeIsTheCallersFault)
{
    // SetData takes an untyped value, so a wrong type shows up at run time. It must throw rather
    // than open an empty dialog.
    EXPECT_THROW(Dialog().SetData(Engine::Value(std::string("not a dialog"))), Engine::BadValueCast);
}

}  // namespace
