#pragma once
// Rewards: the reward models that events, towers and inbox entries grant, and the
// entries of the reward inbox (prizes waiting to be claimed) with the claim reply.

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "records/economy/CommodityEnums.h"
#include "records/economy/InventoryRecords.h"
#include "records/model/Model.h"
#include "records/platform/RewardInboxItemType.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// An amount of one commodity that a reward grants. The accessors of CommodityKey
// and Quantity are overridable (they are the ICommodityReward properties).
struct RewardModel : RecordOf<RewardModel>, ICommodityReward {
    Text CommodityKey() const override { return commodityKey_; }
    void SetCommodityKey(Text value) override { commodityKey_ = std::move(value); }
    // Key of its category.
    Text CategoryKey;
    int32_t Quantity() const override { return quantity_; }
    void SetQuantity(int32_t value) override { quantity_ = value; }
    // Granted into the inventory or as a giftable item.
    CommodityItemType ItemType{};

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_PROPERTY(CommodityKey, 1, &Self::CommodityKey, &Self::SetCommodityKey),
            DICE_FIELD(CategoryKey, 2),
            DICE_PROPERTY(Quantity, 3, &Self::Quantity, &Self::SetQuantity),
            DICE_FIELD(ItemType, 5),
        };
    }
    // The members the accessors above hand out and assign as they are: the
    // wire's own code of this record reads and writes them in place.
    static constexpr auto WireHeldMembers() {
        return std::make_tuple(std::pair{1, &Self::commodityKey_}, std::pair{3, &Self::quantity_});
    }

private:
    Text commodityKey_;
    int32_t quantity_ = 0;
};

// A reward that was granted.
struct GrantedRewardDto : RecordOf<GrantedRewardDto, RewardModel> {
    // Ids of the individual items created by the grant, or absent.
    List<std::string> CommodityInstanceIds;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CommodityInstanceIds, 101),
        };
    }
};

// One entry of the reward inbox in the transfer form.
struct RewardInboxEntryDto : RecordOf<RewardInboxEntryDto> {
    // The entry's id, used to claim it.
    Text RewardId;
    // Title shown in the inbox.
    Text Title;
    // Further data as JSON text, an object of text values; an entry for a game carries the game id
    // under "gameId". May be absent or empty.
    Text Metadata;
    // Kind of entry.
    Ptr<RewardInboxItemTypeV2> ItemType;
    // What claiming it grants.
    List<Ptr<LineItemAdjustmentDto>> Rewards;
    // When the entry was created.
    DateTime Created;

    // The game id that the entry's Metadata (a JSON object of text values) carries
    // under "gameId"; none when the metadata is absent, empty, not such an object
    // or without that key.
    std::optional<std::string> GameId() const;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(RewardId, 1),
            DICE_FIELD(Title, 2),
            DICE_FIELD(Metadata, 3),
            DICE_FIELD(ItemType, 4),
            DICE_FIELD(Rewards, 5),
            DICE_FIELD(Created, 6),
        };
    }
};

// One entry of the reward inbox in the model form that the event manager keeps.
struct RewardInboxEntryModel : RecordOf<RewardInboxEntryModel> {
    // The entry's id, used to claim it.
    Text RewardId;
    // Title shown in the inbox.
    Text Title;
    // Further data as JSON text, an object of text values; an entry for a game carries the game id
    // under "gameId". May be absent or empty.
    Text Metadata;
    // Kind of entry, in the older numbering.
    RewardInboxItemType ItemType{};
    // What claiming it grants.
    List<Ptr<RewardModel>> Rewards;
    // When the entry was created.
    DateTime Created;

    // The game id that the entry's Metadata (a JSON object of text values) carries
    // under "gameId"; none when the metadata is absent, empty, not such an object
    // or without that key.
    std::optional<std::string> GameId() const;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(RewardId, 1),
            DICE_FIELD(Title, 2),
            DICE_FIELD(Metadata, 3),
            DICE_FIELD(ItemType, 4),
            DICE_FIELD(Rewards, 5),
            DICE_FIELD(Created, 6),
        };
    }
};

// The unclaimed inbox entries in the transfer form.
struct RewardInboxResponse : RecordOf<RewardInboxResponse> {
    // The entries.
    List<Ptr<RewardInboxEntryDto>> UnclaimedRewards;
    // Version of this set.
    Text Version;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UnclaimedRewards, 1),
            DICE_FIELD(Version, 2),
        };
    }
};

// The unclaimed inbox entries in the model form, which the event manager fetches and keeps on the
// device.
struct UnclaimedRewardsResponse : RecordOf<UnclaimedRewardsResponse> {
    // The entries.
    List<Ptr<RewardInboxEntryModel>> UnclaimedRewards;
    // Version of this set.
    Text Version;

    // The device's copy, read at start-up: one inbox as the root.
    static constexpr std::string_view StorageFileName = "UnclaimedRewards-v3.dat";

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UnclaimedRewards, 1),
            DICE_FIELD(Version, 2),
        };
    }
};

// The reply to claiming an inbox entry.
struct ClaimRewardResponse : RecordOf<ClaimRewardResponse> {
    // The claimed entry.
    Text RewardId;
    // What was granted.
    List<Ptr<GrantedRewardDto>> RewardsReceived;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(RewardId, 1),
            DICE_FIELD(RewardsReceived, 2),
        };
    }
};

}  // namespace Duvevoze::Common
