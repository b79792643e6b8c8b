// The game's server settings, boss challenges and buddy list, byte for byte:
// the settings' always-written threshold, the strict challenge status, the
// server time written at its smallest value, and the two maps by buddy id.

#include <gtest/gtest.h>

#include "records/competition/RivalryRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Response.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/GameSideRecords.h"
#include "records/game/MessageRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/FriendRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::BuddyListItem;
using Duvevoze::Common::Response;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::ProtoException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;

// The date-time message of the smallest date (the marker scale 15, value -1).
#define MIN_DATE "04 08 01 10 0F"

// Fixes the bytes of the settings, boss challenge and buddy list records, and the inputs their
// reader and writer must refuse. Golden rows cover the accepted forms, first bare and at the end
// inside the reply envelope. The tests between them cover what a row cannot show: undeclared
// status numbers, null list elements, and maps whose entries merge into those already held.
// Several cases rest on one distinction, a field that is absent against one that is present with a
// zero or empty value.
TEST(SettingsWire, SettingsAndBossChallengeRows) {
    CheckGolden({
        Golden<GetSettingsResponse>("texts null, threshold 0: field 4 alone", [](GetSettingsResponse&) {}, "20 00"),
        Golden<GetSettingsResponse>("a provider and a threshold",
                                    [](GetSettingsResponse& s) {
                                        s.EmailProvider = "m";
                                        s.ABBrollinboxSessionThreshold = 3;
                                    },
                                    "12 01 6D 20 03"),
        Golden<BossChallengeDto>("fresh", [](BossChallengeDto&) {}, "18 00 30 00"),
        Golden<BossChallengeDto>("lost is 9", [](BossChallengeDto& b) { b.Status = PvEGameStatus::Lost; },
                                 "18 00 30 09"),
        Golden<BossChallengeDto>("next challenge at the epoch",
                                 [](BossChallengeDto& b) {
                                     // The epoch is an empty date message, so 2A 00 means a known
                                     // date, while a missing field 5 means no date at all. The two
                                     // checks below the rows hold the reader to the same
                                     // difference.
                                     b.BossKey = "k";
                                     b.NextChallengeAvailable = DateTime::UnixEpoch();
                                     b.Status = PvEGameStatus::Playing;
                                 },
                                 "0A 01 6B 18 00 2A 00 30 03"),
        Golden<BossChallengeResponse>("fresh: the smallest date alone", [](BossChallengeResponse&) {}, "12 " MIN_DATE),
    });
    EXPECT_FALSE(Decode<BossChallengeDto>(Hex("18 00 30 00"))->NextChallengeAvailable.has_value());
    EXPECT_TRUE(Decode<BossChallengeDto>(Hex("2A 00"))->NextChallengeAvailable.has_value());
}

TEST(SettingsWire, ChallengeStatusIsStrict) {
    // The numbers 0, 3 and 9 are accepted elsewhere in these tests; the ones listed here fall
    // between or beyond them. The last input is -1 in its ten-byte form, so a negative number is
    // refused as well and not cut down to some declared value.
    for (const char* wrong : {"30 06", "30 01", "30 02", "30 07", "30 08", "30 0A", "30 FF FF FF FF FF FF FF FF FF 01"}) {
        EXPECT_THROW(Decode<BossChallengeDto>(Hex(wrong)), UndeclaredEnumValueException) << wrong;
    }
    BossChallengeDto six;
    // The cast puts an undeclared number into the field, which C++ allows, so the writer has to
    // check the value itself.
    six.Status = static_cast<PvEGameStatus>(6);
    EXPECT_THROW(Encode(six), UndeclaredEnumValueException);
    // An enum sent as a root has no record around it and travels as field 1 of a message, so
    // Playing is 08 03. The same strictness holds in both directions there.
    EXPECT_EQ(ToHex(EncodeRoot(BossChallengeGameStatus::Playing)), "08 03");
    EXPECT_EQ(DecodeRoot<BossChallengeGameStatus>("08 09"), BossChallengeGameStatus::Lost);
    EXPECT_THROW(DecodeRoot<BossChallengeGameStatus>("08 06"), UndeclaredEnumValueException);
    EXPECT_THROW(EncodeRoot(static_cast<BossChallengeGameStatus>(2)), UndeclaredEnumValueException);
}

