// Scratchers of the second version, byte for byte: the legacy count, the
// redeem body, a page through its envelope, a scratcher as its prize box's
// fields and its own 101 in one message, the scratcher type with its loot
// (exactly prize-box loot), empty lists read back absent, pages appended to
// the scratchers held, and the plain prize box that answers a redeem.

#include <gtest/gtest.h>

#include "records/envelope/Response.h"
#include "records/events/GachaAndScratcherRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common::ScratchersV2;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::Decimal;
using Duvevoze::Common::Response;
using Duvevoze::Common::PrizeBoxes::PrizeBoxContentDto;
using Duvevoze::Common::PrizeBoxes::PrizeBoxDto;
using Duvevoze::Common::PrizeBoxes::PrizeBoxLootDto;
using Duvevoze::Zidavo::Common::Gacha::GachaLootDto;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

// The date message of the smallest date (the marker scale 15, value -1).
#define MIN_DATE "04 08 01 10 0F"
// A scratcher with nothing set: the date, the claimed flag and the reward level.
#define BARE_SCRATCHER "1A " MIN_DATE " 20 00 A8 06 00"

// Fixes the bytes of the scratcher records in both directions. Golden rows pair a filled record
// with its expected hex, and the other tests decode hand-written hex or encode records built to
// fail. Encode and Decode work on a bare record, while RootWrite and RootRead go through the root
// keys, where a reply sits inside its Response envelope. A scratcher extends the plain prize box
// with a level of its own, so several tests turn on which of the two types a field or a slot
// expects. The helper sets the id alone, so that list order can be told from ids.
Ptr<ScratcherDto> ScratcherNamed(const std::string& id) {
    auto scratcher = Make<ScratcherDto>();
    scratcher->Id = id;
    return scratcher;
}

