#pragma once
// The presence marker put before a buddy's or a social-network friend's name
// in the lists that show them (the rematch list's rows): the inline presence
// sprite while the feature "presence" is on and the record has a presence
// whose status has a marker; else the empty text.
#include <string>

#include "records/social/FriendRecords.h"

namespace Zidavo::Client {

struct BuddyListItemExtensions {
    static std::string GetPresenceString(const Duvevoze::Common::BuddyListItem& item);
};

struct FriendDtoExtensions {
    static std::string GetPresenceString(const Duvevoze::Common::FriendDto& friendDto);
};

}  // namespace Zidavo::Client
