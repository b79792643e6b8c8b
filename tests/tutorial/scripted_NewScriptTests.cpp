// The new board's tutorial script played on the board's own operations with
// a seeded random source: the five guided turns with their dice, boxes and
// totals, the hold check, the taps the steps refuse, the free play with its
// upper-section hint and its end, the last turn with the bonus roll, the
// result, and the board's scene loaded again mid-script.
#include "tests/tutorial/scripted_NewScriptFixture.h"

#include "records/game/LastRollDto.h"
#include "tutorial/scripted/TutorialCreation.h"

namespace TutorialTest {
namespace {

constexpr const char* HoldHint = "Tap the dice to hold them between rolls.";

TEST_F(NewScriptTest, TheScriptIsSevenTurnsOfTheListedStepCounts)
{
    Open();
    ASSERT_EQ(Flow().Turns().size(), 7u);
    std::vector<size_t> counts;
    for (size_t i = 0; i < Flow().Turns().size(); ++i) {
        counts.push_back(Flow().Turns()[i]->Steps().size());
        EXPECT_EQ(Flow().Turns()[i]->TurnIndex(), static_cast<int>(i));
    }
    EXPECT_EQ(counts, (std::vector<size_t>{7, 5, 5, 5, 4, 1, 6}));
    EXPECT_EQ(&Flow().Turns(), &Flow().Turns());
    EXPECT_EQ(NewTutorialCreation::Board(), board);
    EXPECT_EQ(board->CurrentTutorialMessage(), "The goal of the game is to score more points than your opponent!");
    EXPECT_TRUE(board->ShowNext());
    EXPECT_TRUE(board->IsBouncing(FooterButtons::NEXT));
    EXPECT_TRUE(board->ShowScoreArrows());
    EXPECT_TRUE(board->IsBoardShaded());
}

TEST_F(NewScriptTest, TheGuidedTurnsDealTheScriptedDiceAndReachTheScriptedTotals)
{
    struct TurnCase {
        int turn;
        std::vector<int> dealt;
        std::vector<std::vector<int>> rolls;
        RollCategory box;
        int points;
        int mine;
        int theirs;
    };
    const TurnCase cases[] = {
        {1, {6, 6, 6, 6, 1, 1, 1, 1, 1, 1, 1}, {{6, 6, 6, 6, 1}}, RollCategory::Sixes, 24, 24, 18},
        {2, {5, 5, 3, 1, 2, 4, 3, 5, 5, 1, 1}, {{5, 5, 3, 1, 2}, {5, 5, 4, 3, 5}, {5, 5, 5, 1, 5}}, RollCategory::Fives, 20, 44, 48},
        {3, {5, 1, 2, 5, 3, 5, 4, 1, 5, 6, 1}, {{5, 1, 2, 5, 3}, {5, 5, 4, 5, 1}, {5, 5, 5, 5, 6}}, RollCategory::FourOfAKind, 26, 70, 88},
        {4, {1, 2, 3, 1, 3, 4, 3, 5, 1, 1, 1}, {{1, 2, 3, 1, 3}, {1, 2, 3, 4, 3}, {1, 2, 3, 4, 5}}, RollCategory::LargeStraight, 40, 110, 138},
        {5, {4, 4, 1, 2, 4, 3, 4, 4, 1, 1, 1}, {{4, 4, 1, 2, 4}, {4, 4, 3, 4, 4}, {4, 4, 4, 4, 4}}, RollCategory::Vuzezuv, 50, 160, 163},
    };
    Open();
    for (const TurnCase& c : cases) {
        SCOPED_TRACE("turn " + std::to_string(c.turn));
        ASSERT_EQ(TurnIndex(), c.turn - 1);
        std::vector<int> dealt;
        EXPECT_EQ(PlayNewGuidedTurn(c.turn, &dealt), c.rolls);
        EXPECT_EQ(dealt, c.dealt);
        EXPECT_EQ(Cell1(c.box), c.points);
        EXPECT_EQ(MyTotal(), c.mine);
        // The fifth turn's opponent move is added when the free play starts.
        EXPECT_EQ(TheirTotal(), c.theirs);
        EXPECT_EQ(board->TotalPlayerScore(), c.mine);
    }
    EXPECT_EQ(TurnIndex(), 5);
    EXPECT_EQ(TurnCount(), 5);

    std::vector<std::pair<int, int>> expected;
    const int stepCounts[] = {7, 5, 5, 5, 4};
    for (int turn = 1; turn <= 5; ++turn)
        for (int sub = 1; sub <= stepCounts[turn - 1]; ++sub) expected.emplace_back(turn, sub);
    EXPECT_EQ(steps, expected);
}

TEST_F(NewScriptTest, TurnOneHasASingleRoll)
{
    Open();
    Next();
    Next();
    Roll();
    EXPECT_EQ(Values(), (std::vector<int>{6, 6, 6, 6, 1}));
    EXPECT_EQ(StepIndex(), 3);
    EXPECT_EQ(board->RollSequence(), 3) << "the turn's rolling is over";
    board->Roll();
    StepSeconds(0.25f);
    EXPECT_EQ(Values(), (std::vector<int>{6, 6, 6, 6, 1}));
    EXPECT_EQ(StepIndex(), 3);
    Tap(RollCategory::Sixes);
    EXPECT_TRUE(TipCell(RollCategory::Sixes).HasPendingScore());
    EXPECT_EQ(TipCell(RollCategory::Sixes).DevicePlayerScore(), 24);
}

// Plays up to the first hold step of the turn: turn 3 begins with every
// message flag off, turn 4's hold step with the header and its message on.
TEST_F(NewScriptTest, ARollWithoutTheRequiredDiceShowsTheHintForFourSecondsAndPutsEveryFlagBack)
{
    struct HintCase {
        int turn;
        std::vector<int> held;     // held before the refused roll
        std::vector<int> missing;  // die positions with an arrow
        std::vector<int> rest;     // held next
    };
    const HintCase cases[] = {{3, {1}, {4}, {4}}, {4, {2}, {1, 3}, {1, 3}}};
    for (const HintCase& c : cases) {
        SCOPED_TRACE("turn " + std::to_string(c.turn));
        if (c.turn == 3) {
            Open();
            PlayNewGuidedTurn(1);
            PlayNewGuidedTurn(2);
        }
        ASSERT_EQ(TurnIndex(), c.turn - 1);
        Roll();  // roll 1; the hold step is current
        ASSERT_EQ(StepIndex(), 1);
        const std::vector<int> faces = Values();
        const std::string before = board->CurrentTutorialMessage();
        const bool header = board->ShowHeader(), message = board->ShowTutorialMessage(),
                   card = board->ShowTutorialMessageGameboard();
        EXPECT_EQ(header, c.turn == 4);
        EXPECT_EQ(message, c.turn == 4);
        EXPECT_FALSE(card);
        for (int slot : c.held) board->ToggleDieHeld(slot - 1);
        Roll();
        EXPECT_EQ(Values(), faces) << "the roll was refused";
        EXPECT_EQ(StepIndex(), 1);
        for (int slot = 1; slot <= 5; ++slot)
            EXPECT_EQ(board->ShowDieArrow(slot), std::count(c.missing.begin(), c.missing.end(), slot) == 1) << slot;
        EXPECT_EQ(board->CurrentTutorialMessage(), HoldHint);
        EXPECT_TRUE(board->ShowHeader());
        EXPECT_TRUE(board->ShowTutorialMessage());
        EXPECT_FALSE(board->ShowOpponentsRoll());
        // A second refusal while the hint shows keeps what the first replaced.
        Roll();
        StepSeconds(3.5f);
        EXPECT_EQ(board->CurrentTutorialMessage(), HoldHint);
        StepSeconds(0.6f);
        EXPECT_EQ(board->CurrentTutorialMessage(), before);
        EXPECT_EQ(board->ShowHeader(), header);
        EXPECT_EQ(board->ShowTutorialMessage(), message);
        EXPECT_EQ(board->ShowTutorialMessageGameboard(), card);
        for (int slot = 1; slot <= 5; ++slot) EXPECT_FALSE(board->ShowDieArrow(slot)) << slot;
        StepSeconds(4.0f);
        EXPECT_EQ(board->CurrentTutorialMessage(), before) << "a later restore brought the hint back";
        EXPECT_EQ(board->ShowHeader(), header);

        // Refused again, then rolled with the dice held within the 4 s: the restore runs at once.
        Roll();
        EXPECT_EQ(board->CurrentTutorialMessage(), HoldHint);
        for (int slot : c.rest) board->ToggleDieHeld(slot - 1);
        Roll();
        EXPECT_EQ(StepIndex(), 2);
        if (c.turn == 3) {
            EXPECT_EQ(board->CurrentTutorialMessage(), before);
        }
        EXPECT_NE(board->CurrentTutorialMessage(), HoldHint);
        EXPECT_EQ(board->ShowHeader(), header);
        // Finish the turn as the script leads.
        const std::vector<int> last = c.turn == 3 ? std::vector<int>{2} : std::vector<int>{4};
        for (int slot : last) board->ToggleDieHeld(slot - 1);
        Roll();
        ASSERT_EQ(StepIndex(), 3) << ::testing::PrintToString(Values()) << " held " << ::testing::PrintToString(board->HeldDice());
        Tap(c.turn == 3 ? RollCategory::FourOfAKind : RollCategory::LargeStraight);
        Submit();
        StepSeconds(c.turn == 3 ? 3.6f : 1.6f);
    }
}

TEST_F(NewScriptTest, HoldingTheRequiredDiceBouncesRollAndReleasingOneStopsIt)
{
    Open();
    PlayNewGuidedTurn(1);
    Roll();
    ASSERT_EQ(StepIndex(), 1);
    EXPECT_FALSE(board->IsBouncing(FooterButtons::ROLL));
    board->ToggleDieHeld(2);  // die 3 is locked
    EXPECT_EQ(board->HeldDice()[2], 0);
    Hold({1});
    EXPECT_FALSE(board->IsBouncing(FooterButtons::ROLL));
    Hold({2});
    EXPECT_TRUE(board->IsBouncing(FooterButtons::ROLL));
    Hold({2});
    EXPECT_FALSE(board->IsBouncing(FooterButtons::ROLL));
    Roll();
    EXPECT_EQ(board->CurrentTutorialMessage(), HoldHint);
    EXPECT_TRUE(board->ShowDieArrow(2));
    EXPECT_FALSE(board->ShowDieArrow(1));
}

TEST_F(NewScriptTest, LockedAndOtherBoxesChangeNothingExceptTurnFoursHint)
{
    Open();
    Next();
    Next();
    Roll();
    // Turn 1: Ones is locked, the step wants Sixes.
    const std::string message = board->CurrentTutorialMessage();
    Tap(RollCategory::Ones);
    EXPECT_EQ(StepIndex(), 3);
    EXPECT_EQ(board->CurrentTutorialMessage(), message);
    EXPECT_FALSE(TipCell(RollCategory::Ones).HasPendingScore());
    EXPECT_FALSE(TipCell(RollCategory::Ones).IsTooltipVisible());
    EXPECT_TRUE(board->SubmitTurnsDisabled());
    // Sixes twice: one step on, the second tap only closes its tip.
    Tap(RollCategory::Sixes);
    EXPECT_EQ(StepIndex(), 4);
    Tap(RollCategory::Sixes);
    EXPECT_EQ(StepIndex(), 4);
    EXPECT_FALSE(TipCell(RollCategory::Sixes).IsTooltipVisible());
    EXPECT_FALSE(TipCell(RollCategory::Sixes).HasPendingScore());
    Tap(RollCategory::Sixes);
    Submit();
    // The 1.5 s after the opponent's first move: Next is off.
    Next();
    for (float t = 0; t < 1.4f; t += 0.2f) {
        EXPECT_TRUE(board->DisableNext()) << t;
        StepSeconds(0.2f);
    }
    StepSeconds(0.2f);
    Next();
    StepSeconds(1.1f);

    // Turn 2: the opponent's step keeps Next off for its first 2 s.
    Roll();
    Hold({1, 2});
    Roll();
    Hold({5});
    Roll();
    Tap(RollCategory::Chance);
    EXPECT_FALSE(TipCell(RollCategory::Chance).HasPendingScore());
    EXPECT_TRUE(board->SubmitTurnsDisabled());
    Tap(RollCategory::Fives);
    Submit();
    StepSeconds(1.6f);
    ASSERT_EQ(StepIndex(), 4);
    for (float t = 0; t < 1.8f; t += 0.2f) {
        EXPECT_TRUE(board->DisableNext()) << t;
        StepSeconds(0.2f);
    }
    StepSeconds(0.3f);
    EXPECT_FALSE(board->DisableNext());
    Next();

    PlayNewGuidedTurn(3);
    // Turn 4: another box shows the hint and leaves Play off.
    Roll();
    Hold({1, 2, 3});
    Roll();
    Hold({4});
    Roll();
    Tap(RollCategory::Chance);
    EXPECT_EQ(board->CurrentTutorialMessage(), "Choose a box before tapping Submit.");
    EXPECT_TRUE(board->SubmitTurnsDisabled());
    EXPECT_EQ(StepIndex(), 3);
    Tap(RollCategory::LargeStraight);
    EXPECT_FALSE(board->SubmitTurnsDisabled());
    Submit();
    StepSeconds(1.6f);
    // Turn 5: a locked box before the pick changes nothing.
    Roll();
    Hold({1, 2, 5});
    Roll();
    Hold({4});
    Roll();
    Tap(RollCategory::Threes);
    EXPECT_TRUE(board->SubmitTurnsDisabled());
    EXPECT_EQ(StepIndex(), 3);
    EXPECT_FALSE(TipCell(RollCategory::Threes).HasPendingScore());
}

// Plays into the free play, sets the upper section, plays one turn into Chance
// and reads when the opponent's timed actions come.
struct UpperHintCase {
    int upper;
    bool shown;
};

class FreePlayHintTest : public NewScriptTest, public ::testing::WithParamInterface<UpperHintCase> {};

TEST_P(FreePlayHintTest, TheUpperHintShowsFromFiftyToSixtyOneOnceAndShiftsTheOpponentByFourSeconds)
{
    const UpperHintCase c = GetParam();
    Open();
    for (int turn = 1; turn <= 5; ++turn) PlayNewGuidedTurn(turn);
    ASSERT_EQ(TurnIndex(), 5);
    EXPECT_EQ(TheirTotal(), 163);
    // Sixes 24 and Fives 20 are in: Threes makes up the rest.
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE("free turn " + std::to_string(turn));
        for (int frame = 0; frame < 60 * 12 && !board->CanRoll(); ++frame) Step();
        Roll();
        board->SetPlayerGameboardScore(RollCategory::Threes, c.upper - 44);
        board->SetCurrentTutorialMessage("");
        Tap(turn == 0 ? RollCategory::Chance : RollCategory::FullHouse);
        Submit();
        const float w = c.shown && turn == 0 ? 4.0f : 0.0f;
        const bool hint = board->CurrentTutorialMessage().find("Upper Section points!") != std::string::npos &&
                          board->ShowHeader();
        EXPECT_EQ(hint, c.shown && turn == 0) << board->CurrentTutorialMessage();
        if (hint) {
            EXPECT_NE(board->CurrentTutorialMessage().find("You have " + std::to_string(c.upper) + " Upper"), std::string::npos);
        }
        StepSeconds(w + 0.1f);
        EXPECT_TRUE(board->WaitingForDMSTurn());
        EXPECT_FALSE(board->CanRoll());
        StepSeconds(1.0f);
        EXPECT_FALSE(board->WaitingForDMSTurn());
        EXPECT_TRUE(board->ShowOpponentsRoll());
        EXPECT_FALSE(board->CanRoll());
        StepSeconds(2.8f);
        EXPECT_FALSE(board->CanRoll());
        StepSeconds(0.2f);
        EXPECT_TRUE(board->CanRoll());
        EXPECT_FALSE(board->ShowOpponentsRoll());
        EXPECT_FALSE(board->SubmitTurnsDisabled());
        EXPECT_EQ(board->HasShownBonusHint, c.shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Uppers, FreePlayHintTest,
                         ::testing::Values(UpperHintCase{49, false}, UpperHintCase{50, true}, UpperHintCase{61, true},
                                           UpperHintCase{62, false}, UpperHintCase{63, false}));

TEST_F(NewScriptTest, TheFreePlayGoesOnAtElevenAndEndsAtTwelveOrMore)
{
    Open();
    for (int turn = 1; turn <= 5; ++turn) PlayNewGuidedTurn(turn);
    // Count 11: the antepenultimate move, and the step again.
    board->SetPlayerTurnCount(10);
    const int before = TheirTotal();
    PlayNewFreeTurn(RollCategory::Ones);
    EXPECT_EQ(TurnCount(), 11);
    EXPECT_EQ(TurnIndex(), 5);
    EXPECT_EQ(steps.back(), std::make_pair(5, 4)) << "the repeated entry raises no step";
    EXPECT_GT(TheirTotal(), before) << "the move was applied";
    EXPECT_TRUE(board->DisableProgressTutorialOnRoll());
    // Past 12 (a count 12 that was skipped): the free play still ends.
    board->SetPlayerTurnCount(13);
    PlayNewFreeTurn(RollCategory::Twos);
    EXPECT_EQ(TurnIndex(), 6);
    EXPECT_EQ(steps.back(), std::make_pair(6, 1));
    EXPECT_FALSE(board->DisableProgressTutorialOnRoll());
    const auto lastRoll = board->GetGame()->Player2->LastRoll;
    ASSERT_TRUE(lastRoll);
    StepSeconds(0.1f);
    // Turn 7 applies the penultimate move at once.
    EXPECT_EQ(board->GetGame()->Player2->State->Cell(static_cast<int>(lastRoll->Category)), lastRoll->Points);
}

TEST_F(NewScriptTest, AFreePlayWithoutTheOpponentsMoveHandsTheRollBackAtOnce)
{
    Open();
    for (int turn = 1; turn <= 4; ++turn) PlayNewGuidedTurn(turn);
    Roll();
    Hold({1, 2, 5});
    Roll();
    Hold({4});
    Roll();
    Tap(RollCategory::Vuzezuv);
    board->GetGame()->Player2->LastRoll = nullptr;
    Submit();
    ASSERT_EQ(TurnIndex(), 5);
    EXPECT_TRUE(board->CanRoll());
    EXPECT_FALSE(board->SubmitTurnsDisabled());
    EXPECT_EQ(TheirTotal(), 138);
    Roll();
    EXPECT_EQ(board->RollSequence(), 0);
}

struct LastTurnCase {
    const char* name;
    RollCategory lastOpen;  // the box the free play leaves
    int shift;              // opponent's score before the last turn's set-up, against the player's
    int face;               // the five of a kind
    int mineAtEnd;          // the final totals the test gives (none: as played)
    int theirsAtEnd;
    GameStatus status;
    bool playerWins;
};

class LastTurnTest : public NewScriptTest, public ::testing::WithParamInterface<LastTurnCase> {};

TEST_P(LastTurnTest, TheBonusRollMakesTheFiveOfAKindAndTheFlowMarksTheResult)
{
    const LastTurnCase c = GetParam();
    Open();
    PlayToTheLastTurn(c.lastOpen);
    ASSERT_EQ(TurnIndex(), 6);
    if (c.lastOpen == RollCategory::Sixes) {
        // Sixes was scored in turn 1: open it again and close the box the free play left.
        board->SetPlayerGameboardScore(RollCategory::Sixes, -1);
        board->SetPlayerGameboardScore(RollCategory::Chance, 20);
    }
    board->GetGame()->Player2->Score = MyTotal() + c.shift;
    const auto rolls = RollTheLastTurn();
    EXPECT_EQ(board->CurrentTutorialMessage(), "Playing an additional 5 of Kind in another box scores 50 bonus points!");
    EXPECT_EQ(StepIndex(), 4);
    EXPECT_EQ(bonusRollText, "So Close! You need a BONUS ROLL! You get a free bonus roll each game.");
    ASSERT_EQ(rolls.size(), 4u);
    const std::vector<int> five(5, c.face);
    for (size_t r = 0; r < 3; ++r) EXPECT_NE(rolls[r], five) << "roll " << r + 1;
    EXPECT_EQ(rolls[0][0], c.face);
    EXPECT_EQ(rolls[3], five);
    const auto dealt = Dealt();
    ASSERT_EQ(dealt.size(), 12u);
    for (size_t i : {0u, 1u, 2u, 6u, 8u, 9u, 10u, 11u}) EXPECT_EQ(dealt[i], c.face) << i;
    if (c.lastOpen != RollCategory::Chance && c.lastOpen != RollCategory::Sixes) {
        for (size_t i : {3u, 4u, 5u, 7u}) EXPECT_NE(dealt[i], c.face) << i;
    }

    const int mine = MyTotal();
    Tap(c.lastOpen);
    const int plain = c.lastOpen == RollCategory::Ones ? 5 : 30;
    EXPECT_EQ(TipCell(c.lastOpen).DevicePlayerScore(), plain);
    Submit();
    EXPECT_EQ(Cell1(c.lastOpen), plain + 50) << "the extra five of a kind";
    if (c.lastOpen != RollCategory::Sixes) { EXPECT_EQ(MyTotal(), mine + plain + 50); }
    StepSeconds(1.6f);
    ASSERT_EQ(StepIndex(), 5);
    bool completed = false;
    int over = 0;
    DomainEventSubscription onCompleted = DomainEvents::Subscribe<GameboardEvents::TutorialCompletedEvent>([&](const GameboardEvents::TutorialCompletedEvent& e) {
        EXPECT_FALSE(completed) << "raised twice";
        completed = !e.Skipped;
    });
    DomainEventSubscription onOver =
        DomainEvents::Subscribe<GameboardEvents::TutorialGameOverEvent>([&](const auto&) { ++over; });
    if (c.mineAtEnd >= 0) {
        board->GetGame()->Player1->Score = c.mineAtEnd;
        board->GetGame()->Player2->Score = c.theirsAtEnd;
    }
    StepSeconds(2.2f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(over, 1);
    const auto game = board->GetGame();
    EXPECT_EQ(game->Status, c.status);
    if (c.status == GameStatus::Won) {
        EXPECT_EQ(game->WinningPlayerId.value_or(0), c.playerWins ? game->Player1->UserId : game->Player2->UserId);
    }
    EXPECT_EQ(steps.back(), std::make_pair(7, 6));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, LastTurnTest,
    ::testing::Values(LastTurnCase{"ones", RollCategory::Ones, 1, 1, 300, 301, GameStatus::Won, false},
                      LastTurnCase{"sixes", RollCategory::Sixes, 0, 6, 250, 250, GameStatus::Tied, false},
                      LastTurnCase{"chance", RollCategory::Chance, -1, 6, -1, 0, GameStatus::Won, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewScriptTest, TheLastTurnsTextSaysLosingOnlyWhenStrictlyBehind)
{
    Open();
    PlayToTheLastTurn(RollCategory::Chance);
    ASSERT_EQ(TurnIndex(), 6);
    StepSeconds(3.0f);
    const std::string losing = "I've got more points! You need a 5 of a Kind bonus in the last box to have a chance to win.";
    // The scores as they stand just before the set-up reads them.
    board->GetGame()->Player1->Score = 200;
    board->GetGame()->Player2->Score = 201;
    StepSeconds(1.2f);
    EXPECT_EQ(board->CurrentTutorialMessage(), losing);
    EXPECT_TRUE(board->ShowTutorialMessageGameboard());
    EXPECT_EQ(board->RollSequence(), -1);
    EXPECT_TRUE(board->CanRoll());
}

TEST_F(NewScriptTest, TheLastTurnsTextIsTheCloseOneOnEqualScores)
{
    Open();
    PlayToTheLastTurn(RollCategory::Chance);
    StepSeconds(3.0f);
    board->GetGame()->Player1->Score = 201;
    board->GetGame()->Player2->Score = 201;
    StepSeconds(1.2f);
    EXPECT_EQ(board->CurrentTutorialMessage(), "It's a close game! Playing a 5 of a Kind bonus in the last box could help.");
}

// A last turn whose opponent's move has gone (a game record without it)
// applies nothing and still ends the game.
TEST_F(NewScriptTest, ALastTurnWithoutTheOpponentsMoveEndsTheGameAllTheSame)
{
    Open();
    PlayToTheLastTurn(RollCategory::Chance);
    ASSERT_EQ(TurnIndex(), 6);
    RollTheLastTurn();
    ASSERT_EQ(StepIndex(), 4);
    board->GetGame()->Player2->LastRoll = nullptr;
    const int theirs = TheirTotal();
    int over = 0;
    DomainEventSubscription onOver =
        DomainEvents::Subscribe<GameboardEvents::TutorialGameOverEvent>([&](const auto&) { ++over; });
    Tap(RollCategory::Chance);
    Submit();
    StepSeconds(1.6f);
    EXPECT_EQ(StepIndex(), 5);
    EXPECT_EQ(TheirTotal(), theirs) << "no move to add";
    StepSeconds(2.2f);
    EXPECT_EQ(over, 1);
}

TEST_F(NewScriptTest, ABoardLoadedAgainMidScriptGetsSevenTurnsOfItsOwn)
{
    Open();
    PlayNewGuidedTurn(1);
    Roll();
    // Pending delays of the old board die with it; the new board's scene comes.
    Hold({1});
    Roll();  // refused: the hint's 4 s restore is pending
    world.DestroyImmediate(*root);
    root = nullptr;
    Step();
    EXPECT_EQ(NewTutorialCreation::Board(), nullptr);
    StepSeconds(4.5f);
    Open();
    EXPECT_EQ(NewTutorialCreation::Board(), board);
    ASSERT_EQ(Flow().Turns().size(), 7u);
    EXPECT_EQ(TurnIndex(), 0);
    EXPECT_EQ(StepIndex(), 0);
    EXPECT_EQ(board->CurrentTutorialMessage(), "The goal of the game is to score more points than your opponent!");
    EXPECT_EQ(PlayNewGuidedTurn(1), (std::vector<std::vector<int>>{{6, 6, 6, 6, 1}}));
    EXPECT_EQ(MyTotal(), 24);
    EXPECT_EQ(TheirTotal(), 18);
}

// The legacy board's flow while the new board's script is installed (the
// assembled client): a reloaded legacy board still gets its own turns.
class LegacyBesideTheNewScriptTest : public TutorialBoardTest {
protected:
    LegacyBesideTheNewScriptTest() : TutorialBoardTest(false)
    {
        CommonServiceFactory::Register<INewTutorialScript>(std::make_shared<NewTutorialScript>());
    }
};

TEST_F(LegacyBesideTheNewScriptTest, AReloadedLegacyBoardGetsTheLegacyTurnsBuiltOnIt)
{
    Open();
    EXPECT_EQ(TutorialCreation::Board(), board);
    EXPECT_EQ(NewTutorialCreation::Board(), nullptr);
    world.DestroyImmediate(*root);
    root = nullptr;
    Step();
    Open();
    EXPECT_EQ(TutorialCreation::Board(), board);
    ASSERT_EQ(Flow().Turns().size(), 7u);
    EXPECT_EQ(Flow().Turns()[0]->Steps().size(), TutorialCreation::Turns()[0]->Steps().size());
    EXPECT_EQ(Flow().Turns()[0], TutorialCreation::Turns()[0]);
}

}  // namespace
}  // namespace TutorialTest
