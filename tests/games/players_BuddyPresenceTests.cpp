// The presence marker before a buddy's and a social-network friend's name,
// and before the opponent's name in the games list.
#include <gtest/gtest.h>

#include "core/config/AppConfig.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "games/GameInfoExtensions.h"
#include "games/players/BuddyPresence.h"
#include "records/social/PresenceRecords.h"
#include "services/features/FeatureService.h"
#include "tests/support/QuietWorld.h"

namespace GamesTest {
namespace {

using Duvevoze::Client::Services::FeatureService;
using Duvevoze::Common::Presence::PresenceDto;
using Duvevoze::Common::Presence::PresenceStatus;
using Zidavo::Client::BuddyListItemExtensions;
using Zidavo::Client::FriendDtoExtensions;

// Each call makes a new record. The first test assigns one result to the buddy and the friend
// together, so both read the same object.
std::shared_ptr<PresenceDto> PresenceWith(PresenceStatus status)
{
    auto presence = std::make_shared<PresenceDto>();
    presence->Status = status;
    return presence;
}

TEST(BuddyPresence, TheMarkerFollowsTheFeatureAndTheRecordsStatus)
{
    Duvevoze::Common::BuddyListItem buddy;
    Duvevoze::Common::FriendDto friendDto;
    buddy.Presence = friendDto.Presence = PresenceWith(PresenceStatus::Green);
    // The manifest is not empty but names another feature, which shows that presence needs its own
    // entry.
    FeatureService::Instance().HandleRefreshReply(FeatureService::Manifest{"Maze"});
    EXPECT_EQ(BuddyListItemExtensions::GetPresenceString(buddy), "") << "the feature off: no marker, whatever the record holds";
    EXPECT_EQ(FriendDtoExtensions::GetPresenceString(friendDto), "");

    FeatureService::Instance().HandleRefreshReply(FeatureService::Manifest{"presence"});
    struct Case {
        PresenceStatus status;
        const char* marker;
    };
    // Only Green and Yellow have a marker. The status given as the bare number 9 must come out as
    // an empty string like None and Unknown.
    for (const Case c : {Case{PresenceStatus::Green, "<sprite name=\"PresenceGreen\">"},
                         Case{PresenceStatus::Yellow, "<sprite name=\"PresenceYellow\">"}, Case{PresenceStatus::None, ""},
                         Case{PresenceStatus::Unknown, ""}, Case{static_cast<PresenceStatus>(9), ""}}) {
        buddy.Presence = friendDto.Presence = PresenceWith(c.status);
        EXPECT_EQ(BuddyListItemExtensions::GetPresenceString(buddy), c.marker) << static_cast<int>(c.status);
        EXPECT_EQ(FriendDtoExtensions::GetPresenceString(friendDto), c.marker) << static_cast<int>(c.status);
    }
    // The feature is still on here, so the empty result comes from the null presence and not from
    // the switch.
    buddy.Presence = friendDto.Presence = nullptr;
    EXPECT_EQ(BuddyListItemExtensions::GetPresenceString(buddy), "") << "a record without presence";
    EXPECT_EQ(FriendDtoExtensions::GetPresenceString(friendDto), "");
    // The feature service is one shared instance, so the manifest is emptied for the tests that
    // run after this one.
    FeatureService::Instance().HandleRefreshReply(FeatureService::Manifest{});
}

// The games list asks the app's presence setting too: a player who turned
// presence off sees no markers there while the feature is on.
TEST(BuddyPresence, TheGamesListMarkerNeedsTheFeatureTheSettingAndAnOpponent)
{
    using Duvevoze::Zidavo::Common::GameInfoExtensions;
    using Zidavo::Client::AppConfig;
    Engine::World world(DiceTests::QuietWorld());  // the setting is a player preference
    // Read once the world exists, since the setting lives in its preferences, and put back at the
    // end while that world is still alive.
    const bool settingBefore = AppConfig::IsPresenceEnabled();
    // The first row has all three conditions met and each later row takes away exactly one, so a
    // failing label names the condition that was ignored.
    const struct {
        const char* label;
        bool feature;
        bool setting;
        bool opponent;
        const char* marker;
    } rows[] = {
        {"feature and setting on", true, true, true, "<sprite name=\"PresenceGreen\">"},
        {"the setting off", true, false, true, ""},
        {"the feature off", false, true, true, ""},
        {"no opponent", true, true, false, ""},
    };
    for (const auto& row : rows) {
        // A new summary for each row keeps one row's opponent out of the next. In the last row no
        // player is set at all, and the marker must still come back empty.
        Duvevoze::Zidavo::Common::GameInfoDto summary;
        if (row.opponent) {
            summary.Player1 = std::make_shared<Duvevoze::Zidavo::Common::PlayerInfoDto>();
            summary.Player1->UserId = 5;  // nobody is signed in: Player1 is the opponent
            summary.Player1->Presence = PresenceWith(PresenceStatus::Green);
        }
        // A reply replaces the earlier feature set instead of adding to it: the third row's empty
        // manifest has to switch off what the second row switched on.
        FeatureService::Instance().HandleRefreshReply(row.feature ? FeatureService::Manifest{"presence"}
                                                                  : FeatureService::Manifest{});
        AppConfig::SetIsPresenceEnabled(row.setting);
        EXPECT_EQ(GameInfoExtensions::GetOpponentPresenceString(summary), row.marker) << row.label;
    }
    AppConfig::SetIsPresenceEnabled(settingBefore);
    FeatureService::Instance().HandleRefreshReply(FeatureService::Manifest{});
}

}  // namespace
}  // namespace GamesTest
