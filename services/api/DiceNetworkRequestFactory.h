#pragma once
// DiceNetworkRequestFactory: one operation per endpoint of the game's server.
// Each builds and returns one request through CreateNetworkRequest; the
// caller queues it (NetworkService::QueueNetworkRequest) and gets the reply
// envelope in the callback it passed, once, on the main thread.
//
//   auto& factory = CommonServiceFactory::GetService<DiceNetworkRequestFactory>();
//   NetworkService::QueueNetworkRequest(factory.GetGame(id, [](const ErrorPtr& e, const auto& reply) {...}));
//
// Route values go through FormatRoute (each one escaped as a path segment).
// A missing precondition (no signed-in user for GetGames, a tower without its
// Tower or Status, no image) throws at once and builds no request.
// Main thread only (ToQueryParams reuses one text builder).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/values/DateTime.h"
#include "engine/Texture2D.h"
#include "engine/UrlEscape.h"
#include "records/aid/AidRecords.h"
#include "records/competition/LeaderboardRecords.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/RivalryRecords.h"
#include "records/competition/SitAndGoRecords.h"
#include "records/competition/TournamentRecords.h"
#include "records/competition/TournamentRequestHolder.h"
#include "records/competition/TowerRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/economy/StoreRecords.h"
#include "records/events/CommunityEventRecords.h"
#include "records/events/ContentRecords.h"
#include "records/events/EventRecords.h"
#include "records/events/GachaAndScratcherRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/events/LessonRecords.h"
#include "records/events/MazeRecords.h"
#include "records/events/TreeClimbRecords.h"
#include "records/game/DoOverRecords.h"
#include "records/game/GameCreateRequests.h"
#include "records/game/GameEnums.h"
#include "records/game/GameReplies.h"
#include "records/game/GameSideRecords.h"
#include "records/game/MessageRecords.h"
#include "records/game/PlayerDto.h"
#include "records/game/TurnRecords.h"
#include "records/platform/DeviceEnums.h"
#include "records/progress/AchievementRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "records/rewards/RewardRecords.h"
#include "records/settings/GameVersionDto.h"
#include "records/settings/SettingsRecords.h"
#include "records/social/FriendRecords.h"
#include "records/social/SuggestedUserRecords.h"
#include "records/tower/TowerGameModels.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"
#include "services/net/NetworkRequestFactory.h"
#include "services/net/UriEscaping.h"

namespace Zidavo::Client::Modules::Networking {

using Duvevoze::Client::Services::ErrorPtr;
using Duvevoze::Client::Services::HeaderMapPtr;
using Duvevoze::Client::Services::NetworkRequest;
using Duvevoze::Client::Services::PlainResponseCallback;
using Duvevoze::Client::Services::ResponseCallback;

namespace PlatformRecords = ::Duvevoze::Common;
namespace GameRecords = ::Duvevoze::Zidavo::Common;

// What EquipItem reads of a vanity item (the vanity folder's item lies above
// this one and implements it): its commodity key, which a subtype may
// override.
class IVanityItem {
public:
    virtual ~IVanityItem() = default;
    virtual std::optional<std::string> CommodityKey() const = 0;
};

class DiceNetworkRequestFactory : public Duvevoze::Client::Services::NetworkRequestFactory {
public:
    using RequestPtr = std::shared_ptr<NetworkRequest>;
    template <class T>
    using Reply = ResponseCallback<T>;
    using GameListResponse = Duvevoze::Zidavo::Common::GameListResponse;
    using GameGetResponse = Duvevoze::Zidavo::Common::GameGetResponse;
    using GameResponse = Duvevoze::Zidavo::Common::GameResponse;
    using MutateGameResponse = Duvevoze::Zidavo::Common::MutateGameResponse;
    using PlayTurnResponse = Duvevoze::Zidavo::Common::PlayTurnResponse;
    using TowersResponse = Duvevoze::Zidavo::Common::TowersResponse;
    using TowerInfoModel = Duvevoze::Zidavo::Common::TowerInfoModel;
    using PlayerDto = Duvevoze::Zidavo::Common::PlayerDto;
    using ClientGameState = Duvevoze::Zidavo::Common::ClientGameState;
    using RollArrays = Duvevoze::Zidavo::Common::PlayTurnRequest::RollArrays;
    using StartContext = Duvevoze::Common::StartContext;
    using PhantomUserType = Duvevoze::Common::PhantomUserType;

    // What the Game form of SubmitTurn reads of the client's game: its id
    // and the device's player.
    struct GameRef {
        std::optional<std::string> GameId;
        std::shared_ptr<PlayerDto> DevicePlayer;
    };

    DiceNetworkRequestFactory() = default;

