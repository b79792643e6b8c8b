// Purchases and storefronts on the wire: the purchase and restore bodies and
// their replies, the store listings (which nest themselves as their
// original, fallback and secondary listings, as deep as the reader's nesting
// limit allows), the storefronts and their schedule, the store catalogue
// (also the root of the cached storefronts file), the purchase counts, the
// product ids, the subscription purchase with its dates, the purchase
// creation body and the string-keyed map entries of these records; the
// price lists, the product-list body, products, sale assignments and the
// older purchase reply.
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/economy/SaleRecords.h"
#include "records/economy/StoreRecords.h"
#include "records/economy/SubscriptionRecords.h"
#include "records/envelope/Response.h"
#include "wire/model/KeyRegistry.h"
#include "wire/model/KnownTypes.h"

namespace Zidavo::Client::Wire {

using namespace Duvevoze::Common;

void RegisterStoreTypes(KeyRegistry& registry) {
    AddRecord<ProductIdsResponseDto>(registry, 81);
    AddRecord<Response<ProductIdsResponseDto>>(registry, 82);
    AddRecord<PurchaseCountsDto>(registry, 83);
    AddRecord<PurchaseRequest>(registry, 84);
    AddRecord<PurchaseResponse>(registry, 85);
    AddRecord<Response<PurchaseResponse>>(registry, 86);
    AddRecord<RestoreRequest>(registry, 87);
    AddRecord<RestoreResponse>(registry, 88);
    AddRecord<StoreDto>(registry, 89);
    AddRecord<StoreFrontDto>(registry, 90);
    AddRecord<StoreFrontMappingDto>(registry, 91);
    AddRecord<StoreFrontStoreListingDto>(registry, 92);
    AddRecord<StoreListingSkuDto>(registry, 93);
    AddRecord<StoreResponseDto>(registry, 94);
    AddRecord<Response<StoreResponseDto>>(registry, 95);
    AddRecord<SubscriptionPurchaseRequest>(registry, 96);
    AddRecord<SubscriptionPurchaseDetails>(registry, 97);
    AddRecord<SubscriptionPurchaseResponse>(registry, 98);
    AddRecord<Response<SubscriptionPurchaseResponse>>(registry, 99);
    AddRecord<BasePurchaseCreateRequest>(registry, 100);
    // 726 (string to string) and 730 (string to int) are the platform area's.
    AddPair<std::string, Ptr<StoreFrontMappingDto>>(registry, 731);
    AddPair<std::string, Ptr<InventoryAdjustmentDto>>(registry, 732);
    AddPair<std::string, Ptr<SubscriptionPurchaseDetails>>(registry, 733);
    // The price lists, the product-list body, products, sale assignments and
    // the older purchase reply.
    AddRecord<CommodityListResponse>(registry, 112);
    AddRecord<CommodityMetadata>(registry, 113);
    AddRecord<IAPGetResponse>(registry, 114);
    AddRecord<ProductInfo>(registry, 122);
    AddRecord<StorefrontVariablesRequest>(registry, 127);
    AddRecord<UserSaleAssignment>(registry, 129);
    AddRecord<V3PurchaseCreateResponse>(registry, 130);
}

}  // namespace Zidavo::Client::Wire
