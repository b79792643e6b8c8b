// Prize boxes, the recurring challenge, tournament seasons, subscriptions,
// the club notices and enumerations and the deep-link message, byte for byte
// through the model's dispatch, with the rules the cross-check rows cannot
// show: the loot's masked chance, strict enumerations, flag sets, map keys,
// date markers, exact types.

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "records/clubs/ClubRecords.h"
#include "records/competition/TournamentRecords.h"
#include "records/economy/SubscriptionRecords.h"
#include "records/envelope/Response.h"
#include "records/events/CommunityEventRecords.h"
#include "records/events/GachaAndScratcherRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/rewards/BuffAndInboxRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "records/social/PresenceRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"
#include "wire/model/KnownTypes.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KeyTable.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Common;
using namespace Duvevoze::Common::PrizeBoxes;
using namespace Duvevoze::Common::RecurringChallenges;
using namespace Duvevoze::Common::TournamentSeasons;
using namespace Duvevoze::Common::Subscriptions;
using namespace Duvevoze::Common::Clubs::PusherEvents;
using namespace Duvevoze::Common::Modules::Inbox;
using Duvevoze::Common::Enums::ClubMembershipRoles;
using Duvevoze::Common::Enums::ClubMembershipUpdates;
using Duvevoze::Common::Enums::ClubPerkFlags;
using Duvevoze::Common::Enums::ClubRequestStatuses;
using Duvevoze::Common::Enums::ClubTypes;
using Duvevoze::Common::Enums::SubscriptionFlags;
using Duvevoze::Common::Enums::SubscriptionGrantFlags;
using RecordModel::ListOf;
using Scratcher = Duvevoze::Zidavo::Common::ScratchersV2::ScratcherDto;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::ProtoException;
using Zidavo::Client::Wire::SerializationException;
using Zidavo::Client::Wire::UndeclaredEnumValueException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

// The leading 04 counts the four bytes after it, so a caller puts just the field's tag in front:
// "12 " + MinDate is a whole field 2. Together with the tag it takes six bytes, which the
// hand-counted lengths of the enclosing records below depend on.
constexpr const char* MinDate = "04 08 01 10 0F";  // the zero date's marker, as a body with its length

// Builds a loot with its key and chance set and leaves Min and Max at zero. The parse result is
// dereferenced unchecked, so chance must be valid decimal text.
Ptr<PrizeBoxLootDto> Loot(const char* key, const char* chance) {
    auto loot = Make<PrizeBoxLootDto>();
    loot->CommodityKey = key;
    loot->SetChance(*Decimal::Parse(chance));
    return loot;
}

// Checks the key registry from both sides: each listed number must resolve to a registered type, a
// sample of types must map back to their numbers, and four numbers must stay unregistered. A
// record added under one of these keys, or moved to another, has to be changed here too.
TEST(RewardsAndSeasonsWire, EveryKeyOfTheseRecordsIsRegisteredUnderItsOwnName) {
    const auto& known = Zidavo::Client::Wire::KnownTypes();
    for (int key : {304, 305, 306, 307, 308, 309, 310, 311, 312, 313, 315, 316, 319, 320, 321, 322, 323,
                    324, 325, 326, 327, 328, 329, 330, 331, 332, 333, 334, 337, 338, 339, 340, 341, 342,
                    343, 344, 345, 346, 347, 350, 351, 352, 353, 354, 397, 398, 399, 400, 401, 402, 403, 738}) {
        EXPECT_NE(known.Find(key), nullptr) << key << " " << Zidavo::Client::Wire::KeyTypeName(key);
    }
    // The key table's names are the records' own short names (list envelopes spell ListOf as List).
    auto named = [&](auto tag, int key) {
        using T = typename decltype(tag)::type;
        // The tag carries the type without building a record, so T can be an envelope, a plain
        // record or an enumeration. This line checks the way from type to number; the loop above
        // checks the way from number to type.
        EXPECT_EQ(known.KeyOf(typeid(T)), key) << RecordModel::ShortTypeNameOf<T>();
        // Compares the name derived from the C++ type with the key table's text, so renaming one
        // without the other fails here.
        EXPECT_EQ(RecordModel::ShortTypeNameOf<T>(), Zidavo::Client::Wire::KeyTypeName(key));
    };
    named(std::type_identity<TournamentSeasonsResponse>{}, 308);
    named(std::type_identity<Response<TournamentSeasonsResponse>>{}, 309);
    named(std::type_identity<Response<ListOf<Ptr<UserSubscriptionDto>>>>{}, 320);
    named(std::type_identity<RecurringChallengesResponse>{}, 333);
    named(std::type_identity<Response<ListOf<Ptr<PrizeBoxDto>>>>{}, 337);
    named(std::type_identity<Response<PrizeBoxDto>>{}, 338);
    named(std::type_identity<Response<PrizeBoxTypeResponse>>{}, 345);
    named(std::type_identity<PrizeBoxLootDto>{}, 341);
    named(std::type_identity<ClubInfoUpdated>{}, 350);
    named(std::type_identity<DeeplinkMessageDto>{}, 354);
    named(std::type_identity<ClubMembershipRoles>{}, 397);
    named(std::type_identity<ClubTypes>{}, 401);
    named(std::type_identity<SubscriptionGrantFlags>{}, 403);
    // The store receipt, the trial eligibility reply, its envelope and its entry have no layout
    // of their own: they stay off the wire rather than carry invented numbers.
    for (int key : {314, 317, 318, 739}) EXPECT_EQ(known.Find(key), nullptr) << key;
}

