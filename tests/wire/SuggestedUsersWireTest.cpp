// The suggested opponents, byte for byte: a suggested user at its defaults,
// its optional date and span, the strict kind, the incentives that skip null
// elements, the reply that keeps its list, the tutorial bots and the device's
// cache of the suggestions.

#include <gtest/gtest.h>

#include "records/competition/RivalryRecords.h"
#include "records/envelope/Response.h"
#include "records/game/GameSideRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/FriendRecords.h"
#include "records/social/SuggestedUserRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::IncentiveModel;
using Duvevoze::Common::Response;
using Duvevoze::Common::UserInfo;
using Zidavo::Client::LocalDtos::SuggestedUsersCache;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

// Fields 1, 9, 13 and 15 of a suggested user at its defaults.
#define DEFAULT_USER "08 00 48 00 68 00 78 00"

// Only the key is set, so the element for "a" is five bytes: 0A 01 61 for the key, then 18 00 for
// a field that is written even at zero.
Ptr<IncentiveModel> Incentive(const char* key) {
    auto incentive = Make<IncentiveModel>();
    incentive->CommodityKey = std::string(key);
    return incentive;
}

// The user differs from a default one in its id alone, so its bytes are DEFAULT_USER with the
// second byte changed: id 5 gives 08 05 48 00 68 00 78 00, eight bytes.
Ptr<SuggestedUser> User(int32_t id) {
    auto user = Make<SuggestedUser>();
    user->Id = id;
    return user;
}

TEST(SuggestedUsersWire, UserRows) {
    // A row is a label, a function that changes the record, and the bytes expected afterwards. A
    // tag is the field number times 8 plus the wire type: 48 is field 9 as a varint, 3A and 72 are
    // fields 7 and 14 with a length. The epoch and the zero span have no content, so their length
    // is 0 and the tag alone says that a value is present.
    CheckGolden({
        Golden<SuggestedUser>("defaults: fields 1, 9, 13, 15", [](SuggestedUser&) {}, DEFAULT_USER),
        Golden<SuggestedUser>("match of the day, nearby",
                              [](SuggestedUser& u) {
                                  u.Type = SuggestedUserType::MatchOfTheDay;
                                  u.Nearby = true;
                                  u.StarLevel = 4;
                              },
                              "08 00 48 0B 68 01 78 04"),
        Golden<SuggestedUser>("login date at the epoch", [](SuggestedUser& u) { u.LastLoginDate = DateTime::UnixEpoch(); },
                              "08 00 3A 00 48 00 68 00 78 00"),
        Golden<SuggestedUser>("a zero offset is still written", [](SuggestedUser& u) { u.UtcOffset = TimeSpan{}; },
                              "08 00 48 00 68 00 72 00 78 00"),
        Golden<SuggestedUserStatsDto>("no average", [](SuggestedUserStatsDto&) {}, ""),
        Golden<SuggestedUserStatsDto>("average 0", [](SuggestedUserStatsDto& s) { s.AverageScore = 0; }, "08 00"),
    });
    auto back = Decode<SuggestedUser>(Hex(DEFAULT_USER));
    EXPECT_FALSE(back->LastLoginDate.has_value());
    EXPECT_FALSE(back->UtcOffset.has_value());
    // Length 0 must read as a span of zero, not as no span; only a missing field 14 leaves the
    // optional empty.
    EXPECT_EQ(Decode<SuggestedUser>(Hex("72 00"))->UtcOffset, std::optional<TimeSpan>(TimeSpan{}));
}

TEST(SuggestedUsersWire, KindIsStrict) {
    // The declared kinds have gaps: 7 and 11 exist while 4, 5 and 6 do not, so a check against the
    // highest number alone would let these through.
    for (int32_t wrong : {4, 5, 6, 12, -1}) {
        SuggestedUser user;
        user.Type = static_cast<SuggestedUserType>(wrong);
        EXPECT_THROW(Encode(user), UndeclaredEnumValueException) << wrong;
    }
    // The same five numbers as field 9. The varint of -1 is sign-extended to 64 bits and takes ten
    // bytes, nine FF and a 01.
    for (const char* wrong : {"48 04", "48 05", "48 06", "48 0C", "48 FF FF FF FF FF FF FF FF FF 01"}) {
        EXPECT_THROW(Decode<SuggestedUser>(Hex(wrong)), UndeclaredEnumValueException) << wrong;
    }
    // An enumeration has no message of its own, so at the root it travels as field 1: tag 08, then
    // the number.
    EXPECT_EQ(ToHex(EncodeRoot(SuggestedUserType::MatchOfTheDay)), "08 0B");
    EXPECT_EQ(DecodeRoot<SuggestedUserType>("08 07"), SuggestedUserType::FacebookFriendsWithoutAccounts);
    EXPECT_THROW(DecodeRoot<SuggestedUserType>("08 05"), UndeclaredEnumValueException);
    EXPECT_THROW(EncodeRoot(static_cast<SuggestedUserType>(4)), UndeclaredEnumValueException);
}

