// Community events, the event lobby in both generations, the reward inbox in
// both generations, the first-time-user lessons and the value-object
// enumerations, byte for byte: values always written (the smallest date, zero
// counts and doubles), absent lists read back absent, the strict
// enumerations at their edges, the two generations' categories and item kinds
// (a varint against a nested message) and the reads over named instances.

#include <gtest/gtest.h>

#include "records/envelope/Response.h"
#include "records/events/CommunityEventRecords.h"
#include "records/events/EventRecords.h"
#include "records/events/LessonRecords.h"
#include "records/platform/EventCategory.h"
#include "records/platform/LedgerEntryType.h"
#include "records/platform/RewardInboxItemType.h"
#include "records/rewards/RewardRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Common;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::ProtoException;
using Zidavo::Client::Wire::SerializationException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;

// The date-time message of the smallest date (the marker scale 15, value -1).
#define MIN_DATE "04 08 01 10 0F"
// An event or marquee with nothing set: Id, Order and both times.
#define BARE_HEAD "08 00 10 00 1A " MIN_DATE " 22 " MIN_DATE

// ---- community events --------------------------------------------------------------

TEST(EventsWire, CommunityEventsWriteTheirValuesAlways) {
    // Each row pairs a record, filled in by its callback, with the exact bytes expected. A byte
    // pair reads as a tag (field number times 8, plus the wire type) and a value: 30 00 is field 6
    // as a varint of zero, and 1A is field 3 with a length in front. A changed field number, type
    // or default shows up here as a byte difference.
    CheckGolden({
        Golden<CommunityEventModel>("no goals, no property group: the dates and counts only",
                                    [](CommunityEventModel&) {}, "1A " MIN_DATE " 22 " MIN_DATE " 30 00 38 00"),
        Golden<CommunityEventModel>("every field",
                                    [](CommunityEventModel& e) {
                                        e.Key = "k";
                                        e.Name = "n";
                                        // The epoch is the zero of the date message, so StartDate
                                        // shrinks to 1A 00: the tag stays and the content is
                                        // empty. EndDate is left alone and keeps the four-byte
                                        // marker of the smallest date, so the row shows both forms
                                        // side by side.
                                        e.StartDate = DateTime(DateTime::UnixEpochTicks);
                                        e.CommodityKey = "c";
                                        e.PlayerEventCurrency = 2;
                                        // 300 needs a two-byte varint: the low seven bits are 44,
                                        // written as AC with the continuation bit set, then 02,
                                        // since 44 + 2 * 128 = 300.
                                        e.CommunityEventCurrency = 300;
                                        // The three nested records show that a record which is
                                        // present is written even when it holds nothing: the
                                        // personal goal gives its three zero counts (42 06 ...),
                                        // the community goal a bare 4A 00.
                                        e.PersonalGoalConfig = Make<PersonalGoalModel>();
                                        e.CommunityGoalConfig = Make<CommunityGoalModel>();
                                        e.PropertyGroup = Make<PropertyGroupApiModel>();
                                        e.PropertyGroup->PropertiesJson = "{}";
                                    },
                                    "0A 01 6B 12 01 6E 1A 00 22 " MIN_DATE
                                    " 2A 01 63 30 02 38 AC 02 42 06 10 00 18 00 20 00 4A 00 52 06 08 00 12 02 7B 7D"),
        Golden<CommunityTierModel>("a zero tier still writes fields 1 and 4", [](CommunityTierModel&) {},
                                   "08 00 21 00 00 00 00 00 00 00 00"),
        Golden<PersonalGoalModel>("counts only", [](PersonalGoalModel&) {}, "10 00 18 00 20 00"),
        Golden<CommunityGoalModel>("nothing set", [](CommunityGoalModel&) {}, ""),
        Golden<CommunityEventsListModel>("no events: an empty message", [](CommunityEventsListModel&) {}, ""),
        Golden<CommunityEventRewardInfoModel>("a zero quantity: an empty decimal message",
                                              [](CommunityEventRewardInfoModel&) {}, "22 00"),
        Golden<ClaimRewardResponse>("one granted reward",
                                    [](ClaimRewardResponse& c) {
                                        c.RewardId = "r";
                                        // A default granted reward is not empty on the wire: it
                                        // writes fields 3 and 5 as zero, which makes the four
                                        // bytes after 12 04.
                                        c.RewardsReceived = MakeList<Ptr<GrantedRewardDto>>({Make<GrantedRewardDto>()});
                                    },
                                    "0A 01 72 12 04 18 00 28 00"),
    });

    // The bytes of the first golden row, read back. Nested records that were not on the wire must
    // stay null, so code that uses a goal or the property group has to test it first.
    auto bare = RootRead<CommunityEventModel>("1A " MIN_DATE " 22 " MIN_DATE " 30 00 38 00");
    EXPECT_EQ(bare->PersonalGoalConfig, nullptr);
    EXPECT_EQ(bare->CommunityGoalConfig, nullptr);
    EXPECT_EQ(bare->PropertyGroup, nullptr);
    EXPECT_EQ(bare->StartDate, DateTime::MinValue());
    // The property group keeps its text; the properties map is no wire value.
    auto withGroup = RootRead<CommunityEventModel>("52 06 08 00 12 02 7B 7D");
    // An ASSERT rather than an EXPECT, because the next lines dereference the pointer and a null
    // would crash the test program instead of failing this test.
    ASSERT_NE(withGroup->PropertyGroup, nullptr);
    EXPECT_EQ(withGroup->PropertyGroup->PropertiesJson, "{}");
    EXPECT_EQ(withGroup->PropertyGroup->Properties, nullptr);
    // No list is made by a constructor: absent lists read back absent.
    EXPECT_EQ(RootRead<CommunityEventsListModel>("")->Events, nullptr);
    // The count in field 2 is present, but that does not bring the list into being: null here
    // means that no element arrived.
    EXPECT_EQ(RootRead<PersonalGoalModel>("10 00")->ThresholdRewards, nullptr);
    auto goal = RootRead<CommunityGoalModel>("");
    EXPECT_EQ(goal->Tiers, nullptr);
    EXPECT_EQ(goal->CompletionRewards, nullptr);
    EXPECT_EQ(RootRead<ClaimRewardResponse>("0A 01 72")->RewardsReceived, nullptr);
}

