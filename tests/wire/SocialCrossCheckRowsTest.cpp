// The block list, the buddy list and the suggested opponents against
// libprotobuf: one row per record of the generic cross-check
// (tests/wire/CrossCheckDriver.h).
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/competition/RivalryRecords.h"
#include "records/envelope/Response.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/FriendRecords.h"
#include "records/social/SuggestedUserRecords.h"
#include "tests/wire/proto/social_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Common;
using namespace Duvevoze::Zidavo::Common;
using Row = CrossCheckRow;

// Lists the block list, buddy list and suggested opponent records whose encoding is compared with
// libprotobuf's. The two groups pair record types with message names, and the schema line names
// one message of the included social_check.pb.h. All of it is compiled only with DICE_WIRE_PROTO
// defined.
DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::BuddyListItem);

// BlockListItem appears in envelopes in three ways: alone, inside its list reply, and as a bare
// list that is itself the data. Their names differ only in the middle part, so take care when
// adding a row.
DICE_CROSS_CHECK_ROWS(
    Social, Row::Of<BlockListItem>("BlockListItem"), Row::Of<BlockListItemsResponse>("BlockListItemsResponse"),
    Row::Of<BlockListRequest>("BlockListRequest"), Row::Of<BuddyListItem>("BuddyListItem"),
    Row::Of<BuddyListItemsResponse>("BuddyListItemsResponse"),
    Row::Of<Response<BlockListItem>>("BlockListItemEnvelope"),
    Row::Of<Response<BlockListItemsResponse>>("BlockListItemsResponseEnvelope"),
    Row::Of<Response<BuddyListItemsResponse>>("BuddyListItemsResponseEnvelope"),
    Row::Of<Response<ListOf<Ptr<BlockListItem>>>>("BlockListItemListEnvelope"));

// The cache record is the only one here from the client's local records, hence its full namespace.
DICE_CROSS_CHECK_ROWS(
    SuggestedUsers, Row::Of<SuggestedUserStatsDto>("SuggestedUserStatsDto"), Row::Of<SuggestedUser>("SuggestedUser"),
    Row::Of<SuggestedUsersResponse>("SuggestedUsersResponse"),
    Row::Of<SuggestedTutorialBotsResponse>("SuggestedTutorialBotsResponse"),
    Row::Of<Zidavo::Client::LocalDtos::SuggestedUsersCache>("SuggestedUsersCache"),
    Row::Of<Response<SuggestedUsersResponse>>("SuggestedUsersResponseEnvelope"),
    Row::Of<Response<SuggestedTutorialBotsResponse>>("SuggestedTutorialBotsResponseEnvelope"));

}  // namespace WireCheck

#endif