    // ---- games and turns ----
    RequestPtr GetGames(const std::vector<std::shared_ptr<Duvevoze::Common::GameVersionDto>>& existingGames,
                        Reply<GameListResponse> callback);
    RequestPtr GetGame(const std::string& gameId, Reply<GameGetResponse> callback);
    RequestPtr HideGame(const std::string& gameId, PlainResponseCallback callback);
    RequestPtr CreatePvpBuddyGame(const std::string& opponentUsername, StartContext startContext, bool againstBot,
                                  Reply<GameGetResponse> callback);
    RequestPtr CreatePvpBuddyGame(int32_t opponentId, StartContext startContext, bool againstBot,
                                  Reply<GameGetResponse> callback);
    RequestPtr CreatePhantomGame(const std::string& phantomUserId, PhantomUserType phantomType,
                                 StartContext startContext, Reply<GameGetResponse> callback);
    RequestPtr CreateRandomGame(StartContext startContext, bool againstBot, bool isTutorial,
                                Reply<GameGetResponse> callback);
    RequestPtr CreateTournamentGame(const std::string& tournamentId, const std::string& expectedEntryCommodityKey,
                                    int32_t expectedEntryCost, bool incentivizedVideoOverrideCost,
                                    StartContext startContext, bool againstBot, bool isTutorial,
                                    Reply<GameGetResponse> callback);
    RequestPtr CreateFastPlayGame(int32_t fastPlayTierId, int32_t expectedEntryCost,
                                  const std::string& expectedCommodityKey, StartContext startContext,
                                  Reply<GameGetResponse> callback);
    RequestPtr CreateRankedPlayGame(const std::string& seasonKey, int32_t expectedEntryCost,
                                    const std::string& expectedCommodityKey, StartContext startContext,
                                    Reply<GameGetResponse> callback);
    RequestPtr SubmitTurn(const std::optional<std::string>& gameId, std::shared_ptr<PlayerDto> devicePlayer,
                          bool accepted, bool declined, bool resigned, bool usedBonusRoll, bool disableRollValidation,
                          Reply<GameGetResponse> callback);
    // The state and version sent are the game's device player's; `state`
    // and `stateVersion` are not read.
    RequestPtr SubmitTurn(const GameRef& game, std::shared_ptr<ClientGameState> state, uint64_t stateVersion,
                          bool accepted, bool declined, bool resigned, bool usedBonusRoll, bool disableRollValidation,
                          Reply<GameGetResponse> callback);
    RequestPtr ActivatePvPTripleReplay(const std::string& gameId, int32_t bonusRollsSpent,
                                       Reply<GameGetResponse> callback);

    // ---- towers ----
    RequestPtr GetTowers(Reply<TowersResponse> callback);
    RequestPtr DmsGetGame(const std::string& towerId, Reply<GameResponse> callback);
    RequestPtr DmsRewind(const std::string& towerId, const std::string& gameId, Reply<MutateGameResponse> callback);
    RequestPtr DmsResurrect(const std::string& towerId, bool incentivizedVideoOverrideCost,
                            Reply<MutateGameResponse> callback);
    RequestPtr DmsReset(const TowerInfoModel& tower, bool maintainPosition, Reply<MutateGameResponse> callback);
    RequestPtr DmsPayAhead(const TowerInfoModel& tower, Reply<MutateGameResponse> callback);
    RequestPtr DmsSubmitTurn(const std::string& towerId, const std::string& gameId, int32_t turnNumber,
                             RollArrays rolls, int32_t categoryId, bool disableRollValidation,
                             Reply<PlayTurnResponse> callback);
    RequestPtr DmsAutoPlay(const std::string& towerId, std::optional<bool> win, Reply<PlayTurnResponse> callback);
    RequestPtr ActivateDMSTripleReplay(const std::string& towerId, const std::string& gameId, int32_t bonusRollsSpent,
                                       Reply<MutateGameResponse> callback);