// The envelope keeps its success flag in field 2 and its payload in field 101. The flag starts out
// true, so a failure has to be written out: if 10 00 were dropped as a default, the reader would
// take the reply for a success.
TEST(EventsWire, CommunityEnvelopesAndMissingElements) {
    // An empty message: success, as the envelope's constructor has it, and nothing else.
    auto empty = RootRead<Response<CommunityEventsListModel>>("");
    EXPECT_TRUE(empty->IsSuccess);
    EXPECT_EQ(empty->Error, nullptr);
    EXPECT_FALSE(empty->Trace.has_value());
    EXPECT_EQ(empty->Data, nullptr);
    CheckGolden({
        Golden<Response<CommunityEventsListModel>>("a failure still writes field 2",
                                                   [](Response<CommunityEventsListModel>& r) { r.IsSuccess = false; },
                                                   "10 00"),
        Golden<Response<ClaimRewardResponse>>("the claim reply in field 101",
                                              [](Response<ClaimRewardResponse>& r) {
                                                  // Field 101 with a length gives the tag 101 * 8 + 2
                                                  // = 810, which as a varint is AA 06. The 03 after it
                                                  // is the length of the payload 0A 01 72.
                                                  r.Data = Make<ClaimRewardResponse>();
                                                  r.Data->RewardId = "r";
                                              },
                                              "10 01 AA 06 03 0A 01 72"),
    });

    // A list that holds a missing element fails the whole write.
    CommunityEventsListModel events;
    // The valid element comes first, so the write has to refuse a null it meets after an element
    // it accepts, not just a null at the head of the list.
    events.Events = MakeList<Ptr<CommunityEventModel>>({Make<CommunityEventModel>(), nullptr});
    EXPECT_THROW(RootWrite(events), NullReferenceException);
    // The rule also holds for a list inside a tier whose other fields are at their defaults.
    CommunityTierModel tier;
    tier.Rewards = MakeList<Ptr<RewardModel>>({nullptr});
    EXPECT_THROW(RootWrite(tier), NullReferenceException);
}

// ---- the event lobby -----------------------------------------------------------------

