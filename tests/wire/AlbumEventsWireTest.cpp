// The events of a card unlock and the developer album bodies, byte for byte:
// empty messages and lists read back absent, both flags of an unlock written
// when false, albums kept in their order, a repeated unlock or points item
// merged into the record already read, and null or derived records refused.
// The reply to a turn against a boss: null game states skipped, states read
// after those held.

#include <gtest/gtest.h>

#include "records/envelope/Response.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/progress/AlbumRecords.h"
#include "records/pve/PvERecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common::Events;
using namespace Duvevoze::Zidavo::Common::Debug;
using Duvevoze::Common::Response;
using Duvevoze::Zidavo::Common::CardIdentifierDto;
using Duvevoze::Zidavo::Common::PvEGameStateModel;
using Duvevoze::Zidavo::Common::Modules::BossChallengeTurnResponse;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

// A card identifier of some other record type.
struct SpecialCardId : RecordModel::RecordOf<SpecialCardId, CardIdentifierDto> {};

// Builds a game state marked by its bonus roll count, so the tests can tell states apart. The
// count is field 2 and is written even at zero: State(1) becomes 10 01 and State(0) becomes 10 00.
Ptr<PvEGameStateModel> State(int32_t bonusRolls) {
    auto state = Make<PvEGameStateModel>();
    state->GlobalBonusRollCount = bonusRolls;
    return state;
}

// Flags and point counts go out even when false or zero, while texts, nested records and lists
// leave no bytes when absent.
TEST(AlbumEventsWire, EventsAndBodies) {
    CheckGolden({
        Golden<AggregateUnlockedCardEvent>("nothing set", [](AggregateUnlockedCardEvent&) {}, ""),
        Golden<AggregateUnlockedCardEvent>("an empty list of albums",
                                           [](AggregateUnlockedCardEvent& e) {
                                               // An empty list and a missing one both write
                                               // nothing, so a reader can't tell them apart.
                                               e.AlbumUnlocks = MakeList<Ptr<UnlockedAlbumEvent>>({});
                                           },
                                           ""),
        Golden<AggregateUnlockedCardEvent>(
            "all three",
            [](AggregateUnlockedCardEvent& e) {
                e.UnlockedCard = Make<UnlockedCardEvent>();
                e.UnlockedCard->WasSetCompleted = true;
                auto first = Make<UnlockedAlbumEvent>();
                first->UnlockedAlbum = "a";
                // The second album event has nothing set and still takes its place as 12 00.
                // Dropping it would shorten the list from two to one.
                e.AlbumUnlocks = MakeList<Ptr<UnlockedAlbumEvent>>({first, Make<UnlockedAlbumEvent>()});
                e.PointIncrement = Make<IncrementedUserPointsEvent>();
                // 40 is 28 hex and 10 is 0A, so the points item reads 08 28 10 0A behind 1A 04.
                e.PointIncrement->CurrentPoints = 40;
                e.PointIncrement->LastIncrement = 10;
            },
            "0A 04 10 01 18 00 12 03 0A 01 61 12 00 1A 04 08 28 10 0A"),
        Golden<UnlockedCardEvent>("no card: both flags, false", [](UnlockedCardEvent&) {}, "10 00 18 00"),
        Golden<UnlockedCardEvent>("a card",
                                  [](UnlockedCardEvent& e) {
                                      // The identifier's three texts take three bytes each, hence
                                      // the nested length 09. The flags after it belong to the
                                      // event: 10 00 for the set, 18 01 for the album.
                                      e.CardId = Make<CardIdentifierDto>();
                                      e.CardId->AlbumId = "a";
                                      e.CardId->SetId = "s";
                                      e.CardId->CardId = "c";
                                      e.WasAlbumCompleted = true;
                                  },
                                  "0A 09 0A 01 61 12 01 73 1A 01 63 10 00 18 01"),
        Golden<UnlockedAlbumEvent>("no album", [](UnlockedAlbumEvent&) {}, ""),
        Golden<IncrementedUserPointsEvent>("both zero", [](IncrementedUserPointsEvent&) {}, "08 00 10 00"),
        Golden<UserPointsRequest>("a total of 0", [](UserPointsRequest&) {}, "08 00"),
        Golden<UserPointsRequest>("a negative total", [](UserPointsRequest& r) { r.Total = -1; },
                                  "08 FF FF FF FF FF FF FF FF FF 01"),
        Golden<GrantCardRequest>("only the card", [](GrantCardRequest& r) { r.CardId = "c"; }, "1A 01 63"),
        Golden<GrantCardRequest>("album, set and card",
                                 [](GrantCardRequest& r) {
                                     r.AlbumId = "a";
                                     r.SetId = "s";
                                     r.CardId = "c";
                                 },
                                 "0A 01 61 12 01 73 1A 01 63"),
        Golden<UnlockAlbumRequest>("an album", [](UnlockAlbumRequest& r) { r.AlbumId = "a"; }, "0A 01 61"),
        Golden<UnlockAlbumRequest>("no album", [](UnlockAlbumRequest&) {}, ""),
    });
    // RootRead also takes raw bytes. From none at all it still makes the event, with its three
    // members null.
    const auto empty = RootRead<AggregateUnlockedCardEvent>(ByteVector{});
    EXPECT_EQ(empty->UnlockedCard, nullptr);
    EXPECT_EQ(empty->AlbumUnlocks, nullptr);
    EXPECT_EQ(empty->PointIncrement, nullptr);
    // Flags alone do not cause an empty card identifier to be made.
    EXPECT_EQ(Decode<UnlockedCardEvent>(Hex("10 00 18 00"))->CardId, nullptr);
    EXPECT_FALSE(Decode<GrantCardRequest>(Hex("1A 01 63"))->AlbumId.has_value());
}