    // ---- messages, block list, profile, heartbeat ----
    RequestPtr GetMessage(const std::string& gameId, const Duvevoze::Zidavo::Common::MessageConversationRequest& request,
                          Reply<Duvevoze::Zidavo::Common::MessageDtosResponse> callback);
    RequestPtr SendMessage(const std::string& gameId,
                           std::shared_ptr<const Duvevoze::Zidavo::Common::MessageCreateRequest> request,
                           Reply<Duvevoze::Zidavo::Common::MessageDto> callback);
    RequestPtr ClearMessages(const std::string& gameId,
                             std::shared_ptr<const Duvevoze::Zidavo::Common::MessagesUpdateRequest> request,
                             PlainResponseCallback callback);
    RequestPtr GetBlockList(int64_t userId, Reply<Duvevoze::Common::BlockListItemsResponse> callback);
    RequestPtr BlockBuddy(int32_t userId, const std::string& buddyName, Reply<Duvevoze::Common::BlockListItem> callback);
    RequestPtr BlockBuddy(int32_t userId, int32_t buddyId, Reply<Duvevoze::Common::BlockListItem> callback);
    RequestPtr UnblockBuddy(int64_t userId, int64_t buddyId, PlainResponseCallback callback);
    RequestPtr NudgeUser(const std::string& gameId, PlainResponseCallback callback);
    RequestPtr UpdateProfilePicture(int64_t userId, const Engine::Texture2D* image, PlainResponseCallback callback);
    RequestPtr LoadProfileSettings(Reply<Duvevoze::Common::UserGetResponse> callback);
    RequestPtr GetFtueLessons(Reply<Duvevoze::Common::FtueLessonsResponse> callback);
    RequestPtr RefreshVariables(PlainResponseCallback callback);
    // The experiments service's stand-in (platform/sdk/ServedExperimentsSdk.h):
    // GET "experiments/variables", the user's variables as texts by name;
    // POST "experiments/events", "experiments/purchases" and
    // "experiments/attributes", each value (a JSON text for the maps) in the query.
    RequestPtr GetExperimentVariables(const std::string& userId, const std::string& deviceId,
                                      Reply<Duvevoze::Common::SettingGetResponse> callback);
    RequestPtr TrackExperimentEvent(const std::string& userId, const std::string& eventName,
                                    const std::string& parametersJson, PlainResponseCallback callback);
    RequestPtr TrackExperimentPurchase(const std::string& userId, const std::string& eventName, double value,
                                       const std::string& info, PlainResponseCallback callback);
    RequestPtr SetExperimentAttributes(const std::string& userId, const std::string& attributesJson,
                                       PlainResponseCallback callback);
    // No callback: only the reply's "Date" header matters (the server clock).
    RequestPtr HeartbeatTimeSync();

    // ---- social and aid ----
    RequestPtr GetSuggestedUsers(Reply<GameRecords::SuggestedUsersResponse> callback);
    // Asks the server to draw new suggestions: the header "refresh" = "true".
    RequestPtr RefreshSuggestedUsers(Reply<GameRecords::SuggestedUsersResponse> callback);
    RequestPtr GetBuddies(Reply<PlatformRecords::BuddyListItemsResponse> callback);
    RequestPtr RemoveBuddy(const std::string& userId, PlainResponseCallback callback);
    RequestPtr GetRivals(Reply<GameRecords::GetRivalsResponse> callback);
    // The token goes in the route (one escaped segment) and in the query;
    // logs name the route by its template only.
    RequestPtr GetFacebookFriends(const std::string& facebookAccessToken,
                                  Reply<PlatformRecords::FriendListResponse> callback);
    RequestPtr GetAidInbox(bool includeInvitableAid, Reply<GameRecords::AidInboxResponse> callback);
    RequestPtr GetAidSuggestions(bool includeInvitableSuggestions, Reply<GameRecords::AidSuggestionsResponse> callback);
    // The arrays go into the body as they are: do not change them before the
    // request is sent.
    RequestPtr SendAid(RecordModel::Array<std::string> facebookUserIds, const std::optional<std::string>& facebookRequestId,
                       Reply<GameRecords::FacebookClientRequestsResponse> callback);
    RequestPtr RequestAid(RecordModel::Array<std::string> facebookUserIds,
                          const std::optional<std::string>& facebookRequestId,
                          Reply<GameRecords::FacebookClientRequestsResponse> callback);
    RequestPtr AcceptAid(RecordModel::Array<std::string> requestIds, Reply<GameRecords::AcceptAidResults> callback);
    RequestPtr GetSuggestedAidReminders(Reply<GameRecords::AidSentResponse> callback);

