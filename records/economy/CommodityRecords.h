#pragma once
// The commodity catalogue: the manifest of commodities with the game's display data, the
// older catalogue records and categories, the priced offers of the older store, an amount
// of a commodity credited to a user, and the request that adjusts a user's inventory by
// one commodity. Everything a player can own, spend or be given is a commodity, named by
// its key.

#include <any>
#include <string>
#include <utility>

#include "records/economy/CommodityEnums.h"
#include "records/economy/SaleRecords.h"
#include "records/envelope/Request.h"
#include "records/model/Model.h"
#include "records/platform/LedgerEntryType.h"
#include "records/platform/ReferenceType.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// One commodity of the catalogue in the form of the commodity manifest (base of the game's
// DiceCommodityDto). A cap, recharge amount or recharge time of none means the commodity has none.
struct CommodityDto : RecordOf<CommodityDto> {
    // The commodity's key, its name in the rest of the system (for example "BonusRoll").
    Text Key;
    // Key of its category.
    Text CategoryKey;
    // Display name.
    Text Name;
    // Most a user can hold, or none for no cap.
    std::optional<int32_t> Cap;
    // Amount that a recharge adds, or none.
    std::optional<int32_t> RechargeAmount;
    // Time between recharges, or none.
    std::optional<TimeSpan> RechargeTime;
    // Key of the commodity that raises the cap, or absent.
    Text CapIncreaseCommodityKey;
    // The commodity is managed outside the inventory.
    bool IsExternal = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Key, 1),
            DICE_FIELD(CategoryKey, 2),
            DICE_FIELD(Name, 3),
            DICE_FIELD(Cap, 4),
            DICE_FIELD(RechargeAmount, 5),
            DICE_FIELD(RechargeTime, 6),
            DICE_FIELD(CapIncreaseCommodityKey, 7),
            DICE_FIELD(IsExternal, 8),
        };
    }
};

// The commodity manifest: every commodity of the catalogue by key, generic over the
// commodity record (the game uses it with DiceCommodityDto). A client that holds
// the same Version keeps its copy.
template <class T>
struct CommodityManifestResponse : RecordOf<CommodityManifestResponse<T>> {
    using Self = CommodityManifestResponse<T>;
    // Commodities by key.
    Map<std::string, Ptr<T>> AllCommodities;
    // Version of the manifest.
    Text Version;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(AllCommodities, 1),
            DICE_FIELD(Version, 2),
        };
    }
};

