// Reader family: whole root messages of the records that travel as bodies,
// replies, events and cache files. The first two bytes (high byte first)
// pick the root type from the tables below; the rest is the message. A pick
// below the record table's length is that record (the rows past it wrap
// around); from 0xFF00 on it picks a stored list. So a seed keeps its root
// while later areas add rows at the end of either table. What reads must write, and what
// it writes must read back and write the same bytes again. Later wire areas
// add their roots to the table (lists, maps, packed fields, byte arrays and
// computed properties should each be reached by at least one row).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <typeindex>
#include <vector>

#include "records/clubs/ClubRecords.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/competition/LeaderboardRecords.h"
#include "records/competition/TournamentEntryRecords.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/StoreRecords.h"
#include "records/economy/SubscriptionRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Error.h"
#include "records/envelope/Response.h"
#include "records/envelope/ServiceRecords.h"
#include "records/events/ContentRecords.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/RivalryRecords.h"
#include "records/competition/TowerRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/events/GachaAndScratcherRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/events/MazeRecords.h"
#include "records/events/TreeClimbRecords.h"
#include "records/game/DoOverRecords.h"
#include "records/game/GameCreateRequests.h"
#include "records/game/GameDto.h"
#include "records/game/GameReplies.h"
#include "records/game/GameSideRecords.h"
#include "records/game/TurnRecords.h"
#include "records/gamestate/ClientGameState.h"
#include "records/gamestate/TurnRecords.h"
#include "records/local/ClientTournamentDto.h"
#include "records/local/LocalRecords.h"
#include "records/progress/AchievementRecords.h"
#include "records/progress/AlbumRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/pve/PvERecords.h"
#include "records/rewards/EndGameRewardContext.h"
#include "records/rewards/RewardRecords.h"
#include "records/settings/SettingsRecords.h"
#include "records/aid/AidRecords.h"
#include "records/game/MessageRecords.h"
#include "records/social/FriendRecords.h"
#include "records/social/ChatRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "records/competition/SitAndGoRecords.h"
#include "records/social/SuggestedUserRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/user/AccountRecords.h"
#include "records/economy/SaleRecords.h"
#include "records/user/UserRecords.h"
#include "records/events/CommunityEventRecords.h"
#include "records/events/EventRecords.h"
#include "records/events/LessonRecords.h"
#include "records/platform/LedgerEntryType.h"
#include "records/competition/TournamentRecords.h"
#include "records/events/CommunityEventRecords.h"
#include "records/rewards/BuffAndInboxRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "wire/model/Serializers.h"
#include "wire/model/WireErrors.h"

