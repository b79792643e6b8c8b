#pragma once
// Every record and enumeration of the commodity catalogue, inventory, store, sales and subscriptions.

#include "records/economy/CommodityEnums.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryHoldings.h"
#include "records/economy/InventoryRecords.h"
#include "records/economy/PurchaseState.h"
#include "records/economy/SaleRecords.h"
#include "records/economy/StoreRecords.h"
#include "records/economy/SubscriptionRecords.h"
#include "records/model/TypeList.h"

namespace Duvevoze::Common {

using EconomyRecordTypes = RecordModel::TypeList<
    CommodityDto, Commodity, CommodityCategory, BasicCommodityInfo, CommoditiesResponse, CommodityInfoDto,
    CommodityListResponse, CommodityListAllResponse, CommodityMetadata, CommodityCredit,
    CommodityCreditRequest, ::Duvevoze::Zidavo::Common::DiceCommodityDto,
    ::Duvevoze::Zidavo::Common::CommodityAndQuantityModel, LineItemAdjustmentDto,
    GrantedLineItemAdjustmentDto, InventoryAdjustmentDto, UserInventoryLineItemDto, InventoryResponse,
    InventoryTransactionResponse, InventoryInfo, InventoryGetResponse, TimeLimitedSaleModel,
    UserSaleAssignment, StoreListingSkuDto, StoreFrontStoreListingDto, StoreFrontDto, StoreFrontMappingDto,
    StoreDto, PurchaseCountsDto, StoreResponseDto, StoreListRequest, StorefrontVariablesRequest,
    PurchaseRequest, PurchaseResponse, BasePurchaseCreateRequest, V3PurchaseCreateResponse, RestoreRequest,
    RestoreResponse, IAPGetResponse, ProductIdsResponseDto, ProductInfo, RedemptionTokenRequest,
    Subscriptions::SubscriptionGrantDto, Subscriptions::SubscriptionDto, Subscriptions::SubscriptionsManifest,
    Subscriptions::SubscriptionReceiptInfoDto, Subscriptions::UserSubscriptionDto,
    Subscriptions::UserSubscriptionsDto, Subscriptions::GrantSubscriptionResultDto,
    Subscriptions::TrialSubscriptionEligibilityResponse, SubscriptionPurchaseDetails,
    SubscriptionPurchaseRequest, SubscriptionPurchaseResponse,
    CommodityManifestResponse<Duvevoze::Zidavo::Common::DiceCommodityDto>,
    ::Duvevoze::Client::Services::InventoryItem, ::Duvevoze::Client::Services::Inventory,
    ::Duvevoze::Client::Services::GetAllPossibleInventoryResponse, ::Zidavo::Client::PurchaseState>;

using EconomyEnumTypes = RecordModel::TypeList<
    CommodityItemType, InventoryItemType, Enums::SubscriptionFlags, Enums::SubscriptionGrantFlags>;

}  // namespace Duvevoze::Common