// A commodity in the form of the older catalogue; all its accessors are overridable.
struct Commodity : RecordOf<Commodity> {
    // The commodity's numeric id.
    virtual int32_t Id() const { return id_; }
    virtual void SetId(int32_t value) { id_ = std::move(value); }
    // Display name.
    virtual Text Name() const { return name_; }
    virtual void SetName(Text value) { name_ = std::move(value); }
    // Display name for more than one.
    virtual Text PluralName() const { return pluralName_; }
    virtual void SetPluralName(Text value) { pluralName_ = std::move(value); }
    // Numeric id of its category.
    virtual int32_t CategoryId() const { return categoryId_; }
    virtual void SetCategoryId(int32_t value) { categoryId_ = std::move(value); }
    // Managed outside the inventory.
    virtual bool IsExternal() const { return isExternal_; }
    virtual void SetIsExternal(bool value) { isExternal_ = std::move(value); }
    // Type name that the commodity maps to, or absent.
    virtual Text MappedType() const { return mappedType_; }
    virtual void SetMappedType(Text value) { mappedType_ = std::move(value); }
    // Value that the commodity maps to, or none.
    virtual std::optional<int32_t> MappedValue() const { return mappedValue_; }
    virtual void SetMappedValue(std::optional<int32_t> value) { mappedValue_ = std::move(value); }
    // The commodity's key.
    virtual Text Key() const { return key_; }
    virtual void SetKey(Text value) { key_ = std::move(value); }
    // Most a user can hold, or none.
    virtual std::optional<int32_t> Cap() const { return cap_; }
    virtual void SetCap(std::optional<int32_t> value) { cap_ = std::move(value); }
    // Amount that a recharge adds, or none.
    virtual std::optional<int32_t> RechargeAmount() const { return rechargeAmount_; }
    virtual void SetRechargeAmount(std::optional<int32_t> value) { rechargeAmount_ = std::move(value); }
    // Time between recharges, or none.
    virtual std::optional<TimeSpan> RechargeTime() const { return rechargeTime_; }
    virtual void SetRechargeTime(std::optional<TimeSpan> value) { rechargeTime_ = std::move(value); }
    // Further data as text.
    virtual Text Metadata() const { return metadata_; }
    virtual void SetMetadata(Text value) { metadata_ = std::move(value); }
    // A system commodity, not shown to players.
    virtual bool System() const { return system_; }
    virtual void SetSystem(bool value) { system_ = std::move(value); }
    // The commodity is in use.
    virtual bool Active() const { return active_; }
    virtual void SetActive(bool value) { active_ = std::move(value); }
    // The commodity is used up when spent.
    virtual bool Consumable() const { return consumable_; }
    virtual void SetConsumable(bool value) { consumable_ = std::move(value); }
    // Id of the commodity that raises the cap, or none.
    virtual std::optional<int32_t> CapIncreaseCommodityId() const { return capIncreaseCommodityId_; }
    virtual void SetCapIncreaseCommodityId(std::optional<int32_t> value) { capIncreaseCommodityId_ = std::move(value); }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_PROPERTY(Id, 1, &Self::Id, &Self::SetId),
            DICE_PROPERTY(Name, 2, &Self::Name, &Self::SetName),
            DICE_PROPERTY(PluralName, 3, &Self::PluralName, &Self::SetPluralName),
            DICE_PROPERTY(CategoryId, 4, &Self::CategoryId, &Self::SetCategoryId),
            DICE_PROPERTY(IsExternal, 5, &Self::IsExternal, &Self::SetIsExternal),
            DICE_PROPERTY(MappedType, 6, &Self::MappedType, &Self::SetMappedType),
            DICE_PROPERTY(MappedValue, 7, &Self::MappedValue, &Self::SetMappedValue),
            DICE_PROPERTY(Key, 8, &Self::Key, &Self::SetKey),
            DICE_PROPERTY(Cap, 9, &Self::Cap, &Self::SetCap),
            DICE_PROPERTY(RechargeAmount, 10, &Self::RechargeAmount, &Self::SetRechargeAmount),
            DICE_PROPERTY(RechargeTime, 11, &Self::RechargeTime, &Self::SetRechargeTime),
            DICE_PROPERTY(Metadata, 12, &Self::Metadata, &Self::SetMetadata),
            DICE_PROPERTY(System, 13, &Self::System, &Self::SetSystem),
            DICE_PROPERTY(Active, 14, &Self::Active, &Self::SetActive),
            DICE_PROPERTY(Consumable, 15, &Self::Consumable, &Self::SetConsumable),
            DICE_PROPERTY(CapIncreaseCommodityId, 16, &Self::CapIncreaseCommodityId, &Self::SetCapIncreaseCommodityId),
        };
    }

private:
    int32_t id_ = 0;
    Text name_;
    Text pluralName_;
    int32_t categoryId_ = 0;
    bool isExternal_ = false;
    Text mappedType_;
    std::optional<int32_t> mappedValue_;
    Text key_;
    std::optional<int32_t> cap_;
    std::optional<int32_t> rechargeAmount_;
    std::optional<TimeSpan> rechargeTime_;
    Text metadata_;
    bool system_ = false;
    bool active_ = false;
    bool consumable_ = false;
    std::optional<int32_t> capIncreaseCommodityId_;
};

// A category of commodities; all accessors are overridable.
struct CommodityCategory : RecordOf<CommodityCategory> {
    // The category's numeric id.
    virtual int32_t Id() const { return id_; }
    virtual void SetId(int32_t value) { id_ = std::move(value); }
    // Display name.
    virtual Text Name() const { return name_; }
    virtual void SetName(Text value) { name_ = std::move(value); }
    // The category's key.
    virtual Text Key() const { return key_; }
    virtual void SetKey(Text value) { key_ = std::move(value); }
    // A system category.
    virtual bool System() const { return system_; }
    virtual void SetSystem(bool value) { system_ = std::move(value); }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_PROPERTY(Id, 1, &Self::Id, &Self::SetId),
            DICE_PROPERTY(Name, 2, &Self::Name, &Self::SetName),
            DICE_PROPERTY(Key, 3, &Self::Key, &Self::SetKey),
            DICE_PROPERTY(System, 4, &Self::System, &Self::SetSystem),
        };
    }

private:
    int32_t id_ = 0;
    Text name_;
    Text key_;
    bool system_ = false;
};

