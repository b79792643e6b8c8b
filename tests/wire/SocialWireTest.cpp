// The block list and the buddy list, byte for byte: the block request by id
// or by name, blocked and buddy entries at their defaults, the list replies
// and the list envelope that carries one field 101 per entry.

#include <gtest/gtest.h>

#include "records/envelope/Response.h"
#include "records/social/FriendRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Common;
using Zidavo::Client::Wire::UndeclaredEnumValueException;
using BlockList = ListOf<Ptr<BlockListItem>>;

// The date-time message of the smallest date (the marker scale 15, value -1).
#define MIN_DATE "04 08 01 10 0F"

// Fixes the bytes of the block list and buddy list records, bare and inside their reply envelopes.
// Golden rows and ExpectGolden compare a record with its hex, and the decoding tests check order,
// merging and refused values. The helper sets only the id, so a blocked entry keeps its
// constructor's smallest date and its eight bytes differ from another's in the id alone. The list
// envelope test relies on that when it builds its expected text from two entries.
Ptr<BlockListItem> Blocked(int32_t id) {
    auto item = Make<BlockListItem>();
    item->Id = id;
    return item;
}

// The id is optional, so 0 is an id like any other and is written as 08 00, while an unset one
// writes nothing. Making it a plain number would turn a request by name into one that also names
// buddy 0.
TEST(SocialWire, BlockRequestByIdOrByName) {
    CheckGolden({
        Golden<BlockListRequest>("by name: field 2 alone", [](BlockListRequest& r) { r.BuddyName = "bob"; },
                                 "12 03 62 6F 62"),
        Golden<BlockListRequest>("by id 0: field 1 alone", [](BlockListRequest& r) { r.BuddyId = 0; }, "08 00"),
        Golden<BlockListRequest>("by id", [](BlockListRequest& r) { r.BuddyId = 77; }, "08 4D"),
        Golden<BlockListRequest>("nothing set", [](BlockListRequest&) {}, ""),
    });
    EXPECT_EQ(Decode<BlockListRequest>(Hex("08 00"))->BuddyId, std::optional<int32_t>(0));
    EXPECT_FALSE(Decode<BlockListRequest>(ByteVector{})->BuddyId.has_value());
}

TEST(SocialWire, FreshEntriesWriteTheirAlwaysWrittenFields) {
    auto blocked = ExpectGolden(BlockListItem{}, "08 00 2A " MIN_DATE);
    ASSERT_NE(blocked, nullptr);
    EXPECT_FALSE(blocked->Name.has_value());
    EXPECT_FALSE(blocked->PictureUrlSmall.has_value());
    EXPECT_FALSE(blocked->PictureUrlMedium.has_value());
    // The date is compared with that of a new record, so the check follows the constructor's
    // default.
    EXPECT_EQ(blocked->Created, BlockListItem{}.Created);

    // Id, both dates, the player type (Human is 0) and the level; no vanity items, no presence.
    auto buddy = ExpectGolden(BuddyListItem{}, "08 00 3A " MIN_DATE " 42 " MIN_DATE " 48 00 50 00");
    ASSERT_NE(buddy, nullptr);
    EXPECT_EQ(buddy->EquippedVanityItems, nullptr);
    EXPECT_EQ(buddy->Presence, nullptr);
    EXPECT_FALSE(buddy->DisplayName.has_value());

    BuddyListItem full;
    // The values land in fields 1, 3, 6, 9 and 10: 48 02 is the player type and 50 0C is level 12.
    // The two dates were not set, yet they are written between the picture and the type.
    full.Id = 5;
    full.DisplayName = "Al";
    full.PictureUrlLarge = "L";
    full.PlayerType = PlayerType::Supernatural;
    full.Level = 12;
    ExpectGolden(full, "08 05 1A 02 41 6C 32 01 4C 3A " MIN_DATE " 42 " MIN_DATE " 48 02 50 0C");
}

TEST(SocialWire, PlayerTypeIsStrict) {
    // The declared types are 0 to 2, so 3 is the first number past them, and the second input is
    // -1 as a ten-byte varint. The cast below gives the writer the same 3 to refuse.
    EXPECT_THROW(Decode<BuddyListItem>(Hex("48 03")), UndeclaredEnumValueException);
    EXPECT_THROW(Decode<BuddyListItem>(Hex("48 FF FF FF FF FF FF FF FF FF 01")), UndeclaredEnumValueException);
    BuddyListItem buddy;
    buddy.PlayerType = static_cast<PlayerType>(3);
    EXPECT_THROW(Encode(buddy), UndeclaredEnumValueException);
    EXPECT_EQ(Decode<BuddyListItem>(Hex("48 01"))->PlayerType, PlayerType::Bot);
}