    // ---- configuration, content, awards and inventory ----
    RequestPtr GetSettings(Reply<PlatformRecords::SettingGetResponse> callback);
    RequestPtr GetWageringConfig(Reply<GameRecords::PvPWageringConfigResponse> callback);
    // "content/{form factor}/{fidelity}" by member name; "version" only when given.
    RequestPtr GetContent(PlatformRecords::FormFactor formFactor, PlatformRecords::FidelityType fidelity,
                          const std::optional<std::string>& version, Reply<PlatformRecords::GetContentResponse> callback);
    RequestPtr GetAwards(Reply<PlatformRecords::AchievementGetResponse> callback);
    // "version" is sent even without one (empty value).
    RequestPtr GetAwardsManifest(const std::optional<std::string>& version,
                                 Reply<PlatformRecords::AchievementManifestResponseV2> callback);
    // The ids of the achievements, in list order. Needs a list.
    RequestPtr CompleteAward(const RecordModel::List<RecordModel::Ptr<PlatformRecords::AchievementWithProgress>>& achievements,
                             Reply<PlatformRecords::AchievementGetResponse> callback);
    // The caller's list goes into the body itself. Needs a list.
    RequestPtr CompleteAward(RecordModel::List<int32_t> ids, Reply<PlatformRecords::AchievementGetResponse> callback);
    // "commodityCategoryKeys" only for a category that is neither none nor empty.
    RequestPtr GetCommodityList(const std::optional<std::string>& domain,
                                Reply<PlatformRecords::CommoditiesResponse> callback);
    RequestPtr GetInventoryInfo(Reply<PlatformRecords::InventoryGetResponse> callback);
    RequestPtr GetEquippedItems(Reply<PlatformRecords::EquippedVanityItems> callback);
    // PUT and DELETE on "me/vanity-items/{category}". Both need a category,
    // EquipItem an item too.
    RequestPtr EquipItem(const std::optional<std::string>& domain, const IVanityItem* item,
                         PlainResponseCallback callback);
    RequestPtr UnEquipItem(const std::optional<std::string>& domain, PlainResponseCallback callback);
    // GET "inventory", the category (when there is one) as the query entry
    // "commodityCategoryKey". `userId` is not sent.
    RequestPtr GetVanityItemInventory(int64_t userId, const std::optional<std::string>& domain,
                                      Reply<PlatformRecords::InventoryGetResponse> callback);
    RequestPtr RedeemIncentivizedVideoBonusRolls(Reply<PlatformRecords::InventoryTransactionResponse> callback);
    RequestPtr RedeemIncentivizedVideoScratchers(Reply<PlatformRecords::InventoryTransactionResponse> callback);
    RequestPtr RedeemIncentivizedVideoScratchersV2(Reply<PlatformRecords::InventoryTransactionResponse> callback);

    // ---- leaderboards and statistics (all GET, Alone) ----
    using LoadBehavior = PlatformRecords::LeaderboardLoadBehavior;
    using DiceUserInfo = GameRecords::DiceUserInfo;
    RequestPtr GetLeaderboardEntries(const std::string& leaderboardId, LoadBehavior initialLoad, int64_t start,
                                     int32_t pageSize, Reply<PlatformRecords::LeaderboardUserInfoResponse> callback);
    RequestPtr GetLeaderboardEntries(const std::string& leaderboardId, int64_t start, int32_t pageSize,
                                     Reply<PlatformRecords::LeaderboardUserInfoResponse> callback);
    // The buddy views that name the signed-in user need one.
    RequestPtr GetBuddiesLeaderboardEntries(const std::string& leaderboardId, LoadBehavior initialLoad, int64_t start,
                                            int64_t end,
                                            Reply<PlatformRecords::BuddiesLeaderboardUserInfoResponse> callback);
    RequestPtr GetBuddiesLeaderboardEntries(const std::string& leaderboardId, int64_t start, int64_t end,
                                            Reply<PlatformRecords::BuddiesLeaderboardUserInfoResponse> callback);
    RequestPtr GetNearbyLeaderboardEntries(const std::string& leaderboardId, int32_t userId, int32_t pageSize,
                                           Reply<PlatformRecords::LeaderboardUserInfoResponse> callback);
    RequestPtr GetCommunityEventLeaderboardEntries(const std::string& eventKey, int64_t start, int32_t pageSize,
                                                   Reply<GameRecords::SimpleDiceUserInfoLeaderboardResponse> callback);
    RequestPtr GetCommunityEventNearbyLeaderboardEntries(
        const std::string& eventKey, int32_t aroundUser, int32_t pageSize,
        Reply<GameRecords::SimpleDiceUserInfoLeaderboardResponse> callback);
    // An empty query map: the query text ends in "&".
    RequestPtr GetCommunityEventBuddiesLeaderboardEntries(
        const std::string& eventKey, Reply<GameRecords::BuddiesLeaderboardDiceUserInfoResponse> callback);
    RequestPtr GetFastPlayLeaderboardEntries(const std::string& roomId, int64_t start, int32_t pageSize,
                                             Reply<GameRecords::SimpleDiceUserInfoLeaderboardResponse> callback);
    RequestPtr GetFastPlayNearbyLeaderboardEntries(const std::string& roomId, int32_t aroundUser, int32_t pageSize,
                                                   Reply<GameRecords::SimpleDiceUserInfoLeaderboardResponse> callback);
    RequestPtr GetAwardsLeaderboardEntries(LoadBehavior loadBehavior, int64_t start, int32_t pageSize,
                                           Reply<PlatformRecords::LeaderboardUserInfoResponse> callback);
    RequestPtr GetAwardsNearbyLeaderboardEntries(LoadBehavior loadBehavior, int32_t aroundUser, int32_t pageSize,
                                                 Reply<PlatformRecords::LeaderboardUserInfoResponse> callback);
    RequestPtr GetAwardsBuddiesLeaderboardEntries(LoadBehavior loadBehavior,
                                                  Reply<PlatformRecords::BuddiesLeaderboardUserInfoResponse> callback);
    RequestPtr GetRankedPlayLeaderboardEntries(const std::string& seasonKey, int64_t start, int32_t pageSize,
                                               Reply<PlatformRecords::SimpleLeaderboardResponse<DiceUserInfo>> callback);
    RequestPtr GetBuddiesRankedPlayLeaderboardEntries(
        const std::string& seasonKey, Reply<PlatformRecords::SimpleLeaderboardResponse<DiceUserInfo>> callback);
    RequestPtr GetNearbyRankedPlayLeaderboardEntries(
        const std::string& seasonKey, int64_t userId, int32_t pageSize,
        Reply<PlatformRecords::SimpleLeaderboardResponse<DiceUserInfo>> callback);
    RequestPtr GetTournamentSeasonLeaderboardEntries(const std::string& seasonKey, int64_t start, int32_t pageSize,
                                                     Reply<PlatformRecords::LeaderboardResponse<DiceUserInfo>> callback);
    RequestPtr GetBuddiesTournamentSeasonLeaderboardEntries(
        const std::string& seasonKey, Reply<PlatformRecords::LeaderboardResponse<DiceUserInfo>> callback);
    RequestPtr GetNearbyTournamentSeasonLeaderboardEntries(
        const std::string& seasonKey, int64_t userId, int32_t pageSize,
        Reply<PlatformRecords::LeaderboardResponse<DiceUserInfo>> callback);
    // The four keys always, a missing value as an empty one.
    RequestPtr GetDMSLeaderboardEntries(const std::string& seasonKey, std::optional<int64_t> start,
                                        std::optional<int32_t> aroundUser, int32_t pageSize,
                                        Reply<PlatformRecords::LeaderboardResponse<DiceUserInfo>> callback);
    RequestPtr GetDMSBuddyLeaderboardEntries(
        const std::string& seasonKey, Reply<PlatformRecords::BuddiesLeaderboardResponse<DiceUserInfo>> callback);
    RequestPtr GetStatsForUser(int64_t userId, Reply<PlatformRecords::UsersStatsResponse> callback);
    RequestPtr GetPvPStatsForUsers(int64_t userId, int64_t opponentId,
                                   Reply<GameRecords::DicePvPStatisticsDocument> callback);
    RequestPtr GetXPForUser(int64_t userId, bool includeLevels, Reply<PlatformRecords::XpResponse> callback);