// The short description of one commodity (base of InventoryInfo).
struct BasicCommodityInfo : RecordOf<BasicCommodityInfo> {
    // The commodity's numeric id.
    int32_t CommodityId = 0;
    // Display name.
    Text CommodityName;
    // Mapped type name, or absent.
    Text CommodityMappedType;
    // Mapped value, or none.
    std::optional<int32_t> CommodityMappedValue;
    // The commodity's key.
    Text CommodityKey;
    // Key of its category.
    Text CategoryKey;
    // Used up when spent.
    bool IsConsumable = false;
    // Most a user can hold, or none.
    std::optional<int32_t> Cap;
    // Amount that a recharge adds, or none.
    std::optional<int32_t> RechargeAmount;
    // Time between recharges, or none.
    std::optional<TimeSpan> RechargeTime;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CommodityId, 1),
            DICE_FIELD(CommodityName, 2),
            DICE_FIELD(CommodityMappedType, 3),
            DICE_FIELD(CommodityMappedValue, 4),
            DICE_FIELD(CommodityKey, 5),
            DICE_FIELD(CategoryKey, 6),
            DICE_FIELD(IsConsumable, 7),
            DICE_FIELD(Cap, 8),
            DICE_FIELD(RechargeAmount, 9),
            DICE_FIELD(RechargeTime, 10),
        };
    }
};

// A list of commodity descriptions.
struct CommoditiesResponse : RecordOf<CommoditiesResponse> {
    // The commodities.
    List<Ptr<BasicCommodityInfo>> Commodities;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Commodities, 1),
        };
    }
};

// One priced offer of a commodity in the older store catalogue.
struct CommodityInfoDto : RecordOf<CommodityInfoDto> {
    // Mapped value, or none.
    std::optional<int32_t> MappedValue;
    // Mapped type name, or absent.
    Text MappedType;
    // Id of the price category the offer belongs to.
    int32_t PriceCategoryId = 0;
    // Id of this price entry.
    int32_t CommodityPriceId = 0;
    // The commodity's numeric id.
    int32_t CommodityId = 0;
    // The commodity's key.
    Text CommodityKey;
    // Key of its category.
    Text CategoryKey;
    // Numeric id of its category.
    int32_t CommodityCategoryId = 0;
    // Name of its category.
    Text CommodityCategoryName;
    // Display name of the offer.
    Text Name;
    // How many the offer grants.
    int32_t Quantity = 0;
    // Display order.
    int32_t SortOrder = 0;
    // Id of the commodity the price is paid in.
    int32_t DenominationCommodityId = 0;
    // Name of that commodity.
    Text DenominationCommodityName;
    // Key of that commodity.
    Text DenominationCommodityKey;
    // Category key of that commodity.
    Text DenominationCommodityCategoryKey;
    // Price, in the denomination commodity.
    Decimal Price;
    // Store product id when the offer is an in-app purchase.
    Text IAPSku;
    // Experiment variant the offer belongs to, or none.
    std::optional<int32_t> ABVariantId;
    // Kind of banner shown on the offer, or none.
    std::optional<int32_t> BannerType;
    // Text of that banner.
    Text BannerText;
    // The offer is on sale.
    bool IsOnSale = false;
    // Subtitle shown with the offer.
    Text Subtitle;
    // Granted for the inventory or as a giftable item.
    CommodityItemType ItemType{};
    // Most a user can hold, or none.
    std::optional<int32_t> Cap;
    // Amount that a recharge adds, or none.
    std::optional<int32_t> RechargeAmount;
    // Time between recharges, or none.
    std::optional<TimeSpan> RechargeTime;
    // Used up when spent.
    bool IsConsumable = false;
    // How often one user may buy the offer, or none for no limit.
    std::optional<int32_t> MaxPurchasesPerUser;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(MappedValue, 1),
            DICE_FIELD(MappedType, 2),
            DICE_FIELD(PriceCategoryId, 3),
            DICE_FIELD(CommodityPriceId, 4),
            DICE_FIELD(CommodityId, 5),
            DICE_FIELD(CommodityKey, 6),
            DICE_FIELD(CategoryKey, 7),
            DICE_FIELD(CommodityCategoryId, 8),
            DICE_FIELD(CommodityCategoryName, 9),
            DICE_FIELD(Name, 10),
            DICE_FIELD(Quantity, 11),
            DICE_FIELD(SortOrder, 12),
            DICE_FIELD(DenominationCommodityId, 13),
            DICE_FIELD(DenominationCommodityName, 14),
            DICE_FIELD(DenominationCommodityKey, 15),
            DICE_FIELD(DenominationCommodityCategoryKey, 16),
            DICE_FIELD(Price, 17),
            DICE_FIELD(IAPSku, 18),
            DICE_FIELD(ABVariantId, 19),
            DICE_FIELD(BannerType, 20),
            DICE_FIELD(BannerText, 21),
            DICE_FIELD(IsOnSale, 22),
            DICE_FIELD(Subtitle, 23),
            DICE_FIELD(ItemType, 24),
            DICE_FIELD(Cap, 26),
            DICE_FIELD(RechargeAmount, 27),
            DICE_FIELD(RechargeTime, 28),
            DICE_FIELD(IsConsumable, 30),
            DICE_FIELD(MaxPurchasesPerUser, 31),
        };
    }
};

