#pragma once
// One of the two players of a game, with that player's game state.

#include <cstdint>

#include "records/common/ForeignRecords.h"
#include "records/game/DoOverRecords.h"
#include "records/game/LastRollDto.h"
#include "records/game/Roll.h"
#include "records/model/Model.h"
#include "records/user/UserRecords.h"

namespace Duvevoze::Zidavo::Common {
class ClientGameState;  // records/gamestate/ClientGameState.h

struct PlayerDto : RecordOf<PlayerDto> {
    int32_t UserId = 0;
    Text Name;
    Text DisplayName;
    int32_t Score = 0;
    bool HasHiddenGame = false;
    int32_t GameBonusRollCount = 0;  // free bonus rolls left in this game
    Ptr<ClientGameState> State;
    std::optional<uint64_t> StateVersion;  // a turn sends it as decimal text, "0" when none
    Text PictureUrlSmall;
    Text PictureUrlMedium;
    Text PictureUrlLarge;
    Array<int32_t> RolledDice;           // the die values dealt in advance
    Array<Array<Ptr<Roll>>> Rolls;       // the current turn's rolls, five dice each
    Ptr<LastRollDto> LastRoll;
    int32_t Level = 0;
    Duvevoze::Common::PlayerType PlayerType{};
    Ptr<Duvevoze::Common::EquippedVanityItems> EquippedVanityItems;
    Ptr<RankedPlayRankModel> RankedPlayRank;
    Ptr<DoOverStatusModel> DoOverStatus;
    Ptr<Duvevoze::Common::Presence::PresenceDto> Presence;
    Ptr<Duvevoze::Common::UserPicture> UserPicture;

    static constexpr auto Fields() {
        return std::tuple{
            DICE_FIELD(UserId, 1), DICE_FIELD(Name, 2), DICE_FIELD(DisplayName, 3), DICE_FIELD(Score, 4),
            DICE_FIELD(HasHiddenGame, 5), DICE_FIELD(GameBonusRollCount, 6), DICE_FIELD(State, 7),
            DICE_FIELD(StateVersion, 8), DICE_FIELD(PictureUrlSmall, 9), DICE_FIELD(PictureUrlMedium, 10),
            DICE_FIELD(PictureUrlLarge, 11), DICE_FIELD(RolledDice, 12), DICE_FIELD(Rolls, 0),
            DICE_FIELD(LastRoll, 14), DICE_FIELD(Level, 15), DICE_FIELD(PlayerType, 16),
            DICE_FIELD(EquippedVanityItems, 17), DICE_FIELD(RankedPlayRank, 18), DICE_FIELD(DoOverStatus, 19),
            DICE_FIELD(Presence, 20), DICE_FIELD(UserPicture, 21),
        };
    }
};

}  // namespace Duvevoze::Zidavo::Common