TEST(EventsWire, EventCategoryIsStrictEverywhere) {
    // The same category sits in field 6 of an event (30 05) and in field 9 of a marquee (48 05).
    // DMC is 5, the highest value these tests accept, so a check that stops one short would fail
    // here.
    CheckGolden({
        Golden<EventModel>("DMC passes", [](EventModel& e) { e.Category = EventCategory::DMC; },
                           BARE_HEAD " 30 05 88 01 00 90 01 00"),
        Golden<MarqueeModel>("DMC passes", [](MarqueeModel& m) { m.Category = EventCategory::DMC; },
                             BARE_HEAD " 28 00 30 00 48 05"),
    });
    // The cast makes 6, one past DMC, which C++ lets an enum object hold. The writer must throw
    // instead of sending a number that the reader would refuse.
    EventModel event;
    event.Category = static_cast<EventCategory>(6);
    EXPECT_THROW(RootWrite(event), UndeclaredEnumValueException);
    MarqueeModel marquee;
    marquee.Category = static_cast<EventCategory>(6);
    EXPECT_THROW(RootWrite(marquee), UndeclaredEnumValueException);
    // The reader applies the same check: an unknown number is neither kept nor turned into a
    // default. A new category therefore has to be declared on the client before a message may
    // carry it.
    EXPECT_THROW(RootRead<EventModel>("30 06"), UndeclaredEnumValueException);
    EXPECT_THROW(RootRead<MarqueeModel>("48 06"), UndeclaredEnumValueException);
    // Ten bytes are the varint of -1, sign-extended to 64 bits. It tests the lower edge, which a
    // check against the highest value alone would let through.
    EXPECT_THROW(RootRead<EventModel>("30 FF FF FF FF FF FF FF FF FF 01"), UndeclaredEnumValueException);

    // As a root value: field 1.
    EXPECT_EQ(ToHex(EncodeRoot(std::any(EventCategory::DMC))), "08 05");
    EXPECT_EQ(DecodeRoot<EventCategory>("08 05"), EventCategory::DMC);
    EXPECT_THROW(EncodeRoot(std::any(static_cast<EventCategory>(6))), UndeclaredEnumValueException);
    EXPECT_THROW(DecodeRoot<EventCategory>("08 06"), UndeclaredEnumValueException);
}

// The two generations share the head and then part ways. In the model, field 6 is an enum number,
// field 17 ShowInSuggestedCell, 18 HideFromEventLobby and 19 DlcKey. In the transfer record, field
// 6 is a nested message, 17 HideFromEventLobby and 18 DlcKey. Field 15 carries rewards in both,
// with different element types.
TEST(EventsWire, TheTwoGenerationsDifferInFields6And15To19) {
    CheckGolden({
        // The model: field 17 ShowInSuggestedCell, HideFromEventLobby at 18, DlcKey at 19.
        Golden<EventModel>("hidden from the lobby, not suggested",
                           [](EventModel& e) { e.HideFromEventLobby = true; }, BARE_HEAD " 30 00 88 01 00 90 01 01"),
        Golden<EventModel>("with a content key", [](EventModel& e) { e.DlcKey = "d"; },
                           BARE_HEAD " 30 00 88 01 00 90 01 00 9A 01 01 64"),
        // The transfer record: no field 6 without a category, HideFromEventLobby at 17, DlcKey at 18.
        Golden<EventDto>("hidden from the lobby", [](EventDto& e) { e.HideFromEventLobby = true; },
                         BARE_HEAD " 88 01 01"),
        Golden<EventDto>("with a content key: field 18 a string",
                         [](EventDto& e) {
                             // True is written as 88 01 01 and the key as 92 01 01 64. The tag 92
                             // 01 is 146 = 18 * 8 + 2, field 18 with a length, while the model's
                             // bool in field 18 has the tag 90 01, which is 144.
                             e.HideFromEventLobby = true;
                             e.DlcKey = "d";
                         },
                         BARE_HEAD " 88 01 01 92 01 01 64"),
        Golden<EventDto>("a category and a line adjustment",
                         [](EventDto& e) {
                             // Inside an event only the category's name goes out: 32 05 wraps 0A
                             // 03 and the letters DMC. No legacy number travels with it, which is
                             // why a category read back has none.
                             e.Category = DuvevozeEventCategory::DMC();
                             e.Rewards = MakeList<Ptr<LineItemAdjustmentDto>>({Make<LineItemAdjustmentDto>()});
                         },
                         BARE_HEAD " 32 05 0A 03 44 4D 43 7A 02 10 00 88 01 00"),
        Golden<EventModel>("a reward model", [](EventModel& e) {
                               // A default reward model writes its fields 3 and 5, four bytes,
                               // where a default line adjustment writes field 2 alone, two bytes.
                               // The tag 7A is the same for both, so the tag does not tell the
                               // element types apart.
                               e.Rewards = MakeList<Ptr<RewardModel>>({Make<RewardModel>()});
                           },
                           BARE_HEAD " 30 00 7A 04 18 00 28 00 88 01 00 90 01 00"),
        Golden<MarqueeDto>("no category", [](MarqueeDto&) {}, BARE_HEAD " 28 00 30 00"),
        Golden<MarqueeDto>("a category without a value: an empty message",
                           [](MarqueeDto& m) { m.Category = Make<DuvevozeEventCategory>(); },
                           BARE_HEAD " 28 00 30 00 4A 00"),
    });

    // Field 18 of an EventModel is HideFromEventLobby; of an EventDto it is the content key.
    auto model = RootRead<EventModel>("88 01 00 90 01 01");
    EXPECT_FALSE(model->ShowInSuggestedCell);
    EXPECT_TRUE(model->HideFromEventLobby);
    auto dto = RootRead<EventDto>("88 01 01 92 01 01 64");
    EXPECT_TRUE(dto->HideFromEventLobby);
    EXPECT_EQ(dto->DlcKey, "d");
    EXPECT_EQ(dto->Category, nullptr);
    // One generation's message does not read as the other: field 6 is a varint in one, a message in the other.
    EXPECT_THROW(RootRead<EventDto>(BARE_HEAD " 30 05"), ProtoException);
    // The head in front is valid for both records, so the exception can only come from field 6.
    // Its tag is 30 as a varint and 32 as a message, and the reader refuses the wrong wire type
    // instead of skipping the field.
    EXPECT_THROW(RootRead<EventModel>(BARE_HEAD " 32 05 0A 03 44 4D 43"), ProtoException);
    // The marquee's category follows the same rule in field 9: 48 is the varint tag, 4A the tag
    // the transfer record expects.
    EXPECT_THROW(RootRead<MarqueeDto>("48 00"), ProtoException);
    // An EventModel's field 18 (a bool) is no content key of an EventDto.
    EXPECT_THROW(RootRead<EventDto>("90 01 01"), ProtoException);

    // An empty category message reads as a category without a value, not as none.
    auto empty = RootRead<MarqueeDto>(BARE_HEAD " 28 00 30 00 4A 00");
    // There are two kinds of nothing here: a null Category means the field did not arrive, while a
    // Category without an InternalValue means it arrived empty. Code that tests only the pointer
    // would miss the second.
    ASSERT_NE(empty->Category, nullptr);
    EXPECT_FALSE(empty->Category->InternalValue.has_value());
}

