#pragma once
// Turns the platform's different user records into the game's player record,
// so that avatar and player views take one shape. Each conversion returns a
// new PlayerDto with only the listed fields filled; a missing source is an
// ArgumentNullException.

#include "records/game/GameReplies.h"
#include "records/game/PlayerDto.h"
#include "records/model/Model.h"
#include "records/user/UserRecords.h"

namespace Duvevoze::Zidavo::Common {
struct SuggestedUser;
struct PvPWageringBuddy;
}  // namespace Duvevoze::Zidavo::Common

class DataTransferObjectShims {
public:
    using PlayerDto = Duvevoze::Zidavo::Common::PlayerDto;

    // Level from StarLevel; pictures from UserPicture (all none without one).
    static RecordModel::Ptr<PlayerDto> UserInfoToPlayerDto(const Duvevoze::Common::UserInfo* userInfo);
    // The summary's opponent; Level and equipped items from the opponent's
    // player summary (Player1 when its UserId is the opponent's, else Player2).
    // The large picture is the medium one (a summary has no large opponent
    // picture). A summary without the player summaries it needs is refused
    // with RecordConversionError.
    static RecordModel::Ptr<PlayerDto> GameInfoOpponentToPlayerDto(const Duvevoze::Zidavo::Common::GameInfoDto* gameData);
    // The device user (a DeviceUserDto, or any user record): Level from the
    // registered IPlayerLevelSource when present, else 1; no equipped items.
    static RecordModel::Ptr<PlayerDto> DeviceUserInfoToPlayerDto(const Duvevoze::Common::UserDto* deviceUser);
    static RecordModel::Ptr<PlayerDto> SuggestedUserToPlayerDto(const Duvevoze::Zidavo::Common::SuggestedUser* suggestedUser);
    static RecordModel::Ptr<PlayerDto> PvpWageringBuddyToPlayerDto(const Duvevoze::Zidavo::Common::PvPWageringBuddy* buddy);
};