// ---- prize boxes ----

TEST(RewardsAndSeasonsWire, LootChanceTravelsAsADecimalOfWholeHundredths) {
    // A row holds a label, a function that fills a new record, and the expected bytes. The
    // decimal's field 1 is the mantissa and its field 3 holds the scale shifted left by one: 0.25
    // gives 08 19 (25) and 18 04 (2 * 2). A zero decimal has an empty body, 2A 00.
    CheckGolden({
        Golden<PrizeBoxLootDto>("new loot: Min, Max and a zero Chance all written", [](PrizeBoxLootDto&) {},
                                "10 00 18 00 2A 00"),
        Golden<PrizeBoxLootDto>("a quarter: mantissa 25, scale 2",
                                [](PrizeBoxLootDto& l) { l.SetChance(*Decimal::Parse("0.25")); },
                                "10 00 18 00 2A 04 08 19 18 04"),
        Golden<PrizeBoxLootDto>("every field",
                                [](PrizeBoxLootDto& l) {
                                    l.CommodityKey = "d";
                                    l.SetMin(1);
                                    // A negative int is sign-extended to 64 bits before it is
                                    // written, so -2 takes ten bytes, FE followed by eight FF and
                                    // 01.
                                    l.SetMax(-2);
                                    l.OverlayPath = "o";
                                    // 12.5 is mantissa 125 (7D) with scale 1, hence 18 02. One
                                    // decimal place stays one: the chance is not padded to
                                    // hundredths.
                                    l.SetChance(*Decimal::Parse("12.5"));
                                },
                                "0A 01 64 10 01 18 FE FF FF FF FF FF FF FF FF 01 22 01 6F 2A 04 08 7D 18 02"),
    });
    auto quarter = RootRead<PrizeBoxLootDto>("2A 04 08 19 18 04");
    // Mantissa and scale are checked separately, which pins the stored form and not just the
    // numeric value.
    EXPECT_EQ(quarter->Chance().Low(), 25u);
    EXPECT_EQ(quarter->Chance().Scale(), 2);

    // Kept as the server's model does it: 0.125 is cut toward zero to 0.12 on the way in.
    auto cut = RootRead<PrizeBoxLootDto>("2A 04 08 7D 18 06");
    // The bytes hold mantissa 125 (7D) and scale 3 (06 halved), which is 0.125. Rounding half up
    // would give 0.13, so this input tells cutting apart from rounding.
    EXPECT_EQ(cut->Chance(), *Decimal::Parse("0.12"));
    // Writing after the cut gives mantissa 12 (0C) at scale 2, so such a loot does not go back out
    // with the bytes it came in with.
    EXPECT_EQ(ToHex(RootWrite(*cut)), "10 00 18 00 2A 04 08 0C 18 04");

    // A loot read without fields 2, 3 and 5 holds the masked zeros of a new record.
    auto bare = RootRead<PrizeBoxLootDto>("0A 01 64");
    EXPECT_EQ(bare->Min(), 0);
    EXPECT_EQ(bare->Max(), 0);
    EXPECT_TRUE(bare->Chance().IsZero());
    // The three absent fields are written out as zeros, so a read followed by a write makes the
    // message longer.
    EXPECT_EQ(ToHex(RootWrite(*bare)), "0A 01 64 10 00 18 00 2A 00");
}