TEST(EventsWire, ACategoryReadIsANewRecordCarryingOnlyItsName) {
    // A name the client does not know: kept, and equal to no named member.
    auto unknown = RootRead<EventDto>("32 05 0A 03 5A 61 70");
    // The five bytes inside field 6 are 0A 03 and the letters Zap. Unlike the strict enum of the
    // model, a name outside the named members does not make the read throw.
    ASSERT_NE(unknown->Category, nullptr);
    EXPECT_EQ(unknown->Category->InternalValue, "Zap");
    for (const auto& member : DuvevozeEventCategory::List()) EXPECT_FALSE(unknown->Category == member);
    // "DMC": equal to the named member, yet a record of its own without the legacy value.
    auto dmc = RootRead<EventDto>("32 05 0A 03 44 4D 43");
    // Comparing these pointers with == compares the records by internal value, not by address. The
    // get() calls on the next line are needed to show that they are two objects.
    EXPECT_TRUE(dmc->Category == DuvevozeEventCategory::DMC());
    EXPECT_NE(dmc->Category.get(), DuvevozeEventCategory::DMC().get());
    EXPECT_FALSE(dmc->Category->LegacyValue.has_value());
    // Field 6 twice in one message: the later name, in the one record this read made.
    auto twice = RootRead<EventDto>("32 05 0A 03 44 4D 43 32 05 0A 03 5A 61 70");
    EXPECT_EQ(twice->Category->InternalValue, "Zap");
}

