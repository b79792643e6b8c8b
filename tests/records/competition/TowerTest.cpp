// Tower geometry, the shared empty reward arrays, chest schedules and the
// status rules of the Vuzo Vadevi records.

#include <gtest/gtest.h>

#include "records/competition/TowerRecords.h"

namespace {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::RewardModel;
using RecordModel::Make;
using RecordModel::MakeArray;
using RecordModel::MakeList;

// Builds tower records in memory and passes each date in, so no result depends on the real clock.
// The reward getters fall back to a shared empty array. The geometry tests combine the indices of
// a status record with the tier sizes of a tower. The schedule tests pick an entry from a list of
// end dates, and the last test joins tower and status in one info record. The two helpers fill
// only the field their tests need.
TEST(TowerRewards, NewRecordsShareOneEmptyArrayPerRecordType) {
    const MasterChallengeModel a, b;
    ASSERT_TRUE(a.Rewards());
    EXPECT_TRUE(a.Rewards()->empty());
    EXPECT_EQ(a.Rewards().get(), b.Rewards().get());  // the very same array
    const TierModel t1, t2;
    ASSERT_TRUE(t1.TierRewards());
    EXPECT_EQ(t1.TierRewards().get(), t2.TierRewards().get());
    // One per record type, not one for both.
    EXPECT_NE(static_cast<const void*>(a.Rewards().get()), static_cast<const void*>(t1.TierRewards().get()));
}

TEST(TowerRewards, SetArraysReadBackAndAbsentReadsEmptyAgain) {
    MasterChallengeModel challenge;
    const auto rewards = MakeArray<Ptr<RewardModel>>({Make<RewardModel>()});
    challenge.SetRewards(rewards);
    EXPECT_EQ(challenge.Rewards(), rewards);
    // Null is accepted as "no rewards". The getter then answers the shared empty array again, so a
    // caller can iterate without a null check.
    challenge.SetRewards(nullptr);
    EXPECT_EQ(challenge.Rewards().get(), MasterChallengeModel::EmptyRewards().get());
    EXPECT_TRUE(MasterChallengeModel::EmptyRewards()->empty());

    TierModel tier;
    tier.SetTierRewards(rewards);
    EXPECT_EQ(tier.TierRewards(), rewards);
    // A clone shares the array (nothing copies deeply).
    EXPECT_EQ(tier.Clone()->TierRewards(), rewards);
}

// Only the number of masters matters to the sums, so every master is a default record. The array
// is assigned before the loop because push_back goes through that pointer.
Ptr<TierModel> TierWith(int masters) {
    auto tier = Make<TierModel>();
    tier->MasterChallenges = MakeArray<Ptr<MasterChallengeModel>>();
    for (int i = 0; i < masters; ++i) tier->MasterChallenges->push_back(Make<MasterChallengeModel>());
    return tier;
}

TEST(TowerGeometry, MastersBeatenCountLowerTiersPlusTheIndex) {
    TowerModel tower;
    tower.Tiers = MakeArray<Ptr<TierModel>>({TierWith(3), TierWith(4), TierWith(5)});
    TowerStatusModel status;
    status.SetTierIndex(2);
    status.SetMasterChallengeIndex(1);
    // Tier index 2 counts tiers 0 and 1 in full, 3 + 4, and master index 1 adds the one master
    // already beaten in the current tier, giving 8. The 5 masters of tier 2 itself are not added.
    EXPECT_EQ(status.MastersBeaten(tower), 3 + 4 + 1);
    status.SetTierIndex(0);
    status.SetMasterChallengeIndex(0);
    EXPECT_EQ(status.MastersBeaten(tower), 0);
    EXPECT_EQ(tower.MastersBelowTier(10), 12);  // past the top: all tiers
}

TEST(TowerGeometry, TimedAndDefaultTowers) {
    TowerModel tower;
    EXPECT_FALSE(tower.IsTimedTower());
    tower.StartDate = DateTime(2026, 1, 1);
    // A start date alone or an end date alone is not enough; a timed tower has both.
    EXPECT_FALSE(tower.IsTimedTower());
    tower.EndDate = DateTime(2026, 2, 1);
    EXPECT_TRUE(tower.IsTimedTower());
    tower.StartDate.reset();
    EXPECT_FALSE(tower.IsTimedTower());
}

Ptr<TimedChestRewardModel> Schedule(std::optional<DateTime> until) {
    auto s = Make<TimedChestRewardModel>();
    s->ValidUntil = until;
    return s;
}

TEST(ChestSchedules, TheFirstNotYetPastIsInForce) {
    TowerModel tower;
    const DateTime now(2026, 3, 10);
    EXPECT_EQ(tower.ChestScheduleInForce(now), nullptr);
    const auto march = Schedule(DateTime(2026, 3, 5));
    const auto april = Schedule(DateTime(2026, 4, 1));
    const auto open = Schedule(std::nullopt);
    // List order decides, since the first match wins: on 10 March both april and open would fit,
    // and april is answered because it stands earlier.
    tower.DynamicChestRewards = MakeList<Ptr<TimedChestRewardModel>>({march, april, open});
    EXPECT_EQ(tower.ChestScheduleInForce(now), april);
    EXPECT_EQ(tower.ChestScheduleInForce(DateTime(2026, 3, 5)), march);  // not before now
    EXPECT_EQ(tower.ChestScheduleInForce(DateTime(2027, 1, 1)), open);
    tower.DynamicChestRewards = MakeList<Ptr<TimedChestRewardModel>>({march, april});
    EXPECT_EQ(tower.ChestScheduleInForce(DateTime(2027, 1, 1)), nullptr);  // all past, none open-ended
}

TEST(TowerStatus, PayAheadActiveStateAndCurrentMaster) {
    TowerStatusModel status;
    EXPECT_FALSE(status.OffersPayAhead());
    // The offer depends on the cost being present, not on its amount, so a cost of 0 is still an
    // offer.
    status.PayAheadCost = 0;
    EXPECT_TRUE(status.OffersPayAhead());

    TowerInfoModel info;
    const DateTime now(2026, 6, 1);
    EXPECT_FALSE(info.IsActive(now));
    EXPECT_EQ(info.CurrentMasterPosition(), std::make_pair(0, 0));
    info.Tower = Make<TowerModel>();
    info.Status = Make<TowerStatusModel>();
    info.Status->SetTierIndex(1);
    info.Status->SetMasterChallengeIndex(2);
    EXPECT_EQ(info.CurrentMasterPosition(), std::make_pair(1, 2));
    EXPECT_TRUE(info.IsActive(now));  // NotStarted without an end date
    info.Tower->EndDate = DateTime(2026, 5, 1);
    EXPECT_FALSE(info.IsActive(now));
    info.Status->MasterChallengeStatus = MasterChallengeStatus::InProgress;
    // A master in progress keeps the tower active a month after its end date, while one not
    // started does not.
    EXPECT_TRUE(info.IsActive(now));
    info.Status->MasterChallengeStatus = MasterChallengeStatus::Expired;
    EXPECT_FALSE(info.IsActive(now));
}

}  // namespace