TEST(SuggestedUsersWire, IncentivesSkipNullElementsAndAppend) {
    SuggestedUser user;
    // The null in the middle leaves no trace on the wire, so later elements move up: "b" is
    // written from index 2 and comes back at index 1.
    user.Incentives = RecordModel::MakeArray<Ptr<IncentiveModel>>({Incentive("a"), nullptr, Incentive("b")});
    // 92 01 is the varint 146, which is field 18 with a length (18 * 8 + 2). Each incentive
    // repeats that tag, followed by its length 05.
    const std::string two = "08 00 48 00 68 00 78 00 92 01 05 0A 01 61 18 00 92 01 05 0A 01 62 18 00";
    EXPECT_EQ(ToHex(Encode(user)), two);
    auto back = Decode<SuggestedUser>(Hex(two));
    ASSERT_NE(back->Incentives, nullptr);
    ASSERT_EQ(back->Incentives->size(), 2u);
    EXPECT_EQ((*back->Incentives)[1]->CommodityKey, std::optional<std::string>("b"));
    // The record already holds two incentives and the bytes bring two more. A reader that replaced
    // the array would end with 2, not 4.
    auto merged = RootRead<SuggestedUser>(two, back);
    EXPECT_EQ(merged->Incentives->size(), 4u);

    // Behaviors is a list: a null element fails.
    SuggestedUser behaving;
    behaving.Behaviors = RecordModel::MakeList<Ptr<Duvevoze::Common::UserBehaviorDto>>({nullptr});
    EXPECT_THROW(Encode(behaving), NullReferenceException);
}

TEST(SuggestedUsersWire, ReplyKeepsItsList) {
    // This reply starts with a list of its own, so even an empty message gives a list that can be
    // walked without a null check. On write the empty list leaves no bytes.
    auto empty = Decode<SuggestedUsersResponse>(ByteVector{});
    ASSERT_NE(empty->SuggestedUsers, nullptr);
    EXPECT_TRUE(empty->SuggestedUsers->empty());
    EXPECT_FALSE(empty->NextRefresh.has_value());
    EXPECT_EQ(Encode(SuggestedUsersResponse{}), "");

    // Field 1 with length 8, holding the user with id 5.
    const std::string one = "0A 08 08 05 48 00 68 00 78 00";
    auto held = Make<SuggestedUsersResponse>();
    // The held user must stay in front: the one from the wire is appended, which gives the ids 1,
    // 5.
    held->SuggestedUsers->push_back(User(1));
    auto merged = RootRead<SuggestedUsersResponse>(one, held);
    ASSERT_EQ(merged->SuggestedUsers->size(), 2u);
    EXPECT_EQ((*merged->SuggestedUsers)[0]->Id, 1);
    EXPECT_EQ((*merged->SuggestedUsers)[1]->Id, 5);

    SuggestedUsersResponse withNull;
    // Here a null element fails the whole write, unlike the incentives above, which drop it.
    withNull.SuggestedUsers->push_back(nullptr);
    EXPECT_THROW(Encode(withNull), NullReferenceException);
    SuggestedUsersResponse next;
    next.NextRefresh = DateTime::UnixEpoch();
    ExpectGolden(next, "12 00");
}

TEST(SuggestedUsersWire, TutorialBotsAreExactlyUserInfo) {
    EXPECT_EQ(Encode(SuggestedTutorialBotsResponse{}), "");
    // Unlike the suggestions reply, this one holds no list until a bot arrives, so a reader of
    // TutorialBots has to expect null.
    EXPECT_EQ(Decode<SuggestedTutorialBotsResponse>(ByteVector{})->TutorialBots, nullptr);
    SuggestedTutorialBotsResponse bots;
    // A list of UserInfo pointers accepts a DiceUserInfo at compile time, so the mismatch can only
    // show at run time, when the write compares the element's real type.
    bots.TutorialBots = RecordModel::MakeList<Ptr<UserInfo>>({Make<DiceUserInfo>()});
    EXPECT_THROW(Encode(bots), UnexpectedSubTypeException);
    bots.TutorialBots = RecordModel::MakeList<Ptr<UserInfo>>({nullptr});
    EXPECT_THROW(Encode(bots), NullReferenceException);
}

TEST(SuggestedUsersWire, CacheAlwaysWritesItsAge) {
    SuggestedUsersCache cache;
    cache.LastRefreshed = DateTime::UnixEpoch();
    ExpectGolden(cache, "0A 00");
    // A null list writes the same bytes as an empty one, and both read back as an empty list. Null
    // therefore does not survive a trip through the cache.
    cache.SuggestedUsers = nullptr;
    EXPECT_EQ(ToHex(Encode(cache)), "0A 00");
    auto back = Decode<SuggestedUsersCache>(Hex("0A 00"));
    ASSERT_NE(back->SuggestedUsers, nullptr);
    EXPECT_TRUE(back->SuggestedUsers->empty());
    EXPECT_EQ(back->LastRefreshed, DateTime::UnixEpoch());
    EXPECT_EQ(back->MatchOfTheDay, nullptr);

    // The list is field 2 (12) and the match of the day field 3 (1A). Each holds an eight-byte
    // user, hence the length 08 in both places.
    cache.SuggestedUsers = RecordModel::MakeList<Ptr<SuggestedUser>>({User(2)});
    cache.MatchOfTheDay = User(3);
    ExpectGolden(cache, "0A 00 12 08 08 02 48 00 68 00 78 00 1A 08 08 03 48 00 68 00 78 00");
}

TEST(SuggestedUsersWire, RootsThroughTheirKeys) {
    // In the envelope 10 01 is the success flag and AA 06 the tag of Data: the varint 810, field
    // 101 with a length. The first reply takes 0A bytes, two for the list's tag and length and
    // eight for the user. Data that is set but empty still goes out, with length 00.
    CheckGolden({
        Golden<Response<SuggestedUsersResponse>>(
            "suggested users reply",
            [](Response<SuggestedUsersResponse>& r) {
                r.Data = Make<SuggestedUsersResponse>();
                r.Data->SuggestedUsers->push_back(User(0));
            },
            "10 01 AA 06 0A 0A 08 " DEFAULT_USER),
        Golden<Response<SuggestedTutorialBotsResponse>>(
            "tutorial bots reply",
            [](Response<SuggestedTutorialBotsResponse>& r) { r.Data = Make<SuggestedTutorialBotsResponse>(); },
            "10 01 AA 06 00"),
    });
}

}  // namespace
}  // namespace WireTest
