// The achievement replies against libprotobuf: one row per record of the
// generic cross-check (tests/wire/CrossCheckDriver.h). The store's records
// are in StoreCrossCheckRowsTest.cpp (two units, each small enough to compile).
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/envelope/Response.h"
#include "records/game/MessageRecords.h"
#include "records/progress/AchievementRecords.h"
#include "tests/wire/proto/achievement_replies_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Common;
using Row = CrossCheckRow;

// The generated message class comes from achievement_replies_check.pb.h, which is included only
// when DICE_WIRE_PROTO is defined. Without that macro no row below is compiled.
DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::AchievementGetResponse);

// Each row ties a record type to a name. The four reply types appear twice, bare and inside
// Response<>, where the name gains "Envelope", so a new reply needs both rows.
// UnreadMessageSummaryDto is written with its full namespace because the using directive above
// covers only Duvevoze::Common.
DICE_CROSS_CHECK_ROWS(
    AchievementReplies, Row::Of<DailyAchievementReward>("DailyAchievementReward"),
    Row::Of<UserAchievementsV4Dto>("UserAchievementsV4Dto"), Row::Of<AchievementProgressDto>("AchievementProgressDto"),
    Row::Of<AchievementCompleteRequest>("AchievementCompleteRequest"),
    Row::Of<AchievementGetResponse>("AchievementGetResponse"),
    Row::Of<Response<AchievementGetResponse>>("AchievementGetResponseEnvelope"),
    Row::Of<AchievementManifestResponse>("AchievementManifestResponse"),
    Row::Of<AchievementManifestResponseV2>("AchievementManifestResponseV2"),
    Row::Of<Response<AchievementManifestResponseV2>>("AchievementManifestResponseV2Envelope"),
    Row::Of<AchievementProgressResponse>("AchievementProgressResponse"),
    Row::Of<Response<AchievementManifestResponse>>("AchievementManifestResponseEnvelope"),
    Row::Of<Response<AchievementProgressResponse>>("AchievementProgressResponseEnvelope"),
    Row::Of<Duvevoze::Zidavo::Common::Messaging::UnreadMessageSummaryDto>("UnreadMessageSummaryDto"));

}  // namespace WireCheck

#endif  // DICE_WIRE_PROTO
