// What the suggestions deck says of its front opponent: online or last seen,
// and the first-time rivalry's state.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "records/competition/RivalryRecords.h"
#include "services/features/FeatureService.h"
#include "social/suggested/SuggestedUserCardTexts.h"

namespace {

using Duvevoze::Common::DateTime;
using Duvevoze::Common::TimeSpan;
using Duvevoze::Zidavo::Common::SuggestedUser;

// Fixed present handed to the functions under test, so the labels below do not depend on the
// machine's clock.
const DateTime Now(2026, 12, 29, 12, 0, 0, 0, Duvevoze::Common::DateTimeKind::Utc);

// Online means a last login under ten minutes ago: 9 minutes passes, 10 does not. The label does
// not depend on that and rounds down to its largest whole unit, so 65 minutes reads 1 hour, 30
// hours 1 day, and 7 days 23 hours still 7 days. From 8 days on it is "Offline".
TEST(SuggestedUserCard, OnlineAndLastSeen) {
    struct Case {
        TimeSpan ago;
        bool online;
        const char* label;
    };
    const Case cases[] = {
        {TimeSpan::FromMinutes(9), true, "Last Seen: 9 Minutes Ago"},
        {TimeSpan::FromMinutes(10), false, "Last Seen: 10 Minutes Ago"},
        {TimeSpan::FromMinutes(65), false, "Last Seen: 1 Hour Ago"},
        {TimeSpan::FromHours(5), false, "Last Seen: 5 Hours Ago"},
        {TimeSpan::FromHours(30), false, "Last Seen: 1 Day Ago"},
        {TimeSpan::FromDays(3), false, "Last Seen: 3 Days Ago"},
        {TimeSpan::FromDays(7) + TimeSpan::FromHours(23), false, "Last Seen: 7 Days Ago"},
        {TimeSpan::FromDays(8), false, "Offline"},
    };
    for (const Case& c : cases) {
        SuggestedUser user;
        // The age is turned into a login date, the one field both functions are given to work from
        // here.
        user.LastLoginDate = Now - c.ago;
        EXPECT_EQ(Zidavo::Client::IsSuggestedUserOnline(user, Now), c.online) << c.label;
        EXPECT_EQ(Zidavo::Client::SuggestedUserLastSeenLabel(&user, Now), c.label);
    }
    // A user with no login date reads like one long gone, and a null user gets the same label. The
    // online check takes a reference, so it has no null case.
    SuggestedUser undated;
    EXPECT_FALSE(Zidavo::Client::IsSuggestedUserOnline(undated, Now));
    EXPECT_EQ(Zidavo::Client::SuggestedUserLastSeenLabel(&undated, Now), "Offline");
    EXPECT_EQ(Zidavo::Client::SuggestedUserLastSeenLabel(nullptr, Now), "Offline");
}

// The state needs the feature, a completed first game and level 0. The checks without the feature
// come first, because the reply further down switches it on in the shared service instance.
TEST(SuggestedUserCard, TheFirstTimeRivalryState) {
    using Duvevoze::Zidavo::Common::Rivalry::RivalryDto;
    using Duvevoze::Zidavo::Common::Rivalry::RivalryTrackDto;
    SuggestedUser user;
    user.Rivalry = std::make_shared<RivalryDto>();
    user.Rivalry->Track = RecordModel::MakeList<std::shared_ptr<RivalryTrackDto>>();
    // One game done and two open: the completed one stands first because the state depends on the
    // front of the track, and the two open ones are what the count must return.
    for (bool completed : {true, false, false}) {
        auto game = std::make_shared<RivalryTrackDto>();
        game->Completed = completed;
        user.Rivalry->Track->push_back(game);
    }
    // Without the feature: not shown, no games counted.
    EXPECT_FALSE(Zidavo::Client::ShowFirstTimeRivalryState(&user));
    EXPECT_EQ(Zidavo::Client::NumberOfGamesLeftForFirstTimeRivalry(&user), 0);
    // The manifest names the feature just as a server reply would; from here the same user gives
    // different answers.
    Duvevoze::Client::Services::FeatureService::Instance().HandleRefreshReply(
        Duvevoze::Client::Services::FeatureService::Manifest{"Rivalries"});
    EXPECT_TRUE(Zidavo::Client::ShowFirstTimeRivalryState(&user));
    // Three games less the completed one leaves 2.
    EXPECT_EQ(Zidavo::Client::NumberOfGamesLeftForFirstTimeRivalry(&user), 2);
    EXPECT_EQ(Zidavo::Client::FirstTimeRivalryStateText(2), "Complete 2 games for a first time Rivalry Reward!");
    // One game left takes the singular "game".
    EXPECT_EQ(Zidavo::Client::FirstTimeRivalryStateText(1), "Complete 1 game for a first time Rivalry Reward!");
    // A first game not completed, or a rivalry past level 0: not shown.
    user.Rivalry->Track->front()->Completed = false;
    EXPECT_FALSE(Zidavo::Client::ShowFirstTimeRivalryState(&user));
    // Put back to completed, so that the level is the sole reason for the next refusal.
    user.Rivalry->Track->front()->Completed = true;
    user.Rivalry->Level = 1;
    EXPECT_FALSE(Zidavo::Client::ShowFirstTimeRivalryState(&user));
    EXPECT_FALSE(Zidavo::Client::ShowFirstTimeRivalryState(nullptr));
}

}  // namespace