TEST(RewardsAndSeasonsWire, BoxTypesAndTheirRepliesKeepListsAbsentOrInOrder) {
    // Each loot is a field 3 of its own with its own length: 0B for "a", whose chance of 1 needs
    // the two bytes 08 01, and 09 for "b", whose zero chance is empty. A scale of zero is left
    // out, so 1 has no field 3 in its decimal.
    PrizeBoxTypeDto type;
    type.Id = "t";
    type.Loot = MakeList<Ptr<PrizeBoxLootDto>>({Loot("a", "1"), Loot("b", "0")});
    type.Description = "x";
    // ExpectGolden returns the record read back from the bytes, which lets the checks below cover
    // the reading side as well.
    auto back = ExpectGolden(type, "0A 01 74 1A 0B 0A 01 61 10 00 18 00 2A 02 08 01 1A 09 0A 01 62 10 00 18 00 2A 00 3A 01 78");
    ASSERT_NE(back->Loot, nullptr);
    ASSERT_EQ(back->Loot->size(), 2u);
    EXPECT_EQ(*back->Loot->at(0)->CommodityKey, "a");
    EXPECT_EQ(back->Loot->at(0)->Chance(), Decimal(1));
    EXPECT_TRUE(back->Loot->at(1)->Chance().IsZero());

    // Every text of a type, in field order around the loot.
    PrizeBoxTypeDto texts;
    texts.Id = "i";
    texts.Name = "n";
    texts.ClosedImage = "c";
    texts.OpenedImage = "o";
    texts.PluralName = "p";
    // An empty text is present and is written as 3A 00. A text that was never set writes no field
    // at all, as the first half of this test shows for Name and the images.
    texts.Description = "";
    ExpectGolden(texts, "0A 01 69 12 01 6E 22 01 63 2A 01 6F 32 01 70 3A 00");

    // A list that was never set adds no bytes, and an empty message leaves the lists and the
    // single type null instead of creating empty ones.
    EXPECT_EQ(Encode(PrizeBoxesResponse{}), "");
    EXPECT_EQ(RootRead<PrizeBoxesResponse>("")->PrizeBoxes, nullptr);
    EXPECT_EQ(RootRead<PrizeBoxTypesResponse>("")->PrizeBoxTypes, nullptr);
    EXPECT_EQ(RootRead<PrizeBoxTypeResponse>("")->PrizeBoxType, nullptr);
    PrizeBoxTypeResponse one;
    // A record that is present but has nothing set still writes its tag and a zero length. That is
    // what keeps it distinct from a null one.
    one.PrizeBoxType = Make<PrizeBoxTypeDto>();
    ExpectGolden(one, "0A 00");

    // A null loot entry cannot be written.
    type.Loot->push_back(nullptr);
    // The list is shared through its pointer, so the null lands behind the two valid entries. The
    // write has to fail as a whole instead of skipping the entry, which would shift positions for
    // the reader.
    EXPECT_THROW(Encode(type), NullReferenceException);
}

// A scratcher derives from the prize box, so the compiler accepts it wherever a box pointer is
// expected. The writer compares the exact type at run time and throws, since writing just the base
// part would lose data silently.
TEST(RewardsAndSeasonsWire, ScratcherRecordsDoNotTravelAsTheirPrizeBoxBase) {
    RecurringChallengeRewardClaimed claimed;
    // The three places a box can sit are tried in turn: a plain member, a list element and the
    // data of an envelope. Each goes through a different part of the writer.
    claimed.PrizeBox = Make<Scratcher>();
    EXPECT_THROW(Encode(claimed), UnexpectedSubTypeException);
    PrizeBoxesResponse boxes;
    boxes.PrizeBoxes = MakeList<Ptr<PrizeBoxDto>>({Make<Scratcher>()});
    EXPECT_THROW(Encode(boxes), UnexpectedSubTypeException);
    Response<PrizeBoxDto> reply;
    reply.Data = Make<Scratcher>();
    EXPECT_THROW(RootWrite(reply), UnexpectedSubTypeException);

    // A scratcher's message read as a prize box gives the base fields; its field 101 is skipped.
    auto box = RootRead<PrizeBoxDto>("0A 01 73 A8 06 03 20 01");
    // The tag A8 06 is 808, which is field 101 as a varint, and its value 3 belongs to no prize
    // box field. Claimed (20 01) comes after it in the bytes, so reading it proves that the skip
    // consumed the right length.
    EXPECT_EQ(*box->Id, "s");
    EXPECT_TRUE(box->Claimed);
}

// ---- envelopes ----