    // ---- tournaments, seasons and fast play ----
    RequestPtr GetTournament(const std::string& tournamentId, Reply<PlatformRecords::TournamentModel> callback);
    // "filters[i].type", ".subtype", ".count" per holder, as numbers; the
    // map goes even when the list is empty.
    RequestPtr GetTournaments(const std::vector<PlatformRecords::TournamentRequestHolder>& holders,
                              Reply<PlatformRecords::TournamentResponseModel> callback);
    RequestPtr GetTournamentSeasons(Reply<PlatformRecords::TournamentSeasons::TournamentSeasonsResponse> callback);
    RequestPtr SendTournamentInvite(RecordModel::List<int32_t> ids, const std::optional<std::string>& tournamentId,
                                    PlainResponseCallback callback);
    RequestPtr GetTournamentHistory(Reply<PlatformRecords::TournamentHistoryResponse> callback);
    RequestPtr GetDMSSeasons(Reply<GameRecords::DmsSeasonsResponse> callback);
    // Needs a season id; "before" in "MM/dd/yyyy HH:mm:ss", empty without a date.
    RequestPtr GetDMSHistory(const std::optional<std::string>& seasonId, int32_t pageSize,
                             std::optional<PlatformRecords::DateTime> before,
                             Reply<GameRecords::DefeatedMastersResponse> callback);
    RequestPtr GetRankedSeasons(Reply<GameRecords::RankedPlayActiveSeasonsResponseModel> callback);
    RequestPtr GetFastPlayTiers(Reply<PlatformRecords::SitAndGoListModel> callback);
    // "sit-and-go/rooms/{room}", or "sit-and-go/entries" without a room.
    RequestPtr GetFastPlayPlayerEntries(const std::optional<std::string>& roomId,
                                        Reply<PlatformRecords::SitAndGoPlayerEntriesModel> callback);
    RequestPtr GetFastPlayRecentPlayerEntries(const std::optional<std::string>& version,
                                              Reply<PlatformRecords::SitAndGoPlayerEntriesModel> callback);
    RequestPtr HideStandings(const std::string& roomId, PlainResponseCallback callback);

