#pragma once
// What the screens read of another user's public record (leaderboard rows).
#include <string>

#include "records/user/UserRecords.h"

namespace Zidavo::Client {

struct UserInfoExtensions {
    // The inline presence sprite put before the user's name, while the
    // feature "presence" is on and the record has a presence; else "".
    static std::string GetPresenceString(const Duvevoze::Common::UserInfo& user);
};

}  // namespace Zidavo::Client