TEST(AlbumEventsWire, RepeatedItemsMergeAndAlbumsKeepTheirOrder) {
    // The items are interleaved on purpose: albums a, b and c in field 12 hex, with two card items
    // (0A) and two points items (1A) between them. Repeats of a list field add elements, while
    // repeats of a single record go into the one already read.
    const auto event = RootRead<AggregateUnlockedCardEvent>(
        "12 03 0A 01 61 0A 02 10 01 12 03 0A 01 62 1A 02 08 05 0A 02 18 01 1A 02 10 02 12 03 0A 01 63");
    ASSERT_EQ(event->AlbumUnlocks->size(), 3u);
    EXPECT_EQ((*event->AlbumUnlocks)[0]->UnlockedAlbum, "a");
    EXPECT_EQ((*event->AlbumUnlocks)[1]->UnlockedAlbum, "b");
    EXPECT_EQ((*event->AlbumUnlocks)[2]->UnlockedAlbum, "c");
    // The second card and points items fill the records the first ones made.
    EXPECT_TRUE(event->UnlockedCard->WasSetCompleted);
    // The first card item carries only 10 01 and the second only 18 01. Both flags being true
    // shows that the second did not start from a new record.
    EXPECT_TRUE(event->UnlockedCard->WasAlbumCompleted);
    EXPECT_EQ(event->PointIncrement->CurrentPoints, 5);
    // The current points of 5 come from the first item and the increment of 2 from the second;
    // replacing the record would have reset the 5 to 0.
    EXPECT_EQ(event->PointIncrement->LastIncrement, 2);
}

// Two separate rules of writing: a list may not contain null, and a record must be of exactly the
// declared type.
TEST(AlbumEventsWire, NullElementsAndSubTypesAreRefused) {
    AggregateUnlockedCardEvent event;
    // The null comes after a good element, so the check has to hold for the whole list and not
    // just its start.
    event.AlbumUnlocks = MakeList<Ptr<UnlockedAlbumEvent>>({Make<UnlockedAlbumEvent>(), nullptr});
    EXPECT_THROW(Encode(event), NullReferenceException);
    UnlockedCardEvent unlocked;
    // SpecialCardId adds no fields, so its bytes could not differ from the base's. The refusal
    // rests on the type alone.
    unlocked.CardId = std::make_shared<SpecialCardId>();
    EXPECT_THROW(Encode(unlocked), UnexpectedSubTypeException);
    AggregateUnlockedCardEvent nested;
    nested.UnlockedCard = Make<UnlockedCardEvent>();
    // The same record one level deeper: the outer event doesn't hide the inner type from the
    // check.
    nested.UnlockedCard->CardId = std::make_shared<SpecialCardId>();
    EXPECT_THROW(Encode(nested), UnexpectedSubTypeException);
}