// Lists are written element by element, with the tag repeated for each. Here the reader must take
// both that form and the packed one, keep the order of arrival, and keep an absent list apart from
// a list with an empty element.
TEST(EventsWire, SectionsListsAndVersions) {
    CheckGolden({
        Golden<SectionContentModel>("two event ids: two varints",
                                    [](SectionContentModel& s) { s.EventIds = MakeList<int32_t>({3, 7}); },
                                    "08 03 08 07"),
        Golden<SectionModel>("an empty content, order 0",
                             [](SectionModel& s) { s.Content = Make<SectionContentModel>(); }, "12 00 18 00"),
        Golden<GameElementModel>("key and metadata",
                                 [](GameElementModel& g) {
                                     g.Key = "k";
                                     // An empty string that was set is still written, as 12 00.
                                     // Only an optional text without a value is left off the wire.
                                     g.Metadata = "";
                                 },
                                 "0A 01 6B 12 00"),
        Golden<EventsResponse>("only a version", [](EventsResponse& e) { e.Version = "v"; }, "22 01 76"),
        Golden<EventsResponse>("an empty content key", [](EventsResponse& e) {
                                   // An empty element must be kept as well: 2A 00 is one element
                                   // of length zero. Dropping it would turn a list of one into no
                                   // list at all.
                                   e.UpcomingDlcKeys = MakeList<std::string>({""});
                               },
                               "2A 00"),
        Golden<GetEventsResponse>("only a version", [](GetEventsResponse& e) { e.Version = "v"; }, "22 01 76"),
    });
    // The packed form reads as the same list, in order.
    auto packed = RootRead<SectionContentModel>("0A 02 03 07");
    ASSERT_NE(packed->EventIds, nullptr);
    // The writer gives 08 03 08 07 for this same list, so the packed bytes are tested on the read
    // side only; a round trip would not reach them.
    EXPECT_EQ(*packed->EventIds, (std::vector<int32_t>{3, 7}));
    EXPECT_EQ(packed->GameElements, nullptr);

    // A version alone is a complete message. The four lists stay null, and a caller has to test
    // each of them before it walks through it.
    auto versionOnly = RootRead<EventsResponse>("22 01 76");
    EXPECT_EQ(versionOnly->Sections, nullptr);
    EXPECT_EQ(versionOnly->Marquees, nullptr);
    EXPECT_EQ(versionOnly->Events, nullptr);
    EXPECT_EQ(versionOnly->UpcomingDlcKeys, nullptr);
    auto emptyKey = RootRead<EventsResponse>("2A 00");
    ASSERT_NE(emptyKey->UpcomingDlcKeys, nullptr);
    EXPECT_EQ(*emptyKey->UpcomingDlcKeys, (std::vector<std::string>{""}));
    auto transfer = RootRead<GetEventsResponse>("22 01 76");
    EXPECT_EQ(transfer->Events, nullptr);
    EXPECT_EQ(transfer->Marquees, nullptr);

    // A missing element of any list of records fails the whole write.
    EventsResponse lobby;
    lobby.Events = MakeList<Ptr<EventModel>>({nullptr});
    EXPECT_THROW(RootWrite(lobby), NullReferenceException);
    // The bad list is cleared before the next check. Left in place, its null element would make
    // the write throw anyway, and the section list would not be tested.
    lobby.Events = nullptr;
    lobby.Sections = MakeList<Ptr<SectionModel>>({Make<SectionModel>(), nullptr});
    EXPECT_THROW(RootWrite(lobby), NullReferenceException);
    GetEventsResponse transferLobby;
    transferLobby.Marquees = MakeList<Ptr<MarqueeDto>>({nullptr});
    EXPECT_THROW(RootWrite(transferLobby), NullReferenceException);
    SectionContentModel content;
    content.GameElements = MakeList<Ptr<GameElementModel>>({nullptr});
    EXPECT_THROW(RootWrite(content), NullReferenceException);
    MarqueeDto marquee;
    // Rewards of the transfer marquee hold line adjustments, and a null among them is refused as
    // it is among whole events or sections.
    marquee.Rewards = MakeList<Ptr<LineItemAdjustmentDto>>({nullptr});
    EXPECT_THROW(RootWrite(marquee), NullReferenceException);

    // The envelopes: field 101 after the base fields.
    auto envelope = RootRead<Response<EventsResponse>>("10 01 AA 06 03 22 01 76");
    // 10 01 is the success flag, AA 06 03 opens field 101 with three bytes, and 22 01 76 is the
    // payload's own field 4, the version.
    ASSERT_NE(envelope->Data, nullptr);
    EXPECT_EQ(envelope->Data->Version, "v");
    EXPECT_TRUE(RootRead<Response<GetEventsResponse>>("")->IsSuccess);
}

// ---- the reward inbox --------------------------------------------------------------

