// The tree climb, byte for byte: a tree at its defaults (both plain dates
// always written, the smallest date included), the optional dates with and
// without a value, empty reward lists reading back null, the replies'
// pre-filled and absent lists, the finalized-game event's optional Won, null
// list elements and sub-typed line items refused, and the three envelopes.

#include <gtest/gtest.h>

#include "records/envelope/Response.h"
#include "records/events/TreeClimbRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KeyTable.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common::TreeClimb;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::GrantedLineItemAdjustmentDto;
using Duvevoze::Common::LineItemAdjustmentDto;
using Duvevoze::Common::Response;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::ProtoException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

// The date-time message of the smallest date (the marker scale 15, value -1).
#define MIN_DATE "04 08 01 10 0F"
// A tree with nothing set: the two plain dates, the scores, the goal, the flag.
#define BARE_TREE "12 " MIN_DATE " 1A " MIN_DATE " 40 00 48 00 50 00 60 00 78 00 80 01 00 88 01 00"

// Builds a line item with just a key and a quantity, the smallest line the expected bytes use. For
// example ("a", 3) encodes as 0A 01 61 10 03: field 1 holds the one-byte key, field 2 the
// quantity. Each call makes a new object, so rows don't share lines.
Ptr<LineItemAdjustmentDto> TreeClimbWireLine(const std::string& key, int32_t quantity) {
    auto line = Make<LineItemAdjustmentDto>();
    line->SetCommodityKey(key);
    line->SetQuantity(quantity);
    return line;
}

// Checks the type registry in both directions: from a number to its name and registered type, then
// from a C++ type back to its number.
TEST(TreeClimbWire, EveryTypeAnswersItsKey) {
    const Zidavo::Client::Serializers model;
    // The ten numbers run without a gap from 639 to 648, ordered by record name, with each reply's
    // envelope directly after the reply. A changed number or a renamed type shows up here.
    const std::pair<int, std::string> keys[] = {
        {639, "TreeClimbAcknowledgeResponse"}, {640, "Response<TreeClimbAcknowledgeResponse>"},
        {641, "TreeClimbDto"},                 {642, "TreeClimbFixedRewardDto"},
        {643, "TreeClimbGameFinalizedEvent"},  {644, "TreeClimbResponse"},
        {645, "Response<TreeClimbResponse>"},  {646, "TreeClimbRewardResponse"},
        {647, "Response<TreeClimbRewardResponse>"}, {648, "TreeClimbTimedRewardDto"},
    };
    for (const auto& [key, name] : keys) {
        // The expectations below don't stop the loop, so the trace tells which type a failure
        // belongs to.
        SCOPED_TRACE(name);
        EXPECT_EQ(Zidavo::Client::Wire::KeyTypeName(key), name);
        EXPECT_NE(Zidavo::Client::Wire::KnownTypes().Find(key), nullptr);
    }
    // The reverse lookup is sampled with one plain record and one envelope, since an envelope's
    // number belongs to the whole Response<T> instantiation and not to T.
    EXPECT_EQ(model.GetKey<TreeClimbDto>(), 641);
    EXPECT_EQ(model.GetKey<Response<TreeClimbRewardResponse>>(), 647);
    EXPECT_EQ(RecordModel::ShortTypeNameOf<Response<TreeClimbResponse>>(), "Response<TreeClimbResponse>");
}