TEST(RewardsAndSeasonsWire, EnvelopesCarryTheirDataAtField101) {
    // An envelope writes IsSuccess as field 2 even when it is false, and a new one starts as true.
    // The data's tag is AA 06: 42 + 6 * 128 = 810, which is field 101 with a length.
    CheckGolden({
        Golden<Response<PrizeBoxesResponse>>("failure without anything", [](auto& r) { r.IsSuccess = false; },
                                             "10 00"),
        Golden<Response<PrizeBoxesResponse>>("success", [](auto&) {}, "10 01"),
        Golden<Response<TournamentSeasonsResponse>>(
            "seasons", [](auto& r) { r.Data = Make<TournamentSeasonsResponse>(); }, "10 01 AA 06 00"),
        Golden<Response<ListOf<Ptr<PrizeBoxDto>>>>("an empty list writes no field 101",
                                                   [](auto& r) { r.Data = MakeList<Ptr<PrizeBoxDto>>(); }, "10 01"),
        Golden<Response<ListOf<Ptr<UserSubscriptionDto>>>>(
            "two list elements, one field 101 each",
            [](auto& r) {
                auto a = Make<UserSubscriptionDto>();
                a->UserId = 1;
                auto b = Make<UserSubscriptionDto>();
                b->UserId = 2;
                // List data has no wrapper message: each element is its own field 101. The length
                // 14 is 20 bytes, made of 4 for the id and field 3, 12 for the two dates with
                // their tags, and 4 for fields 7 and 11.
                r.Data = MakeList<Ptr<UserSubscriptionDto>>({a, b});
            },
            std::string("10 01 AA 06 14 08 01 18 00 22 ") + MinDate + " 32 " + MinDate + " 38 00 58 00 AA 06 14 08 02 18 00 22 " +
                MinDate + " 32 " + MinDate + " 38 00 58 00"),
    });
    // This is the other half of the empty-list row. Since an empty list leaves no trace in the
    // bytes, it comes back as null, and code that reads the envelope has to handle that.
    EXPECT_EQ(RootRead<Response<ListOf<Ptr<PrizeBoxDto>>>>("10 01")->Data, nullptr);

    // A zero-length message reads as a success; fields 4 and 100 are skipped.
    auto empty = RootRead<Response<PrizeBoxTypeResponse>>("");
    // IsSuccess is true because the new envelope starts that way and the message has no field 2 to
    // change it.
    EXPECT_TRUE(empty->IsSuccess);
    EXPECT_EQ(empty->Data, nullptr);
    auto skipped = RootRead<Response<RecurringChallengeResponse>>("20 05 A2 06 01 78 10 00 1A 01 74");
    // Field 4 is a varint (20 05) and field 100 a one-byte text (A2 06 01 78), so both kinds of
    // skip are covered. IsSuccess and Trace follow them and would be misread if a skip took the
    // wrong number of bytes.
    EXPECT_FALSE(skipped->IsSuccess);
    EXPECT_EQ(*skipped->Trace, "t");

    // Read into an envelope that already holds data: the data is filled in, a list appended to.
    auto held = Make<Response<PrizeBoxTypeDto>>();
    // The held record and the incoming bytes set different fields, Name and Id. If the reader
    // replaced Data with a new record, the name "kept" would be lost.
    held->Data = Make<PrizeBoxTypeDto>();
    held->Data->Name = "kept";
    auto merged = RootRead<Response<PrizeBoxTypeDto>>("AA 06 03 0A 01 69", held);
    EXPECT_EQ(*merged->Data->Id, "i");
    EXPECT_EQ(*merged->Data->Name, "kept");
    auto list = Make<Response<ListOf<Ptr<PrizeBoxDto>>>>();
    list->Data = MakeList<Ptr<PrizeBoxDto>>({Make<PrizeBoxDto>()});
    // The held list has one box and the message brings one more, so two are expected. Reading
    // twice into the same envelope therefore doubles a list and does not refresh it.
    EXPECT_EQ(RootRead<Response<ListOf<Ptr<PrizeBoxDto>>>>("AA 06 03 0A 01 62", list)->Data->size(), 2u);
}

// ---- recurring challenge ----

TEST(RewardsAndSeasonsWire, ChallengeDatesAndTheOptionalWarningDate) {
    // Both period dates are written even when unset, as fields 2 and 3, so nearly every expected
    // value below contains this pair.
    const std::string emptyDates = std::string("12 ") + MinDate + " 1A " + MinDate;
    // A date travels as a count from the origin in zigzag form, where 02 is 1 and 01 is -1.
    // Without a field 2 the count is in days; 10 03 marks seconds. The origin itself is an empty
    // body, 12 00.
    CheckGolden({
        Golden<RecurringChallengeDto>("id 7, nothing else", [](auto& c) { c.Id = 7; },
                                      "08 07 " + emptyDates + " 28 00 30 00"),
        Golden<RecurringChallengeDto>("start at the origin", [](auto& c) { c.PeriodStartDate = Epoch(); },
                                      std::string("08 00 12 00 1A ") + MinDate + " 28 00 30 00"),
        Golden<RecurringChallengeDto>("one day later",
                                      [](auto& c) { c.PeriodStartDate = Epoch(TimeSpan::TicksPerDay); },
                                      std::string("08 00 12 02 08 02 1A ") + MinDate + " 28 00 30 00"),
        Golden<RecurringChallengeDto>("one second after the origin",
                                      [](auto& c) { c.PeriodStartDate = Epoch(TimeSpan::TicksPerSecond); },
                                      std::string("08 00 12 04 08 02 10 03 1A ") + MinDate + " 28 00 30 00"),
        Golden<RecurringChallengeDto>("one day before",
                                      [](auto& c) { c.PeriodStartDate = Epoch(-TimeSpan::TicksPerDay); },
                                      std::string("08 00 12 02 08 01 1A ") + MinDate + " 28 00 30 00"),
        Golden<RecurringChallengeDto>("a warning date at the zero date is still written",
                                      [](auto& c) { c.WarningDate = DateTime(); },
                                      "08 00 " + emptyDates + " 22 " + MinDate + " 28 00 30 00"),
        Golden<RecurringChallengeDto>("featured item and two milestones",
                                      [](auto& c) {
                                          // The featured item writes a zero at its field 2 even
                                          // when new. The milestones are separate fields 8 in list
                                          // order: each writes its score, and then only the prize
                                          // box text that was set, at field 2 for the type id or
                                          // field 3 for the box id.
                                          c.FeaturedItem = Make<RecurringChallengeFeaturedItemDto>();
                                          auto a = Make<RecurringChallengeMilestoneDto>();
                                          a->Score = 5;
                                          a->PrizeBoxTypeId = "t";
                                          auto b = Make<RecurringChallengeMilestoneDto>();
                                          b->PrizeBoxId = "p";
                                          c.Milestones = MakeList<Ptr<RecurringChallengeMilestoneDto>>({a, b});
                                      },
                                      "08 00 " + emptyDates + " 28 00 30 00 3A 02 10 00 42 05 08 05 12 01 74 42 05 08 00 1A 01 70"),
    });
    EXPECT_EQ(RootRead<RecurringChallengeDto>("12 02 08 02")->PeriodStartDate, Epoch(TimeSpan::TicksPerDay));
    EXPECT_EQ(RootRead<RecurringChallengeDto>("12 02 08 01")->PeriodStartDate, Epoch(-TimeSpan::TicksPerDay));
    // An empty date body means the origin, while a missing date field gives the zero date, as the
    // last check of this test shows. The two must not be treated alike.
    EXPECT_EQ(RootRead<RecurringChallengeDto>("12 00")->PeriodStartDate, Epoch());
    // The warning date is the optional one: when missing it has no value at all, while a missing
    // period date falls back to the zero date.
    EXPECT_FALSE(RootRead<RecurringChallengeDto>("08 07")->WarningDate.has_value());
    EXPECT_EQ(RootRead<RecurringChallengeDto>("08 07")->PeriodEndDate, DateTime());
}

