#pragma once
// The full game between two players, as a game reply carries it (and as the
// client builds it for games that exist only on the device).

#include <cstdint>

#include "records/common/ForeignRecords.h"
#include "records/game/GameEnums.h"
#include "records/game/LastRollDto.h"
#include "records/game/PlayerDto.h"
#include "records/model/Model.h"

namespace Duvevoze::Zidavo::Common {

struct GameDto : RecordOf<GameDto> {
    Text GameId;  // a game that exists only on the device has an id beginning with "-"
    DateTime CreatedDate;
    std::optional<DateTime> GameOverDate;
    int32_t CurrentPlayerId = 0;
    std::optional<int32_t> WinningPlayerId;
    std::optional<int32_t> ResigningPlayerId;
    Duvevoze::Common::GameStatus Status{};
    Text LastMove;
    std::optional<DateTime> LastMoveDate;
    Ptr<LastRollDto> LastRoll;
    Ptr<PlayerDto> Player1;  // the player who created the game
    Ptr<PlayerDto> Player2;
    bool IsGameAccepted = false;
    std::optional<DateTime> AcceptedDate;
    bool IsRandom = false;
    uint64_t Version = 0;
    Duvevoze::Common::StartContext StartContext{};
    Duvevoze::Common::GameMode GameMode{};
    Text TournamentId;
    std::optional<Duvevoze::Common::TournamentType> TournamentType;
    std::optional<DateTime> Expiration;
    Text TournamentEntryCommodityKey;
    Decimal TournamentPricePaid;
    std::optional<int32_t> SitAndGoTierId;
    Text SitAndGoRoomId;
    std::optional<Duvevoze::Common::PhantomUserType> PhantomUserType;
    Text PhantomUserId;
    bool IsRanked = false;
    Ptr<RankedPlayAnteRewardData> PlayerCreatedRankedPlayAnteRewards;
    Ptr<RankedPlayAnteRewardData> Player2RankedPlayAnteRewards;
    std::optional<int32_t> TurnTimeLimitMinutes;  // deadline: TimeLimitLastTurnDate plus this, on the server clock
    std::optional<DateTime> TimeLimitLastTurnDate;
    Ptr<GiftingGame::GiftRewardDto> Player1Gift;
    Ptr<GiftingGame::GiftRewardDto> Player2Gift;
    Ptr<PvPWageringTierDto> PvPWageringTier;
    Text PvPWageringCounterChallengeForGameId;
    Text TreeClimbKey;
    Duvevoze::Common::GameOutcome Outcome{};

    // The opponent is a phantom user: a type and a non-empty id.
    bool IsPhantom() const { return PhantomUserType.has_value() && PhantomUserId && !PhantomUserId->empty(); }
    // The gift of the player whose turn it is is present. Needs Player1:
    // without it the question cannot be answered (RecordConversionError).
    bool IsGiftingGame() const;
    // TreeClimbKey is present (an empty key counts).
    bool IsTreeClimb() const { return TreeClimbKey.has_value(); }

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(GameId, 1), DICE_FIELD(CreatedDate, 2), DICE_FIELD(GameOverDate, 3),
            DICE_FIELD(CurrentPlayerId, 4), DICE_FIELD(WinningPlayerId, 5), DICE_FIELD(ResigningPlayerId, 6),
            DICE_FIELD(Status, 7), DICE_FIELD(LastMove, 8), DICE_FIELD(LastMoveDate, 9), DICE_FIELD(LastRoll, 10),
            DICE_FIELD(Player1, 11), DICE_FIELD(Player2, 12), DICE_FIELD(IsGameAccepted, 13),
            DICE_FIELD(AcceptedDate, 14), DICE_FIELD(IsRandom, 15), DICE_FIELD(Version, 16),
            DICE_FIELD(StartContext, 17), DICE_FIELD(GameMode, 18), DICE_FIELD(TournamentId, 19),
            DICE_FIELD(TournamentType, 20), DICE_FIELD(Expiration, 21), DICE_FIELD(TournamentEntryCommodityKey, 22),
            DICE_FIELD(TournamentPricePaid, 23), DICE_FIELD(SitAndGoTierId, 24), DICE_FIELD(SitAndGoRoomId, 25),
            DICE_FIELD(PhantomUserType, 26), DICE_FIELD(PhantomUserId, 27), DICE_FIELD(IsRanked, 28),
            DICE_FIELD(PlayerCreatedRankedPlayAnteRewards, 29), DICE_FIELD(Player2RankedPlayAnteRewards, 30),
            DICE_FIELD(TurnTimeLimitMinutes, 31), DICE_FIELD(TimeLimitLastTurnDate, 32),
            DICE_FIELD(Player1Gift, 35), DICE_FIELD(Player2Gift, 36), DICE_FIELD(PvPWageringTier, 37),
            DICE_FIELD(PvPWageringCounterChallengeForGameId, 38), DICE_FIELD(TreeClimbKey, 39),
            DICE_FIELD(Outcome, 40),
        };
    }
};

}  // namespace Duvevoze::Zidavo::Common