    // ---- events, challenges, prize boxes and special games ----
    // `version` is not sent.
    RequestPtr GetUnclaimedRewards(const std::optional<std::string>& version,
                                   Reply<PlatformRecords::UnclaimedRewardsResponse> callback);
    RequestPtr ClaimReward(const std::string& rewardId, Reply<PlatformRecords::ClaimRewardResponse> callback);
    // "version" is sent even without one (empty value).
    RequestPtr GetEvents(const std::optional<std::string>& version, Reply<PlatformRecords::EventsResponse> callback);
    RequestPtr GetCommunityEvents(Reply<PlatformRecords::CommunityEventsListModel> callback);
    RequestPtr GetWeeklyChallenges(Reply<PlatformRecords::RecurringChallenges::RecurringChallengesResponse> callback);
    RequestPtr GetWeeklyChallenge(int32_t challengeId,
                                  Reply<PlatformRecords::RecurringChallenges::RecurringChallengeResponse> callback);
    RequestPtr GetWeeklyChallengeBuddies(
        int32_t challengeId, Reply<PlatformRecords::RecurringChallenges::RecurringChallengeBuddiesResponse> callback);
    RequestPtr GetPrizeBoxes(Reply<PlatformRecords::PrizeBoxes::PrizeBoxesResponse> callback);
    RequestPtr GetPrizeBoxType(Reply<PlatformRecords::PrizeBoxes::PrizeBoxTypesResponse> callback);
    RequestPtr GetPrizeBoxType(int32_t prizeBoxTypeId, Reply<PlatformRecords::PrizeBoxes::PrizeBoxTypeResponse> callback);
    // "BypassSignature" = "False" whatever `bypassSignature` says.
    RequestPtr GetSuggestedBuddies(const std::string& commodityKey,
                                   Reply<GameRecords::GiftingGame::SuggestedGiftingGameUsersResponse> callback,
                                   bool bypassSignature = false);
    // `startContext` and `againstBot` are not sent.
    RequestPtr CreateGiftGame(const std::optional<std::string>& commodityKey, std::optional<int32_t> opponentId,
                              StartContext startContext, bool againstBot, Reply<GameGetResponse> callback);
    // Development aid: the server plays the game out with scores in the ranges.
    RequestPtr AutoplayPvpGame(const std::optional<std::string>& gameId, int32_t minScore, int32_t maxScore,
                               int32_t opponentMinScore, int32_t opponentMaxScore, Reply<GameGetResponse> callback);
    // Development aid: the server raises the gifting-game availability event.
    RequestPtr TestGiftingGameAvailableEvent(const std::optional<std::string>& commodityKey,
                                             PlainResponseCallback callback);
    RequestPtr CreateMatchOfTheDayGame(const std::optional<std::string>& opponentUserName, int32_t opponentId,
                                       StartContext startContext, bool againstBot, Reply<GameGetResponse> callback);
    // Scrambled, without a body: none of the arguments is sent.
    RequestPtr CreatePromotedBuddyGame(const std::optional<std::string>& opponentUserName, int32_t opponentId,
                                       StartContext startContext, bool againstBot, Reply<GameGetResponse> callback);

    // ---- store, inventory and scratchers ----
    RequestPtr GetProducts(std::shared_ptr<const PlatformRecords::StorefrontVariablesRequest> request,
                           Reply<PlatformRecords::CommodityListAllResponse> callback);
    // The first item of each list of the listing record, then "version".
    // Needs a listing record.
    RequestPtr GetStore(const std::optional<std::string>& version, const PlatformRecords::StoreListRequest* request,
                        Reply<PlatformRecords::StoreResponseDto> callback);
    RequestPtr Purchase(std::shared_ptr<const PlatformRecords::PurchaseRequest> request,
                        Reply<PlatformRecords::PurchaseResponse> callback);
    RequestPtr PurchaseInternal(const std::optional<std::string>& storeListingName,
                                Reply<PlatformRecords::PurchaseResponse> callback);
    RequestPtr GetMyInventory(Reply<PlatformRecords::InventoryResponse> callback);
    RequestPtr GetScratchersManifest(Reply<PlatformRecords::ScratcherManifestResponse> callback);
    RequestPtr RedeemScratcher(const std::optional<std::string>& commodityKey,
                               Reply<PlatformRecords::RedeemScratcherResponse> callback);
    RequestPtr GetScratchersV2Types(Reply<GameRecords::ScratchersV2::ScratcherTypesResponse> callback);
    RequestPtr GetScratcherV2Type(const std::string& id, Reply<GameRecords::ScratchersV2::ScratcherTypeDto> callback);
    // "limit" and "before" (ISO 8601 with seven fraction digits) when given;
    // the map goes even when empty.
    RequestPtr GetMyScratchersV2(std::optional<int32_t> numResults, std::optional<PlatformRecords::DateTime> before,
                                 Reply<GameRecords::ScratchersV2::ScratchersResponse> callback);
    RequestPtr RedeemMyScratchersV2(RecordModel::List<std::string> ids, const std::optional<std::string>& context,
                                    Reply<GameRecords::ScratchersV2::ScratchersResponse> callback);
    RequestPtr RedeemMyScratcherV2(const std::string& id, const std::optional<std::string>& context,
                                   Reply<PlatformRecords::PrizeBoxes::PrizeBoxDto> callback);
    RequestPtr GetMyScratchersV2Legacy(Reply<GameRecords::ScratchersV2::LegacyScratcherCountResponse> callback);
    RequestPtr RedeemMyScratchersV2Legacy(int32_t numScratchers, Reply<PlatformRecords::PrizeBoxes::PrizeBoxDto> callback);
    // "ids" joined with ",". Needs a list.
    RequestPtr GetMyScratchersV2ByIds(const RecordModel::List<std::string>& ids,
                                      Reply<GameRecords::ScratchersV2::ScratchersResponse> callback);