TEST(RewardsAndSeasonsWire, ChallengeListsRewardsAndBuddies) {
    RecurringChallengesResponse none;
    // CurrentTime is written even without challenges. The list stays null after the read because
    // there was no entry to create it.
    auto back = ExpectGolden(none, std::string("12 ") + MinDate);
    EXPECT_EQ(back->Challenges, nullptr);

    RecurringChallengesResponse three;
    three.Challenges = MakeList<Ptr<RecurringChallengeDto>>({});
    for (int id : {1, 2, 3}) {
        auto c = Make<RecurringChallengeDto>();
        c->Id = id;
        c->Milestones = MakeList<Ptr<RecurringChallengeMilestoneDto>>({Make<RecurringChallengeMilestoneDto>()});
        // The scores 10, 20 and 30 become the bytes 0A, 14 and 1E, so a milestone attached to the
        // wrong challenge would show.
        c->Milestones->front()->Score = id * 10;
        three.Challenges->push_back(c);
    }
    three.CurrentTime = Epoch();
    // Everything that follows the id and is the same for all three challenges. It stops right
    // after the score's tag, so each use adds its own score byte. The length 16 is 22 bytes: 2 for
    // the id, 12 for the dates, 4 for fields 5 and 6, and 4 for the milestone.
    const std::string one = std::string("12 ") + MinDate + " 1A " + MinDate + " 28 00 30 00 42 02 08 ";
    back = ExpectGolden(three, "0A 16 08 01 " + one + "0A 0A 16 08 02 " + one + "14 0A 16 08 03 " + one + "1E 12 00");
    ASSERT_EQ(back->Challenges->size(), 3u);
    EXPECT_EQ(back->Challenges->at(2)->Milestones->front()->Score, 30);

    RecurringChallengeRewardClaimed goal;
    goal.UserScore = 3;
    // The plain numbers are written at zero too, while the missing box leaves no field 1.
    EXPECT_EQ(ExpectGolden(goal, "10 00 18 00 20 03 28 00")->PrizeBox, nullptr);
    // A new box is not empty on the wire: its date at field 3 and Claimed at field 4 make up the 8
    // bytes.
    goal.PrizeBox = Make<PrizeBoxDto>();
    ExpectGolden(goal, std::string("0A 08 1A ") + MinDate + " 20 00 10 00 18 00 20 03 28 00");

    RecurringChallengeBuddyDto buddy;
    EXPECT_EQ(ExpectGolden(buddy, "10 00")->User, nullptr);
    RecurringChallengeProgressEvent progress;
    progress.OldProgress = 1;
    progress.NewProgress = 2;
    ExpectGolden(progress, "08 01 10 02");
}

// ---- tournament seasons ----

