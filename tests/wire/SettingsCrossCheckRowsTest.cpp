// The game's server settings, boss challenges, team challenges and buddy list against
// libprotobuf: one row per record of the generic cross-check
// (tests/wire/CrossCheckDriver.h).
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/competition/RivalryRecords.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Response.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/GameSideRecords.h"
#include "records/game/MessageRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/PresenceRecords.h"
#include "records/social/FriendRecords.h"
#include "tests/wire/proto/settings_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::Response;
using Row = CrossCheckRow;

// Lists the records whose encoding is compared with libprotobuf's, in two groups: settings with
// boss challenges and buddies, and team challenges. Each row ties a record type to a message name,
// and the schema line names one generated message from the included settings_check.pb.h. Without
// DICE_WIRE_PROTO everything after the driver include drops out, so such a build needs neither the
// generated header nor libprotobuf.
DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::DiceBuddyListItemsResponse);

// A reply has two rows, one for the bare record and one for it inside Response, whose name takes
// the ending Envelope.
DICE_CROSS_CHECK_ROWS(
    Settings, Row::Of<GetSettingsResponse>("GetSettingsResponse"), Row::Of<BossChallengeDto>("BossChallengeDto"),
    Row::Of<BossChallengeResponse>("BossChallengeResponse"),
    Row::Of<DiceBuddyListItemsResponse>("DiceBuddyListItemsResponse"),
    Row::Of<Response<GetSettingsResponse>>("GetSettingsResponseEnvelope"),
    Row::Of<Response<BossChallengeResponse>>("BossChallengeResponseEnvelope"),
    Row::Of<Response<DiceBuddyListItemsResponse>>("DiceBuddyListItemsResponseEnvelope"));

// Only the response has an envelope row here; the event and the start request are checked bare.
DICE_CROSS_CHECK_ROWS(
    TeamChallenges, Row::Of<DailyTeamChallengeConfigDto>("DailyTeamChallengeConfigDto"),
    Row::Of<DailyTeamChallengeContributorDto>("DailyTeamChallengeContributorDto"),
    Row::Of<DailyTeamChallengeDto>("DailyTeamChallengeDto"),
    Row::Of<DailyTeamChallengeResponse>("DailyTeamChallengeResponse"),
    Row::Of<DailyTeamChallengeUnlockedEvent>("DailyTeamChallengeUnlockedEvent"),
    Row::Of<StartDailyTeamChallengeRequest>("StartDailyTeamChallengeRequest"),
    Row::Of<Response<DailyTeamChallengeResponse>>("DailyTeamChallengeResponseEnvelope"));

}  // namespace WireCheck

#endif
