// The gifting game, byte for byte: the offer event with and without its key,
// a suggested recipient at zero (both numbers written), the suggestions read
// into the list their constructor makes, the envelope without data, and the
// recipient's user exactly a platform user.

#include <gtest/gtest.h>

#include "records/envelope/Response.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/game/GameSideRecords.h"
#include "records/user/UserRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common::GiftingGame;
using Duvevoze::Common::Response;
using Duvevoze::Common::UserInfo;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

TEST(GiftingWire, EventAndSuggestions) {
    // A tag byte is the field number times eight plus the wire type, so "0A 03 64 75 70" is field
    // 1, three bytes long, "dup". A suggestion's 10 and 18 are fields 2 and 3, which stay on the
    // wire at zero, while an unset key or user leaves no trace.
    CheckGolden({
        Golden<GiftingGameAvailableEvent>("no key: an empty message", [](GiftingGameAvailableEvent&) {}, ""),
        Golden<GiftingGameAvailableEvent>("a key", [](GiftingGameAvailableEvent& e) { e.CommodityKey = "dup"; },
                                          "0A 03 64 75 70"),
        Golden<SuggestedGiftingGameUserDto>("no user, no games, not owned", [](SuggestedGiftingGameUserDto&) {},
                                            "10 00 18 00"),
        Golden<SuggestedGiftingGameUserDto>("a user with games played, owned",
                                            [](SuggestedGiftingGameUserDto& s) {
                                                s.User = Make<UserInfo>();
                                                // The nested user takes ten bytes (0A 0A): 08 09 for
                                                // this id, then fields 5 to 8 at zero. A change to
                                                // the user's layout would alter this row's length
                                                // byte as well as its content.
                                                s.User->UserId = 9;
                                                s.GamesPlayed = 12;
                                                s.AlreadyOwned = true;
                                            },
                                            "0A 0A 08 09 28 00 30 00 38 00 40 00 10 0C 18 01"),
        Golden<SuggestedGiftingGameUsersResponse>("the constructor's empty list writes nothing",
                                                  [](SuggestedGiftingGameUsersResponse&) {}, ""),
        Golden<Response<SuggestedGiftingGameUsersResponse>>(
            "two suggestions",
            [](Response<SuggestedGiftingGameUsersResponse>& r) {
                r.Data = Make<SuggestedGiftingGameUsersResponse>();
                // The list can be filled without being created first, because the constructor has
                // made it. Each suggestion is four bytes behind a two-byte header, so field 101
                // (tag AA 06) has the length 0C, two times six.
                r.Data->SuggestedUsers->push_back(Make<SuggestedGiftingGameUserDto>());
                r.Data->SuggestedUsers->push_back(Make<SuggestedGiftingGameUserDto>());
                r.Data->SuggestedUsers->back()->GamesPlayed = 3;
            },
            "10 01 AA 06 0C 0A 04 10 00 18 00 0A 04 10 03 18 00"),
    });
    EXPECT_FALSE(RootRead<GiftingGameAvailableEvent>(ByteVector{})->CommodityKey.has_value());
    EXPECT_EQ(Decode<SuggestedGiftingGameUserDto>(Hex("10 00 18 00"))->User, nullptr);

    // A read from an empty message keeps the empty list the constructor made.
    const auto none = RootRead<SuggestedGiftingGameUsersResponse>(ByteVector{});
    ASSERT_NE(none->SuggestedUsers, nullptr);
    EXPECT_TRUE(none->SuggestedUsers->empty());
    // The first element holds field 2 alone (10 05), the second a user alone (0A 02 08 07), so
    // each must be read without the other's fields.
    const auto two = RootRead<SuggestedGiftingGameUsersResponse>("0A 02 10 05 0A 04 0A 02 08 07");
    ASSERT_EQ(two->SuggestedUsers->size(), 2u);
    EXPECT_EQ((*two->SuggestedUsers)[0]->GamesPlayed, 5);
    EXPECT_TRUE((*two->SuggestedUsers)[1]->User->IsExactly<UserInfo>());
    EXPECT_EQ((*two->SuggestedUsers)[1]->User->UserId, 7);

    // The envelope: no field 101 leaves the data null; no field 2 keeps the success.
    const auto empty = RootRead<Response<SuggestedGiftingGameUsersResponse>>(ByteVector{});
    EXPECT_EQ(empty->Data, nullptr);
    EXPECT_TRUE(empty->IsSuccess);
    const auto failed = RootRead<Response<SuggestedGiftingGameUsersResponse>>("10 00");
    EXPECT_FALSE(failed->IsSuccess);
}

TEST(GiftingWire, NullElementsAndSubTypesAreRefused) {
    SuggestedGiftingGameUsersResponse response;
    // The list itself accepts a null, so the refusal has to come from the writer. Leaving the
    // element out would give the reader fewer suggestions than the list held.
    response.SuggestedUsers->push_back(nullptr);
    EXPECT_THROW(Encode(response), NullReferenceException);
    SuggestedGiftingGameUserDto user;
    // A DiceUserInfo pointer converts to the declared UserInfo pointer, so the compiler lets it
    // through and the refusal depends on the run-time type.
    user.User = std::make_shared<Duvevoze::Zidavo::Common::DiceUserInfo>();
    EXPECT_THROW(Encode(user), UnexpectedSubTypeException);
}

}  // namespace
}  // namespace WireTest