// A key in the hex is the field number times eight plus the wire type. A8 06 is the varint 808,
// field 101 as a number, and AA 06 is 810, field 101 with a length. The same number therefore
// means the reward level in a scratcher, the match count in a type and the data in an envelope,
// depending on the message around it.
TEST(ScratcherWire, RepliesAndBodyThroughTheirKeys) {
    CheckGolden({
        Golden<LegacyScratcherCountResponse>("count 3", [](LegacyScratcherCountResponse& r) { r.Count = 3; },
                                             "08 03"),
        Golden<LegacyScratcherCountResponse>("count 0 is written", [](LegacyScratcherCountResponse&) {}, "08 00"),
        Golden<RedeemScratchersRequest>("two ids",
                                        [](RedeemScratchersRequest& r) { r.Ids = MakeList<std::string>({"a", "b"}); },
                                        "0A 01 61 0A 01 62"),
        Golden<Response<ScratchersResponse>>("more to come, no scratchers",
                                             [](Response<ScratchersResponse>& r) {
                                                 // The inner message is just 10 01, so the envelope
                                                 // gives it length 2. The absent list adds no bytes
                                                 // at all, unlike a false flag, which would still be
                                                 // written.
                                                 r.Data = Make<ScratchersResponse>();
                                                 r.Data->HasMore = true;
                                             },
                                             "10 01 AA 06 02 10 01"),
        Golden<ScratcherDto>("a scratcher never dated, not claimed, level 0", [](ScratcherDto&) {}, BARE_SCRATCHER),
        Golden<ScratcherDto>("every field",
                             [](ScratcherDto& s) {
                                 s.Id = "s";
                                 s.PrizeBoxTypeId = "t";
                                 // The Unix epoch is the zero of the date message, so it is
                                 // written as an empty one, 1A 00. The smallest date needs the
                                 // four-byte marker instead, which makes a scratcher that was
                                 // never dated longer than one dated at the epoch.
                                 s.Date = DateTime(DateTime::UnixEpochTicks);
                                 s.Claimed = true;
                                 auto content = Make<PrizeBoxContentDto>();
                                 // Quantity is field 2 of the content, so the nested message is 10
                                 // 02 and the whole entry is 2A 02 10 02.
                                 content->Quantity = 2;
                                 s.Contents = MakeList<Ptr<PrizeBoxContentDto>>({content});
                                 s.RewardLevel = 4;
                             },
                             "0A 01 73 12 01 74 1A 00 20 01 2A 02 10 02 A8 06 04"),
        Golden<ScratcherTypeDto>("a type with nothing set: its own two numbers", [](ScratcherTypeDto&) {},
                                 "A8 06 00 B0 06 00"),
        Golden<ScratcherTypeDto>("loot at zero, and a chance of a quarter",
                                 [](ScratcherTypeDto& t) {
                                     // The quarter is 25 with scale 2. The decimal message holds
                                     // 25 as 08 19 and the scale shifted left by one as 18 04,
                                     // with the low bit left for the sign. The untouched loot
                                     // before it shows that a zero minimum and maximum are written
                                     // as 10 00 18 00, and that a zero chance is still sent as an
                                     // empty message, 2A 00.
                                     auto quarter = Make<PrizeBoxLootDto>();
                                     quarter->SetMin(1);
                                     quarter->SetMax(3);
                                     quarter->SetChance(Decimal::FromParts(25, 0, 2, false));
                                     t.Loot = MakeList<Ptr<PrizeBoxLootDto>>({Make<PrizeBoxLootDto>(), quarter});
                                     t.MatchCount = 3;
                                     // A negative 32-bit number is sign-extended to 64 bits before
                                     // it is written as a varint, so -1 takes ten bytes: nine of
                                     // FF and a closing 01.
                                     t.Priority = -1;
                                 },
                                 "1A 06 10 00 18 00 2A 00 1A 0A 10 01 18 03 2A 04 08 19 18 04"
                                 " A8 06 03 B0 06 FF FF FF FF FF FF FF FF FF 01"),
        Golden<ScratcherObtainedEvent>("bought in the store",
                                       [](ScratcherObtainedEvent& e) {
                                           // The bare scratcher takes eleven bytes: six for the
                                           // date, two for the claimed flag and three for the
                                           // level. That is the 0B in front of it, and a new
                                           // always-written field would change this length in each
                                           // row that nests a scratcher.
                                           e.Scratchers = MakeList<Ptr<ScratcherDto>>({Make<ScratcherDto>()});
                                           e.FromStore = true;
                                       },
                                       "0A 0B " BARE_SCRATCHER " 10 01"),
        Golden<Response<LegacyScratcherCountResponse>>(
            "the legacy count",
            [](Response<LegacyScratcherCountResponse>& r) { r.Data = Make<LegacyScratcherCountResponse>(); },
            "10 01 AA 06 02 08 00"),
        Golden<Response<ScratcherTypeDto>>("one type",
                                           [](Response<ScratcherTypeDto>& r) { r.Data = Make<ScratcherTypeDto>(); },
                                           "10 01 AA 06 06 A8 06 00 B0 06 00"),
        Golden<Response<ScratcherTypesResponse>>(
            "the types",
            [](Response<ScratcherTypesResponse>& r) {
                r.Data = Make<ScratcherTypesResponse>();
                r.Data->ScratcherTypes = MakeList<Ptr<ScratcherTypeDto>>({Make<ScratcherTypeDto>()});
            },
            "10 01 AA 06 08 0A 06 A8 06 00 B0 06 00"),
        Golden<Response<ScratcherDto>>("one scratcher",
                                       [](Response<ScratcherDto>& r) { r.Data = Make<ScratcherDto>(); },
                                       "10 01 AA 06 0B " BARE_SCRATCHER),
    });
    // Field 2 of the envelope is the success flag and field 2 of the page is HasMore, so the two
    // 10 01 in this input are different fields. Error, trace and list are not in the bytes and
    // must come back absent, not as empty objects.
    const auto reply = RootRead<Response<ScratchersResponse>>("10 01 AA 06 02 10 01");
    EXPECT_TRUE(reply->IsSuccess);
    EXPECT_EQ(reply->Error, nullptr);
    EXPECT_FALSE(reply->Trace.has_value());
    EXPECT_TRUE(reply->Data->HasMore);
    EXPECT_EQ(reply->Data->Scratchers, nullptr);
    // An envelope without field 2 keeps the success its constructor gives it.
    EXPECT_TRUE(RootRead<Response<ScratchersResponse>>("AA 06 00")->IsSuccess);

    const auto bare = Decode<ScratcherDto>(Hex(BARE_SCRATCHER));
    // The marker scale has to lead back to the smallest date itself. A reader that took the value
    // -1 as an ordinary offset from the epoch would give another date here.
    EXPECT_EQ(bare->Date, DateTime::MinValue());
    EXPECT_FALSE(bare->Claimed);
    const auto types = Decode<ScratcherTypeDto>(Hex("1A 0A 10 01 18 03 2A 04 08 19 18 04"));
    ASSERT_EQ(types->Loot->size(), 1u);
    const auto& loot = *(*types->Loot)[0];
    // The element is checked for its exact type, not only for its values, because a derived loot
    // would also fit the pointer.
    EXPECT_TRUE(loot.IsExactly<PrizeBoxLootDto>());
    EXPECT_EQ(loot.Min(), 1);
    EXPECT_EQ(loot.Max(), 3);
    EXPECT_EQ(loot.Chance().ToString(), "0.25");
}