TEST(RewardsAndSeasonsWire, SeasonTotalsRankAndParts) {
    // The average is a fixed eight-byte double with the low byte first, so 1.5 ends in F8 3F. Rank
    // is a varint: 300 is AC 02, or 44 + 2 * 128. The parts of a season are pointers and write
    // nothing while null.
    CheckGolden({
        Golden<TournamentSeasonPlayerDto>("all zero", [](auto&) {},
                                          "08 00 10 00 19 00 00 00 00 00 00 00 00 20 00"),
        Golden<TournamentSeasonPlayerDto>("average 1.5", [](auto& p) { p.AverageScore = 1.5; },
                                          "08 00 10 00 19 00 00 00 00 00 00 F8 3F 20 00"),
        Golden<TournamentSeasonPlayerDto>("rank 300", [](auto& p) { p.Rank = 300; },
                                          "08 00 10 00 19 00 00 00 00 00 00 00 00 20 AC 02"),
        Golden<TournamentSeasonPlayerDto>("rank -1 in ten bytes", [](auto& p) { p.Rank = -1; },
                                          "08 00 10 00 19 00 00 00 00 00 00 00 00 20 FF FF FF FF FF FF FF FF FF 01"),
        Golden<TournamentSeasonDto>("no parts", [](auto&) {}, ""),
        Golden<TournamentSeasonDto>("only the community",
                                    [](auto& s) { s.Community = Make<TournamentSeasonCommunityDto>(); }, "1A 02 08 00"),
        Golden<TournamentSeasonsResponse>("no seasons", [](auto&) {}, ""),
    });
    EXPECT_EQ(RootRead<TournamentSeasonPlayerDto>("20 FF FF FF FF FF FF FF FF FF 01")->Rank, -1);
    // The fifth byte adds 16 shifted left by 28, which is 2 to the power of 32. A rank held in 32
    // bits would read as 0 here.
    EXPECT_EQ(RootRead<TournamentSeasonPlayerDto>("20 80 80 80 80 10")->Rank, int64_t{1} << 32);
    auto empty = RootRead<TournamentSeasonDto>("");
    EXPECT_EQ(empty->Season, nullptr);
    EXPECT_EQ(empty->Player, nullptr);
    EXPECT_EQ(empty->Community, nullptr);
    EXPECT_EQ(RootRead<TournamentSeasonsResponse>("")->ActiveSeasons, nullptr);

    TournamentSeasonInfoDto info;
    info.SeasonKey = "k";
    const std::string dates = std::string("22 ") + MinDate + " 2A " + MinDate;
    EXPECT_EQ(ExpectGolden(info, "1A 01 6B " + dates)->RankRewards, nullptr);
    auto first = Make<RankRewardModel>();
    first->RankThreshold = 1;
    auto second = Make<RankRewardModel>();
    second->RankThreshold = 2;
    info.RankRewards = MakeList<Ptr<RankRewardModel>>({first, second});
    // The round trip checks that both rewards survive in order; their bytes are not pinned here.
    auto back = RootRead<TournamentSeasonInfoDto>(Raw(RootWrite(info)));
    ASSERT_EQ(back->RankRewards->size(), 2u);
    EXPECT_EQ(back->RankRewards->at(0)->RankThreshold, 1);
    EXPECT_EQ(back->RankRewards->at(1)->RankThreshold, 2);
}

// ---- subscriptions ----

TEST(RewardsAndSeasonsWire, SubscriptionSpansAndFlagSets) {
    // A span uses the same count and unit as a date: thirty days is 08 3C, the zigzag form of 30,
    // and one hour is 08 02 10 01, where unit 1 means hours. A zero span is an empty body but is
    // still written.
    CheckGolden({
        Golden<SubscriptionDto>("new", [](auto&) {}, "20 00 28 00 32 00 3A 00"),
        Golden<SubscriptionDto>("thirty days", [](auto& s) { s.Duration = TimeSpan(30 * TimeSpan::TicksPerDay); },
                                "20 00 28 00 32 02 08 3C 3A 00"),
        Golden<SubscriptionDto>("one hour, flags 3",
                                [](auto& s) {
                                    s.Duration = TimeSpan(TimeSpan::TicksPerHour);
                                    s.Flags = static_cast<SubscriptionFlags>(3);
                                },
                                "20 03 28 00 32 04 08 02 10 01 3A 00"),
        Golden<SubscriptionGrantDto>("one-time and upgradeable",
                                     [](auto& g) { g.Flags = SubscriptionGrantFlags::OneTime | SubscriptionGrantFlags::Upgradeable; },
                                     "10 00 18 09"),
        Golden<SubscriptionGrantDto>("flags 64, no member", [](auto& g) { g.Flags = static_cast<SubscriptionGrantFlags>(64); },
                                     "10 00 18 40"),
    });
    // 64 belongs to no declared flag, yet it reads back unchanged. Flag sets are combinations, so
    // the check against declared members that the club enumerations get would refuse valid values.
    EXPECT_EQ(static_cast<int>(RootRead<SubscriptionGrantDto>("18 40")->Flags), 64);
    EXPECT_EQ(RootRead<SubscriptionDto>("32 02 08 3C")->Duration, TimeSpan(30 * TimeSpan::TicksPerDay));

    // Root values of the flag sets pass any number.
    EXPECT_EQ(ToHex(EncodeRoot(SubscriptionGrantFlags::OneTime | SubscriptionGrantFlags::Removeable)), "08 05");
    // A single flag set as a root is wrapped as field 1 of a message, hence the 08 in front of the
    // number.
    EXPECT_EQ(static_cast<int>(DecodeRoot<SubscriptionGrantFlags>("08 10")), 16);
    EXPECT_EQ(ToHex(EncodeRoot(static_cast<SubscriptionFlags>(3))), "08 03");
    EXPECT_EQ(static_cast<int>(DecodeRoot<SubscriptionFlags>("08 03")), 3);
    // The ten-byte form is how -1 is written for an int, and it has to come back as -1, not as a
    // range error.
    EXPECT_EQ(static_cast<int>(DecodeRoot<SubscriptionFlags>("08 FF FF FF FF FF FF FF FF FF 01")), -1);
}

