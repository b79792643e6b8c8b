// Conversations, scratchers, the leaderboard requests, sit-and-go and the
// statistics replies against libprotobuf: one row per record of the generic
// cross-check (tests/wire/CrossCheckDriver.h). The statistics of one game
// cannot be made empty, so they stay with the golden rows.
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/competition/LeaderboardRecords.h"
#include "records/competition/SitAndGoRecords.h"
#include "records/envelope/Response.h"
#include "records/progress/AchievementRecords.h"
#include "records/progress/StatisticsRecords.h"
#include "records/rewards/PrizeBoxRecords.h"
#include "records/social/ChatRecords.h"
#include "tests/wire/proto/chat_stats_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Common;
using Row = CrossCheckRow;

// The one generated type named in this file; the rows of all five groups below give their names as
// text.
DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::SitAndGoRoom);

// MessageCreateRequest here is the conversation body of Duvevoze::Common. The game chat has a
// record of the same name in another namespace, so this row's text carries a Conversation prefix,
// unlike its neighbours, whose text is the type's own name.
DICE_CROSS_CHECK_ROWS(
    Conversations, Row::Of<Attachment>("Attachment"), Row::Of<AttachmentCreateRequest>("AttachmentCreateRequest"),
    Row::Of<Message>("Message"), Row::Of<MessageCreateRequest>("ConversationMessageCreateRequest"),
    Row::Of<Response<Message>>("MessageEnvelope"), Row::Of<Response<ListOf<Ptr<Message>>>>("MessageListEnvelope"));

// Both replies are compared plain and inside their Response, which is a type of its own with its
// own row.
DICE_CROSS_CHECK_ROWS(
    Scratchers, Row::Of<RedeemScratcherResponse>("RedeemScratcherResponse"),
    Row::Of<ScratcherManifestResponse>("ScratcherManifestResponse"),
    Row::Of<Response<RedeemScratcherResponse>>("RedeemScratcherResponseEnvelope"),
    Row::Of<Response<ScratcherManifestResponse>>("ScratcherManifestResponseEnvelope"));

// Requests have no Response around them, so the plain rows are enough.
DICE_CROSS_CHECK_ROWS(LeaderboardRequests, Row::Of<SimpleLeaderboardRequest>("SimpleLeaderboardRequest"),
                      Row::Of<TaggedScoreUpdateRequest>("TaggedScoreUpdateRequest"));

// The nested records (reward, rank reward, tier metadata, tier) have rows of their own besides the
// list that contains them, so a difference in one shows at its own row too.
DICE_CROSS_CHECK_ROWS(
    SitAndGo, Row::Of<SitAndGoReward>("SitAndGoReward"), Row::Of<SitAndGoRankReward>("SitAndGoRankReward"),
    Row::Of<SitAndGoTierMetadataModel>("SitAndGoTierMetadataModel"), Row::Of<SitAndGoTierModel>("SitAndGoTierModel"),
    Row::Of<SitAndGoListModel>("SitAndGoListModel"), Row::Of<SitAndGoPlayerModel>("SitAndGoPlayerModel"),
    Row::Of<SitAndGoPlayerEntriesModel>("SitAndGoPlayerEntriesModel"), Row::Of<SitAndGoRoom>("SitAndGoRoom"),
    Row::Of<Response<SitAndGoListModel>>("SitAndGoListModelEnvelope"),
    Row::Of<Response<SitAndGoPlayerEntriesModel>>("SitAndGoPlayerEntriesModelEnvelope"));

// UserDailyStats derives from UserStats, yet each needs its row: a day's record is refused when
// written as the base, so the base's row says nothing about it.
DICE_CROSS_CHECK_ROWS(
    Statistics, Row::Of<StatsResponse>("StatsResponse"), Row::Of<UsersStatsResponse>("UsersStatsResponse"),
    Row::Of<XpResponse>("XpResponse"), Row::Of<UserStats>("UserStats"), Row::Of<UserDailyStats>("UserDailyStats"),
    Row::Of<Response<UsersStatsResponse>>("UsersStatsResponseEnvelope"),
    Row::Of<Response<XpResponse>>("XpResponseEnvelope"));

}  // namespace WireCheck

#endif