// A repeated field has no bytes of its own when it has no elements, so an empty list and a null
// one encode alike. After a round trip the caller gets null, and code that reads these lists has
// to test for it before looping.
TEST(ScratcherWire, EmptyListsAndAbsentFieldsReadBackAbsent) {
    RedeemScratchersRequest redeem;
    EXPECT_EQ(Encode(redeem), "");
    redeem.Ids = MakeList<std::string>({});
    EXPECT_EQ(Encode(redeem), "");
    EXPECT_EQ(Decode<RedeemScratchersRequest>(ByteVector{})->Ids, nullptr);

    ScratcherDto scratcher;
    scratcher.Contents = MakeList<Ptr<PrizeBoxContentDto>>({});
    EXPECT_EQ(ToHex(Encode(scratcher)), BARE_SCRATCHER);
    EXPECT_EQ(Decode<ScratcherDto>(Encode(scratcher))->Contents, nullptr);
    ScratcherTypeDto type;
    type.Loot = MakeList<Ptr<PrizeBoxLootDto>>({});
    EXPECT_EQ(Decode<ScratcherTypeDto>(Encode(type))->Loot, nullptr);
    ScratchersResponse page;
    page.Scratchers = MakeList<Ptr<ScratcherDto>>({});
    // HasMore is written even when false, so a page without scratchers is still two bytes long,
    // while the two records that hold nothing but a list encode to nothing.
    EXPECT_EQ(ToHex(Encode(page)), "10 00");
    EXPECT_EQ(Decode<ScratchersResponse>(Encode(page))->Scratchers, nullptr);
    ScratcherTypesResponse typeList;
    typeList.ScratcherTypes = MakeList<Ptr<ScratcherTypeDto>>({});
    EXPECT_EQ(Encode(typeList), "");
    EXPECT_EQ(Decode<ScratcherTypesResponse>(Encode(typeList))->ScratcherTypes, nullptr);

    // Only the own field: a level and nothing of the prize box.
    const auto levelOnly = Decode<ScratcherDto>(Hex("A8 06 03"));
    // The scratcher's own field does not depend on the prize-box fields being there. What the
    // message leaves out keeps the constructor's value, which for the date is the smallest date.
    EXPECT_EQ(levelOnly->RewardLevel, 3);
    EXPECT_FALSE(levelOnly->Id.has_value());
    EXPECT_FALSE(levelOnly->PrizeBoxTypeId.has_value());
    EXPECT_EQ(levelOnly->Contents, nullptr);
    EXPECT_EQ(levelOnly->Date, DateTime::MinValue());
    // Fields the layout does not use are skipped, and those around them read.
    const auto skipped = Decode<ScratcherDto>(Hex("0A 01 61 30 05 32 01 7A A8 06 02"));
    // Field 6 comes twice in this input, once as the number 5 and once as the one-byte text 7A.
    // Both wire types have to be stepped over by their exact size, or the level behind them would
    // be read from the wrong place.
    EXPECT_EQ(skipped->Id, "a");
    EXPECT_EQ(skipped->RewardLevel, 2);
    EXPECT_EQ(Decode<LegacyScratcherCountResponse>(Hex("10 09 08 04"))->Count, 4);
    EXPECT_EQ(Decode<ScratcherTypeDto>(Hex("40 01 B0 06 07"))->Priority, 7);
}