TEST(EventsWire, InboxEntriesOfBothGenerations) {
    // The kind sits in field 4 of both generations: an enum number in the model (tag 20), a
    // message holding a name in the transfer record (tag 22). The model writes its kind even when
    // it is zero; the transfer record leaves out one that is null.
    CheckGolden({
        Golden<RewardInboxEntryModel>("never set: the kind and the smallest date", [](RewardInboxEntryModel&) {},
                                      "20 00 32 " MIN_DATE),
        Golden<RewardInboxEntryModel>("RankedPlayTierPrize passes",
                                      [](RewardInboxEntryModel& e) { e.ItemType = RewardInboxItemType::RankedPlayTierPrize; },
                                      "20 11 32 " MIN_DATE),
        Golden<RewardInboxEntryModel>("EndGameRewardV2 passes",
                                      [](RewardInboxEntryModel& e) { e.ItemType = RewardInboxItemType::EndGameRewardV2; },
                                      "20 19 32 " MIN_DATE),
        Golden<RewardInboxEntryDto>("no kind: only the date", [](RewardInboxEntryDto&) {}, "32 " MIN_DATE),
        Golden<RewardInboxEntryDto>("a kind without a value: an empty message",
                                    [](RewardInboxEntryDto& e) { e.ItemType = Make<RewardInboxItemTypeV2>(); },
                                    "22 00 32 " MIN_DATE),
        Golden<RewardInboxEntryDto>("a named kind and a line adjustment",
                                    [](RewardInboxEntryDto& e) {
                                        // The name DtcCompleted has 12 letters, so the string is
                                        // 0A 0C plus 12 bytes, and the message around it is 14
                                        // bytes long: 22 0E.
                                        e.ItemType = RewardInboxItemTypeV2::DtcCompleted();
                                        e.Rewards = MakeList<Ptr<LineItemAdjustmentDto>>({Make<LineItemAdjustmentDto>()});
                                    },
                                    "22 0E 0A 0C 44 74 63 43 6F 6D 70 6C 65 74 65 64 2A 02 10 00 32 " MIN_DATE),
        Golden<UnclaimedRewardsResponse>("no entries, a version", [](UnclaimedRewardsResponse& u) { u.Version = "v"; },
                                         "12 01 76"),
        Golden<RewardInboxResponse>("no entries, a version", [](RewardInboxResponse& u) { u.Version = "v"; },
                                    "12 01 76"),
    });

    RewardInboxEntryModel entry;
    // EndGameRewardV2 is 25 (hex 19), so 26 (hex 1A) is the first number past it. Writing, reading
    // and the root form must each refuse it; a member added at 26 would need these edges moved.
    entry.ItemType = static_cast<RewardInboxItemType>(26);
    EXPECT_THROW(RootWrite(entry), UndeclaredEnumValueException);
    EXPECT_THROW(RootRead<RewardInboxEntryModel>("20 1A"), UndeclaredEnumValueException);
    EXPECT_EQ(ToHex(EncodeRoot(std::any(RewardInboxItemType::EndGameRewardV2))), "08 19");
    EXPECT_THROW(EncodeRoot(std::any(static_cast<RewardInboxItemType>(26))), UndeclaredEnumValueException);
    EXPECT_THROW(DecodeRoot<RewardInboxItemType>("08 1A"), UndeclaredEnumValueException);

    // Absent rewards stay absent; several arrive in order (another field between runs).
    EXPECT_EQ(RootRead<RewardInboxEntryModel>("20 00")->Rewards, nullptr);
    // Three entries of field 5 with field 1 in between. The keys a, z, m are not in alphabetical
    // order, so a reader that sorted them, or began a new list after the interruption, would fail
    // the checks below.
    auto three = RootRead<RewardInboxEntryModel>("2A 03 0A 01 61 2A 03 0A 01 7A 0A 01 72 2A 03 0A 01 6D");
    ASSERT_NE(three->Rewards, nullptr);
    // The size is asserted before the elements are indexed, as reading past the end of the vector
    // would be undefined behaviour.
    ASSERT_EQ(three->Rewards->size(), 3u);
    EXPECT_EQ((*three->Rewards)[0]->CommodityKey(), "a");
    EXPECT_EQ((*three->Rewards)[1]->CommodityKey(), "z");
    EXPECT_EQ((*three->Rewards)[2]->CommodityKey(), "m");
    EXPECT_EQ(RootRead<UnclaimedRewardsResponse>("12 01 76")->UnclaimedRewards, nullptr);
    EXPECT_EQ(RootRead<RewardInboxResponse>("12 01 76")->UnclaimedRewards, nullptr);

    // The second generation's kind: an empty message is a kind without a value, an unknown name is kept.
    auto noValue = RootRead<RewardInboxEntryDto>("22 00");
    ASSERT_NE(noValue->ItemType, nullptr);
    EXPECT_FALSE(noValue->ItemType->InternalValue.has_value());
    auto unknown = RootRead<RewardInboxEntryDto>("22 05 0A 03 5A 61 70");
    // As with event categories, an unknown kind arrives as its name and equals no named member, so
    // code that picks a case by kind needs a branch for the rest.
    EXPECT_EQ(unknown->ItemType->InternalValue, "Zap");
    for (const auto& member : RewardInboxItemTypeV2::List()) EXPECT_FALSE(unknown->ItemType == member);
    // SitAndGo is eight letters: 0A 08 and the name make ten bytes, hence 22 0A. The read gives a
    // separate record that equals the named member but lacks its LegacyValue.
    auto named = RootRead<RewardInboxEntryDto>("22 0A 0A 08 53 69 74 41 6E 64 47 6F");
    EXPECT_TRUE(named->ItemType == RewardInboxItemTypeV2::SitAndGo());
    EXPECT_NE(named->ItemType.get(), RewardInboxItemTypeV2::SitAndGo().get());
    EXPECT_FALSE(named->ItemType->LegacyValue.has_value());
    // The generations do not read as each other.
    EXPECT_THROW(RootRead<RewardInboxEntryDto>("20 00"), ProtoException);
    // Even an empty message in field 4 is refused by the model: the tag's wire type decides, not
    // the content.
    EXPECT_THROW(RootRead<RewardInboxEntryModel>("22 00"), ProtoException);

    UnclaimedRewardsResponse inbox;
    inbox.UnclaimedRewards = MakeList<Ptr<RewardInboxEntryModel>>({nullptr});
    EXPECT_THROW(RootWrite(inbox), NullReferenceException);
    // A failed reply can still carry a payload: the flag in field 2 is false, and field 101 is
    // read all the same.
    auto envelope = RootRead<Response<UnclaimedRewardsResponse>>("10 00 AA 06 03 12 01 76");
    EXPECT_FALSE(envelope->IsSuccess);
    EXPECT_EQ(envelope->Data->Version, "v");
}

