#pragma once
// A user's inventory and its changes: the inventory lines by commodity key, the line
// adjustments by which purchases, rewards, games and features change it, and the reply
// that pairs the inventory after a change with the changes made. The quantities of line
// adjustments and inventory lines are held masked in memory.

#include <string>
#include <tuple>
#include <utility>

#include "core/masking/ObfuscatorUtility.h"
#include "records/common/ForeignRecords.h"
#include "records/economy/CommodityRecords.h"
#include "records/model/Model.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// A commodity key with a quantity: what line adjustments and reward models have in
// common, so that prices and rewards of every feature read alike.
class ICommodityReward {
public:
    virtual ~ICommodityReward() = default;
    virtual Text CommodityKey() const = 0;
    virtual void SetCommodityKey(Text value) = 0;
    virtual int32_t Quantity() const = 0;
    virtual void SetQuantity(int32_t value) = 0;

protected:
    ICommodityReward() = default;
    ICommodityReward(const ICommodityReward&) = default;
    ICommodityReward& operator=(const ICommodityReward&) = default;
};

// One commodity and the amount by which an inventory changes or a reward grants
// it: positive for a credit, negative for a debit. All four accessors are
// overridable. The quantity is held masked in memory (never as the plain number);
// a new record reads 0.
struct LineItemAdjustmentDto : RecordOf<LineItemAdjustmentDto>, ICommodityReward {
    Text CommodityKey() const override { return commodityKey_; }
    void SetCommodityKey(Text value) override { commodityKey_ = std::move(value); }
    int32_t Quantity() const override { return quantity_.Get(); }
    void SetQuantity(int32_t value) override { quantity_ = value; }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_PROPERTY(CommodityKey, 1, &Self::CommodityKey, &Self::SetCommodityKey),
            DICE_PROPERTY(Quantity, 2, &Self::Quantity, &Self::SetQuantity),
        };
    }
    // The members the accessors above hand out and assign as they are: the
    // wire's own code of this record reads and writes them in place.
    static constexpr auto WireHeldMembers() {
        return std::make_tuple(std::pair{1, &Self::commodityKey_}, std::pair{2, &Self::quantity_});
    }

private:
    Text commodityKey_;
    MaskedInt32 quantity_;  // starts as the masked form of 0
};

// A line adjustment that was granted.
struct GrantedLineItemAdjustmentDto : RecordOf<GrantedLineItemAdjustmentDto, LineItemAdjustmentDto> {
    // Ids of the individual items created by the grant (for commodities whose
    // items are told apart), or absent.
    List<std::string> CommodityInstanceIds;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CommodityInstanceIds, 101),
        };
    }
};

// A set of inventory changes.
struct InventoryAdjustmentDto : RecordOf<InventoryAdjustmentDto> {
    // The line adjustments.
    List<Ptr<LineItemAdjustmentDto>> Adjustments;
    // Ids of the individual items created, by commodity key, or absent.
    Map<std::string, List<std::string>> CommodityInstanceIds;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Adjustments, 1),
            DICE_FIELD(CommodityInstanceIds, 2),
        };
    }
};

// One line of the user's inventory. The count is held masked in memory; a new
// record reads 0. Clone() copies the masked form, so the copy reads the same
// count and the two change independently.
struct UserInventoryLineItemDto : RecordOf<UserInventoryLineItemDto> {
    // When the line last changed.
    DateTime Modified;
    // Recharge date of the line, or none.
    std::optional<DateTime> RechargeDate;

    // How many the user owns.
    int32_t Count() const { return count_.Get(); }
    void SetCount(int32_t value) { count_ = value; }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_PROPERTY(Count, 1, &Self::Count, &Self::SetCount),
            DICE_FIELD(Modified, 2),
            DICE_FIELD(RechargeDate, 3),
        };
    }

private:
    MaskedInt32 count_;  // starts as the masked form of 0
};

// The user's inventory (the reply of GET "inventory/me/inventory").
struct InventoryResponse : RecordOf<InventoryResponse> {
    // Inventory lines by commodity key (starts as an empty map).
    Map<std::string, Ptr<UserInventoryLineItemDto>> OwnedItems = RecordModel::MakeMap<std::string, Ptr<UserInventoryLineItemDto>>();

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(OwnedItems, 1),
        };
    }
};

// The result of an inventory change (a purchase, a reward): the inventory
// afterwards and what changed.
struct InventoryTransactionResponse : RecordOf<InventoryTransactionResponse> {
    // The inventory after the change.
    Ptr<InventoryResponse> Inventory;
    // The changes made.
    Ptr<InventoryAdjustmentDto> Adjustments;

    // The changes as granted rewards: absent when Adjustments or its list is
    // absent; otherwise one record per line, in order, with the line's key and
    // quantity and the instance ids listed under that key (the same list).
    List<Ptr<GrantedRewardDto>> ToGrantedRewardModels() const;
    // The same as granted line adjustments.
    List<Ptr<GrantedLineItemAdjustmentDto>> ToGrantedLineItemAdjustmentModels() const;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Inventory, 1),
            DICE_FIELD(Adjustments, 2),
        };
    }
};

// One inventory line in the older form (the BasicCommodityInfo properties come first).
struct InventoryInfo : RecordOf<InventoryInfo, BasicCommodityInfo> {
    // How many the user owns.
    int32_t Quantity = 0;
    // When the current recharge period began, or none.
    std::optional<DateTime> RechargeStartTime;
    // When the line last changed, or none.
    std::optional<DateTime> ModifiedDate;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Quantity, 101),
            DICE_FIELD(RechargeStartTime, 102),
            DICE_FIELD(ModifiedDate, 103),
        };
    }
};

// The reply of the inventory endpoints in the older form (GET "inventory" and the reply to an
// inventory adjustment).
struct InventoryGetResponse : RecordOf<InventoryGetResponse> {
    // Giftable items.
    List<Ptr<InventoryInfo>> Gifts;
    // Own items (starts as an empty list).
    List<Ptr<InventoryInfo>> Items = RecordModel::MakeList<Ptr<InventoryInfo>>();

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Gifts, 1),
            DICE_FIELD(Items, 2),
        };
    }
};

}  // namespace Duvevoze::Common
