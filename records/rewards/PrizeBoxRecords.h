#pragma once
// Prize boxes with their types, possible loot and contents (the base of the game's
// scratchers and gacha), and the scratcher manifest and redemption reply.

#include "core/masking/ObfuscatorUtility.h"
#include "records/economy/InventoryRecords.h"
#include "records/model/Model.h"

namespace Duvevoze::Common::PrizeBoxes {
using namespace RecordModel::Aliases;

// One possible content of a prize box type (also the base of the gacha loot).
// Min, Max and Chance are held masked in memory; a new record reads 0 for each.
// Chance is a percentage kept to hundredths: a write cuts it toward zero to a
// whole number of hundredths.
struct PrizeBoxLootDto : RecordOf<PrizeBoxLootDto> {
    // Key of the commodity.
    Text CommodityKey;
    // Least quantity.
    int32_t Min() const { return min_.Get(); }
    void SetMin(int32_t value) { min_ = value; }
    // Greatest quantity.
    int32_t Max() const { return max_.Get(); }
    void SetMax(int32_t value) { max_ = value; }
    // Path of an overlay image for the item.
    Text OverlayPath;
    // Chance of this content in percent, to hundredths.
    Decimal Chance() const;
    void SetChance(Decimal value);

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CommodityKey, 1),
            DICE_PROPERTY(Min, 2, &Self::Min, &Self::SetMin),
            DICE_PROPERTY(Max, 3, &Self::Max, &Self::SetMax),
            DICE_FIELD(OverlayPath, 4),
            DICE_PROPERTY(Chance, 5, &Self::Chance, &Self::SetChance),
        };
    }

private:
    MaskedInt32 min_;
    MaskedInt32 max_;
    MaskedInt32 chanceHundredths_;
};

// A kind of prize box (also the base of the scratcher type).
struct PrizeBoxTypeDto : RecordOf<PrizeBoxTypeDto> {
    // The type's id (for example the scratcher types "CommonScratcher", "SuperScratcher",
    // "MegaScratcher", "EventScratcher").
    Text Id;
    // Display name.
    Text Name;
    // What a box of this type can hold.
    List<Ptr<PrizeBoxLootDto>> Loot;
    // Image of the closed box.
    Text ClosedImage;
    // Image of the opened box.
    Text OpenedImage;
    // Display name for more than one.
    Text PluralName;
    // Description.
    Text Description;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(Loot, 3),
            DICE_FIELD(ClosedImage, 4),
            DICE_FIELD(OpenedImage, 5),
            DICE_FIELD(PluralName, 6),
            DICE_FIELD(Description, 7),
        };
    }
};

// One content of a prize box.
struct PrizeBoxContentDto : RecordOf<PrizeBoxContentDto> {
    // Key of the commodity.
    Text CommodityKey;
    // How many.
    int32_t Quantity = 0;
    // A tag of the content.
    Text Tag;
    // Tags of the content.
    List<std::string> Tags;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CommodityKey, 1),
            DICE_FIELD(Quantity, 2),
            DICE_FIELD(Tag, 3),
            DICE_FIELD(Tags, 4),
        };
    }
};

// One prize box a user owns (also the base of the scratcher record).
struct PrizeBoxDto : RecordOf<PrizeBoxDto> {
    // The box's id.
    Text Id;
    // Id of its type.
    Text PrizeBoxTypeId;
    // When the user received it.
    DateTime Date;
    // The box has been claimed.
    bool Claimed = false;
    // What the box holds.
    List<Ptr<PrizeBoxContentDto>> Contents;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(PrizeBoxTypeId, 2),
            DICE_FIELD(Date, 3),
            DICE_FIELD(Claimed, 4),
            DICE_FIELD(Contents, 5),
        };
    }
};

// The user's prize boxes.
struct PrizeBoxesResponse : RecordOf<PrizeBoxesResponse> {
    // The boxes.
    List<Ptr<PrizeBoxDto>> PrizeBoxes;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(PrizeBoxes, 1),
        };
    }
};

// One prize box type.
struct PrizeBoxTypeResponse : RecordOf<PrizeBoxTypeResponse> {
    // The type.
    Ptr<PrizeBoxTypeDto> PrizeBoxType;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(PrizeBoxType, 1),
        };
    }
};

// Several prize box types.
struct PrizeBoxTypesResponse : RecordOf<PrizeBoxTypesResponse> {
    // The types.
    List<Ptr<PrizeBoxTypeDto>> PrizeBoxTypes;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(PrizeBoxTypes, 1),
        };
    }
};
}  // namespace Duvevoze::Common::PrizeBoxes

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// The reply of GET "scratchers/manifest": what each winning scratcher grants.
struct ScratcherManifestResponse : RecordOf<ScratcherManifestResponse> {
    // Grants by scratcher commodity key.
    Map<std::string, Ptr<InventoryAdjustmentDto>> ScratcherInventoryAdjustments;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(ScratcherInventoryAdjustments, 1),
        };
    }
};

// The reply to redeeming a scratcher.
struct RedeemScratcherResponse : RecordOf<RedeemScratcherResponse> {
    // What the redemption granted.
    Ptr<InventoryAdjustmentDto> Adjustments;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Adjustments, 1),
        };
    }
};

}  // namespace Duvevoze::Common