// The reply of GET "commodities": the priced offers.
struct CommodityListResponse : RecordOf<CommodityListResponse> {
    // The offers.
    List<Ptr<CommodityInfoDto>> Commodities;
    // The sale running now, or absent.
    Ptr<TimeLimitedSaleModel> ActiveSale;
    // How often the user has bought each offer, by price entry id.
    Map<int32_t, int32_t> UserPurchaseCounts;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Commodities, 1),
            DICE_FIELD(ActiveSale, 2),
            DICE_FIELD(UserPurchaseCounts, 3),
        };
    }
};

// The priced offers grouped by price category.
struct CommodityListAllResponse : RecordOf<CommodityListAllResponse> {
    // Offers by price category id.
    Map<int32_t, List<Ptr<CommodityInfoDto>>> PriceCategories;
    // The sale running now, or absent.
    Ptr<TimeLimitedSaleModel> ActiveSale;
    // How often the user has bought each offer, by price entry id.
    Map<int32_t, int32_t> UserPurchaseCounts;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(PriceCategories, 1),
            DICE_FIELD(ActiveSale, 2),
            DICE_FIELD(UserPurchaseCounts, 3),
        };
    }
};

// One key and value of commodity metadata.
struct CommodityMetadata : RecordOf<CommodityMetadata> {
    // Name of the entry.
    Text Key;
    // Value of the entry.
    Text Value;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Key, 1),
            DICE_FIELD(Value, 2),
        };
    }
};

// The credit properties of a commodity credit, as other code reads them through
// an interface (everything of CommodityCredit but PluralName).
class ICommodityCredit {
public:
    virtual ~ICommodityCredit() = default;
    virtual CommodityItemType ItemType() const = 0;
    virtual void SetItemType(CommodityItemType value) = 0;
    virtual int32_t Quantity() const = 0;
    virtual void SetQuantity(int32_t value) = 0;
    virtual int32_t CommodityId() const = 0;
    virtual void SetCommodityId(int32_t value) = 0;
    virtual std::optional<int32_t> MappedValue() const = 0;
    virtual void SetMappedValue(std::optional<int32_t> value) = 0;
    virtual Text MappedType() const = 0;
    virtual void SetMappedType(Text value) = 0;
    virtual Text CommodityKey() const = 0;
    virtual void SetCommodityKey(Text value) = 0;
    virtual Text CategoryKey() const = 0;
    virtual void SetCategoryKey(Text value) = 0;
    virtual int32_t CommodityCategoryId() const = 0;
    virtual void SetCommodityCategoryId(int32_t value) = 0;
    virtual Text CommodityCategoryName() const = 0;
    virtual void SetCommodityCategoryName(Text value) = 0;
    virtual Text Name() const = 0;
    virtual void SetName(Text value) = 0;
    virtual bool IsConsumable() const = 0;
    virtual void SetIsConsumable(bool value) = 0;

protected:
    ICommodityCredit() = default;
    ICommodityCredit(const ICommodityCredit&) = default;
    ICommodityCredit& operator=(const ICommodityCredit&) = default;
};

// An amount of one commodity credited to a user. The accessors of the ICommodityCredit properties
// (all but PluralName) are overridable.
struct CommodityCredit : RecordOf<CommodityCredit>, ICommodityCredit {
    // Display name for more than one.
    Text PluralName;
    // Free-form data of the credit, kept by the client only: it never travels.
    Map<std::string, std::any> Metadata;

