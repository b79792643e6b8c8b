// Turn bodies and their wire forms of the rolls, shared empty instances, the
// do-over rules and the push-message ranges.

#include <gtest/gtest.h>

#include "records/game/DoOverRecords.h"
#include "records/game/GameSideRecords.h"
#include "records/game/TurnRecords.h"
#include "records/pve/PvERecords.h"
#include "records/tower/TowerGameModels.h"

namespace {

using namespace RecordModel;
using namespace Duvevoze::Zidavo::Common;

// Builds rolls with small helpers, passes them through the getters and setters of the turn records
// and compares mostly by pointer, which shows whether an object was shared or rebuilt. Rolls holds
// the state: the position map and the flat array are computed from it on reading and converted
// back into it on writing. The two setters treat unusable input differently, one clearing or
// throwing and the other leaving Rolls alone. The later tests are independent of these and cover
// default instances, price rules and number ranges.
Ptr<Roll> Die(int value) {
    auto r = Make<Roll>();
    r->Die = value;
    return r;
}

// Each call makes a new Roll, so equal pointers below mean the same object and not just the same
// die value.
List<Ptr<Roll>> OneRoll(int value) { return MakeList<Ptr<Roll>>({Die(value)}); }

TEST(TurnCreateRequest, NoRollsWriteNoContainer) {
    TurnCreateRequest turn;
    EXPECT_EQ(turn.GetRollsContainer(), nullptr);
    turn.Rolls = MakeList<List<Ptr<Roll>>>();
    // An empty list reads as null, just like an absent one, so the container alone does not tell
    // the two apart.
    EXPECT_EQ(turn.GetRollsContainer(), nullptr);
}

TEST(TurnCreateRequest, ContainerMapsEachRollToItsPosition) {
    TurnCreateRequest turn;
    turn.Rolls = MakeList<List<Ptr<Roll>>>({OneRoll(1), OneRoll(2), OneRoll(3)});
    const auto container = turn.GetRollsContainer();
    ASSERT_TRUE(container);
    ASSERT_EQ(container->size(), 3u);
    // Keys are zero-based positions: key 0 holds the list with die 1 and key 2 the list with die
    // 3.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(container->at(i), (*turn.Rolls)[i]);  // the same inner lists
    EXPECT_NE(turn.GetRollsContainer(), container);                             // a new map each read
}

TEST(TurnCreateRequest, WrittenContainerRebuildsRollsInKeyOrder) {
    TurnCreateRequest turn;
    auto container = MakeMap<int32_t, List<Ptr<Roll>>>();
    // Entries arrive in any order; positions decide.
    container->emplace(2, OneRoll(3));
    container->emplace(0, OneRoll(1));
    container->emplace(1, OneRoll(2));
    // Keys 2, 0, 1 were added with dice 3, 1, 2; ordered by key the dice become 1, 2, 3.
    turn.SetRollsContainer(container);
    ASSERT_TRUE(turn.Rolls);
    ASSERT_EQ(turn.Rolls->size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ((*(*turn.Rolls)[i])[0]->Die, i + 1);

    // Writing null or an empty map clears Rolls to null, not to an empty list. This matches the
    // getter, which gives null for no rolls.
    turn.SetRollsContainer(nullptr);
    EXPECT_EQ(turn.Rolls, nullptr);
    turn.SetRollsContainer(MakeMap<int32_t, List<Ptr<Roll>>>());
    EXPECT_EQ(turn.Rolls, nullptr);
}

TEST(TurnCreateRequest, AKeyOutsideItsRangeFailsThatConversionOnly) {
    TurnCreateRequest turn;
    const auto before = MakeList<List<Ptr<Roll>>>({OneRoll(6)});
    turn.Rolls = before;
    // With two entries the valid keys are 0 and 1, so -1 and 2 lie just outside the range and 1000
    // far outside it.
    for (const int badKey : {-1, 2, 1000}) {
        auto container = MakeMap<int32_t, List<Ptr<Roll>>>();
        container->emplace(0, OneRoll(1));
        container->emplace(badKey, OneRoll(2));
        EXPECT_THROW(turn.SetRollsContainer(container), std::out_of_range) << badKey;
        // The same pointer as before: a failed write leaves the old list in place and not a partly
        // built one.
        EXPECT_EQ(turn.Rolls, before);  // unchanged
    }
}

TEST(TurnCreateRequest, StateVersionTextIsZeroForNone) {
    EXPECT_EQ(TurnCreateRequest::StateVersionText(std::nullopt), "0");
    // This is 2^64 - 1, the largest unsigned 64-bit value; a detour through a signed type or a
    // double would change the digits.
    EXPECT_EQ(TurnCreateRequest::StateVersionText(18446744073709551615ull), "18446744073709551615");
}

TEST(PlayTurnRequest, FlattenedRollsRebuildInFivesOrLeaveRollsAlone) {
    auto flat = [](int n) {
        auto a = MakeArray<Ptr<Roll>>();
        // Dice run 1 to 6 and start again, so values repeat in longer arrays; the checks below
        // compare Roll pointers, which do not.
        for (int i = 0; i < n; ++i) a->push_back(Die(i % 6 + 1));
        return a;
    };
    PlayTurnRequest turn;
    EXPECT_EQ(turn.GetRollsFlattened(), nullptr);

    const auto ten = flat(10);
    turn.SetRollsFlattened(ten);
    ASSERT_TRUE(turn.Rolls);
    // Ten rolls make two rows of five: row 1, column 2 is flat index 5 * 1 + 2 = 7.
    ASSERT_EQ(turn.Rolls->size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        for (size_t j = 0; j < 5; ++j) EXPECT_EQ((*(*turn.Rolls)[i])[j], (*ten)[5 * i + j]);
    const auto rolls = turn.Rolls;

    // Seven is not a multiple of five, so the write is ignored without an error. Length zero and
    // null are ignored too, unlike SetRollsContainer, where they clear Rolls.
    turn.SetRollsFlattened(flat(7));
    EXPECT_EQ(turn.Rolls, rolls);
    turn.SetRollsFlattened(flat(0));
    EXPECT_EQ(turn.Rolls, rolls);
    turn.SetRollsFlattened(nullptr);
    EXPECT_EQ(turn.Rolls, rolls);

    const auto back = turn.GetRollsFlattened();
    ASSERT_TRUE(back);
    // Copying into plain vectors compares element by element. The elements are pointers, so the
    // round trip must give back the same ten Roll objects in order.
    EXPECT_EQ(std::vector<Ptr<Roll>>(*back), std::vector<Ptr<Roll>>(*ten));
}

TEST(PlayTurnRequest, AMissingRollFailsTheFlatteningWithAnError) {
    PlayTurnRequest turn;
    // One row that is itself null. Assigning it succeeds; the error comes only when the rows are
    // read out for flattening.
    turn.Rolls = MakeArray<Array<Ptr<Roll>>>({nullptr});
    EXPECT_THROW((void)turn.GetRollsFlattened(), RecordConversionError);
}

TEST(SharedEmpties, NewRecordsShareTheirClassEmptyInstance) {
    TurnState a, b;
    ASSERT_TRUE(a.HeldRolls());
    EXPECT_TRUE(a.HeldRolls()->empty());
    // Equal pointers, so fresh states refer to one empty object. Its contents must stay unchanged,
    // since an added entry would show up in other records still holding it.
    EXPECT_EQ(a.HeldRolls(), b.HeldRolls());
    EXPECT_EQ(a.HeldRolls(), TurnState::EmptyRolls());

    const auto& first = TurnState::FirstRoll();
    ASSERT_EQ(first->size(), 5u);
    for (const auto& die : *first) EXPECT_EQ(die, (*first)[0]);  // five references to one Roll
    EXPECT_EQ((*first)[0]->Die, 1);
    EXPECT_FALSE((*first)[0]->Kept);

    PlayTurnResponse r1, r2;
    EXPECT_EQ(r1.RewardsGranted(), r2.RewardsGranted());
    EXPECT_EQ(r1.RewardsGranted(), PlayTurnResponse::EmptyRewards());
    // All three reward accessors fall back to the same instance, not to one for each kind of
    // reward.
    EXPECT_EQ(r1.TierRewardsGranted(), PlayTurnResponse::EmptyRewards());
    EXPECT_EQ(r1.TowerRewardsGranted(), PlayTurnResponse::EmptyRewards());
    EXPECT_TRUE(r1.CompletedAchievements() && r1.CompletedAchievements()->empty());
    EXPECT_EQ(r1.CompletedAchievements(), r2.CompletedAchievements());

    // Writing an array stores it; writing none gives the shared empty one again.
    auto own = MakeArray<Ptr<Duvevoze::Common::GrantedRewardDto>>();
    r1.SetRewardsGranted(own);
    EXPECT_EQ(r1.RewardsGranted(), own);
    r1.SetRewardsGranted(nullptr);
    EXPECT_EQ(r1.RewardsGranted(), PlayTurnResponse::EmptyRewards());

    // Each class has its own empty achievements.
    MutateGameResponse m;
    PvEMutateGameResponse pm;
    PvEPlayTurnResponse pt;
    EXPECT_EQ(m.CompletedAchievements(), MutateGameResponse::EmptyAchievements());
    // Casting to const void* compares the bare addresses, so the check does not depend on the two
    // pointer types matching.
    EXPECT_NE(static_cast<const void*>(MutateGameResponse::EmptyAchievements().get()),
              static_cast<const void*>(PlayTurnResponse::EmptyAchievements().get()));
    // Writing none still leaves a non-null empty array, so a reader can iterate without a null
    // check.
    pt.SetCompletedAchievements(nullptr);
    EXPECT_TRUE(pt.CompletedAchievements() && pt.CompletedAchievements()->empty());
    EXPECT_EQ(pm.CompletedAchievements(), PvEMutateGameResponse::EmptyAchievements());
    EXPECT_EQ(EquippedVanityItemsModel::Empty(), EquippedVanityItemsModel::Empty());
    EXPECT_TRUE(EquippedVanityItemsModel::Empty()->empty());
}

TEST(GameModel, StatusOrdinalIsTheStatusAndRewindIsFreeWithoutACost) {
    GameModel game;
    game.SetStatusOrdinal(9);
    EXPECT_EQ(game.Status, PvEGameStatus::Lost);
    game.SetStatusOrdinal(2);  // no member: stored unchecked
    EXPECT_EQ(game.GetStatusOrdinal(), 2);

    // A rewind is paid only when a non-zero cost and a non-empty key come together: 5 with
    // BonusRoll is paid, while no cost, 0 with BonusRoll and 5 with an empty key are free.
    EXPECT_TRUE(game.IsRewindFree());
    game.RewindCost = 0;
    game.RewindCostKey = "BonusRoll";
    EXPECT_TRUE(game.IsRewindFree());
    game.RewindCost = 5;
    EXPECT_FALSE(game.IsRewindFree());
    game.RewindCostKey = "";
    EXPECT_TRUE(game.IsRewindFree());
}

TEST(DoOverStatusModel, OfferAndPriceRules) {
    DoOverStatusModel status;
    status.NumberAvailable = 1;
    status.NumberRemainingInGame = 2;
    status.Cost = 3;
    status.CostCommodityKey = "BonusRoll";
    EXPECT_TRUE(status.IsOffered(false, 5, 4));
    EXPECT_FALSE(status.IsOffered(true, 5, 4));   // local game
    EXPECT_FALSE(status.IsOffered(false, 4, 4));  // rolls not past the maximum
    EXPECT_FALSE(status.IsFree());
    // The amount comes from Cost (3), not from NumberAvailable (1).
    EXPECT_EQ(status.QuantityToSpend(), 3);

    // Each variant starts as a copy of the priced status, so only the fields changed after the
    // copy can explain a different answer.
    DoOverStatusModel none = status;
    // NumberAvailable alone blocks the offer at zero; neither 9 remaining in the game nor 9 free
    // ones make up for it.
    none.NumberAvailable = 0;
    none.NumberRemainingInGame = 9;
    none.FreeNumberAvailable = 9;
    EXPECT_FALSE(none.IsOffered(false, 5, 4));

    DoOverStatusModel costFree = status;
    costFree.Cost = 0;  // free though no free do-overs are held: takes and sends 0
    EXPECT_TRUE(costFree.IsFree());
    EXPECT_EQ(costFree.QuantityToSpend(), 0);

    DoOverStatusModel freeOne = status;
    // One free do-over brings the amount to 0 although Cost is still 3.
    freeOne.FreeNumberAvailable = 1;
    EXPECT_TRUE(freeOne.IsFree());
    EXPECT_EQ(freeOne.QuantityToSpend(), 0);

    DoOverStatusModel global = status;
    global.HasGlobalFreeDoOver = true;
    EXPECT_TRUE(global.IsFree());
    EXPECT_EQ(global.QuantityToSpend(), 0);
}

TEST(PushMessageType, GamePushMessagesByRange) {
    // The accepted numbers are 100 to 103, 200 and 4000 to 4003. The rejected list below holds the
    // neighbours on both sides, such as 99 and 104, so a border moved by one fails.
    for (int n : {100, 101, 102, 103, 200, 4000, 4001, 4002, 4003})
        EXPECT_TRUE(PushMessageTypeExtensions::IsGamePushMessage(static_cast<PushMessageType>(n))) << n;
    for (int n : {0, 99, 104, 105, 199, 201, 300, 1000, 3003, 3999, 4004})
        EXPECT_FALSE(PushMessageTypeExtensions::IsGamePushMessage(static_cast<PushMessageType>(n))) << n;
}

TEST(GetSettingsResponse, TextHasNoClosingBracket) {
    GetSettingsResponse settings;
    settings.EmailProvider = "mailer";
    EXPECT_EQ(settings.ToString(), "[SettingsResponse EmailProvider = mailer");
}

}  // namespace
