// Player-versus-player wagering, byte for byte: the configuration with its
// unchecked user status, the buddy with its always-written fields and strict
// player type, the lists that never skip a null element, and the root status.

#include <gtest/gtest.h>

#include "records/competition/WageringRecords.h"
#include "records/envelope/Response.h"
#include "records/progress/StatisticsRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::PlayerType;
using Duvevoze::Common::Response;
using Zidavo::Client::Wire::SerializationException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;

// The date-time message of the smallest date (the marker scale 15, value -1).
#define MIN_DATE "04 08 01 10 0F"
// A fresh buddy: field 1, both dates, then fields 9, 10, 12, 14, 15, 16 and 17.
#define FRESH_BUDDY "08 00 3A " MIN_DATE " 42 " MIN_DATE " 48 00 50 00 60 00 70 00 78 00 80 01 00 88 01 00"
// Fields 1, 4 to 8 and 10 at zero. Field 9, the free-entry bot, falls before field 10, so a config
// that has one cannot use this text and must spell out its bytes.
#define FRESH_CONFIG "08 00 20 00 28 00 30 00 38 00 40 00 50 00"

// Sets the id and leaves the rest at its defaults, so the lists below can be told apart by id
// alone.
Ptr<PvPWageringBuddy> Buddy(int32_t id) {
    auto buddy = Make<PvPWageringBuddy>();
    buddy->Id = id;
    return buddy;
}

TEST(WageringWire, Rows) {
    CheckGolden({
        Golden<PvPWageringConfigDto>("fresh config", [](PvPWageringConfigDto&) {}, FRESH_CONFIG),
        Golden<PvPWageringConfigDto>("status 7 passes", [](PvPWageringConfigDto& c) {
            // 7 goes out as it is in field 4 (20 07). The status is not checked, unlike the player
            // type of a buddy, which throws on a number it does not declare.
            c.UserStatus = static_cast<PvPWageringUserStatus>(7);
        }, "08 00 20 07 28 00 30 00 38 00 40 00 50 00"),
        Golden<PvPWageringConfigDto>("status -1 in ten bytes", [](PvPWageringConfigDto& c) {
            c.UserStatus = static_cast<PvPWageringUserStatus>(-1);
        }, "08 00 20 FF FF FF FF FF FF FF FF FF 01 28 00 30 00 38 00 40 00 50 00"),
        Golden<PvPWageringBuddy>("fresh buddy", [](PvPWageringBuddy&) {}, FRESH_BUDDY),
        Golden<PvPWageringBuddiesListResponse>("fresh list", [](PvPWageringBuddiesListResponse&) {}, ""),
        Golden<PvPWageringBuddyStatusResponse>("fresh status", [](PvPWageringBuddyStatusResponse&) {}, "08 00 18 00"),
        Golden<PvPWageringBuddyStatusResponse>("two keys, one empty",
                                               [](PvPWageringBuddyStatusResponse& s) {
                                                   s.Enabled = true;
                                                   // An empty key takes its place in the list as 12 00,
                                                   // a field of length zero, after 12 01 61 for "a".
                                                   s.AvailableTierKeys = RecordModel::MakeList<Text>({"a", ""});
                                               },
                                               "08 01 12 01 61 12 00 18 00"),
    });
    EXPECT_EQ(static_cast<int32_t>(Decode<PvPWageringConfigDto>(Hex("20 FF FF FF FF FF FF FF FF FF 01"))->UserStatus), -1);
    // No bytes at all is a valid message: the status keeps the value a new record starts with.
    EXPECT_EQ(Decode<PvPWageringConfigDto>(ByteVector{})->UserStatus, PvPWageringUserStatus::Enabled);
    auto keys = Decode<PvPWageringBuddyStatusResponse>(Hex("08 01 12 01 61 12 00 18 00"))->AvailableTierKeys;
    // The list pointer is dereferenced on the next line, so a null one has to end the test here.
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(std::vector<Text>(keys->begin(), keys->end()), (std::vector<Text>{"a", ""})) << "an empty key reads as empty, never missing";
    // Numbers the records do not map are skipped, whatever their wire type.
    EXPECT_EQ(Decode<PvPWageringBuddy>(Hex("90 01 05 92 01 01 78 08 04"))->Id, 4);
    // Field 11 comes once as a number (58 01) and once as a block of one byte (5A 01 78). The
    // reader has to step over each by its own length to find 50 06.
    EXPECT_EQ(Decode<PvPWageringConfigDto>(Hex("58 01 5A 01 78 50 06"))->MaxInvitesPerDay, 6);
}

