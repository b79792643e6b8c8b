#pragma once
// Player records built from user records, and a player's presence text.
#include <string>

#include "records/game/GameReplies.h"
#include "records/game/GameSideRecords.h"
#include "records/game/PlayerDto.h"
#include "records/social/PresenceRecords.h"
#include "records/user/UserRecords.h"

namespace Zidavo::Client {

struct PlayerDtoExtensions {
    using PlayerDto = Duvevoze::Zidavo::Common::PlayerDto;

    // A new player with the user's id, names, vanity items, level, player
    // type and picture addresses (none without a picture record); every
    // other field at its default.
    static RecordModel::Ptr<PlayerDto> FromUserInfo(const Duvevoze::Common::UserInfo& user);
    static RecordModel::Ptr<PlayerDto> FromDiceUserInfo(const Duvevoze::Zidavo::Common::DiceUserInfo& user);

    // The inline presence sprite put before a player's name, while the
    // feature "presence" is on and the record has a presence; else "".
    static std::string GetPresenceString(const PlayerDto& dto);
    static std::string GetPresenceString(const Duvevoze::Zidavo::Common::PlayerInfoDto& dto);
    // The same for a presence record of any other kind of record (buddies, friends).
    static std::string GetPresenceString(const RecordModel::Ptr<Duvevoze::Common::Presence::PresenceDto>& presence);
    // <sprite name="PresenceYellow"> and <sprite name="PresenceGreen">; "" for the other statuses.
    static std::string GetPresenceSprite(Duvevoze::Common::Presence::PresenceStatus status);
};

}  // namespace Zidavo::Client