    // Credited to the inventory or as a giftable item.
    virtual CommodityItemType ItemType() const { return itemType_; }
    virtual void SetItemType(CommodityItemType value) { itemType_ = std::move(value); }
    // How many.
    virtual int32_t Quantity() const { return quantity_; }
    virtual void SetQuantity(int32_t value) { quantity_ = std::move(value); }
    // The commodity's numeric id.
    virtual int32_t CommodityId() const { return commodityId_; }
    virtual void SetCommodityId(int32_t value) { commodityId_ = std::move(value); }
    // Mapped value, or none.
    virtual std::optional<int32_t> MappedValue() const { return mappedValue_; }
    virtual void SetMappedValue(std::optional<int32_t> value) { mappedValue_ = std::move(value); }
    // Mapped type name, or absent.
    virtual Text MappedType() const { return mappedType_; }
    virtual void SetMappedType(Text value) { mappedType_ = std::move(value); }
    // The commodity's key.
    virtual Text CommodityKey() const { return commodityKey_; }
    virtual void SetCommodityKey(Text value) { commodityKey_ = std::move(value); }
    // Key of its category.
    virtual Text CategoryKey() const { return categoryKey_; }
    virtual void SetCategoryKey(Text value) { categoryKey_ = std::move(value); }
    // Numeric id of its category.
    virtual int32_t CommodityCategoryId() const { return commodityCategoryId_; }
    virtual void SetCommodityCategoryId(int32_t value) { commodityCategoryId_ = std::move(value); }
    // Name of its category.
    virtual Text CommodityCategoryName() const { return commodityCategoryName_; }
    virtual void SetCommodityCategoryName(Text value) { commodityCategoryName_ = std::move(value); }
    // Display name.
    virtual Text Name() const { return name_; }
    virtual void SetName(Text value) { name_ = std::move(value); }
    // Used up when spent.
    virtual bool IsConsumable() const { return isConsumable_; }
    virtual void SetIsConsumable(bool value) { isConsumable_ = std::move(value); }
    // "{0} {1}" with Quantity and PluralName when Quantity is not 1 and PluralName
    // is neither absent nor empty, else with Name.
    std::string FormatName() const;
    // "{0} gifts of {1}" for a giftable credit, else "{0} {1}", with Quantity
    // and CommodityKey.
    std::string ToString() const;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_PROPERTY(ItemType, 1, &Self::ItemType, &Self::SetItemType),
            DICE_PROPERTY(Quantity, 3, &Self::Quantity, &Self::SetQuantity),
            DICE_PROPERTY(CommodityId, 4, &Self::CommodityId, &Self::SetCommodityId),
            DICE_PROPERTY(MappedValue, 5, &Self::MappedValue, &Self::SetMappedValue),
            DICE_PROPERTY(MappedType, 6, &Self::MappedType, &Self::SetMappedType),
            DICE_PROPERTY(CommodityKey, 7, &Self::CommodityKey, &Self::SetCommodityKey),
            DICE_PROPERTY(CategoryKey, 8, &Self::CategoryKey, &Self::SetCategoryKey),
            DICE_PROPERTY(CommodityCategoryId, 9, &Self::CommodityCategoryId, &Self::SetCommodityCategoryId),
            DICE_PROPERTY(CommodityCategoryName, 10, &Self::CommodityCategoryName, &Self::SetCommodityCategoryName),
            DICE_PROPERTY(Name, 11, &Self::Name, &Self::SetName),
            DICE_FIELD(PluralName, 12),
            DICE_PROPERTY(IsConsumable, 14, &Self::IsConsumable, &Self::SetIsConsumable),
            DICE_FIELD(Metadata, 0),
        };
    }

private:
    CommodityItemType itemType_{};
    int32_t quantity_ = 0;
    int32_t commodityId_ = 0;
    std::optional<int32_t> mappedValue_;
    Text mappedType_;
    Text commodityKey_;
    Text categoryKey_;
    int32_t commodityCategoryId_ = 0;
    Text commodityCategoryName_;
    Text name_;
    bool isConsumable_ = false;
};

