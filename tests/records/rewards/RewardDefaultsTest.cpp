// Every record of the reward family (rewards, the reward inbox, prize boxes and
// buffs) starts with the empty value of each field unless its declaration names
// a default, and prints through the generic dump.

#include <gtest/gtest.h>

#include "records/AllRecordTypes.h"  // the dump needs every nested record complete
#include "tests/records/RecordDefaultsCheck.h"

namespace {

using namespace RecordModel;

TEST(RewardRecords, EveryFieldIsEmptyUnlessItsRecordNamesADefault) {
    RecordDefaultsCheck check({
        {"EndGameRewardContext.Threshold", "50"},
        {"EndGameRewardContext.Multiplier", "1"},
        {"EndGameRewardContext.CommodityKey", "\"ZizizevEdud\""},
        {"EndGameRewardContext.RewardAmount", "10"},
    });
    check.All(Duvevoze::Common::RewardRecordTypes{});
    check.ExpectEveryNamedDefaultSeen();
}

TEST(RewardRecords, EveryRecordDumps) { ExpectEveryRecordDumps(Duvevoze::Common::RewardRecordTypes{}); }

}  // namespace
