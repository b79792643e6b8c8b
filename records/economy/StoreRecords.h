#pragma once
// The store and the buying of its listings: the store with its storefronts and time
// windows, each listing with what it costs and grants, purchase counts, the purchase and
// restore requests with their replies, and the older product and price records.

#include <string_view>

#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/economy/SaleRecords.h"
#include "records/envelope/Request.h"
#include "records/model/Model.h"
#include "records/platform/DeviceEnums.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// One store listing: what a purchase costs and what it grants (base of the store feature's listing
// model). Listings form a graph: a listing may point to its regular-price listing, a fallback
// listing and a secondary listing.
struct StoreListingSkuDto : RecordOf<StoreListingSkuDto> {
    // The listing's name, its identity in purchases and purchase counts.
    Text Name;
    // Product id in the platform store, for a listing bought with real money.
    Text IapSku;
    // What the purchase takes from the inventory; store screens show the quantity of its first line
    // as the price of a listing paid with commodities.
    Ptr<InventoryAdjustmentDto> Debit;
    // What the purchase grants.
    Ptr<InventoryAdjustmentDto> Credit;
    // How often one user may buy the listing, or none for no limit.
    std::optional<int32_t> PurchaseLimitPerCustomer;
    // The same offer at its regular price; a store screen shows its price beside this listing's
    // when the first debit quantities of the two differ. Absent when there is none.
    Ptr<StoreListingSkuDto> OriginalListing;
    // The listing offered in place of this one once the user has bought it as often as its limit
    // allows.
    Ptr<StoreListingSkuDto> FallbackListing;
    // Display settings of the listing by name; a setting may arrive without a value.
    Map<std::string, Text> DisplayDetails;
    // A second listing shown with this one, or absent.
    Ptr<StoreListingSkuDto> SecondaryListing;
    // Further grants by name (starts as an empty map).
    Map<std::string, Ptr<InventoryAdjustmentDto>> ExtraCredit = RecordModel::MakeMap<std::string, Ptr<InventoryAdjustmentDto>>();

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Name, 1),
            DICE_FIELD(IapSku, 2),
            DICE_FIELD(Debit, 3),
            DICE_FIELD(Credit, 4),
            DICE_FIELD(PurchaseLimitPerCustomer, 5),
            DICE_FIELD(OriginalListing, 6),
            DICE_FIELD(FallbackListing, 7),
            DICE_FIELD(DisplayDetails, 8),
            DICE_FIELD(SecondaryListing, 9),
            DICE_FIELD(ExtraCredit, 10),
        };
    }
};

// One entry of a storefront.
struct StoreFrontStoreListingDto : RecordOf<StoreFrontStoreListingDto> {
    // Name of the entry.
    Text Name;
    // The listing.
    Ptr<StoreListingSkuDto> StoreListing;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Name, 1),
            DICE_FIELD(StoreListing, 2),
        };
    }
};

// A storefront: a named set of listings.
struct StoreFrontDto : RecordOf<StoreFrontDto> {
    // The storefront's name.
    Text Name;
    // Its entries, in display order.
    List<Ptr<StoreFrontStoreListingDto>> Listings;
    // Display settings of the storefront by name; a setting may arrive without a value.
    Map<std::string, Text> DisplayDetails;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Name, 1),
            DICE_FIELD(Listings, 2),
            DICE_FIELD(DisplayDetails, 3),
        };
    }
};

// A storefront with the time window in which it applies (a sale storefront ends at its end date).
struct StoreFrontMappingDto : RecordOf<StoreFrontMappingDto> {
    // The storefront.
    Ptr<StoreFrontDto> StoreFront;
    // When it starts to apply, or none.
    std::optional<DateTime> StartDate;
    // When it stops applying, or none; the lobby header shows the time left of a running sale from
    // it.
    std::optional<DateTime> EndDate;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(StoreFront, 1),
            DICE_FIELD(StartDate, 2),
            DICE_FIELD(EndDate, 3),
        };
    }
};