// Adjusts the user's inventory by one commodity, sent with a POST to "inventory/adjust"; the reply
// is an inventory reply.
struct CommodityCreditRequest : RecordOf<CommodityCreditRequest, Request> {
    // The user's id.
    int32_t UserId = 0;
    // Key of the commodity.
    Text CommodityKey;
    // Amount to add; negative to take away.
    int32_t Quantity = 0;
    // Why the inventory changes, as the transfer form of a ledger entry type.
    Ptr<LedgerEntryTypeDto> LedgerEntryType;
    // A note on the change.
    Text Memo;
    // Kind of thing the change refers to.
    Ptr<::Duvevoze::Common::ReferenceType> ReferenceType;
    // Id of that thing, or absent.
    Text ReferenceId;
    // What the change did in a game, or none.
    std::optional<::Duvevoze::Common::ReferenceAction> ReferenceAction;
    // Changes the own inventory or the giftable items.
    InventoryItemType ItemType{};
    // Client-made id of the change, which makes a repeated request recognisable (the inventory
    // service uses a new GUID written as 32 hexadecimal digits without separators).
    Text TransactionId;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserId, 1),
            DICE_FIELD(CommodityKey, 2),
            DICE_FIELD(Quantity, 3),
            DICE_FIELD(LedgerEntryType, 4),
            DICE_FIELD(Memo, 5),
            DICE_FIELD(ReferenceType, 6),
            DICE_FIELD(ReferenceId, 7),
            DICE_FIELD(ReferenceAction, 8),
            DICE_FIELD(ItemType, 9),
            DICE_FIELD(TransactionId, 11),
        };
    }
};
}  // namespace Duvevoze::Common

namespace Duvevoze::Zidavo::Common {
using namespace RecordModel::Aliases;

// The game's commodity: the catalogue entry with the game's display data for dice skins, frames and
// scratchers.
struct DiceCommodityDto : RecordOf<DiceCommodityDto, ::Duvevoze::Common::CommodityDto> {
    // The commodity is a scratcher whose prize is not yet known, or none.
    std::optional<bool> UnknownScratcher;
    // Priority of a vanity item when featured, or none.
    std::optional<int32_t> FeaturePriority;
    // Rarity grade, or none.
    std::optional<int32_t> Rarity;
    // Name of the picture frame of a frame item.
    Text FrameName;
    // Level of the frame, or none.
    std::optional<int32_t> FrameLevel;
    // Rarity grade shown in the store and reward screens, or none.
    std::optional<int32_t> StoreRarity;
    // Display name for more than one; used instead of Name for quantities other than 1 when
    // present.
    Text PluralName;
    // The dice skin has a visual effect, or none.
    std::optional<bool> HasVFX;
    // Colour of the visual effect, or none.
    std::optional<int32_t> VFXColor;
    // Emission rate of the visual effect, or none.
    std::optional<int32_t> VFXEmissionRate;
    // The dice skin has an outline colour gradient, or none.
    std::optional<bool> HasOutlineColor;
    // The dice skin has an outline image, or none.
    std::optional<bool> HasOutlineImage;
    // Top colour of the outline gradient, as HTML colour text.
    Text TopOutlineColor;
    // Bottom colour of the outline gradient, as HTML colour text.
    Text BottomOutlineColor;
    // Name of the asset bundle holding the visual effect.
    Text VfxBundleName;
    // Value of the item (the scratcher reward screens read it), or none.
    std::optional<int32_t> Value;
    // Colour of the held-die check mark, as HTML colour text; absent or empty for the default.
    Text CheckmarkColor;
    // Name of the asset bundle holding the outline image.
    Text OutlineImageBundleName;
    // Description text of the item.
    Text ItemDescription;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UnknownScratcher, 101),
            DICE_FIELD(FeaturePriority, 102),
            DICE_FIELD(Rarity, 103),
            DICE_FIELD(FrameName, 104),
            DICE_FIELD(FrameLevel, 105),
            DICE_FIELD(StoreRarity, 106),
            DICE_FIELD(PluralName, 107),
            DICE_FIELD(HasVFX, 108),
            DICE_FIELD(VFXColor, 109),
            DICE_FIELD(VFXEmissionRate, 110),
            DICE_FIELD(HasOutlineColor, 111),
            DICE_FIELD(HasOutlineImage, 112),
            DICE_FIELD(TopOutlineColor, 113),
            DICE_FIELD(BottomOutlineColor, 114),
            DICE_FIELD(VfxBundleName, 115),
            DICE_FIELD(Value, 116),
            DICE_FIELD(CheckmarkColor, 117),
            DICE_FIELD(OutlineImageBundleName, 118),
            DICE_FIELD(ItemDescription, 119),
        };
    }
};

// An amount of one commodity, as ranked-play and other game records state prizes and costs.
struct CommodityAndQuantityModel : RecordOf<CommodityAndQuantityModel> {
    // Key of the commodity.
    Text CommodityKey;
    // Key of its category.
    Text CategoryKey;
    // How many.
    int32_t Quantity = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CommodityKey, 1),
            DICE_FIELD(CategoryKey, 2),
            DICE_FIELD(Quantity, 3),
        };
    }
};

}  // namespace Duvevoze::Zidavo::Common