TEST(RewardsAndSeasonsWire, SubscriptionMapsRefuseMissingAndRepeatedKeys) {
    SubscriptionsManifest manifest;
    manifest.Subscriptions = MakeMap<std::string, Ptr<SubscriptionDto>>();
    manifest.Subscriptions->emplace("a", Make<SubscriptionDto>());
    // A null subscription is allowed as a map value, unlike a null entry in a list, which fails
    // the write.
    manifest.Subscriptions->emplace("b", nullptr);
    manifest.Version = "v";
    auto back = RootRead<SubscriptionsManifest>(Raw(RootWrite(manifest)));
    ASSERT_EQ(back->Subscriptions->size(), 2u);
    EXPECT_NE(back->Subscriptions->at("a"), nullptr);
    EXPECT_EQ(back->Subscriptions->at("b"), nullptr);  // an entry without a value keeps its key
    EXPECT_EQ(*back->Version, "v");

    // Both entries are just the key "a", so it is the repeated key alone that fails.
    EXPECT_THROW(RootRead<SubscriptionsManifest>("0A 03 0A 01 61 0A 03 0A 01 61"), SerializationException);
    // The entry has a value (12 00) but no field 1. For a text key there is no default to fall
    // back on, so the read throws.
    EXPECT_THROW(RootRead<SubscriptionsManifest>("0A 02 12 00"), SerializationException);
    // The text map at field 9 follows the same rules. The key "k" comes with "v" and then with
    // "w", which shows that a later value does not replace the earlier one.
    EXPECT_THROW(RootRead<SubscriptionDto>("4A 06 0A 01 6B 12 01 76 4A 06 0A 01 6B 12 01 77"), SerializationException);
    EXPECT_THROW(RootRead<SubscriptionDto>("4A 03 12 01 76"), SerializationException);
}

TEST(RewardsAndSeasonsWire, UserSubscriptionsSkipTheUnmappedPurchaseFields) {
    UserSubscriptionDto user;
    const std::string plain = std::string("08 00 18 00 22 ") + MinDate + " 32 " + MinDate + " 38 00 58 00";
    // LastRenewed is optional, so field 5 is missing from these bytes while the two other dates
    // are written with the zero marker.
    EXPECT_FALSE(ExpectGolden(user, plain)->LastRenewed.has_value());
    // The origin is a real value for an optional date and is written as the empty body 2A 00
    // between fields 4 and 6.
    user.LastRenewed = Epoch();
    user.RenewalLevel = 2;
    ExpectGolden(user, std::string("08 00 18 00 22 ") + MinDate + " 2A 00 32 " + MinDate + " 38 00 58 02");

    // Fields 8 to 10 are the server's purchase record: skipped, given to nothing.
    auto read = RootRead<UserSubscriptionDto>("42 03 0A 01 72 48 01 50 01 58 03");
    EXPECT_EQ(read->ReceiptInfo, nullptr);
    EXPECT_FALSE(read->IsTrial);
    EXPECT_FALSE(read->UsedTrial);
    // Field 11 comes after the three skipped ones, so its value 3 shows that reading resumed at
    // the right place.
    EXPECT_EQ(read->RenewalLevel, 3);
    // These members exist on the record but have no place in the layout. Setting them must leave
    // the bytes as they were, so they cannot be relied on to reach the other side.
    read->IsTrial = true;
    read->ReceiptInfo = Make<SubscriptionReceiptInfoDto>();
    EXPECT_EQ(ToHex(RootWrite(*read)), std::string("08 00 18 00 22 ") + MinDate + " 32 " + MinDate + " 38 00 58 03");

    EXPECT_EQ(ExpectGolden(UserSubscriptionsDto{}, "10 00")->Subscriptions, nullptr);
    GrantSubscriptionResultDto grant;
    // An adjustment with nothing set is written as the empty field 2, while the null subscription
    // is left out.
    grant.InventoryAdjustment = Make<InventoryAdjustmentDto>();
    EXPECT_EQ(ExpectGolden(grant, "12 00")->Subscription, nullptr);
}

// ---- club notices and enumerations, the deep-link message ----