// The whole store.
struct StoreDto : RecordOf<StoreDto> {
    // The device's copy of the last store received (one StoreDto as the root).
    static constexpr std::string_view StorageFileName = "CachedStorefronts-v3.dat";

    // Storefronts by the name under which screens ask for them.
    Map<std::string, Ptr<StoreFrontMappingDto>> StoreFronts;
    // Version of the store.
    Text Version;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(StoreFronts, 1),
            DICE_FIELD(Version, 2),
        };
    }
};

// How often the user has bought each listing.
struct PurchaseCountsDto : RecordOf<PurchaseCountsDto> {
    // Purchase count by listing name.
    Map<std::string, int32_t> UserStoreListingPurchaseCounts;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserStoreListingPurchaseCounts, 1),
        };
    }
};

// The reply of GET "store".
struct StoreResponseDto : RecordOf<StoreResponseDto> {
    // The store.
    Ptr<StoreDto> Store;
    // The user's purchase counts.
    Ptr<PurchaseCountsDto> PurchaseCounts;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Store, 1),
            DICE_FIELD(PurchaseCounts, 2),
        };
    }
};

// Parameters of GET "store": the request factory sends the first entry of each list as a query
// value of the same name, with the held store version as the query value "version".
struct StoreListRequest : RecordOf<StoreListRequest> {
    // Storefront mappings to use instead of the scheduled ones (only the first is sent).
    List<std::string> StoreFrontMappingOverrides;
    // Scheduled storefronts targeted at the user (only the first is sent).
    List<std::string> TargetedScheduledStoreFronts;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(StoreFrontMappingOverrides, 0),
            DICE_FIELD(TargetedScheduledStoreFronts, 0),
        };
    }
};

// Parameters of POST "iap/all", whose reply is a CommodityListAllResponse.
struct StorefrontVariablesRequest : RecordOf<StorefrontVariablesRequest, Request> {
    // Storefront variables by name.
    Map<std::string, std::string> StorefrontVariableValues;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(StorefrontVariableValues, 1),
        };
    }
};

// Buys one listing: a POST to "store/purchase" for a real-money purchase, carrying the platform
// store's receipt, or to "store/internal/purchase" for a purchase paid with commodities, whose
// receipt and signature are InternalPurchaseMarker.
struct PurchaseRequest : RecordOf<PurchaseRequest, Request> {
    // Name of the listing bought.
    Text StoreListingName;
    // The platform store's receipt of the purchase.
    Text StoreReceiptData;
    // The platform store's signature of the receipt.
    Text StoreReceiptSignature;
    // A purchase made in a debug build.
    bool IsDebug = false;
    // Transaction id; the client leaves it absent.
    Text TransactionId;

    // The receipt and the signature of a purchase paid with commodities.
    static constexpr const char* InternalPurchaseMarker = "_";

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(StoreListingName, 1),
            DICE_FIELD(StoreReceiptData, 2, FieldFlags::Secret),
            DICE_FIELD(StoreReceiptSignature, 3, FieldFlags::Secret),
            DICE_FIELD(IsDebug, 4),
            DICE_FIELD(TransactionId, 5),
        };
    }
};

// The reply to a purchase.
struct PurchaseResponse : RecordOf<PurchaseResponse> {
    // The inventory after the purchase and the changes made.
    Ptr<InventoryTransactionResponse> TransactionResponse;
    // The listing bought.
    Ptr<StoreListingSkuDto> PurchasedStoreListing;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TransactionResponse, 1),
            DICE_FIELD(PurchasedStoreListing, 2),
        };
    }
};

