// Commodity texts and the conversions of an inventory transaction reply.

#include <gtest/gtest.h>

#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/rewards/RewardRecords.h"

namespace {

using namespace Duvevoze::Common;
using RecordModel::Make;
using RecordModel::MakeList;
using RecordModel::MakeMap;

// Checks how a commodity credit turns into text and how an inventory transaction reply turns into
// reward and line item models. The text tests go through this helper, which fixes the key to
// "BonusRoll" so that only quantity, names and type vary. The conversion tests build a reply by
// hand, with lines in one list and instance ids in a map beside it, and follow both into the
// converted models.
CommodityCredit Credit(int32_t quantity, Text name, Text plural, CommodityItemType type = CommodityItemType::Inventory) {
    CommodityCredit c;
    c.SetQuantity(quantity);
    c.SetName(std::move(name));
    c.PluralName = std::move(plural);
    c.SetItemType(type);
    c.SetCommodityKey("BonusRoll");
    return c;
}

TEST(CommodityCreditText, FormatNamePicksThePluralOnlyWhenItHelps) {
    const struct {
        int32_t quantity;
        Text plural;
        const char* expected;
    } cases[] = {
        {1, "Bonus Rolls", "1 Bonus Roll"},   // singular even with a plural
        {3, "Bonus Rolls", "3 Bonus Rolls"},
        {3, "", "3 Bonus Roll"},              // empty plural: singular
        {3, std::nullopt, "3 Bonus Roll"},    // absent plural: singular
        {0, "Bonus Rolls", "0 Bonus Rolls"},
        {-2, "Bonus Rolls", "-2 Bonus Rolls"},
    };
    // The singular is used for a quantity of exactly 1 or when no usable plural exists, so 0 and
    // -2 both take the plural.
    for (const auto& c : cases) EXPECT_EQ(Credit(c.quantity, "Bonus Roll", c.plural).FormatName(), c.expected);
    // With no name at all the number and its separating space remain, so the text ends in a blank.
    EXPECT_EQ(Credit(2, std::nullopt, std::nullopt).FormatName(), "2 ");
}

TEST(CommodityCreditText, ToStringNamesGiftsByKey) {
    // Unlike FormatName, ToString prints the commodity key and ignores both display names; the
    // item type decides whether "gifts of" is added.
    EXPECT_EQ(Credit(2, "Bonus Roll", "Bonus Rolls", CommodityItemType::Giftable).ToString(), "2 gifts of BonusRoll");
    EXPECT_EQ(Credit(2, "Bonus Roll", "Bonus Rolls", CommodityItemType::Inventory).ToString(), "2 BonusRoll");
}

TEST(CommodityCreditText, TheInterfaceReadsTheSameCredit) {
    const CommodityCredit credit = Credit(5, "Die", "Dice");
    const ICommodityCredit& asInterface = credit;
    EXPECT_EQ(asInterface.Quantity(), 5);
    EXPECT_EQ(asInterface.CommodityKey(), "BonusRoll");
}

Ptr<LineItemAdjustmentDto> Line(const char* key, int32_t quantity) {
    auto line = Make<LineItemAdjustmentDto>();
    line->SetCommodityKey(key);
    line->SetQuantity(quantity);
    return line;
}

TEST(InventoryTransactionConversions, AbsentAdjustmentsGiveAbsentNotEmpty) {
    InventoryTransactionResponse reply;
    EXPECT_EQ(reply.ToGrantedRewardModels(), nullptr);
    EXPECT_EQ(reply.ToGrantedLineItemAdjustmentModels(), nullptr);
    reply.Adjustments = Make<InventoryAdjustmentDto>();  // present, but its list is absent
    EXPECT_EQ(reply.ToGrantedRewardModels(), nullptr);
    reply.Adjustments->Adjustments = MakeList<Ptr<LineItemAdjustmentDto>>();
    // A list that is present but empty gives an empty result, while a missing list gives null.
    // Callers have to check for null before they iterate.
    ASSERT_NE(reply.ToGrantedRewardModels(), nullptr);
    EXPECT_TRUE(reply.ToGrantedRewardModels()->empty());
    EXPECT_TRUE(reply.ToGrantedLineItemAdjustmentModels()->empty());
}

TEST(InventoryTransactionConversions, EachLineKeepsItsKeyQuantityAndSharedInstanceIds) {
    InventoryTransactionResponse reply;
    reply.Adjustments = Make<InventoryAdjustmentDto>();
    // The three lines cover the three id cases: a list under the key, no entry, and an entry
    // holding null. The negative quantity shows that a deduction is kept and not filtered out.
    reply.Adjustments->Adjustments =
        MakeList<Ptr<LineItemAdjustmentDto>>({Line("DiceSkin", 1), Line("BonusRoll", -4), Line("Frame", 2)});
    const auto skinIds = MakeList<std::string>({"a1", "a2"});
    // Instance ids are not part of a line. The conversion joins them to it through the commodity
    // key.
    reply.Adjustments->CommodityInstanceIds = MakeMap<std::string, RecordModel::List<std::string>>();
    (*reply.Adjustments->CommodityInstanceIds)["DiceSkin"] = skinIds;
    (*reply.Adjustments->CommodityInstanceIds)["Frame"] = nullptr;  // an entry with an absent list

    const auto rewards = reply.ToGrantedRewardModels();
    // An ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(rewards->size(), 3u);
    EXPECT_EQ((*rewards)[0]->CommodityKey(), "DiceSkin");
    EXPECT_EQ((*rewards)[0]->Quantity(), 1);
    // Since the list is shared, a change made through the model would also show in the reply.
    EXPECT_EQ((*rewards)[0]->CommodityInstanceIds, skinIds);  // the same list, not a copy
    EXPECT_EQ((*rewards)[1]->Quantity(), -4);
    EXPECT_EQ((*rewards)[1]->CommodityInstanceIds, nullptr);  // no entry under the key
    EXPECT_EQ((*rewards)[2]->CommodityInstanceIds, nullptr);  // entry without a list

    const auto lines = reply.ToGrantedLineItemAdjustmentModels();
    ASSERT_EQ(lines->size(), 3u);
    EXPECT_EQ((*lines)[1]->CommodityKey(), "BonusRoll");
    EXPECT_EQ((*lines)[1]->Quantity(), -4);
    // The second conversion joins the ids in the same way and shares the same list as the first.
    EXPECT_EQ((*lines)[0]->CommodityInstanceIds, skinIds);
}

}  // namespace
