// Aid between social-network friends against libprotobuf: one row per record
// of the generic cross-check (tests/wire/CrossCheckDriver.h).
#include "tests/wire/CrossCheckDriver.h"

#ifdef DICE_WIRE_PROTO

#include "records/aid/AidRecords.h"
#include "records/competition/RivalryRecords.h"
#include "records/economy/CommodityRecords.h"
#include "records/envelope/Response.h"
#include "records/progress/StatisticsRecords.h"
#include "records/social/FriendRecords.h"
#include "records/social/SuggestedUserRecords.h"
#include "tests/wire/proto/aid_check.pb.h"

namespace WireCheck {

using namespace Duvevoze::Zidavo::Common;
using Duvevoze::Common::InvitableFriendDto;
using Duvevoze::Common::Response;
using Row = CrossCheckRow;

// One schema header is included in this file, so a single message from it is named.
// AidInboxResponse also has a row below, and a rename must reach both places.
DICE_CROSS_CHECK_SCHEMA(dice::wirecheck::AidInboxResponse);

// The records come from two namespaces: InvitableFriendDto and Response from Duvevoze::Common, the
// others from Duvevoze::Zidavo::Common. Payloads are checked alone and again inside Response,
// whose message name is the payload's name plus "Envelope". AcceptAidResult and the entry types
// have no envelope row; they stand here as bare records. The text in a row is not checked by the
// compiler, so keep it matched to the type beside it.
DICE_CROSS_CHECK_ROWS(
    Aid, Row::Of<InvitableFriendDto>("InvitableFriendDto"), Row::Of<FacebookClientRequest>("FacebookClientRequest"),
    Row::Of<FacebookClientRequestsResponse>("FacebookClientRequestsResponse"),
    Row::Of<AidRequestCreatedRequest>("AidRequestCreatedRequest"), Row::Of<AcceptAidRequest>("AcceptAidRequest"),
    Row::Of<AcceptAidResult>("AcceptAidResult"), Row::Of<AcceptAidResults>("AcceptAidResults"),
    Row::Of<BaseAidInboxEntry>("BaseAidInboxEntry"), Row::Of<AidInboxEntry>("AidInboxEntry"),
    Row::Of<InvitableAidInboxEntry>("InvitableAidInboxEntry"), Row::Of<AidInboxResponse>("AidInboxResponse"),
    Row::Of<AidSentResponse>("AidSentResponse"), Row::Of<AidSuggestionsResponse>("AidSuggestionsResponse"),
    Row::Of<Response<AcceptAidResults>>("AcceptAidResultsEnvelope"),
    Row::Of<Response<AidInboxResponse>>("AidInboxResponseEnvelope"),
    Row::Of<Response<AidSentResponse>>("AidSentResponseEnvelope"),
    Row::Of<Response<AidSuggestionsResponse>>("AidSuggestionsResponseEnvelope"),
    Row::Of<Response<FacebookClientRequestsResponse>>("FacebookClientRequestsResponseEnvelope"));

}  // namespace WireCheck

#endif