// Each row gives a label, a function that fills the record and the expected bytes in hex. The
// decodes after the table check what the bytes alone can't show: whether an optional date reads
// back as missing or as a value.
TEST(TreeClimbWire, TreesAndTheirOptionalDates) {
    CheckGolden({
        Golden<TreeClimbDto>("defaults: the plain dates and every value field", [](TreeClimbDto&) {}, BARE_TREE),
        Golden<TreeClimbDto>("the next entry at the smallest date: field 6 carries it",
                             [](TreeClimbDto& t) { t.NextEntryDate = DateTime::MinValue(); },
                             "12 " MIN_DATE " 1A " MIN_DATE " 32 " MIN_DATE
                             " 40 00 48 00 50 00 60 00 78 00 80 01 00 88 01 00"),
        Golden<TreeClimbDto>("the three optional dates at the epoch: empty date messages",
                             [](TreeClimbDto& t) {
                                 // The epoch is the zero date, so its message has no content, but
                                 // the field itself is still written: 22 00 is field 4 with length
                                 // 0. Skipping it because it's empty would turn a set date into a
                                 // missing one.
                                 t.WarningDate = Epoch();
                                 t.GracePeriodEndDate = Epoch();
                                 t.NextEntryDate = Epoch();
                             },
                             "12 " MIN_DATE " 1A " MIN_DATE
                             " 22 00 2A 00 32 00 40 00 48 00 50 00 60 00 78 00 80 01 00 88 01 00"),
        Golden<TreeClimbDto>(
            "every field",
            [](TreeClimbDto& t) {
                // The three optional dates stay unset in this row, so the expected bytes go from
                // field 3 (1A 00) straight to field 7 (3A); the row before covers them.
                t.Key = "k";
                t.StartDate = Epoch();
                t.EndDate = Epoch();
                t.EntryCost = TreeClimbWireLine("a", 3);
                t.CurrentScore = 1;
                t.AcknowledgedScore = 2;
                t.Goal = 9;
                // Each element is written under its own tag, in list order: 5A 05 for "b", then 5A
                // 05 again for "c". No count is stored anywhere.
                t.CompletionRewards = MakeList<Ptr<LineItemAdjustmentDto>>({TreeClimbWireLine("b", 1), TreeClimbWireLine("c", 2)});
                t.Complete = true;
                // A default milestone still writes its score and its claimed flag, so the element
                // is 6A 04 10 00 20 00 and not an empty message.
                t.FixedRewards = MakeList<Ptr<TreeClimbFixedRewardDto>>({Make<TreeClimbFixedRewardDto>()});
                t.TimedRewards = MakeList<Ptr<TreeClimbTimedRewardDto>>({Make<TreeClimbTimedRewardDto>()});
                t.WinScore = 3;
                // A negative int32 is sign-extended to 64 bits before it is written, so -1 takes
                // ten bytes: nine FF and a final 01. From field 16 on the tag takes two bytes as
                // well, here 80 01.
                t.LossScore = -1;
                t.TieScore = 2;
                t.Name = "n";
                // An empty string is not the same as an unset one. It is written as 9A 01 00,
                // while the default tree writes nothing for this field.
                t.LobbyHeaderImage = "";
                t.GameCellImage = "g";
                t.DlcKey = "d";
            },
            "0A 01 6B 12 00 1A 00 3A 05 0A 01 61 10 03 40 01 48 02 50 09 5A 05 0A 01 62 10 01 5A 05 0A 01 63 10 02 "
            "60 01 6A 04 10 00 20 00 72 04 10 00 20 00 78 03 80 01 FF FF FF FF FF FF FF FF FF 01 88 01 02 "
            "92 01 01 6E 9A 01 00 A2 01 01 67 AA 01 01 64"),
        Golden<TreeClimbFixedRewardDto>("a milestone at its defaults", [](TreeClimbFixedRewardDto&) {}, "10 00 20 00"),
        Golden<TreeClimbFixedRewardDto>("a milestone with its rewards",
                                        [](TreeClimbFixedRewardDto& r) {
                                            // The bytes follow the field numbers: key 0A 01 6D,
                                            // score 10 05, one reward line under 1A, claimed flag
                                            // 20 01. Unlike the rewards, the score and the flag
                                            // also appear in the default row, as zeros.
                                            r.Key = "m";
                                            r.Score = 5;
                                            r.Rewards = MakeList<Ptr<LineItemAdjustmentDto>>({TreeClimbWireLine("a", 1)});
                                            r.Claimed = true;
                                        },
                                        "0A 01 6D 10 05 1A 05 0A 01 61 10 01 20 01"),
        Golden<TreeClimbTimedRewardDto>("a timed reward without expiration", [](TreeClimbTimedRewardDto&) {},
                                        "10 00 20 00"),
        Golden<TreeClimbTimedRewardDto>("a timed reward expiring at the smallest date",
                                        [](TreeClimbTimedRewardDto& r) { r.Expiration = DateTime::MinValue(); },
                                        "10 00 20 00 2A " MIN_DATE),
    });

    // The bare bytes carry the two plain dates but none of fields 4 to 6, so the optional dates
    // must come back without a value, not as the smallest date.
    const auto bare = Decode<TreeClimbDto>(Hex(BARE_TREE));
    EXPECT_FALSE(bare->WarningDate.has_value());
    EXPECT_FALSE(bare->GracePeriodEndDate.has_value());
    EXPECT_FALSE(bare->NextEntryDate.has_value());
    EXPECT_TRUE(bare->HasFreeEntry(Epoch())) << "no next-entry date: a free entry";
    EXPECT_EQ(bare->StartDate, DateTime::MinValue());
    // Only field 6 is present here. The smallest date is an ordinary value for an optional date
    // and must not be taken for "not set".
    const auto smallest = Decode<TreeClimbDto>(Hex("32 " MIN_DATE));
    ASSERT_TRUE(smallest->NextEntryDate.has_value());
    EXPECT_EQ(*smallest->NextEntryDate, DateTime::MinValue());
    // Field 5 with length 0 is a date that is present and equal to the epoch. The last check of
    // this test leaves the field out and expects no value.
    const auto expiring = Decode<TreeClimbTimedRewardDto>(Hex("2A 00"));
    ASSERT_TRUE(expiring->Expiration.has_value());
    EXPECT_EQ(*expiring->Expiration, Epoch());
    EXPECT_FALSE(Decode<TreeClimbTimedRewardDto>(Hex("10 00"))->Expiration.has_value());
}