    // ---- tree climb, wagering, rivalries and mazes ----
    RequestPtr GetTreeClimb(Reply<GameRecords::TreeClimb::TreeClimbResponse> callback);
    RequestPtr GetTreeClimbByKey(const std::string& treeClimbKey, Reply<GameRecords::TreeClimb::TreeClimbResponse> callback);
    RequestPtr GetAcknowledgedCurrentScore(const std::string& treeClimbKey,
                                           Reply<GameRecords::TreeClimb::TreeClimbAcknowledgeResponse> callback);
    RequestPtr StartTreeClimbGameFree(const std::string& treeClimbKey, Reply<GameGetResponse> callback);
    RequestPtr StartTreeClimbGamePaid(const std::string& treeClimbKey, Reply<GameGetResponse> callback);
    RequestPtr ClaimTreeClimbReward(const std::string& treeClimbKey, const std::string& rewardKey,
                                    Reply<GameRecords::TreeClimb::TreeClimbRewardResponse> callback);
    RequestPtr GetCompletedTreeClimbReward(const std::string& treeClimbKey,
                                           Reply<GameRecords::TreeClimb::TreeClimbRewardResponse> callback);
    // Development aid: a negative score leaves that score out.
    RequestPtr SetTreeClimbScoreAndAcknowledgedScore(const std::string& key, int32_t score, int32_t acknowledgedScore,
                                                     PlainResponseCallback callback);
    RequestPtr GetPvPWageringBuddies(const std::string& wageringTierKey,
                                     Reply<GameRecords::PvPWageringBuddiesListResponse> callback);
    // The entry key and cost go when a key is given or the cost is not 0;
    // the opponent's name and id when there is one.
    RequestPtr CreatePVPWageringGame(const std::optional<std::string>& wageringTierKey,
                                     const std::optional<std::string>& expectedEntryCommodityKey, int32_t cost,
                                     const GameRecords::PvPWageringBuddy* opponent, StartContext startContext,
                                     bool againstBot, Reply<GameGetResponse> callback);
    RequestPtr AcceptPvpWageringChallenge(const std::string& gameId, Reply<GameGetResponse> callback);
    RequestPtr GetRivalry(const std::string& rivalId, Reply<GameRecords::Rivalry::RivalUserDto> callback);
    RequestPtr GetRivalries(Reply<GameRecords::Rivalry::RivalsResponse> callback);
    RequestPtr GetMazes(Reply<GameRecords::Maze::MazeEventDetailsResponse> callback);
    // The maze operations name the maze in the route and as the query "id".
    RequestPtr GetMaze(const std::optional<std::string>& id, Reply<GameRecords::Maze::MazeEventResponse> callback);
    RequestPtr ExploreMaze(const std::optional<std::string>& id, int32_t x, int32_t y,
                           Reply<GameRecords::Maze::MazeEventResponse> callback);
    RequestPtr MazeReward(const std::optional<std::string>& id, const std::optional<std::string>& rewardId,
                          Reply<GameRecords::Maze::MazeEventResponse> callback);
    RequestPtr AcknowledgeCoins(const std::optional<std::string>& id,
                                Reply<GameRecords::Maze::MazeAcknowledgeResponse> callback);

    // The record's own fields (not its bases'), in declaration order, each
    // that holds a value: integers in decimal, a list of texts joined with
    // ",", anything else as its text through the engine's URL escape.
    template <class R>
    HeaderMapPtr ToQueryParams(const R& record);

