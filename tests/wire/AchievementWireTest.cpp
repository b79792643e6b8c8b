// Achievement definitions, progress and events, byte for byte.

#include <gtest/gtest.h>

#include "records/events/GiftingAndChallengeRecords.h"
#include "records/progress/AchievementRecords.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Common;
using Duvevoze::Zidavo::Common::AchievementReadyEvent;
using Zidavo::Client::Wire::CannotCreateInstanceException;
using Zidavo::Client::Wire::ProtoException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

// Fields 1, 4, 5, 6, 7, 9, 10, 11, 18 and 19 of a definition at its defaults.
const std::string DefaultDefinition = "08 00 20 00 28 00 30 00 38 00 48 00 50 00 58 00 90 01 00 98 01 00";

// The 22 bytes are eight fields at two bytes each plus fields 18 and 19 at three, since a field
// number above 15 needs a two-byte tag. Zeros are written rather than left out, so dropping a
// default would change the expected bytes.
TEST(AchievementWire, DefaultDefinitionIsTheSameTwentyTwoBytesInBothRecords) {
    ExpectGolden(Achievement{}, DefaultDefinition);
    ExpectGolden(AchievementDto{}, DefaultDefinition);
    AchievementReadyEvent ready;
    ready.Achievement = Make<Achievement>();
    // 0A is field 1 with a length, and hex 16 is 22, the size of the nested definition.
    ExpectGolden(ready, "0A 16 " + DefaultDefinition);
    // No achievement: an empty message, read back as a new event.
    EXPECT_EQ(Encode(AchievementReadyEvent{}), "");
    // The event object exists even when no bytes arrive; only its Achievement stays null. The
    // ASSERT guards the dereference that follows.
    auto empty = Decode<AchievementReadyEvent>(ByteVector{});
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Achievement, nullptr);
}

// Rows start from a fresh definition and change only what their name says, so the expected bytes
// are the default ones with a value replaced or a field inserted at its place in number order.
TEST(AchievementWire, DefinitionFieldTable) {
    struct Row {
        const char* Name;
        // A setter instead of a finished record lets a row state only its difference from the
        // defaults.
        std::function<void(AchievementDto&)> Set;
        std::string Expected;
    };
    // Tags are the field number times 8 plus the wire type: Type is field 4, so 20 hex, and the
    // sequence is field 13, so 68. A Type of -1 is widened to 64 bits before it is written, which
    // takes ten varint bytes. The epoch in field 16 is 82 01 00, a message of length zero that is
    // still written because the date is set.
    const std::vector<Row> rows = {
        {"Type -1 in ten bytes", [](AchievementDto& a) { a.Type = static_cast<AchievementType>(-1); },
         "08 00 20 FF FF FF FF FF FF FF FF FF 01 28 00 30 00 38 00 48 00 50 00 58 00 90 01 00 98 01 00"},
        {"Scope 7 passes", [](AchievementDto& a) { a.Scope = static_cast<AchievementScope>(7); },
         "08 00 20 00 28 07 30 00 38 00 48 00 50 00 58 00 90 01 00 98 01 00"},
        {"sequence 0 written", [](AchievementDto& a) { a.DailyAchievementSequence = 0; },
         "08 00 20 00 28 00 30 00 38 00 48 00 50 00 58 00 68 00 90 01 00 98 01 00"},
        {"empty strings and dates",
         [](AchievementDto& a) {
             a.Title = "";
             a.Metadata = "m";
             a.StartDate = DateTime::UnixEpoch();
         },
         "08 00 12 00 20 00 28 00 30 00 38 00 48 00 50 00 58 00 7A 01 6D 82 01 00 90 01 00 98 01 00"},
        {"one reward in field 14",
         [](AchievementDto& a) {
             // The reward takes five bytes: 0A 01 61 for the key and 20 00 for the item type,
             // which is written though never set. Field 14 therefore reads 72 05 and then those
             // five.
             auto reward = Make<AchievementReward>();
             reward->SetCommodityKey("a");
             a.AchievementRewards = MakeList<Ptr<AchievementReward>>({reward});
         },
         "08 00 20 00 28 00 30 00 38 00 48 00 50 00 58 00 72 05 0A 01 61 20 00 90 01 00 98 01 00"},
    };
    for (const auto& row : rows) {
        // Names the row in any failure reported below, since the rows share the same assertions.
        SCOPED_TRACE(row.Name);
        AchievementDto dto;
        row.Set(dto);
        // ExpectGolden hands back the record read from the bytes. Comparing it with dto rather
        // than with constants lets one set of checks serve rows that set a field and rows that
        // leave it absent.
        auto back = ExpectGolden(dto, row.Expected);
        EXPECT_EQ(back->Type, dto.Type);
        EXPECT_EQ(back->Scope, dto.Scope);
        EXPECT_EQ(back->DailyAchievementSequence, dto.DailyAchievementSequence);
        EXPECT_EQ(back->Title, dto.Title);
        EXPECT_EQ(back->StartDate, dto.StartDate);
    }
    // Absent sequence stays absent.
    EXPECT_FALSE(Decode<AchievementDto>(Hex(DefaultDefinition))->DailyAchievementSequence.has_value());
}

