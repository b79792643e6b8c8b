// Quantities held masked in memory: every 32-bit value comes back as written,
// a record that was never written reads 0 (not the unmasked form of a zeroed
// store), clones are independent, and a chance keeps hundredths.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>

#include "records/economy/InventoryRecords.h"
#include "records/rewards/PrizeBoxRecords.h"

namespace {

using namespace Duvevoze::Common;
using Duvevoze::Common::PrizeBoxes::PrizeBoxLootDto;

struct MaskedAccessor {
    const char* name;
    std::function<int32_t()> read;
    std::function<void(int32_t)> write;
};

class MaskedQuantities : public ::testing::Test {
protected:
    LineItemAdjustmentDto line;
    UserInventoryLineItemDto item;
    PrizeBoxLootDto loot;

    std::vector<MaskedAccessor> Accessors() {
        return {
            {"LineItemAdjustmentDto.Quantity", [&] { return line.Quantity(); }, [&](int32_t v) { line.SetQuantity(v); }},
            {"UserInventoryLineItemDto.Count", [&] { return item.Count(); }, [&](int32_t v) { item.SetCount(v); }},
            {"PrizeBoxLootDto.Min", [&] { return loot.Min(); }, [&](int32_t v) { loot.SetMin(v); }},
            {"PrizeBoxLootDto.Max", [&] { return loot.Max(); }, [&](int32_t v) { loot.SetMax(v); }},
        };
    }
};

TEST_F(MaskedQuantities, ANewRecordReadsZero) {
    // A zeroed store is not the masked form of 0: unmasked it reads the scramble
    // byte. The records start from the masked 0 instead.
    ASSERT_NE(ObfuscatorUtility::UnobfuscateValue(0.0), 0);
    for (const auto& a : Accessors()) EXPECT_EQ(a.read(), 0) << a.name;
    EXPECT_TRUE(loot.Chance().IsZero());
    // Also through the record's own default construction via Make.
    EXPECT_EQ(RecordModel::Make<LineItemAdjustmentDto>()->Quantity(), 0);
    EXPECT_EQ(RecordModel::Make<GrantedLineItemAdjustmentDto>()->Quantity(), 0);
}

TEST_F(MaskedQuantities, EveryValueReadsBackAsWritten) {
    for (const int32_t value : {0, 1, -1, -3, 3, 90, -90, 1000000, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1}) {
        for (const auto& a : Accessors()) {
            a.write(value);
            EXPECT_EQ(a.read(), value) << a.name;
        }
    }
}

TEST_F(MaskedQuantities, ThePlainValueIsNotWhatTheRecordStores) {
    // The stored form is a double that differs from the plain number: a memory
    // scan for the value finds nothing.
    item.SetCount(12345);
    double asDouble = 12345;
    int32_t asInt = 12345;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&item);
    bool foundDouble = false, foundInt = false;
    for (size_t i = 0; i + sizeof(double) <= sizeof(item); ++i) {
        foundDouble |= std::memcmp(bytes + i, &asDouble, sizeof(double)) == 0;
        foundInt |= std::memcmp(bytes + i, &asInt, sizeof(int32_t)) == 0;
    }
    EXPECT_FALSE(foundDouble);
    EXPECT_FALSE(foundInt);
}

TEST_F(MaskedQuantities, ClonesReadTheSameAndChangeIndependently) {
    auto original = RecordModel::Make<UserInventoryLineItemDto>();
    original->SetCount(7);
    original->Modified = DateTime(2026, 1, 2);
    const auto clone = original->Clone();
    EXPECT_EQ(clone->Count(), 7);
    EXPECT_EQ(clone->Modified, original->Modified);
    clone->SetCount(-2);
    EXPECT_EQ(original->Count(), 7);
    EXPECT_EQ(clone->Count(), -2);

    LineItemAdjustmentDto adjustment;
    adjustment.SetCommodityKey("BonusRoll");
    adjustment.SetQuantity(-3);
    const auto copy = adjustment.Clone();
    EXPECT_EQ(copy->Quantity(), -3);
    EXPECT_EQ(copy->CommodityKey(), "BonusRoll");
    copy->SetQuantity(4);
    EXPECT_EQ(adjustment.Quantity(), -3);
}

TEST(PrizeBoxChance, KeepsHundredthsCutTowardZero) {
    const struct {
        const char* written;
        const char* reads;
    } cases[] = {
        {"12.345", "12.34"}, {"100", "100"}, {"0.004", "0"},     {"0.01", "0.01"},
        {"99.999", "99.99"}, {"-1.239", "-1.23"}, {"33.3333333333333333333333333", "33.33"},
    };
    for (const auto& c : cases) {
        PrizeBoxLootDto loot;
        loot.SetChance(*Decimal::Parse(c.written));
        EXPECT_EQ(loot.Chance(), *Decimal::Parse(c.reads)) << c.written << " read " << loot.Chance().ToString();
    }
}

TEST(PrizeBoxChance, AChanceBeyondTheMaskableRangeIsClampedNotWrapped) {
    PrizeBoxLootDto loot;
    loot.SetChance(*Decimal::Parse("100000000"));  // 10^10 hundredths
    EXPECT_EQ(loot.Chance(), *Decimal::Parse("21474836.47"));
    loot.SetChance(*Decimal::Parse("-100000000"));
    EXPECT_EQ(loot.Chance(), *Decimal::Parse("-21474836.47"));
}

}  // namespace