// Reading into an existing record merges: list elements go behind those already held, and plain
// fields such as HasMore are overwritten. A caller that wants only the new page has to pass a
// fresh record.
TEST(ScratcherWire, APageIsAppendedToTheScratchersHeld) {
    auto page = Make<ScratchersResponse>();
    page->Scratchers = MakeList<Ptr<ScratcherDto>>({ScratcherNamed("held")});
    RootRead<ScratchersResponse>("0A 03 0A 01 62 0A 03 0A 01 63 10 01", page);
    ASSERT_EQ(page->Scratchers->size(), 3u);
    EXPECT_EQ((*page->Scratchers)[0]->Id, "held");
    EXPECT_EQ((*page->Scratchers)[1]->Id, "b");
    EXPECT_EQ((*page->Scratchers)[2]->Id, "c");
    EXPECT_TRUE(page->HasMore);
    // The event keeps its scratchers in order, each a new record.
    const auto obtained = RootRead<ScratcherObtainedEvent>("0A 03 0A 01 61 0A 05 0A 01 62 20 01");
    // Only the second entry carries 20 01. The flag must stay with that scratcher, and FromStore,
    // which the input leaves out, stays false.
    ASSERT_EQ(obtained->Scratchers->size(), 2u);
    EXPECT_TRUE((*obtained->Scratchers)[1]->Claimed);
    EXPECT_FALSE(obtained->FromStore);
}

// A repeated field has no way to express a null element, so the write throws instead of dropping
// it. The first page has a good scratcher before the null one, which shows that the check reaches
// past the first element.
TEST(ScratcherWire, NullElementsAndSubTypesAreRefused) {
    ScratchersResponse page;
    page.Scratchers = MakeList<Ptr<ScratcherDto>>({Make<ScratcherDto>(), nullptr});
    EXPECT_THROW(Encode(page), NullReferenceException);
    ScratcherObtainedEvent obtained;
    obtained.Scratchers = MakeList<Ptr<ScratcherDto>>({nullptr});
    EXPECT_THROW(Encode(obtained), NullReferenceException);
    ScratcherTypesResponse types;
    types.ScratcherTypes = MakeList<Ptr<ScratcherTypeDto>>({nullptr});
    EXPECT_THROW(Encode(types), NullReferenceException);
    ScratcherTypeDto type;
    type.Loot = MakeList<Ptr<PrizeBoxLootDto>>({nullptr});
    EXPECT_THROW(Encode(type), NullReferenceException);
    ScratcherDto scratcher;
    scratcher.Contents = MakeList<Ptr<PrizeBoxContentDto>>({nullptr});
    EXPECT_THROW(Encode(scratcher), NullReferenceException);

    // A type's loot is exactly the prize-box loot: the gacha's loot is refused.
    type.Loot = MakeList<Ptr<PrizeBoxLootDto>>({std::make_shared<GachaLootDto>()});
    // The gacha loot converts to the list's pointer type, so the compiler accepts it. Only the
    // writer's check of the runtime type stops it.
    EXPECT_THROW(Encode(type), UnexpectedSubTypeException);
    // A scratcher where a plain prize box belongs is refused, in a reply and in a gift.
    Response<PrizeBoxDto> redeemed;
    // ScratcherDto derives from PrizeBoxDto, so the assignment compiles, and the refusal comes
    // when the reply is written.
    redeemed.Data = Make<ScratcherDto>();
    EXPECT_THROW(RootWrite(redeemed), UnexpectedSubTypeException);
    Duvevoze::Zidavo::Common::GiftingGame::GiftRewardDto gift;
    gift.PrizeBox = Make<ScratcherDto>();
    EXPECT_THROW(Encode(gift), UnexpectedSubTypeException);
}

TEST(ScratcherWire, ARedeemIsAnsweredWithThePlainPrizeBox) {
    CheckGolden({
        Golden<Response<PrizeBoxDto>>("a box never dated",
                                      [](Response<PrizeBoxDto>& r) { r.Data = Make<PrizeBoxDto>(); },
                                      "10 01 AA 06 08 1A " MIN_DATE " 20 00"),
    });
    // A scratcher's message read as the plain prize box: its level is skipped.
    const auto box = RootRead<Response<PrizeBoxDto>>("10 01 AA 06 08 0A 01 73 20 01 A8 06 04");
    // The input holds 0A 01 73 for the id, 20 01 for claimed and A8 06 04 for the level, eight
    // bytes in all. The result is a plain box, and field 101 is not kept for later. Writing it
    // again drops those three bytes and adds the six of the never-set date, which is why the
    // length goes from 08 to 0B.
    EXPECT_TRUE(box->Data->IsExactly<PrizeBoxDto>());
    EXPECT_EQ(box->Data->Id, "s");
    EXPECT_TRUE(box->Data->Claimed);
    EXPECT_EQ(ToHex(RootWrite(*box)), "10 01 AA 06 0B 0A 01 73 1A " MIN_DATE " 20 01");
}

}  // namespace
}  // namespace WireTest