    // The text of a value that ToQueryParams passes through the URL escape.
    static std::string DefaultText(const Duvevoze::Common::DateTime& value);
    // The round-trip form: "2018-03-05T14:07:09.5000000Z" for a UTC time,
    // the zone's offset ("+02:00") for a local one, nothing for neither.
    static std::string RoundTripText(const Duvevoze::Common::DateTime& value);

private:
    // A request whose route has values: FormatRoute fills them and the
    // template names the request in logs.
    template <class T>
    static RequestPtr Routed(std::string_view routeTemplate, std::vector<std::string> values,
                             Duvevoze::Common::HttpMethod method, Duvevoze::Client::Services::RequestPtr body,
                             Reply<T> callback, Duvevoze::Client::Services::NetworkRequestPriority priority,
                             HeaderMapPtr query = nullptr, bool obfuscated = false);
    static RequestPtr RoutedPlain(std::string_view routeTemplate, std::vector<std::string> values,
                                  Duvevoze::Common::HttpMethod method, Duvevoze::Client::Services::RequestPtr body,
                                  PlainResponseCallback callback,
                                  Duvevoze::Client::Services::NetworkRequestPriority priority,
                                  HeaderMapPtr query = nullptr, bool obfuscated = false);
    // The signed-in user's id; throws without one (`operation` names the caller).
    static int32_t SignedInUserId(const char* operation);
    static const std::string& TowerIdOf(const TowerInfoModel& tower);
    static const std::optional<std::string>& TowerGameIdOf(const TowerInfoModel& tower);

    template <class V>
    void AddQueryValue(Duvevoze::Client::Services::OrderedStringMap& map, std::string_view name, const V& value);

    std::string _singleThreadedBuilder;
};

// ---- templates ----

template <class T>
DiceNetworkRequestFactory::RequestPtr DiceNetworkRequestFactory::Routed(
    std::string_view routeTemplate, std::vector<std::string> values, Duvevoze::Common::HttpMethod method,
    Duvevoze::Client::Services::RequestPtr body, Reply<T> callback,
    Duvevoze::Client::Services::NetworkRequestPriority priority, HeaderMapPtr query, bool obfuscated) {
    auto request = CreateNetworkRequest<T>(Duvevoze::Client::Services::FormatRoute(routeTemplate, values), method,
                                           std::move(body), std::move(callback), priority, nullptr, std::move(query),
                                           obfuscated);
    if (!values.empty()) request->RouteTemplate = std::string(routeTemplate);
    return request;
}

template <class V>
void DiceNetworkRequestFactory::AddQueryValue(Duvevoze::Client::Services::OrderedStringMap& map,
                                              std::string_view name, const V& value) {
    using namespace RecordModel;
    if constexpr (IsOptional<V>::value) {
        if (value) AddQueryValue(map, name, *value);
    } else if constexpr (IsPtr<V>::value) {
        if (!value) return;
        using E = typename V::element_type;
        if constexpr (IsListOf<E>::value && std::is_same_v<typename E::value_type, std::string>) {
            _singleThreadedBuilder.clear();
            for (std::size_t i = 0; i < value->size(); ++i) {
                if (i) _singleThreadedBuilder += ',';
                _singleThreadedBuilder += (*value)[i];
            }
            map.Set(std::string(name), _singleThreadedBuilder);
        } else if constexpr (RecordType<E>) {
            map.Set(std::string(name), Engine::EscapeURL(value->GetRecordType().Name));
        } else {
            map.Set(std::string(name), Engine::EscapeURL(std::string(TypeNameOf<E>())));
        }
    } else if constexpr (std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t>) {
        map.Set(std::string(name), std::to_string(value));
    } else if constexpr (std::is_same_v<V, std::string>) {
        map.Set(std::string(name), Engine::EscapeURL(value));
    } else if constexpr (std::is_same_v<V, bool>) {
        map.Set(std::string(name), Engine::EscapeURL(value ? "True" : "False"));
    } else if constexpr (DiceEnum<V>) {
        map.Set(std::string(name), Engine::EscapeURL(EnumToString(value)));
    } else if constexpr (std::is_same_v<V, Duvevoze::Common::DateTime>) {
        map.Set(std::string(name), Engine::EscapeURL(DefaultText(value)));
    } else if constexpr (std::is_arithmetic_v<V>) {
        map.Set(std::string(name), Engine::EscapeURL(std::to_string(value)));
    } else {
        static_assert(sizeof(V) == 0, "no query text for this field type");
    }
}

template <class R>
HeaderMapPtr DiceNetworkRequestFactory::ToQueryParams(const R& record) {
    auto map = std::make_shared<Duvevoze::Client::Services::OrderedStringMap>();
    // The record's own fields only, in declaration order.
    RecordModel::ForEachInFieldList(RecordModel::OwnFields<R>(), [&](const auto& field) {
        using F = std::remove_cvref_t<decltype(field)>;
        if constexpr (F::IsProperty) {
            if (field.Has(RecordModel::FieldFlags::Computed) || !field.CanGet()) return;
        }
        AddQueryValue(*map, field.Name, field.Get(record));
    });
    return map;
}

}  // namespace Zidavo::Client::Modules::Networking