// Covers three cases: nothing read, an empty list written, and elements read into a record that
// already has a list.
TEST(WageringWire, BuddyListKeepsItsListAndTierKey) {
    auto empty = Decode<PvPWageringBuddiesListResponse>(ByteVector{});
    EXPECT_EQ(empty->Buddies, nullptr);
    EXPECT_FALSE(empty->TierKey.has_value());

    PvPWageringBuddiesListResponse list;
    list.Buddies = RecordModel::MakeList<Ptr<PvPWageringBuddy>>();
    list.TierKey = "ab";
    // The empty list leaves no bytes, so just the tier key is written as field 2, and the list
    // comes back null rather than empty.
    auto back = ExpectGolden(list, "12 02 61 62");
    EXPECT_EQ(back->Buddies, nullptr);

    auto held = Make<PvPWageringBuddiesListResponse>();
    held->Buddies = RecordModel::MakeList<Ptr<PvPWageringBuddy>>({Buddy(9)});
    // Keeps the pointer from before the read, so the check below proves that the buddies were
    // added to the same list object and not to a new one.
    const auto heldList = held->Buddies;
    auto merged = RootRead<PvPWageringBuddiesListResponse>("0A 02 08 01 0A 02 08 02", held);
    EXPECT_EQ(merged->Buddies, heldList);
    // One buddy held plus two read. They are appended in wire order, giving ids 9, 1, 2.
    ASSERT_EQ(merged->Buddies->size(), 3u);
    EXPECT_EQ((*merged->Buddies)[0]->Id, 9);
    EXPECT_EQ((*merged->Buddies)[2]->Id, 2);
}

// The player type is checked on reading and on writing, and a list with a missing element fails as
// a whole instead of being written shorter.
TEST(WageringWire, PlayerTypeStrictAndNullElementsFail) {
    PvPWageringBuddy bot;
    bot.PlayerType = PlayerType::Bot;
    // 47 characters are the first 16 bytes: two digits each and 15 spaces between them. That
    // reaches field 9, the player type, and leaves the later fields out of the comparison.
    EXPECT_EQ(ToHex(Encode(bot)).substr(0, 47),
              "08 00 3A " MIN_DATE " 42 " MIN_DATE " 48 01");
    EXPECT_THROW(Decode<PvPWageringBuddy>(Hex("48 03")), UndeclaredEnumValueException);
    EXPECT_THROW(Decode<PvPWageringBuddy>(Hex("48 FF FF FF FF FF FF FF FF FF 01")), UndeclaredEnumValueException);
    // The same buddy was written without error above, so the changed type is what makes this one
    // throw.
    bot.PlayerType = static_cast<PlayerType>(3);
    EXPECT_THROW(Encode(bot), UndeclaredEnumValueException);

    PvPWageringConfigResponse tiers;
    // The null stands between two good elements, so neither a check of the first element nor one
    // of the last would be enough.
    tiers.Tiers = RecordModel::MakeList<Ptr<PvPWageringTierDto>>({Make<PvPWageringTierDto>(), nullptr,
                                                                   Make<PvPWageringTierDto>()});
    EXPECT_THROW(Encode(tiers), SerializationException);
    PvPWageringBuddiesListResponse buddies;
    buddies.Buddies = RecordModel::MakeList<Ptr<PvPWageringBuddy>>({nullptr});
    EXPECT_THROW(Encode(buddies), SerializationException);
    PvPWageringBuddyStatusResponse keys;
    // A key without a value differs from an empty one: "" is written as 12 00, while nullopt
    // throws.
    keys.AvailableTierKeys = RecordModel::MakeList<Text>({"a", std::nullopt, "b"});
    EXPECT_THROW(Encode(keys), SerializationException) << "a missing key is not left out";
}

// A bare status is wrapped in field 1 and stays unchecked, so 9 reads back as 9. A reply carries
// its data in field 101, whose key is AA 06.
TEST(WageringWire, RootsThroughTheirKeys) {
    EXPECT_EQ(ToHex(EncodeRoot(PvPWageringUserStatus::UnusualActivityDetectedWinsByForfeit)), "08 05");
    EXPECT_EQ(static_cast<int32_t>(DecodeRoot<PvPWageringUserStatus>("08 09")), 9);
    CheckGolden({
        Golden<Response<PvPWageringConfigResponse>>(
            "config reply with a free-entry bot inside field 1",
            [](Response<PvPWageringConfigResponse>& r) {
                r.Data = Make<PvPWageringConfigResponse>();
                r.Data->Configuration = Make<PvPWageringConfigDto>();
                // The lengths build up from the inside: the fresh buddy has 30 bytes (1E), the
                // config around it 46 (2E), and the reply data with the config's own key and
                // length 48 (30). A field added to the buddy changes all three.
                r.Data->Configuration->FreeEntryBot = Make<PvPWageringBuddy>();
            },
            "10 01 AA 06 30 0A 2E 08 00 20 00 28 00 30 00 38 00 40 00 4A 1E " FRESH_BUDDY " 50 00"),
        Golden<Response<PvPWageringBuddiesListResponse>>(
            "buddies reply",
            [](Response<PvPWageringBuddiesListResponse>& r) {
                r.Data = Make<PvPWageringBuddiesListResponse>();
                // With the list left null, the tier key is all the data there is: three bytes, 12
                // 01 74.
                r.Data->TierKey = "t";
            },
            "10 01 AA 06 03 12 01 74"),
        Golden<Response<PvPWageringBuddyStatusResponse>>(
            "status reply",
            [](Response<PvPWageringBuddyStatusResponse>& r) { r.Data = Make<PvPWageringBuddyStatusResponse>(); },
            "10 01 AA 06 04 08 00 18 00"),
    });
}

}  // namespace
}  // namespace WireTest
