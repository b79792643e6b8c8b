#pragma once
// Every record and enumeration of games, players, turns, game creation, game
// replies, chat messages, do-overs, end-of-game rewards, towers, PvE games,
// aid and the other game-side records.

#include "records/aid/AidRecords.h"
#include "records/game/DoOverRecords.h"
#include "records/game/EndGameRewards.h"
#include "records/game/GameCreateRequests.h"
#include "records/game/GameDto.h"
#include "records/game/GameEnums.h"
#include "records/game/GameReplies.h"
#include "records/game/GameSideRecords.h"
#include "records/game/LastRollDto.h"
#include "records/game/MessageRecords.h"
#include "records/game/PlayerDto.h"
#include "records/game/Roll.h"
#include "records/game/RollCategory.h"
#include "records/game/TurnRecords.h"
#include "records/model/TypeList.h"
#include "records/pve/PvERecords.h"
#include "records/tower/TowerGameModels.h"

namespace Duvevoze::Zidavo::Common {

using GameRecordTypes = RecordModel::TypeList<
    // Games and players
    GameDto, PlayerDto, LastRollDto, Roll,
    // Summaries and replies
    GameInfoDto, PlayerInfoDto, GameListResponse, GameGetResponse,
    // Turns and roll statistics
    TurnCreateRequest, Turn, TurnState, UserTurnInfoDto, RollCategoryWithPoints, RollCategoriesDocument,
    RollCategoryStat,
    // Game creation
    DiceCreateGameRequestBase, DiceCreateRandomGameRequest, DiceCreatePhantomGameRequest,
    DiceCreateTournamentGameRequest, DiceCreateSitAndGoGameRequest, DiceCreateRankedGameRequest,
    DiceGameCreateRequest, AutoplayRequest,
    // Tower games and their actions
    GameModel, GamePlayerModel, GameChallengerModel, TurnModel, ClientGameStateModel, EquippedVanityItemsModel,
    GameStateModel, GameResponse, FinalizeGameResponse, MutateGameResponse, MutateGameRequest, RewindGameRequest,
    FinalizeGameRequest, PayAheadRequest, ResetExpirationRequest, PlayTurnRequest, PlayTurnResponse,
    // Do-overs
    DoOverStatusModel, DoOverRequest, DoOverMutateGameRequest, DoOverConfig, DoOverCost, DoOverState,
    // PvE games
    PvEGameModel, PvEOpponentModel, PvEPlayerModel, PvEGameStateModel, PvEGameResponse, PvEMutateGameResponse,
    PvEPlayTurnResponse, PvETurnState,
    // Chat messages
    MessageDto, MessageCreateRequest, MessageConversationRequest, MessagesUpdateRequest, MessageDtosResponse,
    Messaging::UnreadMessageSummaryDto, DiceMessageDto,
    // Aid
    BaseAidInboxEntry, AidInboxEntry, InvitableAidInboxEntry, AidInboxResponse, AidRequestCreatedRequest,
    FacebookClientRequest, FacebookClientRequestsResponse, AcceptAidRequest, AcceptAidResult, AcceptAidResults,
    AidSentResponse, AidSuggestionsResponse,
    // End-of-game rewards
    BaseEndGameRewardDto, EndGameRewardSummaryDto, EndGameRewardsDto,
    // Push, leaderboards, buddies and the rest
    RemoteNotificationEvent, DiceUserInfo, LeaderboardDiceUserInfoEntry, SimpleDiceUserInfoLeaderboardResponse,
    BuddiesLeaderboardDiceUserInfoResponse, DiceBuddyListItemsResponse, GetRivalsResponse,
    DiceEquipVanityItemRequest, UserSetProgressDto, GetSettingsResponse, RecurringSettingModel>;

using GameEnumTypes = RecordModel::TypeList<
    Duvevoze::Common::GameStatus, Duvevoze::Common::GameOutcome, Duvevoze::Common::GameMode,
    Duvevoze::Common::PhantomUserType, Duvevoze::Common::StartContext, RollCategory, PvEGameStatus, AvatarSize,
    FacebookRequestType, PushMessageType, TutorialType>;

}  // namespace Duvevoze::Zidavo::Common