// Field 2, the quantity, appears only once it has been set, while field 4, the item type, is there
// from the start. After SetQuantity(5) the bytes 10 05 come between the key and the type because
// fields go out by number.
TEST(AchievementWire, RewardBytes) {
    AchievementReward reward;
    reward.SetCommodityKey("a");
    ExpectGolden(reward, "0A 01 61 20 00");
    reward.SetQuantity(5);
    reward.SetItemType(CommodityItemType::Giftable);
    auto back = ExpectGolden(reward, "0A 01 61 10 05 20 02");
    EXPECT_EQ(back->Quantity(), 5);
    EXPECT_EQ(back->ItemType(), CommodityItemType::Giftable);
}

// Increment mode, item type and status are checked against their declared values on write and on
// read. This differs from Type and Scope of a definition, where -1 and 7 go through unchanged.
TEST(AchievementWire, StrictEnumerationsFailBothWays) {
    Achievement mode;
    mode.SetIncrementMode(static_cast<AchievementIncrementMode>(2));
    EXPECT_THROW(Encode(mode), UndeclaredEnumValueException);
    // 38 is field 7, the increment mode, carrying the undeclared value 2.
    EXPECT_THROW(Decode<Achievement>(Hex("38 02")), UndeclaredEnumValueException);
    EXPECT_THROW(Decode<AchievementReward>(Hex("20 01")), UndeclaredEnumValueException);
    AchievementReward item;
    item.SetItemType(static_cast<CommodityItemType>(1));
    EXPECT_THROW(Encode(item), UndeclaredEnumValueException);
    AchievementWithProgress status;
    status.Status = static_cast<AchievementStatus>(3);
    EXPECT_THROW(Encode(status), UndeclaredEnumValueException);
    // B0 06 is the two-byte tag of field 102: 102 times 8 is 816, or 6 times 128 plus 48. The
    // value 3 is refused, yet 0F (15) in the next check is accepted, so the rule is membership in
    // the declared set and not an upper bound.
    EXPECT_THROW(Decode<AchievementWithProgress>(Hex("B0 06 03")), UndeclaredEnumValueException);
    EXPECT_EQ(Decode<AchievementWithProgress>(Hex("B0 06 0F"))->Status,
              AchievementStatus::ClientMarkedReadyForCompletion);
}

// The record with progress writes the definition's fields first and then its own, 101 for the
// metric progress and 102 for the status, both present at zero.
TEST(AchievementWire, WithProgressAddsItsOwnFieldsAndExactTypesHold) {
    AchievementWithProgress progress;
    auto back = ExpectGolden(progress, DefaultDefinition + " A8 06 00 B0 06 00");
    EXPECT_FALSE(back->ValidTo().has_value());
    progress.SetId(9);
    // A value of 2 to the power 40 does not fit in 32 bits, so a reader or writer that narrowed
    // the field would lose it here.
    progress.MetricProgress = int64_t{1} << 40;
    progress.SetValidTo(DateTime::UnixEpoch());
    // Here the bytes are not spelled out; the record is written, read again and compared through
    // its accessors, covering base fields and its own together.
    back = Decode<AchievementWithProgress>(Encode(progress));
    EXPECT_EQ(back->Id(), 9);
    EXPECT_EQ(back->MetricProgress, int64_t{1} << 40);
    EXPECT_EQ(back->ValidTo(), DateTime::UnixEpoch());
    // The definition's own mapping refuses the record with progress.
    EXPECT_THROW(Zidavo::Client::Wire::ProtoWriter w; Zidavo::Client::Wire::WriteRecord<Achievement>(progress, w),
                 UnexpectedSubTypeException);
    AchievementReadyEvent ready;
    // The pointer's static type is Achievement, so this compiles. The refusal comes at write time,
    // from the record's actual type, and applies to a nested record just as to a direct write.
    ready.Achievement = std::make_shared<AchievementWithProgress>();
    EXPECT_THROW(Encode(ready), UnexpectedSubTypeException);
    // A read makes the mapping's own type.
    auto read = Decode<AchievementReadyEvent>(Hex("0A 16 " + DefaultDefinition + " A8 06 05"));
    EXPECT_TRUE(read->Achievement->IsExactly<Achievement>());
}

// Reading into an existing record extends its list in place. Code that holds the same list pointer
// sees the new reward, so the reader must not swap in a fresh list.
TEST(AchievementWire, RewardsAppendToTheHeldList) {
    auto into = Make<Achievement>();
    into->AchievementRewards = MakeList<Ptr<AchievementReward>>({Make<AchievementReward>(), Make<AchievementReward>()});
    // A second pointer to the list, taken before the read, so the check below can tell appending
    // from replacing.
    const auto held = into->AchievementRewards;
    Decode<Achievement>(Hex("72 03 0A 01 62"), into);
    ASSERT_EQ(into->AchievementRewards, held);
    // Two rewards were held and 72 03 0A 01 62 brings one with key "b", which lands at index 2.
    // ASSERT stops the test before that index is used on a shorter list.
    ASSERT_EQ(held->size(), 3u);
    EXPECT_EQ((*held)[2]->CommodityKey(), "b");
}

