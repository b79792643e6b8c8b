// Daily team challenges, byte for byte: the settings, contributors and reply
// at their defaults, team members appended to a held list, the unlocked
// event, and the start body's ids unpacked on write and read either way.

#include <gtest/gtest.h>

#include "records/economy/InventoryRecords.h"
#include "records/envelope/Response.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/PresenceRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::Response;
using Duvevoze::Common::UserInfo;
using Zidavo::Client::Wire::NullReferenceException;

// The date-time message of the smallest date (the marker scale 15, value -1).
#define MIN_DATE "04 08 01 10 0F"

// With the id alone set, a member takes ten bytes: the id in field 1, then fields 5 to 8 at zero.
// That is the length 0A in the rows with members.
Ptr<UserInfo> Member(int32_t id) {
    auto user = Make<UserInfo>();
    user->UserId = id;
    return user;
}

TEST(TeamChallengeWire, DefaultsAndMembers) {
    // MIN_DATE starts with its own length 04, so a row puts only the field's tag before it: 1A for
    // field 3 of a contributor, 12 for field 2 of the reply. The -1 appears as 01 because the
    // count is zigzag-coded.
    CheckGolden({
        Golden<DailyTeamChallengeConfigDto>("fresh settings", [](DailyTeamChallengeConfigDto&) {}, "08 00 10 00"),
        Golden<DailyTeamChallengeContributorDto>("fresh contributor", [](DailyTeamChallengeContributorDto&) {},
                                                 "08 00 10 00 1A " MIN_DATE),
        Golden<DailyTeamChallengeResponse>("fresh reply: fields 2 and 3", [](DailyTeamChallengeResponse&) {},
                                           "12 " MIN_DATE " 18 00"),
        Golden<DailyTeamChallengeResponse>("two members in order",
                                           [](DailyTeamChallengeResponse& r) {
                                               // Field 5 (2A) is repeated once for each member, in
                                               // list order.
                                               r.TeamMembers = RecordModel::MakeList<Ptr<UserInfo>>({Member(1), Member(2)});
                                           },
                                           "12 " MIN_DATE " 18 00 2A 0A 08 01 28 00 30 00 38 00 40 00 "
                                           "2A 0A 08 02 28 00 30 00 38 00 40 00"),
        Golden<DailyTeamChallengeDto>("a challenge with one contributor",
                                      [](DailyTeamChallengeDto& c) {
                                          // The goal is field 2 and the contributor field 4. Its
                                          // length 0A is two numbers of two bytes each plus the
                                          // date's tag and five bytes. Fields left unset give no
                                          // bytes.
                                          c.Goal = 5;
                                          c.Contributors = RecordModel::MakeList<Ptr<DailyTeamChallengeContributorDto>>(
                                              {Make<DailyTeamChallengeContributorDto>()});
                                      },
                                      "10 05 22 0A 08 00 10 00 1A " MIN_DATE),
        Golden<DailyTeamChallengeUnlockedEvent>("locked", [](DailyTeamChallengeUnlockedEvent&) {}, "08 00"),
    });
    auto held = Make<DailyTeamChallengeResponse>();
    // The held member stays first and the two from the wire follow, giving the ids 9, 1, 2. The
    // members on the wire carry only an id, which is enough for a read.
    held->TeamMembers = RecordModel::MakeList<Ptr<UserInfo>>({Member(9)});
    auto merged = RootRead<DailyTeamChallengeResponse>("2A 02 08 01 2A 02 08 02", held);
    ASSERT_EQ(merged->TeamMembers->size(), 3u);
    EXPECT_EQ((*merged->TeamMembers)[0]->UserId, 9);
    EXPECT_EQ((*merged->TeamMembers)[2]->UserId, 2);

    DailyTeamChallengeResponse withNull;
    // A null challenge fails the write and is not skipped.
    withNull.Challenges = RecordModel::MakeList<Ptr<DailyTeamChallengeDto>>({nullptr});
    EXPECT_THROW(Encode(withNull), NullReferenceException);
}

TEST(TeamChallengeWire, StartBodyIdsUnpackedAndPacked) {
    StartDailyTeamChallengeRequest start;
    start.DailyTeamChallengeId = "d";
    // The ids are written one by one, each with its own tag 10 for field 2.
    start.UserIds = RecordModel::MakeList<int32_t>({7, 9});
    ExpectGolden(start, "0A 01 64 10 07 10 09");
    // Tag 12 is the same field 2 with a length: two bytes holding the ids 7 and 9 without tags
    // between them. The wire type tells the reader which form it has, so both must be accepted.
    auto packed = Decode<StartDailyTeamChallengeRequest>(Hex("12 02 07 09"));
    ASSERT_NE(packed->UserIds, nullptr);
    EXPECT_EQ(std::vector<int32_t>(packed->UserIds->begin(), packed->UserIds->end()), (std::vector<int32_t>{7, 9}));

    StartDailyTeamChallengeRequest empty;
    // An empty list writes nothing and an absent field reads as null, so the receiver cannot tell
    // "no ids" from "ids not given".
    empty.UserIds = RecordModel::MakeList<int32_t>();
    EXPECT_EQ(Encode(empty), "");
    EXPECT_EQ(Decode<StartDailyTeamChallengeRequest>(ByteVector{})->UserIds, nullptr);
}

TEST(TeamChallengeWire, RootsThroughTheirKeys) {
    CheckGolden({
        Golden<Response<DailyTeamChallengeResponse>>(
            "team challenge reply",
            [](Response<DailyTeamChallengeResponse>& r) {
                // The length 0E is 14 bytes: six for the date field, two for 18 00 and six for the
                // settings in field 4.
                r.Data = Make<DailyTeamChallengeResponse>();
                r.Data->Config = Make<DailyTeamChallengeConfigDto>();
            },
            "10 01 AA 06 0E 12 " MIN_DATE " 18 00 22 04 08 00 10 00"),
        Golden<DailyTeamChallengeUnlockedEvent>("unlocked", [](DailyTeamChallengeUnlockedEvent& e) { e.Unlocked = true; },
                                                "08 01"),
        Golden<StartDailyTeamChallengeRequest>("start body", [](StartDailyTeamChallengeRequest& s) {
            // The challenge id stays unset and leaves no bytes, so the body is the one user id.
            s.UserIds = RecordModel::MakeList<int32_t>({3});
        }, "10 03"),
    });
}

}  // namespace
}  // namespace WireTest
