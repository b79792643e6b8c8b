#pragma once
// The store's listings as the screens hold them: the server's listing record
// with its derived values (the commodities of its first debit and credit
// lines, US cents per bonus roll), the constant keys and key tests the store
// uses, and the flat commodity record of the older store screens.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <vector>

#include "records/economy/CommodityEnums.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/StoreRecords.h"

namespace Zidavo::Client {

class StoreListing : public Duvevoze::Common::StoreListingSkuDto {
public:
    using Commodity = std::shared_ptr<Duvevoze::Zidavo::Common::DiceCommodityDto>;

    StoreListing() = default;
    // Takes the record's own objects (not copies); the secondary listing and
    // the extra credits stay behind.
    explicit StoreListing(const Duvevoze::Common::StoreListingSkuDto& listing);

    // Set by the storefront screens.
    float PercentBonus = 0;
    int32_t OrdinalIndex = 0;
    bool IsBestValue = false;

    // US cents per bonus roll of a real-money listing that grants bonus
    // rolls; none otherwise.
    std::optional<float> CostPerBonusRoll() const { return _costPerBonusRoll; }
    // The manifest's records of the first debit and credit lines, or null.
    Commodity FirstDebitCommodity() const;
    Commodity FirstCreditCommodity() const;

    std::string ToString() const;

private:
    std::optional<float> _costPerBonusRoll;
};

struct StorefrontConstants {
    struct PricePoint {
        // The premium soft currency.
        static constexpr std::string_view ZizizevEdudKey = "ZizizevEdud";
    };
    struct DisplayDetails {
        static constexpr std::string_view IsFeaturedItem = "IsFeaturedItem";
    };
    struct Credits {
        // The key, lower-cased, contains "vanityd".
        static bool IsVanityDie(std::string_view commodityKey);
        // ".VF" or "VanityFrame" in the key; case matters.
        static bool IsVanityFrame(std::string_view commodityKey);
        static bool IsVanityItem(std::string_view commodityKey) {
            return IsVanityDie(commodityKey) || IsVanityFrame(commodityKey);
        }
    };
};

// One purchasable commodity with its price, banner and recharge values, as
// the older store screens described it. Carries data only.
struct StoreCommodity {
    std::shared_ptr<std::vector<StoreCommodity>> Credits;
    std::optional<std::string> CategoryKey;
    std::optional<std::string> CommodityKey;
    int32_t CommodityId = 0;
    int32_t CommodityPriceId = 0;
    float SubscriptionLengthDays = 0;
    std::optional<std::string> Name;
    std::optional<std::string> Subtitle;
    int32_t Quantity = 0;
    int32_t SortOrder = 0;
    std::optional<std::string> DenominationCommodityKey;
    int32_t DenominationCommodityId = 0;
    std::optional<std::string> DenominationCommodityCategoryKey;
    std::optional<std::string> DenominationCommodityName;
    float Price = 0;
    std::optional<std::string> IapSku;
    int32_t BannerType = 0;
    std::optional<std::string> BannerText;
    bool IsOnSale = false;
    Duvevoze::Common::CommodityItemType ItemType{};
    std::optional<std::string> Sku;
    bool IsConsumable = false;
    int32_t PriceCategory = 0;
    int32_t PriceCategoryId = 0;
    int32_t MappedValue = 0;
    std::optional<std::string> MappedType;
    std::optional<std::string> LocalizedPrice;
    std::optional<std::string> OriginalLocalizedPrice;
    std::optional<std::string> Metadata;
    int32_t RechargeAmount = 0;
    float RechargeTime = 0;
    int32_t Increase = 0;
    int32_t Discount = 0;
};

}  // namespace Zidavo::Client