// ---- lessons -----------------------------------------------------------------------------

TEST(EventsWire, LessonsAndTheirScreens) {
    // A bare lesson writes fields 3 to 6 as zeros, the screen first. TournamentLeaderboard is 35,
    // hex 23, and it changes only the byte after tag 18.
    CheckGolden({
        Golden<FtueLessonModel>("nothing set: the screen and the three numbers", [](FtueLessonModel&) {},
                                "18 00 20 00 28 00 30 00"),
        Golden<FtueLessonModel>("TournamentLeaderboard passes",
                                [](FtueLessonModel& l) { l.ScreenTrigger = ScreenTrigger::TournamentLeaderboard; },
                                "18 23 20 00 28 00 30 00"),
        Golden<FtueLessonSlideModel>("no strings: field 2 alone", [](FtueLessonSlideModel&) {}, "10 00"),
        Golden<FtueLessonsResponse>("no lessons: an empty message", [](FtueLessonsResponse&) {}, ""),
    });
    FtueLessonModel lesson;
    // 36, hex 24, is one past TournamentLeaderboard. The checks cover the field in a lesson and
    // the enum as a root value, in both directions.
    lesson.ScreenTrigger = static_cast<ScreenTrigger>(36);
    EXPECT_THROW(RootWrite(lesson), UndeclaredEnumValueException);
    EXPECT_THROW(RootRead<FtueLessonModel>("18 24"), UndeclaredEnumValueException);
    EXPECT_THROW(EncodeRoot(std::any(static_cast<ScreenTrigger>(36))), UndeclaredEnumValueException);
    EXPECT_THROW(DecodeRoot<ScreenTrigger>("08 24"), UndeclaredEnumValueException);
    EXPECT_EQ(DecodeRoot<ScreenTrigger>("08 23"), ScreenTrigger::TournamentLeaderboard);

    EXPECT_EQ(RootRead<FtueLessonModel>("18 00")->Slides, nullptr);
    EXPECT_EQ(RootRead<FtueLessonsResponse>("")->Lessons, nullptr);
    // Slides keep their order of arrival, whatever their sequence.
    auto slides = RootRead<FtueLessonModel>("4A 02 10 03 4A 02 10 01 4A 02 10 02");
    ASSERT_NE(slides->Slides, nullptr);
    ASSERT_EQ(slides->Slides->size(), 3u);
    EXPECT_EQ((*slides->Slides)[0]->Sequence, 3);
    EXPECT_EQ((*slides->Slides)[1]->Sequence, 1);
    EXPECT_EQ((*slides->Slides)[2]->Sequence, 2);
    FtueLessonsResponse lessons;
    // The write refuses a null lesson, although an absent or unset list is fine and gives an empty
    // message.
    lessons.Lessons = MakeList<Ptr<FtueLessonModel>>({nullptr});
    EXPECT_THROW(RootWrite(lessons), NullReferenceException);
}

// ---- the value-object enumerations ----------------------------------------------------

TEST(EventsWire, LedgerEntryTypesCarryTheirThreeValues) {
    // As a root value this type sends all it holds: the name in field 1, the transaction type in
    // field 2 and the legacy number in field 3. The callback copies the named instance into the
    // row's own record, so the shared one is not changed.
    CheckGolden({
        Golden<LedgerEntryType>("a named instance's values",
                                [](LedgerEntryType& t) { t = *LedgerEntryType::InGameUse(); },
                                "0A 09 49 6E 47 61 6D 65 55 73 65 12 07 63 6F 6E 73 75 6D 65 18 04"),
        Golden<LedgerEntryType>("an empty instance: an empty message", [](LedgerEntryType&) {}, ""),
    });
    // The name is stored as it came, and the two other values are not filled in from anywhere.
    // Code that needs them has to check has_value() first.
    auto nameOnly = RootRead<LedgerEntryType>("0A 03 44 4D 43");
    EXPECT_EQ(nameOnly->InternalValue, "DMC");
    EXPECT_FALSE(nameOnly->VarnexTransactionType.has_value());
    EXPECT_FALSE(nameOnly->LegacyValue.has_value());
    // A negative legacy number: ten bytes.
    auto negative = RootRead<LedgerEntryType>("18 FF FF FF FF FF FF FF FF FF 01");
    // The ten bytes are a 64-bit -1, which must come back as the plain number -1 rather than as a
    // large positive one.
    EXPECT_EQ(negative->LegacyValue, -1);
}

