// The records whose accessors hand out and assign a member as it is (a line
// item, a reward, an achievement: WireHeldMembers) are read by their own
// code (wire/model/CompiledCodec.h) straight into that member. Their
// accessors may be overridden: a read into a record held before, of a type
// derived from them that overrides a setter, still goes through the setter,
// as the walk over the table does. (A write of such a record in their place
// is refused as an undeclared sub-type, by both; the cross-check rows
// compare the writes and reads of the records themselves.)
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "records/economy/InventoryRecords.h"
#include "records/progress/AchievementRecords.h"
#include "tests/wire/proto/game_reply_rows.pb.h"
#include "tests/wire/proto/platform_check.pb.h"
#include "tests/wire/RecordsOwnCode.h"
#include "wire/model/KeyRegistry.h"

namespace WireCheck {
namespace {

using Duvevoze::Common::AchievementWithProgress;
using Duvevoze::Common::LineItemAdjustmentDto;
using RecordModel::Make;
using RecordModel::Text;
namespace pb = dice::wirecheck;

// A line item whose key passes through accessors of its own.
struct RenamedLine : LineItemAdjustmentDto {
    Text CommodityKey() const override { return "Renamed." + LineItemAdjustmentDto::CommodityKey().value_or(""); }
    void SetCommodityKey(Text value) override { LineItemAdjustmentDto::SetCommodityKey("set:" + value.value_or("")); }
};

// An achievement with progress whose title passes through a setter of its
// own. It inherits the record's word that the accessors are kept, which
// speaks for the record's own type only.
struct RetitledAchievement : AchievementWithProgress {
    void SetTitle(Text value) override { AchievementWithProgress::SetTitle("set:" + value.value_or("")); }
    // Its progress's end moves a day later, so that the setter shows.
    void SetValidTo(std::optional<Duvevoze::Common::DateTime> value) override {
        AchievementWithProgress::SetValidTo(value ? std::optional(value->AddDays(1)) : std::nullopt);
    }
};

// Reads `bytes` into `held` (merged into the record held before the read),
// by the records' own code or by the walk alone.
template <class T>
std::shared_ptr<T> ReadInto(std::shared_ptr<T> held, const std::string& bytes, bool walk) {
    const WireTest::RecordsOwnCode ownCode(!walk);
    Zidavo::Client::Wire::ProtoReader reader(bytes.data(), bytes.size());
    Zidavo::Client::Wire::ReadRecord(held, reader);
    return held;
}

// A plain record's members are assigned in place; a record of a type that
// overrides a setter gets the setter, by the records' own code as by the walk.
TEST(CompiledHeldMember, AReadIntoAnOverridingRecordGoesThroughItsSetter) {
    (void)Zidavo::Client::Wire::KnownTypes();  // installs the records' own code
    ASSERT_NE(Zidavo::Client::Wire::Codec::CompiledReadOf<LineItemAdjustmentDto>::Value.load(), nullptr);
    ASSERT_NE(Zidavo::Client::Wire::Codec::CompiledReadOf<AchievementWithProgress>::Value.load(), nullptr);
    pb::LineItemAdjustmentDto line;
    line.set_commoditykey("Diamond");
    line.set_quantity(-7);
    const std::string lineBytes = line.SerializeAsString();
    pb::AchievementWithProgress achievement;
    achievement.set_id(42);
    achievement.set_title("Daily winner");
    achievement.set_description("Win five games");
    achievement.set_metricprogress(3);
    achievement.mutable_validto()->set_value(2);  // days after the epoch
    const std::string achievementBytes = achievement.SerializeAsString();
    for (bool walk : {false, true}) {
        SCOPED_TRACE(walk ? "the walk" : "the records' own code");
        const auto plain = ReadInto(Make<LineItemAdjustmentDto>(), lineBytes, walk);
        EXPECT_EQ(plain->CommodityKey(), "Diamond");
        EXPECT_EQ(plain->Quantity(), -7);
        const auto renamed = ReadInto<LineItemAdjustmentDto>(std::make_shared<RenamedLine>(), lineBytes, walk);
        ASSERT_NE(dynamic_cast<RenamedLine*>(renamed.get()), nullptr);
        EXPECT_EQ(renamed->CommodityKey(), "Renamed.set:Diamond");
        EXPECT_EQ(renamed->Quantity(), -7);

        const auto progress = ReadInto(Make<AchievementWithProgress>(), achievementBytes, walk);
        EXPECT_EQ(progress->Title(), "Daily winner");
        EXPECT_EQ(progress->Description(), "Win five games");
        EXPECT_EQ(progress->ValidTo(), Duvevoze::Common::DateTime::UnixEpoch().AddDays(2));
        const auto retitled =
            ReadInto<AchievementWithProgress>(std::make_shared<RetitledAchievement>(), achievementBytes, walk);
        ASSERT_NE(dynamic_cast<RetitledAchievement*>(retitled.get()), nullptr);
        EXPECT_EQ(retitled->Title(), "set:Daily winner");
        EXPECT_EQ(retitled->Id(), 42);
        EXPECT_EQ(retitled->Description(), "Win five games");
        EXPECT_EQ(retitled->MetricProgress, 3);
        EXPECT_EQ(retitled->ValidTo(), Duvevoze::Common::DateTime::UnixEpoch().AddDays(3));
    }
}

}  // namespace
}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
