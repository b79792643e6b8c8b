// Card albums, byte for byte: the empty claim replies, an album and a card
// at their defaults (the activation and collection dates always written as
// the smallest date), dates at the epoch, empty completion rewards, progress
// merged into the held record, albums appended to a held list, null
// elements and sub-types refused, and the four replies through their keys.

#include <gtest/gtest.h>

#include "records/envelope/Response.h"
#include "records/game/GameSideRecords.h"
#include "records/progress/AlbumRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::InventoryAdjustmentDto;
using Duvevoze::Common::Response;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

// The date-time message of the smallest date (the marker scale 15, value -1).
#define MIN_DATE "04 08 01 10 0F"
// An album with nothing set: fields 5, 12, 13, 15 and 17 only.
#define BARE_ALBUM "28 00 60 00 6A " MIN_DATE " 78 00 88 01 00"

// An album of some other record type than the catalogue's own.
struct SpecialAlbum : RecordModel::RecordOf<SpecialAlbum, AlbumDto> {};

Ptr<AlbumDto> AlbumNamed(const std::string& id) {
    auto album = Make<AlbumDto>();
    album->Id = id;
    return album;
}

TEST(AlbumWire, DefaultsAndDates) {
    const DateTime epoch(DateTime::UnixEpochTicks);
    CheckGolden({
        Golden<AlbumDto>("value fields only", [](AlbumDto&) {}, BARE_ALBUM),
        Golden<AlbumDto>("ends at the epoch: an empty date message",
                         [&](AlbumDto& a) { a.EndsAt = epoch; }, "28 00 32 00 60 00 6A " MIN_DATE " 78 00 88 01 00"),
        Golden<AlbumDto>("every date and number",
                         [&](AlbumDto& a) {
                             a.Id = "a";
                             a.PointsToUnlock = 3;
                             a.ChapterNumber = 2;
                             a.ActivationDate = epoch;
                             a.DisplayedTimeCountdownTo = epoch;
                             a.DisplayedTimerRedZone = 5;
                             a.AutoHideDate = epoch;
                             a.ListOrder = 1;
                         },
                         "0A 01 61 28 03 60 02 6A 00 72 00 78 05 82 01 00 88 01 01"),
        Golden<UserCardDto>("a card never collected: field 2 the smallest date", [](UserCardDto&) {},
                            "12 " MIN_DATE),
        Golden<UserAlbumProgressDto>("no cards", [](UserAlbumProgressDto&) {}, "08 00 10 00"),
        Golden<UserSetProgressDto>("no cards, not completed", [](UserSetProgressDto&) {}, "08 00 10 00"),
        Golden<CardSetDto>("empty completion rewards",
                           [](CardSetDto& s) { s.CompletionRewards = Make<InventoryAdjustmentDto>(); }, "1A 00 38 00"),
        Golden<DiceMasterUserAlbumsResponse>("no albums, no points", [](DiceMasterUserAlbumsResponse&) {}, "10 00"),
        Golden<CardDto>("a card with its identifier",
                        [](CardDto& c) {
                            c.Identifier = Make<CardIdentifierDto>();
                            c.Identifier->AlbumId = "a";
                            c.Identifier->CardId = "c";
                            c.RarityStars = 4;
                        },
                        "0A 06 0A 01 61 1A 01 63 18 04 40 00"),
    });
    const auto noEnd = Decode<AlbumDto>(Hex(BARE_ALBUM));
    EXPECT_FALSE(noEnd->EndsAt.has_value());
    EXPECT_EQ(noEnd->ActivationDate, DateTime::MinValue());
    EXPECT_EQ(Decode<AlbumDto>(Hex("32 00"))->EndsAt, epoch);
}

TEST(AlbumWire, ClaimRepliesAreEmptyBothWays) {
    EXPECT_EQ(Encode(ClaimedAlbumResponse{}), "");
    EXPECT_EQ(Encode(ClaimedSetResponse{}), "");
    // Whatever a message holds is skipped; the given record comes back, or a new one.
    const auto noise = Hex("08 05 12 01 61 AA 06 00");
    const auto made = Decode<ClaimedAlbumResponse>(noise);
    ASSERT_NE(made, nullptr);
    auto given = Make<ClaimedSetResponse>();
    EXPECT_EQ(Decode<ClaimedSetResponse>(noise, given), given);
    ASSERT_NE(Decode<ClaimedSetResponse>(ByteVector{}), nullptr);
    EXPECT_EQ(ToHex(RootWrite(std::any(made))), "");
}

