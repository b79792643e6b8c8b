#pragma once
// The games list's summary of a game (with each player reduced to a summary),
// the games-list reply, and the server's reply about one game.

#include <cstdint>
#include <string>
#include <string_view>

#include "records/common/ForeignRecords.h"
#include "records/game/EndGameRewards.h"
#include "records/game/GameDto.h"
#include "records/game/MessageRecords.h"
#include "records/model/Model.h"

namespace Duvevoze::Zidavo::Common {

struct PlayerInfoDto : RecordOf<PlayerInfoDto> {
    int32_t UserId = 0;
    Text Name;
    Text DisplayName;
    int32_t Score = 0;
    Text PictureUrlSmall;
    Text PictureUrlMedium;
    Text PictureUrlLarge;
    Text Skin;  // carried as received
    int32_t Level = 0;
    Ptr<Duvevoze::Common::EquippedVanityItems> EquippedVanityItems;
    Ptr<RankedPlayRankModel> RankedPlayRank;
    Ptr<LastRollDto> LastRoll;
    int32_t TurnCount = 0;  // set by the games list from the player's state
    Ptr<Duvevoze::Common::Presence::PresenceDto> Presence;
    Ptr<Duvevoze::Common::UserPicture> UserPicture;

    PlayerInfoDto() = default;
    // The summary of a player (sharing its nested records); Skin and TurnCount
    // stay empty. No player: ArgumentNullException naming "player".
    explicit PlayerInfoDto(const PlayerDto* player);

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(UserId, 1), DICE_FIELD(Name, 2), DICE_FIELD(DisplayName, 3), DICE_FIELD(Score, 4),
            DICE_FIELD(PictureUrlSmall, 5), DICE_FIELD(PictureUrlMedium, 6), DICE_FIELD(PictureUrlLarge, 7),
            DICE_FIELD(Skin, 8), DICE_FIELD(Level, 9), DICE_FIELD(EquippedVanityItems, 10),
            DICE_FIELD(RankedPlayRank, 11), DICE_FIELD(LastRoll, 12), DICE_FIELD(TurnCount, 13),
            DICE_FIELD(Presence, 14), DICE_FIELD(UserPicture, 15),
        };
    }
};

// One game as the games list shows it; the opponent is the player who is not
// the device's user.
struct GameInfoDto : RecordOf<GameInfoDto> {
    Text GameId;
    DateTime CreatedDate;
    int32_t OpponentUserId = 0;
    Text OpponentName;
    Text OpponentDisplayName;
    bool IsYourTurn = false;
    Ptr<PlayerInfoDto> Player1;
    Ptr<PlayerInfoDto> Player2;
    Text OpponentPictureUrlSmall;
    Text OpponentPictureUrlMedium;
    Duvevoze::Common::StartContext StartContext{};
    std::optional<DateTime> LastMoveDate;
    Text LastMove;
    Ptr<LastRollDto> LastRoll;
    int32_t UsersTurn = 0;  // carried as received; the client reads IsYourTurn
    int32_t UnreadMessageCount = 0;
    uint64_t Version = 0;
    Duvevoze::Common::GameStatus Status{};
    std::optional<int32_t> SeasonProgress;
    std::optional<int32_t> WinningPlayerId;
    std::optional<int32_t> ResigningPlayerId;
    std::optional<DateTime> GameOverDate;
    Text TournamentId;
    std::optional<Duvevoze::Common::TournamentType> TournamentType;
    std::optional<DateTime> Expiration;
    std::optional<int32_t> SitAndGoTierId;
    Text SitAndGoRoomId;
    std::optional<Duvevoze::Common::PhantomUserType> PhantomUserType;
    Text PhantomUserId;
    bool IsRanked = false;
    Ptr<RankedPlayAnteRewardData> PlayerCreatedRankedPlayAnteRewards;
    Ptr<RankedPlayAnteRewardData> Player2RankedPlayAnteRewards;
    std::optional<int32_t> TurnTimeLimitMinutes;
    std::optional<DateTime> TimeLimitLastTurnDate;
    Ptr<Duvevoze::Common::EndGameRewardContext> EndGameRewardContext;
    Map<std::string, List<Ptr<Duvevoze::Common::RewardModel>>> CommunityEventsPvPRewards;
    Ptr<PvPWageringTierDto> PvPWageringTier;
    Ptr<GiftingGame::GiftRewardDto> Player1Gift;
    Ptr<GiftingGame::GiftRewardDto> Player2Gift;
    Text TreeClimbKey;
    Duvevoze::Common::GameOutcome Outcome{};
    bool IsRandom = false;
    Ptr<Duvevoze::Zidavo::Common::Rivalry::RivalryDto> Rivalry;

    // The device's summaries: the root list of GameInfoDto, in local storage.
    static constexpr std::string_view SummariesFileName = "GameSummaries-v3.dat";

    GameInfoDto() = default;
    // The summary of a game: copies the game's own fields listed for summaries
    // and sums up each present player, sharing nested records; everything else
    // (creation date, tournament, opponent, turn) is left for the games list.
    // No game: ArgumentNullException naming "game".
    explicit GameInfoDto(const GameDto* game);

    bool IsPhantom() const { return PhantomUserType.has_value() && PhantomUserId && !PhantomUserId->empty(); }
    // Either gift is present (the game's own flag looks only at the current player's).
    bool IsGiftingGame() const { return Player1Gift != nullptr || Player2Gift != nullptr; }
    bool IsTreeClimb() const { return TreeClimbKey.has_value(); }
    // False while the game is requested, playing or searching; true for every
    // other status, unnamed values included.
    bool IsGameOver() const;