// On the wire an empty list and a null list look the same, so a round trip can't keep them apart.
// What the reader gets back depends on whether the record's constructor creates the list.
TEST(TreeClimbWire, EmptyListsWriteNothingAndReadBackNull) {
    TreeClimbDto tree;
    tree.CompletionRewards = MakeList<Ptr<LineItemAdjustmentDto>>();
    tree.FixedRewards = MakeList<Ptr<TreeClimbFixedRewardDto>>();
    tree.TimedRewards = MakeList<Ptr<TreeClimbTimedRewardDto>>();
    // ExpectGolden also hands back the record read from the bytes, which is used here to look at
    // the lists. The bytes equal those of a tree whose lists were never set.
    const auto back = ExpectGolden(tree, BARE_TREE);
    EXPECT_EQ(back->CompletionRewards, nullptr);
    EXPECT_EQ(back->FixedRewards, nullptr);
    EXPECT_EQ(back->TimedRewards, nullptr);
    TreeClimbFixedRewardDto milestone;
    milestone.Rewards = MakeList<Ptr<LineItemAdjustmentDto>>();
    EXPECT_EQ(ExpectGolden(milestone, "10 00 20 00")->Rewards, nullptr);

    // The list reply's constructor pre-fills its list; the reward reply's does not.
    EXPECT_EQ(Encode(TreeClimbResponse{}), "");
    // Reading zero bytes leaves the record as its constructor made it, so callers can loop over
    // Trees without a null check even when the reply held no trees.
    const auto trees = Decode<TreeClimbResponse>(ByteVector{});
    ASSERT_NE(trees->Trees, nullptr);
    EXPECT_TRUE(trees->Trees->empty());
    // Two elements: 0A 00 is a tree with no fields at all, 0A 02 50 07 a tree whose field 10, the
    // goal, is 7. The empty element must still count, or the goal would turn up at index 0.
    const auto two = Decode<TreeClimbResponse>(Hex("0A 00 0A 02 50 07"));
    ASSERT_EQ(two->Trees->size(), 2u);
    EXPECT_EQ((*two->Trees)[1]->Goal, 7);
    // A caller of this reply has to expect null when no reward was sent, unlike with the tree list
    // above.
    EXPECT_EQ(Decode<TreeClimbRewardResponse>(ByteVector{})->Rewards, nullptr);
    EXPECT_EQ(Decode<TreeClimbAcknowledgeResponse>(ByteVector{})->Tree, nullptr);
    // The null tree writes nothing, but the score is a plain value and is written even when it is
    // zero.
    ExpectGolden(TreeClimbAcknowledgeResponse{}, "10 00");
}

// Won has three states: missing, lost and won. Lost must be written as an explicit 10 00, since
// leaving it out would read back as "no result".
TEST(TreeClimbWire, TheFinalizedGameEventKeepsWonOptional) {
    CheckGolden({
        Golden<TreeClimbGameFinalizedEvent>("no result: no field 2", [](TreeClimbGameFinalizedEvent&) {}, "18 00 28 00"),
        Golden<TreeClimbGameFinalizedEvent>("lost: field 2 written as 0",
                                            [](TreeClimbGameFinalizedEvent& e) { e.Won = false; }, "10 00 18 00 28 00"),
        Golden<TreeClimbGameFinalizedEvent>("won, every field",
                                            [](TreeClimbGameFinalizedEvent& e) {
                                                // The value 28 occurs twice in the bytes with
                                                // different meanings: in 18 28 it is the score 40,
                                                // in 28 0C it is the tag of field 5, followed by the
                                                // opponent's 12.
                                                e.TreeKey = "t";
                                                e.Won = true;
                                                e.CurrentScore = 40;
                                                e.GameId = "g";
                                                e.OpponentScore = 12;
                                            },
                                            "0A 01 74 10 01 18 28 22 01 67 28 0C"),
    });
    // A written zero has to give a value that is false. Checking has_value() first keeps the
    // dereference valid.
    const auto lost = Decode<TreeClimbGameFinalizedEvent>(Hex("10 00"));
    ASSERT_TRUE(lost->Won.has_value());
    EXPECT_FALSE(*lost->Won);
    EXPECT_FALSE(Decode<TreeClimbGameFinalizedEvent>(Hex("18 00"))->Won.has_value());
}