TEST(AlbumWire, ReadsMergeIntoHeldRecordsAndLists) {
    // A held progress record is filled in place: a count absent from the message keeps its value.
    auto set = Make<UserCardSetDto>();
    set->Progress = Make<UserSetProgressDto>();
    set->Progress->CardsAvailable = 5;
    set->Progress->CardsCollected = 1;
    const auto progress = set->Progress;
    Decode<UserCardSetDto>(Hex("1A 02 10 07"), set);
    EXPECT_EQ(set->Progress, progress);
    EXPECT_EQ(progress->CardsAvailable, 5);
    EXPECT_EQ(progress->CardsCollected, 7);
    EXPECT_FALSE(progress->CompletedAt.has_value());

    // Albums read are appended to the albums held.
    auto catalogue = Make<DiceMasterAlbumsResponse>();
    catalogue->Albums = RecordModel::MakeList<Ptr<AlbumDto>>({AlbumNamed("held")});
    RootRead<DiceMasterAlbumsResponse>("0A 03 0A 01 62 0A 03 0A 01 63", catalogue);
    ASSERT_EQ(catalogue->Albums->size(), 3u);
    EXPECT_EQ((*catalogue->Albums)[0]->Id, "held");
    EXPECT_EQ((*catalogue->Albums)[1]->Id, "b");
    EXPECT_EQ((*catalogue->Albums)[2]->Id, "c");
    // A new album read from its own fields still gets the defaults of the rest.
    EXPECT_EQ((*catalogue->Albums)[2]->ActivationDate, DateTime::MinValue());
}

TEST(AlbumWire, NullElementsAndSubTypesAreRefused) {
    DiceMasterAlbumsResponse catalogue;
    catalogue.Albums = RecordModel::MakeList<Ptr<AlbumDto>>({nullptr});
    EXPECT_THROW(Encode(catalogue), NullReferenceException);
    AlbumDto album;
    album.CardSets = RecordModel::MakeList<Ptr<CardSetDto>>({Make<CardSetDto>(), nullptr});
    EXPECT_THROW(Encode(album), NullReferenceException);
    CardSetDto set;
    set.Cards = RecordModel::MakeList<Ptr<CardDto>>({nullptr});
    EXPECT_THROW(Encode(set), NullReferenceException);
    UserCardSetDto userSet;
    userSet.Cards = RecordModel::MakeList<Ptr<UserCardDto>>({nullptr});
    EXPECT_THROW(Encode(userSet), NullReferenceException);
    DiceMasterUserAlbumsResponse mine;
    mine.Albums = RecordModel::MakeList<Ptr<UserAlbumDto>>({nullptr});
    EXPECT_THROW(Encode(mine), NullReferenceException);

    catalogue.Albums = RecordModel::MakeList<Ptr<AlbumDto>>({std::make_shared<SpecialAlbum>()});
    EXPECT_THROW(Encode(catalogue), UnexpectedSubTypeException);
}

TEST(AlbumWire, RepliesThroughTheirKeys) {
    CheckGolden({
        Golden<Response<ClaimedAlbumResponse>>(
            "claimed album", [](Response<ClaimedAlbumResponse>& r) { r.Data = Make<ClaimedAlbumResponse>(); },
            "10 01 AA 06 00"),
        Golden<Response<ClaimedSetResponse>>(
            "claimed set", [](Response<ClaimedSetResponse>& r) { r.Data = Make<ClaimedSetResponse>(); },
            "10 01 AA 06 00"),
        Golden<Response<DiceMasterAlbumsResponse>>(
            "one bare album",
            [](Response<DiceMasterAlbumsResponse>& r) {
                r.Data = Make<DiceMasterAlbumsResponse>();
                r.Data->Albums = RecordModel::MakeList<Ptr<AlbumDto>>({Make<AlbumDto>()});
            },
            "10 01 AA 06 11 0A 0F " BARE_ALBUM),
        Golden<Response<DiceMasterUserAlbumsResponse>>(
            "one album of the player",
            [](Response<DiceMasterUserAlbumsResponse>& r) {
                r.Data = Make<DiceMasterUserAlbumsResponse>();
                auto album = Make<UserAlbumDto>();
                album->Progress = Make<UserAlbumProgressDto>();
                r.Data->Albums = RecordModel::MakeList<Ptr<UserAlbumDto>>({album});
                r.Data->Points = 300;
            },
            "10 01 AA 06 0B 0A 06 1A 04 08 00 10 00 10 AC 02"),
    });
}

}  // namespace
}  // namespace WireTest
