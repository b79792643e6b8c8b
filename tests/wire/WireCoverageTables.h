#pragma once
// The named exceptions of the standing wire check (WireCoverageTest.cpp):
// what is off the wire on purpose, and what is still to be mapped. Rows of the
// two "still to be mapped" groups go as their records and keys get their
// routines; the check fails on a row that no longer holds.

#include <string_view>

namespace WireTest::WireCoverage {

struct FieldRow {
    std::string_view Name;  // "Record.Field"
    std::string_view Why;
};

struct RecordRow {
    std::string_view Name;  // the record's short name
    std::string_view Why;
};

struct KeyRow {
    int Key;
    std::string_view Name;  // the key table's name, checked
    std::string_view Why;
};

// ---- Off the wire on purpose ------------------------------------------------

// Fields kept on the device only.
inline constexpr FieldRow ClientOnlyFields[] = {
    {"OpenResponse.SessionId", "the session id comes in the reply's headers, not in the message"},
    {"OpenResponse.Demographics", "filled on the device after the session opens; the message has no such part"},
    {"OpenResponse.PusherChannel", "made on the device from the user id; the message has no such part"},
    {"OpenResponse.WhenUserLinkedToGame", "kept by the device for its own bookkeeping; never sent"},
    {"PropertyGroupApiModel.Properties", "untyped values parsed from the JSON text that travels instead"},
    {"StatsResponse.Stats", "untyped values the device derives; the named texts travel instead"},
    {"Inventory.InventoryItems", "the holdings live in memory only; the stored layout carries no field"},
    {"PlayerDto.Rolls", "nested throws; the wire carries them as the computed rolls map instead"},
    {"ClientGameState.Rolls", "nested throws; the wire carries them as the computed rolls map instead"},
    {"TurnCreateRequest.Rolls", "nested throws; the wire carries them as the computed rolls map instead"},
    {"TurnState.Rolls", "write-only; the turn's throws travel in its own computed form"},
    {"PlayTurnRequest.Rolls", "nested throws; the wire carries them joined in one computed field"},
    {"RecurringSettingModel.WeekdayIndices", "the recurring days are worked out on the device; never sent"},
    {"DuvevozeEventCategory.LegacyValue", "the category travels by its name; the old number is the named member's own"},
    {"RewardInboxItemTypeV2.LegacyValue", "the kind travels by its name; the old number is the named member's own"},
};

// Records that are no wire type at all: nothing sends, receives or stores them
// through the model.
inline constexpr RecordRow NotWireTypes[] = {
    {"StatsBarDto", "a view model of the statistics screen, filled on the device"},
    {"StoreListRequest", "the store's choice of storefronts, made and used on the device; no request sends it"},
};

// Records that are wire types but whose layout nobody gives; their keys are
// in KeysWithoutLayout. No numbers are made up for them.
inline constexpr RecordRow RecordsWithoutLayout[] = {
    {"SubscriptionReceiptInfoDto", "no layout is given for the subscription receipt"},
    {"TrialSubscriptionEligibilityResponse", "no layout is given for the trial eligibility reply"},
};

// Keys of the model's table whose type is given no layout anywhere.
inline constexpr KeyRow KeysWithoutLayout[] = {
    {314, "SubscriptionReceiptInfoDto", "no layout is given for the subscription receipt"},
    {317, "TrialSubscriptionEligibilityResponse", "no layout is given for the trial eligibility reply"},
    {318, "Response<TrialSubscriptionEligibilityResponse>", "no layout is given for that reply's envelope"},
    {739, "KeyValuePair<string,bool>", "no layout is given for the string-to-bool entry"},
};

// ---- Still to be mapped: clubs, inbox, buffs, prize boxes, challenges,
// seasons, subscriptions, caches, tree climb, maze, scratchers, gacha,
// gifting and rivalry --------------------------------------------------------

inline constexpr RecordRow RecordsAwaitingMappingVIII[] = {
    // tournament seasons
    {"TournamentSeasonCommunityDto", ""}, {"TournamentSeasonDto", ""}, {"TournamentSeasonInfoDto", ""},
    {"TournamentSeasonPlayerDto", ""}, {"TournamentSeasonsResponse", ""},
    // subscriptions
    {"GrantSubscriptionResultDto", ""}, {"SubscriptionDto", ""}, {"SubscriptionGrantDto", ""},
    {"SubscriptionsManifest", ""}, {"UserSubscriptionDto", ""}, {"UserSubscriptionsDto", ""},
    // recurring challenges
    {"RecurringChallengeBuddiesResponse", ""}, {"RecurringChallengeBuddyDto", ""}, {"RecurringChallengeDto", ""},
    {"RecurringChallengeFeaturedItemDto", ""}, {"RecurringChallengeMilestoneDto", ""},
    {"RecurringChallengeProgressEvent", ""}, {"RecurringChallengeResponse", ""},
    {"RecurringChallengeRewardClaimed", ""}, {"RecurringChallengesResponse", ""},
    // prize boxes
    {"PrizeBoxesResponse", ""}, {"PrizeBoxLootDto", ""}, {"PrizeBoxTypeDto", ""}, {"PrizeBoxTypeResponse", ""},
    {"PrizeBoxTypesResponse", ""},
    // inbox
    {"CallToActionDto", ""}, {"DeeplinkMessageDto", ""}, {"InboxResponse", ""}, {"MailMessageDto", ""},
    {"RewardMessageDto", ""},
    // clubs
    {"ClubLeveledUp", ""}, {"ClubMembershipUpdated", ""}, {"ClubConfigsDto", ""}, {"ClubDto", ""},
    {"ClubInventoryDto", ""}, {"ClubLevelDto", ""}, {"ClubMemberDto", ""}, {"ClubPerkDto", ""},
    {"ClubProfileDto", ""}, {"ClubRequestDto", ""}, {"ClubSetResponse", ""}, {"ClubsPerksDto", ""},
    {"CreateClubRequest", ""}, {"SearchClubsRequest", ""}, {"UpdateClubMembershipRequest", ""},
    {"UpdateClubRequest", ""}, {"UserClubResponse", ""}, {"ClubNewsfeedItemDto", ""}, {"ClubChatDto", ""},
    {"ClubChatEvent", ""},
    // buffs
    {"BuffDto", ""}, {"BuffsManifest", ""}, {"UserBuffDto", ""}, {"UserBuffResponse", ""},
    // local caches
    {"XP", ""},
    // tree climb
    {"TreeClimbAcknowledgeResponse", ""}, {"TreeClimbDto", ""}, {"TreeClimbFixedRewardDto", ""},
    {"TreeClimbGameFinalizedEvent", ""}, {"TreeClimbResponse", ""}, {"TreeClimbRewardResponse", ""},
    {"TreeClimbTimedRewardDto", ""},
    // scratchers of the second version
    {"LegacyScratcherCountResponse", ""}, {"RedeemScratchersRequest", ""}, {"ScratcherDto", ""},
    {"ScratcherTypeDto", ""}, {"ScratcherObtainedEvent", ""}, {"ScratcherTypesResponse", ""},
    {"ScratchersResponse", ""},
    // rivalry
    {"RivalryTrackConfigDto", ""},
    {"RivalryBadgeDto", ""}, {"RivalryBadgeManifest", ""}, {"RivalryConfigDto", ""},
    // maze
    {"MazeEventResponse", ""},
    {"ExploreMazeRequest", ""}, {"MazeAcknowledgeResponse", ""}, {"MazeCurrencyObtainedEvent", ""},
    {"MazeEventDetailsDto", ""}, {"MazeEventDetailsResponse", ""}, {"MazeEventDto", ""},
    {"PurchaseMazeRewardRequest", ""}, {"UserMazeCellDto", ""}, {"UserMazeRewardProgressDto", ""},
    // gifting game
    {"GiftingGameAvailableEvent", ""}, {"SuggestedGiftingGameUserDto", ""},
    {"SuggestedGiftingGameUsersResponse", ""},
    // gacha
    {"GachaClaimedResponse", ""}, {"GachaDto", ""}, {"GachaListResponse", ""}, {"GachaLootDto", ""},
    // card-album events and debug requests
    {"AggregateUnlockedCardEvent", ""}, {"IncrementedUserPointsEvent", ""}, {"UnlockedAlbumEvent", ""},
    {"UnlockedCardEvent", ""}, {"GrantCardRequest", ""}, {"UnlockAlbumRequest", ""}, {"UserPointsRequest", ""},
    // boss challenge turns
    {"BossChallengeTurnResponse", ""},
};

inline constexpr KeyRow KeysAwaitingMappingVIII[] = {
    {304, "TournamentSeasonCommunityDto", ""},
    {305, "TournamentSeasonDto", ""},
    {306, "TournamentSeasonInfoDto", ""},
    {307, "TournamentSeasonPlayerDto", ""},
    {308, "TournamentSeasonsResponse", ""},
    {309, "Response<TournamentSeasonsResponse>", ""},
    {310, "GrantSubscriptionResultDto", ""},
    {311, "Response<GrantSubscriptionResultDto>", ""},
    {312, "SubscriptionDto", ""},
    {313, "SubscriptionGrantDto", ""},
    {315, "SubscriptionsManifest", ""},
    {316, "Response<SubscriptionsManifest>", ""},
    {319, "UserSubscriptionDto", ""},
    {320, "Response<List<UserSubscriptionDto>>", ""},
    {321, "UserSubscriptionsDto", ""},
    {322, "Response<UserSubscriptionsDto>", ""},
    {323, "RecurringChallengeBuddiesResponse", ""},
    {324, "Response<RecurringChallengeBuddiesResponse>", ""},
    {325, "RecurringChallengeBuddyDto", ""},
    {326, "RecurringChallengeDto", ""},
    {327, "RecurringChallengeFeaturedItemDto", ""},
    {328, "RecurringChallengeMilestoneDto", ""},
    {329, "RecurringChallengeProgressEvent", ""},
    {330, "RecurringChallengeResponse", ""},
    {331, "Response<RecurringChallengeResponse>", ""},
    {332, "RecurringChallengeRewardClaimed", ""},
    {333, "RecurringChallengesResponse", ""},
    {334, "Response<RecurringChallengesResponse>", ""},
    {337, "Response<List<PrizeBoxDto>>", ""},
    {338, "Response<PrizeBoxDto>", ""},
    {339, "PrizeBoxesResponse", ""},
    {340, "Response<PrizeBoxesResponse>", ""},
    {341, "PrizeBoxLootDto", ""},
    {342, "PrizeBoxTypeDto", ""},
    {343, "Response<PrizeBoxTypeDto>", ""},
    {344, "PrizeBoxTypeResponse", ""},
    {345, "Response<PrizeBoxTypeResponse>", ""},
    {346, "PrizeBoxTypesResponse", ""},
    {347, "Response<PrizeBoxTypesResponse>", ""},
    {350, "ClubInfoUpdated", ""},
    {351, "ClubLeveledUp", ""},
    {352, "ClubMembershipUpdated", ""},
    {353, "CallToActionDto", ""},
    {354, "DeeplinkMessageDto", ""},
    {355, "InboxResponse", ""},
    {356, "Response<InboxResponse>", ""},
    {357, "MailMessageDto", ""},
    {358, "RewardMessageDto", ""},
    {359, "ClubConfigsDto", ""},
    {360, "Response<ClubConfigsDto>", ""},
    {361, "ClubDto", ""},
    {362, "Response<List<ClubDto>>", ""},
    {363, "Response<ClubDto>", ""},
    {364, "ClubInventoryDto", ""},
    {365, "ClubLevelDto", ""},
    {366, "ClubMemberDto", ""},
    {367, "Response<List<ClubMemberDto>>", ""},
    {368, "Response<ClubMemberDto>", ""},
    {369, "ClubPerkDto", ""},
    {370, "ClubProfileDto", ""},
    {371, "ClubRequestDto", ""},
    {372, "Response<List<ClubRequestDto>>", ""},
    {373, "Response<ClubRequestDto>", ""},
    {374, "ClubSetResponse", ""},
    {375, "Response<ClubSetResponse>", ""},
    {376, "ClubsPerksDto", ""},
    {377, "Response<ClubsPerksDto>", ""},
    {378, "CreateClubRequest", ""},
    {379, "SearchClubsRequest", ""},
    {380, "UpdateClubMembershipRequest", ""},
    {381, "UpdateClubRequest", ""},
    {382, "UserClubResponse", ""},
    {383, "Response<UserClubResponse>", ""},
    {384, "ClubNewsfeedItemDto", ""},
    {385, "ClubChatDto", ""},
    {386, "Response<ClubChatDto>", ""},
    {387, "ClubChatEvent", ""},
    {388, "BuffDto", ""},
    {389, "Response<BuffDto>", ""},
    {390, "BuffsManifest", ""},
    {391, "Response<BuffsManifest>", ""},
    {392, "UserBuffDto", ""},
    {393, "Response<List<UserBuffDto>>", ""},
    {394, "Response<UserBuffDto>", ""},
    {395, "UserBuffResponse", ""},
    {396, "Response<UserBuffResponse>", ""},
    {397, "ClubMembershipRoles", ""},
    {398, "ClubMembershipUpdates", ""},
    {399, "ClubPerkFlags", ""},
    {400, "ClubRequestStatuses", ""},
    {401, "ClubTypes", ""},
    {402, "SubscriptionFlags", ""},
    {403, "SubscriptionGrantFlags", ""},
    {408, "ClientTournamentDto", ""},
    {415, "TestDto", ""},
    {417, "XP", ""},
    {639, "TreeClimbAcknowledgeResponse", ""},
    {640, "Response<TreeClimbAcknowledgeResponse>", ""},
    {641, "TreeClimbDto", ""},
    {642, "TreeClimbFixedRewardDto", ""},
    {643, "TreeClimbGameFinalizedEvent", ""},
    {644, "TreeClimbResponse", ""},
    {645, "Response<TreeClimbResponse>", ""},
    {646, "TreeClimbRewardResponse", ""},
    {647, "Response<TreeClimbRewardResponse>", ""},
    {648, "TreeClimbTimedRewardDto", ""},
    {649, "LegacyScratcherCountResponse", ""},
    {650, "Response<LegacyScratcherCountResponse>", ""},
    {651, "RedeemScratchersRequest", ""},
    {652, "ScratcherDto", ""},
    {653, "Response<ScratcherDto>", ""},
    {654, "ScratcherTypeDto", ""},
    {655, "Response<ScratcherTypeDto>", ""},
    {656, "ScratcherObtainedEvent", ""},
    {657, "ScratcherTypesResponse", ""},
    {658, "Response<ScratcherTypesResponse>", ""},
    {659, "ScratchersResponse", ""},
    {660, "Response<ScratchersResponse>", ""},
    {663, "RivalryBadgeDto", ""},
    {664, "RivalryBadgeManifest", ""},
    {665, "Response<RivalryBadgeManifest>", ""},
    {667, "RivalryConfigDto", ""},
    {668, "Response<RivalryConfigDto>", ""},
    {675, "RivalryTrackConfigDto", ""},
    {676, "Response<RivalryTrackConfigDto>", ""},
    {681, "ExploreMazeRequest", ""},
    {682, "MazeAcknowledgeResponse", ""},
    {683, "Response<MazeAcknowledgeResponse>", ""},
    {684, "MazeCellStatus", ""},
    {686, "MazeCurrencyObtainedEvent", ""},
    {687, "MazeEventDetailsDto", ""},
    {688, "MazeEventDetailsResponse", ""},
    {689, "Response<MazeEventDetailsResponse>", ""},
    {690, "MazeEventDto", ""},
    {691, "MazeEventResponse", ""},
    {692, "Response<MazeEventResponse>", ""},
    {693, "PurchaseMazeRewardRequest", ""},
    {694, "UserMazeCellDto", ""},
    {695, "UserMazeRewardProgressDto", ""},
    {697, "GiftingGameAvailableEvent", ""},
    {699, "SuggestedGiftingGameUserDto", ""},
    {700, "SuggestedGiftingGameUsersResponse", ""},
    {701, "Response<SuggestedGiftingGameUsersResponse>", ""},
    {702, "GachaClaimedResponse", ""},
    {703, "Response<GachaClaimedResponse>", ""},
    {704, "GachaDto", ""},
    {705, "Response<GachaDto>", ""},
    {706, "GachaListResponse", ""},
    {707, "Response<GachaListResponse>", ""},
    {708, "GachaLootDto", ""},
    {709, "AggregateUnlockedCardEvent", ""},
    {710, "IncrementedUserPointsEvent", ""},
    {711, "UnlockedAlbumEvent", ""},
    {712, "UnlockedCardEvent", ""},
    {713, "GrantCardRequest", ""},
    {714, "UnlockAlbumRequest", ""},
    {715, "UserPointsRequest", ""},
    {716, "BossChallengeTurnResponse", ""},
    {717, "Response<BossChallengeTurnResponse>", ""},
    {738, "KeyValuePair<string,SubscriptionDto>", ""},
    {740, "KeyValuePair<int,ClubLevelDto>", ""},
    {741, "KeyValuePair<string,BuffDto>", ""},
    {743, "KeyValuePair<string,float>", ""},
    {754, "KeyValuePair<string,Dictionary<int,RivalryBadgeDto>>", ""},
    {756, "KeyValuePair<string,UserMazeCellDto>", ""},
    {757, "KeyValuePair<string,UserMazeRewardProgressDto>", ""},
    {759, "KeyValuePair<int,RivalryBadgeDto>", ""},
};

// ---- Mapped by the other areas of the same change (profile, price lists,
// friends, community events, event lobby, reward inbox, lessons,
// tournaments); emptied as those areas join --------------------------------

inline constexpr RecordRow RecordsMappedByOtherAreas[] = {
    // price lists and purchases
    {"CommodityListResponse", ""}, {"CommodityMetadata", ""}, {"IAPGetResponse", ""}, {"LedgerEntryType", ""},
    {"ProductInfo", ""}, {"StorefrontVariablesRequest", ""}, {"UserSaleAssignment", ""},
    {"V3PurchaseCreateResponse", ""},
    // friends
    {"FriendDto", ""}, {"FriendListRequest", ""}, {"FriendListResponse", ""},
    // profile and settings
    {"SettingGetResponse", ""},
    {"GameCenterUpdateRequest", ""}, {"HelpShiftUserMetadata", ""}, {"ImageUpload", ""}, {"DemographicInfo", ""},
    {"V3UserGetResponse", ""}, {"UserPictureUpdatedEvent", ""}, {"EquipVanityItemRequest", ""},
    // community events
    {"ClaimRewardResponse", ""}, {"CommunityEventModel", ""}, {"CommunityEventRewardInfoModel", ""},
    {"CommunityEventsListModel", ""}, {"CommunityGoalModel", ""}, {"CommunityTierModel", ""},
    {"PersonalGoalModel", ""},
    // event lobby
    {"EventDto", ""}, {"EventModel", ""}, {"EventsResponse", ""}, {"GameElementModel", ""},
    {"GetEventsResponse", ""}, {"MarqueeDto", ""}, {"MarqueeModel", ""}, {"SectionContentModel", ""},
    {"SectionModel", ""}, {"DuvevozeEventCategory", ""},
    // reward inbox
    {"RewardInboxEntryModel", ""}, {"UnclaimedRewardsResponse", ""}, {"RewardInboxEntryDto", ""},
    {"RewardInboxItemTypeV2", ""}, {"RewardInboxResponse", ""},
    // lessons
    {"FtueLessonModel", ""}, {"FtueLessonSlideModel", ""}, {"FtueLessonsResponse", ""},
    // tournaments
    {"ActiveTournamentV4PlayerModel", ""}, {"CreateTournamentTicketRequest", ""},
    {"FinishedTournamentPlayerModel", ""}, {"HistoryResponse", ""}, {"TournamentDto", ""},
    {"TournamentEntryRequest", ""}, {"TournamentHistoryDto", ""}, {"TournamentHistoryModel", ""},
    {"TournamentHistoryResponse", ""}, {"TournamentInfoDto", ""}, {"TournamentInfoResponse", ""},
    {"TournamentInviteRequest", ""}, {"TournamentMetadataModel", ""}, {"TournamentModel", ""},
    {"TournamentPlayerDto", ""}, {"TournamentRankStanding", ""}, {"TournamentRecordDto", ""},
    {"TournamentResponseModel", ""}, {"TournamentResultsDto", ""}, {"TournamentsFilter", ""},
    {"TournamentsResponse", ""}, {"TournamentTicketDto", ""},
};

inline constexpr KeyRow KeysMappedByOtherAreas[] = {
    // profile
    {282, "GameCenterUpdateRequest", ""},
    {283, "HelpShiftUserMetadata", ""},
    {284, "ImageUpload", ""},
    {287, "SettingGetResponse", ""},
    {288, "Response<SettingGetResponse>", ""},
    {290, "DemographicInfo", ""},
    {293, "V3UserGetResponse", ""},
    {295, "Response<UserPicture>", ""},
    {296, "UserPictureUpdatedEvent", ""},
    {301, "Response<EquippedVanityItems>", ""},
    {302, "EquipVanityItemRequest", ""},
    {303, "Response<EquipVanityItemRequest>", ""},
    // price lists and purchases
    {112, "CommodityListResponse", ""},
    {113, "CommodityMetadata", ""},
    {114, "IAPGetResponse", ""},
    {120, "LedgerEntryType", ""},
    {122, "ProductInfo", ""},
    {127, "StorefrontVariablesRequest", ""},
    {129, "UserSaleAssignment", ""},
    {130, "V3PurchaseCreateResponse", ""},
    // friends
    {278, "FriendDto", ""},
    {279, "FriendListRequest", ""},
    {280, "FriendListResponse", ""},
    {281, "Response<FriendListResponse>", ""},
    // community events
    {131, "ClaimRewardResponse", ""},
    {132, "Response<ClaimRewardResponse>", ""},
    {133, "CommunityEventModel", ""},
    {134, "CommunityEventRewardInfoModel", ""},
    {135, "CommunityEventsListModel", ""},
    {136, "Response<CommunityEventsListModel>", ""},
    {137, "CommunityGoalModel", ""},
    {138, "CommunityTierModel", ""},
    {149, "PersonalGoalModel", ""},
    // event lobby
    {139, "EventCategory", ""},
    {140, "EventDto", ""},
    {141, "EventModel", ""},
    {142, "EventsResponse", ""},
    {143, "Response<EventsResponse>", ""},
    {144, "GameElementModel", ""},
    {145, "GetEventsResponse", ""},
    {146, "Response<GetEventsResponse>", ""},
    {147, "MarqueeDto", ""},
    {148, "MarqueeModel", ""},
    {154, "SectionContentModel", ""},
    {155, "SectionModel", ""},
    {160, "DuvevozeEventCategory", ""},
    // reward inbox
    {151, "RewardInboxEntryModel", ""},
    {152, "Response<RewardInboxEntryModel>", ""},
    {153, "RewardInboxItemType", ""},
    {158, "UnclaimedRewardsResponse", ""},
    {159, "Response<UnclaimedRewardsResponse>", ""},
    {190, "RewardInboxEntryDto", ""},
    {191, "Response<RewardInboxEntryDto>", ""},
    {192, "RewardInboxItemTypeV2", ""},
    {193, "RewardInboxResponse", ""},
    {194, "Response<RewardInboxResponse>", ""},
    // lessons
    {161, "FtueLessonModel", ""},
    {162, "FtueLessonSlideModel", ""},
    {163, "FtueLessonsResponse", ""},
    {164, "Response<FtueLessonsResponse>", ""},
    {165, "ScreenTrigger", ""},
    // tournaments
    {210, "ActiveTournamentV4PlayerModel", ""},
    {214, "CreateTournamentTicketRequest", ""},
    {215, "FinishedTournamentPlayerModel", ""},
    {216, "HistoryResponse", ""},
    {224, "PromoDisplayBehavior", ""},
    {229, "TournamentDto", ""},
    {230, "TournamentEntryRequest", ""},
    {231, "TournamentHistoryDto", ""},
    {232, "TournamentHistoryModel", ""},
    {233, "TournamentHistoryResponse", ""},
    {234, "Response<TournamentHistoryResponse>", ""},
    {235, "TournamentInfoDto", ""},
    {236, "TournamentInfoResponse", ""},
    {237, "TournamentInviteRequest", ""},
    {238, "TournamentMetadataModel", ""},
    {239, "TournamentModel", ""},
    {240, "Response<TournamentModel>", ""},
    {241, "TournamentPlayerDto", ""},
    {242, "TournamentPriceCategory", ""},
    {243, "TournamentPrizeCategory", ""},
    {244, "TournamentRankStanding", ""},
    {245, "TournamentRecordDto", ""},
    {246, "TournamentResponseModel", ""},
    {247, "Response<TournamentResponseModel>", ""},
    {248, "TournamentResultsDto", ""},
    {249, "TournamentsFilter", ""},
    {250, "TournamentsResponse", ""},
    {251, "TournamentStatus", ""},
    {252, "TournamentSubType", ""},
    {253, "TournamentTicketDto", ""},
    {254, "TournamentType", ""},
};

}  // namespace WireTest::WireCoverage