// This reply is lenient where the album list above is not: a null state is passed over. Positions
// are not kept, so the state at index 2 before writing is at index 1 after reading.
TEST(BossChallengeTurnWire, NullStatesAreSkippedAndReadStatesFollowThoseHeld) {
    CheckGolden({
        Golden<BossChallengeTurnResponse>("A, null and B: two items",
                                          [](BossChallengeTurnResponse& r) {
                                              r.States = MakeArray<Ptr<PvEGameStateModel>>({State(1), nullptr, State(2)});
                                          },
                                          "0A 02 10 01 0A 02 10 02"),
        Golden<BossChallengeTurnResponse>("an empty array writes nothing",
                                          [](BossChallengeTurnResponse& r) {
                                              // As with the lists, the array's existence is lost
                                              // on the wire, and a later read gives null.
                                              r.States = MakeArray<Ptr<PvEGameStateModel>>({});
                                          },
                                          ""),
        Golden<Response<BossChallengeTurnResponse>>("the envelope",
                                                    [](Response<BossChallengeTurnResponse>& r) {
                                                        r.Data = Make<BossChallengeTurnResponse>();
                                                        // The zero count is still written, so the state
                                                        // takes two bytes, the array item four, and the
                                                        // envelope's payload length is 04.
                                                        r.Data->States = MakeArray<Ptr<PvEGameStateModel>>({State(0)});
                                                    },
                                                    "10 01 AA 06 04 0A 02 10 00"),
    });
    const auto two = Decode<BossChallengeTurnResponse>(Hex("0A 02 10 01 0A 02 10 02"));
    ASSERT_EQ(two->States->size(), 2u);
    EXPECT_EQ((*two->States)[1]->GlobalBonusRollCount, 2);
    // No array is prepared in advance, so callers have to test for null before they look at its
    // size.
    EXPECT_EQ(Decode<BossChallengeTurnResponse>(ByteVector{})->States, nullptr);

    // Items read into a reply holding A give a new array: A, B, C; the old array is left as it was.
    auto held = Make<BossChallengeTurnResponse>();
    // Keeping the state in its own pointer lets the check below ask for the same object, not just
    // an equal one.
    const auto a = State(1);
    held->States = MakeArray<Ptr<PvEGameStateModel>>({a});
    // This pointer keeps the old array alive after the reply lets go of it, so both its identity
    // and its size can be compared afterwards.
    const auto before = held->States;
    Decode<BossChallengeTurnResponse>(Hex("0A 02 10 02 0A 02 10 03"), held);
    ASSERT_EQ(held->States->size(), 3u);
    // Held states are carried over by pointer and come first; the two read states take index 1 and
    // 2.
    EXPECT_EQ((*held->States)[0], a);
    EXPECT_EQ((*held->States)[2]->GlobalBonusRollCount, 3);
    // An array is replaced on read, in contrast to the reward list of an achievement, which grows
    // in place. Anyone holding the earlier array pointer keeps seeing one state, so fetch the
    // pointer again after a read.
    EXPECT_NE(held->States, before);
    EXPECT_EQ(before->size(), 1u);
    // The bytes hold only an empty payload in field 101. The success flag is true without having
    // been sent, so its initial value is true and not the usual false.
    EXPECT_TRUE(RootRead<Response<BossChallengeTurnResponse>>("AA 06 00")->IsSuccess);
}

}  // namespace
}  // namespace WireTest
