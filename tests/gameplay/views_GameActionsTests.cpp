// The action area of the new board: its six button states, the bounce, the
// roll with its payment, and the developer dice.
#include "tests/gameplay/views_BoardScreenFixture.h"

#include "dice/BuildSettings.h"
#include "gameplay/ports/IContextualPrompts.h"

namespace {

using namespace GameplayTest;
using Duvevoze::Zidavo::Common::DoOverStatusModel;

// Tests the view model of the action area against a real board, with inventory, ads, game record
// and submitter set by the test. Some tests roll through the view model, which pays for a bonus
// roll and can refuse; others roll on the board directly to reach a later roll quickly, and then
// tell the view model to look again. What is checked is which button shows, when it bounces, and
// that the inventory and the roll number agree after success, refusal or failure.
class GameActionsTest : public BoardScreenTest {
protected:
    GameActionsViewModel& Actions() { return Find<GameActionsViewModel>(); }
    // Rolls through the view model and lets the dice land each time, so that the next roll does
    // not meet dice still in motion.
    void RollTimes(int times)
    {
        for (int i = 0; i < times; ++i) {
            Actions().Roll();
            StepSeconds(1.0f);  // the dice land
        }
    }
};

// One row of the table: the game's settings, the number of rolls made before looking, and the name
// of the one button property that must be true. Free bonus rolls go into the player's record,
// owned ones into the inventory.
struct StateCase {
    const char* name;
    GameType type;
    int freeBonusRolls;
    int ownedBonusRolls;
    bool video;
    bool tripleReplay;
    int rolls;
    const char* expected;
};

TEST_F(GameActionsTest, ShowsExactlyOneOfSixStates)
{
    // Three rolls are regular and the fourth is the bonus roll, so the rows with 3 and 4 rolls sit
    // where the choice is made. Without a bonus roll, the video decides between the two buy
    // states. The local game has a free roll, an owned roll, a video and a triple replay, and
    // still offers only to play.
    const StateCase cases[] = {
        {"new turn", GameType::PvP, 0, 0, false, false, 0, "ShowRollFull"},
        {"a regular roll left", GameType::PvP, 0, 0, false, false, 2, "ShowRollFull"},
        {"free bonus roll", GameType::PvP, 1, 0, false, false, 3, "ShowBonusRoll"},
        {"owned bonus roll", GameType::PvP, 0, 1, false, false, 3, "ShowBonusRoll"},
        {"nothing owned, a video", GameType::PvP, 0, 0, true, false, 3, "ShowBuyWatch"},
        {"nothing owned, no video", GameType::PvP, 0, 0, false, false, 3, "ShowBuyFull"},
        {"bonus roll used, triple replay", GameType::PvP, 1, 0, false, true, 4, "ShowTripleReplay"},
        {"bonus roll used, nothing more", GameType::PvP, 1, 0, false, false, 4, "ShowPlayFull"},
        {"local game after three rolls", GameType::Local, 1, 1, true, true, 3, "ShowPlayFull"},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        Gameboard& board = MakeBoard(c.type, Dealt);
        record->Player1->GameBonusRollCount = c.freeBonusRolls;
        inventory->owned = {{"BonusRoll", c.ownedBonusRolls + (c.rolls > 3 && !c.freeBonusRolls ? 1 : 0)}};
        ads->video = c.video;
        if (c.tripleReplay) {
            record->Player1->DoOverStatus = RecordModel::Make<DoOverStatusModel>();
            record->Player1->DoOverStatus->NumberAvailable = 1;
            record->Player1->DoOverStatus->NumberRemainingInGame = 1;
        }
        if (!root) BuildScreen();
        // The screen is built once and kept for all rows, so it has to be told that a new board is
        // open before the rolls are made.
        Refresh(GameDataUpdateContext::OpenNewGameboard);
        for (int i = 0; i < c.rolls; ++i) {
            board.TryToRoll(true);
            // Ends each roll by raising the event directly, which spares the test from stepping
            // through the animation.
            DomainEvents::Raise(GameboardEvents::DiceFinishedRollingEvent());
        }
        EXPECT_EQ(Actions().ButtonState(), c.expected);
        // The flags add up as 0 or 1, so a sum of 1 means that no second button shows beside the
        // expected one.
        const int shown = Actions().ShowRollFull + Actions().ShowBonusRoll + Actions().ShowPlayFull +
                          Actions().ShowTripleReplay + Actions().ShowBuyFull + Actions().ShowBuyWatch;
        EXPECT_EQ(shown, 1);
        // Wrapped in a string to compare the text and not the pointers. Only a free bonus roll is
        // labelled FREE; an owned one passes through the same state without this check.
        if (std::string(c.expected) == "ShowBonusRoll" && c.freeBonusRolls) {
            EXPECT_EQ(Actions().BonusRollCost(), "FREE");
        }
        board.Dispose();
    }
}

TEST_F(GameActionsTest, BouncesAtOpeningAndOnTheNextEnableWhenInactive)
{
    MakeBoard(GameType::PvP, Dealt);
    BuildScreen();
    // Listening starts after the screen is built, so the counts hold only what the refreshes and
    // enables below cause.
    Announcements& heard = Listen(Actions());
    Refresh(GameDataUpdateContext::OpenNewGameboard);
    EXPECT_EQ(heard.Count(heard.triggers, "Bounce"), 1);
    EXPECT_EQ(heard.Count(heard.triggers, "Normal"), 1);

    Actions().GetGameObject().SetActive(false);
    Refresh(GameDataUpdateContext::OpenNewGameboard);
    EXPECT_EQ(heard.Count(heard.triggers, "Bounce"), 1) << "an inactive view only remembers the bounce";
    EXPECT_TRUE(Actions().BounceIsPending());
    Actions().GetGameObject().SetActive(true);
    // The total of 2 is the bounce from the first opening plus the remembered one, played now that
    // the view is enabled.
    EXPECT_EQ(heard.Count(heard.triggers, "Bounce"), 2);
    EXPECT_FALSE(Actions().BounceIsPending());

    // After the first roll of the turn nothing bounces.
    Actions().Roll();
    EXPECT_EQ(heard.Count(heard.triggers, "Bounce"), 2);
}

TEST_F(GameActionsTest, AHiddenBoardIgnoresInventoryChanges)
{
    Gameboard& board = MakeBoard(GameType::PvP, Dealt);
    BuildScreen();
    Refresh(GameDataUpdateContext::OpenNewGameboard);
    for (int i = 0; i < 3; ++i) board.TryToRoll(true);
    // The rolls went straight to the board, so the view model is asked by hand to work out its
    // state.
    Actions().OnChangeState();
    ASSERT_EQ(Actions().ButtonState(), "ShowBuyFull");
    // The stock changes without an announcement. The button can only move when the event raised
    // below is acted on.
    inventory->owned["BonusRoll"] = 2;

    Actions().SetIsVisible(false);
    DomainEvents::Raise(InventoryItemUpdatedEvent());
    EXPECT_EQ(Actions().ButtonState(), "ShowBuyFull");
    Actions().SetIsVisible(true);
    // The event is raised a second time because the one sent while hidden was ignored.
    DomainEvents::Raise(InventoryItemUpdatedEvent());
    EXPECT_EQ(Actions().ButtonState(), "ShowBonusRoll");
}

// The roll pays first: a debit that the inventory refuses means no roll.
TEST_F(GameActionsTest, ARefusedPaymentMeansNoRoll)
{
    Gameboard& board = MakeBoard(GameType::PvP, Dealt);
    BuildScreen();
    // Uses up the three regular rolls, so that the next one must be paid for.
    for (int i = 0; i < 3; ++i) board.TryToRoll(true);
    inventory->owned["BonusRoll"] = 1;
    inventory->refuseDebits = true;
    Actions().Roll();
    EXPECT_EQ(board.CurrentRollSequence(), 3) << "not rolled";
    // The debit was tried once and refused. The stock of 1 and the roll number 3 show that neither
    // side went ahead alone.
    EXPECT_EQ(inventory->adjustments, 1);
    EXPECT_EQ(inventory->owned["BonusRoll"], 1);

    inventory->refuseDebits = false;
    Actions().Roll();
    EXPECT_EQ(board.CurrentRollSequence(), 4);
    EXPECT_EQ(inventory->owned["BonusRoll"], 0) << "paid once";
}

TEST_F(GameActionsTest, WithoutTheCommodityThePaidRollIsNotRolled)
{
    Gameboard& board = MakeBoard(GameType::PvP, Dealt);
    BuildScreen();
    for (int i = 0; i < 3; ++i) board.TryToRoll(true);
    Actions().Roll();
    EXPECT_EQ(board.CurrentRollSequence(), 3);
    // With nothing owned, the inventory is not even asked for a debit, unlike the refused payment,
    // which counts one attempt.
    EXPECT_EQ(inventory->adjustments, 0);
}

// A triple replay is played through its own button, never as a fifth roll.
TEST_F(GameActionsTest, TheTripleReplayIsNoFifthRoll)
{
    Gameboard& board = MakeBoard(GameType::PvP, Dealt);
    record->Player1->GameBonusRollCount = 1;
    record->Player1->DoOverStatus = RecordModel::Make<DoOverStatusModel>();
    record->Player1->DoOverStatus->NumberAvailable = 1;
    record->Player1->DoOverStatus->NumberRemainingInGame = 1;
    BuildScreen();
    // Three regular rolls and the free bonus roll, after which only the triple replay is left.
    RollTimes(4);
    ASSERT_EQ(board.CurrentRollSequence(), 4);
    ASSERT_TRUE(board.IsTripleReplayAvailable());
    EXPECT_FALSE(Actions().CanRoll());
    // Called although CanRoll is false, to show that Roll itself refuses and does not rely on the
    // button being hidden.
    Actions().Roll();
    EXPECT_EQ(board.CurrentRollSequence(), 4);
    Actions().TriplePlay();
    EXPECT_EQ(submitter->tripleReplays, 1);
}

TEST_F(GameActionsTest, AllHeldIsRefusedWithAnAlert)
{
    Gameboard& board = MakeBoard(GameType::PvP, Dealt);
    BuildScreen();
    RollTimes(1);
    for (int i = 0; i < 5; ++i) board.ToggleDieHeld(i);
    std::vector<std::string> alerts;
    auto onAlert = DomainEvents::Subscribe<AlertEvent>([&](const AlertEvent& a) { alerts.push_back(a.Message); });
    Actions().Roll();
    EXPECT_EQ(alerts, std::vector<std::string>{"You cannot roll with all dice selected!"});
    // The number stays at the one roll made before the dice were held, so the alert comes in place
    // of a roll.
    EXPECT_EQ(board.CurrentRollSequence(), 1);
}

TEST_F(GameActionsTest, CustomRollNeedsFiveDigitsFromOneToSix)
{
    if constexpr (Dice::BuildSettings::ReleaseBuild) GTEST_SKIP() << "developer dice are not built into release builds";
    Gameboard& board = MakeBoard(GameType::PvP, Dealt);
    BuildScreen();
    // Too short, a letter among the digits, digits outside the range (7 and 0), and at last a
    // valid text. Only the last one arms the dice.
    const std::pair<const char*, bool> cases[] = {{"1234", false}, {"12a45", false}, {"12705", false}, {"12345", true}};
    for (const auto& [text, arms] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Actions().CustomizedRoll(text), arms);
    }
    EXPECT_TRUE(Warned("Please provide 5 numbers ranging from 1 to 6 (no spaces)"));
    // The next roll shows the typed digits instead of the dealt ones, and the submitter's
    // validation is off from then on.
    board.TryToRoll(true);
    EXPECT_EQ(board.CurrentRoll()->Values(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(submitter->validationDisabled);
}

TEST_F(GameActionsTest, TheDeveloperDiceCommandsExistOnlyOutsideReleaseBuilds)
{
    MakeBoard(GameType::PvP, Dealt);
    BuildScreen();
    std::vector<std::string> names;
    for (const auto& command : Actions().Commands()) names.push_back(command.Name);
    // The whole list is compared, so a command added, removed or moved outside release builds
    // fails here too.
    if constexpr (Dice::BuildSettings::ReleaseBuild)
        EXPECT_TRUE(names.empty());
    else
        EXPECT_EQ(names, (std::vector<std::string>{"vuzezuv", "custom_vuzezuv", "custom_roll"}));
}

// A bonus roll paid for and then not rolled is given back: a prompt stopped
// the roll, or the dealt dice ran out.
TEST_F(GameActionsTest, ABonusRollPaidForAndNotRolledIsGivenBack)
{
    class StoppingPrompts final : public IContextualPrompts {
    public:
        // Answering true stops the roll; the other two prompts stay out of the way.
        bool CheckForRollingWithoutHoldingDice() override { return true; }
        bool CheckForSubmitTurnContextualPrompts() override { return false; }
        bool ShouldShowScoreTipsPrompt() const override { return false; }
    };
    struct Case {
        const char* name;
        bool prompt;
        std::vector<int> dealt;  // fifteen faces: nothing for a fourth roll of five
    };
    for (const Case& c : {Case{"a prompt stops it", true, Dealt}, Case{"the dealt dice ran out", false,
                                                                      std::vector<int>(Dealt.begin(), Dealt.begin() + 15)}}) {
        SCOPED_TRACE(c.name);
        Gameboard& board = MakeBoard(GameType::PvP, c.dealt);
        if (!root) BuildScreen();
        Refresh(GameDataUpdateContext::OpenNewGameboard);
        for (int i = 0; i < 3; ++i) board.TryToRoll(true);
        // Two are owned, so the path of the stock is 2, then 1 when paid, then 2 when given back.
        // A missing refund would leave 1.
        inventory->owned["BonusRoll"] = 2;
        auto prompts = std::make_shared<StoppingPrompts>();
        if (c.prompt) CommonServiceFactory::Register<IContextualPrompts>(prompts);
        if (c.prompt) {
            Actions().Roll();
        } else {
            // The error leaves Roll and reaches the caller, and still the payment must be returned
            // and the rolling flag cleared, as the checks below show for both cases.
            EXPECT_THROW(Actions().Roll(), DealtDiceExhaustedError);
        }
        // Removed before the next case, whose roll has to get past the prompts to reach the
        // missing dice.
        if (c.prompt) CommonServiceFactory::Unregister<IContextualPrompts>();
        EXPECT_EQ(board.CurrentRollSequence(), 3) << "not rolled";
        EXPECT_EQ(inventory->owned["BonusRoll"], 2) << "paid and given back";
        EXPECT_FALSE(Actions().IsRolling());
        EXPECT_TRUE(Actions().CanRoll()) << "the bonus roll is still there";
    }
}

}  // namespace
