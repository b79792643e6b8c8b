/*
 * Turns a suggestion record and a given time into the texts and flags of the front card, keeping
 * no state of its own. The rivalry functions build on one another: the first decides whether the
 * state is shown, the second counts the games left only if it is, and the third words that count.
 */
#include "social/suggested/SuggestedUserCardTexts.h"

#include "gameplay/support/LocalizedText.h"
#include "records/competition/RivalryRecords.h"
#include "services/features/FeatureService.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Common::DateTime;
using Duvevoze::Zidavo::Common::SuggestedUser;

std::string CardText(std::string_view key, std::string_view english) {
    return GetLocalizedString(key, english, "The suggested opponent's card");
}

}  // namespace

bool IsSuggestedUserOnline(const SuggestedUser& user, DateTime now) {
    // Strictly less than the limit: 9 minutes 59 seconds ago is online, exactly 10 minutes is not.
    return user.LastLoginDate && (now - *user.LastLoginDate).TotalMinutes() < SuggestedUserOnlineTimeMinutes;
}

std::string SuggestedUserLastSeenLabel(const SuggestedUser* user, DateTime now) {
    const std::string offline = CardText("Offline", "Offline");
    if (!user || !user->LastLoginDate) return offline;
    const auto since = now - *user->LastLoginDate;
    const int64_t days = since.Days();
    std::string ago;
    // The largest unit wins and smaller ones are dropped: 7 days 23 hours gives "7 Days Ago", 30
    // hours "1 Day Ago", 90 minutes "1 Hour Ago".
    if (days >= 8) return offline;
    if (days >= 2) ago = FormatShownText(CardText("#DaysAgo", "{0} Days Ago"), days);
    else if (days == 1) ago = CardText("OneDayAgo", "1 Day Ago");
    else if (since.Hours() >= 2) ago = FormatShownText(CardText("#HoursAgo", "{0} Hours Ago"), since.Hours());
    else if (since.Hours() == 1) ago = CardText("OneHourAgo", "1 Hour Ago");
    else ago = FormatShownText(CardText("#MinutesAgo", "{0} Minutes Ago"), since.Minutes());
    return FormatShownText(CardText("LastSeenSuggs", "Last Seen: {0}"), ago);
}

bool ShowFirstTimeRivalryState(const SuggestedUser* user) {
    if (!user || !user->Rivalry || user->Rivalry->Level != 0) return false;
    const auto& track = user->Rivalry->Track;
    if (!track || track->empty() || !track->front() || !track->front()->Completed) return false;
    return Duvevoze::Client::Services::FeatureService::Instance().HasFeature("Rivalries");
}

int NumberOfGamesLeftForFirstTimeRivalry(const SuggestedUser* user) {
    if (!ShowFirstTimeRivalryState(user)) return 0;
    int left = 0;
    // The test above has already established that the rivalry and its track exist. A null entry
    // counts as still to play: completed, null, open gives 2.
    for (const auto& game : *user->Rivalry->Track)
        if (!game || !game->Completed) ++left;
    return left;
}

std::string FirstTimeRivalryStateText(int gamesLeft) {
    // 0, the count while the state is hidden, also takes the singular.
    if (gamesLeft < 2)
        return FormatShownText(CardText("SwipeoMatchCardRivalryState", "Complete {0} game for a first time Rivalry Reward!"), gamesLeft);
    return FormatShownText(CardText("SwipeoMatchCardRivalryStatePlural", "Complete {0} games for a first time Rivalry Reward!"),
                           gamesLeft);
}

}  // namespace Zidavo::Client
