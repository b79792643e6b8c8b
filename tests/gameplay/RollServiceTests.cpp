/*
 * Checks how a flat queue of dealt faces becomes rolls, and how rolls are kept in a turn. The roll
 * tests load the queue into a service; each GetNextRoll then takes from its front just the faces
 * needed by dice that are not held, and GetRolledDiceLeft shows the rest. The turn tests stack
 * such rolls in a TurnData, toggle holds on the latest one and convert the turn to its nested,
 * jagged and stored forms.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/rules/RollServices.h"
#include "gameplay/rules/TurnData.h"

namespace {

using namespace Zidavo::Client;

// Drops the hold flags, so the tests can compare faces alone.
std::vector<int> Faces(const RollData& roll) { return roll.Values(); }

TEST(RollService, DealtQueueExample)
{
    OnlineGameRollService service;
    service.SetNumberOfDiceToRoll(5);
    const std::vector<int> dealt = {3, 5, 1, 6, 2, 4, 4, 2, 6, 1};
    service.SetRolledDice(dealt);

    RollData first = service.GetNextRoll(nullptr);
    EXPECT_EQ(Faces(first), (std::vector<int>{3, 5, 1, 6, 2}));
    for (const Die& die : first.Varo) EXPECT_FALSE(die.isHeld);

    // Holds travel on the roll that is passed back in, so they are set on first before asking
    // again. Dice 1 and 3 keep 5 and 6; positions 0, 2 and 4 take 4, 4 and 2 in queue order, which
    // gives 4 5 4 6 2 and leaves 6, 1.
    first.Varo[1].isHeld = true;
    first.Varo[3].isHeld = true;
    const RollData second = service.GetNextRoll(&first);
    EXPECT_EQ(Faces(second), (std::vector<int>{4, 5, 4, 6, 2}));
    EXPECT_TRUE(second.Varo[1].isHeld);
    EXPECT_TRUE(second.Varo[3].isHeld);
    EXPECT_FALSE(second.Varo[0].isHeld);
    EXPECT_EQ(service.GetRolledDiceLeft(), (std::vector<int>{6, 1}));
}

TEST(RollService, AllHeldTakesNothingAndFirstRollLeavesTail)
{
    LocalRollService service;
    std::vector<int> dealt(15);
    for (int i = 0; i < 15; ++i) dealt[i] = i % 6 + 1;
    service.SetRolledDice(dealt);
    RollData first = service.GetNextRoll(nullptr);
    EXPECT_EQ(service.GetRolledDiceLeft(), std::vector<int>(dealt.begin() + 5, dealt.end()));

    // With five held dice no face is needed, so the queue stays at 15 - 5 = 10.
    for (Die& die : first.Varo) die.isHeld = true;
    const RollData again = service.GetNextRoll(&first);
    EXPECT_EQ(again, first);
    EXPECT_EQ(service.GetRolledDiceLeft().size(), 10u);
}

// A roll needing more faces than remain is a defined error that takes nothing
// from the queue, never a read past its end.
TEST(RollService, ShortQueueIsRefusedWithoutConsuming)
{
    OnlineGameRollService service;
    service.SetRolledDice(std::vector<int>{1, 2, 3});
    EXPECT_THROW(service.GetNextRoll(nullptr), DealtDiceExhaustedError);
    EXPECT_EQ(service.GetRolledDiceLeft(), (std::vector<int>{1, 2, 3}));

    // The first roll takes five of the six faces. One held die then means four are needed while
    // one is left, so Needed counts open dice and not the full five.
    service.SetRolledDice(std::vector<int>{6, 6, 6, 6, 6, 1});
    RollData first = service.GetNextRoll(nullptr);
    first.Varo[0].isHeld = true;
    try {
        service.GetNextRoll(&first);
        FAIL() << "expected DealtDiceExhaustedError";
    } catch (const DealtDiceExhaustedError& error) {
        EXPECT_EQ(error.Needed(), 4);
        EXPECT_EQ(error.Left(), 1);
    }
    EXPECT_EQ(service.GetRolledDiceLeft(), (std::vector<int>{1}));

    service.SetRolledDice({});
    EXPECT_THROW(service.GetNextRoll(nullptr), DealtDiceExhaustedError);
}

TEST(RollService, InjectNextRoll)
{
    OnlineGameRollService service;
    std::vector<int> dealt = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2};
    service.SetRolledDice(dealt);
    const std::vector<int> sixes = {6, 6, 6, 6, 6};
    // Injecting overwrites the first five faces and inserts nothing: twelve faces stay twelve, and
    // the tail from index 5 is unchanged.
    service.InjectNextRoll(sixes);
    EXPECT_EQ(service.GetRolledDiceLeft(), (std::vector<int>{6, 6, 6, 6, 6, 1, 2, 3, 4, 5, 1, 2}));

    // Three faces are fewer than the five to be overwritten, so the queue is kept whole.
    service.SetRolledDice(std::vector<int>{4, 4, 4});
    service.InjectNextRoll(sixes);  // refused with a warning
    EXPECT_EQ(service.GetRolledDiceLeft(), (std::vector<int>{4, 4, 4}));
}

TEST(RollService, GenerateNewRolledDiceDealsFifteenFaces)
{
    const std::vector<int> faces = LocalRollService::GenerateNewRolledDice();
    ASSERT_EQ(faces.size(), 15u);
    for (int face : faces) {
        EXPECT_GE(face, 1);
        EXPECT_LE(face, 6);
    }
    // Slot 0 stays unused, so a face is its own index.
    std::vector<int> seen(7);
    for (int face : LocalRollService::GenerateRolledDice(600)) ++seen[face];
    for (int face = 1; face <= 6; ++face) EXPECT_GT(seen[face], 0) << face;
}

TEST(TurnRecords, SequenceAndConversions)
{
    TurnData turn;
    // The two conversions differ on a turn without rolls: the nested list is null, while the
    // jagged array exists and is empty.
    EXPECT_EQ(turn.CurrentRollSequence(), 0);
    EXPECT_EQ(turn.CurrentRoll(), nullptr);
    EXPECT_EQ(turn.ToRollsNestedList(), nullptr);
    ASSERT_TRUE(turn.ToJaggedArray());
    EXPECT_TRUE(turn.ToJaggedArray()->empty());
    EXPECT_FALSE(turn.ToggleDieHeld(0));

    for (int r = 0; r < 3; ++r) {
        RollData roll(5);
        // Every die of roll r shows r + 1, so a face tells which roll it came from.
        for (int i = 0; i < 5; ++i) roll.Varo[i] = Die(r + 1);
        turn.AddRollData(roll);
    }
    EXPECT_EQ(turn.CurrentRollSequence(), 3);
    EXPECT_EQ(turn.CurrentRoll()->Varo[0].Value, 3);

    EXPECT_TRUE(turn.ToggleDieHeld(2));
    EXPECT_TRUE(turn.CurrentRoll()->Varo[2].isHeld);
    EXPECT_TRUE(turn.ToggleDieHeld(2));
    EXPECT_FALSE(turn.CurrentRoll()->Varo[2].isHeld);
    // Index 5 is one past the last die and is refused with false.
    EXPECT_FALSE(turn.ToggleDieHeld(5));

    const auto nested = turn.ToRollsNestedList();
    ASSERT_TRUE(nested);
    ASSERT_EQ(nested->size(), 3u);
    EXPECT_EQ((*(*nested)[1])[4]->Die, 2);
}

TEST(TurnRecords, StoredFormRoundTrip)
{
    TurnData turn;
    RollData first(5), second(5);
    // The rolls are 1 2 3 4 5 and 6 5 4 3 2. They differ in every position, so swapped rolls
    // cannot pass.
    for (int i = 0; i < 5; ++i) {
        first.Varo[i] = Die(i + 1);
        second.Varo[i] = Die(6 - i);
    }
    turn.AddRollData(first);
    turn.AddRollData(second);
    // Toggling acts on the latest roll, so both holds land on second.
    turn.ToggleDieHeld(1);
    turn.ToggleDieHeld(3);

    const auto dto = turn.ToTurnDataDto();
    const TurnData back = TurnData::FromTurnDataDto(*dto);
    ASSERT_EQ(back.CurrentRollSequence(), 2);
    EXPECT_EQ(back.Rolls(), turn.Rolls());
    EXPECT_TRUE(back.CurrentRoll()->Varo[1].isHeld);
    EXPECT_TRUE(back.CurrentRoll()->Varo[3].isHeld);
    EXPECT_FALSE(back.CurrentRoll()->Varo[0].isHeld);
    EXPECT_FALSE(back.UsedBonusRoll);

    Die held(4);
    held.isHeld = true;
    EXPECT_TRUE(Die(held).isHeld);
    EXPECT_FALSE(Die(4).isHeld);
}

}  // namespace
