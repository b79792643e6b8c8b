#pragma once
// The marks that records and enumerations carry for the wire model and the
// JSON texts, expressed as type lists and traits:
//
// - GenericEnvelopeDataTypes: the records of the platform families that travel
//   as the Data of a reply envelope, so the wire model must hold Response<T>
//   for each of them (the game, competition and feature families add theirs).
//   Five of them have no envelope on the wire: the model's key table holds no
//   key for a lone AchievementDto, CommodityDto, UserSubscriptionDto,
//   UserInventoryLineItemDto or DiceCommodityDto in an envelope, and no reply
//   of the client carries one. [dc:envelope-data-without-key]
// - IsJsonNumeric<E>: an enumeration written as its number in JSON texts (every
//   enumeration of the platform families but the listed exceptions; the
//   competition and statistics enumerations set it beside their declarations).
//   Nothing in the client reads it; it is kept so that the mark travels with
//   the type.
// - IsDataContract<T>: a record whose members are data members (only the
//   sit-and-go entry record carries it; its Status is no data member).

#include <type_traits>

#include "records/economy/CommodityEnums.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/economy/StoreRecords.h"
#include "records/economy/SubscriptionRecords.h"
#include "records/events/ContentRecords.h"
#include "records/events/EventRecords.h"
#include "records/events/LessonRecords.h"
#include "records/model/TypeList.h"
#include "records/platform/DeviceEnums.h"
#include "records/platform/ReferenceType.h"
#include "records/progress/AchievementRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "records/rewards/RewardRecords.h"
#include "records/settings/SettingsRecords.h"
#include "records/social/ChatRecords.h"
#include "records/social/FriendRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/social/SuggestedUserRecords.h"
#include "records/user/UserRecords.h"

namespace Duvevoze::Common {

using GenericEnvelopeDataTypes = RecordModel::TypeList<
    AchievementDto, AchievementGetResponse, AchievementManifestResponse, AchievementManifestResponseV2,
    AchievementProgressResponse, BlockListItem, BlockListItemsResponse, BuddyListItemsResponse, ClaimRewardResponse,
    CommoditiesResponse, CommodityDto, CommodityListAllResponse,
    CommodityManifestResponse<Duvevoze::Zidavo::Common::DiceCommodityDto>, EquipVanityItemRequest,
    EquippedVanityItems, EventsResponse, FriendListResponse, FtueLessonsResponse, GetContentResponse,
    GetEventsResponse, InventoryGetResponse, InventoryResponse, InventoryTransactionResponse, Message,
    PrizeBoxes::PrizeBoxDto, PrizeBoxes::PrizeBoxTypeDto, PrizeBoxes::PrizeBoxTypeResponse,
    PrizeBoxes::PrizeBoxTypesResponse, PrizeBoxes::PrizeBoxesResponse, ProductIdsResponseDto, PurchaseResponse,
    RedeemScratcherResponse, RewardInboxEntryDto, RewardInboxEntryModel, RewardInboxResponse,
    ScratcherManifestResponse, SettingGetResponse, StoreResponseDto, SubscriptionPurchaseResponse,
    Subscriptions::GrantSubscriptionResultDto, Subscriptions::SubscriptionsManifest,
    Subscriptions::TrialSubscriptionEligibilityResponse, Subscriptions::UserSubscriptionDto,
    Subscriptions::UserSubscriptionsDto, UnclaimedRewardsResponse, UserGetResponse, UserInventoryLineItemDto,
    UserPicture, UserUpdateResponse, XpResponse, Duvevoze::Zidavo::Common::DiceCommodityDto,
    Duvevoze::Zidavo::Common::SuggestedTutorialBotsResponse, Duvevoze::Zidavo::Common::SuggestedUsersResponse>;

// The enumerations of the user, social, achievement, commodity, store, event,
// reward-inbox and platform families written as numbers (all of them except
// FidelityType, HttpMethod, ScreenTrigger, MessageStatus, EventCategory,
// RewardInboxItemType and the two subscription flag sets).
using JsonNumericEnumTypes = RecordModel::TypeList<
    PlayerType, SsoType, Duvevoze::Zidavo::Common::SuggestedUserType, MessageType, AchievementType,
    AchievementScope, AchievementStatus, AchievementTrackingMethod, AchievementIncrementMode, AchievementRewardType,
    CommodityItemType, InventoryItemType, PlatformStore, FormFactor, Platform, BuildType, ReferenceAction,
    Presence::PresenceStatus>;

namespace Detail {
template <class E, class List>
struct ListHoldsType;
template <class E, class... T>
struct ListHoldsType<E, RecordModel::TypeList<T...>> : std::bool_constant<(std::is_same_v<E, T> || ...)> {};
}  // namespace Detail

// The other families add their enumerations by specialising this variable.
template <class E>
inline constexpr bool IsJsonNumeric = Detail::ListHoldsType<E, JsonNumericEnumTypes>::value;

template <class T>
inline constexpr bool IsDataContract = false;

}  // namespace Duvevoze::Common
