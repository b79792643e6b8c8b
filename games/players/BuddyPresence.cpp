/*
 * Reads the presence of a buddy or friend record and leaves the text to PlayerDtoExtensions, so
 * both kinds follow the rule for players.
 */
#include "games/players/BuddyPresence.h"

#include "games/players/PlayerDtoExtensions.h"

namespace Zidavo::Client {

std::string BuddyListItemExtensions::GetPresenceString(const Duvevoze::Common::BuddyListItem& item)
{
    return PlayerDtoExtensions::GetPresenceString(item.Presence);
}

std::string FriendDtoExtensions::GetPresenceString(const Duvevoze::Common::FriendDto& friendDto)
{
    return PlayerDtoExtensions::GetPresenceString(friendDto.Presence);
}

}  // namespace Zidavo::Client