TEST(RewardsAndSeasonsWire, ClubNoticesAndTheirStrictEnumerations) {
    // The three fields of a membership notice are written even at zero. In the first row Remove is
    // 3 and Leader is 2.
    CheckGolden({
        Golden<ClubMembershipUpdated>("user 5 removed, leader",
                                      [](auto& m) {
                                          m.UserId = 5;
                                          m.Update = ClubMembershipUpdates::Remove;
                                          m.Role = ClubMembershipRoles::Leader;
                                      },
                                      "08 05 10 03 18 02"),
        Golden<ClubMembershipUpdated>("empty", [](auto&) {}, "08 00 10 00 18 00"),
        Golden<ClubLeveledUp>("level 0", [](auto&) {}, "08 00"),
        Golden<ClubInfoUpdated>("no fields", [](auto&) {}, ""),
    });
    // The notice declares no fields, so whatever arrives is skipped: here a varint at field 1 and
    // a text at field 2.
    EXPECT_NE(RootRead<ClubInfoUpdated>("08 01 12 01 78"), nullptr);  // anything reads as the notice
    // 3 is one past Leader, the highest role these tests use. The read throws instead of storing a
    // number that no member stands for, and the next line does the same for an update of 4.
    EXPECT_THROW(RootRead<ClubMembershipUpdated>("18 03"), UndeclaredEnumValueException);
    EXPECT_THROW(RootRead<ClubMembershipUpdated>("10 04"), UndeclaredEnumValueException);
    ClubMembershipUpdated bad;
    bad.Role = static_cast<ClubMembershipRoles>(3);
    // The write is just as strict, so a value cast from a plain number fails here before it can
    // reach a reader.
    EXPECT_THROW(RootWrite(bad), UndeclaredEnumValueException);
}

TEST(RewardsAndSeasonsWire, ClubEnumerationsAsRootValues) {
    EXPECT_EQ(ToHex(EncodeRoot(ClubTypes::Private)), "08 01");
    EXPECT_EQ(DecodeRoot<ClubTypes>("08 01"), ClubTypes::Private);
    // Member is 0 and is still written, so a root enumeration never comes out as an empty message.
    EXPECT_EQ(ToHex(EncodeRoot(ClubMembershipRoles::Member)), "08 00");
    EXPECT_EQ(ToHex(EncodeRoot(ClubMembershipUpdates::Remove)), "08 03");
    EXPECT_EQ(ToHex(EncodeRoot(ClubRequestStatuses::Denied)), "08 02");

    // The root path checks values on its own, so the refusals are repeated here although the same
    // numbers are already tried as fields of a notice.
    EXPECT_THROW(EncodeRoot(static_cast<ClubTypes>(2)), UndeclaredEnumValueException);
    EXPECT_THROW(EncodeRoot(static_cast<ClubMembershipUpdates>(4)), UndeclaredEnumValueException);
    EXPECT_THROW(EncodeRoot(static_cast<ClubMembershipRoles>(3)), UndeclaredEnumValueException);
    // Each case has a name because the reads differ in their template argument. Storing them as
    // functions lets one loop run them all and report which one failed to throw.
    const struct {
        const char* name;
        std::function<void()> read;
    } refused[] = {
        {"ClubTypes 2", [] { DecodeRoot<ClubTypes>("08 02"); }},
        {"ClubTypes -1", [] { DecodeRoot<ClubTypes>("08 FF FF FF FF FF FF FF FF FF 01"); }},
        {"ClubMembershipUpdates 4", [] { DecodeRoot<ClubMembershipUpdates>("08 04"); }},
        {"ClubMembershipUpdates -1", [] { DecodeRoot<ClubMembershipUpdates>("08 FF FF FF FF FF FF FF FF FF 01"); }},
        {"ClubMembershipRoles 3", [] { DecodeRoot<ClubMembershipRoles>("08 03"); }},
        {"ClubRequestStatuses 3", [] { DecodeRoot<ClubRequestStatuses>("08 03"); }},
    };
    for (const auto& c : refused) EXPECT_THROW(c.read(), UndeclaredEnumValueException) << c.name;

    // The perk flags pass any number.
    EXPECT_EQ(ToHex(EncodeRoot(static_cast<ClubPerkFlags>(7))), "08 07");
    // The ClubTypes read refuses the same bytes for -1 above, so the difference lies in the type
    // and not in the number.
    EXPECT_EQ(static_cast<int>(DecodeRoot<ClubPerkFlags>("08 FF FF FF FF FF FF FF FF FF 01")), -1);
}

TEST(RewardsAndSeasonsWire, DeeplinkMessageAndItsCallToAction) {
    // A new message writes fields 2, 6 and 8 in any case. The deep link belongs at field 7, so it
    // appears between the last two once it is set.
    const std::string plain = std::string("12 ") + MinDate + " 30 00 42 " + MinDate;
    DeeplinkMessageDto message;
    EXPECT_EQ(ExpectGolden(message, plain)->Deeplink, nullptr);
    message.Deeplink = Make<CallToActionDto>();
    message.Deeplink->Link = "l";
    // The link is field 2 of the call to action: 12 01 6C makes 3 bytes inside field 7. The title
    // is left out and comes back without a value, not as an empty text.
    auto back = ExpectGolden(message, std::string("12 ") + MinDate + " 30 00 3A 03 12 01 6C 42 " + MinDate);
    EXPECT_EQ(*back->Deeplink->Link, "l");
    EXPECT_FALSE(back->Deeplink->Title.has_value());

    // With neither text set the call to action is an empty message, and reading that gives both
    // back as absent.
    auto call = ExpectGolden(CallToActionDto{}, "");
    EXPECT_FALSE(call->Title.has_value());
    EXPECT_FALSE(call->Link.has_value());
}

}  // namespace
}  // namespace WireTest
