// The presence marker before a buddy's and a social-network friend's name.
#include <gtest/gtest.h>

#include "core/registry/CommonServiceFactory.h"
#include "games/players/BuddyPresence.h"
#include "records/social/PresenceRecords.h"
#include "services/features/FeatureService.h"

namespace GamesTest {
namespace {

using Duvevoze::Client::Services::FeatureService;
using Duvevoze::Common::Presence::PresenceDto;
using Duvevoze::Common::Presence::PresenceStatus;
using Zidavo::Client::BuddyListItemExtensions;
using Zidavo::Client::FriendDtoExtensions;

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
    FeatureService::Instance().HandleRefreshReply(FeatureService::Manifest{"Maze"});
    EXPECT_EQ(BuddyListItemExtensions::GetPresenceString(buddy), "") << "the feature off: no marker, whatever the record holds";
    EXPECT_EQ(FriendDtoExtensions::GetPresenceString(friendDto), "");

    FeatureService::Instance().HandleRefreshReply(FeatureService::Manifest{"presence"});
    struct Case {
        PresenceStatus status;
        const char* marker;
    };
    for (const Case c : {Case{PresenceStatus::Green, "<sprite name=\"PresenceGreen\">"},
                         Case{PresenceStatus::Yellow, "<sprite name=\"PresenceYellow\">"}, Case{PresenceStatus::None, ""},
                         Case{PresenceStatus::Unknown, ""}, Case{static_cast<PresenceStatus>(9), ""}}) {
        buddy.Presence = friendDto.Presence = PresenceWith(c.status);
        EXPECT_EQ(BuddyListItemExtensions::GetPresenceString(buddy), c.marker) << static_cast<int>(c.status);
        EXPECT_EQ(FriendDtoExtensions::GetPresenceString(friendDto), c.marker) << static_cast<int>(c.status);
    }
    buddy.Presence = friendDto.Presence = nullptr;
    EXPECT_EQ(BuddyListItemExtensions::GetPresenceString(buddy), "") << "a record without presence";
    EXPECT_EQ(FriendDtoExtensions::GetPresenceString(friendDto), "");
    FeatureService::Instance().HandleRefreshReply(FeatureService::Manifest{});
}

}  // namespace
}  // namespace GamesTest