// A bare enumeration has no message of its own, so as a root it travels as field 1: 08 and then
// the value, 0F for 15. The same strictness holds as inside records, with Scope and Type open and
// the other three checked.
TEST(AchievementWire, EnumerationsAsRoots) {
    EXPECT_EQ(ToHex(EncodeRoot(AchievementStatus::ClientMarkedReadyForCompletion)), "08 0F");
    EXPECT_EQ(ToHex(EncodeRoot(static_cast<AchievementScope>(7))), "08 07");
    EXPECT_EQ(static_cast<int>(DecodeRoot<AchievementScope>("08 07")), 7);
    // The ten-byte form is the 64-bit pattern of -1; the reader has to bring it back to the 32-bit
    // value.
    EXPECT_EQ(static_cast<int>(DecodeRoot<AchievementType>("08 FF FF FF FF FF FF FF FF FF 01")), -1);
    EXPECT_THROW(EncodeRoot(static_cast<AchievementRewardType>(0)), UndeclaredEnumValueException);
    EXPECT_THROW(DecodeRoot<AchievementRewardType>("08 00"), UndeclaredEnumValueException);
    EXPECT_THROW(DecodeRoot<AchievementStatus>("08 03"), UndeclaredEnumValueException);
    EXPECT_THROW(DecodeRoot<AchievementIncrementMode>("08 02"), UndeclaredEnumValueException);
    EXPECT_EQ(DecodeRoot<AchievementIncrementMode>("08 01"), AchievementIncrementMode::Set);
}

// Ids are written one tag per number, never as a packed block here, but the reader takes both. In
// packed form 0A 03 05 07 09 is one field 1 of three bytes holding the numbers 5, 7 and 9.
TEST(AchievementWire, ReadyToCompleteIdsPackedOrNot) {
    AchievementsReadyToCompleteEvent event;
    EXPECT_EQ(Encode(event), "");
    event.AchievementIds = MakeList<int32_t>();
    // A null list and an empty one give the same empty message, so the difference is lost on the
    // wire and the read below yields null.
    EXPECT_EQ(Encode(event), "");
    EXPECT_EQ(Decode<AchievementsReadyToCompleteEvent>(ByteVector{})->AchievementIds, nullptr);
    event.AchievementIds = MakeList<int32_t>({5, 7, 9});
    ExpectGolden(event, "08 05 08 07 08 09");
    EXPECT_EQ(*Decode<AchievementsReadyToCompleteEvent>(Hex("0A 03 05 07 09"))->AchievementIds,
              (std::vector<int32_t>{5, 7, 9}));
    // Both forms in one message append in order.
    EXPECT_EQ(*Decode<AchievementsReadyToCompleteEvent>(Hex("08 01 0A 02 02 03 08 04"))->AchievementIds,
              (std::vector<int32_t>{1, 2, 3, 4}));
}

// An entry is a small message with the key in field 1 and the value in field 2. For -1 and -2 both
// take ten bytes plus a tag, giving 22, the hex 16 after 0A.
TEST(AchievementWire, ProgressMapsAndTheirEntries) {
    AchievementsProgressEvent event;
    event.NewProgress = MakeMap<int32_t, int32_t>({{-1, -2}});
    auto back = ExpectGolden(event,
                             "0A 16 08 FF FF FF FF FF FF FF FF FF 01 10 FE FF FF FF FF FF FF FF FF 01");
    EXPECT_EQ(back->NewProgress->at(-1), -2);
    // An entry without its key lands under key 0.
    EXPECT_EQ(Decode<AchievementsProgressEvent>(Hex("0A 02 10 05"))->NewProgress->at(0), 5);
    // A key met twice fails, in the event and in the request.
    EXPECT_THROW(Decode<AchievementsProgressEvent>(Hex("0A 04 08 03 10 01 0A 04 08 03 10 02")), ProtoException);
    // Key 3 arrives first with 1 and then with 2. libprotobuf's own map fields keep the last value
    // for a repeated key; this reader throws instead of choosing one.
    EXPECT_THROW(Decode<AchievementUpdateRequest>(Hex("0A 04 08 03 10 01 0A 04 08 03 10 02")), ProtoException);
    // The shared entries as roots: the AchievementType key passes unchecked.
    EXPECT_EQ(ToHex(EncodeRoot(std::pair<AchievementType, int32_t>(static_cast<AchievementType>(99), 1))),
              "08 63 10 01");
    EXPECT_EQ(static_cast<int>(DecodeRoot<std::pair<AchievementType, int32_t>>("08 63 10 01").first), 99);
    // The epoch value is an empty message, yet 12 00 is still written.
    EXPECT_EQ(ToHex(EncodeRoot(std::pair<int32_t, DateTime>(2, DateTime::UnixEpoch()))), "08 02 12 00");
    XpChangedEvent xp;
    ExpectGolden(xp, "08 00");
}

}  // namespace
}  // namespace WireTest