// A value-object read never fills the named instance that a field or the
// caller holds: the named instance keeps its values, the read value is a
// record of its own, equal by internal value.
TEST(EventsWire, AReadOverANamedInstanceLeavesItAsItWas) {
    // The ledger entry type, handed to the root read.
    const auto& inGameUse = LedgerEntryType::InGameUse();
    // The message sets all three fields to other values (Zap, x, 7), so an overwrite of even one
    // would show in the checks on the named instance.
    auto ledger = RootRead<LedgerEntryType>("0A 03 5A 61 70 12 01 78 18 07", inGameUse);
    EXPECT_NE(ledger.get(), inGameUse.get());
    EXPECT_EQ(ledger->InternalValue, "Zap");
    EXPECT_EQ(inGameUse->InternalValue, "InGameUse");
    EXPECT_EQ(inGameUse->VarnexTransactionType, "consume");
    EXPECT_EQ(inGameUse->LegacyValue, 4);
    // The same rule through Decode rather than the root read. The message has only a name, so an
    // empty VarnexTransactionType also proves that consume was not copied over from the instance
    // passed in.
    auto direct = Decode<LedgerEntryType>(Hex("0A 03 5A 61 70"), inGameUse);
    EXPECT_NE(direct.get(), inGameUse.get());
    EXPECT_EQ(inGameUse->InternalValue, "InGameUse");
    EXPECT_FALSE(direct->VarnexTransactionType.has_value());

    // The event category of a transfer event and marquee.
    auto event = Make<EventDto>();
    // The event now points at the shared Tournament object itself. Reading field 6 must put a new
    // record in the event's pointer, not write DMC through it, or Tournament would be renamed for
    // the whole process.
    event->Category = DuvevozeEventCategory::Tournament();
    event = RootRead<EventDto>("32 05 0A 03 44 4D 43", event);
    EXPECT_TRUE(event->Category == DuvevozeEventCategory::DMC());
    EXPECT_EQ(DuvevozeEventCategory::Tournament()->InternalValue, "Tournament");
    EXPECT_EQ(DuvevozeEventCategory::Tournament()->LegacyValue, EventCategory::Tournament);
    auto marquee = Make<MarqueeDto>();
    marquee->Category = DuvevozeEventCategory::MainLobby();
    // An empty category message also replaces what was held: the result has no value and does not
    // keep the name MainLobby.
    marquee = RootRead<MarqueeDto>("4A 00", marquee);
    EXPECT_FALSE(marquee->Category->InternalValue.has_value());
    EXPECT_EQ(DuvevozeEventCategory::MainLobby()->InternalValue, "MainLobby");
    // Here the category is itself the root of the message, so no owning record has a pointer to
    // swap. The read has to hand back a record of its own.
    EXPECT_EQ(RootRead<DuvevozeEventCategory>("0A 01 78", DuvevozeEventCategory::DMC())->InternalValue, "x");
    EXPECT_EQ(DuvevozeEventCategory::DMC()->InternalValue, "DMC");

    // The inbox item type of a second-generation entry.
    auto entry = Make<RewardInboxEntryDto>();
    // The inbox kind follows the same pattern: the entry holds the shared SitAndGo, the message
    // names Zap, and afterwards the member must still have both its name and its legacy value.
    entry->ItemType = RewardInboxItemTypeV2::SitAndGo();
    entry = RootRead<RewardInboxEntryDto>("22 05 0A 03 5A 61 70", entry);
    EXPECT_EQ(entry->ItemType->InternalValue, "Zap");
    EXPECT_EQ(RewardInboxItemTypeV2::SitAndGo()->InternalValue, "SitAndGo");
    EXPECT_EQ(RewardInboxItemTypeV2::SitAndGo()->LegacyValue, RewardInboxItemType::SitAndGo);
    // The dictionary returns the very object the accessor returns, checked by address. A read must
    // not replace that entry with a record of its own under the same name.
    EXPECT_EQ(RewardInboxItemTypeV2::ValueDictionary().at("SitAndGo").get(), RewardInboxItemTypeV2::SitAndGo().get());
    EXPECT_EQ(RootRead<RewardInboxItemTypeV2>("0A 01 78", RewardInboxItemTypeV2::DoOver())->InternalValue, "x");
    EXPECT_EQ(RewardInboxItemTypeV2::DoOver()->InternalValue, "DoOver");
}

}  // namespace
}  // namespace WireTest