TEST(SettingsWire, NullElementsFailTheWrite) {
    BossChallengeResponse bosses;
    // A null element has no form in a list, so the write fails. In the maps below, a null value is
    // allowed, because the entry can still carry its key.
    bosses.BossChallenges = RecordModel::MakeList<Ptr<BossChallengeDto>>({nullptr});
    EXPECT_THROW(Encode(bosses), NullReferenceException);
    DiceBuddyListItemsResponse buddies;
    buddies.Items = RecordModel::MakeList<Ptr<BuddyListItem>>({nullptr});
    EXPECT_THROW(Encode(buddies), NullReferenceException);
}

TEST(SettingsWire, BuddyListMapsByBuddyId) {
    DiceBuddyListItemsResponse buddies;
    // The entry is 08 00, its key alone. Key 0 is written out although it is the default, and the
    // missing value comes back as null under that key instead of the entry being lost.
    buddies.Rivalries = RecordModel::MakeMap<int32_t, Ptr<Rivalry::RivalryDto>>({{0, nullptr}});
    auto back = ExpectGolden(buddies, "12 02 08 00");
    ASSERT_NE(back->Rivalries, nullptr);
    ASSERT_EQ(back->Rivalries->count(0), 1u);
    EXPECT_EQ(back->Rivalries->at(0), nullptr);
    EXPECT_EQ(back->UnreadMessageSummaries, nullptr);

    // An entry without field 1 is key 0; reading into a map that holds other keys keeps them.
    auto held = Make<DiceBuddyListItemsResponse>();
    held->UnreadMessageSummaries =
        RecordModel::MakeMap<int32_t, Ptr<Messaging::UnreadMessageSummaryDto>>({{7, nullptr}});
    auto merged = RootRead<DiceBuddyListItemsResponse>("1A 00 1A 02 08 05", held);
    // The three keys are 7 from the record passed in, 0 from the empty entry 1A 00, and 5 from 08
    // 05.
    ASSERT_EQ(merged->UnreadMessageSummaries->size(), 3u);
    EXPECT_EQ(merged->UnreadMessageSummaries->count(7), 1u);
    EXPECT_EQ(merged->UnreadMessageSummaries->count(0), 1u);
    EXPECT_EQ(merged->UnreadMessageSummaries->count(5), 1u);

    // Repeated keys fail, in either map.
    EXPECT_THROW(Decode<DiceBuddyListItemsResponse>(Hex("1A 02 08 01 1A 02 08 01")), ProtoException);
    EXPECT_THROW(Decode<DiceBuddyListItemsResponse>(Hex("12 02 08 04 12 02 08 04")), ProtoException);
    // Key 7 occurs once in this input but is already in the held map. Duplicates are therefore
    // judged against the whole map, and reading the same reply twice into one record fails.
    EXPECT_THROW(RootRead<DiceBuddyListItemsResponse>("1A 02 08 07", held), ProtoException);

    // Buddies are appended in the order read.
    auto items = Decode<DiceBuddyListItemsResponse>(Hex("0A 02 08 01 0A 02 08 02"));
    ASSERT_EQ(items->Items->size(), 2u);
    EXPECT_EQ((*items->Items)[1]->Id, 2);
}

TEST(SettingsWire, RootsThroughTheirKeys) {
    CheckGolden({
        Golden<Response<GetSettingsResponse>>(
            "settings reply", [](Response<GetSettingsResponse>& r) { r.Data = Make<GetSettingsResponse>(); },
            "10 01 AA 06 02 20 00"),
        Golden<Response<BossChallengeResponse>>(
            "boss challenges reply",
            [](Response<BossChallengeResponse>& r) {
                r.Data = Make<BossChallengeResponse>();
                // The fresh challenge takes 0A 04 and four bytes, the server time 12 04 and four
                // more, which makes the twelve announced by 0C.
                r.Data->BossChallenges = RecordModel::MakeList<Ptr<BossChallengeDto>>({Make<BossChallengeDto>()});
            },
            "10 01 AA 06 0C 0A 04 18 00 30 00 12 " MIN_DATE),
        Golden<Response<DiceBuddyListItemsResponse>>(
            "buddy list reply",
            [](Response<DiceBuddyListItemsResponse>& r) {
                r.Data = Make<DiceBuddyListItemsResponse>();
                // The null rivalry again leaves only the key, so the entry is 08 03 and the
                // reply's data is four bytes long.
                r.Data->Rivalries = RecordModel::MakeMap<int32_t, Ptr<Rivalry::RivalryDto>>({{3, nullptr}});
            },
            "10 01 AA 06 04 12 02 08 03"),
    });
}

}  // namespace
}  // namespace WireTest
