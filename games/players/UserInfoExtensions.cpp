/*
 * Hands a user record's presence to PlayerDtoExtensions, so that users and players get their
 * marker by the same rule.
 */
#include "games/players/UserInfoExtensions.h"

#include "games/players/PlayerDtoExtensions.h"
#include "records/social/PresenceRecords.h"

namespace Zidavo::Client {

std::string UserInfoExtensions::GetPresenceString(const Duvevoze::Common::UserInfo& user) {
    return PlayerDtoExtensions::GetPresenceString(user.Presence);
}

}  // namespace Zidavo::Client
