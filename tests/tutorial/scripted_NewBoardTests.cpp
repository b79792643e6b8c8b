// The tutorial on the new board, run by a one-turn script of the test's own
// (the new board's script is installed by another part of the tutorial).
#include "tests/tutorial/scripted_BoardFixture.h"

#include "engine/ui/RectTransform.h"
#include "gameplay/support/AlertEvent.h"
#include "records/game/LastRollDto.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "tutorial/highlight/HighlighterViewModel.h"
#include "tutorial/scripted/TutorialNewGameboardViewModel.h"

namespace TutorialTest {
namespace {

// One turn of one step: the board's dice dealt, rolls on, the bonus roll offered.
class OneTurnScript final : public INewTutorialScript {
public:
    // Builds the whole script as one turn with one step. Both callbacks must be set on the step
    // before AddSteps, because the braced list copies it.
    TutorialTurns CreateAllTurns(TutorialGameboardViewModel& board, std::function<void()> next) override
    {
        auto turn = std::make_shared<TutorialTurn>(next);
        TutorialStep step;
        // Execute captures this Ref instead of the board reference, so it can test for a board
        // that is gone and do nothing.
        Engine::Ref<TutorialGameboardViewModel> ref(&board);
        step.Execute = [ref] {
            if (!ref) return;
            // Twenty faces are the same five dealt four times: three normal rolls and the bonus
            // roll with nothing held, 4 x 5 = 20. No roll is five of a kind.
            ref->SetPlayerRolledDie({1, 2, 3, 4, 6, 1, 2, 3, 4, 6, 1, 2, 3, 4, 6, 1, 2, 3, 4, 6});
            ref->SetCanRoll(true, true);
            // Both bonus flags are needed for the third roll to end in "BonusRoll"; a used bonus
            // gives "PlayFull" instead.
            ref->SetBonusRollUsed(false);
            ref->SetDisableBonusRolls(false);
            ref->EnableSubmitTurns();
        };
        // Captures the script itself, so the script must outlive the turns it built. onProgress is
        // looked up at call time, which lets a test set it after the board is open.
        step.ProgressTutorial = [this] {
            if (onProgress) onProgress();
        };
        turn->AddSteps({step});
        ++built;
        return {turn};
    }
    // Counts calls to CreateAllTurns, so a test can check that opening the board asked for the
    // turns exactly once.
    int built = 0;
    std::function<void()> onProgress;
};

class TutorialNewBoardTest : public TutorialBoardTest {
protected:
    TutorialNewBoardTest() : TutorialBoardTest(true)
    {
        // Members are constructed before this body runs, so script already exists. Registration
        // has to come before Open, which is when the turns are built.
        CommonServiceFactory::Register<INewTutorialScript>(script);
    }
    // Shown as the entry screen shows it: the tutorial runs from here.
    void OpenRunning()
    {
        Open();
        // Set after Open. The flag changes what the board reports: the subheader stays Default
        // while it is true, and an accepted skip clears it.
        state.running = true;
    }
    // Call only once board points at a new board; the result of the cast is dereferenced directly.
    TutorialNewGameboardViewModel& New() { return *dynamic_cast<TutorialNewGameboardViewModel*>(board); }
    OneTurnScript script;
};

TEST_F(TutorialNewBoardTest, TheRollStateFollowsTheRolls)
{
    OpenRunning();
    EXPECT_EQ(script.built, 1);
    // The first entry is the state before any roll, so the four expected strings stand for zero,
    // one, two and three rolls.
    std::vector<std::string> states{New().RollState()};
    Roll();
    states.push_back(New().RollState());
    Roll();
    states.push_back(New().RollState());
    Roll();
    states.push_back(New().RollState());
    EXPECT_EQ(states, (std::vector<std::string>{"RollFull", "RollPlay", "RollPlay", "BonusRoll"}));
    board->SetBonusRollUsed(true);
    // The state is recomputed explicitly after the flag changes, so the expectations below don't
    // depend on a later frame.
    New().UpdateRollPlayAnimationState(false);
    EXPECT_EQ(New().RollState(), "PlayFull");
    EXPECT_EQ(New().SubheaderState(), SubheaderStateType::Default) << "the tutorial keeps the plain subheader";
    state.running = false;
    board->SetBonusRollUsed(false);
    New().UpdateRollPlayAnimationState(false);
    EXPECT_EQ(New().SubheaderState(), SubheaderStateType::BonusRollInventory);
}

TEST_F(TutorialNewBoardTest, TheUpperBonusProgressReadsItsTextAndTheBonusIsAnnouncedOnce)
{
    int attained = 0;
    DomainEventSubscription onBonus = DomainEvents::Subscribe<GameboardEvents::BonusAttainedEvent>([&](const auto& e) {
        if (e.IsDevicePlayer && e.IsTutorial) ++attained;
    });
    OpenRunning();
    // Thirteen boxes, with -1 for an open one. Open boxes must not enter the sum: 24 + 18 gives
    // 42, although the four other upper boxes hold -1.
    std::vector<int> card(13, -1);
    card[5] = 24;
    card[4] = 18;
    board->SetPlayerGameboard(card);
    EXPECT_EQ(New().UpperBonusProgressText().value_or(""), "42/63");
    EXPECT_DOUBLE_EQ(New().UpperBonusProgress(), 42.0 / 63.0);
    // Lifts the upper section to 24 + 18 + 16 + 9 = 67, past the 63 needed. From then on the
    // progress text is empty instead of reading "67/63".
    card[3] = 16;
    card[2] = 9;
    board->SetPlayerGameboard(card);
    Roll();
    Tap(RollCategory::Chance);
    Play();
    EXPECT_FALSE(New().UpperBonusProgressText());
    EXPECT_EQ(attained, 1);
    // Playing another upper box with the bonus already reached must not raise the event again.
    Roll();
    Tap(RollCategory::Ones);
    Play();
    EXPECT_EQ(attained, 1);
}

TEST_F(TutorialNewBoardTest, TheUpperBonusNumbersAreTheRulesOnesBeforeTheBoardsFirstFrame)
{
    // Shown as the scene comes in: the views read the progress before the
    // board has run a frame.
    root = &BuildTutorialGameboard(world, true);
    // Does by hand the part of the opening this test needs, without running a frame; the game data
    // is created before the card is set.
    board = root->GetComponent<TutorialGameboardViewModel>();
    board->CreateBasicGameData();
    std::vector<int> card(13, -1);
    card[0] = 3;
    card[5] = 18;
    board->SetPlayerGameboard(card);
    EXPECT_EQ(New().UpperScoreNeededForBonus(), 63);
    EXPECT_EQ(New().UpperBonusProgressText().value_or(""), "21/63");
    EXPECT_DOUBLE_EQ(New().UpperBonusProgress(), 21.0 / 63.0);
    EXPECT_EQ(New().OpponentUpperBonusProgressText(), "0/63");
    // The first frame must leave the numbers as they were: 3 + 18 = 21 both before and after it.
    Step();
    EXPECT_EQ(New().UpperBonusProgressText().value_or(""), "21/63");
}

TEST_F(TutorialNewBoardTest, SkipAsksThroughAnAlertAndOnlyItsYesSkips)
{
    // Keeps copies of the events, so their callbacks can still be called after the publishing call
    // has returned.
    std::vector<AlertEvent> alerts;
    DomainEventSubscription onAlert = DomainEvents::Subscribe<AlertEvent>([&](const AlertEvent& a) { alerts.push_back(a); });
    int skipped = 0;
    // The completed event is also raised when the tutorial is played to its end, with Skipped
    // false, so only skips are added up.
    DomainEventSubscription onCompleted = DomainEvents::Subscribe<GameboardEvents::TutorialCompletedEvent>(
        [&](const auto& e) { skipped += e.Skipped ? 1 : 0; });
    OpenRunning();
    board->TrySkip();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(alerts[0].IsConfirm);
    EXPECT_EQ(alerts[0].Message, "Are you sure you want to skip?");
    if (alerts[0].OnDismiss) alerts[0].OnDismiss();  // declined
    EXPECT_EQ(skipped, 0);
    EXPECT_TRUE(state.running);
    alerts[0].OnAccept();
    EXPECT_EQ(skipped, 1);
    EXPECT_FALSE(state.running);
}

TEST_F(TutorialNewBoardTest, TheShadesAroundOneBoxHighlightItThroughTheHighlighter)
{
    auto& object = world.CreateObject("Highlighter");
    object.AddComponent<Engine::UI::RectTransform>();
    auto& highlighter = object.AddComponent<HighlighterViewModel>();
    // Gives the highlighter a frame in the world before the board opens.
    Step();
    OpenRunning();
    board->SetUpperShadeRollCategory(RollCategory::Sixes);
    EXPECT_EQ(highlighter.CurrentTarget(), nullptr) << "one panel alone lights nothing";
    board->SetLowerShadeRollCategory(RollCategory::Sixes);
    // The target appears only when both panels name the same box, and it is that cell's own
    // RectTransform.
    EXPECT_EQ(highlighter.CurrentTarget(), Cell(RollCategory::Sixes)->GetGameObject().GetComponent<Engine::UI::RectTransform>());
    board->ClearShades();
    EXPECT_EQ(highlighter.CurrentTarget(), nullptr);
}


// The new board runs no hide callback after a roll; the legacy board runs it
// once.
class TutorialHideCallbackTest : public TutorialBoardTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter picks the board: true for the new one, false for the legacy one. The script is
    // registered in both cases.
    TutorialHideCallbackTest() : TutorialBoardTest(GetParam()) { CommonServiceFactory::Register<INewTutorialScript>(script); }
    OneTurnScript script;
};

TEST_P(TutorialHideCallbackTest, OnlyTheLegacyBoardRunsItAfterARoll)
{
    const bool newBoard = GetParam();
    Open();
    // The one-turn script deals the dice at once; the legacy script rolls after its first Next.
    if (!newBoard) Next();
    int runs = 0;
    // Installed after the legacy board's Next, so only the rolls below are counted. Two rolls tell
    // a callback that runs once from one that runs on every roll.
    board->SetHideAction([&] { ++runs; });
    Roll();
    Roll();
    EXPECT_EQ(runs, newBoard ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Boards, TutorialHideCallbackTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "newBoard" : "legacyBoard"; });

TEST_F(TutorialNewBoardTest, TheOpponentsLastTurnReadsItsPointsAndBoxOrWhatTheGameSays)
{
    OpenRunning();
    // A reference to the live game record: the edits to it below are seen by the next
    // LastOpponentTurnPlayed call.
    auto& game = *board->GetGame();
    EXPECT_EQ(New().LastOpponentTurnPlayed().value_or(""), "No turns have been made");
    game.LastMove = std::string("played");
    EXPECT_FALSE(New().LastOpponentTurnPlayed()) << "no last roll of the opponent yet";
    auto roll = RecordModel::Make<Duvevoze::Zidavo::Common::LastRollDto>();
    roll->Category = RollCategory::Sixes;
    roll->Points = 18;
    roll->Varo = RecordModel::MakeArray<int32_t>();
    roll->Varo->assign({6, 6, 6, 1, 2});
    std::vector<std::string> announced;
    // Subscribed before the roll is set; the exact one-element match below also fails on a
    // duplicate notification.
    Engine::Subscription onChange = board->ListenOnPropertyChanged("LastOpponentTurnPlayed", [&](auto, const Engine::Value& v) {
        announced.push_back(v.ToString());
    });
    board->SetOpponentLastRoll(roll);
    EXPECT_EQ(New().LastOpponentTurnPlayed().value_or(""), "Lady Tumblewick played 18, Sixes");
    EXPECT_EQ(announced, std::vector<std::string>{"Lady Tumblewick played 18, Sixes"});
    // The opponent's roll is still set here, so this shows that a resignation takes precedence
    // over the last turn's text.
    game.Status = Duvevoze::Common::GameStatus::Resigned;
    EXPECT_EQ(New().LastOpponentTurnPlayed().value_or(""), "Lady Tumblewick resigned!");
    game.LastMove = std::string();
    game.Status = Duvevoze::Common::GameStatus::Searching;
    EXPECT_EQ(New().LastOpponentTurnPlayed().value_or(""), "Currently finding you an opponent");
}

// The step hears of the played turn after the bonus was announced.
TEST_F(TutorialNewBoardTest, APlayedTurnAnnouncesTheBonusBeforeTheScriptMovesOn)
{
    std::vector<std::string> order;
    DomainEventSubscription onBonus = DomainEvents::Subscribe<GameboardEvents::BonusAttainedEvent>([&](const auto& e) {
        if (e.IsDevicePlayer) order.push_back("bonus");
    });
    OpenRunning();
    std::vector<int> card(13, -1);
    // The upper boxes sum to 24 + 20 + 16 + 9 = 69, so the bonus is due, while Chance stays open
    // for the play.
    card[5] = 24;
    card[4] = 20;
    card[3] = 16;
    card[2] = 9;
    board->SetPlayerGameboard(card);
    Roll();
    // Set after the roll, so progress reported earlier is not recorded and the list holds only
    // what the play causes.
    script.onProgress = [&] { order.push_back("progress"); };
    Tap(RollCategory::Chance);
    Play();
    EXPECT_EQ(order, (std::vector<std::string>{"bonus", "progress"}));
}

// Dimming the whole card shows the shade area; a lit box or a clear hides it.
TEST_F(TutorialNewBoardTest, TheShadeAreaShowsOnlyWhileTheWholeCardIsDimmed)
{
    OpenRunning();
    ASSERT_TRUE(board->_totalShadeArea);
    Engine::GameObject& area = board->_totalShadeArea->GetGameObject();
    EXPECT_FALSE(area.ActiveSelf());
    board->ShadeEntireBoard();
    EXPECT_TRUE(area.ActiveSelf());
    EXPECT_TRUE(board->IsBoardShaded());
    // A single panel is enough to hide the area, though it takes both panels to light a box.
    board->SetUpperShadeRollCategory(RollCategory::Fives);
    EXPECT_FALSE(area.ActiveSelf());
    board->ShadeEntireBoard();
    board->ClearShades();
    EXPECT_FALSE(area.ActiveSelf());
    EXPECT_FALSE(board->IsBoardShaded());
    // Lower panel first this time, the reverse of the highlighter test: the order of the two calls
    // doesn't matter.
    board->SetLowerShadeRollCategory(RollCategory::Fives);
    board->SetUpperShadeRollCategory(RollCategory::Fives);
    EXPECT_EQ(board->HighlightedCategory(), RollCategory::Fives);
    // Boxes are numbered 0 to 12, so 13 is the first value past the end and must give null.
    EXPECT_EQ(board->GetLayoutRectOfScoreCell(static_cast<RollCategory>(13)), nullptr);
}

TEST_F(TutorialNewBoardTest, TheNewBoardsViewsFindTheirMembersByName)
{
    OpenRunning();
    const auto& type = board->GetType();
    // These names are looked up as strings at run time, so renaming a member fails here and not in
    // the compiler.
    for (const char* name : {"BonusRollInventory", "GetMoreLabel", "GameboardIsPlayerTurn", "TreeClimbImage", "AvatarInfo",
                             "SubheaderBackgroundColor", "RollState", "SubheaderState", "BonusRollCost", "LastOpponentTurnPlayed"})
        EXPECT_NE(type.FindProperty(name), nullptr) << name;
    for (const char* name : {"UpdateRollState", "LogRollState", "Dismiss", "OpenUpperBonusTip", "CloseAllTooltips"})
        EXPECT_NE(type.FindMethod(name), nullptr) << name;
    // rfind with position 0 can match only at the very start, so this checks that the text begins
    // with 0, whatever follows it.
    EXPECT_EQ(type.FindProperty("BonusRollInventory")->Get(*board).ToString().rfind('0', 0), 0u) << "no inventory: none held";
    // The nearest view model with the name, from the board's own object up.
    EXPECT_EQ(type.FindProperty("GameboardIsPlayerTurn")->Get(*board).As<bool>(), board->IsPlayerTurn());
}

}  // namespace
}  // namespace TutorialTest