    // "[GameInfoDto Status={0} OpponentName={1} IsYourTurn={2} LastMove={3} LastRoll={4}]"
    std::string ToString() const;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(GameId, 1), DICE_FIELD(CreatedDate, 2), DICE_FIELD(OpponentUserId, 3),
            DICE_FIELD(OpponentName, 4), DICE_FIELD(OpponentDisplayName, 5), DICE_FIELD(IsYourTurn, 6),
            DICE_FIELD(Player1, 7), DICE_FIELD(Player2, 8), DICE_FIELD(OpponentPictureUrlSmall, 9),
            DICE_FIELD(OpponentPictureUrlMedium, 10), DICE_FIELD(StartContext, 11), DICE_FIELD(LastMoveDate, 12),
            DICE_FIELD(LastMove, 13), DICE_FIELD(LastRoll, 14), DICE_FIELD(UsersTurn, 15),
            DICE_FIELD(UnreadMessageCount, 16), DICE_FIELD(Version, 17), DICE_FIELD(Status, 18),
            DICE_FIELD(SeasonProgress, 19), DICE_FIELD(WinningPlayerId, 20), DICE_FIELD(ResigningPlayerId, 21),
            DICE_FIELD(GameOverDate, 22), DICE_FIELD(TournamentId, 23), DICE_FIELD(TournamentType, 24),
            DICE_FIELD(Expiration, 25), DICE_FIELD(SitAndGoTierId, 26), DICE_FIELD(SitAndGoRoomId, 27),
            DICE_FIELD(PhantomUserType, 28), DICE_FIELD(PhantomUserId, 29), DICE_FIELD(IsRanked, 30),
            DICE_FIELD(PlayerCreatedRankedPlayAnteRewards, 31), DICE_FIELD(Player2RankedPlayAnteRewards, 32),
            DICE_FIELD(TurnTimeLimitMinutes, 33), DICE_FIELD(TimeLimitLastTurnDate, 34),
            DICE_FIELD(EndGameRewardContext, 35), DICE_FIELD(CommunityEventsPvPRewards, 36),
            DICE_FIELD(PvPWageringTier, 39), DICE_FIELD(Player1Gift, 40), DICE_FIELD(Player2Gift, 41),
            DICE_FIELD(TreeClimbKey, 42), DICE_FIELD(Outcome, 43), DICE_FIELD(IsRandom, 44), DICE_FIELD(Rivalry, 45),
        };
    }
};

// The reply to the games-list request.
struct GameListResponse : RecordOf<GameListResponse> {
    List<Ptr<GameInfoDto>> ShowGames = RecordModel::MakeList<Ptr<GameInfoDto>>();  // add or update
    List<Ptr<GameInfoDto>> HideGames = RecordModel::MakeList<Ptr<GameInfoDto>>();  // remove, by GameId

    // "[GamesListResponse ShowGames={0} HideGames={1}]" with the counts (0 for an absent list).
    std::string ToString() const;

    static constexpr auto Fields() { return std::tuple{DICE_FIELD(ShowGames, 1), DICE_FIELD(HideGames, 2)}; }
};

// The server's reply about one game (fetch, creation, turn and the other actions).
struct GameGetResponse : RecordOf<GameGetResponse> {
    Ptr<GameDto> Game;
    List<Ptr<MessageDto>> Messages;
    int32_t GlobalBonusRollCount = 0;  // carried as received
    int32_t BonusRollCount = 0;        // carried as received
    int32_t MessageCount = 0;
    std::optional<int32_t> ProjectedScore;
    Text Prompt;
    List<Ptr<Duvevoze::Common::AchievementWithProgress>> CompletedAchievements;
    std::optional<int32_t> SeasonProgress;
    Text SitAndGoNextEntryCommodityKey;
    std::optional<int32_t> SitAndGoNextEntryCommodityQuantity;
    Map<std::string, List<Ptr<Duvevoze::Common::RewardModel>>> CommunityEventsPvPRewards;
    Array<Ptr<Duvevoze::Common::IncentiveModel>> Incentives;
    Ptr<DicePvPStatisticsDocument> PvpStatistics;
    Ptr<Duvevoze::Common::EndGameRewardContext> EndGameRewardContext;
    Ptr<EndGameRewardsDto> EndGameRewards;
    Ptr<Duvevoze::Zidavo::Common::Rivalry::RivalryDto> Rivalry;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(Game, 1), DICE_FIELD(Messages, 2), DICE_FIELD(GlobalBonusRollCount, 3),
            DICE_FIELD(BonusRollCount, 4), DICE_FIELD(MessageCount, 5), DICE_FIELD(ProjectedScore, 6),
            DICE_FIELD(Prompt, 7), DICE_FIELD(CompletedAchievements, 8), DICE_FIELD(SeasonProgress, 9),
            DICE_FIELD(SitAndGoNextEntryCommodityKey, 10), DICE_FIELD(SitAndGoNextEntryCommodityQuantity, 11),
            DICE_FIELD(CommunityEventsPvPRewards, 12), DICE_FIELD(Incentives, 13), DICE_FIELD(PvpStatistics, 14),
            DICE_FIELD(EndGameRewardContext, 15), DICE_FIELD(EndGameRewards, 17), DICE_FIELD(Rivalry, 18),
        };
    }
};

}  // namespace Duvevoze::Zidavo::Common