TEST(SocialWire, ListRepliesKeepEveryItemInOrder) {
    auto list = Decode<BlockListItemsResponse>(Hex("0A 02 08 01 0A 02 08 02"));
    ASSERT_NE(list->Items, nullptr);
    ASSERT_EQ(list->Items->size(), 2u);
    EXPECT_EQ((*list->Items)[0]->Id, 1);
    EXPECT_EQ((*list->Items)[1]->Id, 2);

    auto buddies = Decode<BuddyListItemsResponse>(Hex("0A 02 08 03 0A 00"));
    ASSERT_NE(buddies->Items, nullptr);
    // The second entry is 0A 00, a buddy with no fields. It still counts as an element, so the
    // list has two, and skipping empty entries would shift those after it.
    ASSERT_EQ(buddies->Items->size(), 2u);
    EXPECT_EQ((*buddies->Items)[0]->Id, 3);
}

TEST(SocialWire, ListEnvelopeCarriesOneFieldPerEntry) {
    Response<BlockList> empty;
    // The envelope writes its list as one field 101 per element, with no message around them. With
    // no elements only the success flag remains, so the reader cannot tell an empty block list
    // from a missing one and leaves Data null.
    empty.Data = RecordModel::MakeList<Ptr<BlockListItem>>();
    EXPECT_EQ(ToHex(RootWrite(empty)), "10 01");
    auto back = RootRead<Response<BlockList>>("10 01");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Data, nullptr);

    Response<BlockList> two;
    two.Data = RecordModel::MakeList<Ptr<BlockListItem>>({Blocked(1), Blocked(2)});
    const std::string entry1 = "AA 06 08 08 01 2A " MIN_DATE;
    const std::string entry2 = "AA 06 08 08 02 2A " MIN_DATE;
    EXPECT_EQ(ToHex(RootWrite(two)), "10 01 " + entry1 + " " + entry2);

    // Reading appends to the list the envelope already holds.
    auto held = Make<Response<BlockList>>();
    held->Data = RecordModel::MakeList<Ptr<BlockListItem>>({Blocked(9)});
    auto merged = RootRead<Response<BlockList>>(entry1 + " " + entry2, held);
    ASSERT_NE(merged->Data, nullptr);
    // One entry was held and two are read: 9 stays at index 0, and 1 and 2 follow in the order of
    // the input.
    ASSERT_EQ(merged->Data->size(), 3u);
    EXPECT_EQ((*merged->Data)[0]->Id, 9);
    EXPECT_EQ((*merged->Data)[2]->Id, 2);
}

TEST(SocialWire, RootsThroughTheirKeys) {
    CheckGolden({
        Golden<Response<BlockListItem>>(
            "block reply", [](Response<BlockListItem>& r) { r.Data = Blocked(4); }, "10 01 AA 06 08 08 04 2A " MIN_DATE),
        Golden<Response<BlockListItemsResponse>>(
            "block list reply",
            [](Response<BlockListItemsResponse>& r) {
                // Unlike the list envelope above, this reply wraps its items in a message of its
                // own: field 101 appears once with length 0A, and the entry inside it is 0A 08 and
                // eight bytes.
                r.Data = Make<BlockListItemsResponse>();
                r.Data->Items = RecordModel::MakeList<Ptr<BlockListItem>>({Blocked(1)});
            },
            "10 01 AA 06 0A 0A 08 08 01 2A " MIN_DATE),
        Golden<Response<BuddyListItemsResponse>>(
            "buddy list reply",
            [](Response<BuddyListItemsResponse>& r) {
                r.Data = Make<BuddyListItemsResponse>();
                // A fresh buddy is 18 bytes, the 12 in hex: two for the id, six for each date and
                // two each for type and level. Its own key and length bring the data to 20, or 14.
                r.Data->Items = RecordModel::MakeList<Ptr<BuddyListItem>>({Make<BuddyListItem>()});
            },
            "10 01 AA 06 14 0A 12 08 00 3A " MIN_DATE " 42 " MIN_DATE " 48 00 50 00"),
        Golden<BlockListItemsResponse>("empty block list", [](BlockListItemsResponse&) {}, ""),
    });
}

}  // namespace
}  // namespace WireTest
