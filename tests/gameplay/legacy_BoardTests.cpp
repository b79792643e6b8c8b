/*
 * Exercises the dice board, its score cells, the roll panel and the device player's dice row
 * together through the LegacyBoardTest fixture. A typical test calls Build with a dealt dice
 * sequence and an optional 13-entry score card, presses roll with RollNow, then checks the board,
 * the cells and the logged events. Dealt entries are taken in order by a running index, so the
 * expected faces depend on how many dice were held before. Tests also edit the player state, the
 * game and the fakes in place and expect the next read to see the change. Table tests that build a
 * board for each row call Rebuild first, so that no turn carries over.
 */
#include <gtest/gtest.h>

#include "dice/BuildSettings.h"
#include "gameplay/rules/DefaultRulesService.h"
#include "services/accounts/UserEvents.h"
#include "gameplay/rules/RollData.h"
#include "tests/gameplay/legacy_BoardFixture.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/game/GamePorts.h"
#include "ui/framework/alerts/FrameworkTexts.h"
#include "ui/framework/bindings/scroll/ScrollToMe.h"

namespace GameplayTest {
namespace {

using Duvevoze::Client::Services::DomainEvents;

// Returns count consecutive integers starting at from, so Range(1, 20) gives 1 to 20. A count of
// zero or less gives an empty vector.
std::vector<int> Range(int from, int count)
{
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(from + i);
    return v;
}

// ---- rolling and holding ----

TEST_F(LegacyBoardTest, RollsTakeTheDealtEntriesCountingEachDieOnce)
{
    // Distinct entries: face = 1 + index % 6 for the first six; read the count instead.
    Build(Cycle(20));
    RollNow();
    EXPECT_EQ(Values(), (std::vector<int>{1, 2, 3, 4, 5}));
    // Dice lying on the table after a roll are not counted yet. The count equals the index of the
    // first entry the latest roll took: 0 here, 5 after the second roll and 8 after the third.
    EXPECT_EQ(board->NumDieUsed(), 0);

    // A hold counts its die at once, and a roll then counts the dice it throws again: 2 held + 3
    // thrown = 5.
    board->HoldDie(0, true);
    board->HoldDie(1, true);
    EXPECT_EQ(board->NumDieUsed(), 2);
    board->HoldDie(1, false);
    board->HoldDie(1, true);  // release and hold again: the count is unchanged
    EXPECT_EQ(board->NumDieUsed(), 2);
    RollNow();  // entries 5, 6, 7 for dice 2, 3, 4
    EXPECT_EQ(board->NumDieUsed(), 5);
    EXPECT_EQ(Values(), (std::vector<int>{1, 2, 6, 1, 2}));

    // Dice 0 and 1 are still held from before, so the new hold makes 5 + 1 = 6 and throwing the
    // last two dice makes 8.
    board->HoldDie(2, true);
    RollNow();  // entries 8, 9 for dice 3, 4
    EXPECT_EQ(board->NumDieUsed(), 8);
    EXPECT_EQ(Values(), (std::vector<int>{1, 2, 6, 3, 4}));
}

// With nothing held, four rolls of five dice take all twenty dealt entries, starting at 0, 5, 10
// and 15.
TEST_F(LegacyBoardTest, HoldsBeforeTheFirstRollDoNotCountAndAFullTurnUsesTwenty)
{
    LoadInventory(0);
    Build(Range(1, 20));
    Me()->GameBonusRollCount = 1;
    // Overwrites the built values 1 to 20 with faces, since a die shows 1 to 6: index 0 becomes 1,
    // index 6 becomes 1 again.
    for (int i = 0; i < 20; ++i) (*Me()->RolledDice)[i] = i % 6 + 1;
    // No roll has happened yet, so there is no face to hold and the count has to stay at 0.
    board->HoldDie(0, true);
    board->HoldDie(0, false);
    EXPECT_EQ(board->NumDieUsed(), 0);
    for (int roll = 0; roll < 4; ++roll) RollNow();
    // The sequence number is zero-based: the three normal rolls are 0, 1 and 2, and the bonus roll
    // is 3.
    EXPECT_EQ(board->RollSequence(), 3);
    EXPECT_EQ(board->NumDieUsed(), 15);  // the fourth roll took entries 15..19
    EXPECT_TRUE(board->UsedBonusRoll());
    // Rolling after the bonus roll changes nothing.
    const auto before = Values();
    RollNow();
    EXPECT_EQ(Values(), before);
}

// A roll is all or nothing. When too few entries are left, the two that exist are not used either,
// and the dice and the sequence number stay as they were.
TEST_F(LegacyBoardTest, AShortDealtSequenceAlertsAndRollsNothing)
{
    Build({1, 2, 3, 4, 5, 6, 1});
    EventLog log;
    RollNow();
    RollNow();  // needs entries 5..9, only 5 and 6 exist
    EXPECT_EQ(board->RollSequence(), 0);
    EXPECT_EQ(Values(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(log.Count("Alert"), 1);
}

// The score in cell 11 decides what five equal dice do. Open (-1) gives the automatic hold and the
// first-time event, 50 gives the hold, the extra event and the fifty bonus, and a cell scored with
// 0 gives none of these.
TEST_F(LegacyBoardTest, FiveOfAKindByTheVuzezuvCell)
{
    struct Case {
        int vuzezuvCell;
        bool held, first, extra, plusFifty;
    } cases[] = {{-1, true, true, false, false}, {50, true, false, true, true}, {0, false, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vuzezuvCell);
        // A card has 13 cells in category order, and -1 marks an open one. A 0 would count as
        // already scored.
        std::vector<int> card(13, -1);
        card[11] = c.vuzezuvCell;
        Rebuild();
        Build({6, 6, 6, 6, 6, 1, 1, 1, 1, 1}, card);
        // Created anew for each case, after the build, so that the counts below belong to this
        // case's rolls alone.
        EventLog log;
        RollNow();
        // HeldDice keeps the held face for each die and 0 for a free one, so a nonzero last entry
        // shows that the hold reached the fifth die.
        EXPECT_EQ(board->HeldDice()[4] != 0, c.held);
        EXPECT_EQ(log.Count("FirstVuzezuvRolled"), c.first ? 1 : 0);
        EXPECT_EQ(log.Count("ExtraVuzezuvRolled"), c.extra ? 1 : 0);
        EXPECT_EQ(board->HasVuzezuvBonus(), c.plusFifty);
        if (c.held) {
            // The automatic hold counts as all held: the next press alerts.
            RollNow();
            EXPECT_EQ(log.Count("Alert"), 1);
            EXPECT_EQ(board->RollSequence(), 0);
        }
    }
}

// Covers two refusals: a second press too soon after the first, which is dropped, and a press with
// all five dice held, which raises an alert. Neither moves the sequence number.
TEST_F(LegacyBoardTest, AllHeldByHandAlertsAndTwoQuickPressesMakeOneRoll)
{
    Build(Cycle(20));
    // Calls Roll directly so that no time passes between the two presses. Sequence 0 afterwards
    // means that one roll was made, as a second one would give 1.
    board->Roll();
    board->Roll();  // within 0.2 s
    EXPECT_EQ(board->RollSequence(), 0);
    // Moves past the 0.2 s lock, after which the board accepts a press again.
    StepSeconds(0.25f);
    EXPECT_TRUE(board->CanRoll());
    EventLog log;
    for (int i = 0; i < 5; ++i) board->HoldDie(i, true);
    RollNow();
    ASSERT_EQ(log.alerts.size(), 1u);
    EXPECT_EQ(log.alerts[0].Message, "You cannot roll with all dice selected!");
    EXPECT_EQ(board->RollSequence(), 0);
}

// Each roll is recorded in the player's state, and the flags of an earlier roll are settled by
// what was held when the next roll was made.
TEST_F(LegacyBoardTest, KeptFlagsMarkTheDiceThatStayedHeld)
{
    Build(Cycle(20));
    RollNow();  // 1 2 3 4 5
    board->HoldDie(0, true);
    board->HoldDie(2, true);
    RollNow();
    const auto& rolls = *Me()->State->Rolls;
    // Has to be an ASSERT, because rolls[0] and rolls[1] are read below and would be out of range
    // if a roll were missing.
    ASSERT_EQ(rolls.size(), 2u);
    std::vector<bool> kept;
    for (const auto& die : *rolls[0]) kept.push_back(die->Kept);
    // The walk compares in order against the held values 1, 0, 3, 0, 0.
    EXPECT_EQ(kept, (std::vector<bool>{true, false, true, false, false}));
    // No later roll has followed this one, and all its dice are expected to be marked as kept,
    // although dice 1, 3 and 4 were not held.
    for (const auto& die : *rolls[1]) EXPECT_TRUE(die->Kept);
    EXPECT_EQ(Me()->State->Move, 2);
    ASSERT_TRUE(Me()->Rolls);
    EXPECT_EQ(Me()->Rolls->size(), 2u);
}

// The turn is stored under the game's id after each change, and assigning the game reads it back,
// so a turn survives leaving and reopening the board.
TEST_F(LegacyBoardTest, EveryRollAndHoldIsCachedAndRestored)
{
    Build(Cycle(20));
    RollNow();
    board->HoldDie(1, true);
    ASSERT_TRUE(games.rolls.count("g1"));
    // One save comes from the roll and one from the hold.
    EXPECT_EQ(games.rollSaves, 2);
    // This is a pointer to the stored turn, not a copy, so the two edits below are what SetGame
    // restores.
    auto cached = games.rolls["g1"];
    cached->currentRollSequence = 2;
    cached->didUseBonusRoll = true;
    board->SetGame(board->GetGame());
    // Sequence 2 is the third roll, the last normal one, so the next press would be the bonus
    // roll.
    EXPECT_TRUE(board->IsBonusRoll());
    EXPECT_TRUE(board->UsedBonusRoll());
    EXPECT_EQ(Values(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(board->HeldDice()[1], 2);
    // The one die held before the restore is still counted. A restore that counted it again would
    // give 2.
    EXPECT_EQ(board->NumDieUsed(), 1);
}

// The game id inside the cached data is compared with the board's game. On a mismatch the stored
// sequence 2 is ignored and the board stays at 0, while the bonus flag is worked out from the
// current dice and card.
TEST_F(LegacyBoardTest, ACachedTurnOfAnotherGameOnlyRechecksTheBonusFlag)
{
    std::vector<int> card(13, -1);
    card[11] = 50;
    Build({6, 6, 6, 6, 6}, card);
    RollNow();
    ASSERT_TRUE(board->HasVuzezuvBonus());
    auto other = games.rolls["g1"];
    other->gameId = "other";
    other->currentRollSequence = 2;
    board->LoadGameRollData(other);
    EXPECT_EQ(board->RollSequence(), 0);
    EXPECT_TRUE(board->HasVuzezuvBonus());
}

// The fourth roll has to be paid for, by the game's own free roll or by an owned one. With the
// inventory not loaded it is refused even though a free roll exists.
TEST_F(LegacyBoardTest, BonusRollPayment)
{
    struct Case {
        const char* name;
        bool loaded;
        int owned, free;
        bool rolled;
        int ownedAfter;
    } cases[] = {{"inventory unknown", false, 0, 1, false, 0},
                 {"free game bonus roll", true, 0, 1, true, 0},
                 {"one owned", true, 1, 0, true, 0},
                 {"nothing to pay with", true, 0, 0, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        // Drops an inventory that is still registered, so that a case has one only if it loads it
        // itself.
        if (CommonServiceFactory::ServiceExists<IGameplayInventory>()) CommonServiceFactory::Unregister<IGameplayInventory>();
        if (c.loaded) LoadInventory(c.owned);
        Build(Cycle(20));
        Me()->GameBonusRollCount = c.free;
        // Three presses use up the normal rolls and leave the sequence at 2, so the next press is
        // the one that needs payment.
        for (int i = 0; i < 3; ++i) RollNow();
        // Picks a category before the paid press. A roll that goes through has to clear this
        // choice, since its score belonged to the old dice.
        board->PlayDice(RollCategory::Chance);
        EventLog log;
        RollNow();
        EXPECT_EQ(board->RollSequence(), c.rolled ? 3 : 2);
        EXPECT_EQ(board->UsedBonusRoll(), c.rolled);
        // An unpaid press keeps the chosen category.
        EXPECT_EQ(board->HasScored(), !c.rolled);
        // The owned count is compared only where the case loaded an inventory. The free roll
        // leaves it at 0, and the owned roll takes it from 1 to 0.
        if (c.loaded) {
            EXPECT_EQ(inventory.owned["BonusRoll"], c.ownedAfter);
        }
    }
}

TEST_F(LegacyBoardTest, DeveloperDiceRefuseMalformedText)
{
    Build(Cycle(20));
    // Four digits are too few, and the next text has the right length but contains 7 and 0, which
    // are not faces. Both have to leave the dealt dice and the validation setting untouched.
    board->CustomizeNextRoll("1234");
    board->CustomizeNextRoll("12370");
    EXPECT_FALSE(board->DisableRollValidation());
    EXPECT_EQ((*Me()->RolledDice)[0], 1);
    // Well-formed text is tried only outside release builds, and accepting it switches roll
    // validation off.
    if constexpr (!Dice::BuildSettings::ReleaseBuild) {
        board->CustomizeNextRoll("66123");
        EXPECT_TRUE(board->DisableRollValidation());
        // The five faces go to entries 5 to 9. Entry 5 is 6 in the cycle already, while entry 9
        // changes from 4 to 3.
        EXPECT_EQ((*Me()->RolledDice)[5], 6);
        EXPECT_EQ((*Me()->RolledDice)[9], 3);
    }
}

// ---- scoring and submission ----

TEST(LegacyScorers, EqualTheRulesServiceOnEveryRoll)
{
    const Zidavo::Client::DefaultRulesService rules;
    std::array<int, 5> d{};
    int mismatches = 0;
    for (int n = 0; n < 7776; ++n) {
        // Reads n as five base-6 digits, lowest first, each plus one. For example n = 7 gives 2,
        // 2, 1, 1, 1.
        for (int i = 0, k = n; i < 5; ++i, k /= 6) d[static_cast<size_t>(i)] = k % 6 + 1;
        Zidavo::Client::RollData roll;
        for (int v : d) roll.Varo.emplace_back(v);
        for (int c = 0; c < 13; ++c)
            if (LegacyScore(static_cast<RollCategory>(c), d) != rules.ScoreRollForCategory(roll, static_cast<RollCategory>(c)))
                ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

// Fixed scores that pin down the rules themselves, so that both scorers agreeing on a wrong value
// would still be noticed for these rolls.
TEST(LegacyScorers, WorkedExamples)
{
    struct Case {
        std::array<int, 5> dice;
        RollCategory category;
        int score;
    } cases[] = {
        {{1, 1, 2, 3, 4}, RollCategory::SmallStraight, 30}, {{1, 2, 3, 4, 6}, RollCategory::SmallStraight, 30},
        {{2, 3, 4, 5, 6}, RollCategory::SmallStraight, 30}, {{2, 3, 4, 5, 6}, RollCategory::LargeStraight, 40},
        {{1, 2, 3, 5, 6}, RollCategory::SmallStraight, 0},  {{1, 2, 3, 5, 6}, RollCategory::LargeStraight, 0},
        {{3, 3, 3, 3, 3}, RollCategory::ThreeOfAKind, 15},  {{3, 3, 3, 3, 3}, RollCategory::FourOfAKind, 15},
        {{3, 3, 3, 3, 3}, RollCategory::FullHouse, 0},      {{3, 3, 3, 3, 3}, RollCategory::Vuzezuv, 50},
        {{3, 3, 3, 3, 3}, RollCategory::Chance, 15},        {{3, 3, 3, 3, 3}, RollCategory::Threes, 15},
        {{2, 2, 5, 5, 5}, RollCategory::FullHouse, 25},     {{2, 2, 5, 5, 5}, RollCategory::ThreeOfAKind, 19},
    };
    for (const auto& c : cases) EXPECT_EQ(LegacyScore(c.category, c.dice), c.score) << static_cast<int>(c.category);
}

TEST_F(LegacyBoardTest, AnExtraFiveOfAKindAddsFiftyToTheChosenCategory)
{
    std::vector<int> card(13, -1);
    card[11] = 50;
    Build({6, 6, 6, 6, 6}, card);
    RollNow();
    // Five sixes give 30 + 50 = 80 here and for Chance. As a full house they score 0, so only the
    // fifty remains. Each call chooses anew, so the results do not add up.
    EXPECT_EQ(board->PlayDice(RollCategory::Sixes), 80);
    EXPECT_EQ(board->PlayDice(RollCategory::Chance), 80);
    EXPECT_EQ(board->PlayDice(RollCategory::FullHouse), 50);
}

TEST_F(LegacyBoardTest, TotalsBonusAndTurnsRemaining)
{
    // Upper 3+6+9+12+15+18 = 63 -> 35; one less -> 0.
    Build(Cycle(20), {3, 6, 9, 12, 15, 18, -1, -1, -1, -1, -1, -1, -1});
    EXPECT_EQ(board->PlayerUpperSubtotal(), 63);
    EXPECT_EQ(board->PlayerUpperBonus(), 35);
    EXPECT_EQ(board->PlayerUpperTotal(), 98);
    (*Me()->State->GameBoard)[0] = 2;
    EXPECT_EQ(board->PlayerUpperBonus(), 0);
    // Turns are counted from TurnCount and not from filled cells: six cells are scored here and
    // still 13 turns remain.
    EXPECT_EQ(board->TurnsRemaining(), 13);
    Me()->State->TurnCount = 13;
    EXPECT_EQ(board->TurnsRemaining(), 0);
    EXPECT_EQ(board->TurnsRemainingText(), "0 turns left");
    // Without a game the board has to answer with the values of an unplayed one instead of reading
    // a missing player.
    board->SetGame(nullptr);
    EXPECT_EQ(board->TurnsRemaining(), 13);
    EXPECT_EQ(board->TotalPlayerScore(), 0);
}

// Walks one board through a refused, a failed and an accepted submission. Only the last may raise
// the event and drop the cached turn.
TEST_F(LegacyBoardTest, PlayedTurnIsRaisedOnlyForAnAcceptedTurn)
{
    Build(Cycle(20));
    EventLog log;
    // A submission without a category is refused: an alert, no turn.
    board->SubmitTurn();
    EXPECT_EQ(log.Count("Alert"), 1);
    EXPECT_FALSE(board->IsSubmittingTurn());
    board->Forfeit();
    RollNow();
    cells[12]->PlayDice();
    // A failed submission keeps the chosen category, which is why the accepted one below needs no
    // new tap.
    board->outcome = TestLegacyBoard::Outcome::Fail;
    board->SubmitTurn();
    EXPECT_EQ(log.Count("PlayedTurn"), 0);
    board->outcome = TestLegacyBoard::Outcome::Accept;
    board->SubmitTurn();
    ASSERT_EQ(log.playedTurns.size(), 1u);
    EXPECT_EQ(log.playedTurns[0].TurnNumber, 1);  // the device player's TurnCount
    // Chance on the first roll: 1 + 2 + 3 + 4 + 5 = 15.
    EXPECT_EQ(log.playedTurns[0].DevicePlayerScore, 15);
    EXPECT_FALSE(log.playedTurns[0].IsUpperCell);
    EXPECT_FALSE(games.rolls.count("g1"));  // the cached turn is dropped
}

// The pending outcome holds the submission open. Rolling is blocked at once, but the rolled state
// stays until the delayed effect has run, so it is checked on both sides of the 0.2 s.
TEST_F(LegacyBoardTest, SubmittingFiresTheEffectAfterTwoTenths)
{
    Build(Cycle(20));
    board->outcome = TestLegacyBoard::Outcome::Pending;
    RollNow();
    cells[0]->PlayDice();
    board->SubmitTurn();
    EXPECT_TRUE(board->IsSubmittingTurn());
    EXPECT_FALSE(board->CanRoll());
    EXPECT_TRUE(board->DevicePlayerHasRolled());
    StepSeconds(0.25f);
    EXPECT_FALSE(board->DevicePlayerHasRolled());
}

// ---- cells ----

TEST_F(LegacyBoardTest, CellsShowThePlainScoreWithABonusMark)
{
    std::vector<int> card(13, -1);
    card[5] = 80;   // Sixes with the bonus
    card[11] = 50;  // Vuzezuv itself
    card[0] = 0;    // scored 0 counts as scored
    Build(Cycle(20), card);
    // Five sixes make at most 30, so a stored 80 must contain the bonus: 80 - 50 = 30 is shown and
    // the mark is raised.
    EXPECT_EQ(cells[5]->DevicePlayerScore(), 30);
    EXPECT_TRUE(cells[5]->HasVuzezuvBonus());
    // Here 50 is the category's plain score, so nothing comes off and no mark appears.
    EXPECT_EQ(cells[11]->DevicePlayerScore(), 50);
    EXPECT_FALSE(cells[11]->HasVuzezuvBonus());
    EXPECT_TRUE(cells[0]->IsScoreLocked());
    EXPECT_FALSE(cells[1]->IsScoreLocked());
    (*Me()->State->GameBoard)[0] = -1;
    // Above the plain maximum the bonus comes off first: 1284 shows 1,234.
    (*board->GetGame()->OpponentPlayer()->State->GameBoard)[12] = 1284;
    EXPECT_EQ(cells[12]->OpponentPlayerScoreText(), "1,234");
    // An opponent cell without a score gives empty text, not 0.
    EXPECT_EQ(cells[11]->OpponentPlayerScoreText(), "");
}

// Checks each condition for a tap in turn. A refused tap leaves the cell without a pending score
// and reports nothing to the caller.
TEST_F(LegacyBoardTest, ACellTapNeedsARollNoSubmissionAndAnOpenCell)
{
    std::vector<int> card(13, -1);
    card[1] = 4;
    Build(Cycle(20), card);
    cells[0]->PlayDice();
    EXPECT_FALSE(cells[0]->HasPendingScore());  // no roll yet
    RollNow();
    cells[1]->PlayDice();
    EXPECT_FALSE(cells[1]->HasPendingScore());  // scored
    cells[2]->PlayDice();
    EXPECT_TRUE(cells[2]->HasPendingScore());
    // The roll is 1, 2, 3, 4, 5, so the threes cell previews 3.
    EXPECT_EQ(cells[2]->DevicePlayerScore(), 3);
    cells[3]->PlayDice();  // a tap clears the other cells first
    EXPECT_FALSE(cells[2]->HasPendingScore());
    board->outcome = TestLegacyBoard::Outcome::Pending;
    board->SubmitTurn();
    cells[4]->PlayDice();
    EXPECT_FALSE(cells[4]->HasPendingScore());  // submitting
}

// Views can still read their cells after the game is taken away, so each of these reads has to
// cope with a missing game.
TEST_F(LegacyBoardTest, CellsWithoutAGameReadZeros)
{
    Build(Cycle(20));
    board->SetGame(nullptr);
    EXPECT_EQ(cells[3]->DevicePlayerScore(), 0);
    EXPECT_EQ(cells[3]->OpponentPlayerScore(), 0);
    EXPECT_EQ(cells[3]->OpponentPlayerScoreText(), "");
    EXPECT_FALSE(cells[3]->IsOpponentLastRoll());
}

// The mark needs both a last roll in the cell's own category and at least one turn played by the
// opponent. A last roll with TurnCount 0 is not shown.
TEST_F(LegacyBoardTest, OpponentLastRollNeedsAPlayedTurn)
{
    Build(Cycle(20));
    auto opponent = board->GetGame()->OpponentPlayer();
    opponent->LastRoll = RecordModel::Make<Duvevoze::Zidavo::Common::LastRollDto>();
    opponent->LastRoll->Category = RollCategory::Fours;
    EXPECT_FALSE(cells[3]->IsOpponentLastRoll());
    opponent->State->TurnCount = 1;
    EXPECT_TRUE(cells[3]->IsOpponentLastRoll());
    EXPECT_FALSE(cells[4]->IsOpponentLastRoll());
}

// A bonus mark is raised by reading a score that contains the bonus, and lowered only by a clear
// call. The order of reads and clears below is therefore part of the test.
TEST_F(LegacyBoardTest, ClearScoreLowersBothBonusMarksAndClearOppScoreOnlyTheOpponents)
{
    std::vector<int> card(13, -1);
    card[5] = 80;  // Sixes with the bonus
    Build(Cycle(20), card);
    // A reference into the game's own card, so later writes to it reach the cell without assigning
    // the game again.
    auto& theirs = *board->GetGame()->OpponentPlayer()->State->GameBoard;
    theirs[5] = 80;
    GameBoardCellViewModel& sixes = *cells[5];
    // These two reads raise the marks, so they have to come before the mark checks: 80 - 50 = 30
    // on both sides.
    EXPECT_EQ(sixes.DevicePlayerScore(), 30);
    EXPECT_EQ(sixes.OpponentPlayerScore(), 30);
    ASSERT_TRUE(sixes.HasVuzezuvBonus());
    ASSERT_TRUE(sixes.OppHasVuzezuvBonus());

    sixes.ClearOppScore();
    EXPECT_FALSE(sixes.OppHasVuzezuvBonus());
    EXPECT_TRUE(sixes.HasVuzezuvBonus()) << "the device player's mark stays";

    // Still stored with the bonus: ClearScore reads the shown scores again,
    // which raise both marks again.
    sixes.ClearScore();
    EXPECT_TRUE(sixes.HasVuzezuvBonus());
    EXPECT_TRUE(sixes.OppHasVuzezuvBonus());

    // Plain scores now: reading them never lowers a mark, ClearScore does.
    (*Me()->State->GameBoard)[5] = 30;
    theirs[5] = 30;
    EXPECT_EQ(sixes.DevicePlayerScore(), 30);
    EXPECT_TRUE(sixes.HasVuzezuvBonus());
    sixes.ClearScore();
    EXPECT_FALSE(sixes.HasVuzezuvBonus());
    EXPECT_FALSE(sixes.OppHasVuzezuvBonus());
}

namespace {

// One flag answers both questions, so in these tests a large screen is also a landscape one.
class ScreenSize final : public IGameplayScreen {
public:
    bool large = false;
    bool IsLandscape() const override { return large; }
    bool IsLargeScreen() const override { return large; }
};

// Runs the loaded callback immediately, so code waiting for the equipped items goes on within the
// same call. The theme number can be changed while a test runs.
class Theme final : public IGameplayVanity {
public:
    int theme = 1;
    std::string EquippedDiceKey() const override { return ClassicDiceKey(); }
    std::string ClassicDiceKey() const override { return "VanityDice.Classic"; }
    std::optional<std::shared_ptr<const DiceSkinStyle>> DiceStyle(const std::string&) const override { return std::nullopt; }
    int CurrentTheme() const override { return theme; }
    std::string ThemeColor(const std::string&) const override { return "#FFFFFF"; }
    void RunWhenEquippedVanityItemsLoaded(std::function<void()> action) override { action(); }
};

class BoardTutorial final : public ITutorialState {
public:
    bool running = false;
    bool IsTutorial() const override { return running; }
};

// The localization layer's answers for one test.
struct Texts {
    explicit Texts(std::function<std::string(std::string_view key)> text)
    {
        KivoGUI::FrameworkTexts::SetLocalizer(
            [text = std::move(text)](std::string_view key, std::string_view, std::string_view) { return text(key); });
    }
    ~Texts() { KivoGUI::FrameworkTexts::SetLocalizer(nullptr); }
};

// Registers the fakes for one test and takes them away after it.
template <class Port, class Fake>
struct Registered {
    Fake fake;
    Registered() { CommonServiceFactory::Register<Port>(fake); }
    ~Registered() { CommonServiceFactory::Unregister<Port>(); }
};

}  // namespace

TEST_F(LegacyBoardTest, TheIconAndTheTitleFollowTheScreenAndTheKindOfGame)
{
    Registered<IGameplayScreen, ScreenSize> screen;
    // Returns the key itself as the text, so the titles below show which key the cell asked for.
    const Texts keys([](std::string_view key) { return std::string(key); });
    Build(Cycle(20));
    struct Case {
        const char* name;
        bool largeScreen;
        bool tournament;
        bool fastPlay;
        bool hasIcon;
        const char* title;  // of the small straight cell
    };
    // The icon needs a portrait screen and a game that is neither a tournament nor fast play. The
    // title takes its tournament key for a tournament or a large screen, but not for fast play.
    const Case cases[] = {
        {"portrait, one-to-one", false, false, false, true, "SmallStraight"},
        {"portrait, tournament", false, true, false, false, "SmallStraightTournament"},
        {"portrait, fast play", false, false, true, false, "SmallStraight"},
        {"large screen, one-to-one", true, false, false, false, "SmallStraightTournament"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.fake.large = c.largeScreen;
        auto game = cells[9]->GetGame();
        // Both ids are written in every case, set or emptied, because the same game object is used
        // throughout and would otherwise keep the previous kind.
        game->TournamentId = c.tournament ? std::optional<std::string>("t1") : std::nullopt;
        game->SitAndGoTierId = c.fastPlay ? std::optional<int32_t>(3) : std::nullopt;
        // The sprite stays assigned in every case. Hiding it is the job of HasIcon alone.
        ASSERT_NE(cells[9]->CellIcon(), nullptr);
        EXPECT_EQ(cells[9]->HasIcon(), c.hasIcon);
        EXPECT_EQ(cells[9]->CellTitle(), c.title);
    }
    // A fast-play tier of -1 is no fast play.
    screen.fake.large = false;
    cells[9]->GetGame()->TournamentId.reset();
    cells[9]->GetGame()->SitAndGoTierId = -1;
    EXPECT_TRUE(cells[9]->HasIcon());
}

TEST_F(LegacyBoardTest, ASubtitleCountsOnlyWithTextInIt)
{
    // Gives the Chance subtitle a text of blanks only and returns every other key unchanged, which
    // separates an existing text from a visible one.
    const Texts keys([](std::string_view key) { return key == "ChanceSubtitle" ? std::string(" \t ") : std::string(key); });
    Build(Cycle(20));
    EXPECT_FALSE(cells[0]->HasSubtitle()) << "the upper cells have none";
    EXPECT_EQ(cells[9]->CellSubtitle(), "SmallStraightSubtitle");
    EXPECT_TRUE(cells[9]->HasSubtitle());
    EXPECT_EQ(cells[12]->CellSubtitle(), " \t ");
    EXPECT_FALSE(cells[12]->HasSubtitle()) << "blanks only";
}

// Two conditions have to hold: the cell is the five-of-a-kind one, and the theme is 1. Changing
// the theme on the registered fake takes effect at the next read.
TEST_F(LegacyBoardTest, TheFiveOfAKindLogoShowsOnItsCellUnderItsTheme)
{
    Registered<IGameplayVanity, Theme> theme;
    Build(Cycle(20));
    EXPECT_TRUE(cells[11]->ShowVuzezuvLogo());
    EXPECT_FALSE(cells[12]->ShowVuzezuvLogo());
    theme.fake.theme = 0;
    EXPECT_FALSE(cells[11]->ShowVuzezuvLogo());
}

// The scroller is a component added on first use and reused later, with the new arrival time
// replacing the old one.
TEST_F(LegacyBoardTest, ScrollingToACellAddsOneScrollerExceptOnALargeScreenOutsideTheTutorial)
{
    Registered<IGameplayScreen, ScreenSize> screen;
    Registered<ITutorialState, BoardTutorial> tutorial;
    Build(Cycle(20));
    const auto scrollers = [&](int cell) {
        return cells[cell]->GetGameObject().GetComponents<KivoGUI::ScrollToMeOnCall>().size();
    };
    cells[3]->BeginScrollTo(0.4f);
    cells[3]->BeginScrollTo(0.25f);
    ASSERT_EQ(scrollers(3), 1u) << "found again, not added again";
    EXPECT_FLOAT_EQ(cells[3]->GetGameObject().GetComponent<KivoGUI::ScrollToMeOnCall>()->_secondsToArrive, 0.25f);

    screen.fake.large = true;
    cells[4]->BeginScrollTo(0.4f);
    EXPECT_EQ(scrollers(4), 0u) << "the whole card is in view";
    tutorial.fake.running = true;
    cells[4]->BeginScrollTo(0.4f);
    EXPECT_EQ(scrollers(4), 1u) << "the tutorial scrolls on every screen";
}

// A tree-climb game's card shows no category icons, as a tournament's and a
// fast-play game's do not.
TEST_F(LegacyBoardTest, ATreeClimbGamesCellsHaveNoIcon)
{
    Build(Cycle(20));
    ASSERT_TRUE(cells[2]->HasIcon()) << "a plain game shows the icon";
    // A second game with its own id, so the plain game's cached turn is not restored into it.
    auto treeClimb = MakeGame(Cycle(20), std::vector<int>(13, -1), "g2");
    treeClimb->TreeClimbKey = std::string("Oak");
    board->SetGame(treeClimb);
    EXPECT_NE(cells[2]->CellIcon(), nullptr);
    EXPECT_FALSE(cells[2]->HasIcon());
}

// The board's views bind the cell's game, icon and score target by name.
TEST_F(LegacyBoardTest, TheCellPublishesItsGameIconAndScoreTargetByName)
{
    Build(Cycle(20));
    auto& target = world.CreateObject("Target", root).AddComponent<Engine::UI::RectTransform>();
    cells[4]->_inputScoreTargetTransform = Engine::Ref<Engine::UI::RectTransform>(&target);
    const Engine::TypeInfo& type = cells[4]->GetType();
    // Checked with ASSERT first, as the lookups below use the returned pointers without a test.
    for (const char* name : {"Game", "CellIcon", "ScoreTargetTransform"})
        ASSERT_NE(type.FindProperty(name), nullptr) << name;
    EXPECT_EQ(type.FindProperty("Game")->Get(*cells[4]).As<std::shared_ptr<Game>>(), board->GetGame());
    EXPECT_EQ(type.FindProperty("CellIcon")->Get(*cells[4]).As<SpritePtr>(), cells[4]->CellIcon());
    EXPECT_EQ(type.FindProperty("ScoreTargetTransform")->Get(*cells[4]).As<Engine::UI::RectTransform*>(), &target);

    // Setting the game by name runs the game setup.
    auto other = MakeGame(Cycle(20), std::vector<int>(13, -1), "g2");
    // Goes through the property's setter with a boxed shared pointer, the way a binding would,
    // instead of calling the cell directly.
    type.FindProperty("Game")->Set(*cells[4], Engine::Value::BoxShared(other));
    EXPECT_EQ(cells[4]->GetGame(), other);
}

// ---- panel ----

TEST_F(LegacyBoardTest, PanelStateAfterTheThirdRoll)
{
    struct Case {
        const char* name;
        int free, owned;
        bool local, video, tripleReplay;
        const char* state;
        const char* rollsRemaining;
    } cases[] = {
        {"free bonus roll", 1, 0, false, false, false, "BonusRoll", "FREE"},
        {"two owned", 0, 2, false, false, false, "BonusRoll", "2"},
        {"local game", 1, 0, true, false, false, "PlayFull", "FREE"},
        {"advert ready", 0, 0, false, true, false, "BuyWatch", "0"},
        {"no advert", 0, 0, false, false, false, "BuyPlay", "0"},
        {"free triple replay", 0, 0, false, false, true, "TripleReplay", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        if (CommonServiceFactory::ServiceExists<IGameplayInventory>()) CommonServiceFactory::Unregister<IGameplayInventory>();
        LoadInventory(c.owned);
        ads.video = c.video;
        Build(Cycle(20), std::vector<int>(13, -1), c.local ? "-7" : "g1");  // local games have negative ids
        Me()->GameBonusRollCount = c.free;
        // Availability needs the status object with both counters above zero. The free flag then
        // removes the price.
        if (c.tripleReplay) {
            Me()->DoOverStatus = RecordModel::Make<Duvevoze::Zidavo::Common::DoOverStatusModel>();
            Me()->DoOverStatus->HasGlobalFreeDoOver = true;
            Me()->DoOverStatus->NumberAvailable = 1;
            Me()->DoOverStatus->NumberRemainingInGame = 1;
        }
        EXPECT_EQ(board->PanelState(), "RollFull");
        RollNow();
        EXPECT_EQ(board->PanelState(), "RollPlay");
        RollNow();
        RollNow();
        EXPECT_EQ(board->PanelState(), c.state);
        // The panel follows the board by itself, so both have to report the same state without
        // another call.
        EXPECT_EQ(panel->CurrentState(), c.state);
        EXPECT_EQ(board->RollsRemaining(), c.rollsRemaining);
    }
}

// Owned rolls belong to an account and stop counting after sign-out, even with the inventory still
// loaded. The free roll belongs to the game and counts either way.
TEST_F(LegacyBoardTest, OwnedBonusRollsCountForASignedInPlayerOnly)
{
    LoadInventory(2);
    Build(Cycle(20));
    EXPECT_TRUE(board->HaveBonusRolls());
    SignOut();
    EXPECT_FALSE(board->HaveBonusRolls()) << "an inventory with nobody signed in";
    Me()->GameBonusRollCount = 1;
    EXPECT_TRUE(board->HaveBonusRolls()) << "the game's own free bonus roll";
}

TEST_F(LegacyBoardTest, AfterTheBonusRollATripleReplayUntilUsedUp)
{
    LoadInventory(1);
    Build(Cycle(20));
    Me()->DoOverStatus = RecordModel::Make<Duvevoze::Zidavo::Common::DoOverStatusModel>();
    Me()->DoOverStatus->Cost = 2;
    Me()->DoOverStatus->CostCommodityKey = std::string("BonusRoll");
    Me()->DoOverStatus->NumberAvailable = 1;
    Me()->DoOverStatus->NumberRemainingInGame = 1;
    Me()->DoOverStatus->HasGlobalFreeDoOver = true;
    // The fourth press spends the one owned bonus roll, which is why the text below says that 0
    // are left.
    for (int i = 0; i < 4; ++i) RollNow();
    EXPECT_EQ(board->PanelState(), "TripleReplay");
    EXPECT_EQ(board->TripleReplayCost(), "Triple Replay FREE");
    // Without the free flag the text shows the cost of 2 with the commodity's sprite in a smaller
    // size.
    Me()->DoOverStatus->HasGlobalFreeDoOver = false;
    EXPECT_EQ(board->TripleReplayCost(), "Triple Replay 2<size=-5>" + CommoditySpriteTag("BonusRoll") + "</size>");
    EXPECT_EQ(board->TripleReplayRollsRemaining(), "You have: 0" + CommoditySpriteTag("BonusRoll"));
    Me()->DoOverStatus->NumberAvailable = 0;
    EXPECT_EQ(board->PanelState(), "PlayFull");
    // A negative id makes this a local game, which has no triple replay to price.
    board->GetGame()->GameId = std::string("-7");
    EXPECT_EQ(board->TripleReplayCost(), "");
}

// Until the third roll the text counts the normal rolls left and ignores bonus rolls. After it,
// the text gives the owned count, so three owned show 2 after one roll and 3 after three.
TEST_F(LegacyBoardTest, RollsRemainingText)
{
    struct Case {
        bool loaded;
        int free, owned, rolls;
        const char* text;
    } cases[] = {{false, 0, 0, 0, "2"}, {false, 0, 0, 2, "0"}, {true, 1, 0, 1, "1"}, {true, 0, 0, 1, "1"},
                 {true, 0, 3, 0, "2"},  {true, 0, 3, 2, "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Rebuild();
        if (CommonServiceFactory::ServiceExists<IGameplayInventory>()) CommonServiceFactory::Unregister<IGameplayInventory>();
        if (c.loaded) LoadInventory(c.owned);
        Build(Cycle(20));
        Me()->GameBonusRollCount = c.free;
        // The rolls column is the sequence number to reach, so the loop presses once more than
        // that: 0 means one press.
        for (int i = 0; i <= c.rolls; ++i) RollNow();
        EXPECT_EQ(board->RollsRemaining(), c.text);
    }
}

TEST_F(LegacyBoardTest, WatchVideoLabelAndAFailedReplay)
{
    LoadInventory(1);
    Build(Cycle(20));
    EXPECT_EQ(board->WatchVideoLabel(), "No videos available right now");
    ads.video = true;
    EXPECT_EQ(board->WatchVideoLabel(), "Watch Video\nFor 1 Free " + CommoditySpriteTag("BonusRoll"));
    Me()->DoOverStatus = RecordModel::Make<Duvevoze::Zidavo::Common::DoOverStatusModel>();
    Me()->DoOverStatus->Cost = 1;
    Me()->DoOverStatus->CostCommodityKey = std::string("BonusRoll");
    EventLog log;
    // One roll is owned. A failed replay costing 1 raises an alert, and one costing 3, more than
    // is owned, adds no further alert.
    board->OnSuccessfulTripleReplay(nullptr, std::make_shared<Duvevoze::Common::Error>());
    EXPECT_EQ(log.Count("Alert"), 1);
    Me()->DoOverStatus->Cost = 3;
    board->OnSuccessfulTripleReplay(nullptr, std::make_shared<Duvevoze::Common::Error>());
    EXPECT_EQ(log.Count("Alert"), 1);
    board->BuyMoreRolls();
    EXPECT_EQ(inventory.storeContexts, (std::vector<std::string>{"BonusRollStore"}));
}

TEST_F(LegacyBoardTest, PopupStatesPlayTheJoinedTransitionWhenListed)
{
    Build(Cycle(20));
    // A joined name is the old state, then To, then the new state. It is played only if it is in
    // this list, otherwise the new state plays directly.
    panel->_possibleStates = {"RollPlayToPlayFull"};
    panel->SetState("RollPlay", false);
    // Taken after the first SetState, so the comparison below counts only what the transition
    // itself plays.
    const auto played = animator->Plays().size();
    panel->SetState("PlayFull", true);
    ASSERT_EQ(animator->Plays().size(), played + 1);
    EXPECT_EQ(animator->Plays().back().state, "RollPlayToPlayFull");
    EXPECT_TRUE(panel->InTransition());
    panel->SetState("PlayFull", true);  // the same state during the transition plays nothing
    EXPECT_EQ(animator->Plays().size(), played + 1);
    StepSeconds(0.6f);
    EXPECT_FALSE(panel->InTransition());
    panel->SetState("BuyPlay", true);  // not listed: played directly
    EXPECT_EQ(animator->Plays().back().state, "BuyPlay");

    // The second argument reverses the answer for a roll state, but an empty value gives false
    // with either setting.
    EXPECT_TRUE(RollButtonActive(Engine::Value(std::string("RollPlay")), false));
    EXPECT_FALSE(RollButtonActive(Engine::Value(std::string("RollPlay")), true));
    EXPECT_FALSE(RollButtonActive(Engine::Value(), false));
    EXPECT_FALSE(RollButtonActive(Engine::Value(), true));
}

TEST_F(LegacyBoardTest, TheRollButtonShowsInTheRollStatesOnly)
{
    Build(Cycle(20));
    // The binding sits on the object it switches off and has to keep following the state while
    // hidden: RollFull must show the button again after BonusRoll has hidden it.
    auto& button = world.CreateObject(RollPlayAnimationViewModel::RollButtonName, &panel->GetGameObject())
                       .AddComponent<RollButtonActiveBinding>();
    button.propertyName = "CurrentState";
    Step(2);
    const struct {
        const char* state;
        bool shown;
    } cases[] = {{"PlayFull", false}, {"RollPlay", true}, {"BonusRoll", false}, {"RollFull", true}, {"BuyPlay", false}};
    for (const auto& c : cases) {
        panel->SetState(c.state, false);
        Step();
        EXPECT_EQ(button.GetGameObject().ActiveSelf(), c.shown) << c.state;
    }
    // The last case left BuyPlay as the latest play, so finding it there afterwards proves that
    // the reset changed the state without an animation.
    panel->ResetAnimState();  // back to "RollFull" without playing it
    Step();
    EXPECT_TRUE(button.GetGameObject().ActiveSelf());
    EXPECT_EQ(animator->Plays().back().state, "BuyPlay");
}

// ---- dice rows ----

TEST_F(LegacyBoardTest, TheDeviceRowFiresARollTriggerForEachFreeDie)
{
    Build(Cycle(20));
    auto& heard = Listen(*row);
    RollNow();
    EXPECT_EQ(heard.triggers, (std::vector<std::string>{"Roll0", "Roll1", "Roll2", "Roll3", "Roll4"}));
    EXPECT_EQ(row->Rolls(), (std::array<int, 5>{1, 2, 3, 4, 5}));
    board->HoldDie(1, true);
    board->HoldDie(2, true);
    EXPECT_TRUE(row->DiceHeld()[1]);
    // The log keeps growing across rolls, so it is emptied before each part that is checked.
    heard.triggers.clear();
    RollNow();
    EXPECT_EQ(heard.triggers, (std::vector<std::string>{"Roll0", "Roll3", "Roll4"}));

    // A restored turn skips the animation but still shows the faces; a
    // tutorial held-dice event leaves this row alone.
    heard.triggers.clear();
    board->SetGame(board->GetGame());
    EXPECT_TRUE(heard.triggers.empty());
    PlayerHeldDiceChangedEvent tutorial;
    tutorial.isTutorial = true;
    DomainEvents::Raise(tutorial);
    EXPECT_TRUE(row->DiceHeld()[1]);
}

// ---- life cycle ----

TEST_F(LegacyBoardTest, AssigningTheSameGameResetsTheTurnOnly)
{
    Build(Cycle(20));
    RollNow();
    board->SetGame(board->GetGame());
    // The cached turn of the same game comes back.
    EXPECT_EQ(board->RollSequence(), 0);
    games.rolls.clear();
    board->SetGame(board->GetGame());
    EXPECT_EQ(board->RollSequence(), -1);
    EXPECT_FALSE(board->DevicePlayerHasRolled());
}

// The awards manager's port, counting the forced refreshes it is asked for.
class GameOverAwardsCount final : public IDailyAwards {
public:
    bool AwardsPopulated() const override { return true; }
    std::vector<Ptr<Duvevoze::Common::AchievementWithProgress>> DailyAwards() const override { return {}; }
    void UpdateAwards(bool force) override { forced += force ? 1 : 0; }
    int forced = 0;
};

// The announcement waits one second after the board is presented: nothing at 0.9 s, and exactly
// one event with one forced refresh at 1.1 s. A direct call afterwards must not repeat either.
TEST_F(LegacyBoardTest, AFinishedGameIsAnnouncedOnceASecondAfterPresenting)
{
    GameOverAwardsCount awards;
    CommonServiceFactory::Register<IDailyAwards>(awards);
    Build(Cycle(20));
    board->GetGame()->Status = GameStatus::Won;
    EventLog log;
    board->HandleSegueComplete();
    StepSeconds(0.9f);
    EXPECT_EQ(log.Count("GameOver"), 0);
    EXPECT_EQ(awards.forced, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(log.Count("GameOver"), 1);
    EXPECT_EQ(awards.forced, 1) << "the finished game's awards are fetched again";
    board->RaiseGameOverEvent();
    EXPECT_EQ(log.Count("GameOver"), 1);
    EXPECT_EQ(awards.forced, 1);

    board->GetGame()->TournamentId = std::string("t7");
    board->HandleSegueComplete();
    StepSeconds(1.5f);
    EXPECT_EQ(log.Count("GameOver"), 1);
    // Needed before awards goes out of scope, since the service refers to this local object. The
    // checks above are all EXPECTs, so this line is reached even when one of them fails.
    CommonServiceFactory::Unregister<IDailyAwards>();
}

TEST_F(LegacyBoardTest, ALoginClearsTheGameAndTheHandlersEndWithTheBoard)
{
    Build(Cycle(20));
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedInEvent());
    EXPECT_FALSE(board->HasGame());
    // Destroying the root takes the board with it, which has to end its event subscriptions. A
    // handler left behind would run on a destroyed board at the next login.
    world.DestroyImmediate(*root);
    // The destroyed object must not be reached through the fixture's pointer afterwards.
    root = nullptr;
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedInEvent());  // no board: nothing runs
    SUCCEED();
}

}  // namespace
}  // namespace GameplayTest
