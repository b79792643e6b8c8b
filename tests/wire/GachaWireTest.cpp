// Gachas, byte for byte: an offer at its defaults (the start always written,
// the optional end and countdown only with a value), its loot as the
// prize-box loot fields and its own 101 and 102 (the chance kept to
// hundredths, the masked zero of a loot read without its numbers), the list
// and the claim through their envelopes, the exchange cost read into the
// record held, and the exact types of the cost and the rewards.

#include <gtest/gtest.h>

#include "records/envelope/Response.h"
#include "records/events/GachaAndScratcherRecords.h"
#include "tests/wire/GoldenRows.h"
#include "tests/wire/WireGolden.h"

namespace WireTest {
namespace {

using namespace Duvevoze::Zidavo::Common::Gacha;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::Decimal;
using Duvevoze::Common::GrantedLineItemAdjustmentDto;
using Duvevoze::Common::LineItemAdjustmentDto;
using Duvevoze::Common::Response;
using Duvevoze::Common::TimeSpan;
using Zidavo::Client::Wire::NullReferenceException;
using Zidavo::Client::Wire::UnexpectedSubTypeException;

// An offer with nothing set: the start (the smallest date), the warning seconds and the order.
#define BARE_GACHA "22 04 08 01 10 0F 38 00 60 00"
// Loot with nothing set: both quantities, the chance (an empty decimal) and both flags.
#define BARE_LOOT "10 00 18 00 2A 00 A8 06 00 B0 06 00"

TEST(GachaWire, OffersAndLoot) {
    const DateTime epoch(DateTime::UnixEpochTicks);
    CheckGolden({
        Golden<GachaDto>("nothing set", [](GachaDto&) {}, BARE_GACHA),
        Golden<GachaDto>("an end and a countdown at the epoch, a day later",
                         [&](GachaDto& g) {
                             g.EndDate = epoch;
                             g.CountdownToDate = DateTime(DateTime::UnixEpochTicks + TimeSpan::TicksPerDay);
                         },
                         "22 04 08 01 10 0F 2A 00 32 02 08 02 38 00 60 00"),
        Golden<GachaDto>("bare loot and a bare cost",
                         [](GachaDto& g) {
                             g.Loot = MakeList<Ptr<GachaLootDto>>({Make<GachaLootDto>()});
                             g.ExchangeCost = Make<LineItemAdjustmentDto>();
                         },
                         "1A 0C " BARE_LOOT " 22 04 08 01 10 0F 38 00 42 02 10 00 60 00"),
        Golden<GachaDto>("every text and number",
                         [](GachaDto& g) {
                             g.Id = "i";
                             g.Name = "n";
                             g.StartDate = DateTime(DateTime::UnixEpochTicks);
                             g.CountdownWarningSeconds = 60;
                             g.FeaturedTitle = "t";
                             g.FeaturedMessaging = "m";
                             g.DlcKey = "d";
                             g.ListOrder = 2;
                         },
                         "0A 01 69 12 01 6E 22 00 38 3C 4A 01 74 52 01 6D 5A 01 64 60 02"),
        Golden<GachaLootDto>("nothing set", [](GachaLootDto&) {}, BARE_LOOT),
        Golden<GachaLootDto>("every field, a chance of a quarter",
                             [](GachaLootDto& l) {
                                 l.CommodityKey = "c";
                                 l.SetMin(1);
                                 l.SetMax(5);
                                 l.OverlayPath = "o";
                                 l.SetChance(Decimal::FromParts(25, 0, 2, false));
                                 l.IsFeatured = true;
                             },
                             "0A 01 63 10 01 18 05 22 01 6F 2A 04 08 19 18 04 A8 06 01 B0 06 00"),
        Golden<GachaLootDto>("a chance of an eighth is kept as 0.12",
                             [](GachaLootDto& l) {
                                 l.SetChance(Decimal::FromParts(125, 0, 3, false));
                                 l.IsInCarousel = true;
                             },
                             "10 00 18 00 2A 04 08 0C 18 04 A8 06 00 B0 06 01"),
        Golden<GachaLootDto>("a chance of a half has one decimal place",
                             [](GachaLootDto& l) { l.SetChance(Decimal::FromParts(50, 0, 2, false)); },
                             "10 00 18 00 2A 04 08 05 18 02 A8 06 00 B0 06 00"),
        Golden<GachaLootDto>("a whole chance has none",
                             [](GachaLootDto& l) { l.SetChance(Decimal::FromParts(12, 0, 0, false)); },
                             "10 00 18 00 2A 02 08 0C A8 06 00 B0 06 00"),
        Golden<Response<GachaDto>>("one offer", [](Response<GachaDto>& r) { r.Data = Make<GachaDto>(); },
                                   "10 01 AA 06 0A " BARE_GACHA),
        Golden<Response<GachaListResponse>>("one offer and a version",
                                            [](Response<GachaListResponse>& r) {
                                                r.Data = Make<GachaListResponse>();
                                                r.Data->Gachas = MakeList<Ptr<GachaDto>>({Make<GachaDto>()});
                                                r.Data->Version = "v";
                                            },
                                            "10 01 AA 06 0F 0A 0A " BARE_GACHA " 12 01 76"),
        Golden<Response<GachaClaimedResponse>>(
            "one granted reward",
            [](Response<GachaClaimedResponse>& r) {
                r.Data = Make<GachaClaimedResponse>();
                auto reward = Make<GrantedLineItemAdjustmentDto>();
                reward->SetCommodityKey("k");
                reward->SetQuantity(1);
                reward->CommodityInstanceIds = MakeList<std::string>({"i"});
                r.Data->Rewards = MakeList<Ptr<GrantedLineItemAdjustmentDto>>({reward});
            },
            "10 01 AA 06 0B 0A 09 0A 01 6B 10 01 AA 06 01 69"),
    });

    const auto bare = Decode<GachaDto>(Hex(BARE_GACHA));
    EXPECT_FALSE(bare->EndDate.has_value());
    EXPECT_FALSE(bare->CountdownToDate.has_value());
    EXPECT_EQ(bare->StartDate, DateTime::MinValue());
    EXPECT_EQ(bare->Loot, nullptr);
    EXPECT_EQ(bare->ExchangeCost, nullptr);
    const auto dated = Decode<GachaDto>(Hex("2A 00 32 02 08 02"));
    EXPECT_EQ(dated->EndDate, epoch);
    EXPECT_EQ(dated->CountdownToDate, DateTime(DateTime::UnixEpochTicks + TimeSpan::TicksPerDay));

    const auto quarter = Decode<GachaLootDto>(Hex("0A 01 63 10 01 18 05 2A 04 08 19 18 04 A8 06 01"));
    EXPECT_EQ(quarter->Min(), 1);
    EXPECT_EQ(quarter->Max(), 5);
    EXPECT_EQ(quarter->Chance().ToString(), "0.25");
    EXPECT_TRUE(quarter->IsFeatured);
    // A chance read to thousandths is cut toward zero to hundredths.
    EXPECT_EQ(Decode<GachaLootDto>(Hex("2A 04 08 7D 18 06"))->Chance().ToString(), "0.12");
    EXPECT_EQ(Decode<GachaLootDto>(Hex("2A 05 08 FD 01 18 07"))->Chance().ToString(), "-0.25");
    // Without fields 2, 3 and 5 the loot holds the masked zero it was made with.
    const auto flagsOnly = Decode<GachaLootDto>(Hex("A8 06 01"));
    EXPECT_EQ(flagsOnly->Min(), 0);
    EXPECT_EQ(flagsOnly->Max(), 0);
    EXPECT_TRUE(flagsOnly->Chance().IsZero());
    EXPECT_TRUE(flagsOnly->IsFeatured);
}

TEST(GachaWire, EmptyListsNullTextsAndUnusedFields) {
    GachaListResponse list;
    list.Gachas = MakeList<Ptr<GachaDto>>({});
    EXPECT_EQ(Encode(list), "");
    const auto back = Decode<GachaListResponse>(Encode(list));
    EXPECT_EQ(back->Gachas, nullptr);
    EXPECT_FALSE(back->Version.has_value());
    GachaClaimedResponse claimed;
    claimed.Rewards = MakeList<Ptr<GrantedLineItemAdjustmentDto>>({});
    EXPECT_EQ(Decode<GachaClaimedResponse>(Encode(claimed))->Rewards, nullptr);
    const auto reward = Decode<GachaClaimedResponse>(Hex("0A 05 0A 01 6B 10 02"));
    ASSERT_EQ(reward->Rewards->size(), 1u);
    EXPECT_TRUE((*reward->Rewards)[0]->IsExactly<GrantedLineItemAdjustmentDto>());
    EXPECT_EQ((*reward->Rewards)[0]->Quantity(), 2);
    // Field 13 of an offer is no field of its: skipped, the order around it read.
    const auto skipped = Decode<GachaDto>(Hex("0A 01 61 68 01 6A 01 7A 60 03"));
    EXPECT_EQ(skipped->Id, "a");
    EXPECT_EQ(skipped->ListOrder, 3);
    EXPECT_TRUE(Decode<GachaLootDto>(Hex("30 01 B0 06 01"))->IsInCarousel);
}

TEST(GachaWire, TheCostIsReadIntoTheRecordHeld) {
    auto gacha = Make<GachaDto>();
    gacha->ExchangeCost = Make<LineItemAdjustmentDto>();
    gacha->ExchangeCost->SetCommodityKey("gems");
    gacha->ExchangeCost->SetQuantity(5);
    const auto held = gacha->ExchangeCost;
    Decode<GachaDto>(Hex("42 02 10 07"), gacha);
    EXPECT_EQ(gacha->ExchangeCost, held);
    EXPECT_EQ(held->CommodityKey(), "gems");
    EXPECT_EQ(held->Quantity(), 7);
    // A cost read into an offer without one is a new plain line item.
    const auto fresh = Decode<GachaDto>(Hex("42 03 0A 01 78"));
    EXPECT_TRUE(fresh->ExchangeCost->IsExactly<LineItemAdjustmentDto>());
}

TEST(GachaWire, NullElementsAndSubTypesAreRefused) {
    GachaDto gacha;
    gacha.Loot = MakeList<Ptr<GachaLootDto>>({Make<GachaLootDto>(), nullptr});
    EXPECT_THROW(Encode(gacha), NullReferenceException);
    GachaListResponse list;
    list.Gachas = MakeList<Ptr<GachaDto>>({nullptr});
    EXPECT_THROW(Encode(list), NullReferenceException);
    GachaClaimedResponse claimed;
    claimed.Rewards = MakeList<Ptr<GrantedLineItemAdjustmentDto>>({nullptr});
    EXPECT_THROW(Encode(claimed), NullReferenceException);
    // The exchange cost is exactly a line item: a granted one is refused.
    GachaDto granted;
    granted.ExchangeCost = Make<GrantedLineItemAdjustmentDto>();
    EXPECT_THROW(Encode(granted), UnexpectedSubTypeException);
}

}  // namespace
}  // namespace WireTest