namespace {

using namespace Duvevoze::Common;
namespace Services = Duvevoze::Client::Services;

const std::type_index Roots[] = {
    typeid(Response<>),
    typeid(Response<UserLoginResponse>),
    typeid(Response<AutoLoginResponse>),
    typeid(Response<OpenResponse>),
    typeid(Response<GetContentResponse>),
    typeid(Response<FeatureManifestResponse>),  // a set of strings
    typeid(Response<PusherAuthResponse>),
    typeid(Response<HeartbeatResponse>),        // dates and their markers
    typeid(Response<InventoryResponse>),
    typeid(Response<InventoryTransactionResponse>),
    typeid(Response<CommodityManifestResponse<CommodityDto>>),
    typeid(Response<CommoditiesResponse>),      // nullable spans
    typeid(Response<CommodityListAllResponse>), // maps to lists, decimals
    typeid(BatchedResponse),                    // a list of byte arrays
    typeid(BatchedRequest),                     // packed bytes, string maps
    typeid(DeviceUserDto),                      // enumeration-keyed maps
    typeid(GetContentResponse),
    typeid(RecordModel::MapOf<std::string, RecordModel::Ptr<UserInventoryLineItemDto>>),  // a root dictionary
    typeid(Services::RawServerEvent),
    typeid(Services::ServerEvent),
    typeid(ServerTestEvent),
    typeid(ClubEvent),
    typeid(Error),                              // the sub-type at field 100
    // The turn road.
    typeid(Duvevoze::Zidavo::Common::TurnCreateRequest),  // the rolls map (field 6) and a nested state
    typeid(Duvevoze::Zidavo::Common::DiceCreateRandomGameRequest),
    typeid(Duvevoze::Zidavo::Common::DiceCreateSitAndGoGameRequest),
    typeid(Duvevoze::Zidavo::Common::DiceCreateGiftingGameRequest),
    typeid(Duvevoze::Zidavo::Common::DiceGameCreateRequest),  // a pre-filled flag
    typeid(Duvevoze::Zidavo::Common::ClientGameState),        // packed arrays, the counter's bytes, field 11
    typeid(Duvevoze::Zidavo::Common::GameDto),                // both players, a strict optional enumeration
    typeid(Duvevoze::Zidavo::Common::PlayerDto),              // the per-player file
    typeid(Response<Duvevoze::Zidavo::Common::RankedPlayActiveSeasonsResponseModel>),
    typeid(Response<CommodityManifestResponse<Duvevoze::Zidavo::Common::DiceCommodityDto>>),
    typeid(Duvevoze::Zidavo::Common::DoOverState),
    // The game fetch reply and the games list.
    typeid(Response<Duvevoze::Zidavo::Common::GameGetResponse>),   // map to lists, array appends, runs
    typeid(Response<Duvevoze::Zidavo::Common::GameListResponse>),  // pre-made lists, summaries
    typeid(GameListRequest),
    typeid(Response<Duvevoze::Zidavo::Common::MessageDtosResponse>),
    typeid(Duvevoze::Zidavo::Common::RemoteNotificationEvent),     // a strict enumeration
    typeid(Duvevoze::Zidavo::Common::AchievementReadyEvent),
    typeid(AchievementsProgressEvent),                             // an int-keyed map
    typeid(AchievementsReadyToCompleteEvent),                      // packed or not
    typeid(XpChangedEvent),
    typeid(Duvevoze::Zidavo::Common::DicePvPStatisticsDocument),   // its stored file
    // The DMS towers, games and seasons, the PvE games, the recommended cards.
    typeid(Response<Duvevoze::Zidavo::Common::TowersResponse>),          // arrays skipping nulls, shared empties
    typeid(Response<Duvevoze::Zidavo::Common::GameResponse>),            // the status twice, exact players
    typeid(Response<Duvevoze::Zidavo::Common::MutateGameResponse>),
    typeid(Response<Duvevoze::Zidavo::Common::PlayTurnResponse>),        // four arrays over shared empties
    typeid(Response<Duvevoze::Zidavo::Common::FinalizeGameResponse>),
    typeid(Response<Duvevoze::Zidavo::Common::DefeatedMastersResponse>),
    typeid(Response<Duvevoze::Zidavo::Common::DmsSeasonsResponse>),
    typeid(Response<Duvevoze::Zidavo::Common::PvEGameResponse>),
    typeid(Response<Duvevoze::Zidavo::Common::PvEMutateGameResponse>),
    typeid(Response<Duvevoze::Zidavo::Common::PvEPlayTurnResponse>),
    typeid(Response<Duvevoze::Zidavo::Common::RecommendedCardConfigResponse>),  // int- and string-keyed maps
    typeid(Duvevoze::Zidavo::Common::PlayTurnRequest),                   // throws of five (computed field 102)
    typeid(Duvevoze::Zidavo::Common::RewindGameRequest),
    typeid(Duvevoze::Zidavo::Common::ResetExpirationRequest),
    typeid(Duvevoze::Zidavo::Common::PayAheadRequest),
    typeid(Duvevoze::Zidavo::Common::DoOverMutateGameRequest),
    // Achievement replies, purchases and storefronts, leaderboards.
    typeid(Response<AchievementGetResponse>),                   // a map of maps of lists
    typeid(Response<AchievementManifestResponseV2>),
    typeid(Response<AchievementManifestResponse>),
    typeid(Response<AchievementProgressResponse>),              // entries read back without value
    typeid(AchievementCompleteRequest),                         // packed or not
    typeid(RecordModel::ListOf<RecordModel::Ptr<AchievementDto>>),  // the root list of key 11
    typeid(Response<PurchaseResponse>),
    typeid(Response<ProductIdsResponseDto>),
    typeid(Response<StoreResponseDto>),
    typeid(Response<SubscriptionPurchaseResponse>),             // base fields, then 101
    typeid(StoreDto),                                           // "CachedStorefronts-v3.dat", self-nesting listings
    typeid(PurchaseRequest),
    typeid(Response<LeaderboardUserInfoResponse>),
    typeid(Response<BuddiesLeaderboardUserInfoResponse>),
    typeid(Response<Duvevoze::Zidavo::Common::SimpleDiceUserInfoLeaderboardResponse>),
    typeid(Response<Duvevoze::Zidavo::Common::BuddiesLeaderboardDiceUserInfoResponse>),
    typeid(Response<SimpleLeaderboardResponse<Duvevoze::Zidavo::Common::DiceUserInfo>>),  // zeros left out
    typeid(Response<LeaderboardResponse<Duvevoze::Zidavo::Common::DiceUserInfo>>),
    typeid(Response<BuddiesLeaderboardResponse<Duvevoze::Zidavo::Common::DiceUserInfo>>),
    // Settings and buddy lists, the block list, aid, suggested opponents.
    typeid(Response<Duvevoze::Zidavo::Common::GetSettingsResponse>),
    typeid(Response<Duvevoze::Zidavo::Common::BossChallengeResponse>),       // a strict status, the smallest date
    typeid(Response<Duvevoze::Zidavo::Common::DiceBuddyListItemsResponse>),  // two int-keyed maps
    typeid(Response<BuddyListItemsResponse>),
    typeid(Response<BlockListItemsResponse>),
    typeid(Response<BlockListItem>),
    typeid(Response<RecordModel::ListOf<RecordModel::Ptr<BlockListItem>>>),  // one field 101 per entry
    typeid(BlockListRequest),
    typeid(Response<Duvevoze::Zidavo::Common::AcceptAidResults>),            // a string-keyed map, pre-made
    typeid(Response<Duvevoze::Zidavo::Common::AidInboxResponse>),            // base fields, then 101
    typeid(Response<Duvevoze::Zidavo::Common::AidSentResponse>),
    typeid(Response<Duvevoze::Zidavo::Common::AidSuggestionsResponse>),
    typeid(Response<Duvevoze::Zidavo::Common::FacebookClientRequestsResponse>),
    typeid(Duvevoze::Zidavo::Common::AidRequestCreatedRequest),
    typeid(Duvevoze::Zidavo::Common::AcceptAidRequest),
    typeid(Response<Duvevoze::Zidavo::Common::SuggestedUsersResponse>),      // a pre-made list, arrays skipping nulls
    typeid(Response<Duvevoze::Zidavo::Common::SuggestedTutorialBotsResponse>),
    typeid(Zidavo::Client::LocalDtos::SuggestedUsersCache),                  // "SuggestedUsers-v4.dat"
    // Team challenges, wagering, card albums.
    typeid(Response<Duvevoze::Zidavo::Common::DailyTeamChallengeResponse>),  // the smallest date, held lists
    typeid(Duvevoze::Zidavo::Common::StartDailyTeamChallengeRequest),        // ids packed or not
    typeid(Duvevoze::Zidavo::Common::DailyTeamChallengeUnlockedEvent),
    typeid(Response<Duvevoze::Zidavo::Common::PvPWageringConfigResponse>),   // a pass-through status
    typeid(Response<Duvevoze::Zidavo::Common::PvPWageringBuddiesListResponse>),
    typeid(Response<Duvevoze::Zidavo::Common::PvPWageringBuddyStatusResponse>),
    typeid(Response<Duvevoze::Zidavo::Common::DiceMasterAlbumsResponse>),    // albums of sets of cards
    typeid(Response<Duvevoze::Zidavo::Common::DiceMasterUserAlbumsResponse>),
    typeid(Response<Duvevoze::Zidavo::Common::ClaimedAlbumResponse>),        // an empty record
    typeid(Response<Duvevoze::Zidavo::Common::ClaimedSetResponse>),
    // Conversations, scratchers, leaderboard requests, sit-and-go, statistics.
    typeid(Response<Duvevoze::Common::Message>),                             // a strict message kind
    typeid(Response<RecordModel::ListOf<RecordModel::Ptr<Duvevoze::Common::Message>>>),  // one field 101 per message
    typeid(Duvevoze::Common::MessageCreateRequest),
    typeid(Response<Duvevoze::Common::ScratcherManifestResponse>),           // a map of adjustments
    typeid(Response<Duvevoze::Common::RedeemScratcherResponse>),
    typeid(Duvevoze::Common::SimpleLeaderboardRequest),                      // optional values
    typeid(Duvevoze::Common::TaggedScoreUpdateRequest),
    typeid(Response<Duvevoze::Common::SitAndGoListModel>),
    typeid(Duvevoze::Common::SitAndGoListModel),                             // "FastPlay-v2.dat"
    typeid(Response<Duvevoze::Common::SitAndGoPlayerEntriesModel>),          // a strict status
    typeid(Duvevoze::Common::SitAndGoRoom),
    typeid(Response<Duvevoze::Common::UsersStatsResponse>),                  // int-keyed records
    typeid(Duvevoze::Common::StatsResponse),                                 // "UserStats" + id + "-v4.dat"
    typeid(Response<Duvevoze::Common::XpResponse>),
    typeid(Duvevoze::Common::UserStats),
    typeid(Duvevoze::Common::UserDailyStats),                                // the base fields, then 101
    // The profile picture and its event, settings, vanity, price lists, products, friends.
    typeid(ImageUpload),                                  // bytes that join repeated fields
    typeid(Response<UserPicture>),
    typeid(UserPictureUpdatedEvent),
    typeid(GameCenterUpdateRequest),
    typeid(SettingGetResponse),                           // "Settings-v2.dat", a pre-made map
    typeid(Response<SettingGetResponse>),                 // a set of strings that drops repeats
    typeid(Response<EquippedVanityItems>),
    typeid(V3UserGetResponse),
    typeid(DemographicInfo),                              // optional doubles
    typeid(Response<EquipVanityItemRequest>),
    typeid(CommodityListResponse),                        // an int-keyed map
    typeid(CommodityMetadata),
    typeid(IAPGetResponse),
    typeid(StorefrontVariablesRequest),
    typeid(ProductInfo),                                  // a decimal
    typeid(UserSaleAssignment),
    typeid(V3PurchaseCreateResponse),                     // a skipped field number
    typeid(FriendListRequest),
    typeid(Response<FriendListResponse>),                 // a pre-made list
    // Scratchers, gachas, the gifting game, rivalry configuration, card-unlock events, the boss turn.
    typeid(Response<Duvevoze::Zidavo::Common::ScratchersV2::ScratchersResponse>),     // base fields, then 101
    typeid(Response<Duvevoze::Zidavo::Common::ScratchersV2::ScratcherTypesResponse>), // masked loot, to hundredths
    typeid(Response<Duvevoze::Zidavo::Common::ScratchersV2::ScratcherTypeDto>),
    typeid(Response<Duvevoze::Zidavo::Common::ScratchersV2::ScratcherDto>),
    typeid(Response<Duvevoze::Zidavo::Common::ScratchersV2::LegacyScratcherCountResponse>),
    typeid(Response<PrizeBoxes::PrizeBoxDto>),
    typeid(Duvevoze::Zidavo::Common::ScratchersV2::RedeemScratchersRequest),
    typeid(Duvevoze::Zidavo::Common::ScratchersV2::ScratcherObtainedEvent),
    typeid(Response<Duvevoze::Zidavo::Common::Gacha::GachaListResponse>),             // optional dates, a held cost
    typeid(Response<Duvevoze::Zidavo::Common::Gacha::GachaDto>),
    typeid(Response<Duvevoze::Zidavo::Common::Gacha::GachaClaimedResponse>),
    typeid(Duvevoze::Zidavo::Common::Gacha::GachaLootDto),
    typeid(Duvevoze::Zidavo::Common::GiftingGame::GiftingGameAvailableEvent),
    typeid(Response<Duvevoze::Zidavo::Common::GiftingGame::SuggestedGiftingGameUsersResponse>),  // a pre-made list
    typeid(Response<Duvevoze::Zidavo::Common::Rivalry::RivalryBadgeManifest>),        // a map of maps
    typeid(Response<Duvevoze::Zidavo::Common::Rivalry::RivalryConfigDto>),            // an optional span
    typeid(Response<Duvevoze::Zidavo::Common::Rivalry::RivalryTrackConfigDto>),
    typeid(Duvevoze::Zidavo::Common::Events::AggregateUnlockedCardEvent),
    typeid(Duvevoze::Zidavo::Common::Events::UnlockedCardEvent),
    typeid(Duvevoze::Zidavo::Common::Events::UnlockedAlbumEvent),
    typeid(Duvevoze::Zidavo::Common::Events::IncrementedUserPointsEvent),
    typeid(Duvevoze::Zidavo::Common::Debug::GrantCardRequest),
    typeid(Duvevoze::Zidavo::Common::Debug::UnlockAlbumRequest),
    typeid(Duvevoze::Zidavo::Common::Debug::UserPointsRequest),
    typeid(Response<Duvevoze::Zidavo::Common::Modules::BossChallengeTurnResponse>),   // an array skipping nulls
    // Community events, the event lobby, the reward inbox, lessons, the value-object enumerations.
    typeid(Response<CommunityEventsListModel>),      // also "CommunityEvents-v2.dat"
    typeid(CommunityEventsListModel),
    typeid(Response<ClaimRewardResponse>),
    typeid(CommunityEventRewardInfoModel),           // a decimal
    typeid(Response<EventsResponse>),                // a strict category, packed event ids
    typeid(EventsResponse),                          // "Events-v3.dat"
    typeid(Response<GetEventsResponse>),             // categories as value objects
    typeid(Response<UnclaimedRewardsResponse>),      // a strict kind
    typeid(UnclaimedRewardsResponse),                // "UnclaimedRewards-v3.dat"
    typeid(Response<RewardInboxEntryModel>),
    typeid(Response<RewardInboxResponse>),           // kinds as value objects
    typeid(Response<RewardInboxEntryDto>),
    typeid(Response<FtueLessonsResponse>),           // a strict screen
    typeid(FtueLessonsResponse),                     // "FtueLessons-v3.dat"
    typeid(LedgerEntryType),                         // always a new instance
    // The tree climb and the maze.
    typeid(Response<Duvevoze::Zidavo::Common::TreeClimb::TreeClimbResponse>),   // a pre-made list, optional dates
    typeid(Response<Duvevoze::Zidavo::Common::TreeClimb::TreeClimbAcknowledgeResponse>),
    typeid(Response<Duvevoze::Zidavo::Common::TreeClimb::TreeClimbRewardResponse>),
    typeid(Duvevoze::Zidavo::Common::TreeClimb::TreeClimbGameFinalizedEvent),   // an optional bool
    typeid(Response<Duvevoze::Zidavo::Common::Maze::MazeEventResponse>),        // two string-keyed maps, a strict status
    typeid(Response<Duvevoze::Zidavo::Common::Maze::MazeEventDetailsResponse>),
    typeid(Response<Duvevoze::Zidavo::Common::Maze::MazeAcknowledgeResponse>),
    typeid(Duvevoze::Zidavo::Common::Maze::ExploreMazeRequest),
    typeid(Duvevoze::Zidavo::Common::Maze::PurchaseMazeRewardRequest),
    typeid(Duvevoze::Zidavo::Common::Maze::MazeCurrencyObtainedEvent),
    typeid(Duvevoze::Zidavo::Common::Maze::MazeCellStatus),                     // a root enumeration
    // Tournaments.
    typeid(Response<TournamentModel>),
    typeid(Response<TournamentResponseModel>),    // models with their metadata, tiers and player state
    typeid(Response<TournamentHistoryResponse>),
    typeid(TournamentInviteRequest),              // ids packed or not
    typeid(HistoryResponse),                      // full records: a set, a string map, scores packed or not
    typeid(TournamentsResponse),
    typeid(TournamentRecordDto),                  // two ticket lists that may interleave
    // Seasons, subscriptions, weekly challenges, prize boxes, club notices, the deep-link message.
    typeid(Response<TournamentSeasons::TournamentSeasonsResponse>),             // a ten-byte rank, a double
    typeid(Response<Subscriptions::GrantSubscriptionResultDto>),
    typeid(Response<Subscriptions::SubscriptionsManifest>),                     // string-keyed maps two deep, spans
    typeid(Response<RecordModel::ListOf<RecordModel::Ptr<Subscriptions::UserSubscriptionDto>>>),  // fields 8 to 10 skipped
    typeid(Response<Subscriptions::UserSubscriptionsDto>),
    typeid(Response<RecurringChallenges::RecurringChallengeBuddiesResponse>),
    typeid(Response<RecurringChallenges::RecurringChallengeResponse>),
    typeid(Response<RecurringChallenges::RecurringChallengesResponse>),
    typeid(RecurringChallenges::RecurringChallengesResponse),                   // "WeeklyChallenges.dat", an optional date
    typeid(RecurringChallenges::RecurringChallengeProgressEvent),
    typeid(RecurringChallenges::RecurringChallengeRewardClaimed),
    typeid(Response<RecordModel::ListOf<RecordModel::Ptr<PrizeBoxes::PrizeBoxDto>>>),
    typeid(Response<PrizeBoxes::PrizeBoxesResponse>),
    typeid(Response<PrizeBoxes::PrizeBoxTypeDto>),                              // masked loot, decimals cut to hundredths
    typeid(Response<PrizeBoxes::PrizeBoxTypeResponse>),
    typeid(Response<PrizeBoxes::PrizeBoxTypesResponse>),
    typeid(Clubs::PusherEvents::ClubInfoUpdated),                               // no fields at all
    typeid(Clubs::PusherEvents::ClubLeveledUp),
    typeid(Clubs::PusherEvents::ClubMembershipUpdated),                         // two strict enumerations
    typeid(Modules::Inbox::DeeplinkMessageDto),
    // Clubs with their chat and newsfeed.
    typeid(Response<Modules::Clubs::ClubConfigsDto>),
    typeid(Response<RecordModel::ListOf<RecordModel::Ptr<Modules::Clubs::ClubDto>>>),  // pre-filled inventories
    typeid(Response<Modules::Clubs::ClubDto>),
    typeid(Response<RecordModel::ListOf<RecordModel::Ptr<Modules::Clubs::ClubMemberDto>>>),
    typeid(Response<Modules::Clubs::ClubMemberDto>),
    typeid(Response<RecordModel::ListOf<RecordModel::Ptr<Modules::Clubs::ClubRequestDto>>>),
    typeid(Response<Modules::Clubs::ClubRequestDto>),                           // an optional receiver
    typeid(Response<Modules::Clubs::ClubSetResponse>),
    typeid(Response<Modules::Clubs::ClubsPerksDto>),                            // int-keyed levels, a missing key is 0
    typeid(Response<Modules::Clubs::UserClubResponse>),
    typeid(Modules::Clubs::CreateClubRequest),
    typeid(Modules::Clubs::SearchClubsRequest),                                 // an optional strict enumeration
    typeid(Modules::Clubs::UpdateClubMembershipRequest),                        // ids packed or not
    typeid(Modules::Clubs::UpdateClubRequest),
    typeid(Modules::Clubs::ClubProfileDto),                                     // a root record only
    typeid(Modules::ClubNewsfeed::ClubNewsfeedItemDto),                         // text pairs, a value may be absent
    typeid(Response<Modules::ClubChat::ClubChatDto>),
    typeid(Modules::ClubChat::PusherEvents::ClubChatEvent),
    // The inbox, buffs and the records cached one to a file.
    typeid(Response<Modules::Inbox::InboxResponse>),                            // a strict kind, string maps, three lists
    typeid(Response<Modules::Buffs::BuffDto>),                                  // an optional span, a string map
    typeid(Response<Modules::Buffs::BuffsManifest>),                            // a map of records
    typeid(Response<RecordModel::ListOf<RecordModel::Ptr<Modules::Buffs::UserBuffDto>>>),
    typeid(Response<Modules::Buffs::UserBuffDto>),                              // a ledger entry type, always new
    typeid(Response<Modules::Buffs::UserBuffResponse>),
    typeid(ClientTournamentDto),                                                // "TournamentDto" + id + ".dat", flat over its base
    typeid(Zidavo::Client::LocalDtos::XP),                                      // "UserXP" + id + "-v4.dat"
    typeid(Zidavo::Client::LocalDtos::TestDto),                                 // "Eraseme.dat"
    typeid(Zidavo::Client::LocalDtos::UserAttributes),                          // "UserAttributes-v1.dat", a fixed32 map value
};

// Element types of the stored lists (the root-list form, one field 1 each).
const std::type_index ListRoots[] = {
    typeid(Zidavo::Client::LocalDtos::GameTurnDto),    // "GameTurnDtos-v1.dat"
    typeid(Zidavo::Client::LocalDtos::LocalGameData),  // "LocalGames-v4.dat", pre-filled records
    typeid(Zidavo::Client::LocalDtos::GameRollData),   // "GameRollsData-v3.dat"
    typeid(Duvevoze::Zidavo::Common::GameInfoDto),       // "GameSummaries-v3.dat"
    typeid(Duvevoze::Zidavo::Common::TowerInfoModel),    // "Towers-v3.dat"
    typeid(BlockListItem),                                 // "BlockList-v2.dat"
};

std::string Write(const Zidavo::Client::Serializers& model, const std::any& value) {
    Zidavo::Client::Wire::ProtoWriter writer;
    model.WriteRoot(value, writer);
    return std::string(writer.Buffer());
}

std::string WriteList(const Zidavo::Client::Serializers& model, std::type_index element,
                      const std::vector<std::any>& elements) {
    Zidavo::Client::Wire::ProtoWriter writer;
    model.WriteRootList(element, elements, writer);
    return std::string(writer.Buffer());
}

// A stored list: what reads must write, and its bytes are a fixed point.
int CheckList(const Zidavo::Client::Serializers& model, std::type_index element, const uint8_t* data, size_t size) {
    std::vector<std::any> elements;
    try {
        elements = model.ReadRootList(element, data, size);
    } catch (const Zidavo::Client::Wire::SerializationException&) {
        return 0;
    }
    std::string once;
    try {
        once = WriteList(model, element, elements);
    } catch (const Zidavo::Client::Wire::UndeclaredEnumValueException&) {
        return 0;  // as for a root record below
    }
    const std::string twice = WriteList(model, element, model.ReadRootList(element, once.data(), once.size()));
    if (once != twice) std::abort();
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Zidavo::Client::Serializers model;
    if (size < 2) return 0;
    constexpr size_t RecordCount = sizeof(Roots) / sizeof(Roots[0]);
    constexpr size_t ListCount = sizeof(ListRoots) / sizeof(ListRoots[0]);
    constexpr size_t FirstListPick = 0xFF00;
    const size_t pick = (size_t{data[0]} << 8) | data[1];
    data += 2;
    size -= 2;
    if (pick >= FirstListPick) return CheckList(model, ListRoots[(pick - FirstListPick) % ListCount], data, size);
    const std::type_index root = Roots[pick % RecordCount];
    std::any value;
    try {
        value = model.ReadRoot(root, data, size);
    } catch (const Zidavo::Client::Wire::SerializationException&) {
        return 0;  // malformed input: refused, nothing returned
    }
    // Anything that reads is a record the model can write, and its bytes are
    // a fixed point: read again, they write the same. The one exception is a
    // number a strict enumeration does not name that a read takes on purpose
    // (a game status from field 5 alone, a sign-in map entry without its
    // key): its write is refused with the enumeration's error.
    std::string once;
    try {
        once = Write(model, value);
    } catch (const Zidavo::Client::Wire::UndeclaredEnumValueException&) {
        return 0;
    }
    const std::string twice = Write(model, model.ReadRoot(root, once.data(), once.size()));
    if (once != twice) std::abort();
    return 0;
}