// The success flag is true by default and is still written, as 10 01. The payload is field 101,
// whose tag takes two bytes: 101 * 8 + 2 = 810, which encodes as AA 06.
TEST(TreeClimbWire, EnvelopesKeepTheirSuccessDefault) {
    CheckGolden({
        Golden<Response<TreeClimbResponse>>("no data", [](Response<TreeClimbResponse>&) {}, "10 01"),
        Golden<Response<TreeClimbResponse>>("an empty list reply",
                                            [](Response<TreeClimbResponse>& r) { r.Data = Make<TreeClimbResponse>(); },
                                            "10 01 AA 06 00"),
        Golden<Response<TreeClimbAcknowledgeResponse>>(
            "an acknowledgement",
            [](Response<TreeClimbAcknowledgeResponse>& r) {
                // The payload's length covers only what the reply writes: 02 for 10 04, the score
                // in field 2. The tree is null and adds nothing.
                r.Data = Make<TreeClimbAcknowledgeResponse>();
                r.Data->LastAcknowledgedScore = 4;
            },
            "10 01 AA 06 02 10 04"),
        Golden<Response<TreeClimbRewardResponse>>(
            "a failed claim",
            [](Response<TreeClimbRewardResponse>& r) {
                // False must go out as 10 00. If it were dropped as a zero value, the reader would
                // start from its default of true and report a failed claim as a success.
                r.IsSuccess = false;
                r.Trace = "t";
            },
            "10 00 1A 01 74"),
    });
    // With no bytes at all the reader keeps the constructor's values: success is true and there is
    // no payload.
    const auto bare = RootRead<Response<TreeClimbResponse>>(ByteVector{});
    EXPECT_TRUE(bare->IsSuccess);
    EXPECT_EQ(bare->Data, nullptr);
    // A payload of length 0 still creates the Data object, so it differs from a missing one. Its
    // reward list stays null, and the success flag, absent from these bytes, stays true.
    const auto noSuccessField = RootRead<Response<TreeClimbRewardResponse>>(std::string("AA 06 00"));
    EXPECT_TRUE(noSuccessField->IsSuccess);
    ASSERT_NE(noSuccessField->Data, nullptr);
    EXPECT_EQ(noSuccessField->Data->Rewards, nullptr);
}

// Writing such a record has to throw. Skipping a null element would shift the positions of those
// after it, and writing a derived line as its base would lose what the derived type adds.
TEST(TreeClimbWire, NullElementsAndSubTypesAreRefused) {
    TreeClimbResponse trees;
    // The constructor has already made this list, so an element can be pushed without creating one
    // first. The reward reply below needs its own list.
    trees.Trees->push_back(nullptr);
    EXPECT_THROW(Encode(trees), NullReferenceException);
    TreeClimbRewardResponse rewards;
    // The null comes after a valid line, so the check has to look at each element and not just the
    // first.
    rewards.Rewards = MakeList<Ptr<LineItemAdjustmentDto>>({TreeClimbWireLine("a", 1), nullptr});
    EXPECT_THROW(Encode(rewards), NullReferenceException);
    TreeClimbDto tree;
    tree.TimedRewards = MakeList<Ptr<TreeClimbTimedRewardDto>>({nullptr});
    EXPECT_THROW(Encode(tree), NullReferenceException);

    // The entry cost and every reward line is exactly a line item.
    TreeClimbDto paid;
    // The pointer is declared as a plain line item but holds a derived object. The refusal depends
    // on the object's actual type, which the compiler can't check here.
    paid.EntryCost = Make<GrantedLineItemAdjustmentDto>();
    EXPECT_THROW(Encode(paid), UnexpectedSubTypeException);
    TreeClimbFixedRewardDto milestone;
    milestone.Rewards = MakeList<Ptr<LineItemAdjustmentDto>>({Make<GrantedLineItemAdjustmentDto>()});
    EXPECT_THROW(Encode(milestone), UnexpectedSubTypeException);
    // The same refusal on the other way in: here the record is passed to the root writer inside a
    // std::any, while the cases above call Encode with its static type.
    EXPECT_THROW(RootWrite(std::any(Ptr<TreeClimbRewardResponse>(Made<TreeClimbRewardResponse>([](auto& r) {
                     r.Rewards = MakeList<Ptr<LineItemAdjustmentDto>>({Make<GrantedLineItemAdjustmentDto>()});
                 })))),
                 UnexpectedSubTypeException);

    // A message cut short inside a field fails as a whole.
    EXPECT_THROW(Decode<TreeClimbDto>(Hex("12 04 08 01")), ProtoException);
    // The element announces five bytes but only two follow. The reader must throw and not return a
    // list with a half-read tree.
    EXPECT_THROW(Decode<TreeClimbResponse>(Hex("0A 05 0A 01")), ProtoException);
}

}  // namespace
}  // namespace WireTest