// A purchase in the older form.
struct BasePurchaseCreateRequest : RecordOf<BasePurchaseCreateRequest, Request> {
    // A purchase made in a debug build.
    bool IsDebug = false;
    // The buyer's user id.
    int32_t UserId = 0;
    // The platform store of the purchase.
    PlatformStore Store{};
    // The buyer's id in that store.
    Text StoreUserId;
    // The store's receipt.
    Text StoreReceiptData;
    // The store's signature of the receipt.
    Text StoreReceiptSignature;
    // Credit the purchase at once.
    bool AutoRedeem = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(IsDebug, 1),
            DICE_FIELD(UserId, 2),
            DICE_FIELD(Store, 3),
            DICE_FIELD(StoreUserId, 4),
            DICE_FIELD(StoreReceiptData, 5, FieldFlags::Secret),
            DICE_FIELD(StoreReceiptSignature, 6, FieldFlags::Secret),
            DICE_FIELD(AutoRedeem, 7),
        };
    }
};

// The reply to a purchase in the older form.
struct V3PurchaseCreateResponse : RecordOf<V3PurchaseCreateResponse> {
    // Giftable items afterwards.
    List<Ptr<InventoryInfo>> Gifts;
    // Own items afterwards.
    List<Ptr<InventoryInfo>> Inventory;
    // The offers bought.
    List<Ptr<CommodityInfoDto>> Purchases;
    // The items bought.
    List<Ptr<CommodityInfoDto>> PurchasedItems;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Gifts, 1),
            DICE_FIELD(Inventory, 2),
            DICE_FIELD(Purchases, 4),
            DICE_FIELD(PurchasedItems, 5),
        };
    }
};

// Restores earlier purchases from a platform store receipt.
struct RestoreRequest : RecordOf<RestoreRequest, Request> {
    // The store's receipt.
    Text StoreReceiptData;
    // The store's signature of the receipt.
    Text StoreReceiptSignature;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(StoreReceiptData, 1, FieldFlags::Secret),
            DICE_FIELD(StoreReceiptSignature, 2, FieldFlags::Secret),
        };
    }
};

// The reply to a restore.
struct RestoreResponse : RecordOf<RestoreResponse> {
    // One inventory change per restored purchase.
    List<Ptr<InventoryTransactionResponse>> TransactionResponses;
    // The listings restored.
    List<Ptr<StoreListingSkuDto>> RestoredStoreListings;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TransactionResponses, 1),
            DICE_FIELD(RestoredStoreListings, 2),
        };
    }
};

// The real-money offers in the older form.
struct IAPGetResponse : RecordOf<IAPGetResponse> {
    // The offers.
    List<Ptr<CommodityInfoDto>> Prices;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Prices, 1),
        };
    }
};

// The product ids of the platform store that the game sells.
struct ProductIdsResponseDto : RecordOf<ProductIdsResponseDto> {
    // The product ids.
    List<std::string> ProductIds;
    // Version of the list.
    Text Version;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(ProductIds, 1),
            DICE_FIELD(Version, 2),
        };
    }
};

// One product as an older store screen shows it.
struct ProductInfo : RecordOf<ProductInfo> {
    // The product's id.
    int32_t Id = 0;
    // Product id in the platform store.
    Text Sku;
    // Title.
    Text Title;
    // Subtitle.
    Text SubTitle;
    // Price.
    Decimal Price;
    // How many the product grants.
    int32_t Quantity = 0;
    // Kind of banner shown on it, or none.
    std::optional<int32_t> BannerType;
    // Text of that banner.
    Text BannerText;
    // The product is on sale.
    bool IsOnSale = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Sku, 2),
            DICE_FIELD(Title, 3),
            DICE_FIELD(SubTitle, 4),
            DICE_FIELD(Price, 5),
            DICE_FIELD(Quantity, 6),
            DICE_FIELD(BannerType, 7),
            DICE_FIELD(BannerText, 8),
            DICE_FIELD(IsOnSale, 9),
        };
    }
};

// Redeems a redemption token.
struct RedemptionTokenRequest : RecordOf<RedemptionTokenRequest, Request> {
    // Key of the token commodity to redeem.
    Text RedemptionTokenCommodityKey;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(RedemptionTokenCommodityKey, 1),
        };
    }
};

}  // namespace Duvevoze::Common
