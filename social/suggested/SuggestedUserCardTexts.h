#pragma once
// What the suggestions deck says of the opponent on its front card, from the
// suggestion and the approximate server time: whether they are online (signed
// in less than ten minutes ago), when they were last seen ("Last Seen: 3 Days
// Ago", "Offline" after a week or without a date), and the first-time
// rivalry's state (shown with the feature "Rivalries" while the rivalry is at
// level 0 and its first game is completed: the games still to play).
//
//   if (!IsSuggestedUserOnline(user, now)) label = SuggestedUserLastSeenLabel(&user, now);
#include <string>

#include "core/values/DateTime.h"
#include "records/social/SuggestedUserRecords.h"

namespace Zidavo::Client {

inline constexpr int SuggestedUserOnlineTimeMinutes = 10;

bool IsSuggestedUserOnline(const Duvevoze::Zidavo::Common::SuggestedUser& user, Duvevoze::Common::DateTime now);
// "Offline" without a user or a last sign-in date.
std::string SuggestedUserLastSeenLabel(const Duvevoze::Zidavo::Common::SuggestedUser* user, Duvevoze::Common::DateTime now);

bool ShowFirstTimeRivalryState(const Duvevoze::Zidavo::Common::SuggestedUser* user);
// 0 unless the state is shown; else the track's games not yet completed.
int NumberOfGamesLeftForFirstTimeRivalry(const Duvevoze::Zidavo::Common::SuggestedUser* user);
// "Complete 1 game for a first time Rivalry Reward!", the plural from 2 on.
std::string FirstTimeRivalryStateText(int gamesLeft);

}  // namespace Zidavo::Client
